#include "engine/settings/fonts.h"

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/fonts/installed.h"
#include "engine/settings/settings.h"

namespace quire::engine {
namespace {

/// The substitute's file, as MuPDF opens names on every system (UTF-8): for the name as the document gives it,
/// else for the name without its subset tag, else for the ordering. Empty when there is none, or on any failure:
/// nothing may be thrown through MuPDF's frames.
std::string FileFor(const char* name, int ordering) noexcept {
  try {
    const std::string given = name ? name : "";
    std::filesystem::path file = SubstituteFont(given);
    if (file.empty()) file = SubstituteFont(std::string(Untagged(given)), ordering);
    const std::u8string utf8 = file.u8string();
    return std::string(utf8.begin(), utf8.end());
  } catch (...) {
    return {};
  }
}

/// The font in `file`, or null when there is no file or it cannot be loaded now (it was a font when it was
/// named). MuPDF asks for fonts on the engine's one context, which `Mu` calls with.
fz_font* Load(const std::string& file) noexcept {
  if (file.empty()) return nullptr;
  const char* name = file.c_str();
  try {
    return Mu([&](fz_context* ctx) { return fz_new_font_from_file(ctx, nullptr, name, 0, 0); });
  } catch (...) {
    return nullptr;
  }
}

/// The installed font `found`, under the name that the document gives it (as MuPDF's own stand-ins are), or null.
fz_font* Load(const std::optional<SystemFont>& found, const char* name) noexcept {
  if (!found) return nullptr;
  try {
    return Mu([&](fz_context* ctx) { return MuFontOf(ctx, *found, name); });
  } catch (...) {
    return nullptr;
  }
}

/// The installed font that stands in for `name` (of the CJK `ordering`, else -1), or null. Nothing may be thrown
/// through MuPDF's frames.
fz_font* LoadInstalled(const char* name, bool bold, bool italic, int ordering = -1) noexcept {
  if (!name || !*name) return nullptr;
  try {
    return Load(InstalledFontNamed(name, bold, italic, ordering), name);
  } catch (...) {
    return nullptr;
  }
}

/// An installed font of the script of `ordering`, or null.
fz_font* LoadInstalledScript(const char* name, int ordering, bool serif) noexcept {
  try {
    return Load(InstalledFontOfOrdering(ordering, serif), name);
  } catch (...) {
    return nullptr;
  }
}

/// A font that a document does not embed: the script's substitute for its name, else the installed font of that
/// name, else MuPDF's own.
fz_font* LoadNamed(fz_context*, const char* name, int bold, int italic, int) {
  if (fz_font* font = Load(FileFor(name, -1))) return font;
  return LoadInstalled(name, bold != 0, italic != 0);
}

/// The settings' ordering of MuPDF's, whose orderings are CNS, GB, Japan and Korea (the settings' have Japan twice,
/// as Japan1 and Japan2).
int OrderingOf(int ordering) {
  switch (ordering) {
    case FZ_ADOBE_CNS: return VEZ_e_CNS1;
    case FZ_ADOBE_GB: return VEZ_e_GB1;
    case FZ_ADOBE_JAPAN: return VEZ_e_Japan1;
    case FZ_ADOBE_KOREA: return VEZ_e_Korea1;
    default: return -1;
  }
}

/// A CJK font that a document does not embed: the script's substitute for its name or its ordering, else the
/// installed font of its name, else an installed font of its script, else MuPDF's own.
fz_font* LoadCjk(fz_context*, const char* name, int ordering, int serif) {
  const int ours = OrderingOf(ordering);
  std::string file = FileFor(name, ours);
  if (file.empty() && ours == VEZ_e_Japan1) file = FileFor(name, VEZ_e_Japan2);
  if (fz_font* font = Load(file)) return font;
  if (fz_font* font = LoadInstalled(name, false, false, ours)) return font;
  return ours < 0 ? nullptr : LoadInstalledScript(name, ours, serif != 0);
}

}  // namespace

void InstallFontSubstitution(fz_context* ctx) { fz_install_load_system_font_funcs(ctx, LoadNamed, LoadCjk, nullptr); }

}  // namespace quire::engine
