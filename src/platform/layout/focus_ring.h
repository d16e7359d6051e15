#pragma once

#include <array>

#include "platform/layout/piece.h"
#include "timeline/geometry.h"

namespace platform::layout {

// The ring round the control that has the keyboard's focus: a band of deep orange, which
// stands out at least 3:1 from every colour the course puts round its controls (3.8:1 on white,
// 3.2:1 on its pale page and 3.4:1 on the dark text box), set off from the control by a gap.
struct FocusRingBand {
  double gap;    // design pixels between what lies inside the band and the band
  double width;  // design pixels
  PieceColour colour;
};

inline constexpr std::array<FocusRingBand, 1> kFocusRingBands = {{
    {2, 4, PieceColour{230, 81, 0, 255}},
}};

// The four sides of a band round `inner`, which do not overlap, so a see-through colour would
// be blended once: top and bottom full width, left and right between them.
std::array<timeline::Rect, 4> bandSides(const timeline::Rect& inner, double widthX, double widthY);

}  // namespace platform::layout
