#include "platform/sdl/sdl_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/event_router.h"
#include "platform/sdl/library_error.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/pixel_target.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/stage_renderer.h"
#include "platform/sdl/state_file.h"
#include "platform/sdl/typed_text.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include "platform/web/browser_hooks.h"
#include "platform/web/canvas_picture.h"
#include "platform/web/clip_on_page.h"
#include "platform/web/local_storage_state.h"
#include "platform/web/reader_hooks.h"
#include "platform/web/text_entry.h"
#include "timeline/frame_rate.h"
#endif

namespace platform::sdl {

namespace {

// `name`: the kept file's name, also the key of the page's storage after "english-course/".
std::unique_ptr<StateStore> stateFor(const AppOptions& options, const char* name) {
  if (!options.keepState) return nullptr;
#if defined(__EMSCRIPTEN__)
  // A page has no state folder; the browser keeps the same text for it.
  return std::make_unique<platform::web::LocalStorageState>(std::string("english-course/") + name);
#else
  std::optional<std::filesystem::path> path = StateFile::defaultPath(name);
  if (!path) {
    std::fprintf(stderr, "english-course: no state folder (HOME is not set); nothing is kept\n");
    return nullptr;
  }
  return std::make_unique<StateFile>(*path);
#endif
}

// How long the loop sleeps at a time while the course is at rest.
constexpr int kRestWaitMs = 250;
// After a stall the loop runs at most this many ticks at once, then picks up the pace from now.
constexpr int kMostTicksAtOnce = 3;

// With no display SDL falls back to a video driver that shows nothing, and the app would run
// unseen; unless that driver was asked for by name, say so and stop.
void refuseInvisibleDrivers() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && SDL_strcasecmp(asked, driver) == 0)) return;
  if (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
    throw LibraryError("no display to show the course on (SDL found only its \"" +
                       std::string(driver) +
                       "\" video driver); --screenshot FILE draws it without one");
  }
}

bool setHints() {
  // Before SDL_Init: the back key reaches the app, and touches are not doubled as mouse events.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The app's own handlers, which end it even when it does not come back to its event queue.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catchQuitSignals();
#if !defined(__ANDROID__)
  // On desktops the software renderer: it draws the same pixels as the screenshots and tests,
  // redraws only what changed, and keeps the GL driver out of the process (Mesa's alone doubles
  // the app's memory). SDL_RENDER_DRIVER in the environment still wins.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
  return true;
}

// In a browser SDL's window surface has the canvas's CSS size alone, so the app draws on a
// picture of the canvas's own pixels instead (in the screenshots' format, so that the page
// draws what they do); a desktop draws on its window.
std::unique_ptr<PixelTarget> pagePicture() {
#if defined(__EMSCRIPTEN__)
  return std::make_unique<PixelTarget>(OffscreenCanvas::kFormat);
#else
  return nullptr;
#endif
}

}  // namespace

// Made before the logic, which needs the platform; hints go before SDL starts.
struct SdlApp::Device {
  Device(const content::CourseContent& content, const AppOptions& options);

  const content::CourseContent& course;
  const content::Arrangement* arrangement;  // chosen by the learner, or none
  bool hinted;
  SdlLibraries libraries;
  WindowHandle window;
  std::unique_ptr<PixelTarget> picture;  // the page's, or none
  RendererHandle renderer;               // the window's, or none
  SDL_Renderer& drawing() { return picture ? picture->renderer() : *renderer; }
  // The software renderer draws on the window's own surface, which keeps the picture between
  // frames: a frame may then draw and present only what changed.
  bool keepsPicture;
  SdlPlatform platform;
};

SdlApp::Device::Device(const content::CourseContent& content, const AppOptions& options)
    : course(content),
      arrangement(options.arrangement),
      hinted(setHints()),
      libraries(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
      window([&] {
        refuseInvisibleDrivers();
#if defined(__EMSCRIPTEN__)
        // In a browser the page sizes the canvas to itself and asks for full screen on the
        // learner's first tap (a page may not before one). SDL keeps the canvas's backing store
        // at devicePixelRatio pixels to each CSS pixel, following the ratio's changes.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!options.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
        const content::Arrangement& shown =
            arrangement ? *arrangement : course.arrangements.front();
        SDL_Window* w =
            SDL_CreateWindow("English course", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             shown.designWidth, shown.designHeight, flags);
        if (!w) throwSdlError("SDL_CreateWindow");
        return w;
      }()),
      picture(pagePicture()),
      renderer([&]() -> SDL_Renderer* {
        if (picture) return nullptr;
        SDL_Renderer* r = SDL_CreateRenderer(window.get(), -1, 0);
        if (!r) throwSdlError("SDL_CreateRenderer");
        return r;
      }()),
      keepsPicture([&] {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(&drawing(), &info) == 0 &&
               (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      }()),
      platform(course.folder, course.framesPerSecond, stateFor(options, "place.json"),
               stateFor(options, "review.json")) {
#if defined(__EMSCRIPTEN__)
  platform.attachWindow(window.get(), true);
#else
  platform.attachWindow(window.get(), options.windowed);
#endif
  SDL_DisableScreenSaver();
}

namespace {

class AppLoop {
 public:
  AppLoop(SdlApp::Device& device, timeline::Stage& stage);
  int run();

 private:
  void handle(const SDL_Event& e);
  void leaveForeground();
  void toggleFullScreen();
  // Between ticks: the arrangement nearest the window's shape takes the stage, unless one was
  // chosen.
  void followWindowShape();
  void useArrangement(const content::Arrangement& arrangement);
  timeline::Point designPoint(int windowX, int windowY) const;
  void drawIfChanged();
  void present(const std::vector<SDL_Rect>& areas);
  // The page's picture made the canvas's size: true when it must be drawn whole.
  bool fitPicture();
  // The page's text input stands over the focused field while it shows, and goes with it.
  void followTextEntry();
  // The frame loop: one pass handles the waiting events, runs the ticks that are due and
  // draws; false once the learner quit or the logic exited.
  void startClock();
  bool finished() const;
  bool pass();
  bool resting() const { return stage_.atRest() && platform_.quiet() && !input_.focusedField(); }
  void waitForNextTick();

  const content::CourseContent& course_;
  const content::Arrangement* fixedArrangement_;
  const content::Arrangement* arrangement_;
  bool shapeFollowed_ = false;  // the window's shape has been looked at once
  SDL_Window& window_;
  SDL_Renderer& renderer_;
  PixelTarget* picture_;
  SdlPlatform& platform_;
  timeline::Stage& stage_;
  CursorHandle arrow_;
  CursorHandle hand_;
  bool handShown_ = false;
  bool keepsPicture_;
  StageRenderer stageRenderer_;
  PointerInput input_;
  EventRouter events_;

  // What was on screen at the last draw.
  bool mustDraw_ = true;
  unsigned long long drawnRevision_ = 0;
  const timeline::Clip* drawnHover_ = nullptr;
  PointerLook drawnLook_;
  std::uint64_t drawnSignature_ = 0;

  std::uint64_t frequency_ = 1;
  std::uint64_t period_ = 1;
  std::uint64_t nextTick_ = 0;
  // A wait that ran out has just looked for events and found none.
  bool mayHaveEvents_ = true;

  // The field the page's text input stands over, where, and the text it then held.
  std::string entryPath_;
  std::string entryText_;
  bool entryPlaced_ = false;
#if defined(__EMSCRIPTEN__)
  platform::web::PageRect entryWhere_;
#endif
};

AppLoop::AppLoop(SdlApp::Device& device, timeline::Stage& stage)
    : course_(device.course),
      fixedArrangement_(device.arrangement),
      arrangement_(&course_.arrangements.front()),
      window_(*device.window),
      renderer_(device.drawing()),
      picture_(device.picture.get()),
      platform_(device.platform),
      stage_(stage),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      keepsPicture_(device.keepsPicture),
      stageRenderer_(renderer_, course_.folder, course_.folder / "fonts", course_.designWidth,
                     course_.designHeight,
                     picture_ ? picture_->format() : SDL_GetWindowPixelFormat(&window_)),
      input_(stage),
      events_(stage, input_,
              WindowActions{[this](int x, int y) { return designPoint(x, y); },
                            [this] { toggleFullScreen(); }, [this] { leaveForeground(); },
                            [this] { return platform_.takeBackCancelled(); }},
              course_.designWidth, course_.designHeight) {
  platform_.followStage(stage_);
  platform_.keepStateOnLeaving(stage_);
  followWindowShape();
}

void AppLoop::followWindowShape() {
  int w = 1, h = 1;
  SDL_GetWindowSize(&window_, &w, &h);
  const content::Arrangement& wanted =
      fixedArrangement_ ? *fixedArrangement_ : course_.nearestArrangement(w, h);
  // The first look puts the arrangement on the stage whole, even the one it stood on.
  if (&wanted != arrangement_ || !shapeFollowed_) {
    useArrangement(wanted);
    // Said when the screen turns or the window is resized into another shape, not at start.
    if (shapeFollowed_) {
      platform_.debugLog("arrangement " + wanted.name + " for a window of " + std::to_string(w) +
                         " x " + std::to_string(h));
    }
  }
  shapeFollowed_ = true;
}

void AppLoop::useArrangement(const content::Arrangement& arrangement) {
  arrangement_ = &arrangement;
  content::putOnStage(stage_, arrangement);
  stageRenderer_.setDesignSize(arrangement.designWidth, arrangement.designHeight);
#if defined(__EMSCRIPTEN__)
  // The page's text input and its test hooks place clips by the design on the stage.
  platform::web::exposeDesignSize(arrangement.designWidth, arrangement.designHeight);
  platform::web::exposeArrangement(arrangement.name);
#endif
  events_.setDesignSize(arrangement.designWidth, arrangement.designHeight);
  mustDraw_ = true;
}

timeline::Point AppLoop::designPoint(int windowX, int windowY) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(&window_, &w, &h);
  return {windowX * static_cast<double>(arrangement_->designWidth) / std::max(w, 1),
          windowY * static_cast<double>(arrangement_->designHeight) / std::max(h, 1)};
}

void AppLoop::toggleFullScreen() {
  bool full = (SDL_GetWindowFlags(&window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(&window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    platform_.debugLog(std::string("SDL_SetWindowFullscreen failed: ") + SDL_GetError());
    return;
  }
  // The learner chose: the logic's request for full screen no longer overrides it.
  platform_.attachWindow(&window_, full);
  mustDraw_ = true;
}

void AppLoop::leaveForeground() {
#if defined(__ANDROID__)
  SDL_AndroidBackButton();  // what the system does with an untrapped back key
#else
  SDL_MinimizeWindow(&window_);
#endif
}

void AppLoop::handle(const SDL_Event& e) {
  events_.handle(e);
  if (events_.takeRedrawRequest()) mustDraw_ = true;
}

void AppLoop::drawIfChanged() {
  bool hand = input_.wantsHandCursor();
  if (hand != handShown_) {
    SDL_SetCursor(hand ? hand_.get() : arrow_.get());
    handShown_ = hand;
  }
  if (fitPicture()) mustDraw_ = true;
  PointerLook look = input_.look(SDL_GetTicks64());
  if (!mustDraw_ && stage_.revision() == drawnRevision_ && stage_.hovered() == drawnHover_ &&
      look.pressed == drawnLook_.pressed && look.focusedField == drawnLook_.focusedField &&
      look.caretShown == drawnLook_.caretShown &&
      look.focusedControl == drawnLook_.focusedControl) {
    return;
  }
  // Something may have changed; draw only if what shows did.
  drawnRevision_ = stage_.revision();
  drawnHover_ = stage_.hovered();
  drawnLook_ = look;
  std::uint64_t signature = stageRenderer_.signature(stage_, look);
  if (!mustDraw_ && signature == drawnSignature_) return;
  if (keepsPicture_ && !mustDraw_) {
    present(stageRenderer_.drawChanges(stage_, look));
  } else {
    stageRenderer_.draw(stage_, look);
    present({});
  }
  mustDraw_ = false;
  drawnSignature_ = signature;
}

bool AppLoop::fitPicture() {
#if defined(__EMSCRIPTEN__)
  int width = 0, height = 0;
  platform::web::canvasPixelSize(width, height);
  const bool emptied = platform::web::takeCanvasEmptied();
  return picture_->fitTo(width, height) || emptied;
#else
  return false;
#endif
}

#if defined(__EMSCRIPTEN__)
// The page hands back what its input holds after each change, and each Enter; they reach the
// queue as a desktop's keys would, and this pass or the next takes them.
AppLoop* pageLoop = nullptr;

void pushAll(const std::vector<SDL_Event>& events) {
  for (SDL_Event e : events)
    SDL_PushEvent(&e);
}
#endif

void AppLoop::followTextEntry() {
#if defined(__EMSCRIPTEN__)
  timeline::Clip* field = input_.focusedField();
  if (!field || !stage_.shownOnScreen(*field)) {
    if (entryPlaced_) platform::web::hideTextEntry();
    entryPlaced_ = false;
    entryPath_.clear();
    return;
  }
  const platform::web::PageRect where = platform::web::onPage(stage_.bounds(*field));
  if (entryPlaced_ && field->path() == entryPath_ && field->text() == entryText_ &&
      where == entryWhere_)
    return;
  entryWhere_ = where;
  entryPath_ = field->path();
  entryText_ = field->text();
  entryPlaced_ = true;
  const int most = field->def().textField->maxChars > 0 ? field->def().textField->maxChars
                                                        : timeline::TextFieldDef::kMostChars;
  platform::web::placeTextEntry(where, most, entryText_);
#endif
}

// No rectangles: the whole window.
void AppLoop::present(const std::vector<SDL_Rect>& areas) {
#if defined(__EMSCRIPTEN__)
  const std::vector<SDL_Rect> whole{SDL_Rect{0, 0, picture_->width(), picture_->height()}};
  for (const SDL_Rect& area : areas.empty() ? whole : areas)
    platform::web::putOnCanvas(picture_->readRgba(area).data(), area.x, area.y, area.w, area.h);
#else
  if (!keepsPicture_ || areas.empty()) {
    SDL_RenderPresent(&renderer_);
    return;
  }
  // The software renderer's present pushes the whole window surface; only what was drawn
  // needs to go.
  SDL_RenderFlush(&renderer_);
  if (SDL_UpdateWindowSurfaceRects(&window_, areas.data(), static_cast<int>(areas.size())) != 0)
    SDL_RenderPresent(&renderer_);
#endif
}

void AppLoop::startClock() {
  const double fps =
      course_.framesPerSecond > 0 ? course_.framesPerSecond : timeline::kFramesPerSecond;
  frequency_ = SDL_GetPerformanceFrequency();
  period_ = static_cast<std::uint64_t>(static_cast<double>(frequency_) / fps);
  nextTick_ = SDL_GetPerformanceCounter() + period_;
}

bool AppLoop::finished() const {
  return events_.quitRequested() || platform_.exitRequested() || quitSignalled();
}

bool AppLoop::pass() {
  SDL_Event e;
  while (mayHaveEvents_ && SDL_PollEvent(&e))
    handle(e);
  if (finished()) return false;
  followWindowShape();

  std::uint64_t now = SDL_GetPerformanceCounter();
  for (int i = 0; i < kMostTicksAtOnce && now >= nextTick_ && !platform_.exitRequested(); ++i) {
    platform_.beforeTick();
    stage_.tick();
    nextTick_ += period_;
  }
  if (now >= nextTick_) nextTick_ = now + period_;  // too far behind: let the rest go
  input_.followFocus();                             // a cue may have focused a field
  platform_.followStage(stage_);
  drawIfChanged();
  followTextEntry();
  return true;
}

void AppLoop::waitForNextTick() {
  // At rest (no tick would change anything, nothing sounds, no caret blinks) the loop sleeps
  // until the learner acts, looking up now and then for a quit signal and to let the sound
  // device close; the tick after the wake comes a whole period later.
  const bool rest = resting();
  // Otherwise it sleeps until the next tick, waking for input; rounded up, so that it does not
  // wake a little early only to sleep again.
  std::uint64_t now = SDL_GetPerformanceCounter();
  int waitMs = nextTick_ > now
                   ? static_cast<int>(((nextTick_ - now) * 1000 + frequency_ - 1) / frequency_)
                   : 0;
  if (rest) waitMs = kRestWaitMs;
  SDL_Event e;
  mayHaveEvents_ = SDL_WaitEventTimeout(&e, std::max(waitMs, 1)) != 0;
  if (rest) nextTick_ = SDL_GetPerformanceCounter() + period_;
  if (mayHaveEvents_) {
    handle(e);
    platform_.followStage(stage_);
  }
}

int AppLoop::run() {
  startClock();
#if defined(__EMSCRIPTEN__)
  // The browser runs a pass when the next tick is due, on a timer set after each pass, rather
  // than on every animation frame (60 or more a second against the course's own); nothing here
  // may block. At rest the timer is set as far off as the desktop's rest, and the learner's
  // input runs a pass at once. The call does not return.
  platform::web::exposeStage(stage_);
  platform::web::exposeSlowedSpeech(platform_.slowedSpeech());
  platform::web::wakeOnInput();
  pageLoop = this;
  platform::web::onTextEntry(
      [](const std::string& holds) {
        if (!pageLoop->entryPlaced_) return;
        pushAll(typingEvents(pageLoop->entryText_, holds));
        pageLoop->entryText_ = holds;
      },
      [] {
        if (pageLoop->entryPlaced_) pushAll(enterEvents());
      });
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* loop = static_cast<AppLoop*>(self);
        static bool rested = false;
        std::uint64_t started = SDL_GetPerformanceCounter();
        // As on desktops, the tick after a rest comes a whole period after the wake.
        if (rested) loop->nextTick_ = started + loop->period_;
        if (!loop->pass()) {
          emscripten_cancel_main_loop();
          platform::web::showEndPage(loop->platform_.exitRequested().value_or(0));
          return;
        }
        platform::web::tellReader();
        rested = loop->resting();
        platform::web::setResting(rested);
        // Counted from the start of this pass, as the browser's timer is; rounded up, and a
        // millisecond more for the fraction that the page's timer drops, so that the timer
        // does not fire a little early and find no tick due (a pass for nothing).
        std::uint64_t next = loop->nextTick_, hz = loop->frequency_;
        int waitMs =
            next > started ? static_cast<int>(((next - started) * 1000 + hz - 1) / hz) + 1 : 0;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, rested ? kRestWaitMs : waitMs);
      },
      this, 0, 1);
#endif
  while (!finished() && pass())
    waitForNextTick();
  return platform_.exitRequested().value_or(0);
}

}  // namespace

SdlApp::SdlApp(const content::CourseContent& course, const AppOptions& options)
    : device_(std::make_unique<Device>(course, options)) {}

SdlApp::~SdlApp() = default;

Platform& SdlApp::platform() {
  return device_->platform;
}

int SdlApp::run(timeline::Stage& stage) {
#if defined(__EMSCRIPTEN__)
  // In a browser run() hands the loop to the page and the stack below it is reused, so the
  // loop lives on the heap for as long as the page does.
  return (new AppLoop(*device_, stage))->run();
#else
  AppLoop loop(*device_, stage);
  return loop.run();
#endif
}

}  // namespace platform::sdl
