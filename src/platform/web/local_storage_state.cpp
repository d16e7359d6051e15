#include "platform/web/local_storage_state.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

constexpr const char* kKey = "english-course/place.json";
constexpr int kAbsent = -1;
constexpr int kNoStorage = -2;

}  // namespace

// The length in UTF-8 bytes of what is kept under `key`: kAbsent when nothing is, kNoStorage
// when the page has no storage (a browser may refuse it by throwing).
EM_JS(int, course_storage_length, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    return text == null ? -1 : lengthBytesUTF8(text);
  } catch (e) {
    return -2;
  }
});

// Copies what is kept under `key` into `out`, which holds `size` bytes with the end's zero.
EM_JS(void, course_storage_copy, (const char* key, char* out, int size), {
  try {
    stringToUTF8(window.localStorage.getItem(UTF8ToString(key)) || "", out, size);
  } catch (e) {
    stringToUTF8("", out, size);
  }
});

// Whether the browser took the text (it refuses one over its quota by throwing).
EM_JS(int, course_storage_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace platform::web {

void LocalStorageState::complain(const std::string& what) {
  if (complained_) return;
  complained_ = true;
  std::fprintf(stderr, "english-course: where you left off is not kept (%s)\n", what.c_str());
}

std::optional<std::string> LocalStorageState::read() {
  int length = course_storage_length(kKey);
  if (length == kAbsent) return std::nullopt;
  if (length == kNoStorage) {
    complain("the browser keeps no storage for this page");
    return std::nullopt;
  }
  if (length < 0 || static_cast<std::uintmax_t>(length) > kLargestKept) {
    std::fprintf(stderr, "english-course: the browser's %s is ignored: not a text this app keeps\n",
                 kKey);
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  course_storage_copy(kKey, text.data(), length + 1);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

void LocalStorageState::write(const std::string& text) {
  if (!course_storage_write(kKey, text.c_str())) complain("the browser's storage refused it");
}

}  // namespace platform::web
