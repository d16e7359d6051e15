// The pool that runs tasks of different keys at once but never two of one key: the builder keys
// its lines by the synthesiser that speaks them.
#include "course_builder/keyed_work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using builder::KeyedTask;

// Each task counts itself in on entry and out on exit, and the highest counts seen show which
// tasks overlapped. Of the 40 tasks, 30 have key "a" and 10 have key "b".
TEST(KeyedWorkPool, RunsEveryTaskAndNeverOneKeyTwiceAtOnce) {
  std::mutex mutex;
  std::map<std::string, int> running, most;
  std::atomic<int> done{0}, together{0}, mostTogether{0};
  std::vector<KeyedTask> tasks;
  for (int i = 0; i < 40; ++i) {
    std::string key = i % 4 == 3 ? "b" : "a";  // mostly one key, as most lines are one voice
    tasks.push_back({key, [&, key] {
                       {
                         // The lock ends with this block, before the sleep, so a task of the other
                         // key can enter meanwhile.
                         std::lock_guard lock(mutex);
                         most[key] = std::max(most[key], ++running[key]);
                       }
                       int now = ++together;
                       int seen = mostTogether.load();
                       // A failed exchange reloads `seen`, so the loop ends once this count is
                       // stored or another thread has stored one at least as high.
                       while (now > seen && !mostTogether.compare_exchange_weak(seen, now)) {
                       }
                       std::this_thread::sleep_for(std::chrono::milliseconds(2));
                       --together;
                       std::lock_guard lock(mutex);
                       --running[key];
                       ++done;
                     }});
  }
  // The tasks refer to the locals above, so all must have finished when this returns. With two
  // keys, a limit of 3 still allows only two together.
  builder::runKeyedTasks(std::move(tasks), 3);
  EXPECT_EQ(done, 40);
  EXPECT_EQ(most["a"], 1);
  EXPECT_EQ(most["b"], 1);
  EXPECT_EQ(mostTogether, 2) << "the two keys should have run side by side";
}

TEST(KeyedWorkPool, HandsBackTheFirstFailure) {
  std::atomic<int> ran{0};
  std::vector<KeyedTask> tasks;
  for (int i = 0; i < 20; ++i) {
    tasks.push_back({std::to_string(i), [&, i] {
                       ++ran;
                       if (i == 3) throw std::runtime_error("line 4 failed");
                     }});
  }
  try {
    // Running one at a time makes the count below exact: tasks 0 to 3 start, and the fourth
    // throws.
    builder::runKeyedTasks(std::move(tasks), 1);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "line 4 failed");
  }
  EXPECT_EQ(ran, 4) << "tasks after a failure should not start";
}

}  // namespace
