// The fonts installed on the machine, as stand-ins for the fonts that documents name and do not embed: found by
// the name that a document gives, or, for a CJK font, by the script that it is written in.
#pragma once

#include <mupdf/fitz.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fonts/fonts_model.h"

namespace quire::engine {

/// A family of installed fonts, as the system lists it.
struct InstalledFamily {
  std::string name;  ///< UTF-8, as the system names the family.
  /// The Windows code pages that it covers (the bits of an OS/2 table's ulCodePageRange1); 0 where the system
  /// does not say.
  std::uint32_t code_pages = 0;
};

/// A PDF font name without its subset tag ("ABCDEF+"), which is no part of the font's name.
std::string_view Untagged(std::string_view name);

/// Every family of installed fonts that can be drawn at any size: GDI's on Windows, fontconfig's elsewhere. Slow
/// on a machine of many fonts: the index below asks once.
std::vector<InstalledFamily> ListInstalledFamilies();

/// The installed font that stands in for the font `name` of a document (a PDF font name: with or without a subset
/// tag, a style after a comma or hyphen, PostScript endings such as "MT"), bold and italic as asked or as the name
/// says. None for the standard 14 fonts, which the engine has, or when no family of that name is installed. The
/// index of installed families is made at the first call. With a CJK `ordering` (else -1), a family that the
/// system says does not cover its script is no stand-in either.
std::optional<SystemFont> InstalledFontNamed(const std::string& name, bool bold, bool italic, int ordering = -1);

/// An installed font that covers the script of the CJK ordering `ordering` (`VEZ_e_Japan1` to `VEZ_e_Korea1`), as
/// the code pages that the system lists say: a well-known one of the look asked for (serif or not) first. None
/// where the system lists no code pages, or no font covers the script.
std::optional<SystemFont> InstalledFontOfOrdering(int ordering, bool serif);

/// MuPDF's font of the face of `found` that is meant, named `name` (null: as the font names itself). Throws as
/// MuPDF does, for `Mu` to report.
fz_font* MuFontOf(fz_context* ctx, const SystemFont& found, const char* name);

}  // namespace quire::engine
