/*
 * Holds the learner's record in memory and mirrors it to the state store as one JSON text. The
 * constructor reads that text through parseRecord(), which checks each part before taking it and
 * gives either a whole record or none. After that, the three recording methods change the record
 * and call keep(), which writes the full text again and then tells the listeners. Calls that bring
 * nothing new for a line heard or a quiz answer stop before keep(), so they cause no write.
 */
#include "review/kept_review.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "course/kept_json.h"
#include "course/line_table.h"

namespace review {

namespace {
constexpr const char* kFormat = "english-course review";
constexpr int kVersion = 1;

bool isMark(char c) {
  return c == 'c' || c == 'w' || c == ' ';
}

// "w<lesson>.<word>" or "l<line>", with the numbers in the course's bounds.
bool isItemKey(const std::string& key) {
  // Reads the half-open range from `from` to `to`. At most four digits are taken, so `n` cannot
  // overflow, and a leading zero is refused so that an item has one spelling: "w3.12" passes,
  // "w3.012" does not.
  auto number = [&](std::size_t from, std::size_t to, int most) {
    if (from >= to || to - from > 4 || key[from] == '0') return false;
    int n = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (key[i] < '0' || key[i] > '9') return false;
      n = n * 10 + (key[i] - '0');
    }
    return n >= 1 && n <= most;
  };
  if (key.size() < 2) return false;
  if (key[0] == 'l') return number(1, key.size(), course::kLineCount);
  if (key[0] != 'w') return false;
  // The first dot splits the key, so in "w3.1.2" the second number would be "1.2" and fails on its
  // dot. A word number is held only to 9999, not to the size of its lesson's sheet.
  std::size_t dot = key.find('.');
  return dot != std::string::npos && number(1, dot, course::kLessonCount) &&
         number(dot + 1, key.size(), 9999);
}

// The six values carry no names, so their order is part of the format: memoryFrom() reads them by
// position, and both must change together.
nlohmann::json memoryJson(const Memory& m) {
  return nlohmann::json::array(
      {m.stability, m.difficulty, m.lastReview, m.due, m.reviews, m.lapses});
}

// A reviewed card's six numbers, each the type and within the bounds the scheduler gives.
std::optional<Memory> memoryFrom(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 6) return std::nullopt;
  for (const auto& v : j)
    if (!v.is_number()) return std::nullopt;
  // The times and counts must be written as integers; 3.0 is refused here, though it would do for
  // stability or difficulty.
  for (int i = 2; i < 6; ++i)
    if (!j[i].is_number_integer()) return std::nullopt;
  Memory m;
  m.stability = j[0].get<double>();
  m.difficulty = j[1].get<double>();
  m.lastReview = j[2].get<std::int64_t>();
  m.due = j[3].get<std::int64_t>();
  // Read wide, so that the bounds are checked before the counts are narrowed to int.
  long long reviews = j[4].get<long long>();
  long long lapses = j[5].get<long long>();
  if (!std::isfinite(m.stability) || m.stability <= 0 || !std::isfinite(m.difficulty) ||
      m.difficulty < 1 || m.difficulty > 10 || m.due < m.lastReview || reviews < 1 || lapses < 0 ||
      lapses >= reviews || reviews > std::numeric_limits<int>::max())
    return std::nullopt;
  m.reviews = static_cast<int>(reviews);
  m.lapses = static_cast<int>(lapses);
  return m;
}
}  // namespace

int ReviewRecord::quizRight() const {
  return static_cast<int>(std::count(quizMarks.begin(), quizMarks.end(), 'c'));
}

// Stability and difficulty are compared exactly, with no tolerance.
bool ReviewRecord::operator==(const ReviewRecord& other) const {
  auto same = [](const Memory& a, const Memory& b) {
    return a.stability == b.stability && a.difficulty == b.difficulty &&
           a.lastReview == b.lastReview && a.due == b.due && a.reviews == b.reviews &&
           a.lapses == b.lapses;
  };
  return std::equal(schedule.begin(), schedule.end(), other.schedule.begin(), other.schedule.end(),
                    [&](const auto& a, const auto& b) {
                      return a.first == b.first && same(a.second, b.second);
                    }) &&
         linesHeard == other.linesHeard && quizAnswers == other.quizAnswers &&
         quizMarks == other.quizMarks;
}

std::string formatRecord(const ReviewRecord& record) {
  nlohmann::json cards = nlohmann::json::object();
  for (const auto& [key, memory] : record.schedule)
    cards[key] = memoryJson(memory);
  nlohmann::json j = {{"format", kFormat},          {"version", kVersion},
                      {"heard", record.linesHeard}, {"answers", record.quizAnswers},
                      {"marks", record.quizMarks},  {"cards", cards}};
  // An answer cut or typed as no UTF-8 keeps what can be written rather than losing the record.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ReviewRecord> parseRecord(const std::string& text, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<ReviewRecord> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const char* notOurs = "";
  std::optional<nlohmann::json> kept = course::keptObject(text, kFormat, kVersion, notOurs);
  if (!kept) return fail(notOurs);
  const nlohmann::json& j = *kept;
  ReviewRecord record;
  auto heard = j.find("heard");
  if (heard == j.end() || !heard->is_array()) return fail("no lines heard");
  for (const auto& line : *heard) {
    // The type is tested before the value is read, and the value is compared as long long, so a
    // number too large for int is refused rather than narrowed into range. A line listed twice
    // simply lands once in the set.
    if (!line.is_number_integer() || line.get<long long>() < 1 ||
        line.get<long long>() > course::kLineCount)
      return fail("a line heard that the course lacks");
    record.linesHeard.insert(line.get<int>());
  }
  auto answers = j.find("answers");
  auto marks = j.find("marks");
  if (answers == j.end() || !answers->is_array() || answers->size() != kQuizQuestions ||
      marks == j.end() || !marks->is_string())
    return fail("no quiz answers and marks");
  for (int q = 0; q < kQuizQuestions; ++q) {
    const auto& answer = (*answers)[q];
    if (!answer.is_string() || answer.get<std::string>().size() > kLongestKeptAnswer)
      return fail("a quiz answer that is not a short text");
    record.quizAnswers[q] = answer.get<std::string>();
  }
  record.quizMarks = marks->get<std::string>();
  // Exactly one mark per question must be there, since quizAnswered() later indexes this string by
  // question without checking its length.
  if (record.quizMarks.size() != kQuizQuestions ||
      !std::all_of(record.quizMarks.begin(), record.quizMarks.end(), isMark))
    return fail("quiz marks that are not twenty marks");
  auto cards = j.find("cards");
  if (cards == j.end() || !cards->is_object()) return fail("no schedule");
  for (const auto& [key, value] : cards->items()) {
    if (!isItemKey(key)) return fail("a card for nothing the course holds");
    std::optional<Memory> memory = memoryFrom(value);
    if (!memory) return fail("a card out of the scheduler's bounds");
    record.schedule[key] = *memory;
  }
  return record;
}

// With no text, or one that is refused, the record stays at its defaults: nothing heard, no cards,
// blank marks. Nothing is written here; the first write comes with the first change.
KeptReview::KeptReview(platform::StateStore& store) : store_(store) {
  std::optional<std::string> text = store_.read();
  if (!text) return;
  std::string why;
  std::optional<ReviewRecord> kept = parseRecord(*text, &why);
  if (kept)
    record_ = std::move(*kept);
  else
    std::fprintf(stderr, "english-course: the kept reviews are ignored: %s\n", why.c_str());
}

// Listeners run after the write and see the changed record. They must not call onChange() from
// inside the call, as growing `changed_` would invalidate this loop.
void KeptReview::keep() {
  store_.write(formatRecord(record_));
  for (const auto& changed : changed_)
    changed();
}

void KeptReview::lineHeard(int line) {
  // The range test comes first, so a bad line number never enters the set; insert() then reports
  // false for a line already heard.
  if (line < 1 || line > course::kLineCount || !record_.linesHeard.insert(line).second) return;
  keep();
}

// Key and memory are stored unchecked. The caller must pass a ReviewItem key and a memory the
// scheduler produced, because one card out of bounds makes parseRecord() refuse the whole record
// at the next start.
void KeptReview::reviewed(const std::string& key, const Memory& memory) {
  record_.schedule[key] = memory;
  keep();
}

void KeptReview::quizAnswered(int question, const std::string& answer, char mark) {
  if (question < 1 || question > kQuizQuestions || !isMark(mark)) return;
  // The limit counts bytes, not characters. If a two-byte character fills bytes 199 and 200, the
  // cut at 200 would split it, so the loop steps back once and keeps 199 bytes.
  std::size_t length = std::min(answer.size(), kLongestKeptAnswer);
  // Cut between characters, never inside one.
  while (length < answer.size() && length > 0 &&
         (static_cast<unsigned char>(answer[length]) & 0xC0) == 0x80)
    --length;
  std::string kept = answer.substr(0, length);
  std::size_t q = static_cast<std::size_t>(question - 1);
  // The comparison uses the cut text, so giving the same overlong answer again is no change, while
  // a new mark on the same answer is.
  if (record_.quizAnswers[q] == kept && record_.quizMarks[q] == mark) return;
  record_.quizAnswers[q] = std::move(kept);
  record_.quizMarks[q] = mark;
  keep();
}

}  // namespace review
