/*
 * Loads the course's generated JSON and voice tracks once, then hands out each line's text and
 * sound by line number. Two passes fill the maps: the lessons give the texts and each lesson's
 * first line, the tracks are decoded whole and cut into lines. A missing folder setting or an
 * unreadable track throws.
 */
#pragma once

#include <opus/opusfile.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/json_reader.h"

// The built course's lines as its voices speak them: each line's stretch of its track, from a
// tenth of a second before its label to a tenth after its speech, at the tracks' 48 kHz.
struct ModelLines {
  static constexpr int kRate = 48000;
  std::map<int, std::string> text;
  std::map<int, std::vector<float>> audio;
  std::vector<int> firstLines;  // of each lesson

  // Loaded on the first call and shared from then on, so the tracks are decoded once per process.
  static const ModelLines& built() {
    static const ModelLines lines = load();
    return lines;
  }

 private:
  static std::vector<float> decode(const std::string& file) {
    int error = 0;
    std::unique_ptr<OggOpusFile, decltype(&op_free)> opus(op_open_file(file.c_str(), &error),
                                                          &op_free);
    if (!opus) throw std::runtime_error("op_open_file " + file + ": " + std::to_string(error));
    std::vector<float> samples, block(5760);
    // Zero ends the loop at the end of the track; a negative count is an error. The count is per
    // channel, so appending n floats takes the track to be mono.
    while (int n = op_read_float(opus.get(), block.data(), int(block.size()), nullptr)) {
      if (n < 0) throw std::runtime_error("op_read_float " + file + ": " + std::to_string(n));
      samples.insert(samples.end(), block.begin(), block.begin() + n);
    }
    return samples;
  }

  static ModelLines load() {
    const char* folder = std::getenv("COURSE_ASSETS");
    if (!folder) throw std::runtime_error("COURSE_ASSETS is not set");
    ModelLines lines;
    nlohmann::json lessons = content::readJsonFile(folder, "generated/lessons.json");
    for (const auto& lesson : lessons["lessons"]) {
      lines.firstLines.push_back(lesson["firstLine"]);
      for (const auto& line : lesson["lines"])
        lines.text[line["line"]] = line["text"];
    }
    nlohmann::json tracks = content::readJsonFile(folder, "generated/tracks.json");
    const int fps = tracks["fps"];
    for (const char* name : {"mysound", "mysound2", "mysound3"}) {
      std::vector<float> track =
          decode(std::string(folder) + "/" + tracks[name]["file"].get<std::string>());
      for (const auto& line : tracks[name]["lines"]) {
        // Frames count from 1. At 24 fps, frame 25 starts at sample 48000, less 4800 for the tenth
        // before: 43200. Frame 1 would give -4800 and is held at 0.
        long first = std::max(0L, (line["frame"].get<long>() - 1) * kRate / fps - kRate / 10);
        // The fifth of a second is both tenths together: 48 speech frames at 24 fps make 96000 +
        // 9600 samples.
        long count = line["speechFrames"].get<long>() * kRate / fps + kRate / 5;
        count = std::min(count, long(track.size()) - first);
        lines.audio[line["line"]].assign(track.begin() + first, track.begin() + first + count);
      }
    }
    return lines;
  }
};
