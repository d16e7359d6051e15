// Background jobs: the work runs away from the app thread, and what follows it runs on the app
// thread at a delivery once the work is done, unless it was let go; the SDL platform delivers
// between ticks and is not quiet while a job runs.
#include "platform/background_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "disk_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "temp_content.h"

namespace {

using platform::BackgroundJobs;

// These tests hand start() two closures, the work and what follows it, and watch local variables
// to see which ran, where and when. Where a check needs the work still running, a promise holds it
// at a gate; otherwise finishAll(), the destructor or repeated ticks bring it to an end. The
// closures write to those locals by reference, so the jobs must be done, or their followers let
// go, before the locals leave scope.
TEST(BackgroundJobs, TheWorkRunsAwayFromTheAppThreadAndWhatFollowsItOnTheAppThread) {
  BackgroundJobs jobs;
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::thread::id workedOn, followedOn;
  BackgroundJobs::Pending pending = jobs.start(
      [&] {
        opened.wait();
        workedOn = std::this_thread::get_id();
      },
      [&] { followedOn = std::this_thread::get_id(); });
  jobs.deliverFinished();  // the work waits at its gate: nothing follows yet
  EXPECT_TRUE(pending.pending());
  EXPECT_FALSE(jobs.idle());
  // A default thread id belongs to no thread, so equality here means the follower has not run.
  EXPECT_EQ(followedOn, std::thread::id{});
  // The gate opens before finishAll(), which waits for the work and would otherwise block on it
  // for good.
  gate.set_value();
  jobs.finishAll();
  EXPECT_NE(workedOn, std::thread::id{});
  EXPECT_NE(workedOn, std::this_thread::get_id());
  EXPECT_EQ(followedOn, std::this_thread::get_id());
  EXPECT_FALSE(pending.pending());
  EXPECT_TRUE(jobs.idle());
}

TEST(BackgroundJobs, WhatWasLetGoNeverFollowsThoughItsWorkRunsOut) {
  struct Case {
    const char* how;
    void (*letGo)(BackgroundJobs::Pending& pending);
  };
  // The last case moves the handle into a local that dies as the lambda returns, leaving `pending`
  // moved from.
  const Case cases[] = {
      {"let go", [](BackgroundJobs::Pending& p) { p.letGo(); }},
      {"replaced", [](BackgroundJobs::Pending& p) { p = BackgroundJobs::Pending(); }},
      {"destroyed", [](BackgroundJobs::Pending& p) { BackgroundJobs::Pending gone(std::move(p)); }},
  };
  for (const Case& c : cases) {
    BackgroundJobs jobs;
    // Atomic because the work writes it on another thread; a follower would run on this one, so
    // `followed` is plain.
    std::atomic<bool> worked = false;
    bool followed = false;
    BackgroundJobs::Pending pending = jobs.start([&] { worked = true; }, [&] { followed = true; });
    c.letGo(pending);
    EXPECT_FALSE(pending.pending()) << c.how;
    jobs.finishAll();
    EXPECT_TRUE(worked) << c.how;
    EXPECT_FALSE(followed) << c.how;
    EXPECT_TRUE(jobs.idle()) << c.how;
  }
}

TEST(BackgroundJobs, WhatFollowsComesInTheOrderTheJobsStartedAndMayStartAnother) {
  BackgroundJobs jobs;
  std::vector<std::string> followed;
  // Held outside the follower: a handle destroyed inside it would let the new job's follower go.
  BackgroundJobs::Pending later;
  BackgroundJobs::Pending first =
      jobs.start([] {},
                 [&] {
                   followed.push_back("first");
                   later = jobs.start([] {}, [&] { followed.push_back("started by the first"); });
                 });
  BackgroundJobs::Pending second = jobs.start([] {}, [&] { followed.push_back("second"); });
  jobs.finishAll();
  EXPECT_EQ(followed, (std::vector<std::string>{"first", "second", "started by the first"}));
}

TEST(BackgroundJobs, TheirEndWaitsForTheWorkStillRunning) {
  std::atomic<bool> worked = false;
  {
    BackgroundJobs jobs;
    // The returned handle is dropped at once, so only the work is left for the destructor to wait
    // for.
    jobs.start(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          worked = true;
        },
        [] {});
  }
  EXPECT_TRUE(worked);
}

TEST(BackgroundJobs, TheSdlPlatformIsBusyWhileAJobRunsAndDeliversItBeforeATick) {
  TempContent content;
  useDiskAudio(content.path("out.raw"));
  platform::sdl::SdlPlatform platform(content.dir(), 24);
  ASSERT_TRUE(platform.quiet());
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  bool followed = false;
  BackgroundJobs::Pending pending =
      platform.backgroundJobs().start([opened] { opened.wait(); }, [&] { followed = true; });
  EXPECT_FALSE(platform.quiet()) << "the loop must not sleep through the job's end";
  platform.beforeTick();
  EXPECT_FALSE(followed);
  gate.set_value();
  // beforeTick() does not wait for the work, so this polls, giving up after 2000 delays rather
  // than hanging.
  for (int i = 0; i < 2000 && !followed; ++i) {
    SDL_Delay(1);
    platform.beforeTick();
  }
  EXPECT_TRUE(followed);
  EXPECT_TRUE(platform.quiet());
}

}  // namespace
