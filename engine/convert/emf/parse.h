// A metafile's bytes as records: every size and offset checked against the file before anything reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quire::engine::emf {

/// One record: its type and its bytes, the type and size fields included. Reading past its end fails.
class Fields {
 public:
  Fields(std::uint32_t type, std::span<const std::uint8_t> bytes, std::size_t offset)
      : type_(type), bytes_(bytes), offset_(offset) {}

  std::uint32_t type() const { return type_; }
  std::size_t size() const { return bytes_.size(); }
  std::uint32_t U32(std::size_t at) const;
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::int16_t I16(std::size_t at) const;
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(I16(at)); }
  float F32(std::size_t at) const;
  /// `count` items of `size` bytes each at `at`, which must lie wholly in the record.
  std::span<const std::uint8_t> Bytes(std::size_t at, std::uint64_t count, std::size_t size = 1) const;
  /// Throws a `Failure` saying what is wrong with this record.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::uint32_t type_;
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_;
};

struct Header {
  std::int32_t bounds[4];               ///< In device units, inclusive.
  std::int32_t frame[4];                ///< In hundredths of a millimetre, inclusive.
  std::uint32_t handles;                ///< The size of the object table, its reserved entry included.
  double mm_per_unit_x, mm_per_unit_y;  ///< The reference device's millimetres per device unit.
};

struct Metafile {
  Header header;
  std::vector<Fields> records;  ///< After the header, up to and without the end-of-file record.
};

/// The records of `bytes`; a failure says what makes them no sound metafile.
Metafile Parse(std::span<const std::uint8_t> bytes);

}  // namespace quire::engine::emf
