/*
 * Decides how slowly a passage is spoken and on which frames its sentences start. passagesOf cuts
 * a clip at its step cues; choosePassageStretch then works from lengths at the natural rate, and
 * passageFits and layOutPassage from whole frames of the speech as made. All three weigh a passage
 * by the same sum of lead, speech, pauses and least tail, so passageFits and layOutPassage agree
 * on what is too long. They need at least one sentence, since the last one's silence is read
 * without a check.
 */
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

// The least and the longest silence after each sentence of a passage: a pause before the next
// sentence, and after the last its tail before the cue. A sentence the learner repeats is
// followed by at least its own length and a second, with the usual leeway above that.
struct Silences {
  std::vector<double> least, most;
};

// `repeated` may be shorter than the list, and a sentence it does not reach counts as not
// repeated. With pauses of 12 to 72 frames and repeatFrames of 24, a repeated sentence of 60
// frames needs 84, so its bounds become 84 to 144.
Silences silencesAfter(const std::vector<double>& speechFrames, const RepeatedSentences& repeated,
                       const NarrationPace& pace) {
  Silences s;
  for (size_t i = 0; i < speechFrames.size(); ++i) {
    const bool last = i + 1 == speechFrames.size();
    double least = last ? pace.minTailFrames : pace.minGapFrames;
    double most = last ? pace.maxTailFrames : pace.maxGapFrames;
    if (i < repeated.size() && repeated[i]) {
      double said = speechFrames[i] + pace.repeatFrames;
      if (said > least) {
        // Must come before `least` is replaced, as it needs the old value.
        most += said - least;
        least = said;
      }
    }
    s.least.push_back(least);
    s.most.push_back(most);
  }
  return s;
}

double sum(const std::vector<double>& values) {
  double total = 0;
  for (double v : values)
    total += v;
  return total;
}

// The frames a passage's speech and its pauses take when every pause between sentences is
// `pause` within its bounds, and the tail the least it may be.
double framesWithPauses(const std::vector<double>& speechFrames, const Silences& silences,
                        double pause, const NarrationPace& pace) {
  double frames = pace.leadFrames + sum(speechFrames) + silences.least.back();
  // Clamping means that a pause of 0 asks for the tightest layout, and one beyond the bounds adds
  // nothing more.
  for (size_t i = 0; i + 1 < speechFrames.size(); ++i)
    frames += std::clamp(pause, silences.least[i], silences.most[i]);
  return frames;
}

std::vector<double> asFrames(const std::vector<int>& speechFrames) {
  return {speechFrames.begin(), speechFrames.end()};
}

}  // namespace

PassageDoesNotFit::PassageDoesNotFit(const std::string& where, const std::string& problem)
    : BuildError(where + ": " + problem), where_(where) {}

std::vector<Passage> passagesOf(const NarrationRule& rule) {
  std::vector<Passage> passages;
  const int k = static_cast<int>(rule.stepCues.size());
  // k cues make k + 1 passages. Cues 100 and 250 with end frame 400 give 2 to 100, 101 to 250 and
  // 251 to 400, on slide frames 2, 3 and 4.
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
  // Slide frame 1 is the topic's start frame, so the first slide, on frame 2, is named slide 1.
  return name + " (slide " + std::to_string(passage.slide - 1) + ", \"" + heading + "\")";
}

double choosePassageStretch(const std::string& where, const Passage& passage,
                            const std::vector<double>& naturalSeconds,
                            const RepeatedSentences& repeated, const NarrationPace& pace) {
  // Whole frames round each sentence up by up to a frame.
  auto speech = [&](double stretch) {
    std::vector<double> frames;
    for (double s : naturalSeconds)
      frames.push_back(s * kFps * stretch + 1);
    return frames;
  };
  // Rounded because a quotient just under a whole number would lose a step if truncated. The
  // defaults give 2 steps, so 1.10, 1.05 and 1.00 are tried in that order.
  const int steps = static_cast<int>(std::round((pace.slowest - pace.fastest) / pace.step));
  // The pause outranks the slowness: 1.00 with the preferred pause is chosen before 1.10 with the
  // least one.
  for (int gap : {pace.preferredGapFrames, pace.minGapFrames}) {
    for (int i = steps; i >= 0; --i) {
      double stretch = pace.fastest + i * pace.step;
      std::vector<double> frames = speech(stretch);
      if (framesWithPauses(frames, silencesAfter(frames, repeated, pace), gap, pace) <=
          passage.frames()) {
        // Fitting rules out speech that is too long; this rules out speech that is too short. If
        // even the slowest speech with its longest silences falls short of the cue, no pace can
        // fill the passage.
        std::vector<double> slowest = speech(pace.slowest);
        Silences bounds = silencesAfter(slowest, repeated, pace);
        double most = pace.leadFrames + sum(slowest) + sum(bounds.most);
        if (most < passage.frames()) {
          throw PassageDoesNotFit(where, "its speech leaves " + seconds(passage.frames() - most) +
                                             " of silence even at the slowest pace; write more");
        }
        return stretch;
      }
    }
  }
  std::vector<double> quickest = speech(pace.fastest);
  // A pause of 0 is clamped up to each least pause. The lead is taken off both numbers in the
  // message, so they compare the speech with its room.
  double need = framesWithPauses(quickest, silencesAfter(quickest, repeated, pace), 0, pace);
  throw PassageDoesNotFit(where, "its speech needs " + seconds(need - pace.leadFrames) +
                                     ", the passage has room for " +
                                     seconds(passage.frames() - pace.leadFrames) +
                                     " even at the quickest pace; write less");
}

bool passageFits(const Passage& passage, const std::vector<int>& speechFrames,
                 const RepeatedSentences& repeated, const NarrationPace& pace) {
  std::vector<double> frames = asFrames(speechFrames);
  return framesWithPauses(frames, silencesAfter(frames, repeated, pace), 0, pace) <=
         passage.frames();
}

std::vector<int> layOutPassage(const std::string& where, const Passage& passage,
                               const std::vector<int>& speechFrames,
                               const RepeatedSentences& repeated, const NarrationPace& pace) {
  std::vector<double> frames = asFrames(speechFrames);
  const Silences silences = silencesAfter(frames, repeated, pace);
  const double tightest = framesWithPauses(frames, silences, 0, pace);
  if (tightest > passage.frames()) {
    throw PassageDoesNotFit(where, "its speech runs " + seconds(tightest - passage.frames()) +
                                       " past the room before its cue");
  }
  // The longest even pause that fits, in whole frames: each pause grows with it up to its own
  // longest, and the tail takes the rest.
  int pause = 0;
  const int longest =
      static_cast<int>(*std::max_element(silences.most.begin(), silences.most.end()));
  // Without the limit the loop would not end once each pause is at its longest and room remains.
  // Sentences of 100 and 80 frames in a passage of 250, with a lead of 12 and a least tail of 24,
  // leave a pause of 34, so they start 12 and 146 frames after the passage's start.
  while (pause < longest && framesWithPauses(frames, silences, pause + 1, pace) <= passage.frames())
    ++pause;
  std::vector<int> starts;
  int frame = passage.start + pace.leadFrames;
  for (size_t i = 0; i < speechFrames.size(); ++i) {
    starts.push_back(frame);
    if (i + 1 < speechFrames.size())
      frame += speechFrames[i] +
               static_cast<int>(std::clamp<double>(pause, silences.least[i], silences.most[i]));
  }
  const int tail = passage.end - frame - speechFrames.back();
  if (tail > silences.most.back()) {
    throw PassageDoesNotFit(
        where, "its speech leaves " + seconds(tail) + " of silence before its cue; write more");
  }
  return starts;
}

}  // namespace builder
