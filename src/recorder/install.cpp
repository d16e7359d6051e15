// The recorder panel `Recordd`: closed on frame 1, opening on 2 to 17, open on 18, closing from
// 19 round to 1.
#include <cmath>
#include <string>

#include "content/content_error.h"
#include "course/shared_steps.h"
#include "recorder/recorder.h"
#include "recorder/voice_recorder.h"

namespace recorder {

namespace {

using timeline::PointerEvent;
using timeline::PointerEventType;
using timeline::PointerHandler;

// A recording ends by itself after two minutes, counted by the recording message, which plays
// from its frame 2 while a recording runs.
constexpr int kLongestRecordingSeconds = 120;

struct Panel {
  course::Course& course;
  VoiceRecorder recorder;
  explicit Panel(course::Course& c) : course(c), recorder(c) {}
};

void onClose(Panel& p, const PointerEvent&, int) {
  p.course.stage.at(kPanel).gotoAndPlay(kFirstClosingFrame);
}
void onRecordClicked(Panel& p, const PointerEvent& e, int) {
  p.recorder.onRecord(&e);
}
void onPlayClicked(Panel& p, const PointerEvent& e, int) {
  p.recorder.onPlay(&e);
}

void openFrame(Panel& p, timeline::Clip& self) {
  timeline::Stage& stage = p.course.stage;
  VoiceRecorder& r = p.recorder;
  timeline::Clip& close = stage.at(panelPart(kClose));
  close.setHandCursor(true);
  course::playOnUnderThePointer(close, p, PointerEventType::MouseOut);
  close.on(PointerEventType::Click, PointerHandler(&onClose, p));
  self.stop();
  r.makeAnew();
  r.showMicrophoneLine();
  stage.at(panelPart("rec_lab")).setPointerEvents(false);
  stage.at(panelPart("play_lab")).setPointerEvents(false);
  stage.at(panelPart("rec_btn")).on(PointerEventType::Click, PointerHandler(&onRecordClicked, p));
  stage.at(panelPart("play_btn")).on(PointerEventType::Click, PointerHandler(&onPlayClicked, p));
  r.hidePlayUI();
  r.init();
}

// Ends a recording that runs too long as a click on the record control would; a playback of
// the previous recording running meanwhile is stopped first, as its control would stop it.
void longestRecordingReached(Panel& p) {
  VoiceRecorder& r = p.recorder;
  if (!r.recMode) return;
  if (r.playMode) r.onPlay();
  r.onRecord();
}

// The frame of the recording message on which two minutes have gone by since its frame 2.
int recordingLimitFrame(const course::Course& course) {
  const int frame =
      2 + static_cast<int>(std::lround(kLongestRecordingSeconds * course.content.framesPerSecond));
  const timeline::ClipDef* panel = course.content.clip(kPanel);
  const timeline::Placement* message = nullptr;
  if (panel) {
    for (const auto& placement : panel->placements) {
      if (placement.name == "rec_mesg") message = &placement;
    }
  }
  if (!message || message->clip->frameCount < frame) {
    throw content::ContentError("clips.Recordd: \"children\": \"rec_mesg\": needs at least " +
                                std::to_string(frame) + " frames, to count the longest recording");
  }
  return frame;
}

}  // namespace

void install(course::Course& course) {
  Panel& panel = course.keep<Panel>(course);
  auto& cues = course.stage.cues();
  cues.add(kPanel, 1, [](timeline::Clip& self) { self.stop(); });
  // Sent back through its opening frames, or closing: nothing may go on recording or playing
  // behind a panel the learner cannot use.
  cues.add(kPanel, kFirstOpeningFrame, [&panel](timeline::Clip&) { panel.recorder.endWhatRuns(); });
  cues.add(kPanel, kFirstClosingFrame, [&panel](timeline::Clip&) { panel.recorder.endWhatRuns(); });
  cues.add(kPanel, kOpenFrame, [&panel](timeline::Clip& self) { openFrame(panel, self); });
  cues.add(panelPart("rec_mesg"), recordingLimitFrame(course),
           [&panel](timeline::Clip&) { longestRecordingReached(panel); });
}

}  // namespace recorder
