/*
 * Runs one clip of a tree: its playhead, its child clips and the cues on its frames. Go-tos, steps
 * and advance() all lead to enterFrame(), which sets the frame, brings the children in line with
 * it, applies a stop and then runs the cue. Children enter their first frame inside that process,
 * so their cues run before the parent's and may move the parent again; the code checks for this
 * after each such call. Changes are reported to the stage, through bumpRevision() or noteChange().
 */
#include "timeline/clip.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "timeline/cue_failure.h"
#include "timeline/stage.h"
#include "timeline/utf8_text.h"

namespace timeline {

// Only sets the starting state. Children and cues wait for the first enterFrame(), which the maker
// of the clip has to call.
Clip::Clip(Stage& stage, const ClipDef& def, Clip* parent, const Placement* placement,
           int placementIndex)
    : stage_(&stage),
      def_(&def),
      parent_(parent),
      placement_(placement),
      placementIndex_(placementIndex),
      name_(placement ? placement->name : std::string()),
      looksAlike_(def.looksAlikeOnEveryFrame()) {
  // The root is "/", its children carry their bare name, and deeper clips join names with a slash,
  // as in "menu/ok". Cues are looked up by this path, so it is built first.
  if (parent_ == nullptr) {
    path_.assign(1, '/');
  } else if (parent_->parent_ == nullptr) {
    path_ = name_;
  } else {
    path_ = parent_->path_ + "/" + name_;
  }
  cues_ = stage.cues().find(path_);
  if (placement_) {
    visible_ = placement_->visible;
    pointerEvents_ = placement_->pointerEvents;
  }
  handCursor_ = def.button;
  playing_ = def.autoPlay;
  if (def.textField) text_ = def.textField->initialText;
  if (def.slider) sliderValue_ = def.slider->initial;
  if (def.sound) stage.registerSoundClip(this);
}

Clip::~Clip() = default;

Clip* Clip::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

void Clip::changed() {
  stage_->bumpRevision();
}

void Clip::markMoved() {
  movedTick_ = stage_->tickCount_;
  // Even a go-to to the frame shown may set the clip playing: the stage is no longer at rest.
  stage_->noteChange();
}

// Frames count from 1. The go-tos check before they touch anything, so a bad frame number leaves
// the clip as it was.
void Clip::checkFrame(int frame) const {
  if (frame < 1 || frame > def_->frameCount) {
    throw CueFailure{path_ + ": no frame " + std::to_string(frame)};
  }
}

int Clip::frameOfLabelOrFail(std::string_view label) const {
  auto frame = def_->frameOfLabel(label);
  if (!frame) throw CueFailure{path_ + ": no label " + std::string(label)};
  return *frame;
}

void Clip::play() {
  if (playing_) return;
  playing_ = true;
  markMoved();
}

void Clip::stop() {
  if (playing_) stage_->noteChange();
  playing_ = false;
}

void Clip::gotoAndPlay(int frame) {
  checkFrame(frame);
  markMoved();
  // Set before the frame is entered, since a stop frame or a cue there may stop the clip and must
  // have the last word.
  playing_ = true;
  // A go-to to the current frame changes only the playing state; its cue does not run again.
  if (frame != frame_) enterFrame(frame, true);
}

void Clip::gotoAndStop(int frame) {
  checkFrame(frame);
  markMoved();
  playing_ = false;
  if (frame != frame_) enterFrame(frame, true);
}

void Clip::gotoAndPlay(std::string_view label) {
  gotoAndPlay(frameOfLabelOrFail(label));
}
void Clip::gotoAndStop(std::string_view label) {
  gotoAndStop(frameOfLabelOrFail(label));
}

// Stops the clip even on the last frame, where it stays put instead of wrapping round as advance()
// does.
void Clip::nextFrame() {
  markMoved();
  playing_ = false;
  if (frame_ < def_->frameCount) enterFrame(frame_ + 1, true);
}

void Clip::prevFrame() {
  markMoved();
  playing_ = false;
  if (frame_ > 1) enterFrame(frame_ - 1, true);
}

// Gives the nearest stop strictly after the current frame, or 0 when there is none. The search
// needs both stop lists in ascending order.
int Clip::nextStopFrame() const {
  auto firstAfter = [this](const std::vector<int>& frames) {
    auto it = std::upper_bound(frames.begin(), frames.end(), frame_);
    return it == frames.end() ? 0 : *it;
  };
  int own = firstAfter(def_->stopFrames);
  int cue = cues_ ? firstAfter(cues_->stopFrames) : 0;
  // With one side 0 the larger is the real stop: 0 and 12 give 12. With both present the nearer
  // wins: 8 and 12 give 8.
  return own == 0 || cue == 0 ? std::max(own, cue) : std::min(own, cue);
}

void Clip::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

void Clip::setTint(const Tint& t) {
  tint_ = t;
  changed();
}

// The placement is read at the parent's frame, not the clip's own. Its alpha is multiplied by the
// one set here, so 0.5 and 0.5 show as 0.25.
KeyFrame Clip::displayProperties() const {
  KeyFrame k = placement_ && parent_ ? placement_->propertiesAt(parent_->frame_) : KeyFrame{};
  k.alpha *= alpha_;
  return k;
}

void Clip::setAlpha(double alpha) {
  if (alpha_ == alpha) return;
  alpha_ = alpha;
  changed();
}

void Clip::on(PointerEventType type, PointerHandler handler) {
  addByKey(handlers_[static_cast<int>(type)], std::move(handler));
}

void Clip::off(PointerEventType type, const PointerHandler& handler) {
  removeByKey(handlers_[static_cast<int>(type)], handler);
}

void Clip::setPlotValues(std::vector<float> values) {
  plotValues_ = std::move(values);
  changed();
}

void Clip::setText(std::string text) {
  // Whole characters of well-formed UTF-8 only, so that typing, a scenario or the logic can
  // never store broken text or more than the field can show.
  std::size_t limit = TextFieldDef::kMostChars;
  // A maxChars of 0 or less leaves the general limit in force.
  if (def_->textField && def_->textField->maxChars > 0)
    limit = static_cast<std::size_t>(def_->textField->maxChars);
  text_ = validUtf8(text, limit);
  changed();
}

// The value is clamped before handlers are called: on a slider from 0 to 10, a drag to 14 is
// stored as 10.
void Clip::dragThumb(double value) {
  if (!def_->slider) return;
  sliderValue_ = std::clamp(value, def_->slider->minimum, def_->slider->maximum);
  changed();
  PointerEvent event{PointerEventType::ThumbDrag, this, this};
  auto list = handlers(PointerEventType::ThumbDrag);
  for (const auto& h : list)
    stage_->guarded([&] { h(event); }, Stage::handlerOf("thumb-drag", *this));
}

void Clip::enterFrame(int frame, bool jump) {
  // Frame 0 means no frame has been entered yet; this has to be read before frame_ is overwritten.
  const bool made = frame_ == 0;
  const bool moved = frame != frame_;
  frame_ = frame;
  if (discarded_) return;  // off the stage: it keeps a playhead but makes and runs nothing
  if (jump) ++jumpCount_;
  // A one-frame clip that plays enters the frame it shows on every tick: that changes nothing.
  if (moved || jump) {
    // A clip that looks the same on every frame reports activity without a new revision, except
    // when it first appears.
    if (looksAlike_ && !made)
      stage_->noteChange();
    else
      changed();
  }
  updateChildren();
  if (frame_ != frame || discarded_) return;  // a child's first cue already moved us on
  if (def_->stopsOn(frame_)) stop();
  runCue();
}

// Goes from the last frame back to 1. A one-frame clip thus enters frame 1 again and runs its cue
// on every advance.
void Clip::advance() {
  enterFrame(frame_ == def_->frameCount ? 1 : frame_ + 1, false);
}

// Children whose placement also covers the new frame are kept with their state; only those that
// leave or arrive are touched.
void Clip::updateChildren() {
  const int frame = frame_;
  // Backwards, so that erasing a child does not shift those still to be looked at.
  for (size_t i = children_.size(); i-- > 0;) {
    if (!children_[i]->placement_->frames.contains(frame)) {
      // The stage takes the clip over instead of it being destroyed here, since a cue of that very
      // clip may have caused this move.
      std::unique_ptr<Clip> gone = std::move(children_[i]);
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      gone->discard();
      stage_->discarded(std::move(gone));
    }
  }
  const auto& placements = def_->placements;
  for (size_t p = 0; p < placements.size(); ++p) {
    if (!placements[p].frames.contains(frame)) continue;
    const int index = static_cast<int>(p);
    // Relies on children_ being sorted by placement index, which inserting at this position
    // preserves.
    auto pos = std::lower_bound(
        children_.begin(), children_.end(), index,
        [](const std::unique_ptr<Clip>& c, int i) { return c->placementIndex_ < i; });
    if (pos != children_.end() && (*pos)->placementIndex_ == index) continue;
    auto made = std::make_unique<Clip>(*stage_, *placements[p].clip, this, &placements[p], index);
    Clip* child = made.get();
    children_.insert(pos, std::move(made));
    child->enterFrame(1, false);
    // If the child's cue sent this clip from frame 3 to 5, the children of 5 are already made, and
    // going on would add those of 3.
    if (frame_ != frame || discarded_) return;
  }
}

void Clip::runCue() {
  if (!cues_) return;
  auto it = cues_->byFrame.find(frame_);
  if (it == cues_->byFrame.end()) return;
  stage_->noteChange();  // a cue may change anything, or count in a variable of its own
  const Cue& cue = it->second;
  stage_->guarded([&] { cue(*this); }, "the cue on frame " + std::to_string(frame_) + " of " +
                                           (path_.empty() ? std::string("the root") : path_));
}

// Marks the whole subtree, so that a later enterFrame() on any clip in it moves the playhead but
// makes no children and runs no cues.
void Clip::discard() {
  discarded_ = true;
  playing_ = false;
  for (auto& c : children_)
    c->discard();
}

}  // namespace timeline
