// Splitting a metafile into records, and reading a record's fields within its bounds.
#include "engine/convert/emf/parse.h"

#include <algorithm>
#include <cstring>

#include "engine/convert/emf/records.h"
#include "engine/core/context.h"

namespace quire::engine::emf {

// Checks a metafile's header, then walks the records behind it by their own sizes until the
// end-of-file record. Reads of fields go through `Bytes`, which holds them to the record's span
// and throws a `Failure` naming the record's type and offset. The header is read twice, first at
// its least size and then at the size it gives for itself, because the later fields are optional.
// The resulting records are views into the input, so the caller's bytes must outlive the
// `Metafile`.
std::uint32_t Fields::U32(std::size_t at) const {
  const auto b = Bytes(at, 4);
  // Little-endian: 01 02 00 00 gives 513. The top byte is widened to unsigned before its shift,
  // since 0x80 or more shifted by 24 would not fit a signed int.
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::int16_t Fields::I16(std::size_t at) const {
  const auto b = Bytes(at, 2);
  return static_cast<std::int16_t>(b[0] | b[1] << 8);
}

float Fields::F32(std::size_t at) const {
  const std::uint32_t bits = U32(at);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

std::span<const std::uint8_t> Fields::Bytes(std::size_t at, std::uint64_t count, std::size_t size) const {
  const std::uint64_t length = count * size;  // both at most 32 bits wide: no overflow
  // `at` is compared first because the unsigned subtraction would wrap if it lay past the end. In
  // a record of 12 bytes, four bytes at 8 pass (4 <= 4) and four at 9 fail (4 > 3).
  if (count > 0xFFFFFFFFu || at > bytes_.size() || length > bytes_.size() - at) {
    Fail("is too short for what it says it holds");
  }
  return bytes_.subspan(at, static_cast<std::size_t>(length));
}

void Fields::Fail(const std::string& what) const {
  throw Failure("the metafile's record of type " + std::to_string(type_) + " at byte " + std::to_string(offset_) + " " +
                what);
}

Metafile Parse(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kMinHeader = 88;
  if (bytes.size() < kMinHeader) throw Failure("the file is too short to be a metafile");
  const Fields first(kHeader, bytes.first(kMinHeader), 0);
  if (first.U32(0) != kHeader || first.U32(40) != kSignature) throw Failure("the file is no enhanced metafile");
  const std::uint32_t header_size = first.U32(4);
  if (header_size < kMinHeader || header_size % 4 || header_size > bytes.size()) {
    throw Failure("the metafile's header has a size (" + std::to_string(header_size) + ") that does not fit the file");
  }
  const Fields head(kHeader, bytes.first(header_size), 0);
  Metafile file{};
  Header& h = file.header;
  for (int i = 0; i < 4; ++i) h.bounds[i] = head.I32(8 + 4 * i), h.frame[i] = head.I32(24 + 4 * i);
  h.handles = head.U16(56);
  const std::int32_t device[2] = {head.I32(72), head.I32(76)};
  const std::int32_t mm[2] = {head.I32(80), head.I32(84)};
  // These are divisors and scales below, so zero or negative sizes are refused here.
  if (device[0] <= 0 || device[1] <= 0 || mm[0] <= 0 || mm[1] <= 0) {
    throw Failure("the metafile's header gives no size of its reference device");
  }
  h.mm_per_unit_x = double(mm[0]) / device[0];
  h.mm_per_unit_y = double(mm[1]) / device[1];
  // A header of the third form gives the size in micrometres too, which is finer; but a description or a pixel
  // format may begin where that form's fields would be, and then there are none.
  std::size_t fields_end = header_size;
  // A description that starts at byte 88 of a 108-byte header brings `fields_end` down to 88; both
  // later tests then fail and the millimetre sizes stand.
  if (head.U32(60) != 0 && head.U32(64) != 0) fields_end = std::min<std::size_t>(fields_end, head.U32(64));
  if (fields_end >= 100 && head.U32(88) != 0 && head.U32(92) != 0) {
    fields_end = std::min<std::size_t>(fields_end, head.U32(92));
  }
  if (fields_end >= 108 && head.I32(100) > 0 && head.I32(104) > 0) {
    h.mm_per_unit_x = head.I32(100) / 1000.0 / device[0];
    h.mm_per_unit_y = head.I32(104) / 1000.0 / device[1];
  }
  std::size_t at = header_size;
  for (;;) {
    // `at` never passes the end, since each size is checked before it is added, so the subtraction
    // cannot wrap.
    if (bytes.size() - at < 8) throw Failure("the metafile ends before its end-of-file record: it is truncated");
    const Fields tag(0, bytes.subspan(at, 8), at);
    const std::uint32_t type = tag.U32(0), size = tag.U32(4);
    const std::string where = "the metafile's record at byte " + std::to_string(at);
    // A size of 0 would leave `at` where it is and the loop would never end.
    if (size < 8 || size % 4) throw Failure(where + " has a size (" + std::to_string(size) + ") that no record has");
    if (size > bytes.size() - at) {
      throw Failure(where + " runs past the end of the file (" + std::to_string(size) +
                    " bytes): it is truncated or damaged");
    }
    if (type == kEof) break;
    if (type == kHeader) throw Failure("the metafile has a second header at byte " + std::to_string(at));
    file.records.emplace_back(type, bytes.subspan(at, size), at);
    at += size;
  }
  return file;
}

}  // namespace quire::engine::emf
