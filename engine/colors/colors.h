// Colour spaces and shadings of a document, for the other topics that meet them in content, and what the engine's
// own colour topics share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/documents/model.h"
#include "vez/colors.h"

namespace quire::engine {

/// A new handle for the colour space `space` (a name or an array) of `document`; the caller destroys it.
VEZ_ColorSpace NewColorSpace(Document& document, pdf_obj* space);
/// A new handle for the shading dictionary (or stream) `shading` of `document`; the caller destroys it.
VEZ_Shading NewShading(Document& document, pdf_obj* shading);

/// The type of a colour space object, `VEZ_e_device_gray` to `VEZ_e_cs_null` (anything that names none).
int SpaceType(pdf_obj* space);
/// How many components a colour of the space has; fails for a space that is no colour space.
int ComponentsOf(pdf_obj* space);
/// A colour of the space as `components` (1 gray, 3 RGB, 4 CMYK) of 0 to 1, through ICC profiles where the space
/// has one and colour management is on; colorants past the space's count are ignored. Fails for a pattern space
/// and for a colour of fewer colorants than the space has.
std::vector<double> ConvertColor(pdf_obj* space, std::span<const double> colour, int components);

/// Pixels of `n` 8-bit components in `space` as 8-bit RGB, through the space's ICC profile or the default CMYK
/// profile when colour management is on; false, with `rgb` untouched, where no profile applies.
bool PixelsThroughProfile(pdf_obj* space, int n, const std::uint8_t* in, std::uint8_t* rgb, std::size_t count);

/// The object of a colour space handle as `document` can use it, copied there when it is of another document: a
/// new reference, which the caller drops.
pdf_obj* SpaceObjectIn(Document& document, VEZ_ColorSpace space);

/// The shading dictionary or stream that a shading handle is over, while its document is open, and that document.
pdf_obj* ShadingObjectOf(VEZ_Shading shading, Document** document);

/// A document handle's document, while it is open; a `Failure` that says the object's document is gone else.
Document& Alive(std::uint32_t document);

/// Replaces the colour point at `out` by one of `colour`'s colorants.
void GiveColor(VEZ_ColorPt* out, std::span<const double> colour);
/// The /Matrix of a shading or pattern dictionary; the identity when it has none that is sound.
VEZ_Matrix2D MatrixEntry(pdf_obj* dict);

}  // namespace quire::engine
