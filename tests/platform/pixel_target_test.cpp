// The picture of a screen's own pixels: the stage drawn on it at any size is the picture the
// offscreen canvas of that size draws, read out as opaque RGBA, and a new size starts anew.
#include "platform/sdl/pixel_target.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/stage_renderer.h"
#include "temp_content.h"
#include "timeline/stage.h"

namespace {

using platform::sdl::OffscreenCanvas;
using platform::sdl::PixelTarget;
using platform::sdl::StageRenderer;

// Text, a rounded shape and a field: what rasterises differently at each size.
const char* const kClips = R"({"clips": {
  "root": {"frames": 1, "children": [{"name": "bg", "clip": "bg"}, {"name": "label", "clip": "label"},
                                     {"name": "mover", "clip": "mover"}, {"name": "field", "clip": "field"}]},
  "bg": {"frames": 1, "graphics": [{"type": "rect", "x": 0, "y": 0, "w": 1280, "h": 800, "color": "#e9eff3"}]},
  "label": {"frames": 1, "graphics": [{"type": "text", "x": 40, "y": 40, "w": 600, "h": 80,
                                       "text": "What's your name?", "size": 18, "color": "#23405a",
                                       "align": "left"}]},
  "mover": {"frames": 1, "graphics": [{"type": "rect", "x": 700, "y": 300, "w": 120, "h": 60, "radius": 16,
                                       "color": "#d2691e"}]},
  "field": {"frames": 1, "textField": {"editable": true, "x": 100, "y": 500, "w": 400, "h": 44, "size": 18,
                                       "color": "#000000", "background": "#ffffff", "text": "Tom"}}
}})";

class PixelTargetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  PixelTargetTest()
      : libraries_(SDL_INIT_VIDEO), course_(content_.course(kClips)), stage_(*course_->root) {
    stage_.start();
  }

  platform::sdl::SdlLibraries libraries_;
  TempContent content_;
  std::unique_ptr<content::CourseContent> course_;
  timeline::Stage stage_;
};

// The sizes a page's canvas takes: the design's own, and phone and tablet screens at three and
// two pixels to each CSS pixel.
struct Screen {
  int width, height;
};
const Screen kScreens[] = {{1280, 800}, {2532, 1170}, {1170, 2532}, {2048, 1536}};

TEST_F(PixelTargetTest, DrawsWhatTheCanvasOfItsSizeDrawsAsOpaqueRgba) {
  PixelTarget target(OffscreenCanvas::kFormat);
  StageRenderer onTarget(target.renderer(), content_.dir(), builtFonts(), 1280, 800,
                         OffscreenCanvas::kFormat);
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    target.fitTo(screen.width, screen.height);
    onTarget.draw(stage_, {});
    OffscreenCanvas canvas(screen.width, screen.height);
    StageRenderer onCanvas(canvas.renderer(), content_.dir(), builtFonts(), 1280, 800);
    onCanvas.draw(stage_, {});
    canvas.flush();

    const auto& rgba = target.readRgba(SDL_Rect{0, 0, screen.width, screen.height});
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(screen.width) * screen.height * 4);
    int differ = 0, translucent = 0;
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * screen.width + x) * 4];
        SDL_Color want = canvas.pixel(x, y);
        if (p[0] != want.r || p[1] != want.g || p[2] != want.b) ++differ;
        if (p[3] != 255) ++translucent;
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(translucent, 0);
  }
}

TEST_F(PixelTargetTest, ANewSizeIsDrawnWholeAndTheSameSizeOnlyWhereItChanged) {
  PixelTarget target(OffscreenCanvas::kFormat);
  StageRenderer renderer(target.renderer(), content_.dir(), builtFonts(), 1280, 800,
                         OffscreenCanvas::kFormat);
  EXPECT_TRUE(target.fitTo(1170, 2532));
  renderer.draw(stage_, {});
  EXPECT_FALSE(target.fitTo(1170, 2532));

  stage_.find("mover")->setVisible(false);
  const std::vector<SDL_Rect> changed = renderer.drawChanges(stage_, {});
  ASSERT_FALSE(changed.empty());
  for (const SDL_Rect& r : changed)
    EXPECT_LT(r.w * r.h, 1170 * 2532 / 4) << r.x << "," << r.y << " " << r.w << "x" << r.h;

  // Turned on its side: a picture of the new size, every pixel of it drawn.
  EXPECT_TRUE(target.fitTo(2532, 1170));
  EXPECT_EQ(target.width(), 2532);
  EXPECT_EQ(target.height(), 1170);
  const std::vector<SDL_Rect> whole = renderer.drawChanges(stage_, {});
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].w, 2532);
  EXPECT_EQ(whole[0].h, 1170);
}

}  // namespace
