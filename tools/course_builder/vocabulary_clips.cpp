#include "vocabulary_clips.h"

#include <cmath>
#include <cstdio>

#include "vocabulary/section_frames.h"

namespace builder {

namespace {

// The voice goes on a frame past the speech, so the last syllable is never cut.
constexpr int kTailFrames = 1;

using timeline::ClipDef;
using timeline::Colour;
using timeline::Graphic;
using timeline::Placement;

void closeControl(ClipFile& file) {
  // A glow that rises and fades back to the plain look on frame 1, where it rests: however fast
  // the pointer passes, it never stays lit.
  ClipDef& clip = file.add("exittLook", 6);
  clip.autoPlay = false;
  clip.stopFrames = {1};
  clip.graphics.push_back(onFrames(rectGraphic({0, 0, 48, 48}, colour("#eaf1f6"), 24), 1, 6));
  const char* shades[] = {"#e0705c33", "#e0705c99", "#e0705ccc", "#e0705c99", "#e0705c33"};
  for (int f = 2; f <= 6; ++f)
    clip.graphics.push_back(onFrames(rectGraphic({0, 0, 48, 48}, colour(shades[f - 2]), 24), f, f));
  clip.graphics.push_back(onFrames(imageGraphic({9, 9, 30, 30}, "art/ui/close.png"), 1, 6));
}

// The controls that turn the sheet's pages, a finger's height, each with its chevron on the side
// it leads to. The app shows them only where the words take more than one page.
void pageControls(ClipFile& file) {
  const Colour ink = colour("#23405a");
  ClipDef& more = file.add("vocMoreWords");
  more.graphics.push_back(rectGraphic({0, 0, 200, 48}, colour("#eaf1f6"), 24));
  more.graphics.push_back(
      textGraphic({14, 12, 140, 24}, "More words", 16, ink, true, Graphic::Align::Right));
  more.graphics.push_back(imageGraphic({160, 10, 28, 28}, "art/ui/chevron-right.png"));
  ClipDef& previous = file.add("vocPreviousWords");
  previous.graphics.push_back(rectGraphic({0, 0, 200, 48}, colour("#eaf1f6"), 24));
  previous.graphics.push_back(imageGraphic({12, 10, 28, 28}, "art/ui/chevron-left.png"));
  previous.graphics.push_back(
      textGraphic({44, 12, 150, 24}, "Previous words", 16, ink, true, Graphic::Align::Left));
}

// A layer that comes in over the opening frames and goes over the closing frames: `shift` is
// how far below its place it starts and ends.
Placement sliding(const std::string& name, const ClipDef& clip, const vocabulary::SectionFrames& s,
                  double x, double y, double shift) {
  const int first = s.rest + 1, last = s.back - 1;
  // Most of the way in the first half, then settling: it eases out.
  const int middle = first + static_cast<int>(std::lround((s.open - first) * 0.45));
  Placement p = placed(name, clip, first, last, x, y + shift, 0);
  addKey(p, middle, [&](timeline::KeyFrame& k) {
    k.alpha = 0.85;
    k.y = y + shift * 0.2;
  });
  addKey(p, s.open, [&](timeline::KeyFrame& k) {
    k.alpha = 1;
    k.y = y;
  });
  addKey(p, last, [&](timeline::KeyFrame& k) {
    k.alpha = 0;
    k.y = y + shift * 0.6;
  });
  return p;
}

}  // namespace

WordVoiceLayout layOutWordVoice(const std::vector<int>& speechFrames) {
  WordVoiceLayout layout;
  layout.stopFrames.push_back(1);
  int next = 2;
  for (int frames : speechFrames) {
    layout.labelFrames.push_back(next);
    // Speech of 12 and 10 frames gives labels 2 and 16, stops 1, 15 and 27, and 27 frames in all.
    // Without words only the resting frame 1 remains.
    int stop = next + frames + kTailFrames;
    layout.stopFrames.push_back(stop);
    next = stop + 1;
  }
  layout.frameCount = layout.stopFrames.back();
  return layout;
}

std::string wordVoiceFile(int lesson) {
  char name[64];
  // Both the recording's writer and the voice clip take the path from here, so they cannot differ;
  // lesson 3 gives words03.opus.
  std::snprintf(name, sizeof name, "generated/vocabulary/words%02d.opus", lesson);
  return name;
}

nlohmann::json vocabularyClips(std::vector<SheetClips> sheets,
                               const std::vector<WordVoiceLayout>& voices) {
  using vocabulary::kSections;
  ClipFile file;
  ClipDef& dim = file.add("vocDim");
  dim.graphics.push_back(rectGraphic({0, 0, 1280, 800}, colour("#0f1c2899")));
  closeControl(file);
  pageControls(file);
  ClipDef& panel = file.add("voc", vocabulary::kPanelFrames);
  for (size_t i = 0; i < kSections.size(); ++i) {
    const vocabulary::SectionFrames& s = kSections[i];
    const std::string k = std::to_string(i + 1);
    addLabel(panel, s.rest, "textls" + k);

    const ClipDef& sheet = *sheets.at(i).sheet;
    file.take(std::move(sheets.at(i).clips));
    const WordVoiceLayout& layout = voices.at(i);
    ClipDef& voice = file.add("vocVoice" + k, layout.frameCount);
    voice.autoPlay = false;
    for (size_t w = 0; w < layout.labelFrames.size(); ++w)
      addLabel(voice, layout.labelFrames[w], "w" + std::to_string(w + 1));
    voice.stopFrames = layout.stopFrames;
    voice.sound =
        timeline::StreamSoundDef{wordVoiceFile(static_cast<int>(i + 1)), layout.frameCount};

    panel.placements.push_back(sliding("dim", dim, s, 0, 0, 0));
    panel.placements.push_back(sliding("sheet", sheet, s, 0, 0, 36));
    panel.placements.push_back(sliding("exitt", file.at("exittLook"), s, 1172, 32, 36));
    panel.placements.push_back(placed("voice", voice, s.open, s.open));
    // On the open frame only, so that a control the words do not need never shows.
    panel.placements.push_back(
        placed("previouswords", file.at("vocPreviousWords"), s.open, s.open, 64, 724));
    panel.placements.push_back(
        placed("morewords", file.at("vocMoreWords"), s.open, s.open, 1016, 724));
  }
  return file.json();
}

}  // namespace builder
