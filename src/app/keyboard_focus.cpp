#include "app/keyboard_focus.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "app/reading_order.h"
#include "app/shortcuts.h"

namespace app {

namespace {

using timeline::Clip;
using timeline::Rect;
using timeline::Stage;

bool takesClicks(const Clip& clip) {
  return !clip.handlers(timeline::PointerEventType::Click).empty();
}

bool dragged(const Clip& clip) {
  return clip.isSlider() && !clip.handlers(timeline::PointerEventType::ThumbDrag).empty();
}

bool editableField(const Clip& clip) {
  return clip.isTextField() && clip.def().textField->editable;
}

bool within(const Clip* inner, const Clip* outer) {
  for (const Clip* c = inner; c; c = c->parent()) {
    if (c == outer) return true;
  }
  return false;
}

// A control the learner sees and a tap at its centre reaches: not faded out, not covered.
bool seen(const Stage& stage, const Clip& clip, const Rect& box) {
  if (box.empty() || !stage.shownOnScreen(clip)) return false;
  double alpha = 1;
  for (const Clip* c = &clip; c; c = c->parent())
    alpha *= c->displayProperties().alpha;
  return alpha > 0 && within(stage.hitTest(box.centre()), &clip);
}

bool inOrder(const std::vector<Clip*>& order, const Clip* clip) {
  return std::find(order.begin(), order.end(), clip) != order.end();
}

Clip* neighbour(const std::vector<Clip*>& order, const Clip* from, bool back) {
  if (order.empty()) return nullptr;
  auto at = std::find(order.begin(), order.end(), from);
  if (at == order.end()) return back ? order.back() : order.front();
  const std::size_t i = static_cast<std::size_t>(at - order.begin());
  return order[back ? (i + order.size() - 1) % order.size() : (i + 1) % order.size()];
}

// Where the focus is now: the focused control, else the field that takes typing.
Clip* focusNow(Stage& stage, const std::vector<Clip*>& order) {
  for (Clip* c : {stage.focusedControl(), stage.focusedField()}) {
    if (c && inOrder(order, c)) return c;
  }
  return nullptr;
}

void moveFocus(Stage& stage, bool back) {
  const std::vector<Clip*> order = tabOrder(stage);
  Clip* next = neighbour(order, focusNow(stage, order), back);
  if (!next) return;
  stage.focusControl(*next);
  // Typing follows the focus: into the field it lands on, into no field when it leaves one.
  if (editableField(*next)) {
    stage.focus(*next);
  } else {
    stage.clearFocus();
  }
}

// Where the focused control was last seen, and the drawing it was seen in; and the control
// that had the focus when something opened over it (a panel), with what covered it, so that the
// focus goes back to it once that has closed.
struct FocusTrail {
  std::string path;
  Rect box;
  const Clip* clip = nullptr;
  unsigned long long revision = 0;
  std::string opener;
  std::string cover;
};

// The clip of the root's that holds what a tap at the control's centre reaches now.
const Clip* coverOf(const Stage& stage, const Clip& control) {
  const Clip* top = stage.hitTest(stage.bounds(control).centre());
  while (top && top->parent() && top->parent()->parent())
    top = top->parent();
  return top;
}

// Once what covered the opener has closed and the opener is in reach again, the focus goes back
// to it, unless the learner has put it somewhere outside the cover meanwhile. True when it went.
bool returnToOpener(Stage& stage, FocusTrail& trail, const std::vector<Clip*>& order,
                    const Clip* focused) {
  if (trail.opener.empty()) return false;
  const Clip* cover = stage.find(trail.cover);
  if (focused && !(cover && insidePanel(*focused, *cover))) {
    trail.opener.clear();
    return false;
  }
  Clip* opener = stage.find(trail.opener);
  // While the cover is open, or plays its closing frames over the opener, wait.
  if (opener && (openPanelClip(stage) || !inOrder(order, opener))) return false;
  trail.opener.clear();
  if (!opener) return false;
  stage.focusControl(*opener);
  return true;
}

void followFocus(Stage& stage, FocusTrail& trail) {
  Clip* focused = stage.focusedControl();
  // Nothing drawn has changed since the focus was last followed, so the control is still where
  // it was and still in reach, and what covered an opener is still there: no walk of the stage on
  // every tick while a line speaks.
  const bool sameDrawing = stage.revision() == trail.revision;
  if (!focused && trail.path.empty() && (trail.opener.empty() || sameDrawing)) return;
  if (focused && focused == trail.clip && sameDrawing) return;
  const std::vector<Clip*> order = tabOrder(stage);
  if (returnToOpener(stage, trail, order, focused)) {
    focused = stage.focusedControl();
  } else if (focused && !inOrder(order, focused)) {
    // Out of reach: something opened over it, which gives it back as it closes; or it went.
    if (stage.shownOnScreen(*focused)) {
      const Clip* cover = coverOf(stage, *focused);
      if (cover && !within(focused, cover) && trail.opener.empty()) {
        trail.opener = focused->path();
        trail.cover = cover->path();
      }
    }
    stage.clearControlFocus();
    focused = nullptr;
  } else if (!focused && !trail.path.empty()) {
    // Gone or hidden: the control now in the order where it was takes its place, if any. One
    // that still shows was let go (by a press, say), and nothing takes its place.
    const Clip* was = stage.find(trail.path);
    const bool letGo = was && stage.shownOnScreen(*was);
    auto there = letGo ? order.end() : std::find_if(order.begin(), order.end(), [&](Clip* c) {
      return !editableField(*c) && stage.bounds(*c).contains(trail.box.centre());
    });
    if (there != order.end()) {
      focused = *there;
      stage.focusControl(*focused);
    } else {
      stage.clearControlFocus();
    }
  }
  trail.path = focused ? focused->path() : std::string();
  trail.box = focused ? stage.bounds(*focused) : Rect{};
  trail.clip = focused;
  trail.revision = stage.revision();
}

}  // namespace

std::vector<Clip*> tabOrder(Stage& stage) {
  const Clip* panel = openPanelClip(stage);
  std::vector<Clip*> controls;
  std::vector<Rect> boxes;
  stage.visitPreOrder([&](Clip& clip) {
    if (panel && !insidePanel(clip, *panel)) return;
    if (!takesClicks(clip) && !dragged(clip) && !editableField(clip)) return;
    const Rect box = stage.bounds(clip);
    if (!seen(stage, clip, box)) return;
    controls.push_back(&clip);
    boxes.push_back(box);
  });
  // The main screen is read part by part; a panel over it as one part.
  std::vector<ScreenRegion> regions;
  if (!panel && std::none_of(controls.begin(), controls.end(),
                             [](const Clip* c) { return partOfAPanel(*c); }))
    regions = mainScreenRegions(stage);
  std::vector<Clip*> order;
  order.reserve(controls.size());
  for (std::size_t i : readingOrder(boxes, regions))
    order.push_back(controls[i]);
  return order;
}

bool keyboardFocusTakesKey(Stage& stage, const timeline::KeyEvent& event) {
  if (event.key == "tab" || event.key == "shift-tab") {
    moveFocus(stage, event.key == "shift-tab");
    return true;
  }
  Clip* focused = stage.focusedControl();
  if ((event.key == "up" || event.key == "down") && focused && dragged(*focused)) {
    // A tenth of the slider's range a key, as a drag of its thumb would set it.
    const timeline::SliderDef& slider = *focused->def().slider;
    const double step = (slider.maximum - slider.minimum) / 10 * (event.key == "up" ? 1 : -1);
    focused->dragThumb(std::clamp(focused->sliderValue() + step, slider.minimum, slider.maximum));
    return true;
  }
  if (event.key != "enter" && event.key != "space") return false;
  if (!focused || !takesClicks(*focused) || !inOrder(tabOrder(stage), focused)) return false;
  stage.click(*focused);
  return true;
}

void wireKeyboardFocus(course::Course& course) {
  Stage& stage = course.stage;
  FocusTrail& trail = course.keep<FocusTrail>();
  stage.onSettled([&stage, &trail] { followFocus(stage, trail); });
}

}  // namespace app
