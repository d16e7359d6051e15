#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform::sdl {

// The kept state as one small file in the user's state folder. A write goes to a temporary file
// beside it, is flushed to the disk and then renamed over the old file, so that a crash or a
// full disk leaves the old file or the new one, never a part of either.
class StateFile final : public StateStore {
 public:
  explicit StateFile(std::filesystem::path file);

  // $XDG_STATE_HOME/english-course/place.json, else ~/.local/state/english-course/place.json;
  // on phones the app's private folder. Nothing when no folder can be named.
  static std::optional<std::filesystem::path> defaultPath();

  std::optional<std::string> read() override;
  void write(const std::string& text) override;

  // The two halves of a write: the whole text into the temporary file, flushed; then the rename
  // that puts it in place. Each says on standard error why it failed.
  bool writeTemporary(const std::string& text);
  bool replaceWithTemporary();

  const std::filesystem::path& path() const { return file_; }

 private:
  void complain(const std::string& what);

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  bool complained_ = false;  // a failing folder is said once, not on every line
};

}  // namespace platform::sdl
