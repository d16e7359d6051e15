/*
 * Describes the vocabulary panel as JSON clips: one panel clip whose timeline holds every section,
 * and the clips its children refer to by name. vocabularyClips walks kSections and takes the sheet
 * and voice at the same index, so both vectors need an entry for each section, in lesson order
 * from 1. layOutWordVoice runs earlier, because its frames also place the speech in the recording;
 * clip and sound file must agree on them.
 */
#include "vocabulary_clips.h"

#include <cmath>
#include <cstdio>

#include "vocabulary/section_frames.h"

namespace builder {

namespace {

// The voice goes on a frame past the speech, so the last syllable is never cut.
constexpr int kTailFrames = 1;

nlohmann::json closeControl() {
  // A glow that rises and fades back to the plain look on frame 1, where it rests: however fast
  // the pointer passes, it never stays lit.
  nlohmann::json graphics = nlohmann::json::array();
  graphics.push_back({{"type", "rect"},
                      {"x", 0},
                      {"y", 0},
                      {"w", 48},
                      {"h", 48},
                      {"color", "#eaf1f6"},
                      {"radius", 24}});
  // Frames 2 to 6 take one shade each, so this table and the loop bounds have to change together.
  const char* shades[] = {"#e0705c33", "#e0705c99", "#e0705ccc", "#e0705c99", "#e0705c33"};
  for (int f = 2; f <= 6; ++f) {
    graphics.push_back({{"type", "rect"},
                        {"x", 0},
                        {"y", 0},
                        {"w", 48},
                        {"h", 48},
                        {"color", shades[f - 2]},
                        {"radius", 24},
                        {"frames", {f, f}}});
  }
  graphics.push_back(
      {{"type", "image"}, {"file", "art/ui/close.png"}, {"x", 9}, {"y", 9}, {"w", 30}, {"h", 30}});
  return {{"frames", 6}, {"autoPlay", false}, {"stopFrames", {1}}, {"graphics", graphics}};
}

// A layer that comes in over the opening frames and goes over the closing frames: `shift` is
// how far below its place it starts and ends.
nlohmann::json sliding(const std::string& name, const std::string& clip,
                       const vocabulary::SectionFrames& s, double x, double y, double shift) {
  const int first = s.rest + 1, last = s.back - 1;
  // Most of the way in the first half, then settling: it eases out.
  const int middle = first + static_cast<int>(std::lround((s.open - first) * 0.45));
  return {{"name", name},
          {"clip", clip},
          {"frames", {first, last}},
          {"x", x},
          {"y", y + shift},
          {"alpha", 0},
          {"keys",
           {{{"frame", middle}, {"alpha", 0.85}, {"y", y + shift * 0.2}},
            {{"frame", s.open}, {"alpha", 1}, {"y", y}},
            {{"frame", last}, {"alpha", 0}, {"y", y + shift * 0.6}}}}};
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

nlohmann::json vocabularyClips(const std::vector<SheetClips>& sheets,
                               const std::vector<WordVoiceLayout>& voices) {
  using vocabulary::kSections;
  nlohmann::json clips;
  nlohmann::json labels = nlohmann::json::array();
  nlohmann::json children = nlohmann::json::array();
  for (size_t i = 0; i < kSections.size(); ++i) {
    const vocabulary::SectionFrames& s = kSections[i];
    const std::string k = std::to_string(i + 1);
    labels.push_back({s.rest, "textls" + k});
    children.push_back(sliding("dim", "vocDim", s, 0, 0, 0));
    children.push_back(sliding("sheet", "vocSheet" + k, s, 0, 0, 36));
    children.push_back(sliding("exitt", "exittLook", s, 1172, 32, 36));
    children.push_back({{"name", "voice"}, {"clip", "vocVoice" + k}, {"frames", {s.open, s.open}}});

    clips["vocSheet" + k] = sheets.at(i).sheet;
    // Word clips share one set of names with all the other clips, so a repeated name would replace
    // an earlier clip; layOutSheet puts the lesson number in each.
    for (const auto& [name, def] : sheets.at(i).words)
      clips[name] = def;
    const WordVoiceLayout& voice = voices.at(i);
    // Made an array up front so that a section without words gives an empty list, not null.
    nlohmann::json wordLabels = nlohmann::json::array();
    // Labels count from 1, as layOutSheet does: w1 speaks the word shown by word1.
    for (size_t w = 0; w < voice.labelFrames.size(); ++w)
      wordLabels.push_back({voice.labelFrames[w], "w" + std::to_string(w + 1)});
    clips["vocVoice" + k] = {
        {"frames", voice.frameCount},
        {"autoPlay", false},
        {"labels", wordLabels},
        {"stopFrames", voice.stopFrames},
        {"sound",
         {{"file", wordVoiceFile(static_cast<int>(i + 1))}, {"frames", voice.frameCount}}}};
  }
  clips["voc"] = {{"frames", vocabulary::kPanelFrames}, {"labels", labels}, {"children", children}};
  clips["vocDim"] = {{"frames", 1},
                     {"graphics",
                      {{{"type", "rect"},
                        {"x", 0},
                        {"y", 0},
                        {"w", 1280},
                        {"h", 800},
                        {"color", "#0f1c2899"},
                        {"radius", 0}}}}};
  clips["exittLook"] = closeControl();
  return {{"clips", clips}};
}

}  // namespace builder
