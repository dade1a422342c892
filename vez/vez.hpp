// The thin C++ layer over the library's C interface: a failure becomes an exception, and an answer a return value.
//
//   const VEZ_Annot annot = vez::Ask(VEZ_PageGetAnnot, page, 0);
//   vez::Do(VEZ_PageSetRotation, page, 1);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "vez/vez.h"

namespace vez {

namespace Common {

/// A library call failed; `what` says why.
class Exception {
 public:
  explicit Exception(std::string reason) : reason_(std::move(reason)) {}
  const char* what() const noexcept { return reason_.c_str(); }

 private:
  std::string reason_;
};

}  // namespace Common

/// Throws when the library reports a failure.
inline void Check(VEZ_Status status) {
  if (status != 0) throw Common::Exception(VEZ_LastFailure());
}

/// Reports a failure of the caller's own as the library reports its own, and throws it.
[[noreturn]] inline void Fail(const char* message, const char* function) {
  VEZ_CreateException("mp_impl", message, function);
  throw Common::Exception(message);
}

/// Calls a function that answers nothing.
template <typename... Parameters, typename... Arguments>
void Do(VEZ_Status (*function)(Parameters...), Arguments&&... arguments) {
  Check(function(std::forward<Arguments>(arguments)...));
}

/// The type that a function's last parameter points to: what it answers.
template <typename... Parameters>
using AnswerOf = std::remove_pointer_t<std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>>;

/// Calls a function whose last parameter receives its answer, and answers that.
template <typename... Parameters, typename... Arguments>
auto Ask(VEZ_Status (*function)(Parameters...), Arguments&&... arguments) {
  static_assert(sizeof...(Arguments) + 1 == sizeof...(Parameters), "the last parameter is the answer");
  AnswerOf<Parameters...> answer{};
  Check(function(std::forward<Arguments>(arguments)..., &answer));
  return answer;
}

/// Owns a library string.
class UString {
 public:
  UString() = default;
  explicit UString(std::u16string_view text) {
    Check(VEZ_UStringCreateFromSubstring(reinterpret_cast<const uint16_t*>(text.data()),
                                         static_cast<int32_t>(text.size()), &handle_));
  }
  /// Takes over a string that the library answered.
  static UString Adopt(VEZ_UString handle) {
    UString text;
    text.handle_ = handle;
    return text;
  }
  UString(UString&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  UString& operator=(UString other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~UString() {
    if (handle_.id) VEZ_UStringDestroy(handle_);
  }

  VEZ_UString get() const { return handle_; }
  /// The text, empty when the library gives no buffer.
  std::u16string_view view() const {
    const uint16_t* buffer = nullptr;
    int32_t length = 0;
    if (!handle_.id || VEZ_UStringGetBuffer(handle_, &buffer) || !buffer || VEZ_UStringGetLength(handle_, &length)) {
      return {};
    }
    return {reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(length)};
  }

 private:
  VEZ_UString handle_{};
};

namespace Common {

/// The iterator operations that the iterator classes share. A null iterator fails without a library call.
class Iterator {
 public:
  explicit Iterator(VEZ_Iterator handle) : handle_(handle) {}

  void Next() const { Do(VEZ_IteratorNext, Live("Next")); }
  const void* Current() const { return Ask(VEZ_IteratorCurrent, Live("Current")); }
  bool HasNext() const { return Ask(VEZ_IteratorHasNext, Live("HasNext")) != 0; }

 private:
  VEZ_Iterator Live(const char* operation) const {
    if (!handle_.id) Fail("Null Iterator", operation);
    return handle_;
  }

  VEZ_Iterator handle_;
};

}  // namespace Common

}  // namespace vez
