#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace builder {

// Text measured in the app's own faces (DejaVu Sans and its bold), at whole pixel sizes, as the
// app rasterises it.
class TextMeasure {
 public:
  explicit TextMeasure(std::filesystem::path fontFolder);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  int width(const std::string& text, int pixels, bool bold);
  int lineSkip(int pixels, bool bold);

  // `text` broken at spaces into lines no wider than `width`, as the app wraps a text graphic:
  // the byte range of each line.
  std::vector<std::pair<size_t, size_t>> wrap(const std::string& text, int pixels, bool bold,
                                              int width);

 private:
  _TTF_Font* font(int pixels, bool bold);

  std::filesystem::path folder_;
  struct Closer {
    void operator()(_TTF_Font* f) const;
  };
  std::map<std::pair<int, bool>, std::unique_ptr<_TTF_Font, Closer>> fonts_;
};

}  // namespace builder
