/*
 * Reads the word times line by line, checking each word against the end of the last placed word
 * before it. The result map also serves to catch a line given twice. Words keep their row order.
 */
#include "content/word_times_table.h"

namespace content {

WordTimesTable readWordTimesTable(const CourseContent& content, int lineCount) {
  JsonReader reader = content.table("wordTimes").reader();
  WordTimesTable table;
  for (const JsonReader& lineRow : reader.objects("lines")) {
    int line = lineRow.integer("line");
    if (line < 1 || line > lineCount) {
      lineRow.fail("line",
                   std::to_string(line) + " lies outside 1 to " + std::to_string(lineCount));
    }
    if (table.count(line))
      lineRow.fail("line", std::to_string(line) + " stands twice in the table");
    // This makes the entry even when the line has no words, so a later repeat is still found.
    std::vector<WordTime>& words = table[line];
    int previousEnd = 0;
    for (const JsonReader& wordRow : lineRow.objects("words")) {
      WordTime w{wordRow.string("word"), wordRow.integer("from"), wordRow.integer("to"),
                 wordRow.boolean("heard", false)};
      // A word the recogniser could not place at all stands at 0 and 0.
      const bool placed = w.fromMilliseconds != 0 || w.toMilliseconds != 0;
      if (placed && w.fromMilliseconds < previousEnd) {
        wordRow.fail("from", std::to_string(w.fromMilliseconds) +
                                 " falls before the previous word's end, " +
                                 std::to_string(previousEnd));
      }
      if (w.toMilliseconds < w.fromMilliseconds) {
        wordRow.fail("to", std::to_string(w.toMilliseconds) + " comes before its start, " +
                               std::to_string(w.fromMilliseconds));
      }
      // An unplaced word leaves the end as it was: after 100 to 300 and then 0 to 0, a word from
      // 250 fails, while one from 300 passes.
      if (placed) previousEnd = w.toMilliseconds;
      words.push_back(std::move(w));
    }
  }
  return table;
}

}  // namespace content
