/*
 * Turns lesson text files into lessons whose lines carry a number, a pose and a speaker's name.
 * parseLesson reads the rows through forEachSourceRow, where a fault carries its row number, then
 * checks the lesson as a whole, where a fault carries only the file. Title, scene and speakers
 * must stand before the first conversation line. readLessons takes the files in order, because
 * each lesson's numbering starts from where the one before it ended.
 */
#include "lesson_source.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "build_error.h"

namespace builder {

// The carriage return is stripped because files are read in binary, where a CRLF row keeps it.
// Without the early return a blank string would make substr throw.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

namespace {

bool isPoseLabel(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

void forEachSourceRow(const std::string& fileName, const std::string& source,
                      const std::function<void(const std::string&, const SourceFault&)>& row) {
  std::istringstream in(source);
  std::string raw;
  int number = 0;
  // Holds `number` by reference, so it names the current row, blank ones counted; it must not be
  // kept after this function returns.
  SourceFault fail = [&](const std::string& problem) {
    throw BuildError(fileName + ":" + std::to_string(number) + ": " + problem);
  };
  while (std::getline(in, raw)) {
    ++number;
    std::string line = trim(raw);
    if (!line.empty()) row(line, fail);
  }
}

std::string readSourceFile(const std::filesystem::path& file) {
  // An empty file gives an empty string here and fails later, in parseLesson, for want of a title.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BuildError(file.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Lesson parseLesson(const std::string& fileName, const std::string& source, int lessonNumber,
                   int firstLineNumber) {
  Lesson lesson;
  lesson.number = lessonNumber;
  // Each pose's name, and whether any line is spoken under it (a name nobody speaks under is
  // a slip of the pen).
  struct Speaker {
    std::string name;
    bool speaks = false;
  };
  std::map<std::string, Speaker> speakers;
  forEachSourceRow(fileName, source, [&](const std::string& line, const SourceFault& fail) {
    // Only the first colon splits, so "anna: It is 5:30" keeps "It is 5:30" as its text.
    size_t colon = line.find(':');
    if (colon == std::string::npos) fail("expected \"pose: text\"");
    std::string key = trim(line.substr(0, colon));
    std::string value = trim(line.substr(colon + 1));
    // The keys title, scene and speaker are taken before pose labels, so a pose of that name
    // cannot have a line.
    if (key == "title" || key == "scene") {
      std::string& field = key == "title" ? lesson.title : lesson.scene;
      if (!field.empty()) fail("a second \"" + key + ":\" line");
      if (!lesson.lines.empty()) fail("\"" + key + ":\" must come before the conversation");
      if (value.empty()) fail("empty " + key);
      field = value;
      return;
    }
    if (key == "speaker") {
      if (!lesson.lines.empty()) fail("\"speaker:\" must come before the conversation");
      size_t equals = value.find('=');
      if (equals == std::string::npos) fail("expected \"speaker: pose = Name\"");
      std::string pose = trim(value.substr(0, equals));
      std::string name = trim(value.substr(equals + 1));
      if (!isPoseLabel(pose))
        fail("\"" + pose + "\" is not a pose label (lower-case letters and digits)");
      if (name.empty()) fail("speaker " + pose + " has no name");
      if (speakers.count(pose)) fail("a second name for " + pose);
      speakers[pose] = {name, false};
      return;
    }
    if (!isPoseLabel(key))
      fail("\"" + key + "\" is not a pose label (lower-case letters and digits)");
    if (value.empty()) fail("line for " + key + " has no text");
    LessonLine l;
    // Counts on from the lesson's first number: with firstLineNumber 41 the third line gets 43.
    l.number = firstLineNumber + static_cast<int>(lesson.lines.size());
    l.lesson = lessonNumber;
    l.pose = key;
    l.text = value;
    lesson.lines.push_back(std::move(l));
  });
  auto missing = [&](const std::string& what) { throw BuildError(fileName + ": no " + what); };
  if (lesson.title.empty()) missing("\"title:\" line");
  if (lesson.scene.empty()) missing("\"scene:\" line");
  if (lesson.lines.empty()) missing("conversation lines");
  for (LessonLine& line : lesson.lines) {
    auto speaker = speakers.find(line.pose);
    if (speaker == speakers.end()) {
      throw BuildError(fileName + ": " + line.pose + " has no name (give one with \"speaker: " +
                       line.pose + " = Name\" before the conversation)");
    }
    speaker->second.speaks = true;
    line.speaker = speaker->second.name;
  }
  // Must follow the loop above, which marks who speaks. The map is sorted by pose, so of several
  // silent speakers the first in that order is reported.
  for (const auto& [pose, speaker] : speakers) {
    if (!speaker.speaks)
      throw BuildError(fileName + ": " + pose + " (" + speaker.name + ") speaks no line");
  }
  return lesson;
}

std::vector<Lesson> readLessons(const std::filesystem::path& folder, int lessonCount) {
  std::vector<Lesson> lessons;
  int next = 1;
  for (int k = 1; k <= lessonCount; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "lesson%02d.txt", k);
    lessons.push_back(
        parseLesson(std::string("lessons/") + name, readSourceFile(folder / name), k, next));
    // Numbers run on across lessons, so a line added to one lesson moves the numbers of those
    // after it.
    next = lessons.back().lastLine() + 1;
  }
  return lessons;
}

}  // namespace builder
