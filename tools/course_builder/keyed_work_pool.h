#pragma once

#include <functional>
#include <string>
#include <vector>

namespace builder {

struct KeyedTask {
  std::string key;  // tasks with the same key never run at the same time
  std::function<void()> run;
};

// Runs the tasks on `threads` threads, each thread taking the first waiting task whose key no
// other thread holds. The first exception stops the pool (running tasks finish) and is
// rethrown here.
void runKeyedTasks(std::vector<KeyedTask> tasks, int threads);

}  // namespace builder
