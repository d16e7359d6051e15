#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace speaking {

// The recogniser's English pronunciations (one "word PH ONES" a line, a second pronunciation
// as "word(2) ..."), read once; a line's own dictionary is drawn from it.
class PronouncingDictionary {
 public:
  // Throws std::runtime_error naming the file when it cannot be read or holds no word.
  explicit PronouncingDictionary(const std::string& file);

  // Every pronunciation of a word spelled in lower case; none when the dictionary lacks it.
  const std::vector<std::string>& pronunciationsOf(const std::string& spelled) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> pronunciations_;
};

}  // namespace speaking
