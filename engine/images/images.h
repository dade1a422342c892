// Images as the engine holds them, and their pixels decoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/documents/model.h"
#include "vez/images.h"

namespace quire::engine {

/// An image XObject of a document.
class Image final : public Entity {
 public:
  Image(Document& document, pdf_obj* obj);
  ~Image() override;

  Document& document;
  pdf_obj* const obj;
};

template <>
struct HandleTraits<VEZ_Image> {
  using Entity = Image;
  static constexpr Kind kKind = Kind::kImage;
  static constexpr const char* kName = "image";
};

/// Pixels decoded, rows from the top: `n` bytes each, 1 (gray) or 3 (RGB), then alpha when `alpha` is set.
struct Pixels {
  int width = 0;
  int height = 0;
  int n = 0;
  bool alpha = false;
  std::vector<std::uint8_t> samples;
};

/// What decoded pixels are made of: RGB, or gray where the image is gray and RGB else.
enum class Colours { kRgb, kGrayOrRgb };

/// The pixels of an image XObject in `colours` (a stencil mask black where it paints, white elsewhere). With
/// `masked`, alpha from its soft mask, stencil mask or colour key.
Pixels DecodePixels(Document& document, pdf_obj* image, Colours colours, bool masked);

/// A new input filter, which the caller owns, of `bytes`; `name` is what its `Name` answers.
VEZ_Filter BytesFilter(const char* name, std::vector<std::uint8_t> bytes);

/// Whether image `obj` is JPEG 2000, whose data decoding the stream leaves as it is.
bool IsJpx(pdf_obj* obj);

/// A new input filter, which the caller owns, of the samples of JPEG 2000 image `obj` as its decoder gives them: 8
/// bits a component, without the alpha of its data.
VEZ_Filter JpxSamples(Document& document, pdf_obj* obj);

/// Fails unless `obj` is an image XObject.
void CheckImage(pdf_obj* obj);

/// The bytes that `height` rows of `width` samples take, of `n` components of `bpc` bits each, every row starting
/// on a byte. Fails for a size below 0 or past what a 32-bit count holds.
std::int32_t SampleBytes(std::int64_t width, std::int64_t height, int n, int bpc);

/// The number of a rendering intent by its name: 0 absolute colorimetric, 1 relative colorimetric (also for no
/// name, or another), 2 saturation, 3 perceptual.
int IntentNumber(std::string_view name);

}  // namespace quire::engine
