/*
 * Supplies a small lesson, already parsed, and the raw text of its word list, which a test parses
 * against that lesson to get a vocabulary section.
 */
#pragma once

#include <string>

#include "course_builder/lesson_source.h"

// A short lesson and a word list for it, written out of the lesson's order.
inline builder::Lesson fixtureLesson() {
  return builder::parseLesson("lesson01.txt",
                              "title: At the Park\n"
                              "scene: A park\n"
                              "speaker: l1man = Tom\n"
                              "speaker: l1woman = Anna\n"
                              "l1man: Hello! My name is Tom. What's your name?\n"
                              "l1woman: I'm Anna. I have two cats, and Tom's dog likes them.\n"
                              "l1man: Cats are nice. I catch the bus to the park every morning.\n"
                              "l1woman: The park is quiet, and the morning is cold.\n",
                              1, 1);
}

// The sheet test counts on these ten words and on their order in the lesson: "cats" is third
// there, after "Hello" and "name", so it is the first to be refused when a column has room for two
// rows. Change the lesson and the list together with those expectations.
inline const char* const kFixtureWords =
    "# word | part of speech | meaning\n"
    "quiet | adjective | with little noise\n"
    "park | noun | a green place in a town\n"
    "Hello | exclamation | what you say when you meet someone\n"
    "name | noun | what people call you\n"
    "cats | noun | small animals that live with people\n"
    "dog | noun | an animal that lives with people\n"
    "nice | adjective | good\n"
    "bus | noun | a big car for many people\n"
    "every morning | phrase | each day, early\n"
    "cold | adjective | not warm\n";
