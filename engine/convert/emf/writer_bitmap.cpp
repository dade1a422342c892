// Bitmaps in the metafile: STRETCHDIBITS for opaque pixels, ALPHABLEND for pixels with alpha, each stretched over
// the rectangle where the unit square goes.
#include <cstring>

#include "engine/convert/emf/records.h"
#include "engine/convert/emf/writer.h"

namespace quire::engine::emf {
namespace {

constexpr std::uint32_t kInfoSize = 40;

void WriteInfo(Emitter& emit, int width, int height, int bits, std::uint32_t image_size) {
  emit.U32(kInfoSize);
  emit.I32(width), emit.I32(height);  // rows from the bottom
  emit.U32(1 | (static_cast<std::uint32_t>(bits) << 16));
  emit.U32(0);  // no compression
  emit.U32(image_size);
  emit.U32(0), emit.U32(0), emit.U32(0), emit.U32(0);
}

/// The rows bottom up, BGR padded to whole words or BGRA.
void WriteBits(Emitter& emit, fz_pixmap* pix, bool alpha) {
  fz_context* ctx = emit.ctx();
  const int width = pix->w, out_n = alpha ? 4 : 3;
  const std::size_t stride = (static_cast<std::size_t>(width) * out_n + 3) & ~std::size_t{3};
  unsigned char* row = static_cast<unsigned char*>(fz_calloc(ctx, stride, 1));
  fz_try(ctx) {
    for (int y = pix->h - 1; y >= 0; --y) {
      const unsigned char* from = pix->samples + static_cast<std::size_t>(y) * pix->stride;
      for (int x = 0; x < width; ++x, from += pix->n) {
        unsigned char* to = row + static_cast<std::size_t>(x) * out_n;
        to[0] = from[2], to[1] = from[1], to[2] = from[0];
        if (alpha) to[3] = from[3];
      }
      emit.Bytes(row, stride);
    }
  }
  fz_always(ctx) fz_free(ctx, row);
  fz_catch(ctx) fz_rethrow(ctx);
}

enum class Opacity { kClear, kPartial, kOpaque };

Opacity OpacityOf(fz_pixmap* pix) {
  if (!pix->alpha) return Opacity::kOpaque;
  bool any = false, all = true;
  for (int y = 0; y < pix->h; ++y) {
    const unsigned char* a = pix->samples + static_cast<std::size_t>(y) * pix->stride + pix->n - 1;
    for (int x = 0; x < pix->w; ++x, a += pix->n) any |= *a != 0, all &= *a == 255;
  }
  return all ? Opacity::kOpaque : any ? Opacity::kPartial : Opacity::kClear;
}

}  // namespace

void WriteBitmap(Emitter& emit, fz_pixmap* pix, fz_matrix ctm) {
  if (pix->w <= 0 || pix->h <= 0 || pix->n - pix->alpha != 3) return;
  const Opacity opacity = OpacityOf(pix);
  if (opacity == Opacity::kClear) return;
  const bool alpha = opacity == Opacity::kPartial;
  const int w = pix->w, h = pix->h;
  const std::uint32_t stride = (static_cast<std::uint32_t>(w) * (alpha ? 4 : 3) + 3) & ~3u;
  const std::uint32_t image_size = stride * static_cast<std::uint32_t>(h);
  const fz_rect bounds = fz_transform_rect(fz_unit_rect, ctm);
  // Upright, the bitmap goes straight to its rectangle; turned, flipped or skewed, through a world transform that
  // takes its pixels where the unit square goes. Simpler players clip the first kind right.
  fz_irect to = fz_round_rect(bounds);
  const bool upright = ctm.b == 0 && ctm.c == 0 && ctm.a > 0 && ctm.d > 0 && to.x1 > to.x0 && to.y1 > to.y0;
  emit.Simple(kSaveDc, {});
  if (!upright) {
    const fz_matrix place = fz_concat(fz_scale(1.0f / w, 1.0f / h), ctm);
    emit.Begin(kSetWorldTransform);
    for (const float v : {place.a, place.b, place.c, place.d, place.e, place.f}) emit.F32(v);
    emit.End();
    to = {0, 0, w, h};
  }
  if (alpha) {
    constexpr std::uint32_t kFixed = 108;
    emit.Begin(kAlphaBlend);
    emit.Bounds(bounds);
    emit.I32(to.x0), emit.I32(to.y0), emit.I32(to.x1 - to.x0), emit.I32(to.y1 - to.y0);
    emit.U32(0x00FF0000 | (kAcSrcAlpha << 24));  // blend over, the whole of each pixel's own alpha
    emit.I32(0), emit.I32(0);
    for (const float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) emit.F32(v);
    emit.U32(0), emit.U32(0);  // background, RGB colours
    emit.U32(kFixed), emit.U32(kInfoSize), emit.U32(kFixed + kInfoSize), emit.U32(image_size);
    emit.I32(w), emit.I32(h);
  } else {
    constexpr std::uint32_t kFixed = 80;
    emit.Begin(kStretchDiBits);
    emit.Bounds(bounds);
    emit.I32(to.x0), emit.I32(to.y0), emit.I32(0), emit.I32(0), emit.I32(w), emit.I32(h);
    emit.U32(kFixed), emit.U32(kInfoSize), emit.U32(kFixed + kInfoSize), emit.U32(image_size);
    emit.U32(0);  // RGB colours
    emit.U32(kSrcCopy);
    emit.I32(to.x1 - to.x0), emit.I32(to.y1 - to.y0);
  }
  WriteInfo(emit, w, h, alpha ? 32 : 24, image_size);
  WriteBits(emit, pix, alpha);
  emit.End();
  emit.Simple(kRestoreDc, {static_cast<std::uint32_t>(-1)});
}

}  // namespace quire::engine::emf
