#pragma once

#include "speech_synthesiser.h"

namespace builder {

// The speech raised (factor above 1) or lowered in pitch, its length kept. The formants move
// with the pitch, as they do between a larger and a smaller speaker, so a raised voice sounds
// younger rather than strained. A factor of 1 returns the speech as it is.
RawSpeech shiftPitch(const RawSpeech& speech, double factor);

}  // namespace builder
