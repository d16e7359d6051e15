/*
 * Reads the whole file into a map from word to pronunciations at construction, after which lookups
 * only read that map.
 */
#include "speaking/pronouncing_dictionary.h"

#include <fstream>
#include <stdexcept>

namespace speaking {

PronouncingDictionary::PronouncingDictionary(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the pronouncing dictionary " + file);
  std::string line;
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    // Lines with no space or with a leading one hold no entry and are skipped.
    if (space == std::string::npos || space == 0) continue;
    std::string word = line.substr(0, space);
    // "read(2)" is the second way to say "read".
    if (size_t paren = word.find('('); paren != std::string::npos) word.resize(paren);
    size_t phones = line.find_first_not_of(' ', space);
    if (phones == std::string::npos) continue;
    // File order is kept, and WordAligner numbers the alternatives by it.
    pronunciations_[word].push_back(line.substr(phones));
  }
  if (pronunciations_.empty())
    throw std::runtime_error("no word in the pronouncing dictionary " + file);
}

const std::vector<std::string>& PronouncingDictionary::pronunciationsOf(
    const std::string& spelled) const {
  // One shared empty list lets a miss return a reference that outlives the call.
  static const std::vector<std::string> none;
  auto found = pronunciations_.find(spelled);
  return found == pronunciations_.end() ? none : found->second;
}

}  // namespace speaking
