/*
 * Finds the first place where a second set of clips departs from the first in what the logic can
 * tell apart. Both public functions lead to one Comparison, which walks the clip names of both
 * sets in sorted order and turns each field into text. The two texts are compared, and the same
 * texts serve as the message when they differ. The first difference lands in found_, which
 * silences the checks after it, and run() then copies it to the caller's string and ends.
 */
#include "content/arrangement_structure.h"

#include <algorithm>
#include <vector>

namespace content {

using timeline::ClipDef;
using timeline::Graphic;

namespace {

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

std::string spanText(const timeline::FrameSpan& span) {
  return "[" + std::to_string(span.first) + ", " + std::to_string(span.last) + "]";
}

std::string kindText(Graphic::Kind kind) {
  switch (kind) {
    case Graphic::Kind::Rect:
      return "rect";
    case Graphic::Kind::Image:
      return "image";
    case Graphic::Kind::Text:
      return "text";
  }
  // Reached when the kind matches no case above, so that the function still returns a text.
  return "?";
}

// Labels on frames 1 and 9 come out as [1 "start", 9 "end"], and a clip without labels as [], so a
// single string comparison covers frames and names together.
std::string labelsText(const ClipDef& def) {
  std::string out;
  for (const auto& [frame, label] : def.frameLabels)
    out += (out.empty() ? "" : ", ") + std::to_string(frame) + " " + quoted(label);
  return "[" + out + "]";
}

std::string framesText(const std::vector<int>& frames) {
  std::string out;
  for (int f : frames)
    out += (out.empty() ? "" : ", ") + std::to_string(f);
  return "[" + out + "]";
}

// Compares one field after another and keeps the first that differs.
class Comparison {
 public:
  Comparison(const ArrangedClips& first, const ArrangedClips& other)
      : first_(first), other_(other) {}

  // A piece for each clip; `difference` is set when one is found, and the pieces end there.
  PIECES_COROUTINE Pieces run(std::string& difference) {
    // The names of both sets, each once: all of the first set's, then those that only the other
    // has. ClipSet has no order of its own, so sorting makes the same content report the same
    // difference on each run.
    std::vector<std::string> names;
    for (const auto& [name, def] : first_.clips)
      names.push_back(name);
    for (const auto& [name, def] : other_.clips) {
      if (!first_.clips.count(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      auto mine = first_.clips.find(name);
      auto theirs = other_.clips.find(name);
      if (theirs == other_.clips.end()) {
        difference = other_.name + " lacks the clip " + quoted(name) + " of " + first_.name + " (" +
                     first_.files.at(name) + ")";
        co_return;
      }
      // Only a name added from the other set can be absent here, so the message points to the
      // other set's file.
      if (mine == first_.clips.end()) {
        difference =
            other_.files.at(name) + ": clips." + name + ": a clip that " + first_.name + " lacks";
        co_return;
      }
      // The result comes back through found_, not as a return value.
      compareClip(*mine->second, *theirs->second);
      if (!found_.empty()) {
        difference = found_;
        co_return;
      }
      co_yield Pieces::Piece{};
    }
  }

 private:
  // True while nothing differs yet, so that the callers can stop at the first difference.
  bool same(const ClipDef& def, const std::string& where, const std::string& mine,
            const std::string& theirs) {
    // Keeps the first difference: later calls leave found_ alone, which lets compareClip run its
    // checks one after another without testing each result.
    if (!found_.empty()) return false;
    if (mine == theirs) return true;
    // The definition passed in is the first set's, but its name looks up the other set's file,
    // which is the one to correct. Frame counts of 10 and 12 give, for example, "phone/a.json:
    // clips.menu.frames: 12 in phone, 10 in desktop".
    found_ = other_.files.at(def.name) + ": clips." + def.name + (where.empty() ? "" : ".") +
             where + ": " + theirs + " in " + other_.name + ", " + mine + " in " + first_.name;
    return false;
  }

  static std::string yesNo(bool b) { return b ? "true" : "false"; }

  void compareClip(const ClipDef& a, const ClipDef& b) {
    same(a, "frames", std::to_string(a.frameCount), std::to_string(b.frameCount));
    same(a, "labels", labelsText(a), labelsText(b));
    same(a, "button", yesNo(a.button), yesNo(b.button));
    same(a, "autoPlay", yesNo(a.autoPlay), yesNo(b.autoPlay));
    // Order matters in this comparison; the loader sorts stop frames and drops repeats, so the
    // order in the JSON files makes no difference.
    same(a, "stopFrames", framesText(a.stopFrames), framesText(b.stopFrames));
    compareSound(a, b);
    compareField(a, b);
    compareSlider(a, b);
    compareGraphics(a, b);
    compareChildren(a, b);
  }

  void compareSound(const ClipDef& a, const ClipDef& b) {
    auto text = [](const ClipDef& d) {
      return d.sound ? quoted(d.sound->file) + " over " + std::to_string(d.sound->frameCount) +
                           " frames"
                     : std::string("none");
    };
    same(a, "sound", text(a), text(b));
  }

  void compareField(const ClipDef& a, const ClipDef& b) {
    // The field's box, font size and colours are left out on purpose of the text, since
    // arrangements may differ in them.
    auto text = [](const ClipDef& d) {
      if (!d.textField) return std::string("none");
      const auto& f = *d.textField;
      return std::string(f.editable ? "editable" : "display") + ", at most " +
             std::to_string(f.maxChars) + " characters, text " + quoted(f.initialText);
    };
    same(a, "textField", text(a), text(b));
  }

  void compareSlider(const ClipDef& a, const ClipDef& b) {
    auto text = [](const ClipDef& d) {
      if (!d.slider) return std::string("none");
      const auto& s = *d.slider;
      return std::to_string(s.minimum) + " to " + std::to_string(s.maximum) + " at " +
             std::to_string(s.initial);
    };
    same(a, "slider", text(a), text(b));
  }

  void compareGraphics(const ClipDef& a, const ClipDef& b) {
    // The counts come first because the loop indexes both lists by the first one's size. With 3
    // graphics against 2, found_ is set here and the loop does not start, so b.graphics[2] is not
    // read.
    same(a, "graphics", std::to_string(a.graphics.size()) + " graphics",
         std::to_string(b.graphics.size()) + " graphics");
    for (size_t i = 0; i < a.graphics.size() && found_.empty(); ++i) {
      const Graphic& ga = a.graphics[i];
      const Graphic& gb = b.graphics[i];
      std::string at = "graphics[" + std::to_string(i) + "]";
      same(a, at + ".type", kindText(ga.kind), kindText(gb.kind));
      same(a, at + ".frames", spanText(ga.frames), spanText(gb.frames));
      same(a, at + ".state", timeline::buttonStateName(ga.state),
           timeline::buttonStateName(gb.state));
      // For a text given as runs the loader joins them into this one string, so different splits
      // of the same words agree.
      same(a, at + ".text", quoted(ga.text), quoted(gb.text));
    }
  }

  void compareChildren(const ClipDef& a, const ClipDef& b) {
    same(a, "children", std::to_string(a.placements.size()) + " children",
         std::to_string(b.placements.size()) + " children");
    for (size_t i = 0; i < a.placements.size() && found_.empty(); ++i) {
      const auto& pa = a.placements[i];
      const auto& pb = b.placements[i];
      std::string at = "children[" + std::to_string(i) + "]";
      same(a, at + ".name", quoted(pa.name), quoted(pb.name));
      // Each arrangement has ClipDef objects of its own, so the clips are matched by name; their
      // pointers would differ even where the structure agrees.
      same(a, at + ".clip", quoted(pa.clip->name), quoted(pb.clip->name));
      same(a, at + ".frames", spanText(pa.frames), spanText(pb.frames));
      same(a, at + ".visible", yesNo(pa.visible), yesNo(pb.visible));
      same(a, at + ".pointerEvents", yesNo(pa.pointerEvents), yesNo(pb.pointerEvents));
    }
  }

  const ArrangedClips& first_;
  const ArrangedClips& other_;
  std::string found_;
};

}  // namespace

std::string firstStructureDifference(const ArrangedClips& first, const ArrangedClips& other) {
  std::string difference;
  // The work happens inside next(), which leaves the body nothing to do.
  for (Pieces pieces = structureDifferencePieces(first, other, difference); pieces.next();) {
  }
  return difference;
}

PIECES_COROUTINE Pieces structureDifferencePieces(const ArrangedClips& first,
                                                  const ArrangedClips& other,
                                                  std::string& difference) {
  // The Comparison lives in this coroutine's frame, because run() goes on using its members
  // between one piece and the next.
  Comparison comparison(first, other);
  for (Pieces pieces = comparison.run(difference); pieces.next();)
    co_yield Pieces::Piece{};
}

}  // namespace content
