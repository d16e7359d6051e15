/*
 * Checks loaded content against what parts of the app say they need, and gathers messages instead
 * of stopping at the first. ContractCheck looks up the tables, then splits each need's path into
 * instance names and follows them down from the root, testing frames and labels at every clip the
 * path ends on. checkContracts joins the messages of all contracts into one ContentError.
 */
#include "content/content_contract.h"

#include <algorithm>
#include <string_view>

namespace content {

namespace {

class ContractCheck {
 public:
  ContractCheck(const CourseContent& content, const ContentContract& contract)
      : content_(content), contract_(contract) {}

  std::vector<std::string> run() {
    for (const std::string& table : contract_.tables) {
      if (!content_.tables.contains(table))
        say("course.json: (course).tables: \"" + table + "\": missing, which the " +
            contract_.part + " reads");
    }
    for (const ClipNeed& need : contract_.clips) {
      // The names are views into need.path, so the contract must stay alive and unchanged during
      // the check. "menu/start" gives two names, empty parts are dropped, and an empty path gives
      // none, so that follow() tests the root itself.
      std::vector<std::string_view> names;
      std::string_view rest = need.path;
      while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        if (!name.empty()) names.push_back(name);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      }
      if (content_.root) follow(*content_.root, need, names, 0);
    }
    // Hands the list over, so a ContractCheck is good for one run.
    return std::move(problems_);
  }

 private:
  void follow(const timeline::ClipDef& def, const ClipNeed& need,
              const std::vector<std::string_view>& names, size_t depth) {
    if (depth == names.size()) {
      holds(def, need);
      return;
    }
    const bool last = depth + 1 == names.size();
    // The frame counts only for the last name. For "menu/start" with frame 5, menu may stand on
    // any frame of the root, but start must be there on frame 5 of menu.
    const int frame = last ? need.onParentFrame : 0;
    bool found = false;
    for (const timeline::Placement& placed : def.placements) {
      if (placed.name != names[depth] || !placed.clip) continue;
      if (frame > 0 && !placed.frames.contains(frame)) continue;
      found = true;
      // There is no break here: further placements of the same name are followed too.
      follow(*placed.clip, need, names, depth + 1);
    }
    if (!found) {
      std::string when = frame > 0 ? " on frame " + std::to_string(frame) : "";
      say(place(def) + ": \"children\": \"" + std::string(names[depth]) + "\": missing" + when +
          ", which the " + contract_.part + " needs at " + need.path);
    }
  }

  void holds(const timeline::ClipDef& def, const ClipNeed& need) {
    const std::string at = need.path.empty() ? "the root" : need.path;
    if (def.frameCount < need.frames) {
      say(place(def) + ": \"frames\": " + std::to_string(def.frameCount) + ", where the " +
          contract_.part + " needs at least " + std::to_string(need.frames) + " at " + at);
    }
    for (const std::string& label : need.labels) {
      if (!def.frameOfLabel(label))
        say(place(def) + ": \"labels\": \"" + label + "\": missing, which the " + contract_.part +
            " needs at " + at);
    }
  }

  std::string place(const timeline::ClipDef& def) const {
    return content_.fileOf(def) + ": clips." + def.name;
  }

  // A definition reached along several instances is told once.
  void say(std::string problem) {
    // The search keeps the messages in the order they were found.
    if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end())
      problems_.push_back(std::move(problem));
  }

  const CourseContent& content_;
  const ContentContract& contract_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> contractProblems(const CourseContent& content,
                                          const ContentContract& contract) {
  return ContractCheck(content, contract).run();
}

void checkContracts(const CourseContent& content, const std::vector<ContentContract>& contracts) {
  std::string all;
  for (const ContentContract& contract : contracts) {
    for (const std::string& problem : contractProblems(content, contract))
      all += (all.empty() ? "" : "\n") + problem;
  }
  // Thrown only after the last contract, so one load shows everything there is to mend.
  if (!all.empty()) throw ContentError(all);
}

}  // namespace content
