#pragma once

#include <cstddef>
#include <vector>

namespace recorder {

// A growable run of bytes with one read/write position, holding 32-bit float samples one after
// another. Positions and lengths count bytes.
class ByteBuffer {
 public:
  std::size_t length() const { return bytes_.size(); }
  // Shorter cuts the end off, longer pads with zero bytes; the position never lies past the end.
  void setLength(std::size_t length);

  std::size_t position() const { return position_; }
  void setPosition(std::size_t position);
  std::size_t bytesAvailable() const { return bytes_.size() - position_; }

  // Writes at the position, over what lies there and on past the end; the position moves on.
  void writeFloats(const float* samples, std::size_t count);
  // Reads at the position, which moves on; at least four bytes must be available.
  float readFloat();
  // Writes `length` bytes of `source`, from its byte `offset` on, at this buffer's position.
  void writeBytes(const ByteBuffer& source, std::size_t offset, std::size_t length);

 private:
  void write(const std::byte* data, std::size_t count);

  std::vector<std::byte> bytes_;
  std::size_t position_ = 0;
};

}  // namespace recorder
