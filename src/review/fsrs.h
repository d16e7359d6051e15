#pragma once

#include <array>
#include <cstdint>

namespace review {

// How well the learner recalled an item, as the four answer controls say it.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// The memory of one item as the scheduler models it: how long it lasts (stability, in days,
// the time until recall falls to 90%), how hard it is (difficulty, 1 to 10), and when it was
// last reviewed and is next due (seconds since the epoch). A card never reviewed is new.
struct Memory {
  double stability = 0;
  double difficulty = 0;
  std::int64_t lastReview = 0;
  std::int64_t due = 0;
  int reviews = 0;
  int lapses = 0;  // Agains after the first review

  bool isNew() const { return reviews == 0; }
};

// The free spaced-repetition scheduler in its sixth version, with its published default
// weights, scheduling whole days: no learning steps, no fuzz. Reviews under a day apart take
// the short-term stability rule; later ones the recall or forgetting rule.
class Scheduler {
 public:
  static constexpr std::array<double, 21> kDefaultWeights = {
      0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
      1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
  static constexpr double kDesiredRetention = 0.9;
  static constexpr int kLongestInterval = 36500;
  static constexpr std::int64_t kSecondsPerDay = 86400;

  explicit Scheduler(const std::array<double, 21>& weights = kDefaultWeights,
                     double desiredRetention = kDesiredRetention);

  // The chance of recalling `memory` at `now` (0 for a new card).
  double retrievability(const Memory& memory, std::int64_t now) const;
  // The memory after the learner graded it at `now`.
  Memory review(const Memory& memory, Grade grade, std::int64_t now) const;
  // Whole days until recall is expected to fall to the desired retention, 1 to the longest.
  int intervalDays(double stability) const;

 private:
  double initialStability(Grade grade) const;
  double initialDifficulty(Grade grade, bool clamped) const;
  double nextDifficulty(double difficulty, Grade grade) const;
  double recallStability(double difficulty, double stability, double recall, Grade grade) const;
  double forgettingStability(double difficulty, double stability, double recall) const;
  double shortTermStability(double stability, Grade grade) const;

  std::array<double, 21> w_;
  double desiredRetention_;
  double decay_;
  double factor_;
};

}  // namespace review
