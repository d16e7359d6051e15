#pragma once

#include <span>

#include "course/course.h"
#include "platform/platform.h"

namespace app {

// The line text's colour and visibility, and the volume clip.
struct TextControls {
  explicit TextControls(course::Course& c) : course(c) {}

  course::Course& course;
  // The volume clip's own sound setting, made afresh on its frame 1 and made global by a drag.
  platform::SoundTransform volumeSetting;
};

// Each swatch and the tint it sets on the line text.
struct SwatchTint {
  const char* swatch;
  timeline::Tint tint;
};
std::span<const SwatchTint> swatchTints();

void wireSwatches(TextControls& controls);      // orange, blue, white, in that order
void wireColourButton(TextControls& controls);  // shows and hides the swatches
void wireTextSwitch(TextControls& controls);    // shows and hides the line text
// The volume clip's frame-1 cue.
void installVolume(TextControls& controls);

}  // namespace app
