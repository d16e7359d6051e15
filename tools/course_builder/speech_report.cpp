/*
 * Checks the finished speech against the norms and describes it as JSON and a one-line summary.
 * reportSpeech makes a single pass over the lines, which writes the per-line entries and gathers
 * sums by speaker and by voice; the means are worked out after that pass. Broken norms are
 * collected as problems, so one run shows them all, while gaps that do not match the lines in
 * number throw at once.
 */
#include "speech_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "build_error.h"
#include "track_rules.h"

namespace builder {

using nlohmann::json;

namespace {

// The pattern must take doubles only, three at most; arguments it does not use are ignored. Text
// beyond 159 characters is cut.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

}  // namespace

// A piece between blanks counts only if it holds a letter or digit, so "Well - yes!" is two words
// and a lone dash adds none to the speaking rate. The lambda takes unsigned char because isalnum
// is undefined for negative values.
int countWords(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  int n = 0;
  while (in >> word) {
    if (std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c); })) ++n;
  }
  return n;
}

// No gaps are known here: the empty list switches off the gap check and leaves the gap figures out
// of the report.
SpeechReport reportSpeech(const std::vector<const LessonLine*>& lines,
                          const std::vector<SpokenLine>& spoken, const VoiceCast& cast,
                          const SpeechNorms& norms) {
  return reportSpeech(lines, spoken, {}, cast, norms);
}

// The lists run in parallel: spoken[i], and gapFrames[i] if there are gaps, belong to lines[i].
// `spoken` must be at least as long as `lines`, as it is indexed without a check.
SpeechReport reportSpeech(const std::vector<const LessonLine*>& lines,
                          const std::vector<SpokenLine>& spoken, const std::vector<int>& gapFrames,
                          const VoiceCast& cast, const SpeechNorms& norms) {
  if (!gapFrames.empty() && gapFrames.size() != lines.size()) {
    throw BuildError("speech report: " + std::to_string(gapFrames.size()) + " gaps for " +
                     std::to_string(lines.size()) + " lines");
  }
  SpeechReport report;
  json perLine = json::array();
  std::map<std::string, std::pair<double, int>> loudness;  // speaker: sum of dB, lines
  struct VoiceSums {
    int lines = 0;
    double wordsPerSecond = 0, gapSeconds = 0;
  };
  // Kept apart from the sums by speaker, since two speakers may be cast with the same voice and
  // then share one entry here.
  std::map<std::string, VoiceSums> byVoice;
  // The starting values lie outside any real measurement, so the first line replaces them.
  double slowest = 1e9, fastest = 0, loudestPeak = -200;
  double shortestGap = 1e9, longestGap = 0;
  int limited = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LessonLine& line = *lines[i];
    const SpokenLine& s = spoken[i];
    int words = countWords(line.text);
    // Twelve words in 4.8 seconds give 2.5. The time is that of the trimmed line, so silence cut
    // from its ends does not slow the rate.
    double wps = words / s.seconds;
    double peakDb = toDb(s.levels.peak), rmsDb = toDb(s.levels.rms);
    slowest = std::min(slowest, wps);
    fastest = std::max(fastest, wps);
    loudestPeak = std::max(loudestPeak, peakDb);
    if (s.peakLimited) ++limited;
    loudness[line.pose].first += rmsDb;
    loudness[line.pose].second += 1;
    // Rounding is for the report alone; the checks below use the full values. A rate of 2.996 is
    // written as 3.0 but still fails a lower limit of 3.
    perLine.push_back({{"line", line.number},
                       {"speaker", line.pose},
                       {"voice", cast.voiceOf(line.pose).voice},
                       {"words", words},
                       {"seconds", std::round(s.seconds * 1000) / 1000},
                       {"wordsPerSecond", std::round(wps * 100) / 100},
                       {"peakDb", std::round(peakDb * 10) / 10},
                       {"rmsDb", std::round(rmsDb * 10) / 10}});
    VoiceSums& voiceSums = byVoice[cast.voiceOf(line.pose).voice];
    voiceSums.lines += 1;
    voiceSums.wordsPerSecond += wps;
    std::string where = "line " + std::to_string(line.number) + ": ";
    if (wps < norms.slowestWordsPerSecond || wps > norms.fastestWordsPerSecond) {
      report.problems.push_back(where + format("%.2f words per second, outside %.2f to %.2f", wps,
                                               norms.slowestWordsPerSecond,
                                               norms.fastestWordsPerSecond));
    }
    if (!gapFrames.empty()) {
      // The cast keeps the fraction that a division of whole numbers would lose.
      double gap = double(gapFrames[i]) / kFramesPerSecond;
      shortestGap = std::min(shortestGap, gap);
      longestGap = std::max(longestGap, gap);
      // back() is the entry pushed above for this same line, so this must stay behind that push.
      perLine.back()["gapSeconds"] = std::round(gap * 100) / 100;
      voiceSums.gapSeconds += gap;
      if (gap < norms.shortestGapSeconds || gap > norms.longestGapSeconds) {
        report.problems.push_back(where + format("a gap of %.2f s after it, outside %.2f to %.2f s",
                                                 gap, norms.shortestGapSeconds,
                                                 norms.longestGapSeconds));
      }
    }
    // The limit itself already counts as too loud, whereas the ranges for rate and gap include
    // their ends.
    if (peakDb >= norms.peakLimitDb)
      report.problems.push_back(where + format("peak %.2f dBFS", peakDb));
  }
  json speakers = json::object();
  double quietest = 1e9, loudest = -1e9;
  for (const auto& [speaker, sum] : loudness) {
    // A plain mean of the decibel values, so each line weighs the same however long it is. Lines
    // at -20 and -22 dB give -21. The division holds because a speaker enters the map only with a
    // line.
    double mean = sum.first / sum.second;
    quietest = std::min(quietest, mean);
    loudest = std::max(loudest, mean);
    speakers[speaker] = {{"voice", cast.voiceOf(speaker).voice},
                         {"f0Shift", cast.voiceOf(speaker).f0Shift},
                         {"lines", sum.second},
                         {"rmsDb", std::round(mean * 10) / 10}};
  }
  // Compares the speakers' means, not single lines. With one speaker the spread is 0, and with no
  // lines the starting values make it hugely negative.
  if (loudest - quietest > norms.loudnessSpreadDb) {
    report.problems.push_back(format("speaker loudness spreads over %.1f dB", loudest - quietest));
  }
  json voices = json::object();
  for (const auto& [voice, sums] : byVoice) {
    // The mean of the lines' rates, not total words over total time: a short line at 2 and a long
    // one at 3 words per second give 2.5.
    voices[voice] = {{"lines", sums.lines},
                     {"wordsPerSecond", std::round(sums.wordsPerSecond / sums.lines * 100) / 100}};
    if (!gapFrames.empty()) {
      voices[voice]["gapSeconds"] = std::round(sums.gapSeconds / sums.lines * 100) / 100;
    }
  }
  report.json = {{"lines", perLine}, {"speakers", speakers}, {"voices", voices}};
  report.summary = format("speech check: %.2f to %.2f words per second, ", slowest, fastest) +
                   (gapFrames.empty() ? std::string()
                                      : format("gaps %.2f to %.2f s, ", shortestGap, longestGap)) +
                   format("loudest peak %.1f dBFS, speaker loudness %.1f to %.1f dBFS", loudestPeak,
                          quietest, loudest) +
                   " (" + std::to_string(limited) + " lines held down by the peak ceiling)";
  return report;
}

}  // namespace builder
