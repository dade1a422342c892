// What the library's set-up says for the whole process: the folders, fonts, colour profiles and defaults that
// `VEZ_PDFEngine...` sets, kept for the parts of the engine that render, extract text and convert colour.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "vez/engine.h"

namespace quire::engine {

/// The library's version, as `VEZ_PDFEngineGetVersion` answers it.
inline constexpr double kVersion = QUIRE_VERSION;  // The project's, from the build.

/// The CJK orderings of font substitution, `VEZ_e_Identity` to `VEZ_e_Korea1`.
inline constexpr int kOrderings = VEZ_e_Korea1 + 1;

struct Settings {
  /// The folder of the library's resources, as it was set; empty until then.
  std::filesystem::path resources;
  /// Where temporary files are to go; empty until set.
  std::filesystem::path temporary;
  /// The font file that stands in for a font of each CJK ordering that a document does not embed; empty: the
  /// engine's own.
  std::array<std::filesystem::path, kOrderings> cjk_fonts;
  /// The font file that stands in for a font of that name (narrow text, as given) that a document does not embed.
  std::map<std::string, std::filesystem::path> named_fonts;
  /// Whether new documents keep their content on disk rather than in memory.
  bool disk_caching = true;
  /// The ICC profiles of DeviceRGB and DeviceCMYK; empty: the engine's own.
  std::filesystem::path rgb_profile;
  std::filesystem::path cmyk_profile;
  /// `VEZ_e_lcms`, `VEZ_e_icm` or `VEZ_e_no_cms`.
  int color_management = VEZ_e_lcms;
};

/// The settings in force. They last for the process, across `Terminate`, until set again.
const Settings& TheSettings();

/// The font file that stands in for `name` of `ordering` (a CJK ordering, or -1 for none): by name first, then by
/// ordering; empty when none was set.
std::filesystem::path SubstituteFont(const std::string& name, int ordering = -1);

}  // namespace quire::engine
