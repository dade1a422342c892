// Fonts found by name through fontconfig: the file of the best match for a family, weight and slant, and its face;
// and the families of the installed fonts.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <new>

#include "engine/core/strings.h"
#include "engine/fonts/installed.h"

namespace quire::engine {
namespace {

std::u16string FaceName(const VEZ_LogFont& logfont) {
  std::u16string name;
  for (const uint16_t unit : logfont.face_name) {
    if (unit == 0) break;
    name.push_back(static_cast<char16_t>(unit));
  }
  if (name.size() == std::size(logfont.face_name)) throw Failure("the LOGFONT's face name is not terminated");
  return name;
}

/// Lowercase, without blanks: how family names are compared.
std::string Folded(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c != ' ') folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded;
}

/// fontconfig's configuration with its fonts, loaded at the first lookup and kept until the process ends: loading it
/// costs about as much as the lookups of a whole document.
FcConfig* Config() {
  static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                            FcConfigDestroy);
  if (!config) throw Failure("fontconfig cannot be set up");
  return config.get();
}

}  // namespace

SystemFont SystemFontFile(const VEZ_LogFont& logfont) {
  const std::string family = Utf8(FaceName(logfont));
  if (family.empty()) throw Failure("the LOGFONT names no face");
  FcConfig* config = Config();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) throw Failure("out of memory");
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, logfont.weight >= 700 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, logfont.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  int index = 0;
  bool same_family = false;  // fontconfig always answers something: a font of another family is not the one asked for
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcChar8* name = nullptr;
    for (int i = 0; !same_family && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      same_family = Folded(reinterpret_cast<char*>(name)) == Folded(family);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  if (path.empty() || !same_family) {
    throw Failure("no installed font has the face name '" + family + "'");
  }
  // The index's upper half names an instance of a variable font, whose file is the face's own.
  return {FontFileAt(path), static_cast<unsigned>(index) & 0xFFFF};
}

std::vector<InstalledFamily> ListInstalledFamilies() {
  FcConfig* config = Config();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = nullptr;
  if (pattern && wanted) {
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    fonts = FcFontList(config, pattern, wanted);
  }
  // fontconfig lists no code pages: where a CJK font has no installed one of its name, MuPDF's own serve.
  std::vector<InstalledFamily> listed;
  bool made = fonts != nullptr;
  try {
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
      FcChar8* name = nullptr;
      for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k) {
        listed.push_back({reinterpret_cast<char*>(name), 0});  // every name of it, in every language
      }
    }
  } catch (const std::bad_alloc&) {
    made = false;
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (wanted) FcObjectSetDestroy(wanted);
  if (pattern) FcPatternDestroy(pattern);
  if (!made) throw Failure("fontconfig cannot list the installed fonts");
  return listed;
}

}  // namespace quire::engine
