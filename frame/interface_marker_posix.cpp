#include "frame/interfaces.h"

namespace quire::frame {

// Narrow text is UTF-8 here, which cannot hold the bytes 0xA1 0xE1: the marker is the character that they stand
// for in the Korean code page, U+25A0.
std::string InterfaceMarker() { return "\xE2\x96\xA0"; }

}  // namespace quire::frame
