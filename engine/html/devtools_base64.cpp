// Base64 decoding.
#include "engine/html/devtools_base64.h"

#include "engine/core/context.h"

namespace quire::engine::html {

// Collects six bits for each character and gives out a byte whenever eight are there.
std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else if (c == '=' || c == '\n' || c == '\r')
      continue;
    else
      throw Failure("the browser's PDF is not Base64");
    bits = (bits << 6) | static_cast<unsigned>(value);
    // For "QUI=" the count goes 6, 12, 10: 'A' comes out at 12, 'B' at 10, and the last two bits
    // are dropped.
    if ((count += 6) >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return bytes;
}

}  // namespace quire::engine::html
