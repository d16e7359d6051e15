// The classic voices follow the pace they are given: festival's HTS voice in its worker, line
// after line, and flite's kal16 on top of its own slower stretch.
#include <gtest/gtest.h>

#include "course_builder/flite_speech.h"
#include "course_builder/line_speech.h"
#include "course_builder/speech_worker.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_kal16(const char* voxdir);
void unregister_cmu_us_kal16(cst_voice* vox);
}

namespace {

const char kLine[] = "Hi, Tom. My name is Anna. It's nice to meet you.";

// As the builder measures a line: trimmed of its silent ends.
double secondsOf(const builder::RawSpeech& speech) {
  return builder::processSpeech(speech).seconds;
}

// The builder speaks every line at the natural rate first and then at its track's pace, in the
// same worker: each line must come out at the pace asked for, not the first line's.
TEST(ClassicVoices, TheHtsVoiceTakesEachLinesPaceInTheSameWorker) {
  builder::SpeechWorker worker("festival", {COURSE_FESTIVAL_WORKER});
  const double natural = secondsOf(worker.speak(kLine, 1.0));
  for (double stretch : {1.1, 0.9, 1.1}) {
    SCOPED_TRACE(stretch);
    EXPECT_NEAR(secondsOf(worker.speak(kLine, stretch)) / natural, stretch, 0.03);
  }
  builder::SpeechWorker fresh("festival", {COURSE_FESTIVAL_WORKER});
  EXPECT_NEAR(secondsOf(fresh.speak(kLine, 1.1)) / natural, 1.1, 0.03);
}

// A line asked at stretch 1 comes at the voice's own pace, as flite speaks it unasked; a
// stretch slows from there.
TEST(ClassicVoices, FliteVoicesAreStretchedFromTheirOwnPace) {
  for (const char* voice : {"kal16"}) {
    SCOPED_TRACE(voice);
    // Spoken before the builder's voices are registered: flite shares one voice between its
    // registrations.
    flite_init();
    cst_voice* own = register_cmu_us_kal16(nullptr);
    ASSERT_NE(own, nullptr);
    cst_wave* unasked = flite_text_to_wave(kLine, own);
    ASSERT_NE(unasked, nullptr);
    const double ownSeconds = secondsOf(
        {unasked->sample_rate, {unasked->samples, unasked->samples + unasked->num_samples}});
    delete_wave(unasked);
    unregister_cmu_us_kal16(own);
    builder::FliteSpeech flite;
    for (double stretch : {1.0, 1.1}) {
      SCOPED_TRACE(stretch);
      EXPECT_NEAR(secondsOf(flite.synthesise(kLine, {voice, 1.0, stretch})) / ownSeconds, stretch,
                  0.02);
    }
  }
}

}  // namespace
