/*
 * Builds two JSON documents: the clip file of the review panel with its main-screen control, and
 * the numbered table of vocabulary words. Fields, button faces and backs are first added to one
 * ClipFile under a name, then fetched with file.at and placed, so a clip has to be added before
 * anything places it. The panel's children are tied to its card frame, its progress frame or both.
 * References returned by an add are still used after later adds, so ClipFile must keep its clips
 * where they are.
 */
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
constexpr Colour kWhite = colour("#ffffff");
constexpr Colour kPaper = colour("#f6f9fb");

// Clips of the other files that the panel places: a clip name resolves across the course.
class Elsewhere {
 public:
  const ClipDef& operator()(const std::string& name) {
    // The first call for a name creates a definition holding nothing but that name, and later
    // calls return the same one. It never enters the ClipFile, and std::map keeps earlier
    // references valid as more names are added.
    ClipDef& def = defs_[name];
    def.name = name;
    return def;
  }

 private:
  std::map<std::string, ClipDef> defs_;
};

ClipDef& stillClip(ClipFile& file, const std::string& name, int frames = 1) {
  ClipDef& clip = file.add(name, frames);
  // This matters most for the panel, whose card and progress frames would otherwise follow each
  // other without being asked for.
  clip.autoPlay = false;
  return clip;
}

// A button face at (0, 0): its fill by pointer state under a centred label.
void buttonClip(ClipFile& file, const std::string& name, double w, double h,
                const std::string& label, bool strong, double size = 20) {
  addButtonFace(stillClip(file, name), {0, 0, w, h}, label, strong, size);
}

void fieldClip(ClipFile& file, const std::string& name, Rect box, double size, Colour ink,
               bool bold = false, bool editable = false) {
  timeline::TextFieldDef field;
  field.editable = editable;
  field.box = box;
  field.fontSize = size;
  field.bold = bold;
  field.colour = ink;
  // A read-only field keeps TextFieldDef's own defaults for background and length.
  if (editable) {
    field.background = kWhite;
    field.maxChars = 120;
  }
  stillClip(file, name).textField = field;
}

// The main screen's control: a card beside the speech panel whose words say what is due.
void mainControl(ClipFile& file) {
  ClipDef& look = stillClip(file, "reviewbLook");
  addButtonFills(look, {0, 0, 216, 88}, false);
  look.graphics.push_back(rectGraphic({16, 16, 6, 56}, colour("#f2b544"), 3));
  fieldClip(file, "reviewbWords", {34, 14, 172, 60}, 22, kInk, true);
  look.placements.push_back(placed("words", file.at("reviewbWords"), 1, 1));
  // The words lie over the button's fills, so they let the pointer through; otherwise they would
  // take the hovers and clicks meant for the button.
  look.placements.back().pointerEvents = false;
}

// A grade's button: its name, and under it a line the panel fills with when the item would come
// again after that grade.
void gradeClip(ClipFile& file, const std::string& name, const std::string& label, bool strong) {
  // Each grade gets its own field clip, such as reviewGradeGoodWhen, because the ink follows
  // `strong`. All of them are placed under the one name kGradeWhen, so the same child name works
  // in every grade's button.
  const std::string when = name + "When";
  fieldClip(file, when, {0, 0, 172, 20}, 14, strong ? kWhite : kInk, true);
  ClipDef& clip = stillClip(file, name);
  addButtonFills(clip, {0, 0, 204, 60}, strong);
  clip.graphics.push_back(textGraphic({0, 4, 204, 32}, label, 22, strong ? kWhite : kInk, true,
                                      Graphic::Align::Centre));
  clip.placements.push_back(placed(kGradeWhen, file.at(when), 1, 1, 16, 36));
  clip.placements.back().pointerEvents = false;
}

// A lesson's row of the progress table: its title, lines heard, words reviewed and items due,
// over a rule that parts it from the next.
void progressRowClip(ClipFile& file) {
  // Both arrays are indexed by position in kRowColumns, so they must follow its order and have an
  // entry for each of its columns. The last column ends at 780 + 100 = 880, inside the 888-wide
  // rule.
  const double left[4] = {16, 470, 616, 780};
  const double width[4] = {440, 140, 150, 100};
  ClipDef& row = stillClip(file, "reviewProgressRow");
  row.graphics.push_back(rectGraphic({0, 43, 888, 1}, colour("#dbe5ec")));
  for (std::size_t c = 0; c < kRowColumns.size(); ++c) {
    const std::string name = std::string("reviewProgress_") + kRowColumns[c];
    fieldClip(file, name, {0, 0, width[c], 28}, 18, kInk, c == 0);
    row.placements.push_back(placed(kRowColumns[c], file.at(name), 1, 1, left[c], 10));
  }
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
  card.graphics.push_back(rectGraphic({196, 176, 888, 364}, kPaper, 16));
  ClipDef& progressBack = stillClip(file, "reviewProgressBack");
  progressBack.graphics.push_back(rectGraphic({160, 60, 960, 680}, kWhite, 22));
  progressBack.graphics.push_back(rectGraphic({196, 80, 56, 6}, colour("#4f9ac9"), 3));
  progressBack.graphics.push_back(textGraphic({196, 88, 500, 34}, "Your progress", 26, kInk, true));
  const char* columnHeads[] = {"Lesson", "Lines heard", "Words reviewed", "Due now"};
  // These are the row's `left` values from progressRowClip moved by the row's own x of 196, as in
  // 196 + 470 = 666. Change the two together or the heads drift off their columns.
  const double columnLeft[] = {212, 666, 812, 976};
  for (int c = 0; c < 4; ++c)
    progressBack.graphics.push_back(
        textGraphic({columnLeft[c], 134, 140, 22}, columnHeads[c], 15, kMuted, true));
  progressBack.graphics.push_back(rectGraphic({196, 159, 888, 2}, colour("#c9d7e2")));

  fieldClip(file, "reviewHeading", {0, 0, 800, 26}, 16, kMuted);
  fieldClip(file, "reviewPrompt", {0, 0, 696, 40}, 24, kInk, true);
  fieldClip(file, "reviewAnswer", {0, 0, 856, 92}, 32, kInk, true);
  fieldClip(file, "reviewMeaning", {0, 0, 856, 32}, 22, kInk);
  fieldClip(file, "reviewExample", {0, 0, 856, 52}, 20, kMuted);
  fieldClip(file, "reviewTyped", {0, 0, 680, 52}, 22, kInk, false, true);
  fieldClip(file, "reviewVerdict", {0, 0, 856, 28}, 18, kInk, true);
  fieldClip(file, "reviewProgressQuiz", {0, 0, 856, 30}, 20, kInk, true);
  progressRowClip(file);
  buttonClip(file, "reviewHearLook", 144, 52, "Hear it", false);
  buttonClip(file, "reviewShowLook", 160, 52, "Show", true);
  // The order must match kGrades: the placing loop below pairs the two by index. Index 2, "Good",
  // gets the strong face.
  const char* gradeWords[] = {"Again", "Hard", "Good", "Easy"};
  for (int g = 0; g < 4; ++g)
    gradeClip(file, std::string("reviewGrade") + gradeWords[g], gradeWords[g], g == 2);
  buttonClip(file, "reviewPractiseLook", 200, 52, "Practise now", false);
  buttonClip(file, "reviewProgressLook", 176, 52, "Progress", false);
  buttonClip(file, "reviewBackLook", 220, 52, "Back to review", false);

  // The progress frame is the panel's last, and no placement starts before kCardFrame, so any
  // earlier frame stays empty.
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
  // The dim goes in first and the backs next, so that the contents placed after them lie on top.
  both("dim", dim, 0, 0);
  onCard("cardback", card, 0, 0);
  onProgress("progressback", progressBack, 0, 0);
  // The card reads down: what is asked, with its sound beside it; the answer large, its meaning
  // and example under it; the typing with the control that shows the answer, and its verdict.
  onCard(kHeading, file.at("reviewHeading"), 196, 134);
  onCard(kPrompt, file.at("reviewPrompt"), 212, 196);
  // The sound and Show buttons share a right edge at 1068 (924 + 144 and 908 + 160), 16 inside the
  // paper's edge at 1084. A new button width needs a new x here.
  onCard(kHear, file.at("reviewHearLook"), 924, 188);
  onCard(kAnswer, file.at("reviewAnswer"), 212, 252);
  onCard(kMeaning, file.at("reviewMeaning"), 212, 348);
  onCard(kExample, file.at("reviewExample"), 212, 384);
  onCard(kTyped, file.at("reviewTyped"), 212, 442);
  onCard(kShow, file.at("reviewShowLook"), 908, 442);
  onCard(kVerdict, file.at("reviewVerdict"), 212, 504);
  // The step of 228 is a 204-wide button and a gap of 24. The fourth starts at 196 + 3 * 228 = 880
  // and ends at 1084, level with the paper.
  for (int g = 0; g < 4; ++g)
    onCard(kGrades[g], file.at(std::string("reviewGrade") + gradeWords[g]), 196 + g * 228, 572);
  onCard(kPractise, file.at("reviewPractiseLook"), 196, 664);
  onCard(kToProgress, file.at("reviewProgressLook"), 412, 664);
  // The first row starts at 161, where the head's rule (159, 2 high) ends, and each row is 44 high
  // with its own rule on the last pixel. Ten rows end at 601; an eleventh would run into the quiz
  // line at 612.
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
    onProgress(progressRow(lesson), file.at("reviewProgressRow"), 196, 161 + (lesson - 1) * 44);
  onProgress(kProgress, file.at("reviewProgressQuiz"), 212, 612);
  onProgress(kToCard, file.at("reviewBackLook"), 196, 672);
  both(kClose, elsewhere("exitt3Look"), 1052, 76);
  for (int lesson = 1; lesson <= course::kLessonCount; ++lesson)
    onCard(wordVoiceName(lesson), elsewhere("vocVoice" + std::to_string(lesson)), 0, 0);
  // Track paths count from 0 but line voices from 1, so path 0 is placed as voice 1. The path
  // itself serves as the clip's name.
  for (std::size_t t = 0; t < course::kTrackPaths.size(); ++t)
    onCard(lineVoiceName(static_cast<int>(t + 1)), elsewhere(course::kTrackPaths[t]), 0, 0);
  return file.json();
}

nlohmann::json reviewWordsTable(const std::vector<VocabularySection>& sections) {
  content::ReviewWordsTable table;
  for (const VocabularySection& section : sections) {
    // Numbering restarts at 1 in each section, so a word is told apart by lesson and number
    // together. Inserting a word in the middle of a section shifts the number of every word after
    // it. An empty section adds nothing.
    int number = 0;
    for (const VocabularyWord& word : section.words)
      table.words.push_back({section.lesson, ++number, word.word, word.meaning, word.example});
  }
  return content::reviewWordsJson(table);
}

}  // namespace builder
