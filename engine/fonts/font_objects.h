// The PDF objects that the fonts made here are written with: compressed font files, widths and ToUnicode maps.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/fonts/sfnt.h"

namespace quire::engine {

/// A stream object of `bytes`, Flate-compressed, with `/Length1` when `length1`.
pdf_obj* AddCompressedStream(pdf_document* doc, const std::string& bytes, bool length1);
/// Gives the stream `stream` the new data `bytes`, Flate-compressed.
void UpdateCompressedStream(pdf_document* doc, pdf_obj* stream, const std::string& bytes, bool length1);
/// A /W array for the glyphs `gids` (ascending) of `font`.
pdf_obj* WidthsArray(pdf_document* doc, const Sfnt& font, const std::vector<std::uint32_t>& gids);
/// A ToUnicode CMap of two-byte codes, which are glyph numbers, for `characters` (glyph to character).
std::string ToUnicodeCMap(const std::map<std::uint32_t, std::uint32_t>& characters);

}  // namespace quire::engine
