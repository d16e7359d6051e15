#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace timeline {

// A callback with an identity: the function it calls and the argument bound to it. Registering a
// callback whose key equals one already registered for the same event adds nothing, which is how
// cues can wire their controls every time their frame is entered.
template <class... Args>
class KeyedCallback {
 public:
  struct Key {
    const void* function = nullptr;
    const void* context = nullptr;
    std::intptr_t argument = 0;
    bool operator==(const Key&) const = default;
  };

  KeyedCallback() = default;

  // fn(context, args..., argument); the key is (fn, &context, argument).
  template <class Context>
  KeyedCallback(void (*fn)(Context&, Args..., int), Context& context, int argument = 0)
      : key_{reinterpret_cast<const void*>(fn), &context, argument},
        call_([fn, &context, argument](Args... args) {
          fn(context, std::forward<Args>(args)..., argument);
        }) {}

  const Key& key() const { return key_; }
  void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(call_); }

  // The same callback, with the same key, run inside `runner`, which calls what it is given: so
  // that whoever registers it decides what a failure inside it comes to.
  KeyedCallback runInside(std::function<void(const std::function<void()>&)> runner) const {
    KeyedCallback inside = *this;
    inside.call_ = [call = call_, runner = std::move(runner)](Args... args) {
      runner([&] { call(std::forward<Args>(args)...); });
    };
    return inside;
  }

 private:
  Key key_;
  std::function<void(Args...)> call_;
};

}  // namespace timeline

namespace timeline {

// Keyed lists: a callback whose key is already there is not added again.
template <class H>
bool addByKey(std::vector<H>& list, H handler) {
  for (const auto& h : list) {
    if (h.key() == handler.key()) return false;
  }
  list.push_back(std::move(handler));
  return true;
}

template <class H>
bool removeByKey(std::vector<H>& list, const H& handler) {
  return std::erase_if(list, [&](const H& h) { return h.key() == handler.key(); }) > 0;
}

}  // namespace timeline
