// The line texts, lesson titles, speakers' names and transcript rows fit their boxes in the
// app's font, wrapped as the app wraps them (at spaces, to the box width).
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "built_content.h"
#include "quiz/answer_explanation.h"
#include "quiz/quiz_score.h"
#include "text_wrap.h"

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

class TextFit : public ::testing::Test {
 protected:
  // SDL_ttf has to be running before a font is opened, and each font has to be closed before
  // TTF_Quit. The tests keep their fonts in local variables, so these are gone by the time
  // TearDown runs.
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }

  using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
  // Gives an empty pointer when SDL_ttf can't open the file, so the caller asserts on it before
  // measuring anything.
  static Font open(const char* file, int size) {
    return Font(TTF_OpenFont((std::string(kFontFolder) + file).c_str(), size), &TTF_CloseFont);
  }
};

TEST_F(TextFit, EveryLineTextWrapsToAtMostFiveLines) {
  const timeline::ClipDef* txtcon = builtCourse().clip("txtcon");
  ASSERT_NE(txtcon, nullptr);
  int most = 0;
  std::string longest;
  for (const timeline::Graphic& g : txtcon->graphics) {
    Font font = open(g.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(g.fontSize));
    ASSERT_TRUE(font) << TTF_GetError();
    int lines = wrappedLines(font.get(), g.text, int(g.box.w));
    EXPECT_LE(lines, 5) << "frame " << g.frames.first << ": " << g.text;
    // A separate limit from the five lines: the height counts the font's line skip, spacing
    // included. With a skip of 30, four lines need a box at least 120 high.
    EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h)) << g.text;
    if (lines > most) most = lines, longest = g.text;
  }
  std::printf("longest line text: %d lines: %s\n", most, longest.c_str());
}

TEST_F(TextFit, LessonTitlesStayInTheBanner) {
  const timeline::ClipDef* titles = builtCourse().clip("lessontitel");
  ASSERT_NE(titles, nullptr);
  for (const timeline::Graphic& g : titles->graphics) {
    // Graphics of other kinds in this clip are passed over, since only text can wrap.
    if (g.kind != timeline::Graphic::Kind::Text) continue;
    Font font = open(g.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(g.fontSize));
    ASSERT_TRUE(font) << TTF_GetError();
    int lines = wrappedLines(font.get(), g.text, int(g.box.w));
    EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h))
        << g.text << " takes " << lines << " lines";
  }
}

// A display field wraps its text to its box less the padding on either side.
constexpr int kFieldPadding = 4;

TEST_F(TextFit, SpeakersNamesFitTheSpeechPanelOnOneLine) {
  const timeline::ClipDef* field = builtCourse().clip("speakerField");
  ASSERT_TRUE(field && field->textField);
  const timeline::TextFieldDef& def = *field->textField;
  Font font = open(def.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(def.fontSize));
  ASSERT_TRUE(font) << TTF_GetError();
  ASSERT_LE(TTF_FontHeight(font.get()), int(def.box.h));
  int widest = 0;
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    for (const auto& line : lesson["lines"]) {
      std::string name = line["speaker"];
      int w = 0, h = 0;
      TTF_SizeUTF8(font.get(), name.c_str(), &w, &h);
      EXPECT_LE(w, int(def.box.w) - 2 * kFieldPadding) << name;
      widest = std::max(widest, w);
    }
  }
  std::printf("widest speaker's name: %d of %d pixels\n", widest,
              int(def.box.w) - 2 * kFieldPadding);
}

TEST_F(TextFit, TranscriptRowsFitTheirBoxWithTheSpeakersName) {
  const timeline::ClipDef* field = builtCourse().clip("transcriptWords");
  ASSERT_TRUE(field && field->textField);
  const timeline::TextFieldDef& def = *field->textField;
  Font font = open("DejaVuSans.ttf", int(def.fontSize));
  ASSERT_TRUE(font) << TTF_GetError();
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    int first = lesson["firstLine"];
    for (const auto& line : lesson["lines"]) {
      // The longest a row's number can be: two digits.
      std::string row = std::to_string(std::max(10, line["line"].get<int>() - first + 1)) + ".  " +
                        line["speaker"].get<std::string>() + ": " + line["text"].get<std::string>();
      int lines = wrappedLines(font.get(), row, int(def.box.w) - 2 * kFieldPadding);
      EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(def.box.h)) << row;
    }
  }
}

}  // namespace

// Lines of a display field's text in its own font, and the most its box holds.
struct FieldFit {
  int lines = 0;
  int most = 0;
};

class QuizTextFit : public TextFit {
 protected:
  static const timeline::TextFieldDef& field(const char* clip) {
    const timeline::ClipDef* def = builtCourse().clip(clip);
    if (!def || !def->textField) throw std::runtime_error(std::string("no field ") + clip);
    return *def->textField;
  }
  static FieldFit fit(const timeline::TextFieldDef& def, const std::string& text) {
    Font font = open(def.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", int(def.fontSize));
    int lines = wrappedLines(font.get(), text, int(def.box.w) - 2 * kFieldPadding);
    return {lines, int(def.box.h) / TTF_FontLineSkip(font.get())};
  }
};

// Every reason the quiz can give for the built answers, each in its longest form (spaces on both
// sides as well), fits the line beside the mark in type of 12 pixels or more.
TEST_F(QuizTextFit, TheReasonsBesideAWrongMarkFitTheirBox) {
  const timeline::TextFieldDef& why = field("quizWhy");
  EXPECT_GE(why.fontSize, 12);
  const quiz::ExpectedAnswers expected(builtCourse());
  int said = 0;
  for (int n = 1; n <= quiz::kQuestionFrames; ++n) {
    if (n == quiz::kInterludeFrame) continue;
    const std::string answer = expected.of(n);
    std::string lower = answer, upper = answer;
    for (char& c : lower)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> typed = {lower,
                                      upper,
                                      answer.substr(1),
                                      answer + "x",
                                      "",
                                      "x" + answer,
                                      answer.substr(0, 1) + " " + answer.substr(1)};
    if (answer.size() > 2)
      typed.push_back(std::string{answer[0], answer[2], answer[1]} + answer.substr(3));
    for (int other = 1; other <= quiz::kQuestionFrames; ++other) {
      if (other != quiz::kInterludeFrame) typed.push_back(expected.of(other));
    }
    for (const std::string& t : typed) {
      for (const std::string& form : {t, "  " + t + "  "}) {
        std::string words = quiz::explainMiss(form, n, expected);
        if (words.empty()) continue;
        ++said;
        FieldFit f = fit(why, words);
        EXPECT_LE(f.lines, f.most) << "question frame " << n << ": " << words;
      }
    }
  }
  EXPECT_GT(said, 20 * 8);
}

// The score card's total and what it says to look at again in a group of ten, however the
// questions were marked.
TEST_F(QuizTextFit, TheScoreAndWhatToRevisitFitTheCard) {
  EXPECT_LE(fit(field("quizScoreTotal"), "20 of 20 right").lines, 1);
  const timeline::TextFieldDef& revisit = field("quizScoreRevisit");
  EXPECT_GE(revisit.fontSize, 12);
  quiz::QuizScore allWrong, mixed, unchecked;
  for (int n = 1; n <= quiz::kQuestionFrames; ++n) {
    allWrong.noteCheck(n, false);
    if (n % 2) mixed.noteCheck(n, false);
  }
  for (const quiz::QuizScore* score : {&allWrong, &mixed, &unchecked}) {
    for (auto [first, last] : {std::pair{1, 10}, std::pair{12, 21}}) {
      std::string words = score->revisit(first, last);
      FieldFit f = fit(revisit, words);
      EXPECT_LE(f.lines, f.most) << words;
    }
  }
}

namespace {

// The clip named `name` that an arrangement draws, found through its placements.
const timeline::ClipDef* arrangedClip(const timeline::ClipDef& from, const std::string& name) {
  if (from.name == name) return &from;
  for (const timeline::Placement& p : from.placements) {
    if (const timeline::ClipDef* found = arrangedClip(*p.clip, name)) return found;
  }
  return nullptr;
}

// On each phone the review card's answer holds the longest line of the course with its speaker's
// name, as the card shows a line.
TEST_F(QuizTextFit, EveryLineFitsTheReviewCardsAnswerOnThePhones) {
  for (const char* name : {"phone-portrait", "phone-landscape"}) {
    SCOPED_TRACE(name);
    const content::Arrangement* arrangement = builtCourse().arrangement(name);
    ASSERT_TRUE(arrangement && arrangement->root);
    const timeline::ClipDef* answer = arrangedClip(*arrangement->root, "reviewAnswer");
    ASSERT_TRUE(answer && answer->textField);
    int lines = 0;
    for (const auto& lesson : builtTable("lessons")["lessons"]) {
      for (const auto& line : lesson["lines"]) {
        const std::string shown =
            line["speaker"].get<std::string>() + ": " + line["text"].get<std::string>();
        FieldFit f = fit(*answer->textField, shown);
        EXPECT_LE(f.lines, f.most) << shown;
        lines = std::max(lines, f.lines);
      }
    }
    std::printf("%s: the longest line takes %d lines of the review card's answer\n", name, lines);
  }
}

}  // namespace
