// What the extraction classes share: their records, answered as new objects of the class that holds each.
#pragma once

#include "plugins/binding.h"

namespace quire::plugins {

template <>
struct Answer<VEZ_TextLine> : ObjectAnswer<ids::kPDFLine> {};
template <>
struct Answer<VEZ_TextWord> : ObjectAnswer<ids::kPDFWord> {};
template <>
struct Answer<VEZ_TextStyle> : ObjectAnswer<ids::kPDFStyle> {};

}  // namespace quire::plugins
