"""The neural voice worker's pauses: a long quiet stretch inside a sentence is cut to the
longest pause a speaker leaves, and speech and short pauses are kept as they were."""

import sys
import unittest

import numpy as np

sys.path.insert(0, sys.argv.pop(1))
import neural_voice_worker as worker  # noqa: E402

RATE = 22050


def tone(seconds):
    t = np.arange(int(RATE * seconds)) / RATE
    return (0.5 * np.sin(2 * np.pi * 220 * t)).astype(np.float32)


def quiet(seconds):
    return np.zeros(int(RATE * seconds), dtype=np.float32)


def loud_seconds(audio):
    return np.count_nonzero(np.abs(audio) > 0.01) / RATE


class PauseShortening(unittest.TestCase):
    def test_pauses_longer_than_a_comma_are_cut_and_the_rest_kept(self):
        longest = worker.LONGEST_PAUSE_SECONDS
        cases = [  # pauses between three tones, and the length each should come out
            ("a held comma", [1.0, 0.1], [longest, 0.1]),
            ("two held pauses", [0.8, 1.5], [longest, longest]),
            ("natural pauses", [0.2, 0.25], [0.2, 0.25]),
            ("no pause", [0.0, 0.0], [0.0, 0.0]),
        ]
        for name, pauses, expected in cases:
            with self.subTest(name):
                audio = np.concatenate([tone(0.5), quiet(pauses[0]), tone(0.4), quiet(pauses[1]),
                                        tone(0.3)])
                out = worker.shorten_pauses(audio, RATE)
                # The speech itself is all there, give or take the blended window.
                self.assertAlmostEqual(loud_seconds(out), 1.2, delta=0.03)
                self.assertAlmostEqual(len(out) / RATE, 1.2 + sum(expected), delta=0.03)

    def test_a_cut_does_not_click(self):
        audio = np.concatenate([tone(0.5), quiet(1.0) + 0.004 * np.sin(np.arange(RATE) / 3.0).astype(np.float32), tone(0.5)])
        out = worker.shorten_pauses(audio, RATE)
        self.assertLess(len(out), len(audio))
        # No step between neighbouring samples larger than the uncut audio has.
        self.assertLessEqual(np.abs(np.diff(out)).max(), np.abs(np.diff(audio)).max() + 1e-6)


if __name__ == "__main__":
    unittest.main()
