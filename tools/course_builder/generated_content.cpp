/*
 * Turns the built tracks, the lessons and the pause clip into JSON: one clip file for the player
 * and two tables for lookups. The clips use frame numbers as keys: a line's text stands on the
 * frame of its line number, and a lesson's title on the frame of its lesson number. The tracks'
 * clips and their table take labels, frames and sound names from the same layout and helpers, so
 * the two agree.
 */
#include "generated_content.h"

#include <utility>

#include "clip_writer.h"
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
constexpr int kTitleRestFrame = course::kTitleRestFrame;

constexpr timeline::Colour kWhite = colour("#ffffff");

// Both ends are included, so a text for a single frame passes that frame twice.
timeline::Graphic lineText(const std::string& text, int first, int last) {
  return onFrames(textGraphic({0, 0, 720, 160}, text, 26, kWhite), first, last);
}

timeline::Graphic banner(int frame, const std::optional<std::string>& image) {
  timeline::Rect box{0, 0, 560, 72};
  return onFrames(image ? imageGraphic(box, *image) : rectGraphic(box, colour("#2f4858"), 12),
                  frame, frame);
}

void trackClip(ClipFile& file, const BuiltTrack& track) {
  timeline::ClipDef& clip = file.add(track.rule->name, track.layout.frameCount);
  for (size_t i = 0; i < track.layout.labelFrames.size(); ++i)
    addLabel(clip, track.layout.labelFrames[i], segmentLabel(track.rule->firstLine + int(i)));
  clip.sound = timeline::StreamSoundDef{trackSoundFile(*track.rule), track.layout.frameCount};
}

// Going to frame n shows line n, so line numbers must stay clear of the rest frame and within the
// clip's length.
void lineTextClip(ClipFile& file, const std::vector<Lesson>& lessons) {
  timeline::ClipDef& clip = file.add("txtcon", kTextClipFrames);
  for (const Lesson& lesson : lessons) {
    // Lesson 1 gets no label. A lesson 3 whose first line is 21 would put "l3" on frame 21.
    if (lesson.number > 1) addLabel(clip, lesson.firstLine(), "l" + std::to_string(lesson.number));
    for (const LessonLine& line : lesson.lines)
      clip.graphics.push_back(lineText(line.text, line.number, line.number));
  }
  clip.graphics.push_back(lineText("Choose a lesson to begin.", kTextRestFrame, kTextRestFrame));
  // The frames after the last line, on either side of the rest frame: the course is over.
  for (auto [first, last] : {std::pair{kLineCount + 1, kTextRestFrame - 1},
                             std::pair{kTextRestFrame + 1, kTextClipFrames}}) {
    // Two ranges, so that the rest frame between them shows only its prompt.
    clip.graphics.push_back(lineText(kCourseFinished, first, last));
  }
}

void lessonTitleClip(ClipFile& file, const std::vector<Lesson>& lessons,
                     const std::optional<std::string>& image) {
  timeline::ClipDef& clip = file.add(course::kTitle, kTitleRestFrame);  // it ends on its rest frame
  // Puts the banner in ahead of the words, both on the one frame. Lesson numbers have to stay
  // below the rest frame, which holds the prompt and ends the clip.
  auto title = [&](int frame, const std::string& text) {
    clip.graphics.push_back(banner(frame, image));
    clip.graphics.push_back(
        onFrames(textGraphic({24, 0, 520, 72}, text, 24, kWhite, true), frame, frame));
  };
  for (const Lesson& lesson : lessons) {
    title(lesson.number, "Lesson " + std::to_string(lesson.number) + " \u00b7 " + lesson.title);
  }
  title(kTitleRestFrame, "Choose a lesson");
}

void pauseClipDef(ClipFile& file, const PauseClip& pause) {
  timeline::ClipDef& clip = file.add("delaytime", pause.frames);
  for (const auto& [label, frame] : pause.labels)
    addLabel(clip, frame, label);
}

}  // namespace

// The clip and the table both take the path from here, so a change of folder or extension reaches
// both.
std::string trackSoundFile(const TrackRule& rule) {
  return "generated/" + rule.name + ".opus";
}

json conversationClips(const std::vector<Lesson>& lessons, const std::vector<BuiltTrack>& tracks,
                       const PauseClip& pause, const std::optional<std::string>& bannerImage) {
  ClipFile file;
  for (const BuiltTrack& track : tracks)
    trackClip(file, track);
  lineTextClip(file, lessons);
  lessonTitleClip(file, lessons, bannerImage);
  pauseClipDef(file, pause);
  return file.json();
}

// Needs a label frame and a speech length for each line of a track's rule, as both lists are
// indexed by the line's place in the track.
json tracksTable(const std::vector<BuiltTrack>& tracks, const PauseClip& pause) {
  // Each track at the top, where the logic looks for it by name.
  json table = {{"fps", kFramesPerSecond}};
  for (const BuiltTrack& track : tracks) {
    const TrackRule& rule = *track.rule;
    // The same labels twice: segments finds a frame by its label, while lines is an array and so
    // keeps the order of speaking.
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
    // Without a spare cue the key is left out, not written as null, so a reader has to test for
    // it.
    if (track.layout.spareCue) t["spare"] = *track.layout.spareCue;
    // Tracks share this level with "fps" and "pause", so no track may take either name; "pause" is
    // written last and would replace it.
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
  // A list of pairs that start with strings becomes an object in nlohmann's JSON, so this is an
  // object with the one key "lessons".
  return {{"lessons", list}};
}

}  // namespace builder
