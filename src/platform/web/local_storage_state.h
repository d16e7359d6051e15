#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace platform::web {

// The kept state in the browser's localStorage, under one key, as the same text the desktop
// keeps in its state file and with the same size check on reading. A browser that keeps no
// storage for the page (private windows, storage turned off) is said once on the console.
class LocalStorageState final : public StateStore {
 public:
  explicit LocalStorageState(std::string key = "english-course/place.json")
      : key_(std::move(key)) {}
  std::optional<std::string> read() override;
  void write(const std::string& text) override;

 private:
  void complain(const std::string& what);
  std::string key_;
  bool complained_ = false;  // said once, not on every line
};

}  // namespace platform::web
