// Library-wide set-up: start, end, version, and the settings that the other parts of the engine read. Each setter
// checks what can be checked now and keeps nothing that fails its check.
#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/settings/settings.h"

namespace quire::engine {
namespace {

namespace fs = std::filesystem;

Settings& Current() {
  static Settings* const settings = new Settings;  // Lives to the end, like the handles.
  return *settings;
}

fs::path PathFrom(VEZ_UString text) { return FileSystemPath(Utf8(TextOf(text))); }

std::string Shown(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

/// Whether there is a file at `path`: false when there is none; a `Failure` when there is one that FreeType
/// cannot load as a font.
bool IsFontFile(const fs::path& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return false;
  const std::string file = Shown(path);  // MuPDF opens UTF-8 names on every system.
  const char* name = file.c_str();
  try {
    Mu([&](fz_context* ctx) { fz_drop_font(ctx, fz_new_font_from_file(ctx, nullptr, name, 0, 0)); });
  } catch (const Failure& failure) {
    throw Failure(file + " is no font: " + failure.what());
  }
  return true;
}

/// The profile at `path` for device colours of `space` ("RGB " or "CMYK", as an ICC header names them), or a
/// `Failure` that says why it cannot be one. An empty path is the engine's own profile.
fs::path Profile(VEZ_UString text, const char (&space)[5]) {
  fs::path path = PathFrom(text);
  if (path.empty()) return path;
  std::error_code error;
  std::ifstream file;
  if (fs::is_regular_file(path, error)) file.open(path, std::ios::binary);
  if (!file.is_open()) throw Failure("no profile can be read at " + Shown(path));
  // The header's first 128 bytes: the colour space of the data at 16, and the signature "acsp" at 36.
  char header[128] = {};
  if (!file.read(header, sizeof header)) throw Failure(Shown(path) + " is too short to be an ICC profile");
  if (!std::equal(header + 36, header + 40, "acsp")) throw Failure(Shown(path) + " is no ICC profile");
  if (!std::equal(header + 16, header + 20, space)) {
    const auto name = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
    throw Failure(Shown(path) + " is a profile of " + name(std::string(header + 16, 4)) + " colours, not of " +
                  name(space));
  }
  return path;
}

/// Puts the substitutes in force: MuPDF asks for each font that a document does not embed when it loads it, and
/// keeps the fonts that documents have loaded in its store, which this empties, so that the next page drawn loads
/// them again.
void UseSubstitutes() {
  Mu([](fz_context* ctx) { fz_empty_store(ctx); });
}

}  // namespace

const Settings& TheSettings() { return Current(); }

fs::path SubstituteFont(const std::string& name, int ordering) {
  const Settings& settings = Current();
  if (const auto found = settings.named_fonts.find(name); found != settings.named_fonts.end()) return found->second;
  if (ordering >= 0 && ordering < kOrderings) return settings.cjk_fonts[ordering];
  return {};
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFEngineInitialize(void) {
  return Trap(__func__, [&] { Context(); });
}

VEZ_Status VEZ_PDFEngineTerminate(void) {
  return Trap(__func__, [&] {
    TheHandles().Clear();
    Mu([](fz_context* ctx) { fz_empty_store(ctx); });
  });
}

VEZ_Status VEZ_PDFEngineGetVersion(double* out) {
  return Trap(__func__, [&] { *out = kVersion; });
}

VEZ_Status VEZ_PDFEngineSetResourcesPath(VEZ_UString path, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    fs::path folder = PathFrom(path);
    *out = IsFolder(folder);
    if (*out) Current().resources = std::move(folder);
  });
}

VEZ_Status VEZ_PDFEngineGetResourcesPath(VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(Current().resources.u16string()); });
}

VEZ_Status VEZ_PDFEngineSetTempPath(VEZ_UString path, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    fs::path folder = PathFrom(path);
    *out = IsFolder(folder);
    if (*out) Current().temporary = std::move(folder);
  });
}

VEZ_Status VEZ_PDFEngineAddFontSubst(int32_t ordering, VEZ_UString font_path, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    if (ordering < 0 || ordering >= kOrderings) throw Failure("there is no CJK ordering " + std::to_string(ordering));
    fs::path font = PathFrom(font_path);
    *out = IsFontFile(font);
    if (*out) {
      Current().cjk_fonts[ordering] = std::move(font);
      UseSubstitutes();
    }
  });
}

VEZ_Status VEZ_PDFEngineAddFontSubstFromName(const char* font_name, VEZ_UString font_path, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    if (!font_name || !*font_name) throw Failure("the font name is empty");
    fs::path font = PathFrom(font_path);
    *out = IsFontFile(font);
    if (*out) {
      Current().named_fonts.insert_or_assign(font_name, std::move(font));
      UseSubstitutes();
    }
  });
}

VEZ_Status VEZ_PDFEngineSetDefaultDiskCachingEnabled(VEZ_Bool enabled) {
  return Trap(__func__, [&] { Current().disk_caching = enabled != 0; });
}

VEZ_Status VEZ_PDFEngineSetDefaultDeviceRGBProfile(VEZ_UString path) {
  return Trap(__func__, [&] { Current().rgb_profile = Profile(path, "RGB "); });
}

VEZ_Status VEZ_PDFEngineSetDefaultDeviceCMYKProfile(VEZ_UString path) {
  return Trap(__func__, [&] { Current().cmyk_profile = Profile(path, "CMYK"); });
}

VEZ_Status VEZ_PDFEngineSetColorManagement(int32_t cms) {
  return Trap(__func__, [&] {
    if (cms != VEZ_e_lcms && cms != VEZ_e_icm && cms != VEZ_e_no_cms) {
      throw Failure("there is no colour management system " + std::to_string(cms));
    }
    Current().color_management = cms;
  });
}

}  // extern "C"
