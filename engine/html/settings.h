// The settings of the converter, of one page, of a proxy and of a contents page, as the engine keeps them. Each
// record owns its texts; a page queued takes a copy of its settings, so that later changes do not reach it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handles.h"
#include "engine/core/trap.h"
#include "engine/html/browser.h"
#include "vez/html.h"

namespace quire::engine::html {

/// One page's settings as they were set. `smart_shrinking`, `plugins`, `produce_forms` and `stop_slow_scripts` are
/// kept and change nothing (vez/html.h says why for each).
struct PageSettings {
  bool print_background = true, load_images = true, javascript = true, smart_shrinking = true, print_media_type = true,
       plugins = true;
  int minimum_font_size = 0;  // CSS pixels; 0: the browser's own
  std::string default_encoding, user_style_sheet;
  bool include_in_outline = true;
  Credentials login;
  int javascript_delay_ms = 0;
  double zoom = 1.0;
  bool block_local_files = true, stop_slow_scripts = true, debug_javascript = false;
  int load_error_handling = VEZ_HTML2PDF_e_abort;
  bool external_links = true, internal_links = true, produce_forms = true;
  std::optional<Proxy> proxy;
};

struct ContentsSettings {
  bool dotted_lines = true, links = true;
  std::string caption = "Table of Contents";
  int level_indentation = 12;  // points a level
  double text_size_shrink = 0.9;
  std::string xsl;  // kept: nothing applies it
};

class PageSettingsEntity final : public Entity {
 public:
  PageSettings settings;
};

class ProxyEntity final : public Entity {
 public:
  Proxy proxy;
};

class ContentsSettingsEntity final : public Entity {
 public:
  ContentsSettings settings;
};

/// A length of paper or margin in points, from a number and a unit (mm, cm, in, pt, px; none: mm). `what` names
/// it in the failure.
double PointsOf(std::string_view text, const char* what);

}  // namespace quire::engine::html

namespace quire::engine {

template <>
struct HandleTraits<VEZ_HTML2PDF_WebPageSettings> {
  using Entity = html::PageSettingsEntity;
  static constexpr Kind kKind = Kind::kWebPageSettings;
  static constexpr const char* kName = "web page settings";
};
template <>
struct HandleTraits<VEZ_HTML2PDF_Proxy> {
  using Entity = html::ProxyEntity;
  static constexpr Kind kKind = Kind::kWebProxy;
  static constexpr const char* kName = "proxy";
};
template <>
struct HandleTraits<VEZ_HTML2PDF_TOCSettings> {
  using Entity = html::ContentsSettingsEntity;
  static constexpr Kind kKind = Kind::kTocSettings;
  static constexpr const char* kName = "contents settings";
};

}  // namespace quire::engine

/// What the setters of the records share.
namespace quire::engine::html::records {

template <typename Handle, typename Change>
VEZ_Status Set(const char* function, Handle handle, Change change) {
  return Trap(function, [&] { change(Lookup(handle)); });
}

template <typename Handle, typename Entity>
VEZ_Status Create(const char* function, Handle* out) {
  return Trap(function, [&] { *out = Register<Handle>(std::make_unique<Entity>()); });
}

template <typename Handle>
VEZ_Status Destroy(const char* function, Handle handle) {
  return Trap(function, [&] { Unregister(handle); });
}

inline std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

inline int Within(int value, int low, int high, const char* what) {
  if (value < low || value > high) {
    throw Failure(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                  std::to_string(high));
  }
  return value;
}

}  // namespace quire::engine::html::records
