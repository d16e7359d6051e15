#include "platform/sdl/sdl_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/course_app.h"
#include "platform/sdl/event_router.h"
#include "platform/sdl/library_error.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/stage_renderer.h"
#include "platform/sdl/state_file.h"

namespace platform::sdl {

namespace {

std::unique_ptr<StateStore> stateFor(const AppOptions& options) {
  if (!options.keepState) return nullptr;
  std::optional<std::filesystem::path> path = StateFile::defaultPath();
  if (!path) {
    std::fprintf(stderr, "english-course: no state folder (HOME is not set); nothing is kept\n");
    return nullptr;
  }
  return std::make_unique<StateFile>(*path);
}

// After a stall the loop runs at most this many ticks at once, then picks up the pace from now.
constexpr int kMostTicksAtOnce = 3;

class AppLoop {
 public:
  AppLoop(const content::CourseContent& course, const AppOptions& options);
  int run();

 private:
  void handle(const SDL_Event& e);
  void leaveForeground();
  void toggleFullScreen();
  timeline::Point designPoint(int windowX, int windowY) const;
  void drawIfChanged();

  const content::CourseContent& course_;
  SdlLibraries libraries_;
  WindowHandle window_;
  RendererHandle renderer_;
  CursorHandle arrow_;
  CursorHandle hand_;
  bool handShown_ = false;
  SdlPlatform platform_;
  app::CourseApp app_;
  StageRenderer stageRenderer_;
  PointerInput input_;
  EventRouter events_;

  // What was on screen at the last draw.
  bool mustDraw_ = true;
  unsigned long long drawnRevision_ = 0;
  const timeline::Clip* drawnHover_ = nullptr;
  PointerLook drawnLook_;
  std::uint64_t drawnSignature_ = 0;
};

AppLoop::AppLoop(const content::CourseContent& course, const AppOptions& options)
    : course_(course),
      libraries_(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
      window_([&] {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!options.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Window* w =
            SDL_CreateWindow("English course", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             course.designWidth, course.designHeight, flags);
        if (!w) throwSdlError("SDL_CreateWindow");
        return w;
      }()),
      renderer_([&] {
        SDL_Renderer* r = SDL_CreateRenderer(window_.get(), -1, 0);
        if (!r) throwSdlError("SDL_CreateRenderer");
        return r;
      }()),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      platform_(course.folder, course.framesPerSecond, stateFor(options)),
      app_(course, platform_),
      stageRenderer_(*renderer_, course.folder, course.folder / "fonts", course.designWidth,
                     course.designHeight),
      input_(app_.stage()),
      events_(app_.stage(), input_,
              WindowActions{[this](int x, int y) { return designPoint(x, y); },
                            [this] { toggleFullScreen(); }, [this] { leaveForeground(); },
                            [this] { return platform_.takeBackCancelled(); }},
              course.designWidth, course.designHeight) {
  platform_.attachWindow(window_.get(), options.windowed);
  SDL_DisableScreenSaver();
  app_.start();
  platform_.followStage(app_.stage());
}

timeline::Point AppLoop::designPoint(int windowX, int windowY) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {windowX * static_cast<double>(course_.designWidth) / std::max(w, 1),
          windowY * static_cast<double>(course_.designHeight) / std::max(h, 1)};
}

void AppLoop::toggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    platform_.debugLog(std::string("SDL_SetWindowFullscreen failed: ") + SDL_GetError());
    return;
  }
  // The learner chose: the logic's request for full screen no longer overrides it.
  platform_.attachWindow(window_.get(), full);
  mustDraw_ = true;
}

void AppLoop::leaveForeground() {
#if defined(__ANDROID__)
  SDL_AndroidBackButton();  // what the system does with an untrapped back key
#else
  SDL_MinimizeWindow(window_.get());
#endif
}

void AppLoop::handle(const SDL_Event& e) {
  events_.handle(e);
  if (events_.takeRedrawRequest()) mustDraw_ = true;
}

void AppLoop::drawIfChanged() {
  const timeline::Stage& stage = app_.stage();
  bool hand = input_.wantsHandCursor();
  if (hand != handShown_) {
    SDL_SetCursor(hand ? hand_.get() : arrow_.get());
    handShown_ = hand;
  }
  PointerLook look = input_.look(SDL_GetTicks64());
  if (!mustDraw_ && stage.revision() == drawnRevision_ && stage.hovered() == drawnHover_ &&
      look.pressed == drawnLook_.pressed && look.focusedField == drawnLook_.focusedField &&
      look.caretShown == drawnLook_.caretShown) {
    return;
  }
  // Something may have changed; draw only if what shows did.
  drawnRevision_ = stage.revision();
  drawnHover_ = stage.hovered();
  drawnLook_ = look;
  std::uint64_t signature = stageRenderer_.signature(stage, look);
  if (!mustDraw_ && signature == drawnSignature_) return;
  stageRenderer_.draw(stage, look);
  SDL_RenderPresent(renderer_.get());
  mustDraw_ = false;
  drawnSignature_ = signature;
}

int AppLoop::run() {
  const double fps = course_.framesPerSecond > 0 ? course_.framesPerSecond : 24;
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const auto period = static_cast<std::uint64_t>(static_cast<double>(frequency) / fps);
  std::uint64_t nextTick = SDL_GetPerformanceCounter() + period;
  timeline::Stage& stage = app_.stage();

  while (!events_.quitRequested() && !platform_.exitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      handle(e);
    if (events_.quitRequested() || platform_.exitRequested()) break;

    std::uint64_t now = SDL_GetPerformanceCounter();
    for (int i = 0; i < kMostTicksAtOnce && now >= nextTick && !platform_.exitRequested(); ++i) {
      platform_.beforeTick();
      stage.tick();
      nextTick += period;
    }
    if (now >= nextTick) nextTick = now + period;  // too far behind: let the rest go
    platform_.followStage(stage);
    drawIfChanged();

    // Sleep until the next tick, waking for input.
    now = SDL_GetPerformanceCounter();
    int waitMs = nextTick > now ? static_cast<int>((nextTick - now) * 1000 / frequency) : 0;
    if (SDL_WaitEventTimeout(&e, std::max(waitMs, 1)) != 0) {
      handle(e);
      platform_.followStage(stage);
    }
  }
  return platform_.exitRequested().value_or(0);
}

}  // namespace

int runApp(const content::CourseContent& course, const AppOptions& options) {
  // Before SDL_Init: the back key reaches the app, and touches are not doubled as mouse events.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#if !defined(__ANDROID__)
  // On desktops the software renderer: a frame of the course takes it under 2 ms, it draws the
  // same pixels as the screenshots and tests, and it keeps the GL driver out of the process
  // (Mesa's alone doubles the app's memory). SDL_RENDER_DRIVER in the environment still wins.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
  AppLoop loop(course, options);
  return loop.run();
}

}  // namespace platform::sdl
