#include "grammar_passage_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "course/course_contract.h"

namespace builder {

namespace {

constexpr double kFps = course::kFramesPerSecond;

std::string seconds(double frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", frames / kFps);
  return text;
}

// Room for speech and pauses: the passage less the lead and the least tail.
int roomOf(const Passage& passage, const NarrationPace& pace) {
  return passage.frames() - pace.leadFrames - pace.minTailFrames;
}

}  // namespace

PassageDoesNotFit::PassageDoesNotFit(const std::string& where, const std::string& problem)
    : BuildError(where + ": " + problem), where_(where) {}

std::vector<Passage> passagesOf(const NarrationRule& rule) {
  std::vector<Passage> passages;
  const int k = static_cast<int>(rule.stepCues.size());
  for (int p = 0; p <= k; ++p) {
    Passage passage;
    passage.label = p == 0 ? "" : passageLabel(p);
    passage.slide = p + 2;
    passage.start = p == 0 ? kFirstPassageFrame : passageLabelFrame(rule, p);
    passage.end = p < k ? rule.stepCues[p] : rule.endFrame;
    passages.push_back(passage);
  }
  return passages;
}

std::string passageName(int topic, const Passage& passage, const std::string& heading) {
  std::string name = "topic " + std::to_string(topic) + ", passage ";
  name += passage.label.empty() ? "from frame " + std::to_string(passage.start)
                                : "\"" + passage.label + "\"";
  return name + " (slide " + std::to_string(passage.slide - 1) + ", \"" + heading + "\")";
}

double choosePassageStretch(const std::string& where, const Passage& passage,
                            const std::vector<double>& naturalSeconds, const NarrationPace& pace) {
  const int gaps = static_cast<int>(naturalSeconds.size()) - 1;
  double natural = 0;
  for (double s : naturalSeconds)
    natural += s * kFps;
  // Whole frames round each sentence up by up to a frame.
  auto speech = [&](double stretch) { return natural * stretch + naturalSeconds.size(); };
  const int room = roomOf(passage, pace);
  const int steps = static_cast<int>(std::round((pace.slowest - pace.fastest) / pace.step));
  for (int gap : {pace.preferredGapFrames, pace.minGapFrames}) {
    for (int i = steps; i >= 0; --i) {
      double stretch = pace.fastest + i * pace.step;
      if (speech(stretch) + gaps * gap <= room) {
        double most =
            speech(pace.slowest) + gaps * pace.maxGapFrames + pace.leadFrames + pace.maxTailFrames;
        if (most < passage.frames()) {
          throw PassageDoesNotFit(where, "its speech leaves " + seconds(passage.frames() - most) +
                                             " of silence even at the slowest pace; write more");
        }
        return stretch;
      }
    }
  }
  throw PassageDoesNotFit(where, "its speech needs " +
                                     seconds(speech(pace.fastest) + gaps * pace.minGapFrames) +
                                     ", the passage has room for " + seconds(room) +
                                     " even at the quickest pace; write less");
}

bool passageFits(const Passage& passage, const std::vector<int>& speechFrames,
                 const NarrationPace& pace) {
  int need = (static_cast<int>(speechFrames.size()) - 1) * pace.minGapFrames;
  for (int f : speechFrames)
    need += f;
  return need <= roomOf(passage, pace);
}

std::vector<int> layOutPassage(const std::string& where, const Passage& passage,
                               const std::vector<int>& speechFrames, const NarrationPace& pace) {
  const int gaps = static_cast<int>(speechFrames.size()) - 1;
  int speech = 0;
  for (int f : speechFrames)
    speech += f;
  const int room = roomOf(passage, pace);
  const int spare = room - speech;
  if (spare < gaps * pace.minGapFrames) {
    throw PassageDoesNotFit(where, "its speech runs " + seconds(gaps * pace.minGapFrames - spare) +
                                       " past the room before its cue");
  }
  const int gap = gaps > 0 ? std::min(pace.maxGapFrames, spare / gaps) : 0;
  const int tail = pace.minTailFrames + spare - gap * gaps;
  if (tail > pace.maxTailFrames) {
    throw PassageDoesNotFit(
        where, "its speech leaves " + seconds(tail) + " of silence before its cue; write more");
  }
  std::vector<int> starts;
  int frame = passage.start + pace.leadFrames;
  for (int f : speechFrames) {
    starts.push_back(frame);
    frame += f + gap;
  }
  return starts;
}

}  // namespace builder
