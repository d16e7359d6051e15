// The vocabulary panel as the build made it: its sections on the frames its cues stand on, and
// each word's speech on its section's voice.
#include <gtest/gtest.h>
#include <opusfile.h>

#include <cmath>
#include <memory>

#include "../tools/built_content.h"
#include "vocabulary/section_frames.h"

namespace {

using vocabulary::kSections;

// Throws with the clip's name instead of handing back null, so callers can use the reference
// without a check of their own.
const timeline::ClipDef& clip(const std::string& name) {
  const timeline::ClipDef* def = builtCourse().clip(name);
  if (!def) throw std::runtime_error("no clip " + name);
  return *def;
}

// The children of `voc` that exist on `frame`, by name.
std::vector<std::string> childrenOn(int frame) {
  // Names keep the order of the placements, so a test that compares whole lists checks that order
  // as well as which children are there.
  std::vector<std::string> names;
  for (const timeline::Placement& p : clip("voc").placements) {
    if (p.frames.contains(frame)) names.push_back(p.name);
  }
  return names;
}

TEST(BuiltVocabulary, SectionsRestClosedAndShowSheetCloseControlAndVoiceWhenOpen) {
  const timeline::ClipDef& voc = clip("voc");
  EXPECT_EQ(voc.frameCount, vocabulary::kPanelFrames);
  for (size_t i = 0; i < kSections.size(); ++i) {
    const vocabulary::SectionFrames& s = kSections[i];
    // Sections are held from index 0 but labelled from 1: the first one rests on "textls1".
    EXPECT_EQ(voc.labelOfFrame(s.rest), "textls" + std::to_string(i + 1));
    EXPECT_TRUE(childrenOn(s.rest).empty()) << "rest frame " << s.rest;
    EXPECT_EQ(childrenOn(s.open), (std::vector<std::string>{"dim", "sheet", "exitt", "voice",
                                                            "previouswords", "morewords"}))
        << "open frame " << s.open;
    // The sheet comes in over the opening frames and goes over the closing ones.
    EXPECT_EQ(childrenOn(s.rest + 1), (std::vector<std::string>{"dim", "sheet", "exitt"}));
    EXPECT_EQ(childrenOn(s.back - 1), (std::vector<std::string>{"dim", "sheet", "exitt"}));
    EXPECT_TRUE(childrenOn(s.back).empty()) << "return frame " << s.back;
  }
  EXPECT_TRUE(childrenOn(vocabulary::kPanelFrames).empty());
}

// The loudest sample from `frame` for `frames` frames of a recording at 48 kHz, 24 fps.
float peakOver(OggOpusFile* opus, int frame, int frames) {
  constexpr int kPerFrame = 48000 / 24;
  // Frames count from 1, so frame 1 starts at sample 0 and frame 3 at 2 * 2000 = 4000.
  if (op_pcm_seek(opus, static_cast<ogg_int64_t>(frame - 1) * kPerFrame) != 0) return -1;
  std::vector<float> samples(static_cast<size_t>(frames) * kPerFrame);
  size_t got = 0;
  // One read may return fewer samples than asked for, so reading goes on until the stretch is
  // full. The end of the recording or an error ends it early, and the peak then covers only what
  // was read.
  while (got < samples.size()) {
    int n =
        op_read_float(opus, samples.data() + got, static_cast<int>(samples.size() - got), nullptr);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  float peak = 0;
  for (size_t i = 0; i < got; ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

TEST(BuiltVocabulary, EveryWordSpeaksBetweenItsLabelAndTheFrameTheVoiceStopsOn) {
  for (size_t i = 0; i < kSections.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    const timeline::ClipDef& voice = clip("vocVoice" + k);
    const timeline::ClipDef& sheet = clip("vocSheet" + k);
    ASSERT_TRUE(voice.sound) << k;
    EXPECT_EQ(voice.sound->frameCount, voice.frameCount);
    // The voice must stop on its first frame, so that nothing is spoken until playback is sent to
    // a word's label.
    EXPECT_TRUE(voice.stopsOn(1));
    int error = 0;
    const std::string file = (builtCourse().folder / voice.sound->file).string();
    // With op_free as the deleter, the recording is closed even when an ASSERT below leaves the
    // test early.
    std::unique_ptr<OggOpusFile, decltype(&op_free)> opus(op_open_file(file.c_str(), &error),
                                                          &op_free);
    ASSERT_TRUE(opus) << file << ": error " << error;
    // A total of 48 kHz samples divided by 2000 a frame gives the length in frames; it may differ
    // by one from the clip's.
    EXPECT_NEAR(double(op_pcm_total(opus.get(), -1)) / 2000, voice.frameCount, 1) << file;

    ASSERT_GE(sheet.placements.size(), 10u);
    ASSERT_LE(sheet.placements.size(), 16u);
    for (size_t w = 1; w <= sheet.placements.size(); ++w) {
      EXPECT_EQ(sheet.placements[w - 1].name, "word" + std::to_string(w));
      std::optional<int> labelled = voice.frameOfLabel("w" + std::to_string(w));
      ASSERT_TRUE(labelled) << "section " << k << " word " << w;
      const int label = *labelled;
      // Walks from the label to the first frame that stops the voice, so each word needs a stop
      // frame after it. If the label's own frame stopped the voice, the stretch would be 0 frames
      // long, its peak 0, and the loudness check below would fail.
      int stop = label;
      while (!voice.stopsOn(stop))
        ++stop;
      EXPECT_GT(peakOver(opus.get(), label, stop - label), 0.1f)
          << "section " << k << " word " << w;
      // The stop frame itself must be all but silent, so a word whose speech runs on into it fails
      // here.
      EXPECT_LT(peakOver(opus.get(), stop, 1), 0.02f) << "section " << k << " word " << w;
    }
  }
}

}  // namespace
