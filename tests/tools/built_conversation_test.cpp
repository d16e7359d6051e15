// The built conversation content against every rule the logic relies on.
#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "built_content.h"

namespace {

// Compares the built tables and clips with fixed figures and with each other. Each recording's
// TrackExpectation is the parameter of the BuiltTrack tests, which read its entry in the "tracks"
// table and pair every label with the end cue that follows it. The remaining tests cover the line
// texts, lesson titles, lesson table and pause clip. All of them read the one course that
// builtCourse loads on first use, so COURSE_ASSETS must be set beforehand.
struct TrackExpectation {
  const char* name;
  int firstLine;
  int lastLine;
  int endCues;
  std::array<int, 5> first;
  std::array<int, 5> last;
};

// The logic's own figures for each recording.
const TrackExpectation kTracks[] = {
    {"mysound", 1, 122, 122, {93, 218, 464, 588, 813}, {18533, 18652, 18834, 18986, 19197}},
    {"mysound2", 123, 207, 86, {202, 345, 538, 818, 971}, {18757, 18836, 18996, 19085, 19221}},
    {"mysound3", 208, 265, 59, {307, 489, 777, 969, 1175}, {11933, 12159, 12246, 12341, 12400}},
};

void PrintTo(const TrackExpectation& track, std::ostream* out) {
  *out << track.name;
}

std::string labelOf(int line) {
  return (line == 112 ? "ss" : "s") + std::to_string(line);
}

class BuiltTrack : public ::testing::TestWithParam<TrackExpectation> {
 protected:
  const nlohmann::json& track() const { return builtTable("tracks")[GetParam().name]; }
  std::vector<int> endCues() const { return track()["endCues"].get<std::vector<int>>(); }
  // Label frames in line order.
  std::vector<int> labels() const {
    std::vector<int> frames;
    for (int n = GetParam().firstLine; n <= GetParam().lastLine; ++n) {
      // at() throws when a label is missing, so a gap in the table fails the test instead of
      // shifting later lines onto the wrong index.
      frames.push_back(track()["segments"].at(labelOf(n)).get<int>());
    }
    return frames;
  }
  // The first end cue after `frame`, or 0.
  int cueAfter(int frame) const {
    // Relies on the cues being in ascending order. The comparison is strict: in mysound, frame 92
    // gives 93 but frame 93 gives 218. Zero can stand for "none" because frames count from 1.
    for (int cue : endCues()) {
      if (cue > frame) return cue;
    }
    return 0;
  }
};

TEST_P(BuiltTrack, HasALabelPerLineAndTheFixedEndCues) {
  const TrackExpectation& want = GetParam();
  // endCues() builds a new vector on each call, so the iterators below must all come from this one
  // copy.
  std::vector<int> cues = endCues();
  EXPECT_EQ(track()["segments"].size(), size_t(want.lastLine - want.firstLine + 1));
  // Stops the test here on a wrong count, since stepping back five from the end needs at least
  // five cues.
  ASSERT_EQ(cues.size(), size_t(want.endCues));
  EXPECT_TRUE(std::equal(want.first.begin(), want.first.end(), cues.begin()));
  EXPECT_TRUE(std::equal(want.last.begin(), want.last.end(), cues.end() - 5));
  EXPECT_TRUE(std::is_sorted(cues.begin(), cues.end()));
  // Comparing neighbours finds every repeat only because the cues are sorted.
  EXPECT_EQ(std::adjacent_find(cues.begin(), cues.end()), cues.end()) << "end cues repeat";
  EXPECT_GE(track()["frames"].get<int>(), cues.back());
}

TEST_P(BuiltTrack, LabelsSitInsideTheirSegments) {
  std::vector<int> cues = endCues();
  std::vector<int> frames = labels();
  std::set<int> cueSet(cues.begin(), cues.end());
  std::set<int> closingCues;
  for (size_t i = 0; i < frames.size(); ++i) {
    int line = GetParam().firstLine + int(i);
    int label = frames[i];
    EXPECT_GT(label, 1) << "line " << line;
    // A label on a cue would be paired with the cue after it, because cueAfter looks strictly past
    // the frame.
    EXPECT_FALSE(cueSet.count(label)) << "line " << line << " label on an end cue";
    int end = cueAfter(label);
    ASSERT_NE(end, 0) << "line " << line << " label after the last end cue";
    // insert reports false when this cue already closes an earlier line, which happens when two
    // labels lie between the same two cues.
    EXPECT_TRUE(closingCues.insert(end).second)
        << "line " << line << " shares its end cue " << end << " with another label";
    if (i > 0) {
      EXPECT_GT(label, frames[i - 1]) << "line " << line << " out of order";
    }
  }
}

TEST_P(BuiltTrack, SpareEndCueClosesASilence) {
  std::vector<int> cues = endCues();
  std::vector<int> frames = labels();
  std::vector<int> spare;  // end cues with no label since the cue before
  for (size_t j = 0; j < cues.size(); ++j) {
    // Both ends of the stretch are excluded. With cues 93 and 218, a label on 150 belongs to 218,
    // and one on 93 would count for neither.
    int from = j == 0 ? 1 : cues[j - 1];
    bool labelled =
        std::any_of(frames.begin(), frames.end(), [&](int f) { return f > from && f < cues[j]; });
    if (!labelled) spare.push_back(cues[j]);
  }
  // mysound has 122 cues for 122 lines and so no spare; mysound2 has 86 for 85 and mysound3 has 59
  // for 58.
  bool carriesSpare = GetParam().endCues > GetParam().lastLine - GetParam().firstLine + 1;
  ASSERT_EQ(spare.size(), carriesSpare ? 1u : 0u);
  if (carriesSpare) {
    EXPECT_EQ(track()["spare"].get<int>(), spare[0]);
    // The spare must be none of the five first or five last cues, whose frames are given above.
    EXPECT_EQ(std::count(GetParam().first.begin(), GetParam().first.end(), spare[0]) +
                  std::count(GetParam().last.begin(), GetParam().last.end(), spare[0]),
              0)
        << "the spare is a fixed end cue";
  } else {
    EXPECT_FALSE(track().contains("spare"));
  }
}

TEST_P(BuiltTrack, SpeechEndsBeforeItsEndCueWithAnEvenGap) {
  std::vector<int> frames = labels();
  const auto& lines = track()["lines"];
  ASSERT_EQ(lines.size(), frames.size());
  std::vector<int> freeGaps;
  std::vector<int> cues = endCues();
  for (size_t i = 0; i < frames.size(); ++i) {
    int speech = lines[i]["speechFrames"].get<int>();
    int end = cueAfter(frames[i]);
    // The silence between the end of the speech and the cue. A label on 100 with 90 frames of
    // speech and a cue on 218 leaves 28, within the allowed 6 to 48.
    int gap = end - frames[i] - speech;
    EXPECT_GT(speech, 0);
    EXPECT_GE(gap, 6) << "line " << GetParam().firstLine + int(i) << ": speech " << speech
                      << " frames from " << frames[i] << " to end cue " << end;
    EXPECT_LE(gap, 2 * 24) << "line " << GetParam().firstLine + int(i) << ": a long silence";
    // Lines whose end cue is free share the track's frames evenly.
    auto at = std::find(cues.begin(), cues.end(), end) - cues.begin();
    // The first and last five cues are fixed, so their gaps depend on the speech and are left out.
    // Of mysound's 122 cues, those at index 5 to 116 count.
    if (at >= 5 && at < long(cues.size()) - 5) freeGaps.push_back(gap);
  }
  ASSERT_FALSE(freeGaps.empty());
  auto [low, high] = std::minmax_element(freeGaps.begin(), freeGaps.end());
  // Whole frames cannot always be shared out equally: 100 frames over 7 gaps come to 14 or 15
  // each, so a difference of one is allowed.
  EXPECT_LE(*high - *low, 1) << "gaps of the free lines run from " << *low << " to " << *high;
}

TEST_P(BuiltTrack, ClipCarriesTheTableAndItsRecording) {
  const timeline::ClipDef* clip = builtCourse().clip(GetParam().name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount, track()["frames"].get<int>());
  ASSERT_TRUE(clip->sound.has_value());
  EXPECT_EQ(clip->sound->file, std::string("generated/") + GetParam().name + ".opus");
  EXPECT_EQ(clip->sound->frameCount, clip->frameCount);
  EXPECT_TRUE(clip->graphics.empty());
  std::vector<int> frames = labels();
  // With the count equal and each expected label found below, the clip can have no label beyond
  // those of its lines.
  EXPECT_EQ(clip->labelFrames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(clip->frameOfLabel(labelOf(GetParam().firstLine + int(i))), frames[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, BuiltTrack, ::testing::ValuesIn(kTracks),
                         [](const auto& track) { return std::string(track.param.name); });

TEST(BuiltConversation, EveryLineCueFindsItsLabelOnItsTrack) {
  for (int line = 1; line <= 265; ++line) {
    const char* track = line <= 122 ? "mysound" : line <= 207 ? "mysound2" : "mysound3";
    EXPECT_TRUE(builtCourse().clip(track)->frameOfLabel(labelOf(line)).has_value())
        << labelOf(line) << " on " << track;
  }
  EXPECT_FALSE(builtCourse().clip("mysound")->frameOfLabel("s112").has_value());
}

TEST(BuiltConversation, LineTextClipShowsEachLineOnItsFrame) {
  const timeline::ClipDef* txtcon = builtCourse().clip("txtcon");
  ASSERT_NE(txtcon, nullptr);
  EXPECT_EQ(txtcon->frameCount, 340);
  const std::pair<int, const char*> lessonLabels[] = {{21, "l2"},  {39, "l3"},  {70, "l4"},
                                                      {93, "l5"},  {113, "l6"}, {145, "l7"},
                                                      {188, "l8"}, {208, "l9"}, {248, "l10"}};
  for (const auto& [frame, label] : lessonLabels)
    EXPECT_EQ(txtcon->frameOfLabel(label), frame);

  // One slot more than there are frames, so that line and frame numbers index directly from 1;
  // slot 0 stays unused.
  std::vector<std::string> texts(341);
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    for (const auto& line : lesson["lines"])
      texts[line["line"].get<int>()] = line["text"];
  }
  // Frames after the last line say that the course is over, on either side of the rest frame.
  std::vector<int> shown(341, 0);
  std::string finished;
  for (const timeline::Graphic& g : txtcon->graphics) {
    ASSERT_EQ(g.kind, timeline::Graphic::Kind::Text);
    // Up to 265 the frame number is the line number, so a text may cover just one frame.
    if (g.frames.first <= 265) {
      ASSERT_EQ(g.frames.first, g.frames.last) << "a line's text spans frames";
    } else if (g.frames.first != 327) {
      if (finished.empty()) finished = g.text;
      EXPECT_EQ(g.text, finished);
    }
    // Counts the texts on each frame, so that the loop at the end finds both a frame with no text
    // and a frame where two overlap.
    for (int frame = g.frames.first; frame <= g.frames.last; ++frame)
      ++shown[frame];
    EXPECT_EQ(g.box.w, 720);
    EXPECT_EQ(g.box.h, 160);
    EXPECT_EQ(g.fontSize, 26);
    if (g.frames.first <= 265) {
      EXPECT_EQ(g.text, texts[g.frames.first]) << "frame " << g.frames.first;
    }
  }
  EXPECT_NE(finished.find("choose a lesson"), std::string::npos) << finished;
  for (int frame = 1; frame <= 340; ++frame) {
    // The rest frame may go without a text, but it may not have two.
    if (frame == 327) {
      EXPECT_LE(shown[frame], 1) << "the rest frame";
    } else {
      EXPECT_EQ(shown[frame], 1) << "frame " << frame;
    }
  }
}

TEST(BuiltConversation, LessonTitlesNameEachLesson) {
  const timeline::ClipDef* titles = builtCourse().clip("lessontitel");
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->frameCount, 15);
  const auto& lessons = builtTable("lessons")["lessons"];
  ASSERT_EQ(lessons.size(), 10u);
  // Returns every text on the frame, so comparing with a list of one also proves that no second
  // text is there.
  auto textOn = [&](int frame) {
    std::vector<std::string> found;
    for (const auto& g : titles->graphics) {
      if (g.kind == timeline::Graphic::Kind::Text && g.frames.contains(frame))
        found.push_back(g.text);
    }
    return found;
  };
  for (int k = 1; k <= 10; ++k) {
    // Lessons count from 1 but the array from 0, so lesson 1 takes its title from index 0.
    std::string want =
        "Lesson " + std::to_string(k) + " \u00b7 " + lessons[k - 1]["title"].get<std::string>();
    EXPECT_EQ(textOn(k), std::vector<std::string>{want});
  }
  for (int frame = 11; frame <= 14; ++frame)
    EXPECT_TRUE(textOn(frame).empty());
  EXPECT_EQ(textOn(15), std::vector<std::string>{"Choose a lesson"});

  // Under each title its banner: the art once the build has drawn it, a plain panel until then.
  const std::string art = "art/titles/title-banner.png";
  // The same check has to hold before and after the art exists, so the file on disk decides which
  // kind of graphic is expected.
  bool drawn = std::filesystem::exists(builtCourse().folder / art);
  for (int frame : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15}) {
    int banners = 0;
    for (const auto& g : titles->graphics) {
      // Whatever is not text on a title frame counts as a banner, so a stray shape or picture
      // would raise the count above one.
      if (g.kind == timeline::Graphic::Kind::Text || !g.frames.contains(frame)) continue;
      ++banners;
      EXPECT_EQ(g.kind, drawn ? timeline::Graphic::Kind::Image : timeline::Graphic::Kind::Rect);
      if (drawn) {
        EXPECT_EQ(g.file, art);
      }
      EXPECT_EQ(g.box.w, 560);
      EXPECT_EQ(g.box.h, 72);
    }
    EXPECT_EQ(banners, 1) << "frame " << frame;
  }
}

TEST(BuiltConversation, LessonsTableCoversEveryLineOnce) {
  int next = 1;
  for (const auto& lesson : builtTable("lessons")["lessons"]) {
    EXPECT_EQ(lesson["firstLine"].get<int>(), next);
    for (const auto& line : lesson["lines"])
      EXPECT_EQ(line["line"].get<int>(), next++);
    EXPECT_EQ(lesson["lastLine"].get<int>(), next - 1);
    EXPECT_FALSE(lesson["title"].get<std::string>().empty());
    EXPECT_FALSE(lesson["scene"].get<std::string>().empty());
  }
  // One past the last of the 265 lines.
  EXPECT_EQ(next, 266);
}

TEST(BuiltConversation, PauseLabelsLieInTheirStretches) {
  const timeline::ClipDef* pause = builtCourse().clip("delaytime");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->frameCount, 385);
  const struct {
    const char* label;
    // The stretches leave out frames 1, 25, 97, 215 and 385, so a label on one of those fails the
    // test.
    int first, last;
  } stretches[] = {{"t1", 2, 24}, {"t2", 26, 96}, {"t3", 98, 214}, {"t4", 216, 384}};
  const auto& table = builtTable("tracks")["pause"]["labels"];
  for (const auto& s : stretches) {
    std::optional<int> frame = pause->frameOfLabel(s.label);
    ASSERT_TRUE(frame.has_value()) << s.label;
    EXPECT_GE(*frame, s.first) << s.label;
    EXPECT_LE(*frame, s.last) << s.label;
    // The table and the clip hold the same label frames separately, so they are checked against
    // each other.
    EXPECT_EQ(table.at(s.label).get<int>(), *frame);
  }
  EXPECT_TRUE(pause->graphics.empty());
}

}  // namespace
