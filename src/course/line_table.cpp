/*
 * Builds the script's line table by joining three sources: lesson ranges, track boundaries and
 * pose runs. The first call to lineTable() runs makeTable(), which fills numbers, lessons, tracks
 * and labels lesson by lesson, then lays the poses over the same entries. Later calls return the
 * same static vector, so pointers into it stay valid while the program runs normally.
 */
#include "course/line_table.h"

namespace course {

namespace {

// Within a run the first pose speaks the run's first line and every second line after it, the
// second pose the lines between.
struct PoseRun {
  int first;
  int last;
  const char* pose1;
  const char* pose2;
};

constexpr PoseRun kPoseRuns[] = {
    {1, 20, "l1man", "l1woman"},
    {21, 26, "l2man", "l2woman"},
    {27, 33, "l2woman", "l2man"},
    {34, 38, "l2woman", "l2man"},
    {39, 44, "l3man1", "l3man2"},
    {45, 51, "l3man3", "l3man2"},
    {52, 69, "l3man1", "l3man3"},
    {70, 92, "l4man1", "l4man2"},
    {93, 96, "l5boy", "l5woman"},
    {97, 110, "l5man", "l5woman"},
    {111, 111, "l5boy", ""},
    {112, 112, "l5man", ""},
    {113, 117, "l6man1", "l6man2"},
    {118, 144, "l6man3", "l6man1"},
    {145, 145, "nophoto", ""},
    {146, 187, "l7woman1", "l7woman2"},
    {188, 188, "nophoto", ""},
    {189, 207, "l8woman", "l8man"},
    {208, 208, "nophoto", ""},
    {209, 211, "l9woman1", "l9woman2"},
    {212, 238, "l9woman3", "l9woman2"},
    {239, 247, "l9woman3", "l9woman2"},
    {248, 248, "nophoto", ""},
    {249, 265, "l10man1", "l10man2"},
};

constexpr std::array<Lesson, kLessonCount> kLessons = {{{1, 1, 20},
                                                        {2, 21, 38},
                                                        {3, 39, 69},
                                                        {4, 70, 92},
                                                        {5, 93, 112},
                                                        {6, 113, 144},
                                                        {7, 145, 187},
                                                        {8, 188, 207},
                                                        {9, 208, 247},
                                                        {10, 248, 265}}};

const char* trackOf(int n) {
  if (n <= 122) return kTrackPaths[0];
  if (n <= 207) return kTrackPaths[1];
  return kTrackPaths[2];
}

std::vector<Line> makeTable() {
  std::vector<Line> table(kLineCount);
  for (const Lesson& lesson : kLessons) {
    // Both bounds are inclusive and line n lands at index n - 1, so a range reaching past
    // kLineCount would write outside the vector.
    for (int n = lesson.firstLine; n <= lesson.lastLine; ++n) {
      Line& line = table[n - 1];
      line.number = n;
      line.lesson = lesson.number;
      line.track = trackOf(n);
      // Line 112 is the one whose label doubles its letter.
      line.segmentLabel = (n == 112 ? "ss" : "s") + std::to_string(n);
      // Every lesson's first and last line sets the title, but for the very last line.
      line.titleLine = (n == lesson.firstLine || n == lesson.lastLine) && n != kLineCount;
    }
  }
  for (const PoseRun& run : kPoseRuns) {
    for (int n = run.first; n <= run.last; ++n)
      table[n - 1].pose = (n - run.first) % 2 == 0 ? run.pose1 : run.pose2;
  }
  return table;
}

}  // namespace

const std::array<Lesson, kLessonCount>& lessons() {
  return kLessons;
}

const std::vector<Line>& lineTable() {
  static const std::vector<Line> table = makeTable();
  return table;
}

}  // namespace course
