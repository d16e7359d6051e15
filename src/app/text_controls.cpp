// Three settings of how the conversation is presented: the tint of the line text, whether it
// is shown, and the volume of every sound.
#include "app/text_controls.h"
#include "app/app_contract.h"
#include "course/course_contract.h"

namespace app {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;
using timeline::Tint;

constexpr Tint kOrange{0.996, 0.478, 0.082, 1, 0, 0, 0, 0};
// Scales the colour channels towards a clear blue: white text becomes (51, 153, 255) and black
// stays black. (A colour number taken as the red multiplier would only push red to full, turning
// grey text pink and leaving white text white.)
constexpr Tint kBlueSwatch{0.2, 0.6, 1, 1, 0, 0, 0, 0};
constexpr Tint kWhite{10, 10, 10, 1, 0, 0, 0, 0};

void onOrange(TextControls& t, const PointerEvent&, int) {
  t.course.stage.at(course::kScript).setTint(kOrange);
}
void onBlue(TextControls& t, const PointerEvent&, int) {
  t.course.stage.at(course::kScript).setTint(kBlueSwatch);
}
void onWhite(TextControls& t, const PointerEvent&, int) {
  t.course.stage.at(course::kScript).setTint(kWhite);
}

constexpr SwatchTint kSwatchTints[] = {
    {"orangecolor", kOrange}, {"witecolor", kWhite}, {"bluecolor", kBlueSwatch}};

// Whether the swatches show is read from the orange one alone.
void onColour(TextControls& t, const PointerEvent&, int) {
  bool show = !t.course.stage.at("orangecolor").visible();
  for (const char* swatch : {"orangecolor", "witecolor", "bluecolor"})
    t.course.stage.at(swatch).setVisible(show);
}

// Hiding only stops the text being drawn: its cues still run and the lines go on.
void onTextSwitch(TextControls& t, const PointerEvent&, int) {
  timeline::Clip& text = t.course.stage.at(course::kScript);
  text.setVisible(!text.visible());
}

void onVolumeDrag(TextControls& t, const PointerEvent& e, int) {
  t.volumeSetting.volume = e.target->sliderValue();
  t.course.platform.setGlobalSound(t.volumeSetting);
}

}  // namespace

std::span<const SwatchTint> swatchTints() {
  return kSwatchTints;
}

void wireSwatches(TextControls& t) {
  timeline::Stage& stage = t.course.stage;
  stage.at("orangecolor").on(PointerEventType::Click, PointerHandler(&onOrange, t));
  stage.at("bluecolor").on(PointerEventType::Click, PointerHandler(&onBlue, t));
  stage.at("witecolor").on(PointerEventType::Click, PointerHandler(&onWhite, t));
}

void wireColourButton(TextControls& t) {
  t.course.stage.at("color").on(PointerEventType::Click, PointerHandler(&onColour, t));
}

void wireTextSwitch(TextControls& t) {
  t.course.stage.at("s1a").on(PointerEventType::Click, PointerHandler(&onTextSwitch, t));
}

void installVolume(TextControls& t) {
  // Nothing is applied yet: the global volume stays full until the first drag.
  t.course.stage.cues().add("volume", 1, [&t](timeline::Clip&) {
    t.volumeSetting = platform::SoundTransform{1, 0};
    t.course.stage.at(kVolumeSlider)
        .on(PointerEventType::ThumbDrag, PointerHandler(&onVolumeDrag, t));
  });
}

}  // namespace app
