// What the converter asks of the browser: which browser, the URL of each page of the queue, and its settings in the
// browser's terms; and how a page is named in the log, without a login that its URL may carry.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/documents/support.h"
#include "engine/html/browser_rules.h"
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

// Turns a queued item and the converter's options into the PageJob that the browser prints, and
// words the names and errors that reach the log. JobOf sends the text of a URL item through UrlOf,
// which asks SchemeOf whether it is an address or a path on disk. ChooseBrowser settles which
// program is started, before the first job is made. What cannot be used is thrown as a Stop, whose
// reason ends the conversion.
std::string SchemeOf(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon < 2) return {};  // None, or a drive letter.
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A character that no scheme may hold means a path: 'notes/a:b.html' fails at the slash and so
    // has no scheme.
    if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.') || (i == 0 && !std::isalpha(c))) return {};
  }
  std::string scheme = text.substr(0, colon);
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

/// A URL of the browser's for what a script queued: a URL as it is, a path as a file URL.
std::string UrlOf(const std::string& text) {
  const std::string scheme = SchemeOf(text);
  if (scheme == "http" || scheme == "https" || scheme == "file" || scheme == "data") return text;
  if (!scheme.empty()) throw Stop{"'" + scheme + ":' addresses are not loaded: only http, https, file and data"};
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(FileSystemPath(text), error);
  if (error) throw Stop{"the path '" + text + "' cannot be made absolute: " + error.message()};
  // The generic form has forward slashes on Windows too, and its UTF-8 bytes are what the loop
  // below escapes.
  const std::u8string generic = path.generic_u8string();
  std::string url = "file://";
  if (generic.empty() || generic.front() != u8'/') url += '/';  // C:/... on Windows
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char8_t c8 : generic) {
    const auto c = static_cast<unsigned char>(c8);
    // The colon stays for a drive letter. '%', '#' and '?' are escaped, or the browser would read
    // them as an escape, a fragment or a query.
    if (std::isalnum(c) || std::string_view("/-._~:").find(static_cast<char>(c)) != std::string_view::npos) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // The high four bits, then the low four: a space, 0x20, becomes %20, and é, two bytes in
      // UTF-8, becomes %C3%A9.
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace

std::string Describe(const Item& item, std::size_t index) {
  std::string number = "page " + std::to_string(index + 1);
  switch (item.kind) {
    case Item::Kind::url: return number + " (" + Shown(item.text) + ")";
    case Item::Kind::html: return number + " (HTML text)";
    case Item::Kind::contents: return number + " (contents)";
  }
  return number;
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path ChooseBrowser() {
  const std::filesystem::path& named = ModulePath();
  std::error_code error;
  // Tells a path with nothing at it from a folder that holds no browser. Once a module path is
  // named, FindBrowser looks nowhere else.
  if (!named.empty() && !std::filesystem::exists(named, error)) {
    throw Stop{"no browser: nothing is at the module path '" + Utf8Of(named) + "'"};
  }
  std::filesystem::path program = FindBrowser(named);
  if (program.empty()) {
    throw Stop{named.empty() ? "no browser: none of Chromium, Chrome or Edge was found; name one with SetModulePath"
                             : "no browser: the module path '" + Utf8Of(named) + "' holds none"};
  }
  return program;
}

PageJob JobOf(const Options& options, const Item& item, bool outline) {
  const PageSettings& page = item.page;
  PageJob job;
  // Each kind but url goes as HTML text; PrintContents hands in its pages as html items.
  job.source = item.kind == Item::Kind::url ? PageJob::Source::url : PageJob::Source::html;
  job.text = item.kind == Item::Kind::url ? UrlOf(item.text) : item.text;
  job.print_background = page.print_background;
  job.load_images = page.load_images;
  job.javascript = page.javascript;
  job.print_media_type = page.print_media_type;
  job.minimum_font_size = page.minimum_font_size;
  job.default_encoding = page.default_encoding;
  job.user_style_sheet = page.user_style_sheet;
  job.javascript_delay_ms = page.javascript_delay_ms;
  job.zoom = page.zoom;
  job.block_local_files = page.block_local_files;
  job.login = page.login;
  job.proxy = page.proxy;
  // Paper and margins come from the options, not the item, so contents pages get the same ones.
  job.paper_width = options.paper_width;
  job.paper_height = options.paper_height;
  job.margin_top = options.margin_top;
  job.margin_bottom = options.margin_bottom;
  job.margin_left = options.margin_left;
  job.margin_right = options.margin_right;
  job.landscape = options.landscape;
  job.outline = outline;
  return job;
}

}  // namespace quire::engine::html
