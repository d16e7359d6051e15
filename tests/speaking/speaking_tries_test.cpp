// The tries of the speaking practice on the headless microphone: open only while a try records,
// ended by the second tap or by its time, the last of each line kept and its words marked.
#include "speaking/speaking_tries.h"

#include <gtest/gtest.h>
#include <soxr.h>

#include "model_lines.h"
#include "platform/headless/headless_platform.h"

namespace {

using platform::headless::HeadlessPlatform;
using speaking::SpeakingTries;

// The model line as the microphone would hear it: at its rate, in blocks of a tick's length.
std::vector<float> atMicrophoneRate(const std::vector<float>& samples) {
  // Room for the rounded-down length and 16 samples more; the resize to `done` then cuts off what
  // the resampler left unfilled, so no false silence trails the speech.
  std::vector<float> out(samples.size() * SpeakingTries::kMicrophoneRate / ModelLines::kRate + 16);
  size_t done = 0;
  soxr_oneshot(ModelLines::kRate, SpeakingTries::kMicrophoneRate, 1, samples.data(), samples.size(),
               nullptr, out.data(), out.size(), &done, nullptr, nullptr, nullptr);
  out.resize(done);
  return out;
}

// Delivers the samples in order and at once, without waiting, so a try's time in these tests is
// counted in samples and not by a clock.
void say(HeadlessPlatform& platform, const std::vector<float>& samples) {
  // 44100 / 24 rounds down to 1837 samples; the last block holds whatever is left.
  const size_t block = SpeakingTries::kMicrophoneRate / 24;
  for (size_t first = 0; first < samples.size(); first += block) {
    size_t end = std::min(samples.size(), first + block);
    platform.headlessMicrophone().deliver(
        std::vector<float>(samples.begin() + long(first), samples.begin() + long(end)));
  }
}

double secondsOf(int line) {
  return double(ModelLines::built().audio.at(line).size()) / ModelLines::kRate;
}

// The platform is declared before the tries that use its microphone, so it is built first and
// destroyed last. These tries get no background jobs, so their words are marked by the time
// finish() returns.
struct SpeakingTriesTest : ::testing::Test {
  HeadlessPlatform platform;
  SpeakingTries tries{platform.microphone(), COURSE_RECOGNISER_MODEL_DIR};
  const std::string& text(int line) { return ModelLines::built().text.at(line); }
};

TEST_F(SpeakingTriesTest, TheModelSaidIntoTheMicrophoneIsHeardWordForWord) {
  ASSERT_TRUE(tries.start(1, text(1), secondsOf(1)));
  // Taking the events also empties the list, so the check after finish() sees only the closing.
  EXPECT_EQ(platform.takeEvents(), std::vector<std::string>{"mic open"});
  EXPECT_EQ(platform.headlessMicrophone().rate(), SpeakingTries::kMicrophoneKiloHertz);
  say(platform, atMicrophoneRate(ModelLines::built().audio.at(1)));
  // The model is no longer than the time given to start(), so the try is still open here and it is
  // finish() that ends it.
  EXPECT_TRUE(tries.recording());
  tries.finish();  // the second tap
  EXPECT_EQ(platform.takeEvents(), std::vector<std::string>{"mic closed"});
  const speaking::LineTry* tried = tries.lastTry(1);
  ASSERT_NE(tried, nullptr);
  ASSERT_EQ(tried->marks.size(), 8u);
  // Marks and words run side by side: mark i belongs to word i, which names the word in a failure.
  for (size_t i = 0; i < tried->marks.size(); ++i)
    EXPECT_TRUE(tried->marks[i].heard) << tried->words[i].shown;
  EXPECT_EQ(tries.alignerError(), "");
}

TEST_F(SpeakingTriesTest, ATryEndsByItselfTwoSecondsAfterTheLinesLength) {
  const double seconds = 1.5;
  ASSERT_TRUE(tries.start(3, text(3), seconds));
  // The longest a try may be, in samples. With the two extra seconds of the test's name that is
  // 3.5 * 44100 = 154350.
  const size_t longest = size_t((seconds + SpeakingTries::kExtraSeconds) * 44100);
  // One sample short of the limit must leave the try open.
  say(platform, std::vector<float>(longest - 1, 0.0f));
  EXPECT_TRUE(tries.recording());
  // The first sample of this block reaches the limit and closes the microphone. The other 4409
  // must not be kept, which the exact size below checks.
  say(platform, std::vector<float>(4410, 0.0f));
  EXPECT_FALSE(tries.recording());
  EXPECT_EQ(platform.takeEvents(), (std::vector<std::string>{"mic open", "mic closed"}));
  ASSERT_NE(tries.lastTry(3), nullptr);
  EXPECT_EQ(tries.lastTry(3)->samples.size(), longest);
  for (const auto& mark : tries.lastTry(3)->marks)
    EXPECT_FALSE(mark.heard);
}

// The two tries differ in length and level, 1000 samples at 0.1 and 500 at 0.2, so the checks at
// the end can tell which one was kept. The dropped try still has to close the microphone, hence
// the second pair of events.
TEST_F(SpeakingTriesTest, MovingOnDropsTheTryAndKeepsTheLastFinishedOne) {
  ASSERT_TRUE(tries.start(2, text(2), 1));
  say(platform, std::vector<float>(1000, 0.1f));
  tries.finish();
  ASSERT_TRUE(tries.start(2, text(2), 1));
  say(platform, std::vector<float>(500, 0.2f));
  tries.drop();
  EXPECT_FALSE(tries.recording());
  EXPECT_EQ(platform.takeEvents(),
            (std::vector<std::string>{"mic open", "mic closed", "mic open", "mic closed"}));
  ASSERT_NE(tries.lastTry(2), nullptr);
  EXPECT_EQ(tries.lastTry(2)->samples.size(), 1000u);
  EXPECT_EQ(tries.lastTry(2)->samples.front(), 0.1f);
  EXPECT_EQ(tries.lastTry(1), nullptr);
}

TEST_F(SpeakingTriesTest, NoTryWithoutAMicrophoneThatMayBeUsed) {
  struct Case {
    bool available;
    platform::PermissionStatus permission;
  };
  // Each case sets both conditions, so nothing carries over from the case before. A permission
  // that is still unknown refuses the try just as a denied one does.
  for (Case c : {Case{false, platform::PermissionStatus::Granted},
                 Case{true, platform::PermissionStatus::Denied},
                 Case{true, platform::PermissionStatus::Unknown}}) {
    platform.headlessMicrophone().setAvailable(c.available);
    platform.headlessMicrophone().setPermission(c.permission);
    EXPECT_FALSE(tries.start(1, text(1), 2));
    EXPECT_FALSE(tries.recording());
    EXPECT_FALSE(platform.headlessMicrophone().listening());
  }
  // No event at all: the microphone was not even opened and closed again.
  EXPECT_EQ(platform.takeEvents(), std::vector<std::string>{});
}

// Given background jobs, a finished try's words are found on one: the try is kept and told of
// once they are; a move on before then forgets it and keeps the try before.
TEST_F(SpeakingTriesTest, WithBackgroundJobsTheWordsAreFoundOnAJobAndAMoveOnForgetsThem) {
  // A second set of tries on the same microphone, this one given the jobs; the fixture's own stays
  // idle here.
  SpeakingTries onJobs{platform.microphone(), COURSE_RECOGNISER_MODEL_DIR,
                       &platform.backgroundJobs()};
  std::vector<int> told;
  onJobs.onMarked([&](int line) { told.push_back(line); });
  const std::vector<float> model = atMicrophoneRate(ModelLines::built().audio.at(1));
  ASSERT_TRUE(onJobs.start(1, text(1), secondsOf(1)));
  say(platform, model);
  onJobs.finish();
  EXPECT_EQ(platform.takeEvents(), (std::vector<std::string>{"mic open", "mic closed"}));
  EXPECT_TRUE(onJobs.marking());
  EXPECT_EQ(onJobs.lastTry(1), nullptr) << "kept before its words were found";
  // Runs the waiting job to its end, so the test needs no sleeping or polling. Only after this may
  // the try be kept and the callback have been called.
  platform.backgroundJobs().finishAll();
  EXPECT_FALSE(onJobs.marking());
  EXPECT_EQ(told, std::vector<int>{1});
  const speaking::LineTry* tried = onJobs.lastTry(1);
  ASSERT_NE(tried, nullptr);
  ASSERT_EQ(tried->marks.size(), 8u);
  for (size_t i = 0; i < tried->marks.size(); ++i)
    EXPECT_TRUE(tried->marks[i].heard) << tried->words[i].shown;

  ASSERT_TRUE(onJobs.start(1, text(1), secondsOf(1)));
  // A tenth of a second, far shorter than the model, so the size checked at the end shows which
  // try was kept.
  say(platform, std::vector<float>(4410, 0.1f));
  onJobs.finish();
  EXPECT_TRUE(onJobs.marking());
  onJobs.drop();
  EXPECT_FALSE(onJobs.marking());
  // The job of the dropped try still runs out here, but its result must reach neither the callback
  // nor the kept tries: `told` keeps its single entry.
  platform.backgroundJobs().finishAll();
  EXPECT_EQ(told, std::vector<int>{1});
  ASSERT_NE(onJobs.lastTry(1), nullptr);
  EXPECT_EQ(onJobs.lastTry(1)->samples.size(), model.size());
}

// Tries ended while a job still finds their words leave it nothing of theirs to touch (the
// sanitizer build checks).
TEST(SpeakingTries, TriesGoneWhileTheirWordsAreFoundLeaveTheJobToRunOut) {
  // The platform and `told` stand outside the inner block because the job and the callback's
  // reference may be used after the tries are gone.
  HeadlessPlatform platform;
  bool told = false;
  {
    SpeakingTries tries(platform.microphone(), COURSE_RECOGNISER_MODEL_DIR,
                        &platform.backgroundJobs());
    tries.onMarked([&](int) { told = true; });
    ASSERT_TRUE(tries.start(1, "Hello there", 1));
    say(platform, std::vector<float>(44100, 0.1f));
    tries.finish();
    EXPECT_TRUE(tries.marking());
  }
  EXPECT_FALSE(platform.backgroundJobs().idle()) << "the job outlives the tries";
  platform.backgroundJobs().finishAll();
  EXPECT_TRUE(platform.backgroundJobs().idle());
  EXPECT_FALSE(told);
}

// The failed load does not stop a try: it starts, ends and is kept, with one unheard mark for each
// of its two words. The reason, with the folder's path in it, is read from alignerError().
TEST(SpeakingTries, ARecogniserThatCannotBeLoadedLeavesEveryWordUnclearAndSaysWhy) {
  HeadlessPlatform platform;
  SpeakingTries tries(platform.microphone(), "/nonexistent");
  ASSERT_TRUE(tries.start(1, "Hello there", 1));
  say(platform, std::vector<float>(4410, 0.1f));
  tries.finish();
  ASSERT_NE(tries.lastTry(1), nullptr);
  ASSERT_EQ(tries.lastTry(1)->marks.size(), 2u);
  EXPECT_FALSE(tries.lastTry(1)->marks[0].heard);
  EXPECT_NE(tries.alignerError().find("/nonexistent"), std::string::npos) << tries.alignerError();
}

}  // namespace
