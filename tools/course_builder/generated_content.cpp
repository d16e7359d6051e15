#include "generated_content.h"

#include <utility>

#include "course/course_contract.h"
#include "line_table.h"
#include "track_rules.h"

namespace builder {

using nlohmann::json;

namespace {

constexpr int kTextClipFrames = 340;
constexpr int kTextRestFrame = course::kScriptRestFrame;
constexpr const char* kCourseFinished =
    "That was the last line of the course. Well done! To begin again, choose a lesson on the "
    "left.";
constexpr int kTitleClipFrames = 15;
constexpr int kTitleRestFrame = course::kTitleRestFrame;

json textGraphic(const std::string& text, int frame, int x, int y, int w, int h, int size) {
  return {{"type", "text"},
          {"frames", {frame, frame}},
          {"x", x},
          {"y", y},
          {"w", w},
          {"h", h},
          {"text", text},
          {"size", size},
          {"color", "#ffffff"}};
}

json banner(int frame, const std::optional<std::string>& image) {
  json box = {{"frames", {frame, frame}}, {"x", 0}, {"y", 0}, {"w", 560}, {"h", 72}};
  if (image) {
    box["type"] = "image";
    box["file"] = *image;
  } else {
    box["type"] = "rect";
    box["color"] = "#2f4858";
    box["radius"] = 12;
  }
  return box;
}

json trackClip(const BuiltTrack& track) {
  json labels = json::array();
  for (size_t i = 0; i < track.layout.labelFrames.size(); ++i) {
    labels.push_back({track.layout.labelFrames[i], segmentLabel(track.rule->firstLine + int(i))});
  }
  return {{"frames", track.layout.frameCount},
          {"labels", labels},
          {"sound", {{"file", trackSoundFile(*track.rule)}, {"frames", track.layout.frameCount}}}};
}

json lineTextClip(const std::vector<Lesson>& lessons) {
  json graphics = json::array();
  json labels = json::array();
  for (const Lesson& lesson : lessons) {
    if (lesson.number > 1)
      labels.push_back({lesson.firstLine(), "l" + std::to_string(lesson.number)});
    for (const LessonLine& line : lesson.lines) {
      json g = textGraphic(line.text, line.number, 0, 0, 720, 160, 26);
      g["align"] = "left";
      graphics.push_back(g);
    }
  }
  json rest = textGraphic("Choose a lesson to begin.", kTextRestFrame, 0, 0, 720, 160, 26);
  rest["align"] = "left";
  graphics.push_back(rest);
  // The frames after the last line, on either side of the rest frame: the course is over.
  for (auto [first, last] : {std::pair{kLineCount + 1, kTextRestFrame - 1},
                             std::pair{kTextRestFrame + 1, kTextClipFrames}}) {
    json end = textGraphic(kCourseFinished, first, 0, 0, 720, 160, 26);
    end["frames"] = {first, last};
    end["align"] = "left";
    graphics.push_back(end);
  }
  return {{"frames", kTextClipFrames}, {"labels", labels}, {"graphics", graphics}};
}

json lessonTitleClip(const std::vector<Lesson>& lessons, const std::optional<std::string>& image) {
  json graphics = json::array();
  auto title = [&](int frame, const std::string& text) {
    graphics.push_back(banner(frame, image));
    json t = textGraphic(text, frame, 24, 0, 520, 72, 24);
    t["bold"] = true;
    graphics.push_back(t);
  };
  for (const Lesson& lesson : lessons) {
    title(lesson.number, "Lesson " + std::to_string(lesson.number) + " \u00b7 " + lesson.title);
  }
  title(kTitleRestFrame, "Choose a lesson");
  return {{"frames", kTitleClipFrames}, {"graphics", graphics}};
}

json pauseClipDef(const PauseClip& pause) {
  json labels = json::array();
  for (const auto& [label, frame] : pause.labels)
    labels.push_back({frame, label});
  return {{"frames", pause.frames}, {"labels", labels}};
}

}  // namespace

std::string trackSoundFile(const TrackRule& rule) {
  return "generated/" + rule.name + ".opus";
}

json conversationClips(const std::vector<Lesson>& lessons, const std::vector<BuiltTrack>& tracks,
                       const PauseClip& pause, const std::optional<std::string>& bannerImage) {
  json clips = json::object();
  for (const BuiltTrack& track : tracks)
    clips[track.rule->name] = trackClip(track);
  clips["txtcon"] = lineTextClip(lessons);
  clips["lessontitel"] = lessonTitleClip(lessons, bannerImage);
  clips["delaytime"] = pauseClipDef(pause);
  return {{"clips", clips}};
}

json tracksTable(const std::vector<BuiltTrack>& tracks, const PauseClip& pause) {
  // Each track at the top, where the logic looks for it by name.
  json table = {{"fps", kFramesPerSecond}};
  for (const BuiltTrack& track : tracks) {
    const TrackRule& rule = *track.rule;
    json segments = json::object();
    json lines = json::array();
    for (int i = 0; i < rule.lineCount(); ++i) {
      int number = rule.firstLine + i;
      std::string label = segmentLabel(number);
      segments[label] = track.layout.labelFrames[i];
      lines.push_back({{"line", number},
                       {"label", label},
                       {"frame", track.layout.labelFrames[i]},
                       {"speechFrames", track.speechFrames[i]}});
    }
    json t = {{"file", trackSoundFile(rule)},
              {"frames", track.layout.frameCount},
              {"firstLine", rule.firstLine},
              {"lastLine", rule.lastLine},
              {"endCues", track.layout.endCues},
              {"segments", segments},
              {"lines", lines},
              {"stretch", track.stretch},
              {"gapFrames", track.layout.gapFrames}};
    if (track.layout.spareCue) t["spare"] = *track.layout.spareCue;
    table[rule.name] = t;
  }
  json labels = json::object();
  for (const auto& [label, frame] : pause.labels)
    labels[label] = frame;
  table["pause"] = {{"clip", "delaytime"}, {"frames", pause.frames}, {"labels", labels}};
  return table;
}

json lessonsTable(const std::vector<Lesson>& lessons) {
  json list = json::array();
  for (const Lesson& lesson : lessons) {
    json lines = json::array();
    for (const LessonLine& line : lesson.lines) {
      lines.push_back({{"line", line.number},
                       {"pose", line.pose},
                       {"speaker", line.speaker},
                       {"text", line.text}});
    }
    list.push_back({{"lesson", lesson.number},
                    {"title", lesson.title},
                    {"scene", lesson.scene},
                    {"firstLine", lesson.firstLine()},
                    {"lastLine", lesson.lastLine()},
                    {"lines", lines}});
  }
  return {{"lessons", list}};
}

}  // namespace builder
