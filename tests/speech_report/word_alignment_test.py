"""The speech report's word alignment: several lines heard in one pass are scored line by line,
each error charged to the line whose word it touches, and the charges add up to the edit
distance between what was said and what was heard."""

import sys
import unittest

sys.path.insert(0, sys.argv.pop(1))
from word_alignment import aligned_errors  # noqa: E402


class WordAlignment(unittest.TestCase):
    def test_each_error_is_charged_to_the_word_it_touches(self):
        cases = [
            # said, heard, errors per word, words heard per word
            ("nice to meet you", "nice to meet you", [0, 0, 0, 0],
             [["nice"], ["to"], ["meet"], ["you"]]),
            ("good morning doctor", "could morning doctor", [1, 0, 0],
             [["could"], ["morning"], ["doctor"]]),
            ("nice to meet you", "nice meet you too", [0, 1, 0, 1],
             [["nice"], [], ["meet"], ["you", "too"]]),
            ("thank you", "", [1, 1], [[], []]),
            ("yes", "oh yes", [1], [["oh", "yes"]]),
        ]
        for said, heard, errors, matched in cases:
            with self.subTest(said=said, heard=heard):
                got_errors, got_matched = aligned_errors(said.split(), heard.split())
                self.assertEqual(got_errors, errors)
                self.assertEqual(got_matched, matched)

    def test_lines_heard_together_score_as_they_would_apart(self):
        # Two lines in one pass: the second misheard, the first not.
        first, second = "my name is tom".split(), "i am twenty".split()
        errors, matched = aligned_errors(first + second, "my name is tom i am plenty".split())
        self.assertEqual(sum(errors[:len(first)]), 0)
        self.assertEqual(sum(errors[len(first):]), 1)
        self.assertEqual([w for m in matched[len(first):] for w in m], ["i", "am", "plenty"])


if __name__ == "__main__":
    unittest.main()
