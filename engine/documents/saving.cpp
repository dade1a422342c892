// Saving a document: whole or as an update appended to its file, always written beside the target and renamed into
// place, so that a save that fails leaves the old file as it was.
//
// MuPDF writes the objects; libqpdf then rewrites those bytes where MuPDF cannot be trusted: to linearise them
// (MuPDF's own linearised files are broken, and it renumbers the live document to make them) and to encrypt them
// with a security handler's settings, but for the permissions that libqpdf cannot write, which MuPDF encrypts with
// and libqpdf keeps. MuPDF never collects garbage past level 1, which keeps every number.
#include <qpdf/qpdf-c.h>

#include <cstdio>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/filters/replacement.h"
#include "engine/fonts/font.h"
#include "engine/sdf/sdf.h"

namespace quire::engine {
namespace {

constexpr uint32_t kKnownFlags = VEZ_e_incremental | VEZ_e_remove_unused | VEZ_e_hex_strings | VEZ_e_omit_xref |
                                 VEZ_e_linearized | VEZ_e_compatibility;

/// What a save does, from its flags: checked against the document before anything is written.
struct Plan {
  pdf_write_options options = pdf_default_write_options;
  bool linearize = false;
  /// Encrypt with these settings; null keeps what the document has (or drops it, with `decrypt`).
  const SecurityHandler* encrypt = nullptr;
  bool decrypt = false;
  /// MuPDF encrypts with `encrypt`'s settings, and libqpdf keeps that encryption.
  bool mupdf_encrypts = false;
  /// The version to write, as 17 for "%PDF-1.7"; 0 keeps the document's.
  int version = 0;
};

/// The version of a header such as "%PDF-1.4".
int VersionOf(const std::string& header) {
  unsigned major = 0, minor = 0;
  char rest = 0;
  if (std::sscanf(header.c_str(), "%%PDF-%1u.%1u%c", &major, &minor, &rest) != 2 || major < 1 || major > 2) {
    throw Failure("the header '" + header + "' is not of the form %PDF-1.7");
  }
  return static_cast<int>(major * 10 + minor);
}

/// Whether libqpdf's settings cannot write the handler's permissions: from revision 4 on they always grant
/// extraction for accessibility. MuPDF writes AES at those revisions with any permissions (its RC4 ends at revision
/// 3, and it always encrypts the metadata), and libqpdf then keeps its encryption as it is.
bool WithholdsAccessibility(const SecurityHandler& h) {
  return h.revision >= 4 && h.algorithm == VEZ_e_AES && h.encrypt_metadata && !h.granted[VEZ_e_access_support];
}

/// Has MuPDF encrypt the objects that it writes with the handler's settings.
void EncryptByMuPDF(Plan& plan) {
  const SecurityHandler& h = *plan.encrypt;
  plan.mupdf_encrypts = true;
  plan.options.do_encrypt = h.revision >= 5 ? PDF_ENCRYPT_AES_256 : PDF_ENCRYPT_AES_128;
  plan.options.permissions = h.PermissionBits();
  // Passwords have at most 127 bytes, and the fields hold 128.
  std::snprintf(plan.options.upwd_utf8, sizeof plan.options.upwd_utf8, "%s", h.user_password.c_str());
  std::snprintf(plan.options.opwd_utf8, sizeof plan.options.opwd_utf8, "%s", h.owner_password.c_str());
}

Plan PlanFor(Document& document, uint32_t flags, const std::string& header) {
  if (flags & ~kKnownFlags) throw Failure("unknown save flags " + std::to_string(flags & ~kKnownFlags));
  if (flags & VEZ_e_hex_strings) throw Failure("writing every string in hexadecimal is not available");
  if (flags & VEZ_e_omit_xref) throw Failure("a file without its cross-reference table is not written");
  Plan plan;
  // A classic cross-reference table and no object streams: what older readers want (VEZ_e_compatibility) is
  // what is always written.
  if (!header.empty()) plan.version = VersionOf(header);
  if (flags & VEZ_e_incremental) {
    if (flags & VEZ_e_remove_unused) throw Failure("an incremental save keeps every object, used or not");
    if (flags & VEZ_e_linearized) throw Failure("an update appended to a file cannot be linearised: save it whole");
    if (!document.pdf->file) throw Failure("a new document has no file to add to: save it whole, and open that");
    if (document.security_changed) throw Failure("its security has changed, which only a whole save can write");
    if (plan.version && plan.version != document.pdf->version) {
      throw Failure("an update keeps the header of the file that it is appended to");
    }
    const bool can = Mu([&](fz_context* ctx) { return pdf_can_be_saved_incrementally(ctx, document.pdf) != 0; });
    if (!can) {
      throw Failure(
          "the document cannot be saved incrementally: it was repaired when it was opened, or is "
          "redacted; save it whole");
    }
    plan.options.do_incremental = 1;
  }
  // Collecting garbage without renumbering: level 2 and above would renumber the objects that handles name.
  if (flags & VEZ_e_remove_unused) plan.options.do_garbage = 1;
  plan.linearize = (flags & VEZ_e_linearized) != 0;
  const SavedSecurity security = SecurityForSaving(document);
  plan.encrypt = security.handler;
  plan.decrypt = !security.keep;
  // MuPDF keeps an encryption that stays, and writes plain objects for libqpdf to encrypt anew.
  plan.options.do_encrypt = plan.decrypt ? PDF_ENCRYPT_NONE : PDF_ENCRYPT_KEEP;
  if (plan.encrypt && WithholdsAccessibility(*plan.encrypt)) EncryptByMuPDF(plan);
  return plan;
}

/// What MuPDF writes of the document, into `path` as well. An update reads back what it appends to, which only a
/// file lets it do.
fz_buffer* Written(Document& document, const Plan& plan, const std::string& path) {
  return Mu([&](fz_context* ctx) {
    fz_buffer* bytes = nullptr;
    fz_output* out = nullptr;
    const int version = document.pdf->version;
    fz_var(bytes);
    fz_var(out);
    fz_try(ctx) {
      if (plan.version) document.pdf->version = plan.version;
      if (plan.options.do_incremental) {
        out = fz_new_output_with_path(ctx, path.c_str(), 0);
        pdf_write_document(ctx, document.pdf, out, &plan.options);
        fz_close_output(ctx, out);
        bytes = fz_read_file(ctx, path.c_str());
      } else {
        bytes = fz_new_buffer(ctx, std::size_t{64} * 1024);
        out = fz_new_output_with_buffer(ctx, bytes);
        pdf_write_document(ctx, document.pdf, out, &plan.options);
        fz_close_output(ctx, out);
      }
    }
    fz_always(ctx) {
      fz_drop_output(ctx, out);
      if (plan.options.do_incremental) document.pdf->version = version;
    }
    fz_catch(ctx) {
      fz_drop_buffer(ctx, bytes);
      fz_rethrow(ctx);
    }
    return bytes;
  });
}

void WriteFile(fz_buffer* bytes, const std::string& path) {
  Mu([&](fz_context* ctx) { fz_save_buffer(ctx, bytes, path.c_str()); });
}

/// A libqpdf session, which ends with it.
class Qpdf {
 public:
  Qpdf() : data_(qpdf_init()) {
    if (!data_) throw Failure("libqpdf cannot start");
    qpdf_set_suppress_warnings(data_, QPDF_TRUE);
  }
  Qpdf(const Qpdf&) = delete;
  Qpdf& operator=(const Qpdf&) = delete;
  ~Qpdf() { qpdf_cleanup(&data_); }

  qpdf_data get() const { return data_; }
  /// Throws libqpdf's error, if it has one. Its texts name the description given for the bytes, never a password.
  void ThrowIfFailed(QPDF_ERROR_CODE code) const {
    if (!(code & QPDF_ERRORS) && !qpdf_has_error(data_)) return;
    const qpdf_error error = qpdf_get_error(data_);
    throw Failure(error ? qpdf_get_error_full_text(data_, error) : "libqpdf failed");
  }

 private:
  qpdf_data data_;
};

/// Encryption settings for libqpdf, from a security handler.
void SetEncryption(qpdf_data q, const SecurityHandler& h) {
  const auto& g = h.granted;
  const char* user = h.user_password.c_str();
  const char* owner = h.owner_password.c_str();
  const qpdf_r3_print_e print = !g[VEZ_e_print] ? qpdf_r3p_none : g[VEZ_e_print_high] ? qpdf_r3p_full : qpdf_r3p_low;
  if (h.revision == 2) {
    qpdf_set_r2_encryption_parameters_insecure(q, user, owner, g[VEZ_e_print], g[VEZ_e_doc_modify],
                                               g[VEZ_e_extract_content], g[VEZ_e_mod_annot]);
  } else if (h.revision == 3) {
    qpdf_set_r3_encryption_parameters_insecure(q, user, owner, g[VEZ_e_access_support], g[VEZ_e_extract_content],
                                               g[VEZ_e_assemble_doc], g[VEZ_e_mod_annot], g[VEZ_e_fill_forms],
                                               g[VEZ_e_doc_modify], print);
  } else if (h.revision == 4) {
    qpdf_set_r4_encryption_parameters_insecure(
        q, user, owner, g[VEZ_e_access_support], g[VEZ_e_extract_content], g[VEZ_e_assemble_doc], g[VEZ_e_mod_annot],
        g[VEZ_e_fill_forms], g[VEZ_e_doc_modify], print, h.encrypt_metadata, h.algorithm == VEZ_e_AES);
  } else {
    qpdf_set_r6_encryption_parameters2(q, user, owner, g[VEZ_e_access_support], g[VEZ_e_extract_content],
                                       g[VEZ_e_assemble_doc], g[VEZ_e_mod_annot], g[VEZ_e_fill_forms],
                                       g[VEZ_e_doc_modify], print, h.encrypt_metadata);
  }
}

/// Rewrites what MuPDF wrote into `path` with libqpdf: linearised, encrypted, or both.
void Rewrite(fz_buffer* bytes, const std::string& password, const Plan& plan, const std::string& path) {
  const Qpdf qpdf;
  const char* opening = plan.mupdf_encrypts ? plan.encrypt->user_password.c_str() : password.c_str();
  qpdf.ThrowIfFailed(qpdf_read_memory(qpdf.get(), "the saved document", reinterpret_cast<const char*>(bytes->data),
                                      bytes->len, opening));
  qpdf.ThrowIfFailed(qpdf_init_write(qpdf.get(), path.c_str()));
  qpdf_set_object_stream_mode(qpdf.get(), qpdf_o_disable);
  if (plan.linearize) qpdf_set_linearization(qpdf.get(), QPDF_TRUE);
  if (plan.encrypt && !plan.mupdf_encrypts) SetEncryption(qpdf.get(), *plan.encrypt);
  qpdf.ThrowIfFailed(qpdf_write(qpdf.get()));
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

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocSave(VEZ_PDFDoc doc, VEZ_UString path, uint32_t flags) {
  return VEZ_SDFDocSave(VEZ_SDFDoc{doc.id}, path, flags, nullptr, nullptr);
}

VEZ_Status VEZ_SDFDocSave(VEZ_SDFDoc doc, VEZ_UString path, uint32_t flags, VEZ_ProgressMonitor*, const char* header) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const std::string target = PathOf(path);
    const Plan plan = PlanFor(document, flags, header ? header : "");
    SubsetFonts(document);
    HeldBuffer written;
    WriteBeside(target, "save", [&](const std::string& temporary) {
      written.Hold(Written(document, plan, temporary));
      if (plan.linearize || plan.encrypt) {
        Rewrite(written.get(), document.password, plan, temporary);
      } else if (!plan.options.do_incremental) {
        WriteFile(written.get(), temporary);
      }
    });
    if (plan.options.do_incremental) Rebase(document, written.get());  // What the next incremental save adds to.
    document.path = target;
  });
}

}  // extern "C"
