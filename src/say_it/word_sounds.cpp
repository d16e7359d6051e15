#include "say_it/word_sounds.h"

#include <algorithm>

#include "content/recorded_span.h"
#include "speaking/resampled.h"
#include "speaking/word_aligner.h"

namespace say_it {

namespace {

// The decoder's first few hundred milliseconds after a seek differ from a straight decode: the
// stretch is read from this much earlier and the lead dropped.
constexpr double kSeekLeadSeconds = 0.5;
constexpr double kGapSeconds = 0.3;

// The model's word: the times count from the line's label on its track.
std::vector<float> modelWord(course::Course& course, const course::Line& line,
                             const content::WordTime& time, int rate) {
  const timeline::ClipDef& track = course.stage.at(line.track).def();
  auto start = track.frameOfLabel(line.segmentLabel);
  if (!start || !track.sound) return {};
  const double from = (*start - 1) / course.content.framesPerSecond + time.fromMilliseconds / 1e3;
  const double to = (*start - 1) / course.content.framesPerSecond + time.toMilliseconds / 1e3;
  const double lead = std::min(kSeekLeadSeconds, from);
  content::RecordedSpan span =
      content::recordedSpanOf(course.content.folder / track.sound->file, from - lead, to);
  const size_t dropped = std::min(span.samples.size(), size_t(lead * content::RecordedSpan::kRate));
  span.samples.erase(span.samples.begin(), span.samples.begin() + long(dropped));
  return speaking::resampled(span.samples, content::RecordedSpan::kRate, rate);
}

// The table's entry for the word: the same place in the line, or failing that the first word
// spelled the same.
const content::WordTime* timeOf(const std::vector<content::WordTime>& words,
                                const speaking::SpokenWord& word, size_t index) {
  auto same = [&](const content::WordTime& t) {
    std::string spelled = t.word;
    std::transform(spelled.begin(), spelled.end(), spelled.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return spelled == word.spelled;
  };
  if (index < words.size() && same(words[index])) return &words[index];
  auto found = std::find_if(words.begin(), words.end(), same);
  return found == words.end() ? nullptr : &*found;
}

}  // namespace

WordSounds wordSoundsOf(course::Course& course, const course::Line& line,
                        const content::WordTimesTable& times, const speaking::LineTry& tried,
                        size_t index) {
  WordSounds sounds;
  if (index >= tried.words.size()) return sounds;
  auto lineTimes = times.find(line.number);
  const content::WordTime* time =
      lineTimes == times.end() ? nullptr : timeOf(lineTimes->second, tried.words[index], index);
  if (time) sounds.samples = modelWord(course, line, *time, tried.rate);
  sounds.model = !sounds.samples.empty();
  if (index >= tried.marks.size()) return sounds;
  // The aligner's places count at its own rate.
  const speaking::WordMark& mark = tried.marks[index];
  const auto at = [&](int sample) {
    return std::min(tried.samples.size(),
                    size_t(double(sample) * tried.rate / speaking::WordAligner::kRate));
  };
  const size_t first = at(mark.firstSample), end = at(mark.endSample);
  if (end <= first) return sounds;
  sounds.tried = true;
  if (sounds.model)
    sounds.samples.insert(sounds.samples.end(), size_t(kGapSeconds * tried.rate), 0);
  sounds.samples.insert(sounds.samples.end(), tried.samples.begin() + long(first),
                        tried.samples.begin() + long(end));
  return sounds;
}

}  // namespace say_it
