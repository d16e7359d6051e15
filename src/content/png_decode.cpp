#include "content/png_decode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace content {

namespace {

// libpng reports a fault by a long jump back to where it was set; the functions that set one
// hold nothing that needs destroying, and the message waits here.
struct Decoding {
  const unsigned char* next;
  std::size_t left;
  char message[160];
};

void readBytes(png_structp png, png_bytep out, std::size_t count) {
  auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
  if (count > d->left) png_error(png, "the image data runs past the end of the file");
  std::memcpy(out, d->next, count);
  d->next += count;
  d->left -= count;
}

void fault(png_structp png, png_const_charp message) {
  auto* d = static_cast<Decoding*>(png_get_error_ptr(png));
  std::snprintf(d->message, sizeof d->message, "%s", message);
  png_longjmp(png, 1);
}

// What libpng only warns of it also passes over when the renderer decodes.
void warning(png_structp, png_const_charp) {}

// The size of one row and how many times the rows are read (seven passes when interlaced).
struct Rows {
  std::size_t bytes = 0;
  png_uint_32 height = 0;
  int passes = 0;
};

bool readInfo(png_structp png, png_infop info, Rows& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  rows.passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  rows.bytes = png_get_rowbytes(png, info);
  rows.height = png_get_image_height(png, info);
  return true;
}

// Rows `from` to `to` of all the passes, counted as one run of rows; after the last one, the
// chunks that follow them.
bool readRows(png_structp png, png_infop info, const Rows& rows, unsigned char* row,
              std::size_t from, std::size_t to) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (std::size_t at = from; at < to; ++at)
    png_read_row(png, row, nullptr);
  if (to == static_cast<std::size_t>(rows.passes) * rows.height) png_read_end(png, info);
  return true;
}
}  // namespace

struct PngDecodeCheck::Reading {
  Decoding decoding;
  png_structp png = nullptr;
  png_infop info = nullptr;
  Rows rows;
  std::vector<unsigned char> row;
  std::size_t decoded = 0;  // rows of all the passes
  ~Reading() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

PngDecodeCheck::PngDecodeCheck(const unsigned char* bytes, std::size_t count)
    : reading_(std::make_unique<Reading>()) {
  Reading& r = *reading_;
  r.decoding = Decoding{bytes, count, {}};
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r.decoding, fault, warning);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) {
    problem_ = "a PNG file that cannot be decoded (no memory)";
    return;
  }
  png_set_read_fn(r.png, &r.decoding, readBytes);
  // checkPng has checked every chunk's CRC already.
  png_set_crc_action(r.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  if (!readInfo(r.png, r.info, r.rows)) {
    fail();
    return;
  }
  r.row.resize(r.rows.bytes);
  more_ = true;
}

PngDecodeCheck::~PngDecodeCheck() = default;

bool PngDecodeCheck::decode(std::size_t rows) {
  if (!more_) return false;
  Reading& r = *reading_;
  const std::size_t all = static_cast<std::size_t>(r.rows.passes) * r.rows.height;
  const std::size_t to = r.decoded + std::min(rows, all - r.decoded);
  if (!readRows(r.png, r.info, r.rows, r.row.data(), r.decoded, to)) {
    fail();
    return false;
  }
  r.decoded = to;
  more_ = to < all;
  return more_;
}

std::size_t PngDecodeCheck::width() const {
  return reading_->png && reading_->info ? png_get_image_width(reading_->png, reading_->info) : 0;
}

void PngDecodeCheck::fail() {
  more_ = false;
  problem_ =
      std::string("a PNG file whose pixels cannot be decoded: ") + reading_->decoding.message;
}

std::string pngDecodeProblem(const unsigned char* bytes, std::size_t count) {
  PngDecodeCheck check(bytes, count);
  while (check.decode(std::numeric_limits<std::size_t>::max())) {
  }
  return check.problem();
}

}  // namespace content
