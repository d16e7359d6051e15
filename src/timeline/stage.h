#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "timeline/clip.h"
#include "timeline/cue_failure.h"
#include "timeline/events.h"
#include "timeline/geometry.h"
#include "timeline/screen_region.h"

namespace timeline {

using Cue = std::function<void(Clip& self)>;

struct CueTable {
  std::unordered_map<int, Cue> byFrame;
  // The frames whose cue stops the clip before anything else (addStop), rising.
  std::vector<int> stopFrames;
};

// "Frame F of the clip at path P runs C". Clips look their cues up when they are made, so a clip
// made anew carries its cues; register every cue before the root clip is made.
class CueRegistry {
 public:
  // Throws std::logic_error when the frame already has a cue: a frame carries at most one.
  void add(const std::string& path, int frame, Cue cue);
  // A cue that stops its clip first and then runs `then`, if any. Declared rather than found
  // out by running it, so that a sound back end knows ahead of time where the clip falls
  // silent and queues nothing past that frame.
  void addStop(const std::string& path, int frame, Cue then = {});
  const CueTable* find(const std::string& path) const;

 private:
  std::unordered_map<std::string, CueTable> tables_;
};

// The root of the clip tree, the frame loop's tick, pointer dispatch and the stage-wide events.
class Stage {
 public:
  explicit Stage(const ClipDef& rootDef);
  ~Stage();

  CueRegistry& cues() { return cues_; }

  // Makes the root clip, which enters its frame 1 (children first, then its cue).
  void start();
  Clip* root() const { return root_.get(); }

  // Puts every live clip on its counterpart in another arrangement of the same content, whose
  // root is `rootDef`: the instances stay, with their frames, playing state, texts, handlers and
  // children, and only where they stand, their size and their art change. The arrangement must
  // have the same structure (the loader checks that); call it between ticks.
  void rearrange(const ClipDef& rootDef);
  // The design size of the arrangement on the stage (1280 x 800 until told otherwise), for what
  // reads the screen by its parts.
  void setDesignSize(double width, double height) { designSize_ = {0, 0, width, height}; }
  const Rect& designSize() const { return designSize_; }
  // The parts of the screen the arrangement on the stage is read by, in their order; none until
  // told (then the reader takes the first design's parts, stretched to the design size).
  void setReadingRegions(std::vector<ScreenRegion> regions) {
    readingRegions_ = std::move(regions);
  }
  const std::vector<ScreenRegion>& readingRegions() const { return readingRegions_; }

  // Clip paths: instance names from the root joined by '/'; "/" or "" is the root itself.
  Clip* find(std::string_view path) const;
  // Like find, but a path that reaches nothing is a CueFailure.
  Clip& at(std::string_view path) const;

  // One step of the frame loop: every clip that plays at the start of the tick, in pre-order,
  // moves on one frame, unless it was discarded, stopped, sent elsewhere or set playing earlier
  // in this tick.
  void tick();
  unsigned long long tickCount() const { return tickCount_; }

  // Pointer input, in design coordinates.
  Clip* hitTest(Point p) const;
  Rect bounds(const Clip& clip) const;  // of what it shows, in design coordinates
  Transform globalTransform(const Clip& clip) const;
  bool shownOnScreen(const Clip& clip) const;  // it and every container visible
  // Whether `inner` is `outer` or lies somewhere inside it (a null `inner` lies nowhere).
  static bool within(const Clip* inner, const Clip* outer);
  // The alpha the clip is drawn with: its own times every container's.
  static double shownAlpha(const Clip& clip);
  // The pointer now rests over `target` (nullptr: over nothing): mouse over and out on the
  // target, bubbling; roll over and out on each clip entering or leaving the chain under it.
  void pointerOver(Clip* target);
  Clip* hovered() const { return hovered_; }
  // Click handlers of the target, then of each container, innermost first.
  void click(Clip& target);

  // The editable field that takes typing: the one last given focus, by a press or by the logic,
  // while it lives, shows (visible and not faded out) and lies where the pointer reaches it (a
  // field covered by another clip takes no typing). Focus is kept by path, so a field made anew on
  // the same path has it still.
  void focus(const Clip& field);  // a clip that is no editable field takes no focus
  void clearFocus();
  Clip* focusedField() const;
  // The control that Tab last moved to, which Enter and Space act on (a field may be one): kept
  // by path like the field's focus, while it lives and shows.
  void focusControl(const Clip& control);
  void clearControlFocus();
  Clip* focusedControl() const;

  // Stage-wide and application events.
  void onKeyDown(KeyHandler h);
  void keyDown(KeyEvent& event);
  void onActivate(LifecycleHandler h);
  void onDeactivate(LifecycleHandler h);
  void activate();
  void deactivate();

  // Clips whose definition carries stream sound, in the order they were made.
  const std::vector<Clip*>& soundClips() const { return soundClips_; }
  // Heard now: it plays and its playhead lies within its recording.
  static bool soundHeard(const Clip& clip);
  // Where the content comes in pieces (a page fetches its sound after the first frame), says
  // which stream sound files have not arrived yet. A clip that would be heard from such a file
  // waits where it is, so that its line starts whole once the file is there; none is waited for
  // unless this is set.
  using SoundArriving = std::function<bool(const std::string& file)>;
  void setSoundArriving(SoundArriving arriving) { soundArriving_ = std::move(arriving); }
  bool soundArriving(const std::string& file) const {
    return soundArriving_ && soundArriving_(file);
  }

  // Goes up on every change that may alter what is drawn.
  unsigned long long revision() const { return revision_; }
  // The last tick changed nothing (no playhead moved, no cue ran, no clip was made, discarded,
  // set playing or stopped) and nothing has changed since: every further tick changes nothing
  // either, until a handler or the platform acts. The frame loop may then sleep.
  bool atRest() const { return restingAt_ == changes_; }

  // Runs after every tick, and after every event's handlers, once all of them have run: looks
  // that follow the clips' state are brought up to date here, whatever moved it.
  void onSettled(std::function<void()> fn) { settledHandlers_.push_back(std::move(fn)); }

  // Runs fn, the cue or handler described by `where`, catching the failure that ends it: the
  // rest of it is skipped, and the failure is counted and its message kept ("what (in where)").
  void guarded(const std::function<void()>& fn, std::string_view where);
  // The same for handlers run off the stage (by a platform's device), where the failure is only
  // skipped.
  static void guarded(const std::function<void()>& fn);
  static constexpr std::size_t kMostFailureMessages = 100;
  const CueFailures& cueFailures() const { return failures_; }
  // Runs with each failure message the first time it is met.
  void onNewCueFailure(std::function<void(const std::string&)> fn) {
    newFailureHandlers_.push_back(std::move(fn));
  }

  // "the click handler of playb": where a handler of `clip` runs, for a failure's message.
  static std::string handlerOf(std::string_view event, const Clip& clip);

  // Visits every live clip, parent before children, bottom to top.
  void visitPreOrder(const std::function<void(Clip&)>& fn) const;

 private:
  friend class Clip;

  void discarded(std::unique_ptr<Clip> owner);
  void registerSoundClip(Clip* clip);
  void bumpRevision() {
    ++revision_;
    ++changes_;
  }
  void noteChange() { ++changes_; }
  void beginDispatch() { ++dispatchDepth_; }
  void endDispatch();

  const ClipDef* rootDef_;
  CueRegistry cues_;
  std::unique_ptr<Clip> root_;
  unsigned long long tickCount_ = 0;
  Rect designSize_{0, 0, 1280, 800};
  std::vector<ScreenRegion> readingRegions_;
  unsigned long long revision_ = 0;
  unsigned long long changes_ = 0;
  unsigned long long restingAt_ = ~0ULL;  // changes_ after a tick that changed nothing
  int dispatchDepth_ = 0;

  std::vector<std::unique_ptr<Clip>> graveyard_;  // discarded clips, freed between dispatches
  std::vector<Clip*> soundClips_;
  SoundArriving soundArriving_;
  std::vector<Clip*> tickSnapshot_;
  std::vector<Clip*> tickStack_;
  Clip* hovered_ = nullptr;
  std::string focusedPath_;
  std::string focusedControlPath_;
  std::vector<Clip*> hoverChain_;  // hovered_ and its containers, innermost first

  std::vector<std::function<void()>> settledHandlers_;
  bool settling_ = false;

  CueFailures failures_;
  std::vector<std::function<void(const std::string&)>> newFailureHandlers_;

  std::vector<KeyHandler> keyHandlers_;
  std::vector<LifecycleHandler> activateHandlers_;
  std::vector<LifecycleHandler> deactivateHandlers_;
};

}  // namespace timeline
