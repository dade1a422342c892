// The record that a `SecurityHandler` object holds, and that `SDFDoc` reads and hands over: a library security
// handler, whether the record ends it, and which operations a registered derived object answers.
#pragma once

#include <cstdint>

#include "vez/vez.hpp"

namespace vez::SDF {

class SecurityHandler {
 public:
  /// The library's default handler, which it owns.
  SecurityHandler() : handle(Ask(VEZ_SecurityHandlerCreateDefault)) {}
  SecurityHandler(VEZ_SecurityHandler handle, bool owner, std::uint32_t mask)
      : handle(handle), owner(owner), mask(mask) {}
  SecurityHandler(const SecurityHandler&) = delete;
  SecurityHandler& operator=(const SecurityHandler&) = delete;

  /// A new record that owns a copy of `from`'s handler and carries its mask.
  static SecurityHandler* CopyOf(const SecurityHandler& from) {
    const VEZ_SecurityHandler copy = Ask(VEZ_SecurityHandlerClone, from.handle);
    return new SecurityHandler(copy, true, from.mask);
  }

  /// Ends a record. One registered with its handler as the derived object withdraws from it and ends the
  /// handler, which nothing else holds. The record is always deleted here: a handler that the library ends first
  /// (as terminating it does) only tells the record that it has gone, so that the record and the handler each end
  /// once, in either order.
  static void End(SecurityHandler* record) {
    if (!record) return;
    if (record->registered_) {
      VEZ_SecurityHandlerSetDerived(record->handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr);
      VEZ_SecurityHandlerDestroy(record->handle);
      record->handle = {};
    }
    delete record;
  }

  virtual ~SecurityHandler() {
    if (!owner || !handle.id) return;
    if (mask)
      VEZ_SecurityHandlerSetDerived(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    VEZ_SecurityHandlerDestroy(handle);
    handle = {};
  }

  virtual void AuthorizeFailed() {
    if (SecurityHandler* derived = Registered(VEZ_has_AuthFailedProc)) {
      const Forwarding forwarding;
      derived->AuthorizeFailed();
    }
  }
  virtual bool Authorize(int32_t permission) {
    if (SecurityHandler* derived = Registered(VEZ_has_AuthProc)) {
      const Forwarding forwarding;
      return derived->Authorize(permission);
    }
    return Ask(VEZ_SecurityHandlerAuthorize, handle, permission) != 0;
  }
  virtual bool GetAuthorizationData(int32_t permission) {
    if (SecurityHandler* derived = Registered(VEZ_has_GetAuthDataProc)) {
      const Forwarding forwarding;
      return derived->GetAuthorizationData(permission);
    }
    return Ask(VEZ_SecurityHandlerGetAuthorizationData, handle, permission) != 0;
  }
  virtual bool EditSecurityData(VEZ_SDFDoc doc) {
    if (SecurityHandler* derived = Registered(VEZ_has_EditSecurDataProc)) {
      const Forwarding forwarding;
      return derived->EditSecurityData(doc);
    }
    return Ask(VEZ_SecurityHandlerEditSecurityData, handle, doc) != 0;
  }
  virtual VEZ_Obj FillEncryptDict(VEZ_SDFDoc doc) {
    if (SecurityHandler* derived = Registered(VEZ_has_FillEncDictProc)) {
      const Forwarding forwarding;
      return derived->FillEncryptDict(doc);
    }
    return Ask(VEZ_SecurityHandlerFillEncryptDict, handle, doc);
  }
  /// A new record copied from this one; `base` is not used.
  virtual SecurityHandler* Clone(VEZ_SecurityHandler base) {
    if (SecurityHandler* derived = Registered(VEZ_has_CloneProc)) {
      const Forwarding forwarding;
      return derived->Clone(base);
    }
    return CopyOf(*this);
  }

  /// Registers this record with its handler as the derived object that answers the operations of `mask`. The
  /// record no longer owns the handler: `End` withdraws it and ends the handler.
  void SetDerived(std::uint32_t operations) {
    const auto has = [operations](std::uint32_t bit) { return (operations & bit) != 0; };
    Do(VEZ_SecurityHandlerSetDerived, handle, static_cast<void*>(this), &Destroyed,
       has(VEZ_has_CloneProc) ? &Cloned : nullptr, has(VEZ_has_AuthProc) ? &Authorized : nullptr,
       has(VEZ_has_AuthFailedProc) ? &AuthorizationFailed : nullptr,
       has(VEZ_has_GetAuthDataProc) ? &AuthorizationData : nullptr, has(VEZ_has_EditSecurDataProc) ? &Edited : nullptr,
       has(VEZ_has_FillEncDictProc) ? &Filled : nullptr);
    mask = operations;
    owner = false;
    registered_ = true;
  }

  VEZ_SecurityHandler handle{};
  bool owner = true;
  std::uint32_t mask = 0;

 private:
  /// Set from `SetDerived` until the record withdraws, or its handler ends.
  bool registered_ = false;

  /// Marks a call that a derived object answers: a call that it makes in turn is answered by the base, so that
  /// an object registered as its own derived object never calls itself without end.
  class Forwarding {
   public:
    Forwarding() { ++Depth(); }
    Forwarding(const Forwarding&) = delete;
    Forwarding& operator=(const Forwarding&) = delete;
    ~Forwarding() { --Depth(); }
    /// Plug-ins are called on the host's one thread.
    static int& Depth() {
      static int depth = 0;
      return depth;
    }
  };

  /// The derived object that answers the operation `bit`, or null when the base answers.
  SecurityHandler* Registered(std::uint32_t bit) const {
    if (!(mask & bit) || Forwarding::Depth() > 0) return nullptr;
    void* derived = nullptr;
    std::uint32_t registered = 0;
    Check(VEZ_SecurityHandlerGetDerived(handle, &derived, &registered));
    return derived && derived != this ? static_cast<SecurityHandler*>(derived) : nullptr;
  }

  static SecurityHandler& Of(void* derived) { return *static_cast<SecurityHandler*>(derived); }
  /// The handler has ended without the record: the record stays its holder's, and holds no handler now.
  static void Destroyed(void* derived) {
    Of(derived).handle = {};
    Of(derived).registered_ = false;
  }
  static void* Cloned(void* derived, VEZ_SecurityHandler base) {
    SecurityHandler* copy = Of(derived).Clone(base);
    copy->owner = false;
    return copy;
  }
  static VEZ_Bool Authorized(void* derived, int32_t permission) { return Of(derived).Authorize(permission); }
  static void AuthorizationFailed(void* derived) { Of(derived).AuthorizeFailed(); }
  static VEZ_Bool AuthorizationData(void* derived, int32_t permission) {
    return Of(derived).GetAuthorizationData(permission);
  }
  static VEZ_Bool Edited(void* derived, VEZ_SDFDoc doc) { return Of(derived).EditSecurityData(doc); }
  static VEZ_Obj Filled(void* derived, VEZ_SDFDoc doc) { return Of(derived).FillEncryptDict(doc); }
};

}  // namespace vez::SDF
