// The aligner on the course's own voices: a line's model is heard word for word, another line's
// model is not, and a word swapped for another word's sound is found out.
#include "speaking/word_aligner.h"

#include <gtest/gtest.h>

#include <set>

#include "content/course_content.h"
#include "content/word_times_table.h"
#include "model_lines.h"
#include "speaking/recogniser_audio.h"

namespace {

using speaking::SpokenWord;
using speaking::WordAligner;
using speaking::WordMark;

WordAligner& aligner() {
  static WordAligner shared(COURSE_RECOGNISER_MODEL_DIR);
  return shared;
}

std::vector<SpokenWord> wordsOfLine(int line) {
  return speaking::spokenWordsOf(ModelLines::built().text.at(line));
}

std::vector<int16_t> modelOf(int line) {
  return speaking::toRecogniserAudio(ModelLines::built().audio.at(line), ModelLines::kRate);
}

int heardCount(const std::vector<WordMark>& marks) {
  int heard = 0;
  for (const WordMark& m : marks)
    heard += m.heard;
  return heard;
}

std::string marked(const std::vector<SpokenWord>& words, const std::vector<WordMark>& marks) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i)
    out += (marks[i].heard ? " " : " ?") + words[i].spelled;
  return out;
}

TEST(WordAligner, EveryWordOfEachLessonsFirstLineIsHeardInItsModel) {
  ASSERT_EQ(ModelLines::built().firstLines.size(), 10u);
  for (int line : ModelLines::built().firstLines) {
    const auto words = wordsOfLine(line);
    const auto marks = aligner().align(words, modelOf(line));
    ASSERT_EQ(marks.size(), words.size());
    EXPECT_EQ(heardCount(marks), int(words.size()))
        << "line " << line << ":" << marked(words, marks);
    for (size_t i = 1; i < marks.size(); ++i)
      EXPECT_GE(marks[i].firstSample, marks[i - 1].endSample) << "line " << line << " word " << i;
  }
}

// Words the other line says too may well be heard in it; of the rest, most are not.
TEST(WordAligner, AnotherLinesModelLeavesMostWordsUnclear) {
  for (int line : ModelLines::built().firstLines) {
    const int other = line + 1;
    const auto words = wordsOfLine(line);
    const auto marks = aligner().align(words, modelOf(other));
    std::set<std::string> saidThere;
    for (const SpokenWord& w : wordsOfLine(other))
      saidThere.insert(w.spelled);
    int notSaid = 0, heardAnyway = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      if (saidThere.count(words[i].spelled)) continue;
      ++notSaid;
      heardAnyway += marks[i].heard;
    }
    ASSERT_GT(notSaid, 2) << "line " << line;
    EXPECT_LT(2 * heardAnyway, notSaid)
        << "line " << line << " against line " << other << ":" << marked(words, marks);
  }
}

TEST(WordAligner, NothingIsHeardInSilence) {
  const auto words = wordsOfLine(1);
  const auto marks = aligner().align(words, std::vector<int16_t>(WordAligner::kRate * 3));
  EXPECT_EQ(heardCount(marks), 0) << marked(words, marks);
}

// A learner who stops halfway has the words they said heard, and the rest not.
TEST(WordAligner, ATryCutShortHasItsWordsHeardAndNoMore) {
  const auto words = wordsOfLine(1);
  const auto model = modelOf(1);
  const auto whole = aligner().align(words, model);
  for (size_t said : {size_t(2), size_t(5)}) {
    const std::vector<int16_t> tried(model.begin(), model.begin() + whole[said - 1].endSample);
    const auto marks = aligner().align(words, tried);
    for (size_t i = 0; i < words.size(); ++i)
      EXPECT_EQ(marks[i].heard, i < said) << said << " words said:" << marked(words, marks);
  }
}

// Line 1's model with one of its words cut out and another line's word put in its place.
TEST(WordAligner, AWordSaidAsAnotherWordIsUnclear) {
  const int donorLine = 93;  // "Good morning, Mum. What's for breakfast? ..."
  const auto donorWords = wordsOfLine(donorLine);
  const auto donorAudio = modelOf(donorLine);
  const auto donorMarks = aligner().align(donorWords, donorAudio);
  ASSERT_EQ(donorWords[5].spelled, "breakfast");
  ASSERT_TRUE(donorMarks[5].heard);
  const std::vector<int16_t> breakfast(donorAudio.begin() + donorMarks[5].firstSample,
                                       donorAudio.begin() + donorMarks[5].endSample);

  const auto words = wordsOfLine(1);
  const auto model = modelOf(1);
  const auto modelMarks = aligner().align(words, model);
  for (const char* replaced : {"my", "tom", "your"}) {
    size_t k = 0;
    while (k < words.size() && words[k].spelled != replaced)
      ++k;
    ASSERT_LT(k, words.size()) << replaced;
    std::vector<int16_t> tried(model.begin(), model.begin() + modelMarks[k].firstSample);
    tried.insert(tried.end(), breakfast.begin(), breakfast.end());
    tried.insert(tried.end(), model.begin() + modelMarks[k].endSample, model.end());

    const auto marks = aligner().align(words, tried);
    EXPECT_FALSE(marks[k].heard) << replaced << ":" << marked(words, marks);
    EXPECT_GE(heardCount(marks), int(words.size()) - 2) << replaced << ":" << marked(words, marks);
  }
}

}  // namespace

namespace {

// The builder's table of where the model lines say their words: every line, every word in
// its order, and nearly all of them clearly there.
TEST(ModelWordTimes, EveryLineHasItsWordsInOrderAndNearlyAllAreHeard) {
  const auto course = content::loadCourse(std::getenv("COURSE_ASSETS"));
  const int lineCount = int(ModelLines::built().text.size());
  const content::WordTimesTable table = content::readWordTimesTable(*course, lineCount);
  ASSERT_EQ(int(table.size()), lineCount);
  int words = 0, heard = 0;
  for (const auto& [line, text] : ModelLines::built().text) {
    const auto spoken = speaking::spokenWordsOf(text);
    const std::vector<content::WordTime>& times = table.at(line);
    ASSERT_EQ(times.size(), spoken.size()) << "line " << line;
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_EQ(times[i].word, spoken[i].shown) << "line " << line;
      heard += times[i].heard;
    }
    words += int(times.size());
    const double seconds = double(ModelLines::built().audio.at(line).size()) / ModelLines::kRate;
    EXPECT_LE(times.back().toMilliseconds, seconds * 1000) << "line " << line;
  }
  EXPECT_GE(heard, words * 97 / 100) << heard << " of " << words << " words heard";
}

}  // namespace
