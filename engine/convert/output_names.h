// The files that a conversion of pages writes: one page goes to exactly the name given; several go to the name
// with the page's number before its extension, `name_1.svg`, `name_2.svg` and so on.
#pragma once

#include <string>

namespace quire::engine {

/// The file of page `number` (from 1) of `count` pages written to `name`. Only the last part of the path counts:
/// a dot in a folder's name is no extension, and a name without one gets the number at its end.
std::string PageFileName(const std::string& name, int number, int count);

}  // namespace quire::engine
