// The built grammar content against the rules the grammar logic relies on: each narration
// clip's frames and passage labels, speech only inside the passages, and the slide clips.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "built_content.h"
#include "opus_frame_peaks.h"
#include "text_wrap.h"

namespace {

struct NarrationExpectation {
  const char* name;
  std::vector<int> stepCues;
  int endFrame;
  bool speaks;
};

// The logic's own figures for each narration clip.
const NarrationExpectation kNarration[] = {
    {"l1", {1104, 2466, 3584, 4809}, 6169, true},
    {"l2", {679, 1416, 2000, 3289, 4437}, 5911, true},
    {"l3", {3582, 6586, 9649, 13660, 14719, 16202}, 17103, true},
    {"l4p1", {1373, 2206, 3147, 4206, 5164, 5677, 6820}, 7227, true},
    {"l4p2", {1892, 3459, 5343, 7941, 8520, 9415}, 9530, false},
    {"l4p3",
     {859, 1753, 2735, 3963, 5329, 6821, 8528, 9893, 11836, 13442, 15356, 15890},
     17913,
     false},
    {"l5", {1627, 3717, 4874}, 5923, true},
    {"l6", {1198, 2263, 3697}, 5108, true},
};

void PrintTo(const NarrationExpectation& n, std::ostream* out) {
  *out << n.name;
}

class BuiltNarration : public ::testing::TestWithParam<NarrationExpectation> {
 protected:
  const timeline::ClipDef& clip() const {
    const timeline::ClipDef* c =
        builtCourse().clip(std::string("grammarNarration_") + GetParam().name);
    if (!c) throw std::runtime_error("no narration clip");
    return *c;
  }
};

TEST_P(BuiltNarration, HasItsEndFrameAndALabelAfterEveryStepCue) {
  const NarrationExpectation& n = GetParam();
  const timeline::ClipDef& c = clip();
  EXPECT_EQ(c.frameCount, n.endFrame);
  EXPECT_EQ(c.labelFrames.size(), n.stepCues.size());
  std::set<int> cueFrames(n.stepCues.begin(), n.stepCues.end());
  cueFrames.insert({1, n.endFrame});
  for (size_t k = 1; k <= n.stepCues.size(); ++k) {
    std::optional<int> at = c.frameOfLabel("l" + std::to_string(k));
    ASSERT_TRUE(at) << "label l" << k;
    const int next = k < n.stepCues.size() ? n.stepCues[k] : n.endFrame;
    EXPECT_GT(*at, n.stepCues[k - 1]) << "label l" << k;
    EXPECT_LT(*at, next) << "label l" << k;
    EXPECT_FALSE(cueFrames.count(*at)) << "label l" << k << " on a cue frame";
  }
  EXPECT_EQ(c.sound.has_value(), n.speaks);
  if (c.sound) {
    EXPECT_EQ(c.sound->frameCount, n.endFrame);
  }
}

std::vector<NarrationExpectation> speakingClips() {
  std::vector<NarrationExpectation> speaking;
  for (const NarrationExpectation& n : kNarration) {
    if (n.speaks) speaking.push_back(n);
  }
  return speaking;
}

class SpokenNarration : public BuiltNarration {};

// Each passage speaks from a moment after its label to a moment before its cue: a jump to a
// label never starts mid-word, and no speech runs over into the next slide. Silence of more than
// four seconds inside a passage would be a fault of the layout, except where the learner says a
// sentence after the narrator: its length and a second after it are the learner's turn.
TEST_P(SpokenNarration, SpeechLiesInsideEachPassage) {
  const NarrationExpectation& n = GetParam();
  const timeline::ClipDef& c = clip();
  ASSERT_TRUE(c.sound);
  const nlohmann::json laid =
      content::readJsonFile(builtCourse().folder.string(), "generated/narration-sentences.json");
  std::set<int> learnersTurn;
  for (const auto& sentence : laid["clips"][n.name]["sentences"]) {
    if (!sentence["repeat"].get<bool>()) continue;
    const int end = sentence["frame"].get<int>() + sentence["speechFrames"].get<int>();
    for (int f = end; f < end + sentence["speechFrames"].get<int>() + 24; ++f)
      learnersTurn.insert(f);
  }
  std::vector<float> peaks = opusFramePeaks((builtCourse().folder / c.sound->file).string());
  ASSERT_GE(int(peaks.size()), n.endFrame - 1);
  const float quiet = 0.01f, speech = 0.1f;  // -40 dB, -20 dB
  std::vector<int> starts{2}, ends;
  for (size_t k = 1; k <= n.stepCues.size(); ++k)
    starts.push_back(*c.frameOfLabel("l" + std::to_string(k)));
  ends = n.stepCues;
  ends.push_back(n.endFrame);
  auto peak = [&](int frame) { return peaks.at(size_t(frame - 1)); };
  EXPECT_LT(peak(1), quiet) << "frame 1 is the silent rest";
  for (size_t p = 0; p < starts.size(); ++p) {
    SCOPED_TRACE("passage from frame " + std::to_string(starts[p]));
    // The lead after the label and the last half second before the cue are silent.
    for (int f = starts[p]; f < starts[p] + 6; ++f)
      EXPECT_LT(peak(f), quiet) << "frame " << f;
    for (int f = ends[p] - 12; f <= ends[p] && f <= int(peaks.size()); ++f)
      EXPECT_LT(peak(f), quiet) << "frame " << f;
    int loud = 0, narrated = 0, longestQuiet = 0, quietRun = 0;
    for (int f = starts[p]; f < ends[p]; ++f) {
      if (learnersTurn.count(f)) {
        quietRun = 0;
        continue;
      }
      ++narrated;
      loud += peak(f) > speech;
      quietRun = peak(f) < quiet ? quietRun + 1 : 0;
      longestQuiet = std::max(longestQuiet, quietRun);
    }
    EXPECT_GT(loud, narrated / 3) << "the passage is mostly silent";
    EXPECT_LE(longestQuiet, 4 * 24) << "a silence of " << longestQuiet << " frames";
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, BuiltNarration, ::testing::ValuesIn(kNarration),
                         [](const ::testing::TestParamInfo<NarrationExpectation>& p) {
                           return std::string(p.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Clips, SpokenNarration, ::testing::ValuesIn(speakingClips()),
                         [](const ::testing::TestParamInfo<NarrationExpectation>& p) {
                           return std::string(p.param.name);
                         });

struct SlideExpectation {
  int topic;
  int frames;
};

const SlideExpectation kSlides[] = {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 5}, {6, 5}};

void PrintTo(const SlideExpectation& s, std::ostream* out) {
  *out << "topic " << s.topic;
}

class BuiltSlides : public ::testing::TestWithParam<SlideExpectation> {
 protected:
  const timeline::ClipDef& clip() const {
    const timeline::ClipDef* c =
        builtCourse().clip("grammarSlides" + std::to_string(GetParam().topic));
    if (!c) throw std::runtime_error("no slide clip");
    return *c;
  }
  const timeline::Placement* child(const std::string& name) const {
    for (const timeline::Placement& p : clip().placements) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
};

TEST_P(BuiltSlides, ShowEachControlWhereItsHandlerCanBeLive) {
  const SlideExpectation& s = GetParam();
  EXPECT_EQ(clip().frameCount, s.frames);
  const timeline::Placement* start = child("startg");
  const timeline::Placement* next = child("nextgarmar6");
  const timeline::Placement* previous = child("Prevgarmar6");
  ASSERT_TRUE(start && next && previous);
  EXPECT_EQ(start->frames.first, 1);
  EXPECT_EQ(start->frames.last, 1);
  // Next is registered on frame 2, previous on frame 3.
  EXPECT_EQ(next->frames.first, 2);
  EXPECT_EQ(next->frames.last, s.frames);
  EXPECT_EQ(previous->frames.first, 3);
  EXPECT_EQ(previous->frames.last, s.frames);
  EXPECT_EQ(child("z2") != nullptr, s.topic == 4);
  EXPECT_EQ(child("z3") != nullptr, s.topic == 4);
}

// The start frame shows a title and an invitation; every slide a heading, a rule and two to four
// example rows, each with its point in bold.
TEST_P(BuiltSlides, EveryFrameShowsItsText) {
  const SlideExpectation& s = GetParam();
  for (int f = 1; f <= s.frames; ++f) {
    int texts = 0, bold = 0;
    for (const timeline::Graphic& g : clip().graphics) {
      if (g.kind != timeline::Graphic::Kind::Text || !g.frames.contains(f)) continue;
      ++texts;
      // An example is one line of runs, its point a bold one among plain ones.
      bool point = std::any_of(g.runs.begin(), g.runs.end(), [](auto& r) { return r.bold; });
      bool plain = std::any_of(g.runs.begin(), g.runs.end(), [](auto& r) { return !r.bold; });
      bold += g.bold || (point && plain);
    }
    if (f == 1) {
      EXPECT_GE(texts, 3) << "start frame";
    } else {
      EXPECT_GE(texts, 3 + 2) << "frame " << f;  // heading, count, rule, two examples or more
      EXPECT_GE(bold, 1 + 2) << "frame " << f;   // the heading and at least two points
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Topics, BuiltSlides, ::testing::ValuesIn(kSlides),
                         [](const ::testing::TestParamInfo<SlideExpectation>& p) {
                           return "topic" + std::to_string(p.param.topic);
                         });

// Every text of the slides fits its box in the app's face, the example pieces on one line each,
// and the slides stay inside the slide clip's 960 x 620.
TEST(BuiltSlideText, FitsItsBoxes) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::filesystem::path fonts = builtCourse().folder / "fonts";
  for (const SlideExpectation& s : kSlides) {
    const timeline::ClipDef* c = builtCourse().clip("grammarSlides" + std::to_string(s.topic));
    ASSERT_NE(c, nullptr);
    for (const timeline::Graphic& g : c->graphics) {
      EXPECT_GE(g.box.x, 0);
      EXPECT_GE(g.box.y, 0);
      EXPECT_LE(g.box.x + g.box.w, 960) << g.text;
      EXPECT_LE(g.box.y + g.box.h, 620) << g.text;
      if (g.kind != timeline::Graphic::Kind::Text) continue;
      std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
          TTF_OpenFont((fonts / (g.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).c_str(),
                       int(g.fontSize)),
          &TTF_CloseFont);
      ASSERT_TRUE(font) << TTF_GetError();
      int lines = wrappedLines(font.get(), g.text, int(g.box.w));
      EXPECT_LE(lines * TTF_FontLineSkip(font.get()), int(g.box.h))
          << "topic " << s.topic << " frame " << g.frames.first << ": " << g.text;
      // An example row is one line: its pieces sit side by side.
      if (g.box.h == 58) {  // the height of an example row
        EXPECT_EQ(lines, 1) << g.text;
      }
    }
  }
  TTF_Quit();
}

TEST(BuiltGrammarFile, NamesEveryDefinitionWithThePrefix) {
  nlohmann::json file =
      content::readJsonFile(builtCourse().folder.string(), "generated/grammar.json");
  for (const auto& [name, definition] : file.at("clips").items())
    EXPECT_EQ(name.rfind("grammar", 0), 0u) << name;
}

}  // namespace
