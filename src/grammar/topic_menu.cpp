// The topic menu `grammer` and its six tabs. The tabs behave as a stack: a click on a tab opens
// it and every tab after it; a tab's close control closes it and every open tab before it.
#include <array>
#include <string>

#include "grammar/grammar.h"
#include "grammar/grammar_clips.h"

namespace grammar {

namespace {

constexpr int kTabs = kTopicCount;

// Frames of the menu.
constexpr int kMenuClosed = 1;
constexpr int kMenuOpening = 2;  // the tabs, stages and exit holder are made here
constexpr int kMenuOpen = 365;

// Play tab k and every tab after it: a closed tab opens, an open one passes frame 151 and stays
// open, one that is already moving goes on as it was.
void onTab(course::Course& c, const PointerEvent&, int k) {
  for (int j = k; j <= kTabs; ++j)
    c.stage.at(tabPath(j)).play();
}

// Tab k closes, then every earlier tab that rests open, from k - 1 down. The same click then
// reaches tab k itself, whose open cascade leaves the later tabs open.
void onClose(course::Course& c, const PointerEvent&, int k) {
  c.stage.at(tabPath(k)).gotoAndPlay("g3");
  for (int j = k - 1; j >= 1; --j) {
    Clip& earlier = c.stage.at(tabPath(j));
    if (earlier.currentLabel() == "g2") earlier.gotoAndPlay("g3");
  }
}

void onHoverOver(course::Course& c, const PointerEvent&, int k) {
  c.stage.at(hoverPath(k)).gotoAndPlay(tab(k).overLabel);
}

void onHoverOut(course::Course& c, const PointerEvent&, int k) {
  c.stage.at(hoverPath(k)).gotoAndPlay(tab(k).outLabel);
}

void wireHover(course::Course& c, Clip& control, int k) {
  control.on(PointerEventType::MouseOver, PointerHandler(&onHoverOver, c, k));
  control.on(PointerEventType::MouseOut, PointerHandler(&onHoverOut, c, k));
}

void menuOpening(course::Course& c) {
  for (int k = 1; k <= kTabs; ++k)
    c.stage.at(tabPath(k)).on(PointerEventType::Click, PointerHandler(&onTab, c, k));
}

void tabOpen(course::Course& c, Clip& self, int k) {
  Clip& close = c.stage.at(tabPart(k, tab(k).closeControl));
  close.on(PointerEventType::Click, PointerHandler(&onClose, c, k));
  wireHover(c, close, k);
  self.stop();
}

void tabButtonAtRest(course::Course& c, Clip& self, int k) {
  self.stop();
  wireHover(c, c.stage.at(tabButtonPath(k) + "/" + tab(k).innerButton), k);
}

}  // namespace

void installTopicMenu(course::Course& course) {
  auto& cues = course.stage.cues();
  auto stop = [](Clip& self) { self.stop(); };
  cues.add(kMenu, kMenuClosed, stop);
  cues.add(kMenu, kMenuOpening, [&course](Clip&) { menuOpening(course); });
  cues.add(kMenu, kMenuOpen, stop);

  for (int k = 1; k <= kTabs; ++k) {
    const std::string path = tabPath(k);
    const std::string stage = stagePath(topicOfTab(k));
    timeline::Stage& s = course.stage;
    cues.add(path, kTabClosed, stop);
    cues.add(path, kTabOpening, [&s, stage](Clip&) { s.at(stage).gotoAndPlay("g1"); });
    cues.add(path, kTabOpen, [&course, k](Clip& self) { tabOpen(course, self, k); });
    cues.add(path, kTabHeldOpen, [](Clip& self) { self.gotoAndStop("g2"); });
    cues.add(path, kTabClosing, [&s, stage](Clip&) { s.at(stage).gotoAndPlay("g2"); });
    cues.add(path, tab(k).lastClosingFrame, [](Clip& self) { self.gotoAndStop("g1"); });
    cues.add(tabButtonPath(k), tab(k).buttonRestFrame,
             [&course, k](Clip& self) { tabButtonAtRest(course, self, k); });
  }
}

}  // namespace grammar
