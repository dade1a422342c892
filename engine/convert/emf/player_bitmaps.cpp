// Bitmaps: the device-independent bitmaps of STRETCHDIBITS, SETDIBITSTODEVICE, BITBLT, STRETCHBLT and
// ALPHABLEND, their sizes checked against what the record holds, drawn as images in the rectangle that they fill.
#include <algorithm>
#include <cmath>

#include "engine/convert/emf/dib.h"
#include "engine/convert/emf/player.h"
#include "engine/convert/emf/records.h"
#include "engine/core/context.h"

namespace quire::engine::emf {
namespace {

// Draws a bitmap record in three steps: its fields are read into one common set of rectangles,
// offsets and blend values, the bitmap is decoded, and the wanted part goes to MuPDF as an image.
// The destination becomes a matrix from three transformed corners, so rotation, skew and mirroring
// carry over. A record without a bitmap paints its rectangle through `Fill` if its raster
// operation needs no source. The same decoder serves pattern brushes, which are reduced to one
// mean colour.
constexpr std::uint32_t kPatCopy = 0x00F00021, kBlackness = 0x00000042, kWhiteness = 0x00FF0062;

}  // namespace

std::uint32_t PatternColor(const Fields& r) {
  const Pixels pixels = DecodeDib(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28), r.U32(12), false);
  // Also the result where the decoder gives no raw pixels.
  if (pixels.rgba.empty()) return 0x808080;
  std::uint64_t sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) sum[c] += pixels.rgba[i + c];
  }
  const std::uint64_t n = pixels.rgba.size() / 4;
  // Red goes in the low byte, where `Rgb` looks for it. The division rounds down: one black and
  // one white pixel give 127 in each component.
  return std::uint32_t(sum[0] / n) | std::uint32_t(sum[1] / n) << 8 | std::uint32_t(sum[2] / n) << 16;
}

bool Player::PlayBitmap(const Fields& r) {
  std::int32_t dest[4], src[4];
  std::uint32_t info_at, info_size, bits_at, bits_size, usage, rop = kSrcCopy;
  float alpha = 1;
  bool with_alpha = false;
  switch (r.type()) {
    case kStretchDiBits:
    case kSetDiBitsToDevice:
      dest[0] = r.I32(24), dest[1] = r.I32(28);
      for (int i = 0; i < 4; ++i) src[i] = r.I32(32 + 4 * i);
      info_at = r.U32(48), info_size = r.U32(52), bits_at = r.U32(56), bits_size = r.U32(60), usage = r.U32(64);
      if (r.type() == kStretchDiBits) {
        rop = r.U32(68), dest[2] = r.I32(72), dest[3] = r.I32(76);
      } else {
        // This record has no destination size of its own: the source's extents serve, in logical
        // units.
        dest[2] = src[2], dest[3] = src[3];
      }
      break;
    case kBitBlt:
    case kStretchBlt:
    case kAlphaBlend:
      for (int i = 0; i < 4; ++i) dest[i] = r.I32(24 + 4 * i);
      src[0] = r.I32(44), src[1] = r.I32(48);
      // The source takes the destination's extents unless the record has its own, read below.
      src[2] = dest[2], src[3] = dest[3];
      info_at = r.U32(84), info_size = r.U32(88), bits_at = r.U32(92), bits_size = r.U32(96), usage = r.U32(80);
      // The two extents end at byte 108, so a shorter record keeps the destination's instead of
      // failing.
      if (r.type() != kBitBlt && r.size() >= 108) src[2] = r.I32(100), src[3] = r.I32(104);
      if (r.type() == kAlphaBlend) {
        const std::uint32_t blend = r.U32(40);
        // The constant alpha is the third byte: 0x00800000 gives 128 / 255, about 0.5. The top
        // byte says whether the pixels have alpha of their own.
        alpha = ((blend >> 16) & 0xFF) / 255.0f;
        with_alpha = (blend >> 24) & kAcSrcAlpha;
      } else {
        rop = r.U32(40);
      }
      break;
    default: return false;
  }
  // The corners of the destination on the page: the image's unit square goes there.
  const fz_point p00 = Path::Kept(ToPage(dest[0], dest[1]));
  // The sum is made in double, since two large 32-bit values could overflow an int.
  const fz_point p10 = Path::Kept(ToPage(double(dest[0]) + dest[2], dest[1]));
  const fz_point p01 = Path::Kept(ToPage(dest[0], double(dest[1]) + dest[3]));
  // Maps (0, 0) to `p00`, (1, 0) to `p10` and (0, 1) to `p01`. Under an identity transform, a
  // destination at 10, 20 of 100 by 50 gives {100, 0, 0, 50, 10, 20}.
  const fz_matrix ctm = {p10.x - p00.x, p10.y - p00.y, p01.x - p00.x, p01.y - p00.y, p00.x, p00.y};
  if (info_size == 0) {
    // No bitmap: the raster operations that paint the rectangle whatever lies under it.
    const std::uint32_t color = rop == kBlackness ? 0 : rop == kWhiteness ? 0xFFFFFF : state_.brush.color;
    // Other operations draw nothing here, yet the record counts as handled. An alpha blend ends
    // here too, as its `rop` is still the initial `kSrcCopy`.
    if (rop != kPatCopy && rop != kBlackness && rop != kWhiteness) return true;
    if (rop == kPatCopy && state_.brush.style == kBsNull) return true;
    Path box;
    // The fourth corner is `p10 + p01 - p00`, which holds for any parallelogram.
    box.MoveTo(p00), box.LineTo(p10), box.LineTo({p10.x + p01.x - p00.x, p10.y + p01.y - p00.y}), box.LineTo(p01);
    box.Close();
    Fill(box, false, {kBsSolid, color});
    return true;
  }
  Pixels pixels = DecodeDib(r, info_at, info_size, bits_at, bits_size, usage, with_alpha);
  if (pixels.width == 0) return true;
  // The part of the bitmap that the record takes, in rows from the top.
  int x0 = 0, y0 = 0, w = pixels.width, h = pixels.height;
  // An image still in its encoded form is drawn whole, and so is a bitmap whose source extents are
  // not both positive.
  if (pixels.encoded.empty() && src[2] > 0 && src[3] > 0) {
    // The start is clamped before the extent, which depends on it: in a bitmap 100 wide, a source
    // of 50 from 80 becomes 20 from 80.
    x0 = std::clamp(src[0], 0, pixels.width), w = std::clamp(src[2], 0, pixels.width - x0);
    y0 = std::clamp(src[1], 0, pixels.height), h = std::clamp(src[3], 0, pixels.height - y0);
    if (r.type() != kAlphaBlend && r.type() != kBitBlt && r.type() != kStretchBlt) {
      // In a bitmap of 100 rows, 30 rows from 10 above the bottom start at row 100 - 10 - 30 = 60
      // from the top.
      y0 = pixels.height - y0 - h;  // counted from the bottom row of the bitmap
    }
    if (w == 0 || h == 0) return true;
  }
  SyncClip();
  Mu([&](fz_context* ctx) {
    fz_pixmap* pix = nullptr;
    fz_image* image = nullptr;
    fz_buffer* buffer = nullptr;
    // `fz_try` is built on setjmp: without `fz_var`, values assigned inside it might be lost by
    // the time the cleanup reads them.
    fz_var(pix);
    fz_var(image);
    fz_var(buffer);
    fz_try(ctx) {
      if (!pixels.encoded.empty()) {
        buffer = fz_new_buffer_from_copied_data(ctx, pixels.encoded.data(), pixels.encoded.size());
        image = fz_new_image_from_buffer(ctx, buffer);
      } else {
        pix = fz_new_pixmap(ctx, fz_device_rgb(ctx), w, h, nullptr, pixels.alpha);
        for (int y = 0; y < h; ++y) {
          // Rows are stepped by the whole bitmap's width, not the cropped `w`. The cast comes
          // before the product so that it is not computed in int.
          const std::uint8_t* from = pixels.rgba.data() + (std::size_t(y0 + y) * pixels.width + x0) * 4;
          // The pixmap's rows advance by its own stride and its pixels by `n`, which is 3 without
          // alpha and 4 with it; `to[3]` may be written only in the second case.
          unsigned char* to = pix->samples + std::size_t(y) * pix->stride;
          for (int x = 0; x < w; ++x, from += 4, to += pix->n) {
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
            if (pixels.alpha) to[3] = from[3];
          }
        }
        image = fz_new_image_from_pixmap(ctx, pix, nullptr);
      }
      fz_fill_image(ctx, dev_, image, ctm, alpha, fz_default_color_params);
    }
    fz_always(ctx) {
      // Runs after success and failure alike. The unused pointers are still null, which MuPDF's
      // drop functions accept.
      fz_drop_image(ctx, image);
      fz_drop_pixmap(ctx, pix);
      fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) fz_rethrow(ctx);
  });
  return true;
}

}  // namespace quire::engine::emf
