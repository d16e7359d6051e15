/*
 * Turns a grade and the moment it was given into a card's next stability, difficulty and due time.
 * review() drives the rest: a new card starts from the weights, one seen less than a day ago takes
 * the short-term rule, and an older one has its recall estimated first and fed to the recall or
 * forgetting rule. The new stability then sets the interval.
 */
#include "review/fsrs.h"

#include <algorithm>
#include <cmath>

namespace review {

namespace {
constexpr double kLeastStability = 0.001;
constexpr double kLeastDifficulty = 1;
constexpr double kMostDifficulty = 10;

double grade(Grade g) {
  return static_cast<double>(static_cast<int>(g));
}
double clampDifficulty(double d) {
  return std::clamp(d, kLeastDifficulty, kMostDifficulty);
}
double clampStability(double s) {
  return std::max(s, kLeastStability);
}
}  // namespace

// factor_ is computed from decay_, so decay_ must stay declared before it in the class.
Scheduler::Scheduler(const std::array<double, 21>& weights, double desiredRetention)
    : w_(weights),
      desiredRetention_(desiredRetention),
      decay_(-weights[20]),
      // Chosen so that recall after `stability` days is exactly 90%.
      factor_(std::pow(0.9, 1 / decay_) - 1) {}

// The division is between integers, so a card last reviewed 47 hours ago counts as 1 day. A `now`
// before the last review counts as 0 days, giving a recall of 1.
double Scheduler::retrievability(const Memory& memory, std::int64_t now) const {
  if (memory.isNew()) return 0;
  // Whole days since the last review, as the weights were fitted.
  double days =
      static_cast<double>(std::max<std::int64_t>(0, now - memory.lastReview) / kSecondsPerDay);
  return std::pow(1 + factor_ * days / memory.stability, decay_);
}

int Scheduler::intervalDays(double stability) const {
  // At a desired retention of 0.9 the two powers cancel and the interval is the stability itself:
  // 2.3065 gives 2 days, while 0.212 rounds to 0 and is raised to 1.
  double days = stability / factor_ * (std::pow(desiredRetention_, 1 / decay_) - 1);
  // Halves to even, as the weights' own tools round.
  double whole = std::nearbyint(days);
  return static_cast<int>(std::clamp(whole, 1.0, static_cast<double>(kLongestInterval)));
}

double Scheduler::initialStability(Grade g) const {
  return clampStability(w_[static_cast<int>(g) - 1]);
}

double Scheduler::initialDifficulty(Grade g, bool clamped) const {
  double d = w_[4] - std::exp(w_[5] * (grade(g) - 1)) + 1;
  return clamped ? clampDifficulty(d) : d;
}

double Scheduler::nextDifficulty(double difficulty, Grade g) const {
  double change = -w_[6] * (grade(g) - 3);
  // Damped as it nears the hardest, then pulled a little back to an easy card's start.
  double damped = difficulty + (kMostDifficulty - difficulty) * change / 9;
  // The pull is towards Easy's unclamped start, about -4.77 with the default weights. Again at
  // difficulty 5 gives a damped 8.35 and 8.34 here.
  double reverted = w_[7] * initialDifficulty(Grade::Easy, false) + (1 - w_[7]) * damped;
  return clampDifficulty(reverted);
}

double Scheduler::recallStability(double difficulty, double stability, double recall,
                                  Grade g) const {
  double hardPenalty = g == Grade::Hard ? w_[15] : 1;
  double easyBonus = g == Grade::Easy ? w_[16] : 1;
  return clampStability(stability *
                        (1 + std::exp(w_[8]) * (11 - difficulty) * std::pow(stability, -w_[9]) *
                                 (std::exp((1 - recall) * w_[10]) - 1) * hardPenalty * easyBonus));
}

double Scheduler::forgettingStability(double difficulty, double stability, double recall) const {
  double longTerm = w_[11] * std::pow(difficulty, -w_[12]) * (std::pow(stability + 1, w_[13]) - 1) *
                    std::exp((1 - recall) * w_[14]);
  // A lapse never leaves the card steadier than a same-day Again would.
  double shortTerm = stability / std::exp(w_[17] * w_[18]);
  return clampStability(std::min(longTerm, shortTerm));
}

double Scheduler::shortTermStability(double stability, Grade g) const {
  // With the default weights, Good at stability 10 gives about 0.90, which the floor below lifts
  // to 1.
  double increase = std::exp(w_[17] * (grade(g) - 3 + w_[18])) * std::pow(stability, -w_[19]);
  // Recalled on the same day, however hard, a card never loses stability.
  if (g != Grade::Again) increase = std::max(increase, 1.0);
  return clampStability(stability * increase);
}

Memory Scheduler::review(const Memory& memory, Grade g, std::int64_t now) const {
  Memory next = memory;
  if (memory.isNew()) {
    next.stability = initialStability(g);
    next.difficulty = initialDifficulty(g, true);
  } else {
    std::int64_t elapsed = std::max<std::int64_t>(0, now - memory.lastReview);
    if (elapsed < kSecondsPerDay) {
      next.stability = shortTermStability(memory.stability, g);
    } else {
      double recall = retrievability(memory, now);
      next.stability = g == Grade::Again
                           ? forgettingStability(memory.difficulty, memory.stability, recall)
                           : recallStability(memory.difficulty, memory.stability, recall, g);
    }
    next.difficulty = nextDifficulty(memory.difficulty, g);
    // A new card's Again is not counted, which keeps lapses below reviews, as memoryFrom() demands
    // of a kept card.
    if (g == Grade::Again) ++next.lapses;
  }
  ++next.reviews;
  next.lastReview = now;
  next.due = now + static_cast<std::int64_t>(intervalDays(next.stability)) * kSecondsPerDay;
  return next;
}

}  // namespace review
