/*
 * Turns two JSON sources into plain structs for the course builder: the pacing choices for the
 * tracks, and the pause clip with its labels. Both readers load the file, wrap it in a JsonReader
 * that carries the file's bare name, and check values as they copy them. A bad value goes to fail
 * with its key, and the code after such a call relies on it not returning.
 */
#include "conversation_sources.h"

#include <algorithm>

#include "content/json_reader.h"

namespace builder {

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
  return content::readJsonFile(file.parent_path().string(), file.filename().string());
}

}  // namespace

TrackChoices readTrackChoices(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  nlohmann::json json = readJson(file);
  content::JsonReader top(name, json, "(tracks)");
  TrackChoices choices;
  // The defaults take part in the comparison below: a file that sets only minGapFrames to 15 is
  // refused, because the target is still 12.
  choices.pace.targetGapFrames = top.optionalInteger("targetGapFrames").value_or(12);
  int minGap = top.optionalInteger("minGapFrames").value_or(6);
  if (minGap < 1) top.fail("minGapFrames", "must be at least 1");
  if (choices.pace.targetGapFrames < minGap) top.fail("targetGapFrames", "below minGapFrames");
  // A stretch multiplies the length of the speech, so the slowest pace is the larger number and
  // the upper limit. A key left out keeps the value PaceLimits starts with.
  choices.pace.slowest = top.number("slowestStretch", choices.pace.slowest);
  choices.pace.fastest = top.number("fastestStretch", choices.pace.fastest);
  if (choices.pace.slowest > kSlowestNaturalStretch) {
    // to_string writes six decimals, and the first three characters are enough for the message:
    // 1.1 becomes "1.100000", then "1.1".
    top.fail("slowestStretch", "above " + std::to_string(kSlowestNaturalStretch).substr(0, 3) +
                                   ": slowed further, the voices blur");
  }
  if (choices.pace.fastest <= 0 || choices.pace.slowest < choices.pace.fastest) {
    top.fail("fastestStretch", "must be positive and not above slowestStretch");
  }
  content::JsonReader tracks = top.object("tracks");
  // Goes by the builder's rules rather than the file's keys, so a track left out of the file is
  // noticed.
  for (const TrackRule& rule : trackRules()) {
    if (!tracks.has(rule.name)) tracks.fail(rule.name, "missing");
    content::JsonReader t = tracks.object(rule.name);
    TrackShape shape;
    shape.minGapFrames = minGap;
    if (auto line = t.optionalInteger("spareAfterLine")) {
      if (*line < rule.firstLine || *line >= rule.lastLine) {
        t.fail("spareAfterLine", "line " + std::to_string(*line) + " is not a line of " +
                                     rule.name + " followed by another (" +
                                     std::to_string(rule.firstLine) + " to " +
                                     std::to_string(rule.lastLine - 1) + ")");
      }
      shape.spareAfterLine = *line;
    }
    if (rule.hasSpare() && !shape.spareAfterLine) {
      t.fail("spareAfterLine", "missing: this track carries a spare end cue");
    }
    if (!rule.hasSpare() && shape.spareAfterLine) {
      t.fail("spareAfterLine", "this track carries no spare end cue");
    }
    // Without a setting the silence is 48 frames, two seconds at 24 frames a second.
    shape.spareSilenceFrames = t.optionalInteger("spareSilenceFrames").value_or(48);
    if (shape.spareSilenceFrames < 1) t.fail("spareSilenceFrames", "must be at least 1");
    choices.shapes[rule.name] = shape;
  }
  // By now shapes holds every track that has a rule, so a key not found there is a misspelt or
  // unknown track.
  for (const auto& [trackName, value] : tracks.json().items()) {
    if (!choices.shapes.count(trackName)) tracks.fail(trackName, "no such track");
  }
  return choices;
}

PauseClip readPauseClip(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  nlohmann::json json = readJson(file);
  content::JsonReader top(name, json, "(pacing)");
  content::JsonReader clip = top.object("delaytime");
  PauseClip pause;
  pause.frames = clip.integer("frames");
  if (pause.frames < 2) clip.fail("frames", "must be at least 2");
  content::JsonReader labels = clip.object("labels");
  for (const auto& [label, frame] : labels.json().items()) {
    int f = labels.integer(label);
    if (f < 1 || f > pause.frames) {
      labels.fail(label,
                  "frame " + std::to_string(f) + " outside 1 to " + std::to_string(pause.frames));
    }
    pause.labels.emplace_back(label, f);
  }
  // The JSON object yields its labels by name, not by frame. Sorting puts them in playing order
  // and brings equal frames side by side, so the loop below need only compare neighbours: frames
  // 5, 9, 5 become 5, 5, 9.
  std::sort(pause.labels.begin(), pause.labels.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  for (size_t i = 1; i < pause.labels.size(); ++i) {
    if (pause.labels[i].second == pause.labels[i - 1].second) {
      labels.fail(pause.labels[i].first, "shares its frame with " + pause.labels[i - 1].first);
    }
  }
  return pause;
}

}  // namespace builder
