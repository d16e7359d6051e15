#include "pitch_shift.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace builder {

namespace {

// Offline: the whole line is studied first, so nothing is lost at its ends. The finer engine
// keeps one voice clean.
constexpr RubberBand::RubberBandStretcher::Options kOptions =
    RubberBand::RubberBandStretcher::OptionProcessOffline |
    RubberBand::RubberBandStretcher::OptionEngineFiner |
    RubberBand::RubberBandStretcher::OptionFormantShifted;
constexpr size_t kBlock = 4096;

}  // namespace

RawSpeech shiftPitch(const RawSpeech& speech, double factor) {
  if (factor == 1.0 || speech.samples.empty()) return speech;
  std::vector<float> in(speech.samples.size());
  for (size_t i = 0; i < in.size(); ++i)
    in[i] = speech.samples[i] / 32768.0f;
  RubberBand::RubberBandStretcher stretcher(static_cast<size_t>(speech.sampleRate), 1, kOptions,
                                            1.0, factor);
  stretcher.setExpectedInputDuration(in.size());
  stretcher.setMaxProcessSize(kBlock);
  for (size_t at = 0; at < in.size(); at += kBlock) {
    const float* input[] = {in.data() + at};
    stretcher.study(input, std::min(kBlock, in.size() - at), at + kBlock >= in.size());
  }
  RawSpeech out;
  out.sampleRate = speech.sampleRate;
  out.samples.reserve(in.size());
  std::vector<float> block(kBlock);
  auto take = [&] {
    for (int n; (n = stretcher.available()) > 0;) {
      float* output[] = {block.data()};
      size_t got = stretcher.retrieve(output, std::min(block.size(), static_cast<size_t>(n)));
      for (size_t i = 0; i < got; ++i) {
        float v = std::clamp(block[i] * 32768.0f, -32768.0f, 32767.0f);
        out.samples.push_back(static_cast<int16_t>(std::lround(v)));
      }
    }
  };
  // Fed a block at a time, taking what is ready after each: the stretcher's buffers are sized
  // for one block.
  for (size_t at = 0; at < in.size(); at += kBlock) {
    const float* input[] = {in.data() + at};
    stretcher.process(input, std::min(kBlock, in.size() - at), at + kBlock >= in.size());
    take();
  }
  take();
  return out;
}

}  // namespace builder
