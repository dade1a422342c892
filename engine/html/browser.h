// A headless browser driven over its debugging pipe: it loads pages and prints them to PDF.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quire::engine::html {

struct Credentials {
  std::string user, password;  // UTF-8; an empty user: none
};

struct Proxy {
  int type = 0;  // 0 default (the system's, or none), 1 none, 2 http, 3 socks5
  std::string host;
  int port = 0;
  Credentials login;
};

/// How one page is loaded and printed: what the page settings and the converter set, already in the browser's terms.
struct PageJob {
  enum class Source { url, html } source = Source::url;
  std::string text;  // the URL (the caller makes a local path a file:// URL) or the HTML, UTF-8
  bool print_background = true, load_images = true, javascript = true, print_media_type = true;
  int minimum_font_size = 0;                       // 0: the browser's own
  std::string default_encoding, user_style_sheet;  // the style sheet: a path or a URL, as the setting gives it
  int javascript_delay_ms = 0;
  double zoom = 1.0;              // the browser takes 0.1 to 2, and 0 or less as 1
  bool block_local_files = true;  // a remote page never reaches file:// whatever this says
  Credentials login;              // sent only to the page's own origin, on its challenge
  std::optional<Proxy> proxy;
  // Paper (upright: `landscape` turns it) and margins, in points.
  double paper_width = 612, paper_height = 792, margin_top = 0, margin_bottom = 0, margin_left = 0, margin_right = 0;
  bool landscape = false;
  bool outline = false;  // ask the browser for an outline of the headings
};

struct Printed {
  std::string pdf;                   // the printed PDF's bytes; empty when it failed
  int http_status = 0;               // of the main resource; 0 when none came (a file, HTML text, no answer)
  std::string failure;               // empty when the page loaded and printed; else why, for the log (never a
                                     // password)
  std::vector<std::string> console;  // what the page's scripts wrote to the console
};

struct LaunchOptions {
  std::filesystem::path program;             // the browser; empty: FindBrowser's
  std::filesystem::path cookie_jar;          // empty: none; else cookies are loaded from it before the first page and
                                             // written back, owner-only, when the browser ends
  std::chrono::milliseconds timeout{30000};  // for each page; QUIRE_HTML_TIMEOUT (milliseconds) overrides it
};

/// A running browser with a throw-away profile; the destructor ends it and removes the profile, whatever happened.
class Browser {
 public:
  /// Throws Failure with a reason when no browser is found or it does not start, or the cookie jar is not ours to
  /// read.
  static std::unique_ptr<Browser> Start(const LaunchOptions& options);
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  /// Loads and prints one page. Never throws for a page's own failure (a load error, an HTTP status of 400 or
  /// more, a time-out): that is in Printed, whose `pdf` then still holds what could be printed (the error page,
  /// the page that answered 404), or nothing after a time-out. Throws Failure when the browser itself is gone.
  Printed Print(const PageJob& job);
  /// Ends the browser and writes the cookie jar back; throws Failure when the jar cannot be written. The
  /// destructor does the same where this was not called, but can tell no one of a jar that it could not write.
  void Close();

 private:
  struct State;
  explicit Browser(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

/// Whether `host` is a name or an address that a proxy may have: letters, digits, dots and hyphens, and the colons
/// and brackets of an IPv6 address. Nothing else, so that the browser never reads more rules into it.
bool IsHostName(std::string_view host);

/// The browser that `module_path` names (a file, or a folder holding one), else one on PATH (chromium,
/// chromium-browser, google-chrome, microsoft-edge...), else on Windows where Edge and Chrome install. None: an
/// empty path.
std::filesystem::path FindBrowser(const std::filesystem::path& module_path);

}  // namespace quire::engine::html
