/*
 * Turns a rendered pixmap into the bytes of a complete image, built in memory for the caller to
 * store. `FormatNamed` reads the format from text, and `Encode` passes the pixmap to that format's
 * writer, which leaves it unchanged and returns a new vector. MuPDF's colours are premultiplied,
 * so the TIFF and BMP writers divide the alpha out, while the raw one copies rows as they stand.
 * libjpeg and libtiff report errors through callbacks that record a message, which becomes a
 * `Failure` only after control has left the library. The TIFF message is shared by the whole
 * process, so one TIFF is written at a time.
 */
#include "engine/render/encoders.h"

#include <jpeglib.h>
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/context.h"
#include "engine/documents/support.h"
#include "engine/render/pixels.h"

namespace quire::engine {
namespace {

// PNG: MuPDF's own writer.

std::vector<std::uint8_t> Png(const fz_pixmap& pixels) {
  const HeldBuffer png(Mu([&](fz_context* ctx) {
    // MuPDF's function takes a non-const pixmap, hence the cast.
    return fz_new_buffer_from_pixmap_as_png(ctx, const_cast<fz_pixmap*>(&pixels), fz_default_color_params);
  }));
  const auto bytes = png.bytes();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// JPEG: libjpeg, whose errors are a longjmp out of its frames into `Compress`, which holds nothing to destroy.

struct JpegError {
  // This must stay the first member: libjpeg only knows the `jpeg_error_mgr`, and `OnJpegError`
  // casts its address back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect `error_exit` to return, and its default ends the process. The message is
// formatted before the jump, while `info` still describes the error.
void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// The default handler would print warnings to stderr.
void OnJpegMessage(j_common_ptr, int) {}

/// Compresses RGB rows into `*out` (libjpeg's `malloc`, the caller's to free): false with the reason in `error`.
bool Compress(const fz_pixmap& pixels, int quality, unsigned char** out, unsigned long* size, JpegError& error) {
  jpeg_compress_struct info;
  // The error manager has to be in place before `jpeg_create_compress`, which can itself report an
  // error.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = OnJpegMessage;
  // `setjmp` returns 0 when called directly, and 1 when `OnJpegError` jumps back here.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(pixels.w);
  info.image_height = static_cast<JDIMENSION>(pixels.h);
  // The pixmap must be RGB without alpha, which `HoldsAlpha` lets the caller arrange.
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the colour space set above, and they reset the quantisation tables, so
  // the quality comes after them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.density_unit = 1;  // Dots per inch.
  // JFIF stores the density in 16 bits, and zero is not a valid one.
  info.X_density = static_cast<UINT16>(std::clamp(pixels.xres, 1, 65535));
  info.Y_density = static_cast<UINT16>(std::clamp(pixels.yres, 1, 65535));
  jpeg_start_compress(&info, TRUE);
  // `jpeg_write_scanlines` advances `next_scanline`, so the loop needs no counter of its own.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = pixels.samples + static_cast<std::ptrdiff_t>(info.next_scanline) * pixels.stride;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

std::vector<std::uint8_t> Jpeg(const fz_pixmap& pixels, int quality) {
  // A null buffer of size zero makes `jpeg_mem_dest` allocate its own and enlarge it as needed.
  unsigned char* data = nullptr;
  unsigned long size = 0;
  JpegError error{};
  const bool done = Compress(pixels, quality, &data, &size, error);
  std::vector<std::uint8_t> bytes;
  if (done) {
    try {
      // The copy may run out of memory, and the `malloc` buffer has no owner that would free it as
      // the exception passes.
      bytes.assign(data, data + size);
    } catch (...) {
      std::free(data);
      throw;
    }
  }
  std::free(data);
  if (!done) throw Failure(std::string("cannot write JPEG: ") + error.message);
  return bytes;
}

// TIFF: libtiff, writing into memory through procedures of our own; alpha, as in PNG and BMP, not premultiplied.

struct Memory {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
};

tmsize_t TiffRead(thandle_t handle, void* data, tmsize_t size) {
  auto& memory = *static_cast<Memory*>(handle);
  // The inner `min` keeps the unsigned subtraction from wrapping when the position is past the
  // end: at 120 of 100 bytes the count is 0.
  const std::size_t count = std::min<std::size_t>(size, memory.bytes.size() - std::min(memory.at, memory.bytes.size()));
  if (count) std::memcpy(data, memory.bytes.data() + memory.at, count);
  memory.at += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t TiffWrite(thandle_t handle, void* data, tmsize_t size) {
  auto& memory = *static_cast<Memory*>(handle);
  try {
    // libtiff also goes back to fill in offsets, so a write may overwrite, extend or do both: 8
    // bytes at 96 of 100 make 104. A gap left by a seek past the end is filled with zeros.
    if (memory.at + size > memory.bytes.size()) memory.bytes.resize(memory.at + size);
  } catch (...) {
    return -1;  // No exception crosses libtiff's frames.
  }
  std::memcpy(memory.bytes.data() + memory.at, data, size);
  memory.at += size;
  return size;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto& memory = *static_cast<Memory*>(handle);
  const toff_t base = whence == SEEK_CUR ? memory.at : whence == SEEK_END ? memory.bytes.size() : 0;
  // `toff_t` is unsigned, so a negative offset arrives wrapped and the addition wraps it back.
  // Seeking never resizes the data.
  memory.at = base + offset;
  return memory.at;
}

// There is nothing to close, since the `Memory` belongs to `Tiff`.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t handle) { return static_cast<Memory*>(handle)->bytes.size(); }
// Zero tells libtiff that the data cannot be mapped, so it uses the read procedure.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

char tiff_failure[256];  // The host calls the library from one thread.

void OnTiffError(const char*, const char* format, va_list arguments) {
  // Longer messages are cut to 255 characters, and a later error replaces an earlier one.
  std::vsnprintf(tiff_failure, sizeof tiff_failure, format, arguments);
}

void OnTiffWarning(const char*, const char*, va_list) {}

/// libtiff's handlers, ours for the length of a write.
class TiffHandlers {
 public:
  // The handlers are global to libtiff, so the previous ones are kept for the destructor. The
  // preset text serves a failure that reports no message.
  TiffHandlers() : error_(TIFFSetErrorHandler(OnTiffError)), warning_(TIFFSetWarningHandler(OnTiffWarning)) {
    std::strcpy(tiff_failure, "libtiff failed");
  }
  ~TiffHandlers() {
    TIFFSetErrorHandler(error_);
    TIFFSetWarningHandler(warning_);
  }
  TiffHandlers(const TiffHandlers&) = delete;
  TiffHandlers& operator=(const TiffHandlers&) = delete;

 private:
  TIFFErrorHandler error_;
  TIFFErrorHandler warning_;
};

std::vector<std::uint8_t> Tiff(const fz_pixmap& pixels) {
  const int n = pixels.n;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(pixels.w) * n);
  const TiffHandlers handlers;
  Memory memory;
  TIFF* tiff =
      TIFFClientOpen("page", "w", &memory, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap);
  if (!tiff) throw Failure(std::string("cannot write TIFF: ") + tiff_failure);
  // The chain stops at the first field refused. The compression must precede the predictor, a tag
  // that libtiff knows only once the LZW codec is chosen.
  bool done = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(pixels.w)) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(pixels.h)) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, n) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
              TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0)) &&
              TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(pixels.xres)) &&
              TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(pixels.yres));
  if (done && pixels.alpha) {
    // This declares the fourth sample as alpha that is not multiplied into the colours, which the
    // loop below has to make true.
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    done = TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  for (int y = 0; done && y < pixels.h; ++y) {
    const unsigned char* from = pixels.samples + static_cast<std::ptrdiff_t>(y) * pixels.stride;
    // Each row is copied because the pixmap is const, while libtiff may alter the buffer it is
    // given, as the horizontal predictor does.
    std::copy(from, from + row.size(), row.begin());
    if (pixels.alpha) {
      for (std::size_t x = 0; x < row.size(); x += n) {
        // The last sample of each pixel is its alpha and stays as it is.
        for (int i = 0; i < n - 1; ++i) row[x + i] = Demultiplied(row[x + i], row[x + n - 1]);
      }
    }
    done = TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1;
  }
  // The directory is written explicitly because `TIFFClose` returns no result to check.
  if (done) done = TIFFWriteDirectory(tiff);
  // The handle is closed on failure too, before the throw, or it would leak.
  TIFFClose(tiff);
  if (!done) throw Failure(std::string("cannot write TIFF: ") + tiff_failure);
  // `bytes` is a member, not a local variable, so without the move it would be copied.
  return std::move(memory.bytes);
}

// BMP: 24 bits a pixel, or 32 with alpha (not premultiplied), rows from the bottom, each to four bytes.

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Shifts give little-endian order on any host: 0x1234 becomes 34 12.
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::vector<std::uint8_t> Bmp(const fz_pixmap& pixels) {
  const bool alpha = pixels.alpha != 0;
  const std::uint32_t bytes_per_pixel = alpha ? 4 : 3;
  // A row of 5 pixels at 3 bytes takes 15, padded to 16.
  const std::uint32_t row = (pixels.w * bytes_per_pixel + 3) & ~3u;
  const std::uint32_t info_size = alpha ? 108 : 40;  // BITMAPV4HEADER, for its alpha mask; else BITMAPINFOHEADER.
  const std::uint32_t offset = 14 + info_size;
  // The header holds the size in 32 bits, so it is computed in 64 and checked before anything is
  // narrowed.
  const std::uint64_t file_size = offset + std::uint64_t{row} * pixels.h;
  if (file_size > UINT32_MAX) throw Failure("the page is too large for a BMP file");
  std::vector<std::uint8_t> out;
  out.reserve(file_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(file_size));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, info_size);
  Put32(out, static_cast<std::uint32_t>(pixels.w));
  Put32(out, static_cast<std::uint32_t>(pixels.h));  // Positive: bottom-up.
  Put16(out, 1);
  Put16(out, bytes_per_pixel * 8);
  Put32(out, alpha ? 3 : 0);  // BI_BITFIELDS, BI_RGB
  Put32(out, row * pixels.h);
  // BMP wants pixels per metre: 96 per inch become 3780.
  Put32(out, static_cast<std::uint32_t>(std::lround(pixels.xres / 0.0254)));
  Put32(out, static_cast<std::uint32_t>(std::lround(pixels.yres / 0.0254)));
  Put32(out, 0);
  Put32(out, 0);
  if (alpha) {
    // The masks go in the order red, green, blue, alpha. Read as little-endian words, they match
    // the bytes pushed below: blue, green, red, alpha.
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(out, mask);
    Put32(out, 0x73524742);               // 'sRGB'
    out.resize(out.size() + 36 + 12, 0);  // The end points and gammas, which sRGB leaves unused.
  }
  for (int y = pixels.h - 1; y >= 0; --y) {
    const unsigned char* from = pixels.samples + static_cast<std::ptrdiff_t>(y) * pixels.stride;
    const std::size_t start = out.size();
    for (int x = 0; x < pixels.w; ++x, from += pixels.n) {
      const std::uint8_t a = alpha ? from[3] : 255;
      out.push_back(Demultiplied(from[2], a));
      out.push_back(Demultiplied(from[1], a));
      out.push_back(Demultiplied(from[0], a));
      if (alpha) out.push_back(a);
    }
    // Pads the row with zeros; with alpha it is already a multiple of four.
    out.resize(start + row, 0);
  }
  return out;
}

// RAW: the rows as they were rendered.

std::vector<std::uint8_t> Raw(const fz_pixmap& pixels) {
  // Rows are packed without the pixmap's stride padding, and no header records the size or the
  // number of channels.
  const std::size_t row = static_cast<std::size_t>(pixels.w) * pixels.n;
  std::vector<std::uint8_t> out(row * pixels.h);
  for (int y = 0; y < pixels.h; ++y) {
    std::memcpy(out.data() + y * row, pixels.samples + static_cast<std::ptrdiff_t>(y) * pixels.stride, row);
  }
  return out;
}

}  // namespace

ImageFormat FormatNamed(std::string_view name) {
  std::string upper(name);
  // `unsigned char` matters, as `std::toupper` is undefined for negative values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper == "PNG") return ImageFormat::kPng;
  if (upper == "JPEG" || upper == "JPG") return ImageFormat::kJpeg;
  if (upper == "TIFF" || upper == "TIF") return ImageFormat::kTiff;
  if (upper == "BMP") return ImageFormat::kBmp;
  if (upper == "RAW") return ImageFormat::kRaw;
  throw Failure("there is no image format '" + std::string(name) + "': PNG, JPEG, TIFF, BMP and RAW are");
}

bool HoldsAlpha(ImageFormat format) { return format != ImageFormat::kJpeg; }

std::vector<std::uint8_t> Encode(ImageFormat format, const fz_pixmap& pixels, int quality) {
  switch (format) {
    case ImageFormat::kPng: return Png(pixels);
    case ImageFormat::kJpeg: return Jpeg(pixels, quality);
    case ImageFormat::kTiff: return Tiff(pixels);
    case ImageFormat::kBmp: return Bmp(pixels);
    case ImageFormat::kRaw: return Raw(pixels);
  }
  // Reached only by a value outside the enumerators, since each case returns.
  throw Failure("no such image format");
}

}  // namespace quire::engine
