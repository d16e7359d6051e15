#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace builder {

// One sentence of a slide's narration. A sentence the learner says after the narrator
// ({"repeat": "Where are you from?"} in the topic file) is followed by a pause long enough to
// say it.
struct NarrationSentence {
  std::string text;
  bool repeat = false;
};

// One slide of a grammar topic: what it shows and what the narrator says over it. In an
// example, the part that shows the point stands between asterisks: "*Where* are you from?".
struct GrammarSlide {
  std::string heading;
  std::string rule;
  std::vector<std::string> examples;
  std::vector<NarrationSentence> narration;  // spoken one after another, with a pause between
};

struct GrammarTopic {
  int number = 0;  // 1 to 6, the order of the tabs
  std::string file;
  std::string title;
  std::string invitation;  // the start frame's line under the title
  std::vector<GrammarSlide> slides;
};

// Reads content/grammar/topicN.json for N = 1 to 6. Each topic must have one slide for each
// slide frame of its slide clip; a fault names the file and the field.
std::vector<GrammarTopic> readGrammarTopics(const std::filesystem::path& folder);

GrammarTopic readGrammarTopic(const std::filesystem::path& file, int number, int slideCount);

// An example split at its asterisks: the odd pieces are the highlighted point.
std::vector<std::string> examplePieces(const std::string& example);

// The example as it is read aloud and shown in one piece: without the asterisks.
std::string plainExample(const std::string& example);

}  // namespace builder
