// The settings of one page, whose setters check each value and keep it, and the lengths of paper and margins.
#include "engine/html/settings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"

namespace quire::engine::html {

// Reads a number, then optional blanks and a unit: "1 in" gives 72, "20px" gives 15, and a bare
// "10" counts as millimetres, about 28.35. Only spaces and tabs are trimmed, and units are matched
// in lower case.
double PointsOf(std::string_view text, const char* what) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  double number = 0;
  // from_chars ignores the locale, so the decimal sign is always a point, and it stops at the
  // first character that is not part of the number; `end` is where the unit begins.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars also accepts "inf" and "nan", which the test for a finite number turns away. Zero
  // is allowed.
  if (error != std::errc{} || !std::isfinite(number) || number < 0) {
    throw Failure(std::string(what) + " '" + std::string(text) + "' is not a length such as 10mm, 1in or 72pt");
  }
  std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
  while (!unit.empty() && blank(unit.front())) unit.remove_prefix(1);
  struct Unit {
    std::string_view name;
    double points;
  };
  // Points in one unit: an inch is 72 points, 25.4 mm or 96 CSS pixels, so a pixel is 72 / 96 =
  // 0.75. The empty name makes millimetres the default.
  static constexpr Unit kUnits[] = {{"", 72 / 25.4}, {"mm", 72 / 25.4}, {"cm", 72 / 2.54},
                                    {"in", 72},      {"pt", 1},         {"px", 0.75}};
  for (const Unit& known : kUnits) {
    if (unit == known.name) return number * known.points;
  }
  throw Failure(std::string(what) + " '" + std::string(text) + "' has the unit '" + std::string(unit) +
                "', not mm, cm, in, pt or px");
}

}  // namespace quire::engine::html

using namespace quire::engine;
using namespace quire::engine::html;
using namespace quire::engine::html::records;

// One page's settings.

VEZ_Status VEZ_HTML2PDF_WebPageSettingsCreate(VEZ_HTML2PDF_WebPageSettings* out) {
  // The new record starts with the defaults that `PageSettings` gives its members.
  return Create<VEZ_HTML2PDF_WebPageSettings, PageSettingsEntity>(__func__, out);
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsDestroy(VEZ_HTML2PDF_WebPageSettings settings) {
  return Destroy(__func__, settings);
}

// Makes one exported setter for each flag. Any value but 0 counts as true, and `__func__` expands
// within each setter, so `Set` is given that setter's own name.
#define QUIRE_PAGE_FLAG(Name, field)                                                                     \
  VEZ_Status VEZ_HTML2PDF_WebPageSettingsSet##Name(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on) { \
    return Set(__func__, settings, [&](PageSettingsEntity& held) { held.settings.field = on != 0; });    \
  }
QUIRE_PAGE_FLAG(PrintBackground, print_background)
QUIRE_PAGE_FLAG(LoadImages, load_images)
QUIRE_PAGE_FLAG(AllowJavaScript, javascript)
QUIRE_PAGE_FLAG(SmartShrinking, smart_shrinking)
QUIRE_PAGE_FLAG(PrintMediaType, print_media_type)
QUIRE_PAGE_FLAG(AllowPlugins, plugins)
QUIRE_PAGE_FLAG(IncludeInOutline, include_in_outline)
QUIRE_PAGE_FLAG(BlockLocalFileAccess, block_local_files)
QUIRE_PAGE_FLAG(StopSlowScripts, stop_slow_scripts)
QUIRE_PAGE_FLAG(DebugJavaScriptOutput, debug_javascript)
QUIRE_PAGE_FLAG(ExternalLinks, external_links)
QUIRE_PAGE_FLAG(InternalLinks, internal_links)
QUIRE_PAGE_FLAG(ProduceForms, produce_forms)
#undef QUIRE_PAGE_FLAG

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetMinimumFontSize(VEZ_HTML2PDF_WebPageSettings settings, int32_t size) {
  return Set(__func__, settings, [&](PageSettingsEntity& held) {
    // `Within` throws before the assignment, so a size of 73 leaves the earlier one in place. 0 is
    // allowed and stands for the browser's own minimum.
    held.settings.minimum_font_size = Within(size, 0, 72, "a minimum font size of");
  });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetDefaultEncoding(VEZ_HTML2PDF_WebPageSettings settings, VEZ_UString encoding) {
  // Kept as UTF-8 in the record; the name of the encoding is not checked here.
  return Set(__func__, settings,
             [&](PageSettingsEntity& held) { held.settings.default_encoding = Utf8(TextOf(encoding)); });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetUserStyleSheet(VEZ_HTML2PDF_WebPageSettings settings, VEZ_UString sheet) {
  return Set(__func__, settings,
             [&](PageSettingsEntity& held) { held.settings.user_style_sheet = Utf8(TextOf(sheet)); });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetUsername(VEZ_HTML2PDF_WebPageSettings settings, VEZ_UString user) {
  // User and password are set apart from each other, and setting one leaves the other as it was.
  return Set(__func__, settings, [&](PageSettingsEntity& held) { held.settings.login.user = Utf8(TextOf(user)); });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetPassword(VEZ_HTML2PDF_WebPageSettings settings, VEZ_UString password) {
  return Set(__func__, settings,
             [&](PageSettingsEntity& held) { held.settings.login.password = Utf8(TextOf(password)); });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetJavaScriptDelay(VEZ_HTML2PDF_WebPageSettings settings, int32_t delay) {
  return Set(__func__, settings, [&](PageSettingsEntity& held) {
    // In milliseconds, so the upper limit is ten minutes; 0 means no delay.
    held.settings.javascript_delay_ms = Within(delay, 0, 600000, "a script delay of");
  });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetZoom(VEZ_HTML2PDF_WebPageSettings settings, double zoom) {
  return Set(__func__, settings, [&](PageSettingsEntity& held) {
    // 0 is taken as "not set" and becomes 1, ahead of the range check that would refuse it.
    if (zoom == 0) zoom = 1;
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    // 2.5 throws and the old zoom stays.
    if (!(zoom >= 0.1 && zoom <= 2)) throw Failure("a zoom of " + Decimal(zoom) + " is outside 0.1 to 2");
    held.settings.zoom = zoom;
  });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetLoadErrorHandling(VEZ_HTML2PDF_WebPageSettings settings, int32_t handling) {
  return Set(__func__, settings, [&](PageSettingsEntity& held) {
    // Checked against the first and last constants, so those between them must stay consecutive;
    // the message spells out the same numbers and has to change with them.
    if (handling < VEZ_HTML2PDF_e_abort || handling > VEZ_HTML2PDF_e_ignore) {
      throw Failure("there is no load error handling " + std::to_string(handling) + ": 0 aborts, 1 skips, 2 ignores");
    }
    held.settings.load_error_handling = handling;
  });
}

VEZ_Status VEZ_HTML2PDF_WebPageSettings_SetProxy(VEZ_HTML2PDF_WebPageSettings settings, VEZ_HTML2PDF_Proxy proxy) {
  // The page keeps its own copy of the proxy's values, so changing the proxy record later does not
  // alter this page; call this again to take the change over.
  return Set(__func__, settings, [&](PageSettingsEntity& held) { held.settings.proxy = Lookup(proxy).proxy; });
}
