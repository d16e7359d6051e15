#include "review/review_session.h"

#include <algorithm>
#include <array>

#include "course/line_table.h"

namespace review {

namespace {

// How many other items come before one forgotten in practice comes again.
constexpr std::size_t kPractiseAgainAfter = 3;

// A lesson enters the review once every one of its lines has been heard.
bool lessonHeard(int lesson, const ReviewRecord& record) {
  const course::Lesson& l = course::lessons()[static_cast<std::size_t>(lesson - 1)];
  for (int line = l.firstLine; line <= l.lastLine; ++line)
    if (!record.linesHeard.contains(line)) return false;
  return true;
}

// The items most likely forgotten at `now` first; new ones after them in their given order.
void orderByRecall(std::vector<ReviewItem>& items, const ReviewRecord& record,
                   const Scheduler& scheduler, std::int64_t now) {
  auto recall = [&](const ReviewItem& item) {
    auto it = record.schedule.find(item.key());
    return it == record.schedule.end() ? 2.0 : scheduler.retrievability(it->second, now);
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](const ReviewItem& a, const ReviewItem& b) { return recall(a) < recall(b); });
}

}  // namespace

std::vector<ReviewItem> enteredItems(const std::vector<ReviewItem>& course,
                                     const ReviewRecord& record) {
  std::array<bool, course::kLessonCount + 1> heard{};
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
    heard[lesson] = lessonHeard(lesson, record);
  std::vector<ReviewItem> entered;
  for (const ReviewItem& item : course)
    if (item.lesson >= 1 && item.lesson <= course::kLessonCount && heard[item.lesson])
      entered.push_back(item);
  return entered;
}

std::vector<ReviewItem> dueItems(const std::vector<ReviewItem>& course, const ReviewRecord& record,
                                 std::int64_t now) {
  std::vector<ReviewItem> due;
  for (const ReviewItem& item : enteredItems(course, record)) {
    auto it = record.schedule.find(item.key());
    if (it == record.schedule.end() || it->second.due <= now) due.push_back(item);
  }
  return due;
}

std::optional<std::int64_t> nextDueAfter(const std::vector<ReviewItem>& course,
                                         const ReviewRecord& record, std::int64_t now) {
  std::optional<std::int64_t> next;
  for (const ReviewItem& item : enteredItems(course, record)) {
    auto it = record.schedule.find(item.key());
    if (it != record.schedule.end() && it->second.due > now && (!next || it->second.due < *next))
      next = it->second.due;
  }
  return next;
}

ReviewSession::ReviewSession(const std::vector<ReviewItem>& course, KeptReview& kept, Mode mode,
                             std::int64_t now, const Scheduler& scheduler)
    : course_(course), kept_(kept), mode_(mode), scheduler_(scheduler), roundTime_(now) {
  if (mode_ == Mode::Due) {
    queue_ = dueItems(course_, kept_.record(), now);
    orderByRecall(queue_, kept_.record(), scheduler_, now);
    std::reverse(queue_.begin(), queue_.end());
  } else {
    startPracticeRound();
  }
  next();
}

void ReviewSession::startPracticeRound() {
  queue_ = enteredItems(course_, kept_.record());
  orderByRecall(queue_, kept_.record(), scheduler_, roundTime_);
  std::reverse(queue_.begin(), queue_.end());
  // A new round never opens with the item that closed the last one.
  if (current_ && queue_.size() > 1 && queue_.back() == *current_)
    std::swap(queue_.back(), queue_[queue_.size() - 2]);
}

void ReviewSession::next() {
  if (queue_.empty() && mode_ == Mode::PractiseNow) startPracticeRound();
  // A single item to practise is the round's only item: shown once, then the sitting ends.
  if (queue_.empty() || (current_ && queue_.size() == 1 && queue_.back() == *current_)) {
    current_.reset();
    queue_.clear();
    return;
  }
  current_ = queue_.back();
  queue_.pop_back();
}

void ReviewSession::grade(Grade grade, std::int64_t now) {
  if (!current_) return;
  if (mode_ == Mode::Due) {
    const auto& schedule = kept_.record().schedule;
    auto it = schedule.find(current_->key());
    Memory memory = it == schedule.end() ? Memory{} : it->second;
    kept_.reviewed(current_->key(), scheduler_.review(memory, grade, now));
  } else if (grade == Grade::Again && !queue_.empty()) {
    // Forgotten in practice: it comes again after a few others, not at the round's end.
    std::size_t after = std::min<std::size_t>(kPractiseAgainAfter, queue_.size());
    queue_.insert(queue_.end() - static_cast<std::ptrdiff_t>(after), *current_);
  }
  next();
}

}  // namespace review
