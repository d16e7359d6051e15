#include "app/reader_view.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>

#include "app/app_contract.h"
#include "app/keyboard_focus.h"
#include "app/reading_order.h"
#include "app/shortcuts.h"
#include "conversation/conversation_contract.h"
#include "course/course_contract.h"
#include "grammar/grammar_contract.h"
#include "quiz/quiz_contract.h"
#include "recorder/recorder_contract.h"
#include "review_panel/review_panel_contract.h"
#include "vocabulary/vocabulary_contract.h"

namespace app {

namespace {

using timeline::Clip;
using timeline::Graphic;
using timeline::Rect;
using timeline::Stage;

// Pieces drawn apart are read apart: a full stop between them, unless one ends the piece.
void appendWords(std::string& to, const std::string& words) {
  if (words.empty()) return;
  if (!to.empty())
    to += std::string_view(".!?:…").find(to.back()) == std::string_view::npos ? ". " : " ";
  to += words;
}

// The words the clip's own graphics draw on its frame now, in drawing order, and their box.
struct DrawnWords {
  std::string words;
  Rect box;
};

// Each piece of words the clip's own graphics draw on its frame now, in drawing order.
std::vector<DrawnWords> ownPieces(const Stage& stage, const Clip& clip) {
  std::vector<DrawnWords> pieces;
  const timeline::Transform toStage = stage.globalTransform(clip);
  for (const Graphic& g : clip.def().graphics) {
    if (g.kind != Graphic::Kind::Text || !g.frames.contains(clip.currentFrame())) continue;
    // A button's looks repeat its words for each pointer state: its resting look says them.
    if (g.state != Graphic::ButtonState::Any && g.state != Graphic::ButtonState::Up) continue;
    if (!g.text.empty()) pieces.push_back({g.text, toStage.apply(g.box)});
  }
  if (clip.isTextField() && !clip.text().empty())
    pieces.push_back({clip.text(), toStage.apply(clip.def().textField->box)});
  return pieces;
}

DrawnWords ownWords(const Stage& stage, const Clip& clip) {
  DrawnWords drawn;
  for (const DrawnWords& piece : ownPieces(stage, clip)) {
    appendWords(drawn.words, piece.words);
    drawn.box = drawn.box.united(piece.box);
  }
  return drawn;
}

bool shows(const Stage& stage, const Clip& clip) {
  return stage.shownOnScreen(clip) && Stage::shownAlpha(clip) > 0;
}

// The words of a clip whose pieces, its own and those of the clips inside it, stand on one line
// (a "Recording" beside a timer drawn digit by digit): read left to right as one item, with no
// space between single characters ("0:04"). Nothing when its words are not shared out so.
DrawnWords oneLineOfPieces(const Stage& stage, const Clip& clip) {
  std::vector<DrawnWords> pieces;
  bool inner = false;
  stage.visitPreOrder([&](Clip& c) {
    if (!Stage::within(&c, &clip) || !shows(stage, c)) return;
    for (DrawnWords& piece : ownPieces(stage, c)) {
      inner = inner || &c != &clip;
      pieces.push_back(std::move(piece));
    }
  });
  if (!inner || pieces.size() < 2) return {};
  const Rect& first = pieces.front().box;
  for (const DrawnWords& piece : pieces) {
    const double middle = piece.box.centre().y;
    if (middle < first.y || middle >= first.y + first.h) return {};
  }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const DrawnWords& a, const DrawnWords& b) { return a.box.x < b.box.x; });
  DrawnWords line;
  bool lastSingle = false;
  for (const DrawnWords& piece : pieces) {
    const bool single = piece.words.size() == 1;
    if (!line.words.empty() && !(single && lastSingle)) line.words += ' ';
    line.words += piece.words;
    line.box = line.box.united(piece.box);
    lastSingle = single;
  }
  return line;
}

// Every word drawn by what the clip holds that shows (and by the clip itself unless
// `insideOnly`), in drawing order.
std::string drawnWords(const Stage& stage, const Clip& clip, bool insideOnly) {
  std::string words;
  stage.visitPreOrder([&](Clip& c) {
    if (insideOnly && &c == &clip) return;
    if (Stage::within(&c, &clip) && stage.shownOnScreen(c) && Stage::shownAlpha(c) > 0)
      appendWords(words, ownWords(stage, c).words);
  });
  return words;
}

// A lesson's control says its number and title: "Lesson 3: The Way to the Station".
std::string lessonName(course::Course& course, const Clip& control) {
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
    if (control.path() != conversation::lessonControlPath(lesson)) continue;
    const std::string& title = course.lessonTexts().title(lesson);
    return "Lesson " + std::to_string(lesson) + (title.empty() ? "" : ": " + title);
  }
  return {};
}

struct OwnName {
  std::string path;
  std::string name;
};

// The controls whose looks draw their words in their art, or draw an arrow, a cross or a colour.
const std::vector<OwnName>& ownNames() {
  static const std::vector<OwnName> names = [] {
    std::vector<OwnName> table = {
        {"prevb", "Previous"},
        {"playb", "Play"},
        {"puseb", "Pause"},
        {"stopb", "Stop"},
        {"nextb", "Next"},
        {kVolumeSlider, "Volume"},
        {"clock", "Timing"},
        {kPaceBack, "Previous timing"},
        {kPaceForward, "Next timing"},
        {"facebook", "Community"},
        {"website", "Website"},
        {"about", "About"},
        {"exitb", "Exit"},
        {"a1", "Grammar"},
        {"quizee", "Quiz"},
        {"vocabulary", "Words"},
        {"record", "Record"},
        {"sayitcard/wordprev", "Previous word"},
        {"sayitcard/wordnext", "Next word"},
        {"roleplaycard/hearback", "Hear it back"},
        {"pervl", "Previous tip"},
        {"nextl", "Next tip"},
        {kTextSwitch, "Text on/off"},
        {"color", "Text colour"},
        {"orangecolor", "Orange text"},
        {"witecolor", "White text"},
        {"bluecolor", "Blue text"},
        {kLessonsFold.opener, "Lessons"},
        {kTipsFold.opener, "Tips"},
        {kLessonsFold.close, "Close the lessons"},
        {kTipsFold.close, "Close the tips"},
        {kAboutClose, "Close About"},
        {vocabulary::panelPart(vocabulary::kClose), "Close the words"},
        {vocabulary::panelPart(vocabulary::kPreviousWords), "Previous words"},
        {vocabulary::panelPart(vocabulary::kMoreWords), "More words"},
        {grammar::kExit, "Close the grammar"},
        {quiz::kClose, "Close the quiz"},
        {review_panel::panelPart(review_panel::kClose), "Close the review"},
        {recorder::panelPart(recorder::kClose), "Close the recorder"},
        {conversation::transcriptPart(conversation::kTranscriptClose), "Close the transcript"},
        {conversation::transcriptPart(conversation::kTranscriptScrollUp), "Earlier lines"},
        {conversation::transcriptPart(conversation::kTranscriptScrollDown), "Later lines"},
    };
    // Each open grammar tab's close control, named for its topic.
    for (int k = 1; k <= grammar::kTopicCount; ++k)
      table.push_back({grammar::tabPath(k) + "/" + grammar::kTabTable[k - 1].closeControl,
                       "Close topic " + std::to_string(grammar::topicOfTab(k))});
    return table;
  }();
  return names;
}

// The speech panel's name of the line's speaker.
constexpr const char* kSpeakerField = "speaker";

// An editable field is named for what it takes, then says what it holds.
constexpr const char* kFieldName = "Your answer";

// The panel a control belongs to, if any: the reader then hears nothing outside it.
const Clip* panelOf(const Clip& clip) {
  const Clip* panel = nullptr;
  for (const Clip* c = &clip; c; c = c->parent()) {
    if (partOfAPanel(*c)) panel = c;
  }
  return panel;
}

// Controls whose words are drawn by a label of their own beside them, which says what they do
// now ("Record", "Stop recording").
struct Labelled {
  std::string control;
  std::string label;
};

const std::vector<Labelled>& labelledControls() {
  static const std::vector<Labelled> controls = {
      {recorder::panelPart("rec_btn"), recorder::panelPart("rec_lab")},
      {recorder::panelPart("play_btn"), recorder::panelPart("play_lab")},
  };
  return controls;
}

}  // namespace

std::string controlName(course::Course& course, const Clip& control) {
  for (const Labelled& l : labelledControls()) {
    const Clip* label = course.stage.find(l.label);
    if (control.path() == l.control && label) return drawnWords(course.stage, *label, false);
  }
  std::string name = lessonName(course, control);
  for (const OwnName& own : ownNames()) {
    if (control.path() == own.path) name = own.name;
  }
  if (control.isTextField() && control.def().textField->editable) name = kFieldName;
  // A control with no name of its own says what it draws. One with a name says the state its
  // marks draw after it ("Playing", "On").
  if (name.empty()) return drawnWords(course.stage, control, false);
  const std::string words = drawnWords(course.stage, control, true);
  if (words.empty() || name.find(words) != std::string::npos) return name;
  return name + ", " + words;
}

std::string spokenLine(course::Course& course) {
  const Stage& stage = course.stage;
  const Clip* script = stage.find(course::kScript);
  if (!script) return {};
  const Clip* speaker = stage.find(kSpeakerField);
  const std::string words = ownWords(stage, *script).words;
  const std::string who = speaker ? ownWords(stage, *speaker).words : std::string();
  return who.empty() || words.empty() ? words : who + ": " + words;
}

ReaderView readView(course::Course& course) {
  Stage& stage = course.stage;
  ReaderView view;
  const std::vector<Clip*> controls = tabOrder(stage);
  for (Clip* control : controls) {
    ReaderItem item;
    item.id = control->path();
    item.box = stage.bounds(*control);
    item.name = controlName(course, *control);
    if (control->isSlider()) {
      item.role = ReaderItem::Role::Slider;
      item.value = control->sliderValue();
      item.minimum = control->def().slider->minimum;
      item.maximum = control->def().slider->maximum;
    } else {
      item.role = ReaderItem::Role::Button;
    }
    view.items.push_back(std::move(item));
  }
  // The words drawn outside the controls; while a panel shows, only its own, since it covers
  // the main screen.
  const Clip* panel = openPanelClip(stage);
  for (const Clip* control : controls) {
    if (!panel) panel = panelOf(*control);
  }
  std::unordered_map<const Clip*, std::size_t> drawnAt;
  stage.visitPreOrder([&](Clip& clip) { drawnAt.emplace(&clip, drawnAt.size()); });
  const Clip* line = nullptr;  // the clip whose words are read as one line, inner clips' too
  stage.visitPreOrder([&](Clip& clip) {
    if (panel && !insidePanel(clip, *panel)) return;
    if (line && Stage::within(&clip, line)) return;
    for (const Clip* control : controls) {
      if (Stage::within(&clip, control)) return;
    }
    if (!shows(stage, clip)) return;
    const bool holdsControl = std::any_of(controls.begin(), controls.end(),
                                          [&](const Clip* c) { return Stage::within(c, &clip); });
    DrawnWords drawn = holdsControl ? DrawnWords{} : oneLineOfPieces(stage, clip);
    if (drawn.words.empty())
      drawn = ownWords(stage, clip);
    else
      line = &clip;
    if (drawn.words.empty() || drawn.box.empty()) return;
    // Words that something drawn later covers (a slide over another) are not seen.
    const Clip* top = stage.hitTest(drawn.box.centre());
    if (top && drawnAt[top] > drawnAt[&clip] && !Stage::within(top, &clip)) return;
    view.items.push_back({clip.path() + "#text", ReaderItem::Role::Text, drawn.words, drawn.box});
  });
  std::vector<Rect> boxes;
  for (const ReaderItem& item : view.items)
    boxes.push_back(item.box);
  std::vector<ScreenRegion> regions;
  if (!panel) regions = mainScreenRegions(stage);
  std::vector<ReaderItem> ordered;
  ordered.reserve(view.items.size());
  for (std::size_t i : readingOrder(boxes, regions))
    ordered.push_back(std::move(view.items[i]));
  view.items = std::move(ordered);

  return view;
}

}  // namespace app
