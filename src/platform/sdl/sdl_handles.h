/*
 * Ties the lifetime of SDL and SDL_ttf objects to C++ owners. Pointer types use unique_ptr with
 * the free call built into the deleter's type, while an audio device, being a number and not a
 * pointer, gets a small class of its own where 0 means no device.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <utility>

namespace platform::sdl {

// Move-only owners of SDL objects: each frees its object with the library's own call.
template <class T, void (*Free)(T*)>
struct FreeWith {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};

using WindowHandle = std::unique_ptr<SDL_Window, FreeWith<SDL_Window, SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, FreeWith<SDL_Renderer, SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, FreeWith<SDL_Texture, SDL_DestroyTexture>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, FreeWith<SDL_Surface, SDL_FreeSurface>>;
using FontHandle = std::unique_ptr<TTF_Font, FreeWith<TTF_Font, TTF_CloseFont>>;
using CursorHandle = std::unique_ptr<SDL_Cursor, FreeWith<SDL_Cursor, SDL_FreeCursor>>;

// An open audio device (playback or capture); closed when the owner goes.
class AudioDeviceHandle {
 public:
  AudioDeviceHandle() = default;
  explicit AudioDeviceHandle(SDL_AudioDeviceID id) : id_(id) {}
  // The source is left at 0, so its destructor closes nothing.
  AudioDeviceHandle(AudioDeviceHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  AudioDeviceHandle& operator=(AudioDeviceHandle&& o) noexcept {
    // Without this check a self-move would close the device it should keep.
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~AudioDeviceHandle() { reset(); }

  SDL_AudioDeviceID get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    // The id is zeroed before the close call runs, so a repeated reset() does nothing.
    if (id_ != 0) SDL_CloseAudioDevice(std::exchange(id_, 0));
  }

 private:
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace platform::sdl
