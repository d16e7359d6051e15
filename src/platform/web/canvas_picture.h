#pragma once

#include <cstdint>

// The page's canvas at the screen's own pixels. SDL keeps the canvas's backing store at its CSS
// size times devicePixelRatio and reports the window, and so the pointer, in CSS pixels; the app
// draws a picture of the backing store's size and puts what changed on the canvas itself.
namespace platform::web {

// The canvas's backing store, in pixels.
void canvasPixelSize(int& width, int& height);

// Rows of opaque RGBA bytes, `width` x `height`, put on the canvas at (x, y).
void putOnCanvas(const std::uint8_t* rgba, int x, int y, int width, int height);

// True once after the page was resized or its devicePixelRatio changed: SDL has set the
// canvas's size again, which empties it, so the next frame is drawn whole.
bool takeCanvasEmptied();

}  // namespace platform::web
