#include "quiz_content.h"

#include <string>
#include "quiz/quiz_contract.h"

#include "clip_writer.h"
#include "content/quiz_answers_table.h"

namespace builder {

using nlohmann::json;
using timeline::ClipDef;
using timeline::Colour;
using timeline::Graphic;
using timeline::KeyFrame;
using timeline::Placement;
using timeline::Rect;

namespace {

constexpr int kPanelFrames = 30;
constexpr int kPanelRestFrame = quiz::kRestFrame;
constexpr int kPanelOpenFrame = quiz::kOpenFrame;
constexpr int kPanelClosingFrame = quiz::kClosingFrame;
constexpr int kQuestionsShown = 20;
// Where a question's objects wait while another frame of the question clip shows: off the stage
// and transparent, so that they keep what the learner typed without being drawn or hit.
constexpr int kAway = -4000;

// The course's flat style: ink, accent, soft page, and the two marks.
constexpr Colour kInk = colour("#23405a");
constexpr Colour kMuted = colour("#5b6f80");
constexpr Colour kAccent = colour("#2f6f9f");
constexpr Colour kSoft = colour("#eaf1f6");
constexpr Colour kRight = colour("#1f7a4d");
constexpr Colour kWrong = colour("#b8322a");
constexpr Colour kWhite = colour("#ffffff");
constexpr Graphic::Align kCentre = Graphic::Align::Centre;

Graphic rect(double x, double y, double w, double h, Colour fill, double radius = 0) {
  return rectGraphic({x, y, w, h}, fill, radius);
}

Graphic text(double x, double y, double w, double h, const std::string& words, int size, Colour ink,
             bool bold = false, Graphic::Align align = Graphic::Align::Left) {
  return textGraphic({x, y, w, h}, words, size, ink, bold, align);
}

// A one-frame clip that stands still rather than play round its single frame every tick.
ClipDef& stillClip(ClipFile& file, const std::string& name) {
  ClipDef& clip = file.add(name);
  clip.autoPlay = false;
  return clip;
}

// A button face: its fill by pointer state under a centred label.
void buttonClip(ClipFile& file, const std::string& name, Rect box, const std::string& label,
                bool strong) {
  addButtonFace(stillClip(file, name), box, label, strong, 22);
}

// A child of the question clip that shows only on the question clip's frame `frame` and lives on
// every frame, so that its text survives the learner stepping away and back.
Placement onlyOnFrame(const std::string& name, const ClipDef& clip, int frame) {
  auto at = [](bool shown) {
    return [shown](KeyFrame& k) {
      k.x = shown ? 0 : kAway;
      k.alpha = shown ? 1 : 0;
    };
  };
  Placement p = placed(name, clip, 1, kQuizFrames, frame == 1 ? 0 : kAway, 0, frame == 1 ? 1 : 0);
  if (frame - 1 > 1) addKey(p, frame - 1, at(false));
  if (frame > 1) addKey(p, frame, at(true));
  if (frame < kQuizFrames) addKey(p, frame + 1, at(false));
  return p;
}

// What the learner reads on the question's frame: the group, the number, the prompt with its gap
// drawn as a line, and the short answer that fixes the word.
void addQuestionText(std::vector<Graphic>& graphics, const QuizGroup& group, const QuizQuestion& q,
                     int shown) {
  int f = q.frame;
  std::string prompt = q.prompt;
  prompt.replace(prompt.find("___"), 3, "______");
  graphics.push_back(onFrames(text(200, 166, 880, 34, group.heading, 22, kAccent, true), f, f));
  graphics.push_back(onFrames(text(200, 202, 880, 28, group.instruction, 17, kMuted), f, f));
  graphics.push_back(
      onFrames(text(200, 246, 400, 26,
                    "Question " + std::to_string(shown) + " of " + std::to_string(kQuestionsShown),
                    17, kMuted, true),
               f, f));
  graphics.push_back(onFrames(text(200, 280, 880, 60, prompt, 34, kInk, true), f, f));
  graphics.push_back(onFrames(rect(200, 350, 880, 50, colour("#f1f6f9"), 10), f, f));
  graphics.push_back(onFrames(text(220, 350, 840, 50, "\u2014 " + q.reply, 22, kInk), f, f));
}

void questionClip(ClipFile& file, const QuizSource& quiz) {
  ClipDef& clip = file.add("levelqiz", kQuizFrames);
  std::vector<Graphic>& graphics = clip.graphics;
  // The frame of the typed field, on every question frame.
  for (auto [first, last] :
       {std::pair{1, kQuizInterludeFrame - 1}, std::pair{kQuizInterludeFrame + 1, kQuizFrames}}) {
    graphics.push_back(onFrames(rect(197, 427, 306, 66, kAccent, 12), first, last));
  }
  int shown = 0;
  for (const QuizQuestion& q : quiz.questions) {
    ++shown;
    addQuestionText(graphics, q.frame < kQuizInterludeFrame ? quiz.first : quiz.second, q, shown);
  }
  int i = kQuizInterludeFrame;
  graphics.push_back(onFrames(rect(200, 200, 880, 320, colour("#f1f6f9"), 18), i, i));
  graphics.push_back(onFrames(rect(240, 236, 56, 6, colour("#f2b544"), 3), i, i));
  graphics.push_back(onFrames(text(240, 250, 800, 60, quiz.interludeTitle, 34, kInk, true), i, i));
  graphics.push_back(onFrames(text(240, 316, 800, 150, quiz.interludeText, 22, kInk), i, i));
  graphics.push_back(onFrames(text(680, 246, 400, 26, "That is the last question.", 17, kMuted,
                                   false, Graphic::Align::Right),
                              kQuizFrames, kQuizFrames));

  clip.placements.push_back(placed("ansewer", file.at("quizMark"), 1, kQuizFrames));
  clip.placements.push_back(placed("why", file.at("quizWhy"), 1, kQuizFrames));
  clip.placements.push_back(
      placed("scoreb", file.at("quizScoreControl"), kQuizFrames, kQuizFrames));
  clip.placements.push_back(placed("nextp", file.at("quizNext"), 1, kQuizFrames));
  clip.placements.push_back(placed("prevp", file.at("quizPrevious"), 2, kQuizFrames));
  for (const QuizQuestion& q : quiz.questions) {
    std::string n = std::to_string(q.frame);
    clip.placements.push_back(onlyOnFrame("input_txt" + n, file.at("quizTypedField"), q.frame));
    clip.placements.push_back(onlyOnFrame("s" + n, file.at("quizCheck"), q.frame));
    clip.placements.push_back(onlyOnFrame("ca" + n, file.at("quizShowAnswer"), q.frame));
    clip.placements.push_back(onlyOnFrame("c" + n, file.at("quizShownAnswer"), q.frame));
  }
  // Over the last question once asked for; hidden, it takes no pointer.
  Placement card = placed("scorecard", file.at("quizScoreCard"), kQuizFrames, kQuizFrames);
  card.visible = false;
  clip.placements.push_back(card);
}

// "n" no mark, "c" right, "w" wrong: each told by colour, a symbol and words.
void markClip(ClipFile& file) {
  ClipDef& clip = file.add("quizMark", 3);
  clip.autoPlay = false;
  addLabel(clip, 1, "n");
  addLabel(clip, 2, "c");
  addLabel(clip, 3, "w");
  auto mark = [&](int frame, Colour fill, const char* words) {
    clip.graphics.push_back(onFrames(rect(200, 512, 300, 52, fill, 12), frame, frame));
    clip.graphics.push_back(
        onFrames(text(200, 512, 300, 52, words, 21, kWhite, true, kCentre), frame, frame));
  };
  mark(2, kRight, "\u2714  Right! Well done.");
  mark(3, kWrong, "\u2718  Not right. Try again.");
}

void fieldClip(ClipFile& file, const std::string& name, Rect box, int size, bool editable,
               Colour ink, Colour background) {
  timeline::TextFieldDef field;
  field.editable = editable;
  field.box = box;
  field.fontSize = size;
  field.colour = ink;
  field.background = background;
  if (editable) field.maxChars = 16;
  stillClip(file, name).textField = field;
}

// The score over the last question: the total, then for each group of questions its heading and
// what to look at again, set by the quiz when the card is asked for; the way back below.
void scoreCard(ClipFile& file, const QuizSource& quiz) {
  fieldClip(file, "quizScoreTotal", {200, 176, 880, 64}, 40, false, kAccent, kWhite);
  fieldClip(file, "quizScoreRevisit", {200, 0, 840, 64}, 20, false, kInk, colour("#ffffff00"));
  buttonClip(file, "quizScoreBack", {200, 620, 330, 56}, "\u2039 Back to the questions", false);
  // It covers the whole card but the close control, which stands above the question clip.
  ClipDef& clip = stillClip(file, "quizScoreCard");
  clip.graphics = {rect(170, 100, 940, 600, kWhite, 18), rect(200, 112, 56, 6, kAccent, 3),
                   text(200, 122, 600, 40, "Your score", 30, kInk, true)};
  const QuizGroup* groups[] = {&quiz.first, &quiz.second};
  for (int i = 0; i < 2; ++i) {
    const double top = 268 + i * 150;
    clip.graphics.push_back(rect(200, top, 880, 130, kSoft, 14));
    clip.graphics.push_back(text(220, top + 10, 840, 34, groups[i]->heading, 22, kAccent, true));
    clip.placements.push_back(
        placed("revisit" + std::to_string(i + 1), file.at("quizScoreRevisit"), 1, 1, 20, top + 52));
  }
  clip.placements.push_back(placed("total", file.at("quizScoreTotal"), 1, 1));
  clip.placements.push_back(placed("backq", file.at("quizScoreBack"), 1, 1));
}

// The close control rests plain on frame 1 and highlighted on frame 4; a roll over plays it into
// the highlight and the pointer leaving plays it back out.
void closeLook(ClipFile& file) {
  ClipDef& clip = file.add("quizClose", 6);
  clip.autoPlay = false;
  clip.stopFrames = {1, 4};
  clip.graphics.push_back(onFrames(rect(0, 0, 44, 44, kSoft, 22), 1, 6));
  const char* glow[] = {"#2f6f9f33", "#2f6f9f88", "#2f6f9fcc", "#2f6f9f88", "#2f6f9f33"};
  for (int f = 2; f <= 6; ++f)
    clip.graphics.push_back(onFrames(rect(0, 0, 44, 44, colour(glow[f - 2]), 22), f, f));
  clip.graphics.push_back(onFrames(imageGraphic({8, 8, 28, 28}, "art/ui/close.png"), 1, 6));
}

// The keys of a child of the panel that fades in over the opening frames and out over the
// closing ones, rising into place at `y` as it comes.
void riseAndFade(Placement& p, double y) {
  addKey(p, kPanelOpenFrame - 1, [y](KeyFrame& k) {
    k.y = y;
    k.alpha = 1;
  });
  addKey(p, kPanelClosingFrame, [](KeyFrame&) {});
  addKey(p, kPanelFrames, [](KeyFrame& k) { k.alpha = 0; });
}

Placement panelPart(const std::string& name, const ClipDef& clip, int first, double x = 0,
                    double y = 0) {
  Placement p = placed(name, clip, first, kPanelFrames, x, y + 24, 0);
  riseAndFade(p, y);
  return p;
}

void panelClip(ClipFile& file) {
  ClipDef& clip = file.add("quizehome", kPanelFrames);
  int opening = kPanelRestFrame + 1;
  Placement dim = placed("quizdim", file.at("quizDim"), opening, kPanelFrames, 0, 0, 0);
  addKey(dim, 12, [](KeyFrame& k) { k.alpha = 1; });
  addKey(dim, kPanelClosingFrame + 1, [](KeyFrame&) {});
  addKey(dim, kPanelFrames, [](KeyFrame& k) { k.alpha = 0; });
  // The question clip lives with the panel for the whole run, so the quiz is where the learner
  // left it when the panel opens again; at rest it waits off the stage.
  Placement questions = placed("levelqiz", file.at("levelqiz"), 1, kPanelFrames, kAway, 24, 0);
  addKey(questions, kPanelRestFrame, [](KeyFrame&) {});
  addKey(questions, opening, [](KeyFrame& k) { k.x = 0; });
  riseAndFade(questions, 0);
  clip.placements = {dim, panelPart("quizcard", file.at("quizCard"), opening), questions,
                     panelPart("exitt3", file.at("quizClose"), opening, 1052, 110)};
}

void cardClip(ClipFile& file) {
  ClipDef& clip = stillClip(file, "quizCard");
  clip.graphics = {rect(160, 90, 960, 620, kWhite, 22), rect(200, 112, 56, 6, kAccent, 3),
                   text(200, 122, 600, 40, "Quiz", 30, kInk, true)};
}

}  // namespace

json quizClips(const QuizSource& quiz) {
  ClipFile file;
  stillClip(file, "quizDim").graphics = {rect(0, 0, 1280, 800, colour("#0f1c2899"))};
  cardClip(file);
  closeLook(file);
  markClip(file);
  buttonClip(file, "quizNext", {930, 620, 150, 56}, "Next \u203a", true);
  buttonClip(file, "quizPrevious", {200, 620, 150, 56}, "\u2039 Back", false);
  fieldClip(file, "quizTypedField", {200, 430, 300, 60}, 30, true, kInk, kWhite);
  buttonClip(file, "quizCheck", {520, 430, 150, 60}, "Check", true);
  buttonClip(file, "quizShowAnswer", {690, 430, 200, 60}, "Show answer", false);
  fieldClip(file, "quizShownAnswer", {690, 512, 200, 52}, 28, false, kAccent, colour("#ffffff00"));
  fieldClip(file, "quizWhy", {200, 568, 880, 48}, 16, false, kWrong, colour("#ffffff00"));
  buttonClip(file, "quizScoreControl", {440, 620, 400, 56}, "Finish: see your score", true);
  scoreCard(file, quiz);
  questionClip(file, quiz);
  panelClip(file);
  return file.json();
}

json quizAnswersTable(const QuizSource& quiz) {
  content::QuizAnswersTable table;
  for (const QuizQuestion& q : quiz.questions)
    table.answers.push_back({q.frame, q.answer});
  return content::quizAnswersJson(table);
}

}  // namespace builder
