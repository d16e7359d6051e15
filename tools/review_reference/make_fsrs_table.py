"""Writes the table of scheduling cases that tests/review/fsrs_test.cpp checks the app's
scheduler against, computed by the published reference scheduler with its default
parameters, a desired retention of 0.9, no learning or relearning steps (the app schedules
in whole days) and no fuzz.

Run through scripts/make-fsrs-table, which sets up the reference in a virtual environment.
"""

import json
import sys
from datetime import datetime, timedelta, timezone

from fsrs import Card, Rating, Scheduler

# Each case: a new card, then reviews, each (hours since the review before it, grade 1..4).
# The first review's hours are ignored. The gaps cover reviews on the day they fall due,
# early, late, on the same day (under 24 hours), lapses and recoveries.
CASES = {
    "new card, Again": [(0, 1)],
    "new card, Hard": [(0, 2)],
    "new card, Good": [(0, 3)],
    "new card, Easy": [(0, 4)],
    "Good at each due day": [(0, 3), (72, 3), (264, 3), (888, 3)],
    "Easy at each due day": [(0, 4), (192, 4), (1032, 4)],
    "Hard at each due day": [(0, 2), (24, 2), (48, 2), (96, 2)],
    "a lapse on its due day, then Good": [(0, 3), (72, 3), (264, 1), (24, 3), (72, 3)],
    "a lapse long overdue": [(0, 3), (72, 3), (2400, 1), (24, 2)],
    "again and again": [(0, 1), (24, 1), (24, 1), (24, 3)],
    "the same day: Good twice": [(0, 3), (2, 3), (5, 3)],
    "the same day: Again then Hard then Easy": [(0, 1), (1, 2), (3, 4)],
    "the same day after a lapse": [(0, 3), (72, 3), (264, 1), (6, 3)],
    "early and late": [(0, 3), (24, 3), (480, 2), (12, 4), (4000, 3)],
    "Easy then Again": [(0, 4), (192, 1), (48, 4)],
    "a long run of Good": [(0, 3), (72, 3), (264, 3), (888, 3), (2760, 3), (8000, 3), (20000, 3)],
}


def main(out_path):
    scheduler = Scheduler(
        desired_retention=0.9,
        learning_steps=(),
        relearning_steps=(),
        enable_fuzzing=False,
    )
    start = datetime(2026, 1, 5, 9, 0, tzinfo=timezone.utc)
    table = {"parameters": list(scheduler.parameters), "desired_retention": 0.9, "cases": []}
    for name, reviews in CASES.items():
        card = Card()
        now = start
        steps = []
        for i, (hours, grade) in enumerate(reviews):
            if i > 0:
                now = now + timedelta(hours=hours)
            retrievability = scheduler.get_card_retrievability(card, now)
            card, _ = scheduler.review_card(card, Rating(grade), now)
            interval = card.due - now
            steps.append(
                {
                    "hours": hours if i > 0 else 0,
                    "grade": grade,
                    "retrievability": retrievability,
                    "stability": card.stability,
                    "difficulty": card.difficulty,
                    "interval_days": interval.days,
                }
            )
        table["cases"].append({"name": name, "reviews": steps})
    with open(out_path, "w") as out:
        json.dump(table, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main(sys.argv[1])
