/*
 * Turns samples into one pitch value per hop, then reduces those values to columns for drawing.
 * pitchContourOf feeds aubio hop by hop and writes 0 for a hop it does not accept as voice;
 * pitchColumns relies on that 0 to leave such hops out of its medians.
 */
#include "speaking/pitch_contour.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace speaking {
namespace {

constexpr int kWindow = 2048;
constexpr float kLowestVoice = 60, kHighestVoice = 500;
// Below this the tracker's guess is noise, not a voice.
constexpr float kLeastConfidence = 0.8f;
constexpr float kSilenceDecibels = -50;

}  // namespace

PitchContour pitchContourOf(const std::vector<float>& samples, int rate) {
  PitchContour contour;
  contour.rate = rate;
  if (rate <= 0 || samples.size() < size_t(PitchContour::kHop)) return contour;
  // The tracker carries earlier samples over from call to call, since its window spans four hops,
  // so hops must be fed in order and each recording gets a tracker of its own.
  std::unique_ptr<aubio_pitch_t, decltype(&del_aubio_pitch)> tracker(
      new_aubio_pitch("yinfast", kWindow, PitchContour::kHop, uint_t(rate)), &del_aubio_pitch);
  std::unique_ptr<fvec_t, decltype(&del_fvec)> in(new_fvec(PitchContour::kHop), &del_fvec);
  std::unique_ptr<fvec_t, decltype(&del_fvec)> out(new_fvec(1), &del_fvec);
  if (!tracker || !in || !out) throw std::runtime_error("aubio: new_aubio_pitch failed");
  aubio_pitch_set_unit(tracker.get(), "Hz");
  aubio_pitch_set_silence(tracker.get(), kSilenceDecibels);
  // A tail shorter than a hop is dropped: 1300 samples give two values.
  for (size_t first = 0; first + PitchContour::kHop <= samples.size();
       first += PitchContour::kHop) {
    std::copy_n(samples.begin() + long(first), PitchContour::kHop, fvec_get_data(in.get()));
    aubio_pitch_do(tracker.get(), in.get(), out.get());
    float hertz = fvec_get_sample(out.get(), 0);
    bool voiced = aubio_pitch_get_confidence(tracker.get()) >= kLeastConfidence &&
                  hertz >= kLowestVoice && hertz <= kHighestVoice;
    contour.hertz.push_back(voiced ? hertz : 0.0f);
  }
  return contour;
}

std::vector<float> pitchColumns(const PitchContour& contour, double seconds, int columns) {
  std::vector<std::vector<float>> voiced(size_t(std::max(columns, 0)));
  // Written as a negation so that a NaN length is turned away too.
  if (columns <= 0 || !(seconds > 0) || contour.rate <= 0) return std::vector<float>(voiced.size());
  for (size_t hop = 0; hop < contour.hertz.size(); ++hop) {
    const double at = double(hop) * PitchContour::kHop / contour.rate;
    // At 44100 a second hop 100 starts at 1.161 s; over 2 seconds in 200 columns that is column
    // 116.
    const auto column = static_cast<long>(at / seconds * columns);
    // Hops run forward in time, so the first one past the right edge ends the work.
    if (column >= columns) break;
    if (contour.hertz[hop] > 0) voiced[size_t(column)].push_back(contour.hertz[hop]);
  }
  std::vector<float> drawn(voiced.size(), 0.0f);
  for (size_t c = 0; c < voiced.size(); ++c) {
    auto& v = voiced[c];
    if (v.empty()) continue;
    // Only the middle element need be in place. An even count takes the upper of the two: 100,
    // 110, 120, 130 gives 120.
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    drawn[c] = v[v.size() / 2];
  }
  return drawn;
}

}  // namespace speaking
