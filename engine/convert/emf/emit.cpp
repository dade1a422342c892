// Writing records: little-endian fields, whole records of a size that is a multiple of four.
#include "engine/convert/emf/emit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quire::engine::emf {

// Builds each record at the end of the buffer: Begin writes the type and a size of 0, the field
// writers append, and End pads the record and fills in its size. start_ holds the offset of one
// record, so End must come before the next Begin.
void Emitter::Begin(std::uint32_t type) {
  start_ = out_->len;
  U32(type);
  U32(0);
}

void Emitter::End() {
  while ((out_->len - start_) % 4) fz_append_byte(ctx_, out_, 0);
  const auto size = static_cast<std::uint32_t>(out_->len - start_);
  // Taken after the padding, since appending may move the data.
  unsigned char* at = out_->data + start_ + 4;
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(size >> (8 * i));
  ++records_;
}

void Emitter::Simple(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
  Begin(type);
  for (const std::uint32_t field : fields) U32(field);
  End();
}

void Emitter::U32(std::uint32_t value) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  fz_append_data(ctx_, out_, bytes, 4);
}

void Emitter::F32(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  U32(bits);
}

void Emitter::Bytes(const void* data, std::size_t size) { fz_append_data(ctx_, out_, data, size); }

void Emitter::Coord(float value) {
  constexpr float kLimit = 1 << 26;  // GDI's coordinates stay within 27 bits
  // Clamping would let NaN through; infinities become 0 as well.
  if (!std::isfinite(value)) value = 0;
  I32(static_cast<std::int32_t>(std::lround(std::clamp(value, -kLimit, kLimit))));
}

void Emitter::Bounds(fz_rect r) {
  if (fz_is_empty_rect(r) || fz_is_infinite_rect(r)) {
    I32(0), I32(0), I32(-1), I32(-1);
    return;
  }
  // Rounded outwards, to cover the whole rectangle: 1.2 to 3.4 becomes 1 to 4.
  Coord(std::floor(r.x0)), Coord(std::floor(r.y0)), Coord(std::ceil(r.x1)), Coord(std::ceil(r.y1));
}

std::uint32_t ColorRef(const float rgb[3]) {
  std::uint32_t ref = 0;
  for (int i = 0; i < 3; ++i) {
    const float c = std::clamp(rgb[i], 0.0f, 1.0f);
    // Red goes into the lowest byte: 1, 0.5, 0 gives 0x0080FF.
    ref |= static_cast<std::uint32_t>(std::lround(c * 255)) << (8 * i);
  }
  return ref;
}

}  // namespace quire::engine::emf
