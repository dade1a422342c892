// Records of a metafile being written, appended to a MuPDF buffer: inside `Mu` only, since a failure to grow the
// buffer is MuPDF's error.
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quire::engine::emf {

/// Metafile units per point: the writer's reference device has 1440 of them to the inch.
inline constexpr float kUnitsPerPoint = 20;

class Emitter {
 public:
  Emitter(fz_context* ctx, fz_buffer* out) : ctx_(ctx), out_(out) {}

  /// Starts a record of `type`; `End` sets its size.
  void Begin(std::uint32_t type);
  void End();
  /// A record of 32-bit fields only.
  void Simple(std::uint32_t type, std::initializer_list<std::uint32_t> fields);

  void U32(std::uint32_t value);
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value);
  void Bytes(const void* data, std::size_t size);
  /// A coordinate in units, rounded and kept within what GDI takes.
  void Coord(float value);
  void Point(fz_point p) { Coord(p.x), Coord(p.y); }
  /// rclBounds: the rectangle in whole units, or the empty one.
  void Bounds(fz_rect r);

  fz_context* ctx() const { return ctx_; }
  fz_buffer* buffer() const { return out_; }
  std::uint32_t records() const { return records_; }

 private:
  fz_context* ctx_;
  fz_buffer* out_;
  std::size_t start_ = 0;
  std::uint32_t records_ = 0;
};

/// A colour as GDI's COLORREF, from RGB components in 0 to 1.
std::uint32_t ColorRef(const float rgb[3]);

}  // namespace quire::engine::emf
