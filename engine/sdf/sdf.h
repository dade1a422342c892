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
  /// The /P of its encryption dictionary.
  std::int32_t PermissionBits() const;
  /// Set from an encrypted document's own encryption.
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

/// The handler that a document's next save encrypts with, or null for none: the one it was given, or its own.
const SecurityHandler* SecurityForSaving(Document& document);

}  // namespace quire::engine
