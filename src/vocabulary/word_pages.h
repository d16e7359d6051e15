#pragma once

#include <vector>

#include "timeline/geometry.h"

namespace vocabulary {

// Which page, from 0, each of the sheet's words stands on, given their boxes in order: a word
// that would cover one already on the page starts the next page. A layout with room for every
// word side by side so shows them all on one page, and one that lays a later word over an
// earlier one pages through them.
std::vector<int> pageOfEachWord(const std::vector<timeline::Rect>& boxes);

}  // namespace vocabulary
