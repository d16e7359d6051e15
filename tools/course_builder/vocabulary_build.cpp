/*
 * Builds the vocabulary panel in passes over one list of sections. Every sheet is laid out first,
 * then all the words are spoken in a single batch, then each section's speech is timed and written
 * as one recording. Sheets and voice layouts are collected in section order and meet again in
 * vocabularyClips, which pairs them by index.
 */
#include "vocabulary_build.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "line_speech.h"
#include "track_recording.h"
#include "track_rules.h"
#include "vocabulary_clips.h"
#include "vocabulary_sheet.h"
#include "vocabulary_source.h"

namespace builder {

nlohmann::json buildVocabulary(const std::filesystem::path& content,
                               const std::filesystem::path& assets,
                               const std::filesystem::path& fonts,
                               const std::vector<Lesson>& lessons, const VoiceCast& cast,
                               Synthesiser& synthesiser, const SpeechCache& cache, int jobs) {
  // Laying out comes before speaking, so a section that does not fit throws before any word has
  // been synthesised.
  std::vector<VocabularySection> sections = readVocabulary(content / "vocabulary", lessons);
  TextMeasure measure(fonts);
  std::vector<SheetClips> sheets;
  for (const VocabularySection& section : sections)
    sheets.push_back(layOutSheet(section, measure));

  const SpeakerVoice& narrator = cast.voiceOf(kNarrator);
  std::vector<SpeechRequest> requests;
  for (const VocabularySection& section : sections) {
    for (const VocabularyWord& word : section.words)
      requests.push_back({word.word, {narrator.voice, narrator.f0Shift, 1.0}});
  }
  std::vector<SpokenLine> spoken =
      speakLines(synthesiser, cache, requests, jobs, "speech (vocabulary)");

  std::vector<WordVoiceLayout> voices;
  // The spoken words form one flat list across all sections, in the order the requests were
  // queued, so `next` runs on from section to section and is never reset.
  size_t next = 0, words = 0;
  for (const VocabularySection& section : sections) {
    std::vector<int> speechFrames;
    std::vector<const SpokenLine*> lines;
    for (size_t i = 0; i < section.words.size(); ++i, ++next) {
      // Rounds up so the speech is never cut: 24.2 frames take 25. The tiny subtraction keeps a
      // product such as 24.0000000001, which is only rounding noise, at 24.
      speechFrames.push_back(
          static_cast<int>(std::ceil(spoken[next].seconds * kFramesPerSecond - 1e-9)));
      lines.push_back(&spoken[next]);
    }
    WordVoiceLayout voice = layOutWordVoice(speechFrames);
    TrackLayout layout;
    layout.labelFrames = voice.labelFrames;
    layout.frameCount = voice.frameCount;
    // A fresh assets folder has no folder for the words' recordings yet.
    std::filesystem::create_directories((assets / wordVoiceFile(section.lesson)).parent_path());
    writeTrackRecording(assets / wordVoiceFile(section.lesson),
                        "Words of lesson " + std::to_string(section.lesson), layout, lines);
    words += section.words.size();
    voices.push_back(std::move(voice));
  }
  std::printf("vocabulary: %zu sections, %zu words, laid out and spoken\n", sections.size(), words);
  // The clips name sound file i + 1 for the section at index i, while the recordings above are
  // named by section.lesson, so the sections must run in lesson order from 1.
  return vocabularyClips(std::move(sheets), voices);
}

}  // namespace builder
