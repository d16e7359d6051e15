#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "review/fsrs.h"

namespace review {

inline constexpr int kQuizQuestions = 20;
// Longer typed answers are kept cut to this, so the kept text stays small whatever is typed.
inline constexpr std::size_t kLongestKeptAnswer = 200;

// What the learner has done that outlasts a run: the schedule of every item reviewed, the
// conversation lines heard, and the quiz's answers with their marks ('c' right, 'w' wrong,
// ' ' not yet checked).
struct ReviewRecord {
  std::map<std::string, Memory> schedule;  // by ReviewItem::key()
  std::set<int> linesHeard;                // line numbers of the course
  std::array<std::string, kQuizQuestions> quizAnswers;
  std::string quizMarks = std::string(kQuizQuestions, ' ');

  int quizRight() const;
  bool operator==(const ReviewRecord&) const;
};

// The kept text of a record, and back. A text that is not one of ours, or holds anything out of
// its bounds, gives nothing and says why in `why`: a damaged record is never half trusted.
std::string formatRecord(const ReviewRecord& record);
std::optional<ReviewRecord> parseRecord(const std::string& text, std::string* why = nullptr);

// The record kept by the last run, read once at start (what cannot be used is ignored with one
// line on standard error), and kept again as it changes.
class KeptReview {
 public:
  explicit KeptReview(platform::StateStore& store);

  const ReviewRecord& record() const { return record_; }

  void lineHeard(int line);
  void reviewed(const std::string& key, const Memory& memory);
  // The quiz's hook: question 1 to 20 answered `answer` and marked 'c', 'w' or ' '.
  void quizAnswered(int question, const std::string& answer, char mark);
  // Called after every change, so that what shows the record (the count of items due) follows.
  void onChange(std::function<void()> changed) { changed_.push_back(std::move(changed)); }

 private:
  void keep();

  platform::StateStore& store_;
  ReviewRecord record_;
  std::vector<std::function<void()>> changed_;
};

}  // namespace review
