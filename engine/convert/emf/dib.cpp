// Reading device-independent bitmaps: 1 to 32 bits a pixel, with palettes or bit masks, run-length encoded or not,
// or JPEG and PNG, which are handed on as they are.
#include "engine/convert/emf/dib.h"

#include <algorithm>

namespace quire::engine::emf {
namespace {

// Checks a bitmap's header, then turns its bits into RGBA rows from the top. DecodeDib reads size,
// depth and compression first; JPEG and PNG leave early as bytes, and forms that are not read
// leave as an empty Pixels. Unpack widens run-length data to a byte a pixel, so that one loop
// serves it and plain palettes, while Channel scales the masked fields of 16 and 32 bits. The
// limit of 2^26 pixels is checked before pixels are allocated and keeps the RGBA within 256 MiB.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

/// The `n`-bit field of `mask` in `value`, scaled to 0-255.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
  // A zero mask has no set bit for the loop below to stop at.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // With mask 0xF800 and value 0x8000, shift is 11, top is 31 and v is 16, which gives 16 * 255 /
  // 31 = 131.
  const std::uint32_t top = mask >> shift, v = (value & mask) >> shift;
  return static_cast<std::uint8_t>(v * 255 / top);
}

/// Run-length encoded pixels (8 or, with `nibbles`, 4 bits each) as one palette index a byte, rows from the
/// bottom. What lies outside the bitmap, or past the end of the data, is index 0.
std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> in, std::int64_t width, std::int64_t height,
                                 bool nibbles) {
  std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height), 0);
  std::int64_t x = 0, y = 0;
  // x runs on past the right edge, so a run that is too long is cut off there and does not wrap
  // into the next row.
  const auto put = [&](std::uint8_t v) {
    if (x < width && y < height) out[std::size_t(y * width + x)] = v;
    ++x;
  };
  const auto pixel = [&](const std::uint8_t* bytes, int k) -> std::uint8_t {
    return nibbles ? (k % 2 ? bytes[k / 2] & 15 : bytes[k / 2] >> 4) : bytes[k];
  };
  std::size_t i = 0;
  while (i + 1 < in.size() && y < height) {
    const std::uint8_t n = in[i], v = in[i + 1];
    i += 2;
    if (n > 0) {
      const std::uint8_t twice[2] = {v, v};
      // With 4 bits the two halves of v alternate: n = 5 and v = 0x12 give 1, 2, 1, 2, 1.
      for (int k = 0; k < n; ++k) put(nibbles ? pixel(twice, k % 2) : v);
    } else if (v == 0) {
      x = 0, ++y;
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (i + 1 >= in.size()) break;
      x += in[i], y += in[i + 1];
      i += 2;
    } else {
      const std::size_t bytes = nibbles ? (v + 1) / 2 : v;
      if (bytes > in.size() - i) break;
      for (int k = 0; k < v; ++k) put(pixel(in.data() + i, k));
      // Five 4-bit pixels take 3 bytes, and i moves by 4.
      i += (bytes + 1) & ~std::size_t{1};  // runs of pixels fill whole words
    }
  }
  return out;
}

}  // namespace

Pixels DecodeDib(const Fields& r, std::uint32_t info_at, std::uint32_t info_size, std::uint32_t bits_at,
                 std::uint32_t bits_size, std::uint32_t usage, bool with_alpha) {
  Pixels out;
  const auto info = r.Bytes(info_at, info_size);
  const Fields bmi(r.type(), info, 0);
  const std::uint32_t header = bmi.U32(0);
  std::int64_t width = 0, height = 0;
  std::uint32_t bpp = 0, compression = 0, used = 0, palette_entry = 4;
  if (header == 12) {
    width = bmi.U16(4), height = bmi.U16(6), bpp = bmi.U16(10), palette_entry = 3;
  } else if (header >= 40) {
    width = bmi.I32(4), height = bmi.I32(8), bpp = bmi.U16(14), compression = bmi.U32(16), used = bmi.U32(32);
  }
  if (header != 12 && (header < 40 || header > info_size)) r.Fail("has a bitmap header of an unknown size");
  const bool top_down = height < 0;
  // Held in 64 bits, so even the lowest 32-bit height has a positive counterpart.
  height = std::abs(height);
  if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxPixels) {
    r.Fail("has a bitmap of no size or of too many pixels");
  }
  const auto bits = r.Bytes(bits_at, bits_size);
  if (compression == 4 || compression == 5) {  // JPEG or PNG
    // encoded is a view and owns nothing: the bytes it was read from must outlive it.
    out.width = int(width), out.height = int(height), out.encoded = bits;
    return out;
  }
  const bool rle = (compression == 1 && bpp == 8) || (compression == 2 && bpp == 4);
  if (usage != 0 || (compression != 0 && compression != 3 && !rle)) return out;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) r.Fail("has a bitmap of no depth");
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  std::uint64_t stride = (std::uint64_t(width) * bpp + 31) / 32 * 4;
  std::uint32_t depth = bpp;
  std::vector<std::uint8_t> unpacked;
  std::span<const std::uint8_t> data = bits;
  if (rle) {
    unpacked = Unpack(bits, width, height, bpp == 4);
    // Unpacked rows have no padding. bpp stays as it was, since it still gives the size of the
    // palette.
    data = unpacked, stride = std::uint64_t(width), depth = 8;
  } else if (stride * std::uint64_t(height) > bits.size()) {
    r.Fail("has fewer bitmap bytes than its size needs");
  }
  std::uint32_t masks[4] = {0xFF0000, 0xFF00, 0xFF, 0};
  if (bpp == 16) masks[0] = 0x7C00, masks[1] = 0x3E0, masks[2] = 0x1F;
  if (compression == 3) {
    // Headers of 52 bytes or more hold the masks at offset 40; after a shorter one they follow it
    // in the record.
    const std::size_t at = header >= 52 ? 40 : header;
    const Fields& holder = header >= 52 ? bmi : r;
    const std::size_t base = header >= 52 ? 0 : info_at;
    for (int i = 0; i < 3; ++i) masks[i] = holder.U32(base + at + std::size_t{4} * i);
  }
  std::vector<std::uint8_t> palette;
  if (bpp <= 8) {
    const std::uint32_t entries = used && used < (1u << bpp) ? used : 1u << bpp;
    const auto table = r.Bytes(info_at + header, entries, palette_entry);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint8_t* e = table.data() + static_cast<std::size_t>(i) * palette_entry;
      palette.insert(palette.end(), {e[2], e[1], e[0]});
    }
  }
  out.width = int(width), out.height = int(height), out.alpha = with_alpha && bpp == 32;
  out.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = data.data() + (top_down ? y : height - 1 - y) * stride;
    std::uint8_t* to = out.rgba.data() + std::size_t(y) * std::size_t(width) * 4;
    for (std::int64_t x = 0; x < width; ++x, to += 4) {
      std::uint8_t a = 255;
      if (bpp <= 8) {
        // The leftmost pixel lies in the highest bits: at depth 4, x = 3 reads byte 1 with a shift
        // of 0, its low half.
        const std::uint32_t index = (row[x * depth / 8] >> (8 - depth - (x * depth) % 8)) & ((1u << depth) - 1);
        // An index past a short palette takes the last entry.
        const std::size_t at = std::min<std::size_t>(index, palette.size() / 3 - 1) * 3;
        to[0] = palette[at], to[1] = palette[at + 1], to[2] = palette[at + 2];
      } else if (bpp == 24) {
        const std::uint8_t* p = row + x * 3;
        to[0] = p[2], to[1] = p[1], to[2] = p[0];
      } else {
        const std::uint8_t* p = row + x * (bpp / 8);
        const std::uint32_t v =
            bpp == 16 ? p[0] | p[1] << 8 : p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
        to[0] = Channel(v, masks[0]), to[1] = Channel(v, masks[1]), to[2] = Channel(v, masks[2]);
        if (out.alpha) a = p[3];
      }
      // Premultiplied, as GDI's alpha blending and MuPDF take them.
      to[3] = a;
      // A premultiplied colour may not exceed its alpha; at alpha 255 nothing changes.
      for (int i = 0; i < 3; ++i) to[i] = std::min(to[i], a);
    }
  }
  return out;
}

}  // namespace quire::engine::emf
