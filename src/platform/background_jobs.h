#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "timeline/stage.h"

namespace platform {

// Work too long for one tick (the recogniser's pass over a try) runs on a thread of its own, so
// that frames and sound go on meanwhile; what follows it runs on the app thread, between ticks,
// when the platform delivers it. A build without threads does the work at once instead.
class BackgroundJobs {
  struct Job {
    std::function<void()> work;
    std::function<void()> then;  // touched on the app thread only; emptied when let go
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    std::thread thread;
    void run() {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      done.store(true, std::memory_order_release);
    }
  };

 public:
  // What the one who started a job holds while it runs. Letting go of it (or destroying it)
  // means what was to follow never runs; the work itself runs out, so it must own or share
  // everything it touches.
  class Pending {
   public:
    Pending() = default;
    Pending(Pending&& other) noexcept : job_(std::move(other.job_)) {}
    Pending& operator=(Pending&& other) noexcept {
      if (this != &other) {
        letGo();
        job_ = std::move(other.job_);
      }
      return *this;
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() { letGo(); }

    // Still to be delivered.
    bool pending() const { return !job_.expired(); }
    void letGo() {
      if (auto job = job_.lock()) job->then = nullptr;
      job_.reset();
    }

   private:
    friend class BackgroundJobs;
    explicit Pending(std::weak_ptr<Job> job) : job_(std::move(job)) {}
    std::weak_ptr<Job> job_;
  };

  BackgroundJobs() = default;
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;
  // Waits for the work still running; nothing follows it any more.
  ~BackgroundJobs() {
    for (auto& job : jobs_)
      if (job->thread.joinable()) job->thread.join();
  }

  // Starts `work` away from the app thread; `then` runs on the app thread at a delivery after
  // the work is done, unless the returned handle was let go first. Work that throws ends there,
  // and nothing follows it: work that can fail says so in what it hands on.
  Pending start(std::function<void()> work, std::function<void()> then) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->then = std::move(then);
    jobs_.push_back(job);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    job->run();
#else
    try {
      job->thread = std::thread([raw = job.get()] { raw->run(); });
    } catch (const std::system_error&) {
      job->run();  // no thread to be had: late, but done
    }
#endif
    return Pending(job);
  }

  // No job is running or waiting for its delivery.
  bool idle() const {
    return jobs_.empty();
  }

  // What follows each job whose work is done, in the order they were started.
  void deliverFinished() {
    deliver(false);
  }
  // Waits for every job, then delivers as deliverFinished() does, until none is left (what
  // follows a job may start another): for a run whose every tick must come out the same.
  void finishAll() {
    while (!jobs_.empty())
      deliver(true);
  }

 private:
  void deliver(bool wait) {
    std::list<std::shared_ptr<Job>> finished;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      Job& job = **it;
      if (!wait && !job.done.load(std::memory_order_acquire)) {
        ++it;
        continue;
      }
      if (job.thread.joinable()) job.thread.join();
      finished.push_back(std::move(*it));
      it = jobs_.erase(it);
    }
    for (auto& job : finished) {
      std::function<void()> then = std::exchange(job->then, nullptr);
      const std::exception_ptr failure = job->failure;
      job.reset();  // its handle no longer counts it as pending
      if (!then) continue;
      timeline::Stage::guarded([&] {
        if (failure) std::rethrow_exception(failure);
        then();
      });
    }
  }

  std::list<std::shared_ptr<Job>> jobs_;
};

}  // namespace platform
