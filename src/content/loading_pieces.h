#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the browser build's standard library has them only there
#endif
#include <exception>
#include <utility>

namespace content {

#if __has_include(<coroutine>)
namespace coroutines = std;
#else
namespace coroutines = std::experimental;
// Its compiler warns that a later version keeps them only in std, where this one lacks them.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

// Marks a coroutine that makes Pieces. Clang 14 cannot build its check of the function type of
// indirect calls (-fsanitize=function) into a coroutine's parts beside sanitizer coverage, and
// stops: such coroutines go without that one check.
#if defined(__clang__)
#define PIECES_COROUTINE __attribute__((no_sanitize("function")))
#else
#define PIECES_COROUTINE
#endif

// A piece of work done a piece at a time: a coroutine that stops after each piece (`co_yield
// Piece{}`) and goes on when asked for the next. A fault thrown inside comes out of next().
class Pieces {
 public:
  struct Piece {};
  struct promise_type {
    std::exception_ptr fault;
    Pieces get_return_object() { return Pieces(Handle::from_promise(*this)); }
    coroutines::suspend_always initial_suspend() noexcept { return {}; }
    coroutines::suspend_always final_suspend() noexcept { return {}; }
    coroutines::suspend_always yield_value(Piece) noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { fault = std::current_exception(); }
  };

  Pieces(Pieces&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Pieces& operator=(Pieces&&) = delete;
  ~Pieces() {
    if (handle_) handle_.destroy();
  }

  // Does the next piece; false once the work is over (and from then on).
  bool next() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (std::exception_ptr fault = std::exchange(handle_.promise().fault, nullptr))
      std::rethrow_exception(fault);
    return !handle_.done();
  }

 private:
  using Handle = coroutines::coroutine_handle<promise_type>;
  explicit Pieces(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace content
