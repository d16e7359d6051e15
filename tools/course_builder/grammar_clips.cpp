/*
 * Lays out the grammar clips as graphics and placements on numbered frames. Narration clips go in
 * first and yield the length of each topic's recording, which the start frame turns into minutes.
 * The controls' looks and the empty clip follow, since the slide clips look them up by name when
 * they place them. In a slide clip, frame 1 is the start page and slide n stands on frame n + 1.
 * Example sentences are measured through the caller's width function, so that their type size can
 * be chosen here.
 */
#include "grammar_clips.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "clip_writer.h"
#include "course/course_contract.h"

namespace builder {

using nlohmann::json;
using timeline::ClipDef;
using timeline::Colour;
using timeline::Graphic;
using timeline::Rect;

namespace {

constexpr Graphic::Align kLeft = Graphic::Align::Left;
constexpr Graphic::Align kCentre = Graphic::Align::Centre;
constexpr Graphic::Align kRight = Graphic::Align::Right;

// The slide clip's own space, and its palette.
constexpr int kWidth = 960;
constexpr int kHeight = 620;
constexpr int kMargin = 40;
constexpr Colour kDeep = colour("#1d5c63");
constexpr Colour kPaper = colour("#fbf7ee");
constexpr Colour kInk = colour("#23343a");
constexpr Colour kPoint = colour("#c4501b");
constexpr Colour kAccent = colour("#e07a2f");
constexpr Colour kWhite = colour("#ffffff");
constexpr Colour kPale = colour("#a8d5cf");

constexpr int kHeaderHeight = 104;
// Rows start at 244, 312, 380 and 448, each 58 high with a gap of 10. The fourth ends at 506,
// above the Back and Next controls at 540; a fifth would end at 574 and run into them.
constexpr int kExampleTop = 244;
constexpr int kExampleRow = 58;
constexpr int kExampleStep = 68;
constexpr int kExampleTextLeft = 70;
// Kept from largest to smallest, because the first size that fits is taken.
constexpr int kExampleSizes[] = {26, 24, 22, 20};

// One control in its three states. The box serves twice: its width and height shape the look's own
// clip, and its x and y place that clip on the slides.
struct ControlLook {
  const char* name;
  const char* label;
  Rect box;  // where the slide clip places it
  Colour up;
  Colour over;
  Colour down;
  Colour ink;
  int size;
};

// The start control's oranges are deeper than the accent, so that its white label reads in every
// look.
constexpr ControlLook kStartLook{"grammarStartLook",
                                 "Start \u25b6",
                                 {360, 384, 240, 76},
                                 colour("#a94f12"),
                                 colour("#b95a18"),
                                 colour("#8a4210"),
                                 kWhite,
                                 28};
constexpr ControlLook kNextLook{"grammarNextLook",
                                "Next \u25b6",
                                {750, 540, 170, 56},
                                kDeep,
                                colour("#2a7d86"),
                                colour("#14444a"),
                                kWhite,
                                22};
constexpr ControlLook kPrevLook{"grammarPrevLook",
                                "\u25c0 Back",
                                {40, 540, 170, 56},
                                colour("#e6ddcc"),
                                colour("#efe7d8"),
                                colour("#d3c7b1"),
                                kInk,
                                22};

Graphic rect(Rect b, Colour fill, int radius, int frame) {
  return onFrames(rectGraphic(b, fill, radius), frame, frame);
}

Graphic text(Rect b, const std::string& words, int size, Colour ink, bool bold,
             Graphic::Align align, int frame) {
  return onFrames(textGraphic(b, words, size, ink, bold, align), frame, frame);
}

void lookClip(ClipFile& file, const ControlLook& look) {
  // Drawn from the origin, because the placement adds the position; using the box's own x and y
  // here would shift the control twice.
  Rect b{0, 0, look.box.w, look.box.h};
  ClipDef& clip = file.add(look.name);
  clip.button = true;
  for (auto [state, fill] : {std::pair{Graphic::ButtonState::Up, look.up},
                             {Graphic::ButtonState::Over, look.over},
                             {Graphic::ButtonState::Down, look.down}}) {
    // A radius of half the height gives round ends: 38 for the start control's 76.
    Graphic r = rect(b, fill, static_cast<int>(b.h) / 2, 1);
    r.state = state;
    clip.graphics.push_back(r);
  }
  clip.graphics.push_back(text(b, look.label, look.size, look.ink, true, kCentre, 1));
}

// An example on its row: the sentence in runs, the point in bold and in colour, side by side on
// one line as the app measures them at the size it draws; smaller type where the sentence would
// not fit.
void addExample(std::vector<Graphic>& graphics, const std::string& example, int row, int frame,
                const TextWidth& width) {
  // Pieces alternate: even places hold plain words, odd places the point. An empty piece keeps its
  // place, so that this parity holds for the pieces after it.
  const std::vector<std::string> pieces = examplePieces(example);
  const int y = kExampleTop + row * kExampleStep;
  graphics.push_back(
      rect({kMargin, double(y), kWidth - 2 * kMargin, kExampleRow}, colour("#ffffff"), 14, frame));
  graphics.push_back(rect({kMargin, double(y), 8, kExampleRow}, kAccent, 4, frame));
  // The width left for the sentence: 960 - 40 - 24 - 70 = 826, which ends the text 24 short of the
  // card's right edge.
  const int room = kWidth - kMargin - 24 - kExampleTextLeft;
  // Bold pieces are measured as bold, since the weight changes their width. If a sentence takes
  // 850 at size 26 and 785 at 24, it gets 24; if no size fits the room, the last one tried, 20,
  // stays.
  int size = kExampleSizes[0];
  for (int candidate : kExampleSizes) {
    size = candidate;
    int total = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
      total += width(pieces[i], candidate, i % 2 == 1);
    if (total <= room) break;
  }
  std::vector<timeline::TextRun> runs;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;  // the sentence opens or closes on its point
    const bool point = i % 2 == 1;
    runs.push_back({pieces[i], point, point ? kPoint : kInk});
  }
  // The runs name their own style; the graphic's own is the loader's default, black.
  graphics.push_back(onFrames(runsGraphic({kExampleTextLeft, double(y), room, kExampleRow},
                                          std::move(runs), size, colour("#000000")),
                              frame, frame));
}

void startFrame(std::vector<Graphic>& g, const GrammarTopic& topic, int slideCount,
                int narrationFrames) {
  g.push_back(rect({0, 0, kWidth, kHeight}, kDeep, 28, 1));
  g.push_back(rect({kMargin, 470, kWidth - 2 * kMargin, 2}, colour("#3f7f86"), 1, 1));
  g.push_back(text({0, 96, kWidth, 40}, "Grammar \u00b7 Topic " + std::to_string(topic.number), 22,
                   kPale, true, kCentre, 1));
  g.push_back(text({60, 140, kWidth - 120, 110}, topic.title, 46, kWhite, true, kCentre, 1));
  g.push_back(text({100, 262, kWidth - 200, 96}, topic.invitation, 24, colour("#e8f4f2"), false,
                   kCentre, 1));
  // Rounded to the nearest minute, but at least 1: a narration of 100 seconds gives 2, one of 80
  // gives 1, and so does a topic without a recording, whose length is 0.
  int minutes = std::max(1, static_cast<int>(std::lround(narrationFrames / double(course::kFramesPerSecond) / 60.0)));
  g.push_back(text({0, 490, kWidth, 50},
                   std::to_string(slideCount) + " slides \u00b7 about " + std::to_string(minutes) +
                       (minutes == 1 ? " minute" : " minutes") + " of listening",
                   20, kPale, false, kCentre, 1));
}

void addSlide(std::vector<Graphic>& g, const GrammarSlide& slide, int frame, int slideNumber,
              int slideCount, const TextWidth& width) {
  g.push_back(rect({0, 0, kWidth, kHeight}, kPaper, 28, frame));
  g.push_back(rect({0, 0, kWidth, kHeaderHeight}, kDeep, 28, frame));
  // Squares off the header's lower corners: the strip covers 64 to 104, which is more than the
  // corner radius of 28, so only the top stays round.
  g.push_back(rect({0, kHeaderHeight - 40, kWidth, 40}, kDeep, 0, frame));
  g.push_back(
      text({kMargin, 0, 760, kHeaderHeight}, slide.heading, 32, kWhite, true, kLeft, frame));
  g.push_back(text({800, 0, kWidth - 800 - kMargin, kHeaderHeight},
                   std::to_string(slideNumber) + " / " + std::to_string(slideCount), 20, kPale,
                   false, kRight, frame));
  // This box runs from 118 to 238, just above the first example row at 244; a taller one would
  // reach into the examples.
  g.push_back(text({kMargin, kHeaderHeight + 14, kWidth - 2 * kMargin, 120}, slide.rule, 25, kInk,
                   false, kLeft, frame));
  for (size_t i = 0; i < slide.examples.size(); ++i)
    addExample(g, slide.examples[i], static_cast<int>(i), frame, width);
}

void slideClip(ClipFile& file, const GrammarTopic& topic, int narrationFrames,
               const TextWidth& width) {
  // One frame more than there are slides, for the start page. With 5 slides the clip has 6 frames,
  // and frame 2 shows slides[0] as "1 / 5".
  const int frames = static_cast<int>(topic.slides.size()) + 1;
  ClipDef& clip = file.add("grammarSlides" + std::to_string(topic.number), frames);
  startFrame(clip.graphics, topic, frames - 1, narrationFrames);
  for (int f = 2; f <= frames; ++f)
    addSlide(clip.graphics, topic.slides[f - 2], f, f - 1, frames - 1, width);
  // A control that starts on frame 1 stays on that frame alone; the others stay from their first
  // frame to the clip's last.
  auto control = [&](const char* name, const ControlLook& look, int first) {
    clip.placements.push_back(
        placed(name, file.at(look.name), first, first == 1 ? 1 : frames, look.box.x, look.box.y));
  };
  control("startg", kStartLook, 1);
  // Next remains on the last slide too.
  control("nextgarmar6", kNextLook, 2);
  // Back from the first slide would only leave the show: it is offered from the second on.
  control("Prevgarmar6", kPrevLook, 3);
  if (topic.number == 4) {
    // Two objects of topic 4 that nothing shows or uses.
    clip.placements.push_back(placed("z2", file.at("grammarEmpty"), 1, frames));
    clip.placements.push_back(placed("z3", file.at("grammarEmpty"), 1, frames));
  }
}

}  // namespace

std::string narrationClipName(const NarrationRule& rule) {
  return "grammarNarration_" + rule.name;
}

std::string narrationSoundFile(const NarrationRule& rule) {
  return "generated/grammar-" + rule.name + ".opus";
}

// Passages count from 1, in the order of the step cues: three cues give passages 1, 2 and 3, and a
// rule without cues gives an empty list.
std::vector<std::pair<int, std::string>> passageLabels(const NarrationRule& rule) {
  std::vector<std::pair<int, std::string>> labels;
  for (int k = 1; k <= static_cast<int>(rule.stepCues.size()); ++k)
    labels.emplace_back(passageLabelFrame(rule, k), passageLabel(k));
  return labels;
}

json grammarClips(const std::vector<GrammarTopic>& topics,
                  const std::vector<BuiltNarration>& narration, const TextWidth& width) {
  ClipFile file;
  // One entry more than there are topics, so that a topic's number is its index; the numbers must
  // therefore run no higher than the count of topics. Entry 0 belongs to no slide clip, and a
  // topic that never speaks keeps 0.
  std::vector<int> topicFrames(topics.size() + 1, 0);
  for (const BuiltNarration& n : narration) {
    ClipDef& clip = file.add(narrationClipName(*n.rule), n.rule->endFrame);
    for (const auto& [frame, label] : n.labels)
      addLabel(clip, frame, label);
    if (!n.soundFile.empty()) {
      // The sound lasts as long as the clip's frames, and that length also stands for the topic's
      // listening time. If several speaking clips share a topic, the last one's length counts.
      clip.sound = timeline::StreamSoundDef{n.soundFile, n.rule->endFrame};
      if (n.rule->topic < static_cast<int>(topicFrames.size()))
        topicFrames[n.rule->topic] = n.rule->endFrame;
    }
  }
  for (const ControlLook& look : {kStartLook, kNextLook, kPrevLook})
    lookClip(file, look);
  // Has to be in the file before the slide clips are made, as topic 4 places it twice.
  file.add("grammarEmpty");
  for (const GrammarTopic& topic : topics)
    slideClip(file, topic, topicFrames[topic.number], width);
  return file.json();
}

}  // namespace builder
