// Saving a document: whole or as an update appended to its file, always written beside the target and renamed into
// place, so that a save that fails leaves the old file as it was.
#include <cstdio>
#include <random>
#include <system_error>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"

namespace quire::engine {
namespace {

constexpr uint32_t kKnownFlags = VEZ_e_incremental | VEZ_e_remove_unused | VEZ_e_hex_strings | VEZ_e_omit_xref |
                                 VEZ_e_linearized | VEZ_e_compatibility;

/// MuPDF's options for the flags, or a failure that says which one cannot be honoured.
pdf_write_options OptionsFor(const Document& document, uint32_t flags) {
  if (flags & ~kKnownFlags) throw Failure("unknown save flags " + std::to_string(flags & ~kKnownFlags));
  if (flags & VEZ_e_linearized) throw Failure("linearised saving is not available yet");
  if (flags & VEZ_e_hex_strings) throw Failure("writing strings in hexadecimal is not available yet");
  if (flags & VEZ_e_omit_xref) throw Failure("a file without its cross-reference table is not written");
  pdf_write_options options = pdf_default_write_options;
  // A classic cross-reference table and no object streams: what older readers want (VEZ_e_compatibility) is
  // what is always written.
  if (flags & VEZ_e_incremental) {
    if (flags & VEZ_e_remove_unused) throw Failure("an incremental save keeps every object, used or not");
    if (!document.pdf->file) throw Failure("a new document has no file to add to: save it whole, and open that");
    const bool can = Mu([&](fz_context* ctx) { return pdf_can_be_saved_incrementally(ctx, document.pdf) != 0; });
    if (!can) {
      throw Failure(
          "the document cannot be saved incrementally: it was repaired when it was opened, or is "
          "redacted; save it whole");
    }
    options.do_incremental = 1;
  }
  // Collecting garbage without renumbering: level 2 and above would renumber the objects that handles name.
  if (flags & VEZ_e_remove_unused) options.do_garbage = 1;
  return options;
}

/// A name beside `target` that nothing has yet.
std::string TemporaryBeside(const std::string& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    std::string name = target + suffix;
    std::error_code error;
    if (!std::filesystem::exists(FileSystemPath(name), error) && !error) return name;
  }
  throw Failure("cannot find a free name for a file beside '" + target + "'");
}

/// Writes the document to `path`, which the caller removes on failure.
void Write(const Document& document, const std::string& path, const pdf_write_options& options) {
  Mu([&](fz_context* ctx) {
    fz_output* out = nullptr;
    fz_var(out);
    fz_try(ctx) {
      out = fz_new_output_with_path(ctx, path.c_str(), 0);
      pdf_write_document(ctx, document.pdf, out, &options);
      fz_close_output(ctx, out);
    }
    fz_always(ctx) { fz_drop_output(ctx, out); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

/// Why a file cannot be written at `target`, told before anything is written.
void CheckFolder(const std::string& target) {
  const std::filesystem::path folder = FileSystemPath(target).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    throw Failure("cannot save '" + target + "': there is no such folder");
  }
  if (std::filesystem::is_directory(FileSystemPath(target), error)) {
    throw Failure("cannot save '" + target + "': it is a folder");
  }
}

void RenameIntoPlace(const std::string& temporary, const std::string& target) {
  std::error_code error;
  std::filesystem::rename(FileSystemPath(temporary), FileSystemPath(target), error);
  if (error) throw Failure(error.message());
}

/// After an incremental save the document stands on what was written: the next one adds to that, as it would had
/// it been appended to the file in place.
void Rebase(Document& document, fz_buffer* bytes) {
  Mu([&](fz_context* ctx) {
    fz_stream* stream = fz_open_buffer(ctx, bytes);
    fz_drop_stream(ctx, document.pdf->file);
    document.pdf->file = stream;
    document.pdf->file_size = static_cast<int64_t>(bytes->len);
  });
}

/// Drops a buffer when it goes.
class HeldBuffer {
 public:
  explicit HeldBuffer(fz_buffer* buffer) : buffer_(buffer) {}
  HeldBuffer(const HeldBuffer&) = delete;
  HeldBuffer& operator=(const HeldBuffer&) = delete;
  ~HeldBuffer() { fz_drop_buffer(Context(), buffer_); }
  fz_buffer* get() const { return buffer_; }

 private:
  fz_buffer* buffer_;
};

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocSave(VEZ_PDFDoc doc, VEZ_UString path, uint32_t flags) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const std::string target = PathOf(path);
    const pdf_write_options options = OptionsFor(document, flags);
    CheckFolder(target);
    const std::string temporary = TemporaryBeside(target);
    try {
      Write(document, temporary, options);
      // What the next incremental save adds to.
      const HeldBuffer written(
          options.do_incremental ? Mu([&](fz_context* ctx) { return fz_read_file(ctx, temporary.c_str()); }) : nullptr);
      RenameIntoPlace(temporary, target);
      if (written.get()) Rebase(document, written.get());
    } catch (const Failure& failure) {
      std::error_code error;
      std::filesystem::remove(FileSystemPath(temporary), error);
      throw Failure("cannot save '" + target + "': " + failure.what());
    }
    document.path = target;
  });
}
}
