/*
 * Deals boxes to pages in one pass, testing each box only against those already on the current
 * page.
 */
#include "vocabulary/word_pages.h"

namespace vocabulary {

namespace {

bool overlap(const timeline::Rect& a, const timeline::Rect& b) {
  // Strict comparisons: boxes that merely touch share a page.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::vector<int> pageOfEachWord(const std::vector<timeline::Rect>& boxes) {
  std::vector<int> pages;
  std::vector<timeline::Rect> onThisPage;
  int page = 0;
  for (const timeline::Rect& box : boxes) {
    for (const timeline::Rect& shown : onThisPage) {
      if (!overlap(box, shown)) continue;
      ++page;
      onThisPage.clear();
      // The cleared vector must not be iterated further.
      break;
    }
    onThisPage.push_back(box);
    pages.push_back(page);
  }
  return pages;
}

}  // namespace vocabulary
