/*
 * Reads the cast file into a map from speaker to voice and checks every entry as it goes, so a bad
 * voice or pitch is reported with its speaker and field. The narrator is added last from the
 * caller's choice, and voiceOf then answers lookups from the finished map.
 */
#include "voice_cast.h"

#include <cmath>

#include "build_error.h"
#include "content/json_reader.h"
#include "course_voices.h"

namespace builder {

VoiceCast VoiceCast::read(const std::filesystem::path& file, const std::string& narratorVoice) {
  VoiceCast cast;
  cast.file_ = file.filename().string();
  nlohmann::json json =
      content::readJsonFile(file.parent_path().string(), file.filename().string());
  content::JsonReader top(cast.file_, json, "(cast)");
  content::JsonReader speakers = top.object("speakers");
  for (const auto& [pose, value] : speakers.json().items()) {
    content::JsonReader r(cast.file_, value, "speakers." + pose);
    // Refusing this entry keeps the key free for the emplace after the loop, which would not
    // replace a voice already stored.
    if (pose == kNarrator) r.fail("voice", "the narrator's voice is chosen by the builder");
    SpeakerVoice v;
    v.voice = r.string("voice");
    if (!CourseVoices::knowsVoice(v.voice)) r.fail("voice", "no voice \"" + v.voice + "\"");
    v.f0Shift = r.number("f0Shift", 1.0);
    if (v.f0Shift < 0.5 || v.f0Shift > 2.0) r.fail("f0Shift", "outside 0.5 to 2");
    if (v.f0Shift != 1.0 && !CourseVoices::shiftsPitch(v.voice)) {
      r.fail("f0Shift",
             "the " + v.voice + " voice keeps its own pitch; use slt or awb to shift it");
    }
    // The margin admits the limit itself: in doubles 1.1 - 1.0 comes out slightly above 0.1, so a
    // plain comparison would refuse 1.1 under a limit of 0.1.
    if (std::abs(v.f0Shift - 1.0) > CourseVoices::mostPitchShift(v.voice) + 1e-9) {
      r.fail("f0Shift", "the neural voice " + v.voice + " sounds natural within 0.9 to 1.1");
    }
    cast.speakers_.emplace(pose, v);
  }
  cast.speakers_.emplace(kNarrator, SpeakerVoice{narratorVoice, 1.0});
  return cast;
}

// The reference points into this cast's map, so it must not outlive the cast.
const SpeakerVoice& VoiceCast::voiceOf(const std::string& pose) const {
  auto it = speakers_.find(pose);
  if (it == speakers_.end()) throw BuildError(file_ + ": no voice for speaker \"" + pose + "\"");
  return it->second;
}

}  // namespace builder
