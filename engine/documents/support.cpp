/*
 * Loads files and opens them as PDFs, looks up and extends the page tree, and turns numbers into
 * text or MuPDF objects and back. `GraftPage` builds a page in the target document and hands it to
 * `AppendPage`, which links it into the tree. Functions that take a `ctx` can fail by MuPDF's
 * jump, which skips C++ destructors, so they keep to plain pointers and arrays; `ReadFileBytes`
 * and `Storable` throw `Failure` instead. `Storable` and `NewNumber` both ask `Unstorable`, so
 * they accept the same values.
 */
#include "engine/documents/support.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/trap.h"

namespace quire::engine {

bool SameObject(fz_context* ctx, pdf_obj* a, pdf_obj* b) {
  if (!a || !b) return false;
  // Only the object numbers are compared, so both references must come from the same document.
  if (pdf_is_indirect(ctx, a) && pdf_is_indirect(ctx, b)) return pdf_to_num(ctx, a) == pdf_to_num(ctx, b);
  // A pointer comparison: two direct dictionaries with equal contents still count as different
  // objects.
  return pdf_resolve_indirect(ctx, a) == pdf_resolve_indirect(ctx, b);
}

pdf_obj* InheritedEntry(fz_context* ctx, pdf_obj* node, pdf_obj* key) {
  constexpr int kDeepest = 256;  // Far deeper than any page tree that a writer makes.
  for (int depth = 0; node && depth < kDeepest; ++depth) {
    node = pdf_resolve_indirect_chain(ctx, node);  // Once for both entries: each lookup would resolve it anew.
    if (pdf_obj* value = pdf_dict_get(ctx, node, key)) return value;
    // Null at the root, which ends the loop. The value returned above is borrowed, so the caller
    // must not drop it.
    node = pdf_dict_get(ctx, node, PDF_NAME(Parent));
  }
  return nullptr;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path, std::uintmax_t largest) {
  const std::filesystem::path file = FileSystemPath(path);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) throw Failure("cannot open '" + path + "': there is no such file");
  if (std::filesystem::is_directory(file, error)) throw Failure("cannot open '" + path + "': it is a folder");
  const auto too_large = [&] {
    return Failure("cannot open '" + path + "': it is larger than " + std::to_string(largest) + " bytes");
  };
  // When the size cannot be had, `error` is set and this check is passed over; the count after
  // reading then decides.
  if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error && size > largest) throw too_large();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Failure("cannot open '" + path + "': it cannot be read");
  // The extra parentheses keep this from being parsed as the declaration of a function.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Failure("cannot read '" + path + "'");
  if (bytes.empty()) throw Failure("cannot open '" + path + "': the file is empty");
  if (bytes.size() > largest) throw too_large();  // It grew, or it is no plain file.
  return bytes;
}

pdf_document* OpenPdfBytes(std::span<const unsigned char> bytes) {
  return Mu([&](fz_context* ctx) {
    fz_buffer* buffer = nullptr;
    fz_stream* stream = nullptr;
    pdf_document* pdf = nullptr;
    // These change inside the try, and without `fz_var` their values could be lost when an error
    // jumps to the cleanup.
    fz_var(buffer);
    fz_var(stream);
    fz_var(pdf);
    fz_try(ctx) {
      buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
      stream = fz_open_buffer(ctx, buffer);
      pdf = pdf_open_document_with_stream(ctx, stream);
    }
    fz_always(ctx) {
      // The opened document keeps its own reference to the stream, and the stream to the buffer,
      // so only the local ones go here.
      fz_drop_stream(ctx, stream);
      fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
    // Returned after the try has closed: leaving from inside it would unbalance MuPDF's stack of
    // handlers.
    return pdf;
  });
}

void AppendPage(fz_context* ctx, pdf_document* pdf, pdf_obj* page) {
  constexpr int kDeepest = 256;
  pdf_obj* parent = pdf_dict_getl(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root), PDF_NAME(Pages), nullptr);
  pdf_obj* kids = pdf_dict_get(ctx, parent, PDF_NAME(Kids));
  for (int depth = 0; pdf_is_array(ctx, kids) && depth < kDeepest; ++depth) {
    // In an empty array the index is -1 and `last` is null, so the page becomes the first kid.
    pdf_obj* last = pdf_array_get(ctx, kids, pdf_array_len(ctx, kids) - 1);
    if (!pdf_name_eq(ctx, pdf_dict_get(ctx, last, PDF_NAME(Type)), PDF_NAME(Pages))) {
      pdf_array_push(ctx, kids, page);
      pdf_dict_put(ctx, page, PDF_NAME(Parent), parent);
      // Each ancestor counts the leaves below it: counts of 4 in the node and 10 in the root
      // become 5 and 11. The bound ends a loop of parents.
      for (int up = 0; parent && up < kDeepest; ++up) {
        pdf_dict_put_int(ctx, parent, PDF_NAME(Count), pdf_dict_get_int(ctx, parent, PDF_NAME(Count)) + 1);
        parent = pdf_dict_get(ctx, parent, PDF_NAME(Parent));
      }
      return;
    }
    parent = last;
    kids = pdf_dict_get(ctx, parent, PDF_NAME(Kids));
  }
  pdf_insert_page(ctx, pdf, INT_MAX, page);
}

void GraftPage(fz_context* ctx, pdf_graft_map* map, pdf_document* to, pdf_document* from, int index) {
  // `Parent` must stay out: grafting follows references and would pull in the source's page tree.
  // `AppendPage` sets the new one.
  static pdf_obj* const kCopied[] = {PDF_NAME(Contents), PDF_NAME(Resources), PDF_NAME(MediaBox),
                                     PDF_NAME(CropBox),  PDF_NAME(BleedBox),  PDF_NAME(TrimBox),
                                     PDF_NAME(ArtBox),   PDF_NAME(Rotate),    PDF_NAME(UserUnit)};
  pdf_obj* source = pdf_lookup_page_obj(ctx, from, index);
  pdf_obj* dict = pdf_new_dict(ctx, to, 4);
  pdf_obj* page = nullptr;
  fz_var(page);
  fz_try(ctx) {
    pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Page));
    for (pdf_obj* key : kCopied) {
      // Inherited values are written into the page itself, since its new ancestors may not have
      // them.
      pdf_obj* value = pdf_dict_get_inheritable(ctx, source, key);
      if (value) pdf_dict_put_drop(ctx, dict, key, pdf_graft_mapped_object(ctx, map, value));
    }
    page = pdf_add_object(ctx, to, dict);
    AppendPage(ctx, to, page);
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, page);
    pdf_drop_obj(ctx, dict);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

std::string ContentNumber(double value) {
  Storable(value);
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  // The four decimals guarantee a point, which stops the erasing before the whole part: "100.0000"
  // becomes "100." and then "100".
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  // A small negative such as -0.00001 prints as "-0.0000" and is cut down to "-0".
  return out == "-0" ? "0" : out;
}

double NumberOf(fz_context* ctx, pdf_obj* number) {
  if (pdf_is_int(ctx, number)) return static_cast<double>(pdf_to_int64(ctx, number));
  const float real = pdf_to_real(ctx, number);
  char text[32];
  // The end given here leaves one byte free for the terminator that `strtod` needs.
  const auto written = std::to_chars(text, text + sizeof text - 1, real);
  if (written.ec != std::errc()) return real;
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

namespace {

// Below 2^63, about 9.22e18, so that the digits fit a signed 64-bit integer.
constexpr double kLargestNumber = 1e18;

/// Writes into `why` the reason why a document cannot hold `value`; false when it can.
bool Unstorable(double value, char (&why)[120]) {
  // Must come before the comparison of size, which is false for a NaN and would let it pass.
  if (!std::isfinite(value)) {
    std::snprintf(why, sizeof why, "a number of a document must be finite");
  } else if (std::fabs(value) > kLargestNumber) {
    std::snprintf(why, sizeof why, "the number %g is larger than a document holds: at most %g either way", value,
                  kLargestNumber);
  } else {
    return false;
  }
  return true;
}

}  // namespace

double Storable(double value) {
  char why[120];
  if (Unstorable(value, why)) throw Failure(why);
  return value;
}

pdf_obj* NewNumber(fz_context* ctx, double value) {
  char why[120];
  // The reason is in a plain array, which the jump out of `fz_throw` can leave without a
  // destructor being skipped.
  if (Unstorable(value, why)) fz_throw(ctx, FZ_ERROR_GENERIC, "%s", why);
  // MuPDF writes an integer object in 32 bits, so a larger whole number is a real.
  if (std::floor(value) == value && value >= INT32_MIN && value <= INT32_MAX) {
    return pdf_new_int(ctx, static_cast<int64_t>(value));
  }
  // Single precision rounds here: 4294967297 is stored as 4294967296.
  return pdf_new_real(ctx, static_cast<float>(value));
}

}  // namespace quire::engine
