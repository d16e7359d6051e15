// The builder's layout of a section: it fits the panel or stops the build naming the word, and
// each word's speech has its own stretch of the section's voice.
#include <gtest/gtest.h>

#include "course_builder/vocabulary_clips.h"
#include "course_builder/vocabulary_sheet.h"
#include "vocabulary_fixture.h"

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu";

builder::VocabularySection fixtureSection() {
  return builder::parseVocabulary("vocabulary/lesson01.txt", kFixtureWords, fixtureLesson());
}

TEST(VocabularySheet, ASectionThatFitsGivesEveryWordARowInsideThePanel) {
  builder::TextMeasure measure(kFontFolder);
  builder::RowArea area;
  builder::SheetClips clips = builder::layOutSheet(fixtureSection(), measure, area);
  ASSERT_EQ(clips.words.size(), 10u);
  const auto& children = clips.sheet->placements;
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(children[i].name, "word" + std::to_string(i + 1));
    double top = children[i].keys[0].y, height = clips.words[i]->graphics[0].box.h;
    EXPECT_GE(top, area.y);
    EXPECT_LE(top + height, area.y + area.h) << children[i].name;
  }
}

TEST(VocabularySheet, ASectionThatCannotFitStopsTheBuildNamingTheLessonAndTheWord) {
  builder::TextMeasure measure(kFontFolder);
  struct Case {
    builder::RowArea area;
    std::string word;  // the first one that does not fit
    std::string why;
  };
  const Case cases[] = {
      // Five rows a column, and room for about two of them.
      {{64, 84, 1152, 200}, "cats", "its column runs past the bottom of the panel"},
      {{64, 84, 1152, 60}, "Hello", "its column runs past the bottom of the panel"},
      {{64, 84, 564, 688}, "every morning", "the word is wider than its row"},
      {{64, 84, 400, 688}, "Hello", "the word is wider than its row"},
  };
  for (const Case& c : cases) {
    try {
      builder::layOutSheet(fixtureSection(), measure, c.area);
      ADD_FAILURE() << "fits in " << c.area.w << " x " << c.area.h;
    } catch (const builder::SectionDoesNotFit& e) {
      EXPECT_EQ(e.lesson(), 1);
      EXPECT_EQ(e.word(), c.word) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

TEST(VocabularySheet, EachWordSpeaksFromItsLabelAndTheVoiceStopsBeforeTheNext) {
  const std::vector<int> speech = {3, 1, 30};
  builder::WordVoiceLayout v = builder::layOutWordVoice(speech);
  ASSERT_EQ(v.labelFrames.size(), speech.size());
  ASSERT_EQ(v.stopFrames.size(), speech.size() + 1);
  EXPECT_EQ(v.stopFrames.front(), 1);  // it rests silent before any word
  for (size_t i = 0; i < speech.size(); ++i) {
    EXPECT_GT(v.labelFrames[i], v.stopFrames[i]);
    // Frame f plays from (f - 1) / fps: the word's last frame is before its stop frame.
    EXPECT_GE(v.stopFrames[i + 1], v.labelFrames[i] + speech[i]);
  }
  EXPECT_EQ(v.frameCount, v.stopFrames.back());
}

}  // namespace
