/*
 * Reads the topic files and refuses one whose slides or narration break the limits set here.
 * readGrammarTopics derives each file's name and slide count from its number, and readGrammarTopic
 * checks that file field by field. Faults go through the reader's fail, and the code after each
 * such call relies on it not returning.
 */
#include "grammar_sources.h"

#include "content/json_reader.h"
#include "grammar_rules.h"

namespace builder {

namespace {

// Both limits are inclusive, and an empty string is refused like a wrong type.
std::vector<std::string> strings(const content::JsonReader& r, const std::string& field,
                                 size_t least, size_t most) {
  const nlohmann::json& array = r.array(field);
  if (array.size() < least || array.size() > most) {
    r.fail(field, "wants " + std::to_string(least) + " to " + std::to_string(most) +
                      " entries, has " + std::to_string(array.size()));
  }
  std::vector<std::string> out;
  for (const nlohmann::json& s : array) {
    if (!s.is_string() || s.get<std::string>().empty()) r.fail(field, "entries must be text");
    out.push_back(s.get<std::string>());
  }
  return out;
}

// Each entry is a sentence to listen to, or {"repeat": TEXT}, a sentence to say after the
// narrator.
std::vector<NarrationSentence> narrationOf(const content::JsonReader& r) {
  // One entry is the least because the layout reads a passage's last sentence without a check.
  const nlohmann::json& array = r.array("narration");
  if (array.empty() || array.size() > 200) {
    r.fail("narration", "wants 1 to 200 entries, has " + std::to_string(array.size()));
  }
  std::vector<NarrationSentence> out;
  // An object must hold `repeat` and nothing else, so a second field is refused instead of being
  // ignored.
  for (const nlohmann::json& entry : array) {
    NarrationSentence sentence;
    if (entry.is_string()) {
      sentence.text = entry.get<std::string>();
    } else if (entry.is_object() && entry.size() == 1 && entry.contains("repeat") &&
               entry["repeat"].is_string()) {
      sentence.text = entry["repeat"].get<std::string>();
      sentence.repeat = true;
    } else {
      r.fail("narration", "entries must be text, or {\"repeat\": text} for the learner to say");
    }
    if (sentence.text.empty()) r.fail("narration", "an entry has no text");
    out.push_back(std::move(sentence));
  }
  return out;
}

}  // namespace

// Each asterisk opens a new piece, so there is one piece more than there are asterisks: "*Where*
// are you from?" gives "", "Where" and " are you from?". The list starts with one empty piece, so
// back() is valid from the first character.
std::vector<std::string> examplePieces(const std::string& example) {
  std::vector<std::string> pieces(1);
  for (char c : example) {
    if (c == '*') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::string plainExample(const std::string& example) {
  std::string plain;
  for (const std::string& piece : examplePieces(example))
    plain += piece;
  return plain;
}

GrammarTopic readGrammarTopic(const std::filesystem::path& file, int number, int slideCount) {
  GrammarTopic topic;
  topic.number = number;
  topic.file = file.filename().string();
  nlohmann::json json =
      content::readJsonFile(file.parent_path().string(), file.filename().string());
  content::JsonReader top(topic.file, json, "(topic)");
  topic.title = top.string("title");
  topic.invitation = top.string("invitation");
  std::vector<content::JsonReader> slides = top.objects("slides");
  if (static_cast<int>(slides.size()) != slideCount) {
    top.fail("slides", "topic " + std::to_string(number) + " shows " + std::to_string(slideCount) +
                           " slides, the file has " + std::to_string(slides.size()));
  }
  for (const content::JsonReader& s : slides) {
    GrammarSlide slide;
    slide.heading = s.string("heading");
    slide.rule = s.string("rule");
    slide.examples = strings(s, "examples", 2, 4);
    for (const std::string& example : slide.examples) {
      size_t pieces = examplePieces(example).size();
      // An odd count of 3 or more means that the asterisks are there and pair up: "a *b* c" has 3
      // pieces, while "a b" has 1 and "a *b" has 2, and both are refused.
      if (pieces < 3 || pieces % 2 == 0) {
        s.fail("examples", "\"" + example + "\" wants its point between a pair of asterisks");
      }
    }
    slide.narration = narrationOf(s);
    topic.slides.push_back(std::move(slide));
  }
  return topic;
}

std::vector<GrammarTopic> readGrammarTopics(const std::filesystem::path& folder) {
  std::vector<GrammarTopic> topics;
  for (int n = 1; n <= kGrammarTopicCount; ++n) {
    // Frame 1 of the slide clip is the start frame, hence one slide fewer than frames. Topic n
    // lands at index n - 1, where buildGrammarNarration looks for it.
    topics.push_back(readGrammarTopic(folder / ("topic" + std::to_string(n) + ".json"), n,
                                      kSlideClipFrames[n - 1] - 1));
  }
  return topics;
}

}  // namespace builder
