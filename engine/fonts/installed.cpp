#include "engine/fonts/installed.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "engine/core/strings.h"
#include "vez/engine.h"

namespace quire::engine {
namespace {

/// Lowercase ASCII, without blanks, hyphens or underscores: how the names of families are compared, so that
/// "TimesNewRoman" is "Times New Roman".
std::string Folded(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded;
}

/// The installed families by their folded names, listed once, when first asked for.
struct Index {
  std::map<std::string, InstalledFamily> families;
};

const Index& TheIndex() {
  static const Index index = [] {
    Index made;
    for (InstalledFamily& family : ListInstalledFamilies()) {
      std::string key = Folded(family.name);
      made.families.emplace(std::move(key), std::move(family));  // the first of two that fold alike
    }
    return made;
  }();
  return index;
}

bool EndsWith(std::string_view text, std::string_view end) { return text.size() > end.size() && text.ends_with(end); }

/// The folded family names that a PDF font name may mean, most likely first: the name before a style given
/// after a comma ("Arial,Bold") or a hyphen ("Arial-BoldMT"), each also without a PostScript ending ("ArialMT",
/// "TimesNewRomanPSMT") and without a style written into it ("ArialBold").
std::vector<std::string> FamiliesMeant(std::string_view name) {
  std::vector<std::string> bases;
  const std::size_t comma = name.find(',');
  if (comma != std::string_view::npos) {
    bases.push_back(Folded(name.substr(0, comma)));
  } else {
    bases.push_back(Folded(name));
    if (const std::size_t hyphen = name.rfind('-'); hyphen != std::string_view::npos && hyphen > 0) {
      bases.push_back(Folded(name.substr(0, hyphen)));
    }
  }
  std::vector<std::string> meant;
  for (const std::string& base : bases) {
    meant.push_back(base);
    for (const std::string_view ending : {"psmt", "mt", "ps"}) {
      if (EndsWith(base, ending)) meant.push_back(base.substr(0, base.size() - ending.size()));
    }
    for (const std::string_view style : {"bolditalic", "boldoblique", "bold", "italic", "oblique", "regular"}) {
      if (EndsWith(base, style)) meant.push_back(base.substr(0, base.size() - style.size()));
    }
  }
  return meant;
}

bool Says(std::string_view name, std::initializer_list<std::string_view> words) {
  const std::string folded = Folded(name);
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return folded.find(word) != std::string::npos; });
}

/// The standard 14 fonts by their families: the engine's own are those fonts, with their metrics.
bool IsStandard(const std::string& family) {
  static constexpr std::array<std::string_view, 6> kStandard = {"helvetica", "times",  "timesroman",
                                                                "courier",   "symbol", "zapfdingbats"};
  return std::find(kStandard.begin(), kStandard.end(), family) != kStandard.end();
}

/// The installed font of `family`, bold and italic as asked; none when the system does not give it after all.
std::optional<SystemFont> Read(const InstalledFamily& family, bool bold, bool italic) {
  VEZ_LogFont logfont{};
  logfont.weight = bold ? 700 : 400;
  logfont.italic = italic ? 1 : 0;
  const std::u16string face = Utf16(family.name);
  if (face.size() >= std::size(logfont.face_name)) return std::nullopt;  // GDI has no such name either
  std::copy(face.begin(), face.end(), logfont.face_name);
  try {
    return SystemFontFile(logfont);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

/// The code page of each CJK ordering, as a bit of an OS/2 table's ulCodePageRange1.
std::uint32_t CodePageOf(int ordering) {
  switch (ordering) {
    case VEZ_e_Japan1:
    case VEZ_e_Japan2: return 1u << 17;  // 932
    case VEZ_e_GB1: return 1u << 18;     // 936
    case VEZ_e_Korea1: return 1u << 19;  // 949
    case VEZ_e_CNS1: return 1u << 20;    // 950
    default: return 0;
  }
}

}  // namespace

std::string_view Untagged(std::string_view name) {
  const bool tagged = name.size() > 7 && name[6] == '+' &&
                      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
  return tagged ? name.substr(7) : name;
}

std::optional<SystemFont> InstalledFontNamed(const std::string& name, bool bold, bool italic, int ordering) {
  const std::string_view given = Untagged(name);
  const std::vector<std::string> meant = FamiliesMeant(given);
  if (std::any_of(meant.begin(), meant.end(), IsStandard)) return std::nullopt;
  bold = bold || Says(given, {"bold", "black", "heavy", "demi"});
  italic = italic || Says(given, {"italic", "oblique"});
  const Index& index = TheIndex();
  for (const std::string& family : meant) {
    if (const auto found = index.families.find(family); found != index.families.end()) {
      const std::uint32_t code_pages = found->second.code_pages, wanted = CodePageOf(ordering);
      if (code_pages != 0 && wanted != 0 && !(code_pages & wanted)) return std::nullopt;
      return Read(found->second, bold, italic);
    }
  }
  return std::nullopt;
}

std::optional<SystemFont> InstalledFontOfOrdering(int ordering, bool serif) {
  const std::uint32_t code_page = CodePageOf(ordering);
  if (!code_page) return std::nullopt;
  // The fonts that Windows itself has for each script, serif ones first, as a document's look asks.
  static const std::map<int, std::array<std::vector<std::string_view>, 2>> kKnown = {
      {VEZ_e_GB1, {{{"microsoftyahei", "simhei", "dengxian"}, {"simsun", "nsimsun", "fangsong", "kaiti"}}}},
      {VEZ_e_CNS1, {{{"microsoftjhenghei"}, {"pmingliu", "mingliu"}}}},
      {VEZ_e_Japan1, {{{"yugothic", "meiryo", "msgothic", "mspgothic"}, {"yumincho", "msmincho", "mspmincho"}}}},
      {VEZ_e_Japan2, {{{"yugothic", "meiryo", "msgothic", "mspgothic"}, {"yumincho", "msmincho", "mspmincho"}}}},
      {VEZ_e_Korea1, {{{"malgungothic", "gulim", "dotum"}, {"batang", "gungsuh"}}}},
  };
  const Index& index = TheIndex();
  const auto covers = [&](const InstalledFamily& family) { return (family.code_pages & code_page) != 0; };
  const auto& known = kKnown.at(ordering);
  for (const auto& look : {known[serif ? 1 : 0], known[serif ? 0 : 1]}) {
    for (const std::string_view name : look) {
      const auto found = index.families.find(std::string(name));
      if (found != index.families.end() && covers(found->second)) {
        if (auto font = Read(found->second, false, false)) return font;
      }
    }
  }
  for (const auto& [key, family] : index.families) {
    if (covers(family)) {
      if (auto font = Read(family, false, false)) return font;
    }
  }
  return std::nullopt;
}

fz_font* MuFontOf(fz_context* ctx, const SystemFont& found, const char* name) {
  fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(found.bytes.data()),
                                                     found.bytes.size());
  fz_font* font = nullptr;
  fz_try(ctx) { font = fz_new_font_from_buffer(ctx, name, buffer, static_cast<int>(found.face), 0); }
  fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
  fz_catch(ctx) { fz_rethrow(ctx); }
  return font;
}

}  // namespace quire::engine
