// The playback's answers to sample-data requests: 8192 frames while that many samples remain,
// then the rest, then nothing; each sample in its order, on the left and the right alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/course_content.h"
#include "course/course.h"
#include "platform/headless/headless_platform.h"
#include "recorder/voice_recorder.h"

namespace {

struct Case {
  // One sample becomes one stereo frame, so this is also the sum of `answers`.
  std::size_t samples;
  std::vector<int> answers;  // frames of each request, up to the first empty one
};

class PlaybackRequests : public ::testing::TestWithParam<Case> {};

// Drives the handler directly, with no audio device, and compares the size of each answer as well
// as its contents.
TEST_P(PlaybackRequests, AnswerInRequestsOfAtMost8192FramesEachSampleOnBothChannels) {
  const char* assets = std::getenv("COURSE_ASSETS");
  auto content = content::loadCourse(assets ? assets : "assets");
  timeline::Stage stage(*content->root);
  platform::headless::HeadlessPlatform platform;
  course::Course course(stage, platform, *content);
  recorder::VoiceRecorder r(course);

  std::vector<float> recording(GetParam().samples);
  // A rising ramp gives each sample its own value, so a skipped, repeated or swapped sample shows
  // up as a mismatch.
  for (std::size_t i = 0; i < recording.size(); ++i)
    recording[i] = static_cast<float>(i) * 1e-5f;
  r.soundO.writeFloats(recording.data(), recording.size());
  // Writing moves the position along, so it is set back for the playback to begin at the first
  // sample.
  r.soundO.setPosition(0);

  std::vector<int> answers;
  std::size_t next = 0;
  // The limit only keeps a handler that never runs dry from looping forever; the longest case
  // needs four requests.
  for (int i = 0; i < 10; ++i) {
    std::vector<float> data;
    platform::SampleDataRequest request{data};
    r.playbackSampleHandler(request);
    answers.push_back(request.framesWritten());
    // Left and right are interleaved, so two floats make a frame; `next` runs on across requests
    // to catch a break at their borders.
    for (std::size_t f = 0; f + 1 < data.size(); f += 2, ++next) {
      ASSERT_EQ(data[f], recording[next]) << "frame " << next;
      ASSERT_EQ(data[f + 1], recording[next]) << "frame " << next;
    }
    if (data.empty()) break;
  }
  EXPECT_EQ(answers, GetParam().answers);
  // Equal counts show that no sample was left unplayed.
  EXPECT_EQ(next, recording.size());
}

// The sizes sit around the request limit: 8192 must not produce a short extra answer, 8193 leaves
// one frame over, and 20000 leaves 20000 - 2 * 8192 = 3616.
INSTANTIATE_TEST_SUITE_P(Recordings, PlaybackRequests,
                         ::testing::Values(Case{0, {0}}, Case{1, {1, 0}}, Case{8192, {8192, 0}},
                                           Case{8193, {8192, 1, 0}},
                                           Case{20000, {8192, 8192, 3616, 0}}),
                         [](const ::testing::TestParamInfo<Case>& c) {
                           return std::to_string(c.param.samples) + "Samples";
                         });

}  // namespace
