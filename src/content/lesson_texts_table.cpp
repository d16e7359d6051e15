/*
 * Builds the lesson texts in the order the rows stand in the file, reading each lesson's lines
 * inside that lesson. Both levels get their numbers through one helper, which checks range and
 * repeats against a set that lives for the whole read. A fault leaves by fail(), so no half-read
 * table is returned.
 */
#include "content/lesson_texts_table.h"

#include <set>

namespace content {

namespace {

// A number of the table's own, within 1 to `count` and not used before.
int numberOnce(const JsonReader& row, const char* field, int count, std::set<int>& used) {
  int n = row.integer(field);
  if (n < 1 || n > count) {
    row.fail(field, std::to_string(n) + " lies outside 1 to " + std::to_string(count));
  }
  if (!used.insert(n).second) row.fail(field, std::to_string(n) + " stands twice in the table");
  return n;
}

}  // namespace

LessonTextsTable readLessonTextsTable(const CourseContent& content, int lessonCount,
                                      int lineCount) {
  JsonReader reader = content.table("lessons").reader();
  LessonTextsTable table;
  std::set<int> lessonsSeen;
  std::set<int> linesSeen;
  for (const JsonReader& lessonRow : reader.objects("lessons")) {
    LessonTextsTable::Lesson& lesson = table.lessons.emplace_back();
    lesson.lesson = numberOnce(lessonRow, "lesson", lessonCount, lessonsSeen);
    lesson.title = lessonRow.string("title");
    for (const JsonReader& lineRow : lessonRow.objects("lines")) {
      int n = numberOnce(lineRow, "line", lineCount, linesSeen);
      lesson.lines.push_back({n, lineRow.string("text"), lineRow.string("speaker")});
    }
  }
  return table;
}

}  // namespace content
