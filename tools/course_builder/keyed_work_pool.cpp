/*
 * Runs tasks on a fixed set of threads that share a waiting list, a set of busy keys and the first
 * failure, all guarded by one mutex. A worker picks a task and marks its key under the lock, runs
 * the task unlocked, then frees the key and wakes the others.
 */
#include "keyed_work_pool.h"

#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace builder {

void runKeyedTasks(std::vector<KeyedTask> tasks, int threads) {
  std::list<KeyedTask> waiting(std::make_move_iterator(tasks.begin()),
                               std::make_move_iterator(tasks.end()));
  std::set<std::string> busy;
  std::mutex mutex;
  std::condition_variable changed;
  std::exception_ptr failure;

  auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      auto next = waiting.end();
      // The predicate also sets `next`: with waiting keys A, B and A busy, it passes over A and
      // picks B.
      changed.wait(lock, [&] {
        if (failure || waiting.empty()) return true;
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
          if (!busy.count(it->key)) {
            next = it;
            return true;
          }
        }
        return false;
      });
      if (failure || waiting.empty()) return;
      KeyedTask task = std::move(*next);
      waiting.erase(next);
      busy.insert(task.key);
      lock.unlock();
      std::exception_ptr error;
      try {
        task.run();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      busy.erase(task.key);
      if (error && !failure) failure = error;
      changed.notify_all();
    }
  };

  std::vector<std::thread> pool;
  for (int i = 0; i < std::max(1, threads); ++i)
    pool.emplace_back(worker);
  for (std::thread& t : pool)
    t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace builder
