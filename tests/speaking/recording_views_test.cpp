// The two pictures of a try on a synthetic tone: its waveform and its pitch contour.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "speaking/loudness_outline.h"
#include "speaking/pitch_contour.h"

namespace {

constexpr int kRate = 44100;

// `seconds` of a sine of `hertz` at `level`, then as long again of silence.
std::vector<float> toneThenSilence(double hertz, double seconds, float level) {
  std::vector<float> samples(size_t(2 * seconds * kRate), 0.0f);
  for (size_t i = 0; i < samples.size() / 2; ++i)
    samples[i] = level * float(std::sin(2 * std::numbers::pi * hertz * double(i) / kRate));
  return samples;
}

TEST(LoudnessOutline, ShowsTheToneItsLevelAndTheSilenceAfterIt) {
  const std::vector<float> tone = toneThenSilence(220, 1, 0.5f);
  // Drawn over twice its length, as beside a try twice as long: the second half is empty.
  const std::vector<float> outline = speaking::loudnessOutline(tone, 2 * long(tone.size()), 40);
  ASSERT_EQ(outline.size(), 40u);
  for (int c = 0; c < 40; ++c) {
    float expected = c < 10 ? 0.5f : 0.0f;
    EXPECT_NEAR(outline[size_t(c)], expected, 0.01) << "column " << c;
  }
}

TEST(PitchContour, ReadsTheToneFrequencyAndNothingInSilence) {
  for (double hertz : {110.0, 220.0, 330.0}) {
    const std::vector<float> tone = toneThenSilence(hertz, 1, 0.5f);
    const speaking::PitchContour contour = speaking::pitchContourOf(tone, kRate);
    ASSERT_EQ(contour.hertz.size(), tone.size() / speaking::PitchContour::kHop);
    const size_t toneHops = kRate / speaking::PitchContour::kHop;
    // The tracker's window reaches a few hops past where it stands.
    for (size_t h = 4; h + 4 < toneHops; ++h)
      EXPECT_NEAR(contour.hertz[h], hertz, hertz * 0.02) << "hop " << h;
    for (size_t h = toneHops + 8; h < contour.hertz.size(); ++h)
      EXPECT_EQ(contour.hertz[h], 0.0f) << "hop " << h;
  }
}

// Drawn over twice the recording's time, the tone's columns read its pitch and the rest none.
TEST(PitchContour, ColumnsOverOneTimeAxisReadTheToneFrequency) {
  for (double hertz : {110.0, 220.0, 330.0}) {
    const std::vector<float> tone = toneThenSilence(hertz, 1, 0.5f);
    const speaking::PitchContour contour = speaking::pitchContourOf(tone, kRate);
    const std::vector<float> columns = speaking::pitchColumns(contour, 4, 40);
    ASSERT_EQ(columns.size(), 40u);
    for (int c = 1; c < 9; ++c)
      EXPECT_NEAR(columns[size_t(c)], hertz, hertz * 0.02) << "column " << c;
    for (int c = 11; c < 40; ++c)
      EXPECT_EQ(columns[size_t(c)], 0.0f) << "column " << c;
  }
}

}  // namespace
