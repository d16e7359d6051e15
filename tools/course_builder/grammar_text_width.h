#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace builder {

// Measures text in the app's own face (the fonts the content folder carries), so that the
// slides can place a highlighted word exactly where the words before it end.
class GrammarTextWidth {
 public:
  explicit GrammarTextWidth(std::filesystem::path fontFolder);
  ~GrammarTextWidth();
  GrammarTextWidth(const GrammarTextWidth&) = delete;
  GrammarTextWidth& operator=(const GrammarTextWidth&) = delete;

  int operator()(const std::string& text, int size, bool bold);

 private:
  struct FontCloser {
    void operator()(_TTF_Font* font) const;
  };
  std::filesystem::path folder_;
  std::map<std::pair<int, bool>, std::unique_ptr<_TTF_Font, FontCloser>> fonts_;
};

}  // namespace builder
