#pragma once

#include <opus/opus_defines.h>

#include <filesystem>
#include <vector>

#include "line_speech.h"
#include "track_layout.h"

namespace builder {

constexpr int kOpusBitrate = 32000;
// The voices are synthesised at 16 kHz, so nothing lies above 8 kHz: wideband Opus keeps all
// of it, and the app decodes it for less work than fullband.
constexpr int kOpusMaxBandwidth = OPUS_BANDWIDTH_WIDEBAND;

// Writes a track's recording: silence with each line's speech starting at its label frame,
// `frameCount` frames long. Streams line by line, so a whole track is never held in memory.
//
// A recording made from the same speech at the same frames is kept as it is (its key, beside
// it in FILE.key, says what made it); returns whether it was written anew.
bool writeTrackRecording(const std::filesystem::path& file, const std::string& title,
                         const TrackLayout& layout, const std::vector<const SpokenLine*>& lines);

}  // namespace builder
