// "Say it" on the real course: the line is heard first, then the microphone opens for the try;
// the model's own voice said back is heard word for word, a word swapped for another is marked,
// and every way on from the line drops the try and releases the microphone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/keyboard_focus.h"
#include "app/reader_view.h"
#include "content/word_times_table.h"
#include "course_run.h"
#include "microphone_file.h"
#include "model_lines.h"

namespace {

// Line 1 on screen, its first hearing over; `events` read.
void onLineOne(CourseRun& s) {
  s.run("tick 203\nclick lessons/lesson1\ntick 120\nevents\n");
}

// Taps Say it and ticks until the model line has been heard and the microphone opened.
void startATry(CourseRun& s) {
  s.run("say-it\n");
  for (int tick = 0; tick < 24 * 20 && !s.platform().headlessMicrophone().listening(); ++tick)
    s.tick();
}

// A whole try: Say it, the line heard, the samples said into the microphone, Say it again.
void sayIntoATry(CourseRun& s, const std::vector<float>& samples) {
  MicrophoneFile said(samples);
  startATry(s);
  s.run("mic-file " + said.path() + "\ntick\nsay-it\n");
}

TEST(SayIt, TheLineIsHeardBeforeTheMicrophoneOpens) {
  CourseRun s;
  onLineOne(s);
  s.run("say-it\ntick\n");
  EXPECT_EQ(s.query("section mysound"), "mysound section=s1 playing=1");
  EXPECT_EQ(s.query("events"), "events none");
  EXPECT_EQ(s.query("show sayitb/label"), "sayitb/label frame=2 label=- playing=0 visible=1");
  startATry(s);
  EXPECT_EQ(s.query("section mysound"), "mysound section=s1 playing=0");
  EXPECT_EQ(s.query("events"), "events mic open");
  EXPECT_EQ(s.query("show sayitb/label"), "sayitb/label frame=3 label=- playing=0 visible=1");
}

TEST(SayIt, TheModelSaidBackHasEveryWordHeard) {
  CourseRun s;
  onLineOne(s);
  sayIntoATry(s, ModelLines::built().audio.at(1));
  EXPECT_EQ(s.query("events"), "events mic open; mic closed");
  EXPECT_EQ(s.query("heard-words"),
            "heard-words Heard: Hello, My, name, is, Tom, What's, your, name | Unclear: none");
  EXPECT_EQ(s.query("text sayitcard/title"),
            "sayitcard/title text=\"Say it · line 1: the words that came through\"");
  EXPECT_EQ(s.query("show sayitb/label"), "sayitb/label frame=1 label=- playing=0 visible=1");
}

// The words are found away from the ticks: until they are, the card says it is listening, and
// the tick after they are, it marks them.
TEST(SayIt, TheCardListensUntilTheWordsAreFound) {
  CourseRun s;
  onLineOne(s);
  sayIntoATry(s, ModelLines::built().audio.at(1));
  EXPECT_EQ(s.query("text sayitcard/heard"), "sayitcard/heard text=\"Listening…\"");
  EXPECT_EQ(s.query("text sayitcard/unclear"), "sayitcard/unclear text=\"\"");
  EXPECT_EQ(s.query("show sayitb/label"), "sayitb/label frame=1 label=- playing=0 visible=1");
  s.tick();
  EXPECT_EQ(s.query("text sayitcard/heard"),
            "sayitcard/heard text=\"Heard: Hello, My, name, is, Tom, What's, your, name\"");
}

// After the marks, the model speaks the line again, and the try follows it to its last sample.
TEST(SayIt, TheModelAndThenTheTryAreHeardAgain) {
  CourseRun s;
  onLineOne(s);
  sayIntoATry(s, ModelLines::built().audio.at(1));
  s.tick();
  EXPECT_EQ(s.query("section mysound"), "mysound section=s1 playing=1");
  int ticks = 0;
  while (s.query("section mysound") == "mysound section=s1 playing=1" && ticks < 24 * 20) {
    EXPECT_EQ(s.query("playback"), "playback playing=0 played=0 last=-") << "tick " << ticks;
    s.tick();
    ++ticks;
  }
  for (int i = 0; i < 24 * 10; ++i)
    s.tick();
  const size_t samples = ModelLines::built().audio.at(1).size() * 44100 / ModelLines::kRate;
  const std::string played = s.query("playback");
  EXPECT_EQ(played.rfind("playback playing=0 played=", 0), 0u) << played;
  const long frames = std::stol(played.substr(played.find("played=") + 7));
  EXPECT_NEAR(double(frames), double(samples), 50.0) << played;
  EXPECT_EQ(s.query("events"), "events mic open; mic closed");
}

// Line 1's model with one word cut out and "breakfast" from line 93 in its place, where the
// builder's table says the words are.
TEST(SayIt, AWordSaidAsAnotherIsMarkedUnclear) {
  CourseRun s;
  const auto times = content::readWordTimesTable(s.content(), 265);
  const auto& model = ModelLines::built().audio.at(1);
  const auto& donor = ModelLines::built().audio.at(93);
  const content::WordTime& breakfast = times.at(93).at(5);
  ASSERT_EQ(breakfast.word, "breakfast");
  // The model lines here start a tenth of a second before their labels.
  auto at = [](int milliseconds) { return long(milliseconds + 100) * ModelLines::kRate / 1000; };
  struct Case {
    size_t word;
    const char* heardWords;  // the whole line, where the rest of the line is sure to hold
  };
  const Case cases[] = {
      {4, "heard-words Heard: Hello, My, name, is, What's, your, name | Unclear: Tom"},
      {1, nullptr},
      {6, nullptr},
  };
  onLineOne(s);
  for (const Case& c : cases) {
    const content::WordTime& swapped = times.at(1).at(c.word);
    std::vector<float> tried(model.begin(), model.begin() + at(swapped.fromMilliseconds));
    tried.insert(tried.end(), donor.begin() + at(breakfast.fromMilliseconds),
                 donor.begin() + at(breakfast.toMilliseconds));
    tried.insert(tried.end(), model.begin() + at(swapped.toMilliseconds), model.end());
    sayIntoATry(s, tried);
    const std::string marks = s.query("heard-words");
    if (c.heardWords) {
      EXPECT_EQ(marks, c.heardWords);
    }
    // A short word swapped for a long one may pull its neighbours out of place too; the word
    // itself is always unclear.
    const std::string unclear = marks.substr(marks.find("Unclear: ") + 9);
    EXPECT_NE((", " + unclear + ",").find(", " + swapped.word + ","), std::string::npos)
        << swapped.word << ": " << marks;
  }
}

// A try of a steady 220 Hz tone beside the model: the card's plots show the model's waveform and
// pitch, and the try's contour reads the tone's pitch where it sounds, on the same time axis.
TEST(SayIt, TheCardPicturesTheTryBesideTheModel) {
  CourseRun s;
  onLineOne(s);
  std::vector<float> tone(size_t(ModelLines::kRate), 0.0f);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.4f * float(std::sin(2 * 3.14159265358979 * 220 * double(i) / ModelLines::kRate));
  sayIntoATry(s, tone);
  s.tick();  // the picture comes with the words
  const auto& plot = [&](const char* path) { return s.stage().at(path).plotValues(); };
  const std::vector<float>& modelWave = plot("sayitcard/modelwave");
  const std::vector<float>& tryWave = plot("sayitcard/trywave");
  const std::vector<float>& tryPitch = plot("sayitcard/pitch/try");
  const std::vector<float>& modelPitch = plot("sayitcard/pitch/model");
  for (const auto* values : {&modelWave, &tryWave, &tryPitch, &modelPitch})
    ASSERT_EQ(values->size(), 190u);
  // The model speaks over most of the axis; its voice has a pitch somewhere.
  EXPECT_GT(std::count_if(modelWave.begin(), modelWave.end(), [](float v) { return v > 0.05f; }),
            95);
  EXPECT_GT(std::count_if(modelPitch.begin(), modelPitch.end(), [](float v) { return v > 0; }), 10);
  // The tone's second, then the silence the try went on recording.
  int toneColumns = 0;
  for (size_t c = 0; c < tryWave.size(); ++c) {
    if (tryWave[c] < 0.3f) continue;
    ++toneColumns;
    if (c > 0 && c + 1 < tryWave.size() && tryWave[c - 1] > 0.3f && tryWave[c + 1] > 0.3f) {
      EXPECT_NEAR(tryPitch[c], 220, 5) << "column " << c;
    }
  }
  EXPECT_GT(toneColumns, 10);
  EXPECT_LT(toneColumns, 190);
  EXPECT_EQ(std::count_if(tryPitch.begin(), tryPitch.end(), [](float v) { return v > 230; }), 0);
}

// Frames played of the word tapped, once it has been heard to its end.
long wordHeard(CourseRun& s) {
  s.run("click sayitcard/word\n");
  for (int tick = 0; tick < 24 * 10 && s.query("playback").rfind("playback playing=1", 0) == 0;
       ++tick)
    s.tick();
  const std::string played = s.query("playback");
  return std::stol(played.substr(played.find("played=") + 7));
}

// A tap on a word hears it from the model, at its word times on the track, and then from the try
// where the aligner placed it; a word the try does not hold is heard from the model alone, and
// the card says so in words.
TEST(SayIt, ATapOnAWordHearsTheModelsAndThenTheTrys) {
  CourseRun s;
  const auto times = content::readWordTimesTable(s.content(), 265);
  auto modelFrames = [&](size_t word) {
    const content::WordTime& t = times.at(1).at(word);
    return double(t.toMilliseconds - t.fromMilliseconds) * 44.1;
  };
  const double gap = 0.3 * 44100;
  onLineOne(s);
  sayIntoATry(s, ModelLines::built().audio.at(1));
  s.tick();  // the words are found between ticks
  EXPECT_EQ(s.query("text sayitcard/word/label"),
            "sayitcard/word/label text=\"Hear \u201cHello\u201d \u00b7 heard\"");
  const long hello = wordHeard(s);
  EXPECT_EQ(s.query("text sayitcard/wordsaid"),
            "sayitcard/wordsaid text=\"\u201cHello\u201d: the model, then your try.\"");
  // The try is the model said back: its word is about as long again.
  EXPECT_GT(double(hello), 1.5 * modelFrames(0) + gap);
  EXPECT_LT(double(hello), 2.5 * modelFrames(0) + gap + 0.2 * 44100);

  // Cut short after "name is": the rest of the line has no place in the try.
  const content::WordTime& is = times.at(1).at(3);
  const auto& model = ModelLines::built().audio.at(1);
  sayIntoATry(
      s, std::vector<float>(model.begin(), model.begin() + long(is.toMilliseconds + 150) * 48));
  s.tick();
  for (int step = 0;
       step < 8 && s.query("text sayitcard/word/label").find("your") == std::string::npos; ++step)
    s.run("click sayitcard/wordprev\n");
  s.run("click sayitcard/wordnext\n");
  EXPECT_EQ(s.query("text sayitcard/word/label"),
            "sayitcard/word/label text=\"Hear \u201cname\u201d \u00b7 unclear\"");
  const long name = wordHeard(s);
  EXPECT_EQ(s.query("text sayitcard/wordsaid"),
            "sayitcard/wordsaid text=\"\u201cname\u201d is not in your try: the model alone.\"");
  EXPECT_NEAR(double(name), modelFrames(7), 0.05 * 44100);
  EXPECT_TRUE(s.stage().at("sayitcard").visible()) << "a word's tap leaves the card up";
}

// The card's word controls are reached by Tab, one after another, and read by their names.
TEST(SayIt, TheWordControlsAreInTheTabOrderWithTheirNames) {
  CourseRun s;
  onLineOne(s);
  sayIntoATry(s, ModelLines::built().audio.at(1));
  s.tick();  // the words are found between ticks
  std::vector<std::string> named;
  for (const app::ReaderItem& item : app::readView(s.course()).items)
    if (item.id.rfind("sayitcard/", 0) == 0 && item.role == app::ReaderItem::Role::Button)
      named.push_back(item.id + ": " + item.name);
  EXPECT_EQ(named, (std::vector<std::string>{
                       "sayitcard/wordprev: Previous word",
                       "sayitcard/word: Hear \u201cHello\u201d \u00b7 heard",
                       "sayitcard/wordnext: Next word",
                   }));
  std::vector<std::string> order;
  for (const timeline::Clip* c : app::tabOrder(s.stage()))
    if (c->path().rfind("sayitcard/", 0) == 0) order.push_back(c->path());
  EXPECT_EQ(order, (std::vector<std::string>{"sayitcard/wordprev", "sayitcard/word",
                                             "sayitcard/wordnext"}));
}

TEST(SayIt, ATryEndsByItselfTwoSecondsAfterTheLinesLength) {
  CourseRun s;
  onLineOne(s);
  startATry(s);
  // Silence, a tick's worth at a time, well past the line and the two seconds.
  int ticks = 0;
  while (s.platform().headlessMicrophone().listening() && ticks < 24 * 30) {
    s.run("mic 1838 0\ntick\n");
    ++ticks;
  }
  EXPECT_FALSE(s.platform().headlessMicrophone().listening());
  EXPECT_GT(ticks, 2 * 24) << "at least the two seconds";
  EXPECT_EQ(s.query("events"), "events mic open; mic closed");
  EXPECT_EQ(s.query("heard-words"),
            "heard-words Heard: none yet | Unclear: Hello, My, name, is, Tom, What's, your, name");
}

// Every way on from the line, while the line is heard, while the try records, while its words
// are found and while the try is heard again.
TEST(SayIt, MovingOnDropsTheTryAndReleasesTheMicrophone) {
  enum class Moment { Hearing, Recording, Marking, Replaying };
  for (const char* wayOn : {"click nextb", "click prevb", "key right", "click lessons/lesson2",
                            "click stopb", "click repeatb"}) {
    for (Moment moment : {Moment::Hearing, Moment::Recording, Moment::Marking, Moment::Replaying}) {
      CourseRun s;
      onLineOne(s);
      if (moment == Moment::Hearing) {
        s.run("say-it\ntick 5\n");
      } else {
        startATry(s);
        s.run("mic 4410\ntick\n");
      }
      if (moment == Moment::Marking) s.run("say-it\n");
      if (moment == Moment::Replaying) {
        s.run("say-it\n");
        for (int tick = 0; tick < 24 * 20 && s.query("playback").rfind("playback playing=1", 0);
             ++tick)
          s.tick();
        ASSERT_EQ(s.query("playback").rfind("playback playing=1", 0), 0u) << wayOn;
      }
      s.run(std::string(wayOn) + "\ntick 300\n");
      EXPECT_FALSE(s.platform().headlessMicrophone().listening()) << wayOn;
      EXPECT_EQ(s.query("events"),
                moment == Moment::Hearing ? "events none" : "events mic open; mic closed")
          << wayOn;
      if (moment == Moment::Replaying) {
        const std::string played = s.query("playback");
        EXPECT_EQ(played.rfind("playback playing=0", 0), 0u) << wayOn << ": " << played;
        EXPECT_LT(std::stol(played.substr(played.find("played=") + 7)), 4410) << wayOn;
      } else {
        EXPECT_EQ(s.query("heard-words"), "heard-words none") << wayOn;
      }
      EXPECT_EQ(s.query("show sayitb/label"), "sayitb/label frame=1 label=- playing=0 visible=1")
          << wayOn;
    }
  }
}

TEST(SayIt, TheKeyYIsTheControl) {
  CourseRun s;
  onLineOne(s);
  s.run("key y\ntick\n");
  EXPECT_EQ(s.query("show sayitb/label"), "sayitb/label frame=2 label=- playing=0 visible=1");
}

}  // namespace
