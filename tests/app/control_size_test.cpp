// Every arrangement at its reference screen, where a design pixel is a CSS pixel: each control a
// finger can press at least 44 x 44, the line's text at least 18 px, no text under 12 px, and
// every control inside the screen. The course is driven to each of its screens (the main screen,
// a lesson's words, the grammar and one of its slides, a quiz question, the recorder, the
// transcript, about) and what shows there is read from the stage: the controls the keyboard
// and a reader reach, and every text drawn, at its size on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/keyboard_focus.h"
#include "app/shortcuts.h"
#include "course/course_contract.h"
#include "course_run.h"
#include "platform/layout/slider_geometry.h"

namespace {

using timeline::Clip;
using timeline::Graphic;
using timeline::Rect;

constexpr double kLeastControl = 44;
constexpr double kLeastLineText = 18;
constexpr double kLeastText = 12;

struct Screen {
  const char* name;
  const char* steps;        // after the start-up's 203 ticks
  const char* before = "";  // before them: a place kept by a run before
};

// Lesson 1 heard to its end: its words and lines are due for review.
constexpr const char* kLessonOneHeard =
    "keepreview {\"answers\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"cards\":{},\"format\":\"english-course review\","
    "\"heard\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20],"
    "\"marks\":\"                    \",\"version\":1}\n";

const Screen kScreens[] = {
    {"the main screen", ""},
    {"the main screen speaking with the pace shown",
     "click lessons/lesson1\ntick 30\nclick clock\ntick 2\n"},
    {"the continue offer", "",
     "keep {\"format\":\"english-course place\",\"version\":1,\"line\":81,\"pace\":3}\n"},
    {"the main screen with the colours shown",
     "click lessons/lesson2\ntick 30\nclick color\ntick 2\n"},
    {"the main screen with a review due", "click lessons/lesson1\ntick 30\n",
     "keepreview {\"answers\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
     "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"cards\":{},\"format\":\"english-course review\","
     "\"heard\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20],\"marks\":\"                  "
     "  \","
     "\"version\":1}\n"},
    {"the lessons shown over the main screen",
     "click lessons/lesson3\ntick 30\nclick lessonsb\ntick 2\n"},
    {"the tips shown over the main screen", "click tipsb\ntick 2\n"},
    {"a lesson's words", "click lessons/lesson1\ntick 3\nclick vocabulary\ntick 40\n"},
    // The menu counts as open once its welcome has played; before, the main screen under it is
    // read too.
    {"the grammar's topics", "click a1\ntick 400\n"},
    {"a grammar topic", "click a1\ntick 400\nclick grammar/grammer/movieClip_4\ntick 30\n"},
    {"a grammar slide",
     "click a1\ntick 140\nclick grammar/grammer/movieClip_4\ntick 10\n"
     "click grammar/grammer/stageg/stageg3/gramar3/startg\ntick 3600\n"},
    {"a quiz question", "click quizee\ntick 40\n"},
    {"a quiz question marked wrong",
     "click quizee\ntick 40\ntype quizehome/levelqiz/input_txt1 what\n"
     "click quizehome/levelqiz/s1\n"},
    {"the recorder", "click record\ntick 16\n"},
    {"the recorder recording", "click record\ntick 16\nclick Recordd/rec_btn\ntick 10\n"},
    {"the transcript", "click lessons/lesson1\ntick 3\nkey t\ntick 2\n"},
    {"about", "click about\ntick 15\n"},
    {"the review card", "click reviewb\ntick 20\nclick reviewp/show\ntick 2\n", kLessonOneHeard},
    {"the review card practised",
     "click reviewb\ntick 20\nclick reviewp/show\nclick reviewp/easy\nclick reviewp/show\n"
     "click reviewp/again\nclick reviewp/practise\ntype reviewp/typed Name\n"
     "click reviewp/show\ntick 2\n",
     kLessonOneHeard},
    {"the review's progress", "click reviewb\ntick 20\nclick reviewp/progressb\ntick 2\n",
     kLessonOneHeard},
};

std::string number(double v) {
  char out[16];
  std::snprintf(out, sizeof out, "%.0f", v);
  return out;
}

std::string size(double w, double h) {
  return number(w) + " x " + number(h);
}

// What one screen offers the learner, measured in design pixels.
struct Measures {
  std::vector<std::string> faults;
  double leastControlSide = 1e9;
  std::string leastControl;
  double leastText = 1e9;
  std::string leastTextWhere;
  int controls = 0;
  int texts = 0;
};

void measureControls(CourseRun& run, int width, int height, Measures& m) {
  timeline::Stage& stage = run.stage();
  for (Clip* control : app::tabOrder(stage)) {
    ++m.controls;
    Rect box = stage.bounds(*control);
    std::string what = control->path();
    if (control->def().slider) {
      // What the finger drags is the thumb: it is as tall as the track and as wide as itself.
      const timeline::SliderDef& s = *control->def().slider;
      const timeline::Transform t = stage.globalTransform(*control);
      bool across = platform::layout::horizontal(s);
      box = Rect{0, 0, (across ? s.thumbSize : std::max(s.track.w, s.thumbSize)) * t.scaleX,
                 (across ? std::max(s.track.h, s.thumbSize) : s.thumbSize) * t.scaleY};
      what += " (its thumb)";
    }
    double side = std::min(box.w, box.h);
    if (side < m.leastControlSide) {
      m.leastControlSide = side;
      m.leastControl = what + " " + size(box.w, box.h);
    }
    if (box.w < kLeastControl - 0.5 || box.h < kLeastControl - 0.5)
      m.faults.push_back("control " + what + " is " + size(box.w, box.h));
    if (control->def().slider) continue;
    constexpr double kSlack = 1;
    if (box.x < -kSlack || box.y < -kSlack || box.x + box.w > width + kSlack ||
        box.y + box.h > height + kSlack)
      m.faults.push_back("control " + what + " stands off the screen at " + number(box.x) + "," +
                         number(box.y) + " " + size(box.w, box.h));
  }
}

void measureTexts(CourseRun& run, Measures& m) {
  timeline::Stage& stage = run.stage();
  // An open panel covers the screen: what lies under it is not read there (a sheet shows what
  // it unfolds).
  const Clip* panel = app::openPanelClip(stage);
  auto check = [&](const Clip& clip, const std::string& text, double designSize) {
    const timeline::Transform t = stage.globalTransform(clip);
    double px = designSize * std::min(t.scaleX, t.scaleY);
    if (px <= 0) return;  // drawn at no size: a control the arrangement gives no room
    ++m.texts;
    std::string what = clip.path() + " \"" + text.substr(0, 30) + "\"";
    if (px < m.leastText) {
      m.leastText = px;
      m.leastTextWhere = what;
    }
    bool line = clip.name() == course::kScript;
    double least = line ? kLeastLineText : kLeastText;
    if (px < least - 0.05)
      m.faults.push_back(std::string(line ? "line text " : "text ") + what + " is " +
                         number(px * 10) + "/10 px");
  };
  stage.visitPreOrder([&](Clip& c) {
    if (!stage.shownOnScreen(c) || timeline::Stage::shownAlpha(c) <= 0) return;
    if (panel && !app::insidePanel(c, *panel)) return;
    for (const Graphic& g : c.def().graphics) {
      if (g.kind != Graphic::Kind::Text || !g.frames.contains(c.currentFrame())) continue;
      if (g.state != Graphic::ButtonState::Any && g.state != Graphic::ButtonState::Up) continue;
      if (g.text.empty()) continue;
      check(c, g.text, g.fontSize);
    }
    if (c.isTextField() && (!c.text().empty() || c.def().textField->editable))
      check(c, c.text().empty() ? "(field)" : c.text(), c.def().textField->fontSize);
  });
}

Measures measureScreen(const std::string& arrangement, const Screen& screen) {
  CourseRun run(arrangement);
  run.run(std::string(screen.before) + "tick 203\n" + screen.steps);
  const content::Arrangement* a = run.content().arrangement(arrangement);
  Measures m;
  measureControls(run, a->designWidth, a->designHeight, m);
  measureTexts(run, m);
  return m;
}

struct ArrangementMeasures {
  std::vector<std::string> faults;  // "screen: fault"
  std::string leastControl;
  std::string leastText;
};

ArrangementMeasures measureArrangement(const std::string& arrangement) {
  ArrangementMeasures all;
  double leastSide = 1e9, leastText = 1e9;
  for (const Screen& screen : kScreens) {
    Measures m = measureScreen(arrangement, screen);
    EXPECT_GT(m.controls, 0) << arrangement << ", " << screen.name << ": no control reached";
    EXPECT_GT(m.texts, 0) << arrangement << ", " << screen.name << ": no text reached";
    for (const std::string& f : m.faults)
      all.faults.push_back(std::string(screen.name) + ": " + f);
    if (m.leastControlSide < leastSide) {
      leastSide = m.leastControlSide;
      all.leastControl = m.leastControl + " (" + screen.name + ")";
    }
    if (m.leastText < leastText) {
      leastText = m.leastText;
      all.leastText =
          number(m.leastText * 10) + "/10 px: " + m.leastTextWhere + " (" + screen.name + ")";
    }
  }
  std::printf("%s: smallest control %s; smallest text %s\n", arrangement.c_str(),
              all.leastControl.c_str(), all.leastText.c_str());
  return all;
}

std::string listed(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& l : lines)
    out << "  " << l << "\n";
  return out.str();
}

// The arrangements laid out for their screens. The phones' are still the desktop stretched, and
// are listed below with the desktop's until they are laid out too.
TEST(ControlSize, EveryArrangementLaidOutForItsScreenIsSizedForFingersAndEyes) {
  for (const char* arrangement : {"tablet"}) {
    SCOPED_TRACE(arrangement);
    ASSERT_NE(CourseRun().content().arrangement(arrangement), nullptr);
    ArrangementMeasures m = measureArrangement(arrangement);
    EXPECT_TRUE(m.faults.empty()) << m.faults.size()
                                  << " below the limits, the first: " << m.faults.front() << "\n"
                                  << listed(m.faults);
  }
}

// The phones are laid out screen by screen: each screen named here stands within the limits on
// that phone, and the rest are listed below until they do too.
struct LaidOutScreen {
  const char* arrangement;
  const char* screen;
};

const LaidOutScreen kLaidOutPhoneScreens[] = {
    {"phone-portrait", "the main screen"},
    {"phone-portrait", "the main screen speaking with the pace shown"},
    {"phone-portrait", "the continue offer"},
    {"phone-portrait", "the main screen with the colours shown"},
    {"phone-portrait", "the main screen with a review due"},
    {"phone-portrait", "the lessons shown over the main screen"},
    {"phone-portrait", "the tips shown over the main screen"},
    {"phone-landscape", "the main screen"},
    {"phone-landscape", "the main screen speaking with the pace shown"},
    {"phone-landscape", "the continue offer"},
    {"phone-landscape", "the main screen with the colours shown"},
    {"phone-landscape", "the main screen with a review due"},
    {"phone-landscape", "the lessons shown over the main screen"},
    {"phone-landscape", "the tips shown over the main screen"},
    {"phone-portrait", "a quiz question"},
    {"phone-portrait", "a quiz question marked wrong"},
    {"phone-portrait", "the recorder"},
    {"phone-portrait", "the recorder recording"},
    {"phone-portrait", "the transcript"},
    {"phone-portrait", "about"},
    {"phone-landscape", "a quiz question"},
    {"phone-landscape", "a quiz question marked wrong"},
    {"phone-landscape", "the recorder"},
    {"phone-landscape", "the recorder recording"},
    {"phone-landscape", "the transcript"},
    {"phone-landscape", "about"},
    {"phone-portrait", "the review card"},
    {"phone-portrait", "the review card practised"},
    {"phone-portrait", "the review's progress"},
    {"phone-landscape", "the review card"},
    {"phone-landscape", "the review card practised"},
    {"phone-landscape", "the review's progress"},
    {"phone-landscape", "the grammar's topics"},
    {"phone-landscape", "a grammar topic"},
    {"phone-landscape", "a grammar slide"},
    {"phone-portrait", "the grammar's topics"},
    {"phone-portrait", "a grammar topic"},
    {"phone-portrait", "a grammar slide"},
    {"phone-landscape", "a lesson's words"},
    {"phone-portrait", "a lesson's words"},
};

TEST(ControlSize, ThePhoneScreensLaidOutSoFarAreSizedForFingersAndEyes) {
  for (const LaidOutScreen& laidOut : kLaidOutPhoneScreens) {
    auto screen = std::find_if(std::begin(kScreens), std::end(kScreens), [&](const Screen& s) {
      return std::string(s.name) == laidOut.screen;
    });
    ASSERT_NE(screen, std::end(kScreens)) << laidOut.screen;
    SCOPED_TRACE(std::string(laidOut.arrangement) + ", " + laidOut.screen);
    Measures m = measureScreen(laidOut.arrangement, *screen);
    std::printf("%s, %s: smallest control %s; smallest text %s/10 px: %s\n", laidOut.arrangement,
                laidOut.screen, m.leastControl.c_str(), number(m.leastText * 10).c_str(),
                m.leastTextWhere.c_str());
    EXPECT_GT(m.controls, 0);
    EXPECT_GT(m.texts, 0);
    EXPECT_TRUE(m.faults.empty()) << m.faults.size()
                                  << " below the limits, the first: " << m.faults.front() << "\n"
                                  << listed(m.faults);
  }
}

// The desktop keeps the sizes its own screens were drawn at: what falls under the limits there is
// listed, not refused; but every control of it stands on the screen.
TEST(ControlSize, TheControlsAndTextsUnderTheLimitsOfTheOtherArrangementsAreListed) {
  for (const char* arrangement : {"desktop", "phone-landscape", "phone-portrait"}) {
    SCOPED_TRACE(arrangement);
    ArrangementMeasures m = measureArrangement(arrangement);
    std::printf("%s, under the limits:\n%s", arrangement, listed(m.faults).c_str());
    for (const std::string& f : m.faults)
      EXPECT_EQ(f.find("stands off the screen"), std::string::npos) << f;
  }
}

}  // namespace
