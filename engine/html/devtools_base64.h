// Base64, in which the browser hands over what it printed.
#pragma once

#include <string>
#include <string_view>

namespace quire::engine::html {

/// The bytes that `text` encodes; line breaks and padding are skipped. Throws Failure at any other character.
std::string DecodeBase64(std::string_view text);

}  // namespace quire::engine::html
