#include "engine/settings/fonts.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/context.h"
#include "engine/settings/settings.h"

namespace quire::engine {
namespace {

/// `name` without a subset tag ("ABCDEF+"), which is no part of the font's name.
std::string Untagged(const std::string& name) {
  const bool tagged = name.size() > 7 && name[6] == '+' &&
                      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
  return tagged ? name.substr(7) : name;
}

/// The substitute's file, as MuPDF opens names on every system (UTF-8): for the name as the document gives it,
/// else for the name without its subset tag, else for the ordering. Empty when there is none, or on any failure:
/// nothing may be thrown through MuPDF's frames.
std::string FileFor(const char* name, int ordering) noexcept {
  try {
    const std::string given = name ? name : "";
    std::filesystem::path file = SubstituteFont(given);
    if (file.empty()) file = SubstituteFont(Untagged(given), ordering);
    const std::u8string utf8 = file.u8string();
    return std::string(utf8.begin(), utf8.end());
  } catch (...) {
    return {};
  }
}

/// The font in `file`, or null when there is no file or it cannot be loaded now (it was a font when it was
/// named): MuPDF then takes its own. MuPDF asks for fonts on the engine's one context, which `Mu` calls with.
fz_font* Load(const std::string& file) noexcept {
  if (file.empty()) return nullptr;
  const char* name = file.c_str();
  try {
    return Mu([&](fz_context* ctx) { return fz_new_font_from_file(ctx, nullptr, name, 0, 0); });
  } catch (...) {
    return nullptr;
  }
}

fz_font* LoadNamed(fz_context*, const char* name, int, int, int) { return Load(FileFor(name, -1)); }

/// MuPDF's orderings are CNS, GB, Japan and Korea; the settings' have Japan twice, as Japan1 and Japan2.
fz_font* LoadCjk(fz_context*, const char* name, int ordering, int) {
  switch (ordering) {
    case FZ_ADOBE_CNS: return Load(FileFor(name, VEZ_e_CNS1));
    case FZ_ADOBE_GB: return Load(FileFor(name, VEZ_e_GB1));
    case FZ_ADOBE_JAPAN: {
      const std::string japan1 = FileFor(name, VEZ_e_Japan1);
      return Load(japan1.empty() ? FileFor(name, VEZ_e_Japan2) : japan1);
    }
    case FZ_ADOBE_KOREA: return Load(FileFor(name, VEZ_e_Korea1));
    default: return Load(FileFor(name, -1));
  }
}

}  // namespace

void InstallFontSubstitution(fz_context* ctx) { fz_install_load_system_font_funcs(ctx, LoadNamed, LoadCjk, nullptr); }

}  // namespace quire::engine
