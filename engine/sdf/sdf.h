// Object sets and security handlers: what documents at the level of their objects add to the documents' model.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handles.h"
#include "engine/documents/model.h"
#include "vez/sdf.h"

namespace quire::engine {

/// A set of objects that belong to no document: they live in a document of the set's own, which goes with it.
class ObjSet final : public Entity {
 public:
  std::uint32_t document = 0;  ///< Owned by the set.
};

/// The standard security handler: how a document is, or is to be, encrypted.
class SecurityHandler final : public Entity {
 public:
  SecurityHandler() { granted.fill(true); }
  ~SecurityHandler() override;

  int algorithm = VEZ_e_RC4_128;
  int key_bits = 128;
  int revision = 3;
  /// By permission, 1 to 10.
  std::array<bool, 11> granted{};
  std::string user_password;
  std::string owner_password;
  /// Read from a file that a password other than this one opened, so that the password is not known: a save
  /// that encrypts anew needs it set afresh.
  bool user_unknown = false;
  bool owner_unknown = false;
  /// Read from a file that its owner password opened: whoever holds it has the owner's rights.
  bool opened_by_owner = false;
  std::string name = "Standard";
  bool modified = false;
  bool encrypt_metadata = true;

  /// The caller's derived object, and the callbacks that it gave.
  struct Derived {
    void* object = nullptr;
    VEZ_SecurityDestroyProc* destroy = nullptr;
    std::uint32_t mask = 0;
  } derived;

  /// A handler of the same settings, with no derived object.
  std::unique_ptr<SecurityHandler> Copy() const;
  /// The /P that a save writes: what the revision carries of its permissions.
  std::int32_t PermissionBits() const;
  /// The /V that a save writes with its algorithm and revision.
  int Version() const;
  /// Whether it encrypts as `other` does: the same algorithm, key, revision, permissions and passwords.
  bool SameSettings(const SecurityHandler& other) const;
  /// Set from an encrypted document's own encryption, for use inside `Mu`: all but its passwords.
  void ReadFrom(fz_context* ctx, pdf_document* pdf);
};

template <>
struct HandleTraits<VEZ_ObjSet> {
  using Entity = ObjSet;
  static constexpr Kind kKind = Kind::kObjSet;
  static constexpr const char* kName = "object set";
};
template <>
struct HandleTraits<VEZ_SecurityHandler> {
  using Entity = SecurityHandler;
  static constexpr Kind kKind = Kind::kSecurityHandler;
  static constexpr const char* kName = "security handler";
};

/// How a document's next save is encrypted: as its file is (`keep`), anew with `handler`, or not at all.
struct SavedSecurity {
  bool keep = true;
  const SecurityHandler* handler = nullptr;
};
/// The security of a document's next save: a handler that it was given encrypts it anew, unless it encrypts as the
/// file does already. Fails, before anything is written, when the handler lacks a password that encrypting anew
/// needs: the owner's, of a file that its user password opened.
SavedSecurity SecurityForSaving(Document& document);

}  // namespace quire::engine
