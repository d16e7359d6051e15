#include "grammar_clips.h"

#include <algorithm>
#include <cmath>
#include "course/course_contract.h"

namespace builder {

using nlohmann::json;

namespace {

// The slide clip's own space, and its palette.
constexpr int kWidth = 960;
constexpr int kHeight = 620;
constexpr int kMargin = 40;
constexpr const char* kDeep = "#1d5c63";
constexpr const char* kPaper = "#fbf7ee";
constexpr const char* kInk = "#23343a";
constexpr const char* kPoint = "#c4501b";
constexpr const char* kAccent = "#e07a2f";

constexpr int kHeaderHeight = 104;
constexpr int kExampleTop = 244;
constexpr int kExampleRow = 58;
constexpr int kExampleStep = 68;
constexpr int kExampleTextLeft = 70;
constexpr int kExampleSizes[] = {26, 24, 22, 20};

struct Box {
  int x, y, w, h;
};

struct ControlLook {
  const char* name;
  const char* label;
  Box box;  // where the slide clip places it
  const char* up;
  const char* over;
  const char* down;
  const char* ink;
  int size;
};

// The start control's oranges are deeper than the accent, so that its white label reads in every
// look.
constexpr ControlLook kStartLook{"grammarStartLook", "Start \u25b6", {360, 384, 240, 76}, "#a94f12",
                                 "#b95a18",          "#8a4210",      "#ffffff",           28};
constexpr ControlLook kNextLook{"grammarNextLook", "Next \u25b6", {750, 540, 170, 56}, kDeep,
                                "#2a7d86",         "#14444a",     "#ffffff",           22};
constexpr ControlLook kPrevLook{"grammarPrevLook",
                                "\u25c0 Back",
                                {40, 540, 170, 56},
                                "#e6ddcc",
                                "#efe7d8",
                                "#d3c7b1",
                                kInk,
                                22};

json rect(Box b, const char* color, int radius, int first, int last) {
  return {{"type", "rect"}, {"x", b.x},       {"y", b.y},         {"w", b.w},
          {"h", b.h},       {"color", color}, {"radius", radius}, {"frames", {first, last}}};
}

json text(Box b, const std::string& words, int size, const char* color, bool bold,
          const char* align, int frame) {
  return {
      {"type", "text"},          {"x", b.x},     {"y", b.y},       {"w", b.w},     {"h", b.h},
      {"text", words},           {"size", size}, {"color", color}, {"bold", bold}, {"align", align},
      {"frames", {frame, frame}}};
}

json lookClip(const ControlLook& look) {
  Box b{0, 0, look.box.w, look.box.h};
  json graphics = json::array();
  for (auto [state, color] : {std::pair{"up", look.up}, {"over", look.over}, {"down", look.down}}) {
    json r = rect(b, color, b.h / 2, 1, 1);
    r["state"] = state;
    graphics.push_back(r);
  }
  graphics.push_back(text(b, look.label, look.size, look.ink, true, "center", 1));
  return {{"frames", 1}, {"button", true}, {"graphics", graphics}};
}

json placement(const std::string& name, const std::string& clip, int first, int last, Box at) {
  return {{"name", name}, {"clip", clip}, {"frames", {first, last}}, {"x", at.x}, {"y", at.y}};
}

// An example on its row: the sentence in runs, the point in bold and in colour, side by side on
// one line as the app measures them at the size it draws; smaller type where the sentence would
// not fit.
void addExample(json& graphics, const std::string& example, int row, int frame,
                const TextWidth& width) {
  const std::vector<std::string> pieces = examplePieces(example);
  const int y = kExampleTop + row * kExampleStep;
  graphics.push_back(
      rect({kMargin, y, kWidth - 2 * kMargin, kExampleRow}, "#ffffff", 14, frame, frame));
  graphics.push_back(rect({kMargin, y, 8, kExampleRow}, kAccent, 4, frame, frame));
  const int room = kWidth - kMargin - 24 - kExampleTextLeft;
  int size = kExampleSizes[0];
  for (int candidate : kExampleSizes) {
    size = candidate;
    int total = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
      total += width(pieces[i], candidate, i % 2 == 1);
    if (total <= room) break;
  }
  json runs = json::array();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;  // the sentence opens or closes on its point
    const bool point = i % 2 == 1;
    runs.push_back({{"text", pieces[i]}, {"bold", point}, {"color", point ? kPoint : kInk}});
  }
  graphics.push_back({{"type", "text"},
                      {"x", kExampleTextLeft},
                      {"y", y},
                      {"w", room},
                      {"h", kExampleRow},
                      {"runs", runs},
                      {"size", size},
                      {"align", "left"},
                      {"frames", {frame, frame}}});
}

json startFrame(const GrammarTopic& topic, int slideCount, int narrationFrames) {
  json g = json::array();
  g.push_back(rect({0, 0, kWidth, kHeight}, kDeep, 28, 1, 1));
  g.push_back(rect({kMargin, 470, kWidth - 2 * kMargin, 2}, "#3f7f86", 1, 1, 1));
  g.push_back(text({0, 96, kWidth, 40}, "Grammar \u00b7 Topic " + std::to_string(topic.number), 22,
                   "#a8d5cf", true, "center", 1));
  g.push_back(text({60, 140, kWidth - 120, 110}, topic.title, 46, "#ffffff", true, "center", 1));
  g.push_back(
      text({100, 262, kWidth - 200, 96}, topic.invitation, 24, "#e8f4f2", false, "center", 1));
  int minutes = std::max(
      1, static_cast<int>(std::lround(narrationFrames / double(course::kFramesPerSecond) / 60.0)));
  g.push_back(text({0, 490, kWidth, 50},
                   std::to_string(slideCount) + " slides \u00b7 about " + std::to_string(minutes) +
                       (minutes == 1 ? " minute" : " minutes") + " of listening",
                   20, "#a8d5cf", false, "center", 1));
  return g;
}

void addSlide(json& g, const GrammarSlide& slide, int frame, int slideNumber, int slideCount,
              const TextWidth& width) {
  g.push_back(rect({0, 0, kWidth, kHeight}, kPaper, 28, frame, frame));
  g.push_back(rect({0, 0, kWidth, kHeaderHeight}, kDeep, 28, frame, frame));
  g.push_back(rect({0, kHeaderHeight - 40, kWidth, 40}, kDeep, 0, frame, frame));
  g.push_back(
      text({kMargin, 0, 760, kHeaderHeight}, slide.heading, 32, "#ffffff", true, "left", frame));
  g.push_back(text({800, 0, kWidth - 800 - kMargin, kHeaderHeight},
                   std::to_string(slideNumber) + " / " + std::to_string(slideCount), 20, "#a8d5cf",
                   false, "right", frame));
  g.push_back(text({kMargin, kHeaderHeight + 14, kWidth - 2 * kMargin, 120}, slide.rule, 25, kInk,
                   false, "left", frame));
  for (size_t i = 0; i < slide.examples.size(); ++i)
    addExample(g, slide.examples[i], static_cast<int>(i), frame, width);
}

json slideClip(const GrammarTopic& topic, int narrationFrames, const TextWidth& width) {
  const int frames = static_cast<int>(topic.slides.size()) + 1;
  json graphics = startFrame(topic, frames - 1, narrationFrames);
  for (int f = 2; f <= frames; ++f)
    addSlide(graphics, topic.slides[f - 2], f, f - 1, frames - 1, width);
  json children = json::array();
  children.push_back(placement("startg", kStartLook.name, 1, 1, kStartLook.box));
  children.push_back(placement("nextgarmar6", kNextLook.name, 2, frames, kNextLook.box));
  // Back from the first slide would only leave the show: it is offered from the second on.
  children.push_back(placement("Prevgarmar6", kPrevLook.name, 3, frames, kPrevLook.box));
  if (topic.number == 4) {
    // Two objects of topic 4 that nothing shows or uses.
    children.push_back(placement("z2", "grammarEmpty", 1, frames, {0, 0, 0, 0}));
    children.push_back(placement("z3", "grammarEmpty", 1, frames, {0, 0, 0, 0}));
  }
  return {{"frames", frames}, {"graphics", graphics}, {"children", children}};
}

}  // namespace

std::string narrationClipName(const NarrationRule& rule) {
  return "grammarNarration_" + rule.name;
}

std::string narrationSoundFile(const NarrationRule& rule) {
  return "generated/grammar-" + rule.name + ".opus";
}

std::vector<std::pair<int, std::string>> passageLabels(const NarrationRule& rule) {
  std::vector<std::pair<int, std::string>> labels;
  for (int k = 1; k <= static_cast<int>(rule.stepCues.size()); ++k)
    labels.emplace_back(passageLabelFrame(rule, k), passageLabel(k));
  return labels;
}

json grammarClips(const std::vector<GrammarTopic>& topics,
                  const std::vector<BuiltNarration>& narration, const TextWidth& width) {
  json clips = json::object();
  std::vector<int> topicFrames(topics.size() + 1, 0);
  for (const BuiltNarration& n : narration) {
    json labels = json::array();
    for (const auto& [frame, label] : n.labels)
      labels.push_back({frame, label});
    json clip = {{"frames", n.rule->endFrame}, {"labels", labels}};
    if (!n.soundFile.empty()) {
      clip["sound"] = {{"file", n.soundFile}, {"frames", n.rule->endFrame}};
      if (n.rule->topic < static_cast<int>(topicFrames.size()))
        topicFrames[n.rule->topic] = n.rule->endFrame;
    }
    clips[narrationClipName(*n.rule)] = clip;
  }
  for (const GrammarTopic& topic : topics) {
    clips["grammarSlides" + std::to_string(topic.number)] =
        slideClip(topic, topicFrames[topic.number], width);
  }
  for (const ControlLook& look : {kStartLook, kNextLook, kPrevLook})
    clips[look.name] = lookClip(look);
  clips["grammarEmpty"] = {{"frames", 1}};
  return {{"clips", clips}};
}

}  // namespace builder
