#include "quiz_content.h"

#include <string>
#include "quiz/quiz_contract.h"

namespace builder {

using nlohmann::json;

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
constexpr const char* kInk = "#23405a";
constexpr const char* kMuted = "#5b6f80";
constexpr const char* kAccent = "#2f6f9f";
constexpr const char* kSoft = "#eaf1f6";
constexpr const char* kRight = "#1f7a4d";
constexpr const char* kWrong = "#b8322a";

json rect(int x, int y, int w, int h, const std::string& colour, int radius = 0) {
  return {{"type", "rect"}, {"x", x},          {"y", y},          {"w", w},
          {"h", h},         {"color", colour}, {"radius", radius}};
}

json text(int x, int y, int w, int h, const std::string& words, int size, const std::string& colour,
          bool bold = false, const char* align = "left") {
  return {{"type", "text"}, {"x", x},       {"y", y},          {"w", w},       {"h", h},
          {"text", words},  {"size", size}, {"color", colour}, {"bold", bold}, {"align", align}};
}

json onFrames(json graphic, int first, int last) {
  graphic["frames"] = {first, last};
  return graphic;
}

json inState(json graphic, const char* state) {
  graphic["state"] = state;
  return graphic;
}

// A button face: its fill by pointer state under a centred label. The quiz's one-frame clips
// stand still rather than play round their single frame every tick.
json buttonClip(int x, int y, int w, int h, const std::string& label, bool strong) {
  const char* fill[3] = {strong ? kAccent : kSoft, strong ? "#2a6796" : "#d5e5f1",
                         strong ? "#255a82" : "#bcd4e7"};
  const char* states[3] = {"up", "over", "down"};
  json graphics = json::array();
  for (int i = 0; i < 3; ++i)
    graphics.push_back(inState(rect(x, y, w, h, fill[i], 14), states[i]));
  graphics.push_back(text(x, y, w, h, label, 22, strong ? "#ffffff" : kInk, true, "center"));
  return {{"frames", 1}, {"autoPlay", false}, {"button", true}, {"graphics", graphics}};
}

// A child of the question clip that shows only on the question clip's frame `frame` and lives on
// every frame, so that its text survives the learner stepping away and back.
json onlyOnFrame(const std::string& name, const std::string& clip, int frame) {
  auto at = [](int f, bool shown) {
    return json{{"frame", f}, {"x", shown ? 0 : kAway}, {"alpha", shown ? 1 : 0}};
  };
  json placement = {{"name", name},
                    {"clip", clip},
                    {"frames", {1, kQuizFrames}},
                    {"x", frame == 1 ? 0 : kAway},
                    {"y", 0},
                    {"alpha", frame == 1 ? 1 : 0}};
  json keys = json::array();
  if (frame - 1 > 1) keys.push_back(at(frame - 1, false));
  if (frame > 1) keys.push_back(at(frame, true));
  if (frame < kQuizFrames) keys.push_back(at(frame + 1, false));
  placement["keys"] = keys;
  return placement;
}

// What the learner reads on the question's frame: the group, the number, the prompt with its gap
// drawn as a line, and the short answer that fixes the word.
void addQuestionText(json& graphics, const QuizGroup& group, const QuizQuestion& q, int shown) {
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
  graphics.push_back(onFrames(rect(200, 350, 880, 50, "#f1f6f9", 10), f, f));
  graphics.push_back(onFrames(text(220, 350, 840, 50, "\u2014 " + q.reply, 22, kInk), f, f));
}

json questionClip(const QuizSource& quiz) {
  json graphics = json::array();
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
  graphics.push_back(onFrames(rect(200, 200, 880, 320, "#f1f6f9", 18), i, i));
  graphics.push_back(onFrames(rect(240, 236, 56, 6, "#f2b544", 3), i, i));
  graphics.push_back(onFrames(text(240, 250, 800, 60, quiz.interludeTitle, 34, kInk, true), i, i));
  graphics.push_back(onFrames(text(240, 316, 800, 150, quiz.interludeText, 22, kInk), i, i));
  graphics.push_back(
      onFrames(text(360, 620, 560, 56, "That is the last question.", 18, kMuted, false, "center"),
               kQuizFrames, kQuizFrames));

  json children = json::array();
  children.push_back({{"name", "ansewer"}, {"clip", "quizMark"}, {"x", 0}, {"y", 0}});
  children.push_back({{"name", "nextp"}, {"clip", "quizNext"}, {"x", 0}, {"y", 0}});
  children.push_back({{"name", "prevp"},
                      {"clip", "quizPrevious"},
                      {"frames", {2, kQuizFrames}},
                      {"x", 0},
                      {"y", 0}});
  for (const QuizQuestion& q : quiz.questions) {
    std::string n = std::to_string(q.frame);
    children.push_back(onlyOnFrame("input_txt" + n, "quizTypedField", q.frame));
    children.push_back(onlyOnFrame("s" + n, "quizCheck", q.frame));
    children.push_back(onlyOnFrame("ca" + n, "quizShowAnswer", q.frame));
    children.push_back(onlyOnFrame("c" + n, "quizShownAnswer", q.frame));
  }
  return {{"frames", kQuizFrames}, {"graphics", graphics}, {"children", children}};
}

// "n" no mark, "c" right, "w" wrong: each told by colour, a symbol and words.
json markClip() {
  json graphics = json::array();
  graphics.push_back(onFrames(rect(200, 512, 300, 52, kRight, 12), 2, 2));
  graphics.push_back(onFrames(
      text(200, 512, 300, 52, "\u2714  Right! Well done.", 21, "#ffffff", true, "center"), 2, 2));
  graphics.push_back(onFrames(rect(200, 512, 300, 52, kWrong, 12), 3, 3));
  graphics.push_back(onFrames(
      text(200, 512, 300, 52, "\u2718  Not right. Try again.", 21, "#ffffff", true, "center"), 3,
      3));
  return {{"frames", 3},
          {"autoPlay", false},
          {"labels", {{1, "n"}, {2, "c"}, {3, "w"}}},
          {"graphics", graphics}};
}

json fieldClip(int x, int y, int w, int h, int size, bool editable, const char* colour,
               const char* background) {
  json field = {{"editable", editable},
                {"x", x},
                {"y", y},
                {"w", w},
                {"h", h},
                {"size", size},
                {"color", colour},
                {"background", background},
                {"text", ""}};
  if (editable) field["maxChars"] = 16;
  return {{"frames", 1}, {"autoPlay", false}, {"textField", field}};
}

// The close control rests plain on frame 1 and highlighted on frame 4; a roll over plays it into
// the highlight and the pointer leaving plays it back out.
json closeLook() {
  json graphics = json::array();
  graphics.push_back(rect(0, 0, 44, 44, kSoft, 22));
  const char* glow[] = {"#2f6f9f33", "#2f6f9f88", "#2f6f9fcc", "#2f6f9f88", "#2f6f9f33"};
  for (int f = 2; f <= 6; ++f)
    graphics.push_back(onFrames(rect(0, 0, 44, 44, glow[f - 2], 22), f, f));
  graphics.push_back(
      {{"type", "image"}, {"file", "art/ui/close.png"}, {"x", 8}, {"y", 8}, {"w", 28}, {"h", 28}});
  return {{"frames", 6}, {"autoPlay", false}, {"stopFrames", {1, 4}}, {"graphics", graphics}};
}

// A child of the panel that fades in over the opening frames and out over the closing ones,
// rising into place as it comes.
json panelPart(const std::string& name, const std::string& clip, int first, int x = 0, int y = 0) {
  return {{"name", name},
          {"clip", clip},
          {"frames", {first, kPanelFrames}},
          {"x", x},
          {"y", y + 24},
          {"alpha", 0},
          {"keys",
           {{{"frame", kPanelOpenFrame - 1}, {"y", y}, {"alpha", 1}},
            {{"frame", kPanelClosingFrame}, {"alpha", 1}},
            {{"frame", kPanelFrames}, {"alpha", 0}}}}};
}

json panelClip() {
  int opening = kPanelRestFrame + 1;
  json dim = {{"name", "quizdim"},
              {"clip", "quizDim"},
              {"frames", {opening, kPanelFrames}},
              {"x", 0},
              {"y", 0},
              {"alpha", 0},
              {"keys",
               {{{"frame", 12}, {"alpha", 1}},
                {{"frame", kPanelClosingFrame + 1}, {"alpha", 1}},
                {{"frame", kPanelFrames}, {"alpha", 0}}}}};
  // The question clip lives with the panel for the whole run, so the quiz is where the learner
  // left it when the panel opens again; at rest it waits off the stage.
  json questions = panelPart("levelqiz", "levelqiz", 1);
  questions["x"] = kAway;
  questions["keys"].insert(questions["keys"].begin(),
                           {{{"frame", kPanelRestFrame}, {"x", kAway}, {"y", 24}, {"alpha", 0}},
                            {{"frame", opening}, {"x", 0}, {"y", 24}, {"alpha", 0}}});
  return {{"frames", kPanelFrames},
          {"children",
           {dim, panelPart("quizcard", "quizCard", opening), questions,
            panelPart("exitt3", "quizClose", opening, 1052, 110)}}};
}

json cardClip() {
  return {{"frames", 1},
          {"autoPlay", false},
          {"graphics",
           {rect(160, 90, 960, 620, "#ffffff", 22), rect(200, 112, 56, 6, kAccent, 3),
            text(200, 122, 600, 40, "Quiz", 30, kInk, true)}}};
}

}  // namespace

json quizClips(const QuizSource& quiz) {
  json clips = {
      {"quizehome", panelClip()},
      {"quizDim",
       {{"frames", 1}, {"autoPlay", false}, {"graphics", {rect(0, 0, 1280, 800, "#0f1c2899")}}}},
      {"quizCard", cardClip()},
      {"quizClose", closeLook()},
      {"levelqiz", questionClip(quiz)},
      {"quizMark", markClip()},
      {"quizNext", buttonClip(930, 620, 150, 56, "Next \u203a", true)},
      {"quizPrevious", buttonClip(200, 620, 150, 56, "\u2039 Back", false)},
      {"quizTypedField", fieldClip(200, 430, 300, 60, 30, true, kInk, "#ffffff")},
      {"quizCheck", buttonClip(520, 430, 150, 60, "Check", true)},
      {"quizShowAnswer", buttonClip(690, 430, 200, 60, "Show answer", false)},
      {"quizShownAnswer", fieldClip(690, 512, 200, 52, 28, false, kAccent, "#ffffff00")},
  };
  return {{"clips", clips}};
}

json quizAnswersTable(const QuizSource& quiz) {
  json answers = json::array();
  for (const QuizQuestion& q : quiz.questions)
    answers.push_back({{"question", q.frame}, {"answer", q.answer}});
  return {{"answers", answers}};
}

}  // namespace builder
