// Security handlers: the passwords, permissions and algorithm with which a document is encrypted, and the derived
// objects that answer some of their operations.
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/sdf/sdf.h"

namespace quire::engine {
namespace {

/// The bit of /P that each permission sets, by permission; 0 for those that no bit holds.
constexpr std::int32_t kPermissionBit[] = {0, 0, 0, 1 << 3, 1 << 2, 1 << 11, 1 << 4, 1 << 5, 1 << 8, 1 << 9, 1 << 10};

// Keeps an index within `granted` and `kPermissionBit`, which both have 11 entries with entry 0
// standing for no permission. So 0 and 11 throw, while 1 and 10 pass. Call it before either array
// is indexed with a caller's number.
int CheckedPermission(int32_t permission) {
  if (permission < VEZ_e_owner || permission > VEZ_e_assemble_doc) {
    throw Failure("there is no permission " + std::to_string(permission) + ": they run from 1 to 10");
  }
  return permission;
}

/// Settings for an algorithm: its key length and the revision that writes it.
void Choose(SecurityHandler& handler, int32_t algorithm) {
  // Each case sets a key length and revision that agree with each other;
  // VEZ_SecurityHandlerChangeRevisionNumber may later move the revision within what the algorithm
  // allows.
  switch (algorithm) {
    case VEZ_e_RC4_40:
      handler.key_bits = 40;
      handler.revision = 2;
      break;
    case VEZ_e_RC4_128:
      handler.key_bits = 128;
      handler.revision = 3;
      break;
    case VEZ_e_AES:
      handler.key_bits = 128;
      handler.revision = 4;
      break;
    default:
      // Thrown before any member is assigned, so an unknown algorithm leaves the handler as it
      // was.
      throw Failure("there is no encryption algorithm " + std::to_string(algorithm) +
                    ": 1 is RC4 with 40 bits, 2 RC4 with 128, 3 AES");
  }
  handler.algorithm = algorithm;
}

// Hands ownership to the handle table. Callers finish setting up the handler first, so a failure
// on the way frees it through the unique_ptr and no handle is ever given out.
VEZ_SecurityHandler Add(std::unique_ptr<SecurityHandler> handler) {
  return Register<VEZ_SecurityHandler>(std::move(handler));
}

// Checks a caller's password before it is stored, so a setter that fails here has changed nothing.
// The limit counts bytes, not characters. An empty password is accepted and stands for having
// none.
std::string Password(const char* password) {
  if (!password) throw Failure("no password was given");
  if (std::strlen(password) > 127) throw Failure("a password has at most 127 bytes");
  return password;
}

}  // namespace

// Ends the derived object that is still registered when the handler goes. One withdrawn through
// VEZ_SecurityHandlerSetDerived is no longer held here, and a null `destroy` leaves the object
// alone.
SecurityHandler::~SecurityHandler() {
  if (derived.object && derived.destroy) derived.destroy(derived.object);
}

// The derived object stays behind on purpose: with two handlers holding it, both destructors would
// call `destroy` on the same pointer. A new setting must be added here by hand, or copies silently
// fall back to its default.
std::unique_ptr<SecurityHandler> SecurityHandler::Copy() const {
  auto copy = std::make_unique<SecurityHandler>();
  copy->algorithm = algorithm;
  copy->key_bits = key_bits;
  copy->revision = revision;
  copy->granted = granted;
  copy->user_password = user_password;
  copy->owner_password = owner_password;
  copy->user_unknown = user_unknown;
  copy->owner_unknown = owner_unknown;
  copy->opened_by_owner = opened_by_owner;
  copy->name = name;
  copy->modified = modified;
  copy->encrypt_metadata = encrypt_metadata;
  return copy;
}

// With everything granted the result is -4. Withholding printing at revision 3 clears 1 << 2 and,
// because high quality depends on it, 1 << 11: -4 - 4 - 2048 = -2056. At revision 2 only 1 << 2 is
// carried, which gives -8.
std::int32_t SecurityHandler::PermissionBits() const {
  // Bits 1 and 2 are clear, as the format asks; every other bit is set but those of the permissions withheld that
  // the revision carries. Revision 2 carries 3 to 6 alone; high-quality printing goes with printing.
  std::int32_t bits = ~0x3;
  for (int p = VEZ_e_doc_modify; p <= VEZ_e_assemble_doc; ++p) {
    // From revision 4 on, extraction for accessibility is withheld only by AES that encrypts the metadata too:
    // the others are saved by libqpdf, which grants it there whatever it is told.
    const bool carried = (revision >= 3 || kPermissionBit[p] < (1 << 8)) &&
                         !(p == VEZ_e_access_support && revision >= 4 && (algorithm != VEZ_e_AES || !encrypt_metadata));
    // High-quality printing counts as withheld once plain printing is, even while its own entry in
    // `granted` is still true.
    const bool withheld = !granted[p] || (p == VEZ_e_print_high && !granted[VEZ_e_print]);
    if (carried && withheld) bits &= ~kPermissionBit[p];
  }
  return bits;
}

// Derived from the revision first, the algorithm second: RC4 with 128 bits gives 2 at revision 3
// but 4 at revision 4. Only below revision 4 does the algorithm decide, between 1 for 40 bits and
// 2 for the rest.
int SecurityHandler::Version() const {
  if (revision >= 5) return 5;
  if (revision == 4) return 4;
  return algorithm == VEZ_e_RC4_40 ? 1 : 2;
}

// Compares the permission bits as they would be written, not `granted` itself, so a difference
// that the revision cannot carry does not count. Two handlers of revision 2 that differ only in
// document assembly are the same. The name, the modified flag, `opened_by_owner` and the derived
// object play no part.
bool SecurityHandler::SameSettings(const SecurityHandler& other) const {
  return algorithm == other.algorithm && key_bits == other.key_bits && revision == other.revision &&
         PermissionBits() == other.PermissionBits() && encrypt_metadata == other.encrypt_metadata &&
         user_password == other.user_password && owner_password == other.owner_password &&
         user_unknown == other.user_unknown && owner_unknown == other.owner_unknown;
}

// Overwrites the settings in place, and leaves the handler untouched when the document has no
// encryption. The passwords and the flags about them are left for the caller to fill in.
void SecurityHandler::ReadFrom(fz_context* ctx, pdf_document* pdf) {
  pdf_crypt* crypt = pdf->crypt;
  if (!crypt) return;
  const int version = pdf_crypt_version(ctx, crypt);
  revision = pdf_crypt_revision(ctx, crypt);
  key_bits = pdf_crypt_length(ctx, crypt);
  const char* method = pdf_crypt_method(ctx, crypt);
  // The prefix matches every AES method name, whatever its key length, so 128 and 256 bits are
  // told apart by `key_bits` and `revision`. Anything else is taken as RC4: version 1 or a key of
  // at most 40 bits is the short kind, a longer key the other.
  algorithm = (method && std::strncmp(method, "AES", 3) == 0) ? VEZ_e_AES
              : (version == 1 || key_bits <= 40)              ? VEZ_e_RC4_40
                                                              : VEZ_e_RC4_128;
  const int bits = pdf_crypt_permissions(ctx, crypt);
  // The reverse of PermissionBits: a set bit grants. Entries below VEZ_e_doc_modify have no bit to
  // read and keep their values.
  for (int p = VEZ_e_doc_modify; p <= VEZ_e_assemble_doc; ++p) granted[p] = (bits & kPermissionBit[p]) != 0;
  encrypt_metadata = pdf_crypt_encrypt_metadata(ctx, crypt) != 0;
}

}  // namespace quire::engine

using namespace quire::engine;

namespace {

// The handle is looked up inside `Trap`, so a failing lookup is reported the same way as a failure
// in the body. The function's name is passed in because `__func__` in here would name this helper
// instead of the API call.
template <typename Body>
VEZ_Status On(const char* function, VEZ_SecurityHandler handle, Body body) {
  return Trap(function, [&] { body(Lookup(handle)); });
}

}  // namespace

extern "C" {

VEZ_Status VEZ_SecurityHandlerCreateDefault(VEZ_SecurityHandler* out) {
  return Trap(__func__, [&] { *out = Add(std::make_unique<SecurityHandler>()); });
}

VEZ_Status VEZ_SecurityHandlerCreate(int32_t algorithm, VEZ_SecurityHandler* out) {
  return Trap(__func__, [&] {
    auto handler = std::make_unique<SecurityHandler>();
    // Runs before the handler is registered, so an unknown algorithm creates no handle.
    Choose(*handler, algorithm);
    *out = Add(std::move(handler));
  });
}

VEZ_Status VEZ_SecurityHandlerCreateFromEncCode(const char* name, int32_t key_length, int32_t encryption_code,
                                                VEZ_SecurityHandler* out) {
  return Trap(__func__, [&] {
    // A null name and an empty one both mean the standard handler.
    const std::string given = name ? name : "";
    if (!given.empty() && given != "Standard") {
      throw Failure("there is no security handler '" + given + "': only the standard one");
    }
    auto handler = std::make_unique<SecurityHandler>();
    if (encryption_code == 4) {
      // The key length is ignored here: AES starts at 128 bits, and
      // VEZ_SecurityHandlerChangeRevisionNumber raises it to 256 with revision 6.
      Choose(*handler, VEZ_e_AES);
    } else if (encryption_code == 1 || encryption_code == 2) {
      // PDF allows any whole number of bytes from 40 bits to 128, but what saves the document writes these two.
      if (key_length != 40 && key_length != 128) {
        throw Failure("an RC4 key of " + std::to_string(key_length) + " bits cannot be written: it has 40 or 128");
      }
      // The key length picks the algorithm, not the code: code 1 with 128 bits becomes
      // VEZ_e_RC4_128, and VEZ_SecurityHandlerGetEncryptionAlgorithmID then answers 2.
      Choose(*handler, key_length == 40 ? VEZ_e_RC4_40 : VEZ_e_RC4_128);
      handler->key_bits = key_length;
    } else {
      throw Failure("there is no encryption code " + std::to_string(encryption_code) + ": 1 or 2 is RC4, 4 AES");
    }
    *out = Add(std::move(handler));
  });
}

// The new handle has settings of its own, so later changes to either handler do not reach the
// other.
VEZ_Status VEZ_SecurityHandlerClone(VEZ_SecurityHandler handle, VEZ_SecurityHandler* out) {
  return On(__func__, handle, [&](const SecurityHandler& handler) { *out = Add(handler.Copy()); });
}

VEZ_Status VEZ_SecurityHandlerDestroy(VEZ_SecurityHandler handle) {
  return Trap(__func__, [&] { Unregister(handle); });
}

// Permissions that no bit holds answer true, since `granted` starts filled with true and
// VEZ_SecurityHandlerSetPermission refuses to change them.
VEZ_Status VEZ_SecurityHandlerGetPermission(VEZ_SecurityHandler handle, int32_t permission, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.granted[CheckedPermission(permission)]; });
}

VEZ_Status VEZ_SecurityHandlerSetPermission(VEZ_SecurityHandler handle, int32_t permission, VEZ_Bool value) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    const int p = CheckedPermission(permission);
    // A value stored for such a permission would be lost on saving, because PermissionBits has no
    // bit to clear for it.
    if (!kPermissionBit[p]) throw Failure("that permission is not granted by a bit, and cannot be set");
    h.granted[p] = value != 0;
    h.modified = true;
  });
}

// Answers in bytes, whereas VEZ_SecurityHandlerCreateFromEncCode takes bits: 40 gives 5, 128 gives
// 16 and 256 gives 32.
VEZ_Status VEZ_SecurityHandlerGetKeyLength(VEZ_SecurityHandler handle, int32_t* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.key_bits / 8; });
}

// Answers in the codes that VEZ_SecurityHandlerCreateFromEncCode takes, not the VEZ_e_ constants.
// It ignores the revision, so AES at revision 6 is still 4 here, although Version answers 5.
VEZ_Status VEZ_SecurityHandlerGetEncryptionAlgorithmID(VEZ_SecurityHandler handle, int32_t* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) {
    *out = h.algorithm == VEZ_e_AES ? 4 : h.algorithm == VEZ_e_RC4_40 ? 1 : 2;
  });
}

VEZ_Status VEZ_SecurityHandlerGetHandlerDocName(VEZ_SecurityHandler handle, const char** out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.name.c_str(); });
}

VEZ_Status VEZ_SecurityHandlerIsModified(VEZ_SecurityHandler handle, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.modified; });
}

VEZ_Status VEZ_SecurityHandlerSetModified(VEZ_SecurityHandler handle, VEZ_Bool value) {
  return On(__func__, handle, [&](SecurityHandler& h) { h.modified = value != 0; });
}

// The pointer leads into the handler's own string: it holds until the user password is set again
// or the handler is destroyed. The caller must copy what it wants to keep and must not free it.
VEZ_Status VEZ_SecurityHandlerGetUserPassword(VEZ_SecurityHandler handle, const char** out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.user_password.c_str(); });
}

// Counts bytes, without the terminating zero.
VEZ_Status VEZ_SecurityHandlerGetUserPasswordSize(VEZ_SecurityHandler handle, int32_t* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = static_cast<int32_t>(h.user_password.size()); });
}

// Borrowed from the handler, like the user password: it ends with the next change of the master
// password or with the handler.
VEZ_Status VEZ_SecurityHandlerGetMasterPassword(VEZ_SecurityHandler handle, const char** out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.owner_password.c_str(); });
}

VEZ_Status VEZ_SecurityHandlerGetMasterPasswordSize(VEZ_SecurityHandler handle, int32_t* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = static_cast<int32_t>(h.owner_password.size()); });
}

VEZ_Status VEZ_SecurityHandlerChangeUserPassword(VEZ_SecurityHandler handle, const char* password) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    h.user_password = Password(password);
    // The password is now known, so a save that encrypts anew can use it.
    h.user_unknown = false;
    h.modified = true;
  });
}

VEZ_Status VEZ_SecurityHandlerChangeMasterPassword(VEZ_SecurityHandler handle, const char* password) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    h.owner_password = Password(password);
    h.owner_unknown = false;
    // Having opened the file with the earlier owner password proves nothing about the new one.
    // From here on VEZ_SecurityHandlerAuthorize grants the owner's rights only if the new password
    // is empty.
    h.opened_by_owner = false;
    h.modified = true;
  });
}

// Stores the password as VEZ_SecurityHandlerChangeUserPassword does, but leaves `modified` as it
// is.
VEZ_Status VEZ_SecurityHandlerInitPassword(VEZ_SecurityHandler handle, const char* password) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    h.user_password = Password(password);
    h.user_unknown = false;
  });
}

VEZ_Status VEZ_SecurityHandlerGetRevisionNumber(VEZ_SecurityHandler handle, int32_t* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.revision; });
}

VEZ_Status VEZ_SecurityHandlerChangeRevisionNumber(VEZ_SecurityHandler handle, int32_t revision) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    // The algorithm itself never changes here: AES takes 4 or 6, RC4 with 40 bits only 2, RC4 with
    // 128 bits 3 or 4.
    const bool fits = h.algorithm == VEZ_e_AES      ? revision == 4 || revision == 6
                      : h.algorithm == VEZ_e_RC4_40 ? revision == 2
                                                    : revision == 3 || revision == 4;
    if (!fits) {
      throw Failure("revision " + std::to_string(revision) + " does not write this handler's algorithm");
    }
    h.revision = revision;
    // For AES the revision fixes the key length, so the two must change together. RC4 keeps its
    // length at either revision.
    if (h.algorithm == VEZ_e_AES) h.key_bits = revision == 6 ? 256 : 128;
    h.modified = true;
  });
}

// Can change the permission bits too: for AES at revision 4 or 6, withheld extraction for
// accessibility is written as withheld only while the metadata is encrypted.
VEZ_Status VEZ_SecurityHandlerSetEncryptMetadata(VEZ_SecurityHandler handle, VEZ_Bool value) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    h.encrypt_metadata = value != 0;
    h.modified = true;
  });
}

VEZ_Status VEZ_SecurityHandlerIsUserPasswordRequired(VEZ_SecurityHandler handle, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = !h.user_password.empty(); });
}

VEZ_Status VEZ_SecurityHandlerIsMasterPasswordRequired(VEZ_SecurityHandler handle, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = !h.owner_password.empty(); });
}

VEZ_Status VEZ_SecurityHandlerIsRC4(VEZ_SecurityHandler handle, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.algorithm != VEZ_e_AES; });
}

VEZ_Status VEZ_SecurityHandlerIsAES(VEZ_SecurityHandler handle, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) { *out = h.algorithm == VEZ_e_AES; });
}

// An object with no crypt filter, a plain dictionary for instance, gets the same answer as
// VEZ_SecurityHandlerIsAES.
VEZ_Status VEZ_SecurityHandlerIsAESObj(VEZ_SecurityHandler handle, VEZ_Obj obj, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) {
    pdf_obj* object = ObjOf(obj);
    // A stream's own crypt filter, when it names one; else the handler's algorithm.
    const int own = Mu([&](fz_context* ctx) {
      pdf_obj* filters = pdf_dict_get(ctx, object, PDF_NAME(Filter));
      // The filter entry may be a single name or an array of names; in an array only the first is
      // looked at.
      const bool crypt =
          pdf_name_eq(ctx, filters, PDF_NAME(Crypt)) ||
          (pdf_is_array(ctx, filters) && pdf_name_eq(ctx, pdf_array_get(ctx, filters, 0), PDF_NAME(Crypt)));
      if (!crypt) return -1;
      pdf_obj* name = pdf_dict_getp(ctx, object, "DecodeParms/Name");
      // 0 means that the stream is left unencrypted, hence not AES; -1 means that the stream does
      // not decide, and the handler's algorithm does.
      return pdf_name_eq(ctx, name, PDF_NAME(Identity)) ? 0 : -1;
    });
    *out = own >= 0 ? own : h.algorithm == VEZ_e_AES;
  });
}

VEZ_Status VEZ_SecurityHandlerAuthorize(VEZ_SecurityHandler handle, int32_t permission, VEZ_Bool* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) {
    // The holder of the master password may do everything; anyone else what the permissions grant. A handler read
    // from a file holds it when the owner password opened the file; a new one, when it has none.
    const int p = CheckedPermission(permission);
    // A fresh handler has an empty owner password, so the owner's rights are held; setting one,
    // say "abc", ends that. An unknown owner password rules them out whatever the other two say,
    // so that its empty string is not mistaken for having none.
    const bool owner = !h.owner_unknown && (h.opened_by_owner || h.owner_password.empty());
    *out = p == VEZ_e_owner ? owner : h.granted[p];
  });
}

VEZ_Status VEZ_SecurityHandlerGetAuthorizationData(VEZ_SecurityHandler handle, int32_t permission, VEZ_Bool* out) {
  // The standard handler asks nobody: it has what it has.
  return On(__func__, handle, [&](const SecurityHandler&) {
    // Called only for its check: a number outside 1 to 10 fails instead of getting the answer 0.
    CheckedPermission(permission);
    *out = 0;
  });
}

VEZ_Status VEZ_SecurityHandlerEditSecurityData(VEZ_SecurityHandler handle, VEZ_SDFDoc doc, VEZ_Bool* out) {
  // Its settings are changed through its own calls; there is no dialogue to run.
  return On(__func__, handle, [&](const SecurityHandler&) {
    // Nothing of the document is used; the lookup only checks the handle.
    Lookup(doc);
    *out = 0;
  });
}

// Adds to the document a dictionary of the settings that a save would write, and answers its
// handle. The handler is only read, and its passwords are not put in.
VEZ_Status VEZ_SecurityHandlerFillEncryptDict(VEZ_SecurityHandler handle, VEZ_SDFDoc doc, VEZ_Obj* out) {
  return On(__func__, handle, [&](const SecurityHandler& h) {
    Document& document = OpenDocument(doc);
    const int32_t version = h.Version();
    pdf_obj* dict = Mu([&](fz_context* ctx) {
      // This adds an indirect object to the document and returns a reference that must be dropped.
      // The 8 is room to start with, not a limit.
      pdf_obj* made = pdf_add_new_dict(ctx, document.pdf, 8);
      fz_try(ctx) {
        pdf_dict_put(ctx, made, PDF_NAME(Filter), PDF_NAME(Standard));
        pdf_dict_put_int(ctx, made, PDF_NAME(V), version);
        pdf_dict_put_int(ctx, made, PDF_NAME(R), h.revision);
        pdf_dict_put_int(ctx, made, PDF_NAME(Length), h.key_bits);
        pdf_dict_put_int(ctx, made, PDF_NAME(P), h.PermissionBits());
        // Written only when false, because a reader takes a missing entry as true.
        if (!h.encrypt_metadata) pdf_dict_put_bool(ctx, made, PDF_NAME(EncryptMetadata), 0);
      }
      fz_catch(ctx) {
        // MuPDF's errors jump past C++ destructors, so the reference has to be dropped by hand
        // before the error is passed on.
        pdf_drop_obj(ctx, made);
        fz_rethrow(ctx);
      }
      return made;
    });
    // Takes over the reference from `Mu`, so it is dropped when this scope ends, even if HandleOf
    // throws.
    const HeldObj held(dict);
    *out = HandleOf(document, dict);
  });
}

// Of the callbacks only `destroy` is kept and called from here. The others are reduced to bits in
// a mask, which tells whoever reads it through VEZ_SecurityHandlerGetDerived which operations the
// derived object answers.
VEZ_Status VEZ_SecurityHandlerSetDerived(VEZ_SecurityHandler handle, void* derived, VEZ_SecurityDestroyProc* destroy,
                                         VEZ_SecurityCloneProc* clone, VEZ_SecurityAuthProc* authorize,
                                         VEZ_SecurityAuthFailedProc* authorize_failed,
                                         VEZ_SecurityAuthProc* get_authorization_data,
                                         VEZ_SecurityEditProc* edit_security_data,
                                         VEZ_SecurityFillEncryptDictProc* fill_encrypt_dict) {
  return On(__func__, handle, [&](SecurityHandler& h) {
    // Starts empty, so a null `derived` clears the object, its destroy callback and the mask
    // together, whatever callbacks come with it.
    SecurityHandler::Derived next;
    if (derived) {
      next.object = derived;
      next.destroy = destroy;
      const std::pair<bool, std::uint32_t> given[] = {
          {clone != nullptr, VEZ_has_CloneProc},
          {authorize != nullptr, VEZ_has_AuthProc},
          {authorize_failed != nullptr, VEZ_has_AuthFailedProc},
          {get_authorization_data != nullptr, VEZ_has_GetAuthDataProc},
          {edit_security_data != nullptr, VEZ_has_EditSecurDataProc},
          {fill_encrypt_dict != nullptr, VEZ_has_FillEncDictProc},
      };
      for (const auto& [present, bit] : given) {
        if (present) next.mask |= bit;
      }
    }
    // The one that is replaced ends, unless it is registered again; one withdrawn (by a null object) is its
    // caller's again.
    const SecurityHandler::Derived previous = std::exchange(h.derived, next);
    // With A registered, registering B destroys A; registering A again only replaces its callbacks
    // and mask; registering null hands A back undestroyed. The new state is already in place when
    // `destroy` runs, so the handler no longer refers to the object being ended.
    if (previous.object && previous.object != derived && derived && previous.destroy) {
      previous.destroy(previous.object);
    }
  });
}

VEZ_Status VEZ_SecurityHandlerGetDerived(VEZ_SecurityHandler handle, void** derived, uint32_t* mask) {
  return On(__func__, handle, [&](const SecurityHandler& h) {
    *derived = h.derived.object;
    // The mask is optional, the object's pointer is not. With nothing registered the answers are
    // null and 0.
    if (mask) *mask = h.derived.mask;
  });
}

}  // extern "C"
