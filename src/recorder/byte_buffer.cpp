/*
 * Keeps a byte vector and a position that stays within it; the float and buffer writes share one
 * routine that overwrites first and grows only past the end.
 */
#include "recorder/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace recorder {

void ByteBuffer::setLength(std::size_t length) {
  bytes_.resize(length);
  // Emptied, the buffer gives its memory back: a long recording must not stay held.
  if (length == 0) bytes_.shrink_to_fit();
  position_ = std::min(position_, length);
}

void ByteBuffer::setPosition(std::size_t position) {
  position_ = std::min(position, bytes_.size());
}

void ByteBuffer::write(const std::byte* data, std::size_t count) {
  // With 8 bytes held and the position at 4, writing 12 grows the buffer to 16.
  if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, data, count);
  position_ += count;
}

void ByteBuffer::writeFloats(const float* samples, std::size_t count) {
  // An empty vector's data may be null, which memcpy must not get even for zero bytes.
  if (count == 0) return;
  write(reinterpret_cast<const std::byte*>(samples), count * sizeof(float));
}

float ByteBuffer::readFloat() {
  if (bytesAvailable() < sizeof(float)) throw std::out_of_range("ByteBuffer::readFloat: at end");
  float value;
  std::memcpy(&value, bytes_.data() + position_, sizeof value);
  position_ += sizeof value;
  return value;
}

void ByteBuffer::writeBytes(const ByteBuffer& source, std::size_t offset, std::size_t length) {
  // Subtracting avoids a sum that could wrap round; the first test keeps the difference from doing
  // so.
  if (offset > source.length() || length > source.length() - offset)
    throw std::out_of_range("ByteBuffer::writeBytes: past the source's end");
  if (length == 0) return;
  // Growing could move the bytes being read, and memcpy forbids overlap, so they are copied out
  // first.
  if (&source == this) {
    const std::vector<std::byte> copy(
        bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
        bytes_.begin() + static_cast<std::ptrdiff_t>(offset + length));
    write(copy.data(), length);
  } else {
    write(source.bytes_.data() + offset, length);
  }
}

}  // namespace recorder
