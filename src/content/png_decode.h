#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace content {

// Decodes every row of a PNG that passed checkPng, and the chunks after them, as the renderer
// will when it first draws the art: what is wrong with the compressed pixel data (a damaged
// stream, rows cut short or left over, an unknown filter), or empty when all of it decodes.
// A row at a time in the file's own format, so that checking costs no memory of the picture's
// size.
std::string pngDecodeProblem(const unsigned char* bytes, std::size_t count);

// The same check a few rows at a time, for a caller that must not stop for long. The bytes
// stay the caller's, and must outlive the check.
class PngDecodeCheck {
 public:
  PngDecodeCheck(const unsigned char* bytes, std::size_t count);
  ~PngDecodeCheck();
  PngDecodeCheck(const PngDecodeCheck&) = delete;
  PngDecodeCheck& operator=(const PngDecodeCheck&) = delete;

  // Decodes up to `rows` more rows (the rows of an interlaced picture's seven passes counted
  // one after another), and after the last one the chunks that follow: true while rows remain.
  bool decode(std::size_t rows);
  // What is wrong once decode() has returned false; empty when all of it decodes.
  const std::string& problem() const { return problem_; }
  // The picture's width in pixels, once its header is read (0 before, or when it cannot be).
  std::size_t width() const;

 private:
  struct Reading;
  void fail();

  std::unique_ptr<Reading> reading_;
  bool more_ = false;
  std::string problem_;
};

}  // namespace content
