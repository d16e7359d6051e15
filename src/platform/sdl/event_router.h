#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <optional>

#include "platform/sdl/pointer_input.h"
#include "timeline/stage.h"

namespace platform::sdl {

// What the events ask of the window, which the app loop owns.
struct WindowActions {
  std::function<timeline::Point(int x, int y)> toDesign;  // window coordinates to design ones
  std::function<void()> toggleFullScreen;
  std::function<void()> leaveForeground;  // the back key's own action
  // Whether the logic called Platform::backKeyCancelled since the last look.
  std::function<bool()> takeBackCancelled;
};

// SDL's events into the clip runtime: keys (by the stage's names; typing into a focused field
// reaches no shortcut), mouse and touch, text input, and the app's lifecycle.
class EventRouter {
 public:
  EventRouter(timeline::Stage& stage, PointerInput& input, WindowActions actions, int designWidth,
              int designHeight);
  // Another arrangement of the content, whose design has that size, is on the stage now.
  void setDesignSize(int designWidth, int designHeight) {
    designWidth_ = designWidth;
    designHeight_ = designHeight;
  }

  void handle(const SDL_Event& e);
  bool quitRequested() const { return quit_; }
  // The window was resized, uncovered or restored since the last look: draw it anew.
  bool takeRedrawRequest() { return std::exchange(redraw_, false); }

 private:
  void key(const SDL_KeyboardEvent& key);
  void setActive(bool active);
  timeline::Point fingerPoint(const SDL_TouchFingerEvent& f) const;

  timeline::Stage& stage_;
  PointerInput& input_;
  WindowActions actions_;
  int designWidth_;
  int designHeight_;
  std::optional<SDL_FingerID> finger_;  // the one touch that drives the pointer
  bool active_ = true;
  bool quit_ = false;
  bool redraw_ = false;
};

}  // namespace platform::sdl
