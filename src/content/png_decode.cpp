#include "content/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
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

bool readRows(png_structp png, png_infop info, const Rows& rows, unsigned char* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < rows.passes; ++pass) {
    for (png_uint_32 y = 0; y < rows.height; ++y)
      png_read_row(png, row, nullptr);
  }
  png_read_end(png, info);
  return true;
}

}  // namespace

std::string pngDecodeProblem(const unsigned char* bytes, std::size_t count) {
  Decoding d{bytes, count, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, fault, warning);
  if (!png) return "a PNG file that cannot be decoded (no memory)";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return "a PNG file that cannot be decoded (no memory)";
  }
  png_set_read_fn(png, &d, readBytes);
  // checkPng has checked every chunk's CRC already.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  Rows rows;
  bool whole = readInfo(png, info, rows);
  if (whole) {
    std::vector<unsigned char> row(rows.bytes);
    whole = readRows(png, info, rows, row.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (whole) return {};
  return std::string("a PNG file whose pixels cannot be decoded: ") + d.message;
}

}  // namespace content
