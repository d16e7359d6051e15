/*
 * Cuts the model line out of its track's sound, sets it beside the learner's samples and plots the
 * loudness and pitch of both, scaled to the longer so that equal columns mean equal times.
 */
#include "say_it/try_picture.h"

#include <algorithm>

#include "content/recorded_span.h"
#include "say_it/say_it_contract.h"
#include "speaking/loudness_outline.h"
#include "speaking/pitch_contour.h"

namespace say_it {

namespace {

struct Recording {
  // Held by reference, so the samples must outlive this view.
  const std::vector<float>& samples;
  int rate;
  double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

void draw(timeline::Stage& stage, const char* wave, const char* pitch, const Recording& r,
          double seconds) {
  // The shared length becomes a sample count at this recording's own rate: 2 seconds at 16000 is
  // 32000, even if it holds fewer.
  stage.at(wave).setPlotValues(
      speaking::loudnessOutline(r.samples, long(seconds * r.rate), kPlotColumns));
  stage.at(pitch).setPlotValues(
      speaking::pitchColumns(speaking::pitchContourOf(r.samples, r.rate), seconds, kPlotColumns));
}

}  // namespace

void pictureTheTry(course::Course& course, const course::Line& line,
                   const speaking::LineTry& tried) {
  timeline::Stage& stage = course.stage;
  const timeline::ClipDef& track = stage.at(line.track).def();
  std::vector<float> none;
  content::RecordedSpan model;
  auto start = track.frameOfLabel(line.segmentLabel);
  if (start && track.sound) {
    const double fps = course.content.framesPerSecond;
    const int end = course.tracks().endAfter(line.track, *start);
    // Frames count from 1, so frame 51 at 25 frames a second starts at 2 seconds.
    model = content::recordedSpanOf(course.content.folder / track.sound->file, (*start - 1) / fps,
                                    (end - 1) / fps);
  }
  const Recording modelRecording{model.samples, content::RecordedSpan::kRate};
  const Recording tryRecording{tried.samples, tried.rate};
  const double seconds = std::max(modelRecording.seconds(), tryRecording.seconds());
  draw(stage, kCardModelWave, kCardModelPitch, modelRecording, seconds);
  draw(stage, kCardTryWave, kCardTryPitch, tryRecording, seconds);
}

}  // namespace say_it
