// Pixels of images, decoded by MuPDF's image loaders, and the filters that give them as RGB or RGBA bytes.
#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/colors/colors.h"
#include "engine/content/element.h"
#include "engine/core/trap.h"
#include "engine/filters/filter.h"
#include "engine/images/images.h"

namespace quire::engine {
namespace {

// Decodes image XObjects through MuPDF into packed 8-bit gray or RGB pixels, with alpha on
// request, and wraps such bytes as input filters. The exported functions differ in how they find
// the image; they all go through Image2 and Rgb to DecodePixels, and BytesFilter turns the result
// into a filter. MuPDF images and pixmaps are held by smart pointers with the deleters here, so a
// throw midway still releases them.
struct ImageDrop {
  void operator()(fz_image* image) const { fz_drop_image(Context(), image); }
};
struct PixmapDrop {
  void operator()(fz_pixmap* pixmap) const { fz_drop_pixmap(Context(), pixmap); }
};
using ImagePtr = std::unique_ptr<fz_image, ImageDrop>;
using PixmapPtr = std::unique_ptr<fz_pixmap, PixmapDrop>;

// The null arguments ask for the whole image at its full size, with no part or scale chosen.
PixmapPtr PixmapOf(fz_image* image) {
  return PixmapPtr(
      Mu([&](fz_context* ctx) { return fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr); }));
}

/// Coverage of a mask's pixel, 0 to 255: a soft mask's gray, or a stencil's alpha.
std::vector<std::uint8_t> Coverage(const fz_pixmap& mask) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(mask.w) * mask.h);
  // A pixmap without a colour space is a stencil, whose coverage is its last channel; a soft
  // mask's gray is its first.
  const int channel = mask.colorspace ? 0 : mask.n - 1;
  for (int y = 0; y < mask.h; ++y) {
    for (int x = 0; x < mask.w; ++x)
      coverage[static_cast<std::size_t>(y) * mask.w + x] =
          mask.samples[static_cast<std::ptrdiff_t>(y) * mask.stride + static_cast<std::ptrdiff_t>(x) * mask.n +
                       channel];
  }
  return coverage;
}

/// Bytes of an input filter, to be read once from the start (or again after a seek).
class Bytes final : public HeldBytes {
 public:
  Bytes(const char* name, std::vector<std::uint8_t> bytes) : HeldBytes(std::move(bytes), true), name_(name) {}

  const char* Name() const override { return name_; }
  // The new filter gets its own copy of the bytes.
  std::unique_ptr<Filter> InputIterator() const override { return std::make_unique<Bytes>(name_, bytes_); }

 private:
  // Just the pointer is kept, so the text must outlive the filter; the callers here pass literals.
  const char* name_;
};

/// RGB or RGBA bytes of an image's pixels.
std::vector<std::uint8_t> Rgb(Document& document, pdf_obj* image, bool alpha, bool premultiply) {
  const Pixels pixels = DecodePixels(document, image, Colours::kRgb, alpha);
  if (!alpha || !premultiply) return pixels.samples;
  std::vector<std::uint8_t> bytes = pixels.samples;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
    // cutting off would give 100.
    for (int c = 0; c < 3; ++c) bytes[i + c] = static_cast<std::uint8_t>((bytes[i + c] * bytes[i + 3] + 127) / 255);
  }
  return bytes;
}

VEZ_Filter Image2(Document& document, pdf_obj* image, bool alpha, bool premultiply) {
  CheckImage(image);
  return BytesFilter(alpha ? "PDFImage2RGBA" : "PDFImage2RGB", Rgb(document, image, alpha, premultiply));
}

}  // namespace

VEZ_Filter BytesFilter(const char* name, std::vector<std::uint8_t> bytes) {
  return AddFilter(std::make_unique<Bytes>(name, std::move(bytes)));
}

bool IsJpx(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_jpx_image(ctx, obj) != 0; });
}

VEZ_Filter JpxSamples(Document& document, pdf_obj* obj) {
  const ImagePtr image(Mu([&](fz_context* ctx) { return pdf_load_image(ctx, document.pdf, obj); }));
  const PixmapPtr pixmap = PixmapOf(image.get());
  const fz_pixmap& pix = *pixmap;
  const int n = pix.n - pix.alpha;  // An alpha channel in the data is the image's soft mask, no sample.
  // Sized for packed rows without alpha, while the pixmap's rows may be padded and its pixels may
  // carry alpha: hence the copy pixel by pixel.
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(pix.w) * pix.h * n);
  std::uint8_t* to = samples.data();
  for (int y = 0; y < pix.h; ++y) {
    const unsigned char* row = pix.samples + static_cast<std::ptrdiff_t>(y) * pix.stride;
    for (int x = 0; x < pix.w; ++x, to += n) std::memcpy(to, row + static_cast<std::ptrdiff_t>(x) * pix.n, n);
  }
  return BytesFilter("ImageData", std::move(samples));
}

// Takes one of three ways to the colours: a stencil becomes black and white, a space with a
// profile goes through that profile, and the rest is converted by MuPDF where needed. The alpha is
// worked out alongside in the last loop.
Pixels DecodePixels(Document& document, pdf_obj* obj, Colours colours, bool masked) {
  const bool keep_gray = colours != Colours::kRgb;
  const ImagePtr image(Mu([&](fz_context* ctx) { return pdf_load_image(ctx, document.pdf, obj); }));
  PixmapPtr pixmap = PixmapOf(image.get());
  const bool stencil = !pixmap->colorspace;
  // Colour through a profile where the image's space has one (MuPDF here converts without): its samples as they
  // are, then RGB.
  std::vector<std::uint8_t> profiled;
  if (!stencil && !pixmap->alpha && !(keep_gray && pixmap->n == 1)) {
    const fz_pixmap& raw = *pixmap;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(raw.w) * raw.h * raw.n);
    for (int y = 0; y < raw.h; ++y) {
      // Drops any padding at the end of the rows, since PixelsThroughProfile is given a count of
      // pixels and no stride.
      std::memcpy(packed.data() + static_cast<std::size_t>(y) * raw.w * raw.n, raw.samples + y * raw.stride,
                  static_cast<std::size_t>(raw.w) * raw.n);
    }
    profiled.resize(static_cast<std::size_t>(raw.w) * raw.h * 3);
    pdf_obj* space = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, obj, PDF_NAME(ColorSpace)); });
    if (!space ||
        !PixelsThroughProfile(space, raw.n, packed.data(), profiled.data(), static_cast<std::size_t>(raw.w) * raw.h)) {
      // From here on an empty vector means that no profile was applied, which sends the image to
      // MuPDF's conversion below.
      profiled.clear();
    }
  }
  if (!stencil && profiled.empty()) {
    fz_colorspace* space = pixmap->colorspace;
    const bool gray = Mu([&](fz_context* ctx) { return fz_colorspace_is_gray(ctx, space) != 0; });
    const bool rgb = Mu([&](fz_context* ctx) { return fz_colorspace_is_rgb(ctx, space) != 0; });
    // CMYK, for instance, is always converted, gray only if the caller wants RGB. The final 1 in
    // the call keeps an alpha channel.
    if (!rgb && !(gray && keep_gray)) {
      fz_pixmap* from = pixmap.get();
      pixmap = PixmapPtr(Mu([&](fz_context* ctx) {
        return fz_convert_pixmap(ctx, from, fz_device_rgb(ctx), nullptr, nullptr, fz_default_color_params, 1);
      }));
    }
  }
  const fz_pixmap& pix = *pixmap;
  Pixels pixels;
  pixels.width = pix.w;
  pixels.height = pix.h;
  pixels.n = stencil ? (keep_gray ? 1 : 3) : !profiled.empty() ? 3 : pix.n - pix.alpha;
  pixels.alpha = masked;
  const int out_n = pixels.n + (masked ? 1 : 0);
  std::vector<std::uint8_t> coverage;
  int mask_w = 0, mask_h = 0;
  // Without a mask coverage stays empty, and the alpha is the pixmap's own or 255.
  if (masked && image->mask) {
    const PixmapPtr mask = PixmapOf(image->mask);
    coverage = Coverage(*mask);
    mask_w = mask->w;
    mask_h = mask->h;
  }
  pixels.samples.resize(static_cast<std::size_t>(pix.w) * pix.h * out_n);
  std::uint8_t* out = pixels.samples.data();
  for (int y = 0; y < pix.h; ++y) {
    const std::uint8_t* row = pix.samples + static_cast<std::ptrdiff_t>(y) * pix.stride;
    for (int x = 0; x < pix.w; ++x, out += out_n) {
      const std::uint8_t* in = row + static_cast<std::ptrdiff_t>(x) * pix.n;
      int alpha = pix.alpha ? in[pix.n - 1] : 255;
      // Any coverage above 0 counts as painted, with no shades between.
      if (stencil) {
        std::memset(out, alpha ? 0 : 255, pixels.n);  // Paint where it covers: black on white.
      } else if (!profiled.empty()) {
        std::memcpy(out, profiled.data() + (static_cast<std::size_t>(y) * pix.w + x) * 3, 3);
      } else {
        std::memcpy(out, in, pixels.n);
        // A colour of 50 at alpha 128 becomes 50 * 255 / 128 = 99. Alpha 0 would divide by zero,
        // and 255 leaves nothing to undo.
        if (pix.alpha && alpha && alpha < 255) {  // MuPDF's alpha is premultiplied: the plain colour again.
          for (int c = 0; c < pixels.n; ++c) out[c] = static_cast<std::uint8_t>(std::min(255, in[c] * 255 / alpha));
        }
      }
      if (!masked) continue;
      if (!coverage.empty()) {
        // The mask may differ in size, so the nearest earlier sample is taken: at x 399 of 400 a
        // mask 100 wide gives 99. As x is below the width, the index stays inside the mask.
        const int mx = static_cast<int>(static_cast<long long>(x) * mask_w / pix.w);
        const int my = static_cast<int>(static_cast<long long>(y) * mask_h / pix.h);
        // The image's own alpha and the mask combine by multiplication: 128 under a coverage of
        // 128 gives 64.
        alpha = alpha * coverage[static_cast<std::size_t>(my) * mask_w + mx] / 255;
      }
      out[pixels.n] = static_cast<std::uint8_t>(alpha);
    }
  }
  return pixels;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterCreateImage2RGB(VEZ_Image image, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    const Image& found = Lookup(image);
    *out = Image2(found.document, found.obj, false, false);
  });
}

VEZ_Status VEZ_FilterCreateImage2RGBFromElement(VEZ_Element element, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = Image2(DocumentOfElement(element), ImageOf(element), false, false); });
}

VEZ_Status VEZ_FilterCreateImage2RGBFromObj(VEZ_Obj image, VEZ_Filter* out) {
  // Any object handle may come in here; CheckImage in Image2 refuses what is no image before it is
  // decoded.
  return Trap(__func__, [&] { *out = Image2(DocumentOf(image), ObjOf(image), false, false); });
}

// The alpha is the last of four bytes; premultiply scales the colours by it.
VEZ_Status VEZ_FilterCreateImage2RGBA(VEZ_Image image, VEZ_Bool premultiply, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    const Image& found = Lookup(image);
    *out = Image2(found.document, found.obj, true, premultiply != 0);
  });
}

VEZ_Status VEZ_FilterCreateImage2RGBAFromElement(VEZ_Element element, VEZ_Bool premultiply, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = Image2(DocumentOfElement(element), ImageOf(element), true, premultiply != 0); });
}

VEZ_Status VEZ_FilterCreateImage2RGBAFromObj(VEZ_Obj image, VEZ_Bool premultiply, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = Image2(DocumentOf(image), ObjOf(image), true, premultiply != 0); });
}

}  // extern "C"
