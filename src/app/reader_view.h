#pragma once

#include <string>
#include <vector>

#include "course/course.h"
#include "timeline/geometry.h"
#include "timeline/stage.h"

namespace app {

// What a screen reader finds on the stage now: every control the keyboard reaches, named, and
// the text shown beside them, each where it is drawn, in reading order; and the line being
// spoken, for the page to announce as it starts. Nothing here draws or acts.
struct ReaderItem {
  enum class Role { Button, Slider, Text };
  std::string id;  // the clip's path; a text's has "#" and its place in the clip after it
  Role role = Role::Text;
  std::string name;    // what the reader says for it
  timeline::Rect box;  // design pixels
  double value = 0;    // a slider's
  double minimum = 0;  // a slider's range
  double maximum = 0;

  bool operator==(const ReaderItem& o) const {
    return id == o.id && role == o.role && name == o.name && box.x == o.box.x && box.y == o.box.y &&
           box.w == o.box.w && box.h == o.box.h && value == o.value && minimum == o.minimum &&
           maximum == o.maximum;
  }
};

struct ReaderView {
  std::vector<ReaderItem> items;
};

// "Speaker: words" of the line on screen, or the words alone when no speaker is named; read
// whether or not the text is switched off.
std::string spokenLine(course::Course& course);

// The view of the stage now. The controls are those of tabOrder; the text that of every clip
// that shows and is no control, within the open panel while one is open.
ReaderView readView(course::Course& course);

// What the reader says for a control: its own name where its look draws no words (an arrow, a
// close cross, a colour swatch), a lesson's number and title, else the words its look draws.
std::string controlName(course::Course& course, const timeline::Clip& control);

}  // namespace app
