// What the colour topics read of a colour space object: its type, its parts and components, and its functions.
#pragma once

#include <span>
#include <vector>

#include "engine/core/context.h"

namespace quire::engine::spaces {

/// Bases of bases nest no deeper in a sound file; a loop in a damaged one ends here.
inline constexpr int kDepth = 8;

/// `VEZ_e_device_gray` to `VEZ_e_cs_null`, from the name or the array's first item.
int TypeOf(pdf_obj* space);
/// Item `i` of a space's array, which must be there; `what` names it in the failure.
pdf_obj* Part(pdf_obj* space, int i, const char* what);
/// The profile stream of an ICCBased space.
pdf_obj* IccStream(pdf_obj* space);
/// The space that an ICCBased space falls back to: its /Alternate, else the device space of as many components.
pdf_obj* IccAlternate(pdf_obj* space);
/// How many components its colours have; `depth` counts the bases above it.
int Components(pdf_obj* space, int depth);
/// Entry `index` of an Indexed space's lookup table, in its base space.
std::vector<double> Entry(pdf_obj* space, int index, int depth);
/// A function object's outputs for `in`, `out` of them (at most 32).
std::vector<double> Evaluate(pdf_obj* function, std::span<const double> in, int out);

}  // namespace quire::engine::spaces
