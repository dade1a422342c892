/*
 * Takes narrow text as UTF-8, and a null pointer as empty.
 */
#include "engine/core/strings.h"

namespace quire::engine {

std::u16string FromNarrow(const char* text) { return Utf16(text ? text : ""); }

}  // namespace quire::engine
