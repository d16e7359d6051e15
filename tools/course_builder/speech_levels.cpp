/*
 * Measures samples and prepares a spoken line for its track. trimAndNormalise finds the silence by
 * the RMS of 10 ms windows, cuts it, then applies one gain to what remains; both steps rest on
 * measureLevels. Samples are floats with 1 as full scale, and toDb and fromDb convert between
 * amplitude and decibels.
 */
#include "speech_levels.h"

#include <algorithm>
#include <cmath>

namespace builder {

namespace {

// 48000 / 100 gives 480 samples.
constexpr size_t kWindow = kOutputRate / 100;  // 10 ms

double fromDb(double db) {
  return std::pow(10.0, db / 20.0);
}

}  // namespace

Levels measureLevels(const float* samples, size_t count) {
  Levels levels;
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    double s = samples[i];
    levels.peak = std::max(levels.peak, std::fabs(s));
    sum += s * s;
  }
  levels.rms = count ? std::sqrt(sum / static_cast<double>(count)) : 0;
  return levels;
}

// Zero has no logarithm, so silence is given a floor of -200 dB.
double toDb(double amplitude) {
  return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
}

ProcessedLine trimAndNormalise(std::vector<float> samples) {
  size_t windows = samples.size() / kWindow;
  std::vector<double> energy(windows);
  double loudest = 0;
  for (size_t w = 0; w < windows; ++w) {
    energy[w] = measureLevels(samples.data() + w * kWindow, kWindow).rms;
    loudest = std::max(loudest, energy[w]);
  }
  // Relative to the loudest window, so a quiet recording is trimmed like a loud one. In pure
  // silence it is 0, which is why the comparisons below use <=.
  double threshold = loudest * fromDb(-40);
  size_t first = 0, last = windows;
  while (first < windows && energy[first] <= threshold)
    ++first;
  while (last > first && energy[last - 1] <= threshold)
    --last;
  // Keep a window either side, so that soft onsets and endings stay whole.
  size_t begin = (first > 0 ? first - 1 : 0) * kWindow;
  // With sound in windows 20 to 69, first is 20 and last is 70, so samples 9120 to 34080 are kept.
  // The minimum matters when the sound reaches the final window.
  size_t end = std::min(samples.size(), (last + 1) * kWindow);
  // A recording shorter than one window has no energies to judge and is kept whole.
  if (windows == 0) begin = 0, end = samples.size();

  ProcessedLine line;
  line.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                      samples.begin() + static_cast<std::ptrdiff_t>(end));
  Levels before = measureLevels(line.samples.data(), line.samples.size());
  double gain = before.rms > 0 ? fromDb(kTargetRmsDb) / before.rms : 1.0;
  double peakGain = before.peak > 0 ? fromDb(kPeakCeilingDb) / before.peak : gain;
  // The smaller gain wins. A line at -30 dB RMS with a -6 dB peak wants +9 dB but may only rise
  // 4.5 dB, so it ends at -25.5 dB and is marked.
  if (peakGain < gain) {
    gain = peakGain;
    line.peakLimited = true;
  }
  for (float& s : line.samples)
    s = static_cast<float>(s * gain);
  line.levels = measureLevels(line.samples.data(), line.samples.size());
  line.seconds = static_cast<double>(line.samples.size()) / kOutputRate;
  return line;
}

}  // namespace builder
