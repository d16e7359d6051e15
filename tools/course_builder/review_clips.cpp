#include "review_clips.h"

#include <map>
#include <string>

#include "clip_writer.h"
#include "content/review_words_table.h"
#include "review_panel/review_panel_contract.h"

namespace builder {

using timeline::ClipDef;
using timeline::Colour;
using timeline::Graphic;
using timeline::Rect;

namespace {

using namespace review_panel;

constexpr Colour kInk = colour("#23405a");
constexpr Colour kMuted = colour("#5b6f80");
constexpr Colour kAccent = colour("#2f6f9f");
constexpr Colour kSoft = colour("#eaf1f6");
constexpr Colour kWhite = colour("#ffffff");
constexpr Colour kPaper = colour("#f6f9fb");

// Clips of the other files that the panel places: a clip name resolves across the course.
class Elsewhere {
 public:
  const ClipDef& operator()(const std::string& name) {
    ClipDef& def = defs_[name];
    def.name = name;
    return def;
  }

 private:
  std::map<std::string, ClipDef> defs_;
};

ClipDef& stillClip(ClipFile& file, const std::string& name, int frames = 1) {
  ClipDef& clip = file.add(name, frames);
  clip.autoPlay = false;
  return clip;
}

// A button face at (0, 0): its fill by pointer state under a centred label.
void buttonClip(ClipFile& file, const std::string& name, double w, double h,
                const std::string& label, bool strong, double size = 20) {
  const Colour fill[3] = {strong ? kAccent : kSoft, colour(strong ? "#2a6796" : "#d5e5f1"),
                          colour(strong ? "#255a82" : "#bcd4e7")};
  const Graphic::ButtonState states[3] = {Graphic::ButtonState::Up, Graphic::ButtonState::Over,
                                          Graphic::ButtonState::Down};
  ClipDef& clip = stillClip(file, name);
  clip.button = true;
  for (int i = 0; i < 3; ++i) {
    clip.graphics.push_back(rectGraphic({0, 0, w, h}, fill[i], 14));
    clip.graphics.back().state = states[i];
  }
  clip.graphics.push_back(
      textGraphic({0, 0, w, h}, label, size, strong ? kWhite : kInk, true, Graphic::Align::Centre));
}

void fieldClip(ClipFile& file, const std::string& name, Rect box, double size, Colour ink,
               bool bold = false, bool editable = false) {
  timeline::TextFieldDef field;
  field.editable = editable;
  field.box = box;
  field.fontSize = size;
  field.bold = bold;
  field.colour = ink;
  if (editable) {
    field.background = kWhite;
    field.maxChars = 120;
  }
  stillClip(file, name).textField = field;
}

// The main screen's control: a card beside the speech panel whose words say what is due.
void mainControl(ClipFile& file) {
  ClipDef& look = stillClip(file, "reviewbLook");
  look.button = true;
  const Colour fill[3] = {kSoft, colour("#d5e5f1"), colour("#bcd4e7")};
  const Graphic::ButtonState states[3] = {Graphic::ButtonState::Up, Graphic::ButtonState::Over,
                                          Graphic::ButtonState::Down};
  for (int i = 0; i < 3; ++i) {
    look.graphics.push_back(rectGraphic({0, 0, 216, 88}, fill[i], 14));
    look.graphics.back().state = states[i];
  }
  look.graphics.push_back(rectGraphic({16, 16, 6, 56}, colour("#f2b544"), 3));
  fieldClip(file, "reviewbWords", {34, 14, 172, 60}, 22, kInk, true);
  look.placements.push_back(placed("words", file.at("reviewbWords"), 1, 1));
  look.placements.back().pointerEvents = false;
}

}  // namespace

nlohmann::json reviewClips() {
  ClipFile file;
  Elsewhere elsewhere;
  mainControl(file);

  ClipDef& dim = stillClip(file, "reviewDim");
  dim.graphics.push_back(rectGraphic({0, 0, 1280, 800}, colour("#0f1c2899")));
  ClipDef& card = stillClip(file, "reviewCardBack");
  card.graphics.push_back(rectGraphic({160, 60, 960, 680}, kWhite, 22));
  card.graphics.push_back(rectGraphic({196, 80, 56, 6}, colour("#4f9ac9"), 3));
  card.graphics.push_back(textGraphic({196, 88, 500, 34}, "Review", 26, kInk, true));
  card.graphics.push_back(rectGraphic({196, 176, 888, 300}, kPaper, 16));
  ClipDef& progressBack = stillClip(file, "reviewProgressBack");
  progressBack.graphics.push_back(rectGraphic({160, 60, 960, 680}, kWhite, 22));
  progressBack.graphics.push_back(rectGraphic({196, 80, 56, 6}, colour("#4f9ac9"), 3));
  progressBack.graphics.push_back(textGraphic({196, 88, 500, 34}, "Your progress", 26, kInk, true));

  fieldClip(file, "reviewHeading", {0, 0, 800, 26}, 16, kMuted);
  fieldClip(file, "reviewPrompt", {0, 0, 856, 40}, 24, kInk, true);
  fieldClip(file, "reviewAnswer", {0, 0, 856, 150}, 22, kInk);
  fieldClip(file, "reviewTyped", {0, 0, 560, 52}, 22, kInk, false, true);
  fieldClip(file, "reviewProgressRows", {0, 0, 888, 520}, 17, kInk);
  buttonClip(file, "reviewHearLook", 144, 52, "Hear it", false);
  buttonClip(file, "reviewShowLook", 168, 52, "Show", true);
  const char* gradeWords[] = {"Again", "Hard", "Good", "Easy"};
  for (int g = 0; g < 4; ++g)
    buttonClip(file, std::string("reviewGrade") + gradeWords[g], 204, 60, gradeWords[g], g == 2,
               22);
  buttonClip(file, "reviewPractiseLook", 200, 52, "Practise now", false);
  buttonClip(file, "reviewProgressLook", 176, 52, "Progress", false);
  buttonClip(file, "reviewBackLook", 220, 52, "Back to review", false);

  ClipDef& panel = stillClip(file, kPanel, kProgressFrame);
  auto both = [&](const std::string& name, const ClipDef& clip, double x, double y) {
    panel.placements.push_back(placed(name, clip, kCardFrame, kProgressFrame, x, y));
  };
  auto onCard = [&](const std::string& name, const ClipDef& clip, double x, double y) {
    panel.placements.push_back(placed(name, clip, kCardFrame, kCardFrame, x, y));
  };
  auto onProgress = [&](const std::string& name, const ClipDef& clip, double x, double y) {
    panel.placements.push_back(placed(name, clip, kProgressFrame, kProgressFrame, x, y));
  };
  both("dim", dim, 0, 0);
  onCard("cardback", card, 0, 0);
  onProgress("progressback", progressBack, 0, 0);
  onCard(kHeading, file.at("reviewHeading"), 196, 134);
  onCard(kPrompt, file.at("reviewPrompt"), 212, 190);
  onCard(kAnswer, file.at("reviewAnswer"), 212, 250);
  onCard(kTyped, file.at("reviewTyped"), 196, 496);
  onCard(kHear, file.at("reviewHearLook"), 772, 496);
  onCard(kShow, file.at("reviewShowLook"), 928, 496);
  for (int g = 0; g < 4; ++g)
    onCard(kGrades[g], file.at(std::string("reviewGrade") + gradeWords[g]), 196 + g * 228, 572);
  onCard(kPractise, file.at("reviewPractiseLook"), 196, 664);
  onCard(kToProgress, file.at("reviewProgressLook"), 412, 664);
  onProgress(kProgress, file.at("reviewProgressRows"), 196, 140);
  onProgress(kToCard, file.at("reviewBackLook"), 196, 672);
  both(kClose, elsewhere("exitt3Look"), 1052, 76);
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
    onCard(wordVoiceName(lesson), elsewhere("vocVoice" + std::to_string(lesson)), 0, 0);
  for (std::size_t t = 0; t < course::kTrackPaths.size(); ++t)
    onCard(lineVoiceName(static_cast<int>(t + 1)), elsewhere(course::kTrackPaths[t]), 0, 0);
  return file.json();
}

nlohmann::json reviewWordsTable(const std::vector<VocabularySection>& sections) {
  content::ReviewWordsTable table;
  for (const VocabularySection& section : sections) {
    int number = 0;
    for (const VocabularyWord& word : section.words)
      table.words.push_back({section.lesson, ++number, word.word, word.meaning, word.example});
  }
  return content::reviewWordsJson(table);
}

}  // namespace builder
