#pragma once

#include <string>
#include <unordered_map>

#include "content/course_content.h"
#include "content/loading_pieces.h"

namespace content {

// The clips of one arrangement, with its name and the file each clip comes from, for messages.
struct ArrangedClips {
  const std::string& name;
  const ClipSet& clips;
  const std::unordered_map<std::string, std::string>& files;  // clip name: its file
};

// Where `other` first departs from the structure of `first`, as one line naming the file, the
// clip and the field; empty when they agree. Structure is everything the logic can tell apart:
// the clips, their frames and labels, their children (names, clips, frame spans, visibility,
// pointer flag), texts, sounds, fields and sliders, buttons, playing and stopping. Where things
// stand, their size, colour and art may differ.
std::string firstStructureDifference(const ArrangedClips& first, const ArrangedClips& other);

// The same comparison a clip at a time, setting `difference` when it finds one. The clips and
// names stay the caller's, and must outlive the pieces.
Pieces structureDifferencePieces(const ArrangedClips& first, const ArrangedClips& other,
                                 std::string& difference);

}  // namespace content
