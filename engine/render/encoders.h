// Image files of rendered pages: their formats, their encoders, and writing one into place.
#pragma once

#include <mupdf/fitz.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quire::engine {

enum class ImageFormat { kPng, kJpeg, kTiff, kBmp, kRaw };

/// The format of a name, in any case ("PNG", "JPEG" or "JPG", "TIFF" or "TIF", "BMP", "RAW"); throws `Failure`.
ImageFormat FormatNamed(std::string_view name);

/// Whether a file of the format keeps transparency.
bool HoldsAlpha(ImageFormat format);

/// The bytes of a file of `format` that holds `pixels` (RGB, with alpha where the format keeps it, premultiplied)
/// at their resolution; `quality`, 1 to 100, is JPEG's.
std::vector<std::uint8_t> Encode(ImageFormat format, const fz_pixmap& pixels, int quality);

}  // namespace quire::engine
