// The review panel: `reviewp` rests closed on frame 1, shows a card on frame 2 and the progress
// on frame 3. A sitting of review lasts while the panel is open; each grade of a due item moves
// its schedule, a practice round moves none.
#include <optional>
#include <string>
#include <vector>

#include "content/review_words_table.h"
#include "course/line_table.h"
#include "course/shared_steps.h"
#include "review/kept_in_course.h"
#include "review/review_session.h"
#include "review_panel/course_items.h"
#include "review_panel/progress_view.h"
#include "review_panel/review_card.h"
#include "review_panel/review_panel.h"
#include "review_panel/review_panel_contract.h"

namespace review_panel {

namespace {

using review::Grade;
using review::ItemKind;
using review::ReviewSession;
using timeline::Clip;
using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

struct Panel {
  explicit Panel(course::Course& course)
      : c(course),
        words(content::readReviewWordsTable(course.content, course::kLessonCount)),
        items(courseItems(words)) {}

  review::KeptReview& kept() { return review::keptReview(c); }

  course::Course& c;
  content::ReviewWordsTable words;
  std::vector<review::ReviewItem> items;
  std::optional<ReviewSession> session;
  bool answerShown = false;
  bool watching = false;  // the count follows the kept record
  // When the count changes next by the clock alone: the next item falls due.
  std::optional<std::int64_t> countChangesAt;
};

int dueCount(Panel& p) {
  return static_cast<int>(review::dueItems(p.items, p.kept().record(), p.c.platform.now()).size());
}

void setText(Clip* field, const std::string& text) {
  if (field && field->text() != text) field->setText(text);
}

// The control shows once a lesson has been heard to its end: before that there is nothing to
// review.
void showTheCount(Panel& p) {
  if (Clip* control = p.c.stage.find(kControl))
    control->setVisible(!review::enteredItems(p.items, p.kept().record()).empty());
  setText(p.c.stage.find(kControlWords), "Review " + std::to_string(dueCount(p)));
  p.countChangesAt = review::nextDueAfter(p.items, p.kept().record(), p.c.platform.now());
}

// An app left open while an item falls due (past midnight, or at the hour it was graded the
// day before) shows it in the count; between those moments a tick costs one comparison.
void followTheClock(Panel& p) {
  if (p.watching && p.countChangesAt && p.c.platform.now() >= *p.countChangesAt) showTheCount(p);
}

Clip* part(Panel& p, const std::string& name) {
  return p.c.stage.find(panelPart(name));
}

void show(Panel& p, const std::string& name, bool shown) {
  if (Clip* clip = part(p, name)) clip->setVisible(shown);
}

int reviewsOf(Panel& p, const review::ReviewItem& item) {
  const auto& schedule = p.kept().record().schedule;
  auto it = schedule.find(item.key());
  return it == schedule.end() ? 0 : it->second.reviews;
}

void silenceTheVoices(course::Course& c, int) {
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
    if (Clip* voice = c.stage.find(panelPart(wordVoiceName(lesson)))) voice->stop();
  }
  for (int track = 1; track <= static_cast<int>(course::kTrackPaths.size()); ++track) {
    if (Clip* voice = c.stage.find(panelPart(lineVoiceName(track)))) voice->stop();
  }
}

// The word from its label on its lesson's word voice, or the line from its segment on its
// track's recording; each stops by itself where its speech ends.
void speak(Panel& p, const review::ReviewItem& item) {
  course::silenceTheExtraVoices(p.c);
  if (item.kind == ItemKind::Word) {
    p.c.stage.at(panelPart(wordVoiceName(item.lesson)))
        .gotoAndPlay("w" + std::to_string(item.number));
    return;
  }
  const course::Line& line = course::lineTable()[static_cast<std::size_t>(item.number - 1)];
  for (std::size_t t = 0; t < course::kTrackPaths.size(); ++t) {
    if (std::string(course::kTrackPaths[t]) == line.track)
      p.c.stage.at(panelPart(lineVoiceName(static_cast<int>(t + 1))))
          .gotoAndPlay(line.segmentLabel);
  }
}

std::string headingOf(Panel& p, const review::ReviewItem& item) {
  std::string kind = item.kind == ItemKind::Word ? "A word" : "A line";
  std::string where = kind + " of lesson " + std::to_string(item.lesson);
  if (p.session->mode() == ReviewSession::Mode::PractiseNow)
    return "Practice: the schedule stays as it is. " + where;
  return std::to_string(p.session->left() + 1) + " due. " + where;
}

void setCardTexts(Panel& p, const std::string& answer, const std::string& meaning = "",
                  const std::string& example = "", const std::string& verdict = "") {
  setText(part(p, kAnswer), answer);
  setText(part(p, kMeaning), meaning);
  setText(part(p, kExample), example);
  setText(part(p, kVerdict), verdict);
}

// Under each grade, when the item would come again after it; a practice round moves nothing, so
// its grades say nothing of the sort.
void showWhenEachGradeBrings(Panel& p, const review::ReviewItem& item) {
  const bool due = p.session->mode() == ReviewSession::Mode::Due;
  const auto& schedule = p.kept().record().schedule;
  const auto kept = schedule.find(item.key());
  const review::Memory memory = kept == schedule.end() ? review::Memory{} : kept->second;
  for (int g = 0; g < static_cast<int>(kGrades.size()); ++g) {
    const std::string when =
        due ? comesAgainIn(memory, static_cast<Grade>(g + 1), p.c.platform.now()) : "";
    setText(part(p, std::string(kGrades[static_cast<std::size_t>(g)]) + "/" + kGradeWhen), when);
  }
}

// The card of the item on show, before its answer or after.
void showTheCard(Panel& p) {
  const bool item = p.session && p.session->current();
  for (const char* grade : kGrades)
    show(p, grade, item && p.answerShown);
  show(p, kShow, item && !p.answerShown);
  if (!item) {
    const bool anyEntered = !review::enteredItems(p.items, p.kept().record()).empty();
    setText(part(p, kHeading), "Review");
    setText(part(p, kPrompt), anyEntered ? "Nothing is due now." : "Nothing to review yet.");
    setCardTexts(p, "",
                 anyEntered ? "Come back tomorrow, or practise now: practice leaves the schedule "
                              "as it is."
                            : "Hear a lesson to its end: its words and lines then come here, to "
                              "review the next day and after.");
    show(p, kHear, false);
    show(p, kTyped, false);
    show(p, kPractise, anyEntered);
    return;
  }
  const review::ReviewItem& current = *p.session->current();
  const CardWay way = cardWay(current, reviewsOf(p, current));
  const CardWords words = cardWords(current, way, p.words, p.c.lessonTexts());
  setText(part(p, kHeading), headingOf(p, current));
  setText(part(p, kPrompt), words.prompt);
  show(p, kPractise, p.session->mode() == ReviewSession::Mode::Due);
  // A word to type is not heard before it is typed: its sound would give it away.
  show(p, kHear, way != CardWay::TypeTheWord || p.answerShown);
  show(p, kTyped, way != CardWay::HearTheWord);
  if (!p.answerShown) {
    setCardTexts(p, words.before);
    return;
  }
  std::string verdict;
  if (Clip* typed = part(p, kTyped); typed && way != CardWay::HearTheWord)
    verdict = typedVerdict(typed->text(), words.expected);
  setCardTexts(p, words.answer, words.meaning, words.example, verdict);
  showWhenEachGradeBrings(p, current);
}

// A new card: its typing cleared and, when it asks the learner to listen, its sound.
void nextCard(Panel& p) {
  course::silenceTheExtraVoices(p.c);
  p.answerShown = false;
  setText(part(p, kTyped), "");
  showTheCard(p);
  if (p.session && p.session->current()) {
    const review::ReviewItem& item = *p.session->current();
    if (cardWay(item, reviewsOf(p, item)) != CardWay::TypeTheWord) speak(p, item);
  }
}

void startSitting(Panel& p, ReviewSession::Mode mode) {
  p.session.emplace(p.items, p.kept(), mode, p.c.platform.now());
  nextCard(p);
}

void onOpen(Panel& p, const PointerEvent&, int) {
  course::silenceTheExtraVoices(p.c);
  course::stopTheThreeTracks(p.c.stage);
  course::resetThePauseClip(p.c.stage);
  p.session.reset();
  p.c.stage.at(kPanel).gotoAndStop(kCardFrame);
}

void onClose(Panel& p, const PointerEvent&, int) {
  course::silenceTheExtraVoices(p.c);
  p.session.reset();
  p.c.stage.at(kPanel).gotoAndStop(kRestFrame);
  showTheCount(p);
}

void onHear(Panel& p, const PointerEvent&, int) {
  if (p.session && p.session->current()) speak(p, *p.session->current());
}

void onShow(Panel& p, const PointerEvent&, int) {
  if (!p.session || !p.session->current()) return;
  const bool byKeyboard = p.c.stage.focusedControl() == part(p, kShow);
  p.answerShown = true;
  showTheCard(p);
  // Shown from the keyboard, the focus goes on to the grade most answers take, not to nothing.
  if (byKeyboard) p.c.stage.focusControl(p.c.stage.at(panelPart(kGrades[2])));
}

void onGrade(Panel& p, const PointerEvent&, int grade) {
  if (!p.session || !p.session->current() || !p.answerShown) return;
  course::silenceTheExtraVoices(p.c);
  p.session->grade(static_cast<Grade>(grade), p.c.platform.now());
  showTheCount(p);
  nextCard(p);
}

void onPractise(Panel& p, const PointerEvent&, int) {
  startSitting(p, ReviewSession::Mode::PractiseNow);
}

void onToProgress(Panel& p, const PointerEvent&, int) {
  course::silenceTheExtraVoices(p.c);
  p.c.stage.at(kPanel).gotoAndStop(kProgressFrame);
}

void onToCard(Panel& p, const PointerEvent&, int) {
  p.c.stage.at(kPanel).gotoAndStop(kCardFrame);
}

void wire(Panel& p, const std::string& name, void (*handler)(Panel&, const PointerEvent&, int),
          int argument = 0) {
  Clip& control = p.c.stage.at(panelPart(name));
  control.setHandCursor(true);
  control.on(PointerEventType::Click, PointerHandler(handler, p, argument));
}

void cardFrame(Panel& p, Clip& panel) {
  panel.stop();
  wire(p, kClose, &onClose);
  wire(p, kHear, &onHear);
  wire(p, kShow, &onShow);
  for (int g = 0; g < static_cast<int>(kGrades.size()); ++g)
    wire(p, kGrades[static_cast<std::size_t>(g)], &onGrade, g + 1);
  wire(p, kPractise, &onPractise);
  wire(p, kToProgress, &onToProgress);
  // Back from the progress view the sitting goes on where it was, on a card shown afresh.
  if (p.session)
    nextCard(p);
  else
    startSitting(p, ReviewSession::Mode::Due);
}

void progressFrame(Panel& p, Clip& panel) {
  panel.stop();
  wire(p, kClose, &onClose);
  wire(p, kToCard, &onToCard);
  const ProgressTable table =
      progressTable(p.items, p.kept().record(), p.c.lessonTexts(), p.c.platform.now());
  for (std::size_t i = 0; i < table.lessons.size(); ++i) {
    const ProgressRow& row = table.lessons[i];
    const std::string at = progressRow(static_cast<int>(i + 1)) + "/";
    const std::string* columns[] = {&row.title, &row.lines, &row.words, &row.due};
    for (std::size_t c = 0; c < kRowColumns.size(); ++c)
      setText(part(p, at + kRowColumns[c]), *columns[c]);
  }
  setText(part(p, kProgress), table.quiz);
}

// The control comes with the complete main screen; from then on its count follows the record.
void controlFrame(Panel& p, Clip& control) {
  control.setHandCursor(true);
  control.on(PointerEventType::Click, PointerHandler(&onOpen, p));
  if (!p.watching) {
    p.watching = true;
    p.kept().onChange([&p] { showTheCount(p); });
  }
  showTheCount(p);
}

}  // namespace

void install(course::Course& course) {
  Panel& p = course.keep<Panel>(course);
  course.extraVoices.add(course::ExtraVoices::Silencer(&silenceTheVoices, course));
  course.stage.onSettled([&p] { followTheClock(p); });
  auto& cues = course.stage.cues();
  cues.add(kControl, 1, [&p](Clip& self) { controlFrame(p, self); });
  cues.add(kPanel, kRestFrame, [](Clip& self) { self.stop(); });
  cues.add(kPanel, kCardFrame, [&p](Clip& self) { cardFrame(p, self); });
  cues.add(kPanel, kProgressFrame, [&p](Clip& self) { progressFrame(p, self); });
  // The tracks' recordings, placed again on the card, stand still until a line is asked for and
  // stop where its speech ends, as the tracks themselves do.
  for (std::size_t t = 0; t < course::kTrackPaths.size(); ++t) {
    const std::string voice = panelPart(lineVoiceName(static_cast<int>(t + 1)));
    cues.add(voice, 1, [](Clip& self) { self.stop(); });
    for (int end : course.tracks().endCues(course::kTrackPaths[t]))
      cues.add(voice, end, [](Clip& self) { self.stop(); });
  }
}

}  // namespace review_panel
