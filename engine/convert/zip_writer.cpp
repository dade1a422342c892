// Zip files written into memory. A classic zip holds at most 65,535 parts and 4 GB: a package past either fails.
#include "engine/convert/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace quire::engine {

struct ZipWriter {
  fz_buffer* out;
  fz_buffer* directory;  ///< The central directory's entries, so far.
  std::uint32_t parts;
  std::uint16_t time, date;  ///< In the form of MS-DOS.
};

namespace {

constexpr std::uint32_t kMaxParts = 0xFFFF;
constexpr std::size_t kMaxSize = 0xFFFFFFFF;

void Put16(fz_context* ctx, fz_buffer* out, std::uint32_t value) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
  fz_append_data(ctx, out, bytes, 2);
}

void Put32(fz_context* ctx, fz_buffer* out, std::uint32_t value) {
  Put16(ctx, out, value & 0xFFFF);
  Put16(ctx, out, value >> 16);
}

void TooLarge(fz_context* ctx) { fz_throw(ctx, FZ_ERROR_GENERIC, "the package is too large for a zip file"); }

/// What a part's two headers share, from the version needed on: the method, date, checksum, sizes and name's length.
void PutEntry(fz_context* ctx, fz_buffer* out, const ZipWriter& zip, bool deflated, std::uint32_t crc,
              std::size_t packed, std::size_t size, std::size_t name) {
  Put16(ctx, out, 20);  // Version 2.0: deflate.
  Put16(ctx, out, 0);   // No flags.
  Put16(ctx, out, deflated ? Z_DEFLATED : 0);
  Put16(ctx, out, zip.time);
  Put16(ctx, out, zip.date);
  Put32(ctx, out, crc);
  Put32(ctx, out, static_cast<std::uint32_t>(packed));
  Put32(ctx, out, static_cast<std::uint32_t>(size));
  Put16(ctx, out, static_cast<std::uint32_t>(name));
  Put16(ctx, out, 0);  // No extra field.
}

/// Deflates `size` bytes at `data` into `room` bytes at `into`: the length, or 0 when they do not fit.
std::size_t Deflate(fz_context* ctx, const unsigned char* data, std::size_t size, unsigned char* into,
                    std::size_t room) {
  z_stream z{};
  // The fastest level: a page of text is megabytes of glyph outlines, which it packs to a third.
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    fz_throw(ctx, FZ_ERROR_MEMORY, "cannot deflate a part of the package");
  }
  z.next_in = const_cast<unsigned char*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = into;
  z.avail_out = static_cast<uInt>(room);
  const int done = deflate(&z, Z_FINISH);
  const std::size_t length = z.total_out;
  deflateEnd(&z);
  return done == Z_STREAM_END ? length : 0;
}

}  // namespace

ZipWriter* NewZipWriter(fz_context* ctx, fz_buffer* out) {
  fz_buffer* directory = fz_new_buffer(ctx, 4096);
  ZipWriter* zip = nullptr;
  fz_try(ctx) zip = fz_malloc_struct(ctx, ZipWriter);
  fz_catch(ctx) {
    fz_drop_buffer(ctx, directory);
    fz_rethrow(ctx);
  }
  zip->out = out;
  zip->directory = directory;
  zip->parts = 0;
  const std::time_t clock = std::time(nullptr);
  const std::tm* now = std::localtime(&clock);
  if (now && now->tm_year >= 80) {  // A zip has no date before 1980.
    zip->date = static_cast<std::uint16_t>((now->tm_year - 80) << 9 | (now->tm_mon + 1) << 5 | now->tm_mday);
    zip->time =
        static_cast<std::uint16_t>(now->tm_hour << 11 | now->tm_min << 5 | (now->tm_sec > 59 ? 59 : now->tm_sec) / 2);
  } else {
    zip->date = 1 << 5 | 1, zip->time = 0;
  }
  return zip;
}

void WriteZipPart(fz_context* ctx, ZipWriter* zip, const char* name, const fz_buffer* data) {
  const std::size_t name_length = std::strlen(name), size = data->len, at = zip->out->len;
  if (zip->parts == kMaxParts || size >= kMaxSize || at >= kMaxSize) TooLarge(ctx);
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, data->data, static_cast<uInt>(size)));
  // The header goes first with its sizes to come; the data is deflated in place after it, or copied.
  const std::size_t header = 30 + name_length, room = deflateBound(nullptr, static_cast<uLong>(size));
  // Grown by doubling, not to each part's need, so that a package of many parts is not copied once a part.
  const std::size_t needed = at + header + std::max(room, size);
  if (zip->out->cap < needed) fz_resize_buffer(ctx, zip->out, std::max(needed, 2 * zip->out->cap));
  Put32(ctx, zip->out, 0x04034B50);
  PutEntry(ctx, zip->out, *zip, false, crc, 0, 0, name_length);
  fz_append_data(ctx, zip->out, name, name_length);
  std::size_t packed = Deflate(ctx, data->data, size, zip->out->data + zip->out->len, room);
  const bool deflated = packed > 0 && packed < size;
  if (!deflated) {
    if (size) std::memcpy(zip->out->data + zip->out->len, data->data, size);
    packed = size;
  }
  zip->out->len += packed;
  if (zip->out->len >= kMaxSize) TooLarge(ctx);
  // The header again, now with the method and sizes.
  fz_buffer* out = zip->out;
  const std::size_t end = out->len;
  out->len = at + 4;
  PutEntry(ctx, out, *zip, deflated, crc, packed, size, name_length);
  out->len = end;

  fz_buffer* directory = zip->directory;
  Put32(ctx, directory, 0x02014B50);
  Put16(ctx, directory, 20);  // Made by version 2.0, of MS-DOS.
  PutEntry(ctx, directory, *zip, deflated, crc, packed, size, name_length);
  Put16(ctx, directory, 0);  // No comment,
  Put16(ctx, directory, 0);  // on disk 0,
  Put16(ctx, directory, 0);  // no attributes.
  Put32(ctx, directory, 0);
  Put32(ctx, directory, static_cast<std::uint32_t>(at));
  fz_append_data(ctx, directory, name, name_length);
  ++zip->parts;
}

void CloseZipWriter(fz_context* ctx, ZipWriter* zip) {
  fz_buffer* out = zip->out;
  const std::size_t at = out->len, size = zip->directory->len;
  if (at + size >= kMaxSize) TooLarge(ctx);
  fz_append_buffer(ctx, out, zip->directory);
  Put32(ctx, out, 0x06054B50);
  Put32(ctx, out, 0);  // Disk 0, where the directory starts too.
  Put16(ctx, out, zip->parts);
  Put16(ctx, out, zip->parts);
  Put32(ctx, out, static_cast<std::uint32_t>(size));
  Put32(ctx, out, static_cast<std::uint32_t>(at));
  Put16(ctx, out, 0);  // No comment.
}

void DropZipWriter(fz_context* ctx, ZipWriter* zip) {
  if (!zip) return;
  fz_drop_buffer(ctx, zip->directory);
  fz_free(ctx, zip);
}

}  // namespace quire::engine
