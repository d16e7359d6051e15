/*
 * Matches a set of voices to the stage's sound clips on each call. Voices whose clip has gone are
 * dropped first, then every listed clip gets a voice once it is heard, and that voice is told to
 * follow the playhead. A file that throws is remembered by name, so no later clip opens it again.
 */
#include "platform/sdl/stream_sound_player.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace platform::sdl {

StreamSoundPlayer::StreamSoundPlayer(AudioOutput& output, std::filesystem::path contentFolder,
                                     double framesPerSecond)
    : output_(output), folder_(std::move(contentFolder)), framesPerSecond_(framesPerSecond) {}

void StreamSoundPlayer::follow(const timeline::Stage& stage) {
  const auto& clips = stage.soundClips();
  std::erase_if(voices_, [&](const Entry& e) {
    // A new clip can sit at a destroyed one's address, so the definition is compared too.
    auto it = std::find(clips.begin(), clips.end(), e.clip);
    return it == clips.end() || &(*it)->def() != e.def;
  });
  for (const timeline::Clip* clip : clips) {
    auto entry = std::find_if(voices_.begin(), voices_.end(),
                              [&](const Entry& e) { return e.clip == clip; });
    if (entry == voices_.end()) {
      if (!timeline::Stage::soundHeard(*clip)) continue;
      const std::string& file = clip->def().sound->file;
      // An arriving file is passed over without being marked, so a later call tries it again.
      if (unusable_.contains(file) || stage.soundArriving(file)) continue;
      try {
        voices_.push_back(
            {clip, &clip->def(),
             std::make_unique<StreamVoice>(output_, folder_ / file, framesPerSecond_)});
      } catch (const std::exception& e) {
        std::fprintf(stderr, "english-course: %s cannot be played: %s\n", file.c_str(), e.what());
        unusable_.insert(file);
        continue;
      }
      // The insertion may have moved the vector's storage, so the iterator is taken afresh.
      entry = voices_.end() - 1;
    }
    try {
      entry->voice->follow(*clip);
    } catch (const std::exception& e) {
      // A seek into a damaged file: that voice goes quiet, the rest play on.
      std::fprintf(stderr, "english-course: %s: %s\n", clip->def().sound->file.c_str(), e.what());
      unusable_.insert(clip->def().sound->file);
      voices_.erase(entry);
    }
  }
}

}  // namespace platform::sdl
