/*
 * Runs a tree of clips: a tick moves the playing ones on, while pointer, key and activation input
 * becomes calls to registered handlers, each caught on its own when it fails. Work that may run
 * logic sits between beginDispatch and endDispatch. Clips discarded in between wait in the
 * graveyard, so raw pointers in snapshots, chains and events hold until the outermost endDispatch
 * frees them. The tree exists from start on; before that, lookups and hit tests give null. Focus
 * is kept as a path and looked up afresh, so it never points at a dead clip.
 */
#include "timeline/stage.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace timeline {

// A path has at most one cue on a frame. A second is refused with logic_error instead of replacing
// the first, so a clash shows at registration.
void CueRegistry::add(const std::string& path, int frame, Cue cue) {
  auto& table = tables_[path];
  if (!table.byFrame.emplace(frame, std::move(cue)).second) {
    throw std::logic_error("two cues on frame " + std::to_string(frame) + " of " + path);
  }
}

// The stop runs before `then`, so `then` may set the clip playing again. The frame is also listed
// in stopFrames, where a stop can be seen without running its cue. Since add throws on a taken
// frame first, no frame is listed twice.
void CueRegistry::addStop(const std::string& path, int frame, Cue then) {
  add(path, frame, [then = std::move(then)](Clip& self) {
    self.stop();
    if (then) then(self);
  });
  auto& stops = tables_[path].stopFrames;
  // Inserting at upper_bound keeps the list rising: 12 added to 5, 20 gives 5, 12, 20.
  stops.insert(std::upper_bound(stops.begin(), stops.end(), frame), frame);
}

const CueTable* CueRegistry::find(const std::string& path) const {
  auto it = tables_.find(path);
  return it == tables_.end() ? nullptr : &it->second;
}

Stage::Stage(const ClipDef& rootDef) : rootDef_(&rootDef) {}

Stage::~Stage() {
  // Clips unregister nothing on destruction; drop the lists that point into them first.
  soundClips_.clear();
  hoverChain_.clear();
  hovered_ = nullptr;
}

// root_ is set before frame 1 is entered, so whatever runs on that frame can already look clips up
// by path.
void Stage::start() {
  beginDispatch();
  root_ = std::make_unique<Clip>(*this, *rootDef_, nullptr, nullptr, 0);
  root_->enterFrame(1, false);
  endDispatch();
}

// CueFailure does not derive from std::exception, so it needs a catch of its own. An exception of
// neither kind passes through to the caller.
void Stage::guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const CueFailure&) {
    // The rest of the handler is skipped; off the stage there is nowhere to keep it.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "english-course: a cue or handler failed: %s\n", e.what());
  }
}

void Stage::guarded(const std::function<void()>& fn, std::string_view where) {
  try {
    fn();
  } catch (const CueFailure& failure) {
    // Counted even when the message is already kept or the list is full, so the count can exceed
    // the number of messages.
    ++failures_.count;
    // A click handler on "menu" that asks for a missing "menu/start" gives "nothing at menu/start
    // (in the click handler of menu)".
    std::string message = failure.what + " (in " + std::string(where) + ")";
    auto& kept = failures_.messages;
    // A bounded number of distinct messages: a fault met on every tick is one message.
    if (kept.size() >= kMostFailureMessages ||
        std::find(kept.begin(), kept.end(), message) != kept.end())
      return;
    kept.push_back(message);
    for (const auto& h : newFailureHandlers_)
      h(kept.back());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "english-course: a cue or handler failed: %s\n", e.what());
  }
}

std::string Stage::handlerOf(std::string_view event, const Clip& clip) {
  const std::string& path = clip.path();
  return "the " + std::string(event) + " handler of " + (path.empty() ? "the root" : path);
}

// Walks down one name at a time: "menu/start" takes "menu" up to the slash at 4, then "start" from
// 5. Empty names are skipped, so an empty path is the root and "a//b" equals "a/b". A missing
// child ends the walk with null.
Clip* Stage::find(std::string_view path) const {
  Clip* clip = root_.get();
  size_t pos = 0;
  while (clip && pos < path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view name =
        path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (!name.empty()) clip = clip->child(name);
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return clip;
}

// For steps that cannot go on without the clip: the throw unwinds to the nearest guarded call,
// which skips the rest of that handler.
Clip& Stage::at(std::string_view path) const {
  Clip* clip = find(path);
  if (!clip) throw CueFailure{"nothing at " + std::string(path)};
  return *clip;
}

// Swaps the definitions under living clips, which keep their playheads, handlers and state. The
// new tree must list its placements in the same order as the old, because each child is matched by
// index alone, and it must outlive its use here.
void Stage::rearrange(const ClipDef& rootDef) {
  rootDef_ = &rootDef;
  if (!root_) return;
  // What follows the stage as it settles (the keyboard's focus, what folds away where there is
  // no room) follows the new arrangement too.
  beginDispatch();
  // Parents first, so that each child finds its placement in its parent's new definition.
  visitPreOrder([&](Clip& c) {
    if (c.parent_) {
      c.placement_ = &c.parent_->def_->placements[static_cast<size_t>(c.placementIndex_)];
      c.def_ = c.placement_->clip;
    } else {
      c.def_ = rootDef_;
    }
    // This answer is cached in the clip, so it has to be asked again of the new definition.
    c.looksAlike_ = c.def_->looksAlikeOnEveryFrame();
  });
  bumpRevision();
  endDispatch();
}

void Stage::visitPreOrder(const std::function<void(Clip&)>& fn) const {
  if (!root_) return;
  std::vector<Clip*> stack{root_.get()};
  while (!stack.empty()) {
    Clip* c = stack.back();
    stack.pop_back();
    fn(*c);
    const auto& kids = c->children();
    // Pushed last to first, so that the first child is popped next and its whole subtree is
    // visited before its sibling.
    for (size_t i = kids.size(); i-- > 0;)
      stack.push_back(kids[i].get());
  }
}

void Stage::tick() {
  const unsigned long long changesBefore = changes_;
  beginDispatch();
  // Raised before any clip moves, so a clip sent elsewhere during this tick carries this number,
  // and one moved between ticks carries an older one and still advances.
  ++tickCount_;
  tickSnapshot_.clear();
  if (root_) {
    // Pre-order by an explicit stack, without the std::function of visitPreOrder: this is the
    // app's hottest loop.
    std::vector<Clip*>& order = tickSnapshot_;
    std::vector<Clip*>& stack = tickStack_;
    stack.clear();
    stack.push_back(root_.get());
    while (!stack.empty()) {
      Clip* c = stack.back();
      stack.pop_back();
      // A stopped clip is left out but its children are still walked, since they have playheads of
      // their own. Clips made or set playing later in this tick are not in the list and wait for
      // the next.
      if (c->playing_) order.push_back(c);
      const auto& kids = c->children_;
      for (size_t i = kids.size(); i-- > 0;)
        stack.push_back(kids[i].get());
    }
  }
  // An earlier clip's cue may have discarded, stopped or moved this one since the snapshot, so all
  // three are asked again. A clip just sent to frame 10 stays on 10 for this tick instead of
  // slipping to 11.
  for (Clip* c : tickSnapshot_) {
    // Discarded clips sit in the graveyard until endDispatch, so the pointer is still good.
    if (c->discarded_ || !c->playing_ || c->movedTick_ == tickCount_) continue;
    // Past the end of its recording a clip has nothing to wait for and simply advances. One
    // waiting on frame 7 stays there while the sound arrives and for the tick that finds it
    // arrived, then goes to 8 on the next.
    if (c->def_->sound && soundHeard(*c)) {
      if (soundArriving(c->def_->sound->file)) {
        c->waitedForSound_ = true;
        continue;
      }
      // Arrived: the sound back end, which follows the stage after this tick, starts the line
      // from the frame it waited on before the clip moves on.
      if (std::exchange(c->waitedForSound_, false)) continue;
    }
    c->advance();
  }
  tickSnapshot_.clear();
  endDispatch();
  // Compared after endDispatch, so changes made by the settled handlers count too. All ones stands
  // for a tick that changed something.
  restingAt_ = changes_ == changesBefore ? changes_ : ~0ULL;
}

void Stage::endDispatch() {
  // Only the outermost dispatch settles and frees; a nested one returns here, as its callers still
  // hold clip pointers.
  if (--dispatchDepth_ > 0) return;
  // The depth is already 0 here, so a settled handler that dispatches comes back to this point;
  // settling_ keeps it from starting the handlers over again.
  if (!settling_ && !settledHandlers_.empty()) {
    settling_ = true;
    for (const auto& fn : settledHandlers_)
      guarded(fn, "a look brought up to date");
    settling_ = false;
  }
  if (graveyard_.empty()) return;
  // Hover pointers to discarded clips must go before the graveyard is cleared. The chain runs
  // innermost first, so its front is the nearest surviving container.
  std::erase_if(hoverChain_, [](Clip* c) { return c->discarded(); });
  if (hovered_ && hovered_->discarded())
    hovered_ = hoverChain_.empty() ? nullptr : hoverChain_.front();
  graveyard_.clear();
}

// The clip's discarded flag must be set before this call, since soundClips_ is filtered by it. The
// clip itself lives on until an endDispatch clears the graveyard.
void Stage::discarded(std::unique_ptr<Clip> owner) {
  bumpRevision();
  if (!soundClips_.empty()) {
    std::erase_if(soundClips_, [](Clip* c) { return c->discarded(); });
  }
  graveyard_.push_back(std::move(owner));
}

void Stage::registerSoundClip(Clip* clip) {
  soundClips_.push_back(clip);
}

// A recording covering 48 frames is heard on frame 48 and not on 49. Muting is not asked, so a
// muted clip waits for its sound like any other.
bool Stage::soundHeard(const Clip& clip) {
  const auto& sound = clip.def().sound;
  return sound && clip.playing() && !clip.discarded() && clip.currentFrame() <= sound->frameCount;
}

// The chain is gathered innermost first and applied from the outermost in. A parent at x 100 with
// scale 2 puts its child at x 10 on 100 + 10 * 2 = 120. The root has no placement and adds
// nothing.
Transform Stage::globalTransform(const Clip& clip) const {
  Transform t;
  std::vector<const Clip*> chain;
  for (const Clip* c = &clip; c && c->parent(); c = c->parent())
    chain.push_back(c);
  for (size_t i = chain.size(); i-- > 0;) {
    KeyFrame k = chain[i]->displayProperties();
    t = t.then(Transform{k.x, k.y, k.scaleX, k.scaleY});
  }
  return t;
}

// One hidden ancestor hides the clip. Alpha plays no part here; shownAlpha answers for that.
bool Stage::shownOnScreen(const Clip& clip) const {
  for (const Clip* c = &clip; c; c = c->parent()) {
    if (!c->visible() || c->discarded()) return false;
  }
  return true;
}

// A clip counts as within itself; a null `inner` is within nothing.
bool Stage::within(const Clip* inner, const Clip* outer) {
  for (const Clip* c = inner; c; c = c->parent()) {
    if (c == outer) return true;
  }
  return false;
}

double Stage::shownAlpha(const Clip& clip) {
  double alpha = 1;
  for (const Clip* c = &clip; c; c = c->parent())
    alpha *= c->displayProperties().alpha;
  return alpha;
}

namespace {

const char* pointerEventName(PointerEventType type) {
  switch (type) {
    case PointerEventType::Click:
      return "click";
    case PointerEventType::RollOver:
      return "roll-over";
    case PointerEventType::RollOut:
      return "roll-out";
    case PointerEventType::MouseOver:
      return "mouse-over";
    case PointerEventType::MouseOut:
      return "mouse-out";
    case PointerEventType::ThumbDrag:
      return "thumb-drag";
  }
  return "pointer";
}

bool graphicShown(const Graphic& g, int frame, Graphic::ButtonState state) {
  if (!g.frames.contains(frame)) return false;
  return g.state == Graphic::ButtonState::Any || g.state == state;
}

// Boxes of what a clip shows itself (not its children), in its own space.
template <class Fn>
void forEachOwnBox(const Clip& clip, Fn&& fn) {
  // Goes from the topmost graphic down; `fn` returns true to end the walk.
  const ClipDef& def = clip.def();
  for (size_t i = def.graphics.size(); i-- > 0;) {
    const Graphic& g = def.graphics[i];
    // Only the Any and Up looks count, so a button's box does not change with the pointer's state.
    if (graphicShown(g, clip.currentFrame(), Graphic::ButtonState::Up)) {
      if (fn(g.box)) return;
    }
  }
  if (def.textField) {
    if (fn(def.textField->box)) return;
  }
  if (def.slider) {
    Rect r = def.slider->track;
    // The thumb overhangs the track by half its size at either end. With a thumb of 24, a 200 by
    // 10 track at (50, 40) gives a 224 by 34 box at (38, 28).
    double pad = def.slider->thumbSize / 2;
    if (fn(Rect{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad})) return;
  }
}

// Children are tried before the clip's own boxes because they are drawn above them, and the last
// child first because it lies on top. A hidden clip, or one without pointer events, shuts out its
// whole subtree.
Clip* hitClip(const Clip& clip, Point local) {
  if (!clip.visible() || !clip.pointerEvents()) return nullptr;
  const auto& kids = clip.children();
  for (size_t i = kids.size(); i-- > 0;) {
    const Clip& kid = *kids[i];
    KeyFrame k = kid.displayProperties();
    // invert divides by the scale, so a child squashed to nothing is passed over.
    if (k.scaleX == 0 || k.scaleY == 0) continue;
    Point inner = Transform{k.x, k.y, k.scaleX, k.scaleY}.invert(local);
    if (Clip* hit = hitClip(kid, inner)) return hit;
  }
  bool inside = false;
  forEachOwnBox(clip, [&](const Rect& r) { return inside = r.contains(local); });
  return inside ? const_cast<Clip*>(&clip) : nullptr;
}

// Hidden children are left out, but the clip's own visible flag is not asked, so a hidden clip
// still has bounds.
Rect boundsOf(const Clip& clip) {
  Rect all;
  forEachOwnBox(clip, [&](const Rect& r) {
    all = all.united(r);
    return false;
  });
  for (const auto& kid : clip.children()) {
    if (!kid->visible()) continue;
    KeyFrame k = kid->displayProperties();
    all = all.united(Transform{k.x, k.y, k.scaleX, k.scaleY}.apply(boundsOf(*kid)));
  }
  return all;
}

}  // namespace

Clip* Stage::hitTest(Point p) const {
  if (!root_) return nullptr;
  return hitClip(*root_, p);
}

Rect Stage::bounds(const Clip& clip) const {
  return globalTransform(clip).apply(boundsOf(clip));
}

void Stage::click(Clip& target) {
  beginDispatch();
  // The chain is fixed before any handler runs, so the click still reaches every container when a
  // handler discards the target.
  std::vector<Clip*> chain;
  for (Clip* c = &target; c; c = c->parent())
    chain.push_back(c);
  for (Clip* c : chain) {
    PointerEvent event{PointerEventType::Click, &target, c};
    auto list = c->handlers(PointerEventType::Click);  // a handler may register or withdraw others
    for (const auto& h : list)
      guarded([&] { h(event); }, handlerOf("click", *c));
  }
  endDispatch();
}

void Stage::focus(const Clip& field) {
  if (!field.isTextField() || !field.def().textField->editable) return;
  if (field.path() == focusedPath_) return;
  focusedPath_ = field.path();
  bumpRevision();
}

void Stage::clearFocus() {
  if (focusedPath_.empty()) return;
  focusedPath_.clear();
  bumpRevision();
}

// Null here does not clear the path: a field that is hidden, faded or covered gets its focus back
// once it can be reached again.
Clip* Stage::focusedField() const {
  if (focusedPath_.empty()) return nullptr;
  Clip* field = find(focusedPath_);
  if (!field || !field->isTextField() || !field->def().textField->editable) return nullptr;
  if (!shownOnScreen(*field)) return nullptr;
  double alpha = 1;
  for (const Clip* c = field; c; c = c->parent())
    alpha *= c->displayProperties().alpha;
  if (alpha <= 0) return nullptr;  // faded out, as a question off its own frame is
  Rect box = bounds(*field);
  // The field must be the topmost hit at its own centre, so one lying under another clip does not
  // count.
  return !box.empty() && hitTest(box.centre()) == field ? field : nullptr;
}

void Stage::focusControl(const Clip& control) {
  if (control.path() == focusedControlPath_) return;
  focusedControlPath_ = control.path();
  bumpRevision();
}

void Stage::clearControlFocus() {
  if (focusedControlPath_.empty()) return;
  focusedControlPath_.clear();
  bumpRevision();
}

// Asks less than focusedField: a faded or covered control still counts, as long as it and its
// ancestors are visible.
Clip* Stage::focusedControl() const {
  if (focusedControlPath_.empty()) return nullptr;
  Clip* control = find(focusedControlPath_);
  return control && shownOnScreen(*control) ? control : nullptr;
}

// Moving from menu/a to menu/b rolls out of a and over b only, while menu stays in both chains and
// gets just MouseOut and MouseOver. A null target means the pointer is over nothing, so only the
// out events fire.
void Stage::pointerOver(Clip* target) {
  if (target == hovered_) return;
  beginDispatch();
  std::vector<Clip*> newChain;
  for (Clip* c = target; c; c = c->parent())
    newChain.push_back(c);
  auto fire = [&](Clip* c, PointerEventType type, Clip* eventTarget) {
    PointerEvent event{type, eventTarget, c};
    auto list = c->handlers(type);
    for (const auto& h : list)
      guarded([&] { h(event); }, handlerOf(pointerEventName(type), *c));
  };
  Clip* oldTarget = hovered_;
  std::vector<Clip*> oldChain = hoverChain_;
  // Set before any handler runs, so a handler that asks or moves the hover meets the new state;
  // the old chain lives on in the copy.
  hovered_ = target;
  hoverChain_ = newChain;
  // Mouse out on the old target, bubbling through its containers.
  if (oldTarget) {
    for (Clip* c : oldChain)
      fire(c, PointerEventType::MouseOut, oldTarget);
  }
  // Roll out on each clip that leaves the chain under the pointer, innermost first.
  for (Clip* c : oldChain) {
    if (std::find(newChain.begin(), newChain.end(), c) == newChain.end()) {
      fire(c, PointerEventType::RollOut, c);
    }
  }
  // Roll over on each clip that enters the chain, outermost first.
  for (size_t i = newChain.size(); i-- > 0;) {
    Clip* c = newChain[i];
    if (std::find(oldChain.begin(), oldChain.end(), c) == oldChain.end()) {
      fire(c, PointerEventType::RollOver, c);
    }
  }
  if (target) {
    for (Clip* c : newChain)
      fire(c, PointerEventType::MouseOver, target);
  }
  endDispatch();
}

void Stage::onKeyDown(KeyHandler h) {
  addByKey(keyHandlers_, std::move(h));
}
void Stage::onActivate(LifecycleHandler h) {
  addByKey(activateHandlers_, std::move(h));
}
void Stage::onDeactivate(LifecycleHandler h) {
  addByKey(deactivateHandlers_, std::move(h));
}

// All handlers share one event, so a cancelled default stays cancelled for the later ones and the
// caller, but it does not stop them running. The list is copied because a handler may register
// another.
void Stage::keyDown(KeyEvent& event) {
  beginDispatch();
  auto list = keyHandlers_;
  for (const auto& h : list)
    guarded([&] { h(event); }, "the key handler of " + event.key);
  endDispatch();
}

void Stage::activate() {
  beginDispatch();
  auto list = activateHandlers_;
  for (const auto& h : list)
    guarded([&] { h(); }, "the activate handler");
  endDispatch();
}

// Each handler is guarded by itself, so one that fails does not keep the others from running.
void Stage::deactivate() {
  beginDispatch();
  auto list = deactivateHandlers_;
  for (const auto& h : list)
    guarded([&] { h(); }, "the deactivate handler");
  endDispatch();
}

}  // namespace timeline
