// What the documents' files share: MuPDF objects and buffers held on the C++ side (where a destructor may run:
// never inside `Mu`), numbers read without MuPDF's loss of precision, and paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/context.h"

namespace quire::engine {

/// Drops its reference to a MuPDF object when it goes.
class HeldObj {
 public:
  HeldObj() = default;
  explicit HeldObj(pdf_obj* obj) : obj_(obj) {}
  HeldObj(const HeldObj&) = delete;
  HeldObj& operator=(const HeldObj&) = delete;
  ~HeldObj() { pdf_drop_obj(Context(), obj_); }

  /// Holds `obj` in place of what it held, which it drops.
  void Hold(pdf_obj* obj) {
    pdf_drop_obj(Context(), obj_);
    obj_ = obj;
  }
  pdf_obj* get() const { return obj_; }

 private:
  pdf_obj* obj_ = nullptr;
};

/// Drops its reference to a MuPDF buffer when it goes.
class HeldBuffer {
 public:
  HeldBuffer() = default;
  explicit HeldBuffer(fz_buffer* buffer) : buffer_(buffer) {}
  HeldBuffer(HeldBuffer&& other) noexcept : buffer_(std::exchange(other.buffer_, nullptr)) {}
  HeldBuffer& operator=(HeldBuffer&&) = delete;
  ~HeldBuffer() { fz_drop_buffer(Context(), buffer_); }

  /// Holds `buffer` in place of what it held, which it drops.
  void Hold(fz_buffer* buffer) {
    fz_drop_buffer(Context(), buffer_);
    buffer_ = buffer;
  }
  fz_buffer* get() const { return buffer_; }
  /// The bytes that it holds, for as long as it holds them; none when it holds no buffer.
  std::span<const unsigned char> bytes() const {
    unsigned char* data = nullptr;
    const std::size_t size = buffer_ ? fz_buffer_storage(Context(), buffer_, &data) : 0;
    return {data, size};
  }

 private:
  fz_buffer* buffer_ = nullptr;
};

/// Whether `a` and `b` are one object: of one number, or the same object once resolved; never a null one. For use
/// inside `Mu`.
bool SameObject(fz_context* ctx, pdf_obj* a, pdf_obj* b);

/// A number of a document. MuPDF keeps reals as 32-bit floats: a real is read back as the decimal that the file
/// most likely held (the shortest that gives the same float), so that 0.1 reads as 0.1 and not 0.100000001.
double NumberOf(fz_context* ctx, pdf_obj* number);

/// A number as content streams write it: at most four decimals, no trailing zeros, and never "-0". One that
/// `Storable` refuses fails.
std::string ContentNumber(double value);

/// `key` of a page dictionary, or of the nearest node above it that has one; null when none has. For use inside `Mu`.
/// MuPDF's own search marks the nodes it passes inside a try of its own, which every read of a page would pay for;
/// this one ends a loop in the tree by its depth instead.
pdf_obj* InheritedEntry(fz_context* ctx, pdf_obj* node, pdf_obj* key);

/// The whole of a file; a `Failure` that names the file says why not, also for an empty one and for one larger than
/// `largest` bytes, which is refused before it is read.
std::vector<unsigned char> ReadFileBytes(const std::string& path, std::uintmax_t largest = UINTMAX_MAX);

/// Opens a PDF held in memory, repairing a damaged cross-reference table as it goes. The document reads from its
/// own copy, so that saving over the file that the bytes came from cannot pull the ground from under it.
pdf_document* OpenPdfBytes(std::span<const unsigned char> bytes);

/// Puts `page` at the end of the document's page tree, for use inside `Mu`. MuPDF's own insertion first walks the
/// tree to the last page, every kid on the way, which makes adding pages one by one take time in the square of
/// their number; this follows the last kid down instead. A tree that is not as a writer makes it (no page
/// tree, kids that are no array, one too deep) goes to MuPDF's insertion, which mends or refuses it.
void AppendPage(fz_context* ctx, pdf_document* pdf, pdf_obj* page);

/// Copies page `index` of `from` to the end of `map`'s document, for use inside `Mu`: what the page holds and
/// inherits (its content, resources, boxes, rotation and unit), with all that they use, as MuPDF's grafting copies
/// a page, but appended with `AppendPage`. Annotations stay behind: a caller that wants them copies them.
void GraftPage(fz_context* ctx, pdf_graft_map* map, pdf_document* to, pdf_document* from, int index);

/// `value`, when a document can hold it as a number; else fails with the reason, before anything is written. A
/// whole number of 32 bits is held exactly, any other in single precision, within 10^18 either way: MuPDF writes a
/// real as plain digits, which readers take for a 64-bit integer when it has no fraction.
double Storable(double value);

/// A new number, written as an integer when it is a whole one of 32 bits. One that `Storable` refuses fails, as
/// MuPDF fails, with the same reason.
pdf_obj* NewNumber(fz_context* ctx, double value);

/// A path of the file system from UTF-8 text, on every platform.
inline std::filesystem::path FileSystemPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace quire::engine
