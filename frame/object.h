// The script object: the host's object of a script class, with the fields that every plug-in adds to it.
#pragma once

#include <cstddef>

#include "frame/moa_utils.h"

namespace quire::frame {

/// The host allocates it at the class's instance size and keeps its header; the plug-in sets every other field,
/// whatever the host left in them.
struct ScriptObject {
  static constexpr std::size_t kCodeSize = 256;

  moa::ObjectHeader header;
  MoaUtils* utils;
  char director_code[kCodeSize];  ///< The character set of host strings: narrow text, terminated.
  void* wrapped;                  ///< The class's library object, or its cell. Absent in the smaller layout.
};

/// The instance sizes: with the wrapped-object field, and without it.
inline constexpr std::int32_t kStandardSize = sizeof(ScriptObject);
inline constexpr std::int32_t kNoFieldSize = offsetof(ScriptObject, wrapped);
static_assert(!moa::kExactLayout || (kStandardSize == 288 && kNoFieldSize == 284));

inline ScriptObject& ObjectOf(moa::ObjectHeader* header) { return *reinterpret_cast<ScriptObject*>(header); }

}  // namespace quire::frame
