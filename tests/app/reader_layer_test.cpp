// What a screen reader finds on the stage: every control named and placed where it is drawn, the
// open panel's words and nothing of what it covers, and the page told only what changed, with the
// line announced as it starts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/reader_feed.h"
#include "app/reader_view.h"
#include "course_run.h"

namespace {

using app::ReaderItem;

const ReaderItem* itemOf(const app::ReaderView& view, const std::string& id) {
  auto at = std::find_if(view.items.begin(), view.items.end(),
                         [&](const ReaderItem& i) { return i.id == id; });
  return at == view.items.end() ? nullptr : &*at;
}

bool anyItemSays(const app::ReaderView& view, const std::string& words) {
  return std::any_of(view.items.begin(), view.items.end(),
                     [&](const ReaderItem& i) { return i.name.find(words) != std::string::npos; });
}

TEST(ReaderView, TheMainScreensControlsAreNamedAndPlacedOverWhereTheyAreDrawn) {
  CourseRun run;
  run.run("tick 203\n");
  const app::ReaderView view = app::readView(run.course());
  struct Named {
    const char* id;
    const char* name;
  };
  const Named named[] = {
      {"playb", "Play"},         {"lessons/lesson3", "Lesson 3: The Way to the Station"},
      {"volume/sc", "Volume"},   {"repeatb", "Repeat"},
      {"pervl", "Previous tip"}, {"s1a", "Text on/off, On"},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.id);
    const ReaderItem* item = itemOf(view, n.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, n.name);
    const timeline::Rect drawn = run.stage().bounds(run.stage().at(n.id));
    EXPECT_EQ(item->box.x, drawn.x);
    EXPECT_EQ(item->box.y, drawn.y);
    EXPECT_EQ(item->box.w, drawn.w);
    EXPECT_EQ(item->box.h, drawn.h);
  }
  EXPECT_EQ(itemOf(view, "volume/sc")->role, ReaderItem::Role::Slider);
  EXPECT_EQ(itemOf(view, "playb")->role, ReaderItem::Role::Button);
  // Read as the keyboard reaches them: the lessons column before the lesson's controls.
  auto place = [&](const char* id) { return itemOf(view, id) - view.items.data(); };
  EXPECT_LT(place("lessons/lesson10"), place("repeatb"));
  EXPECT_LT(place("repeatb"), place("playb"));
  EXPECT_LT(place("playb"), place("facebook"));
}

struct PanelCase {
  const char* what;
  const char* steps;
  const char* panel;               // every item lies within it
  std::vector<const char*> words;  // each said by some item
  std::string kept = "";           // scenario lines before the run starts
  std::string arrangement = "desktop";
};

// A kept record of lesson 1 heard to its end and nothing reviewed: all its 34 items due.
const std::string kLessonOneHeard =
    "keepreview {\"answers\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\"cards\":{},\"format\":\"english-course review\","
    "\"heard\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20],"
    "\"marks\":\"                    \",\"version\":1}\n";

TEST(ReaderView, AnOpenPanelIsReadAloneWithItsWordsAndEveryControlNamed) {
  const PanelCase cases[] = {
      {"the words of lesson 1",
       "click lessons/lesson1\ntick 3\nclick vocabulary\ntick 40\n",
       "voc",
       {"Close the words", "name. noun. what people call you. My name is Tom.",
        "Words of lesson 1: Meeting in the Park"}},
      {"the words of lesson 1 on pages",
       "click lessons/lesson1\ntick 3\nclick vocabulary\ntick 40\nclick voc/morewords\n",
       "voc",
       {"Close the words", "Previous words", "More words"},
       "",
       "phone-landscape"},
      {"a grammar slide",
       "click a1\ntick 140\nclick grammar/grammer/movieClip_4\ntick 10\n"
       "click grammar/grammer/stageg/stageg3/gramar3/startg\ntick 3600\n",
       "grammar",
       {"Close the grammar", "Close topic 3", "Use does before he, she and it.", "Next ▶"}},
      {"a quiz question marked wrong",
       "click quizee\ntick 40\ntype quizehome/levelqiz/input_txt1 what\n"
       "click quizehome/levelqiz/s1\n",
       "quizehome",
       {"Close the quiz", "______ is your name? — My name is Anna.", "Not right. Try again.",
        "Your answer", "Check"}},
      {"the recorder while it records",
       "click record\ntick 16\nclick Recordd/rec_btn\ntick 10\n",
       "Recordd",
       {"Close the recorder", "Stop recording", "Recording 0:00"}},
      {"the transcript",
       "click lessons/lesson1\ntick 3\nkey t\ntick 2\n",
       "transcript",
       {"Close the transcript", "1.  Tom: Hello! My name is Tom.", "Later lines"}},
      {"about", "click about\ntick 15\n", "aboutt", {"Close About", "About this course"}},
      {"a review card with its answer shown",
       "key v\nclick reviewp/show\n",
       "reviewp",
       {"Close the review", "Hear it", "name", "what people call you.", "Good", "2 days",
        "Practise now", "Progress"},
       kLessonOneHeard},
      {"the progress table",
       "key v\nclick reviewp/progressb\n",
       "reviewp",
       {"Close the review", "Lines heard", "1  Meeting in the Park", "20 / 20", "34",
        "Quiz: 0 of 20 right", "Back to review"},
       kLessonOneHeard},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    CourseRun run(c.arrangement);
    run.run(c.kept + "tick 203\n" + c.steps);
    const app::ReaderView view = app::readView(run.course());
    ASSERT_FALSE(view.items.empty());
    for (const ReaderItem& item : view.items) {
      SCOPED_TRACE(item.id);
      EXPECT_EQ(item.id.rfind(std::string(c.panel) + "/", 0), 0u) << "outside the panel";
      EXPECT_FALSE(item.name.empty());
    }
    for (const char* words : c.words)
      EXPECT_TRUE(anyItemSays(view, words)) << words;
  }
}

// On the phones the lessons and the tips fold away behind Lessons and Tips; a sheet that shows
// them is read alone, as a panel is. On the desktop, where they stand, the two controls are not.
TEST(ReaderView, WhatFoldsAwayIsReadOnlyWhileItsSheetShowsIt) {
  struct FoldCase {
    const char* arrangement;
    const char* steps;
    std::vector<const char*> within;  // every item's id starts with one of these; none: any
    std::vector<const char*> words;   // each said by some item
    std::vector<const char*> unread;  // no item's id starts with any of these
  };
  const FoldCase cases[] = {
      {"phone-portrait",
       "",
       {},
       {"Lessons", "Tips", "Play"},
       {"lessons/", "lessons#", "lessonmovie", "pervl"}},
      {"phone-portrait",
       "click lessons/lesson3\ntick 2\nclick lessonsb\n",
       {"lessonsheet/", "lessons/", "lessons#"},
       {"Close the lessons", "Lesson 3: The Way to the Station",
        "Now: Lesson 3 · The Way to the Station"},
       {}},
      {"phone-landscape",
       "click tipsb\n",
       {"tipsheet/", "lessonmovie", "pervl", "nextl"},
       {"Close the tips", "Next tip", "Listen to a line first, then read it."},
       {}},
      {"desktop", "", {}, {"Lesson 1: Meeting in the Park", "Next tip"}, {"lessonsb", "tipsb"}},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(std::string(c.arrangement) + ": " + c.steps);
    CourseRun run(c.arrangement);
    run.run(std::string("tick 203\n") + c.steps);
    const app::ReaderView view = app::readView(run.course());
    ASSERT_FALSE(view.items.empty());
    for (const ReaderItem& item : view.items) {
      SCOPED_TRACE(item.id);
      auto startsWith = [&](const char* p) { return item.id.rfind(p, 0) == 0; };
      if (!c.within.empty()) {
        EXPECT_TRUE(std::any_of(c.within.begin(), c.within.end(), startsWith)) << "outside";
      }
      EXPECT_TRUE(std::none_of(c.unread.begin(), c.unread.end(), startsWith)) << "read";
    }
    for (const char* words : c.words)
      EXPECT_TRUE(anyItemSays(view, words)) << words;
  }
}

TEST(ReaderView, TheSlidesUnderTheOneShownAreNotRead) {
  CourseRun run;
  run.run(
      "tick 203\nclick a1\ntick 140\nclick grammar/grammer/movieClip_4\ntick 10\n"
      "click grammar/grammer/stageg/stageg3/gramar3/startg\ntick 3600\n");
  const app::ReaderView view = app::readView(run.course());
  EXPECT_FALSE(anyItemSays(view, "Grammar · Topic 1"));
  EXPECT_FALSE(anyItemSays(view, "Choose a topic on the left"));
}

TEST(ReaderView, TheRecordersTimerIsReadAsOneItemWithItsWord) {
  struct TimerCase {
    int ticks;  // since the recording started, at 24 a second
    const char* said;
  };
  const TimerCase cases[] = {
      {10, "Recording 0:00"}, {100, "Recording 0:04"}, {1460, "Recording 1:00"}};
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.said);
    CourseRun run;
    run.run("tick 203\nclick record\ntick 16\nclick Recordd/rec_btn\ntick " +
            std::to_string(c.ticks) + "\n");
    const app::ReaderView view = app::readView(run.course());
    const auto timer = std::count_if(view.items.begin(), view.items.end(), [](const ReaderItem& i) {
      return i.id.rfind("Recordd/rec_mesg", 0) == 0;
    });
    EXPECT_EQ(timer, 1);
    const ReaderItem* item = itemOf(view, "Recordd/rec_mesg#text");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, c.said);
    EXPECT_EQ(item->role, ReaderItem::Role::Text);
    // The item covers the word and every digit.
    const timeline::Rect minutes = run.stage().bounds(run.stage().at("Recordd/rec_mesg/minutes"));
    const timeline::Rect ones = run.stage().bounds(run.stage().at("Recordd/rec_mesg/ones"));
    EXPECT_LT(item->box.x, minutes.x);
    EXPECT_GE(item->box.x + item->box.w, ones.x + ones.w);
  }
}

nlohmann::json changes(app::ReaderFeed& feed) {
  const std::string text = feed.changes();
  return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
}

TEST(ReaderFeed, TellsTheDesignSizeTheBoxesAreGivenInOnceAndWhenItChanges) {
  CourseRun run("phone-landscape");
  run.run("tick 203\n");
  app::ReaderFeed feed(run.course());
  const nlohmann::json first = changes(feed);
  ASSERT_TRUE(first.contains("design"));
  EXPECT_EQ(first["design"], (nlohmann::json{{"width", 844}, {"height", 390}}));
  run.run("click lessons/lesson1\ntick 5\n");
  EXPECT_FALSE(changes(feed).contains("design"));
  // The screen turns: the boxes come again in the new design's pixels, and its size with them.
  run.run("arrange desktop\ntick 1\n");
  const nlohmann::json turned = changes(feed);
  ASSERT_TRUE(turned.contains("design"));
  EXPECT_EQ(turned["design"], (nlohmann::json{{"width", 1280}, {"height", 800}}));
  EXPECT_TRUE(turned.contains("put"));
}

TEST(ReaderFeed, TellsOnlyWhatChangedAndAnnouncesEachLineAsItStarts) {
  CourseRun run;
  run.run("tick 203\n");
  app::ReaderFeed feed(run.course());
  nlohmann::json first = changes(feed);
  ASSERT_TRUE(first.contains("put"));
  EXPECT_EQ(first["put"].size(), first["order"].size());
  EXPECT_FALSE(first.contains("say"));
  // Nothing drawn has changed: nothing to tell.
  EXPECT_EQ(feed.changes(), "");
  run.run("tick 20\n");
  EXPECT_EQ(feed.changes(), "");

  // What the feed says over the next second.
  auto saidOverASecond = [&] {
    std::vector<std::string> said;
    for (int i = 0; i < 24; ++i) {
      run.tick();
      nlohmann::json c = changes(feed);
      if (c.contains("say")) said.push_back(c["say"]);
    }
    return said;
  };
  const std::vector<std::string> lineOne = {"Tom: Hello! My name is Tom. What's your name?"};
  run.run("click lessons/lesson1\n");
  EXPECT_EQ(saidOverASecond(), lineOne);
  // A repeat starts the line again, and it is said again, though nothing is drawn anew.
  run.run("click repeatb\n");
  EXPECT_EQ(saidOverASecond(), lineOne);

  // A panel over the main screen: its controls are put, the covered ones dropped.
  run.run("click vocabulary\ntick 40\n");
  nlohmann::json opened = changes(feed);
  const auto& drop = opened["drop"];
  EXPECT_NE(std::find(drop.begin(), drop.end(), "playb"), drop.end());
  const auto& put = opened["put"];
  EXPECT_TRUE(std::any_of(put.begin(), put.end(), [](const nlohmann::json& p) {
    return p["id"] == "voc/exitt" && p["name"] == "Close the words" && p["role"] == "button";
  }));
}

TEST(ReaderFeed, TellsTheDesignOfTheArrangementOnTheStageAtFirstAndWhenAnotherTakesIt) {
  CourseRun run;
  run.run("tick 203\n");
  app::ReaderFeed feed(run.course());
  const nlohmann::json first = changes(feed);
  EXPECT_EQ(first["design"], (nlohmann::json{{"width", 1280}, {"height", 800}}));
  run.run("tick 5\n");
  EXPECT_FALSE(changes(feed).contains("design"));

  run.run("arrange phone-portrait\n");
  const nlohmann::json turned = changes(feed);
  EXPECT_EQ(turned["design"], (nlohmann::json{{"width", 390}, {"height", 844}}));
  // The boxes come again in the new design's pixels: Play within the upright screen (where the
  // lessons fold away).
  const auto& put = turned["put"];
  auto play = std::find_if(put.begin(), put.end(),
                           [](const nlohmann::json& p) { return p["id"] == "playb"; });
  ASSERT_NE(play, put.end());
  EXPECT_LE((*play)["x"].get<double>() + (*play)["w"].get<double>(), 390);
  const timeline::Rect drawn = run.stage().bounds(run.stage().at("playb"));
  EXPECT_DOUBLE_EQ((*play)["x"].get<double>(), drawn.x);
  EXPECT_DOUBLE_EQ((*play)["w"].get<double>(), drawn.w);
}

}  // namespace
