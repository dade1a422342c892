// The browser's life: started with a throw-away profile, given one browser context and one target per page, and
// ended with everything that it started, whatever happened.
#include "engine/html/browser.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/html/browser_cookies.h"
#include "engine/html/browser_page.h"
#include "engine/html/devtools.h"
#include "engine/html/process.h"

namespace quire::engine::html {
namespace {

/// How long the browser has to start and to answer what is no page's work (making and closing targets).
constexpr auto kBrowserTime = std::chrono::seconds(20);

std::chrono::milliseconds PageTime(std::chrono::milliseconds given) {
  if (const char* text = std::getenv("QUIRE_HTML_TIMEOUT"); text && *text) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (*end == '\0' && value > 0) return std::chrono::milliseconds(value);
  }
  return given.count() > 0 ? given : std::chrono::milliseconds(30000);
}

/// The preferences that apply to the whole profile, and so to every page that it loads.
struct Preferences {
  int minimum_font_size = 0;
  std::string default_encoding;
  bool operator==(const Preferences&) const = default;
};

/// Why the browser cannot be given this proxy, or nothing. Its host is a name or an address, and nothing that the
/// browser's proxy rules would read as more rules.
std::string ProxyFault(const Proxy& proxy) {
  if (proxy.type != 2 && proxy.type != 3) return {};
  if (!IsHostName(proxy.host)) return "the proxy's host '" + proxy.host + "' is no host name or address";
  if (proxy.port < 1 || proxy.port > 65535)
    return "the proxy's port " + std::to_string(proxy.port) + " is not 1 to 65535";
  return {};
}

/// The proxy as the browser context takes it: a server and the hosts that go around it.
Json ProxyOf(const Proxy& proxy) {
  if (proxy.type == 1) return {{"proxyServer", "direct://"}};
  if (proxy.type != 2 && proxy.type != 3) return Json::object();
  std::string host =
      proxy.host.find(':') != std::string::npos && proxy.host[0] != '[' ? "[" + proxy.host + "]" : proxy.host;
  std::string server = (proxy.type == 2 ? "http://" : "socks5://") + host + ":" + std::to_string(proxy.port);
  // Nothing goes around a proxy that was asked for, not even this machine's own addresses.
  return {{"proxyServer", server}, {"proxyBypassList", "<-loopback>"}};
}

}  // namespace

bool IsHostName(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

struct Browser::State {
  LaunchOptions options;
  std::filesystem::path program;
  std::chrono::milliseconds page_time{};
  std::optional<Json> cookies;  // the jar's cookies, as the last page left them
  Preferences preferences;
  bool closed = false;
  ScratchDirectory profile;
  std::unique_ptr<Process> process;
  std::unique_ptr<DevTools> devtools;
  PageLoad* page = nullptr;  // the page whose events come

  void Launch(const Preferences& wanted);
  void Stop() noexcept;
  Printed Load(const PageJob& job);
  Json Call(const std::string& method, const Json& params, Clock::time_point deadline) {
    return devtools->Call(method, params, {}, deadline);
  }
  /// The text that a command answers under `key`; the browser failed when there is none.
  std::string Text(const std::string& method, const Json& params, const char* key, Clock::time_point deadline) {
    Json answer = Call(method, params, deadline);
    auto found = answer.find(key);
    if (found == answer.end() || !found->is_string()) throw Failure(method + " answered no " + key);
    return found->get<std::string>();
  }
};

void Browser::State::Launch(const Preferences& wanted) {
  Stop();
  std::filesystem::path folder = profile.path() / "Default";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  Json prefs = Json::object();
  if (wanted.minimum_font_size > 0) prefs["webkit"]["webprefs"]["minimum_font_size"] = wanted.minimum_font_size;
  if (!wanted.default_encoding.empty()) prefs["intl"]["charset_default"] = wanted.default_encoding;
  std::ofstream file(folder / "Preferences");
  file << prefs.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!file.flush()) throw Failure("cannot write the browser's preferences in " + folder.string());
  preferences = wanted;

  std::vector<std::string> arguments{"--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--disable-breakpad",  // and crash reports
                                     "--disable-extensions",
                                     "--mute-audio",
                                     "--hide-scrollbars",
                                     "--remote-debugging-pipe",
                                     "--user-data-dir=" + profile.path().string()};
#ifndef _WIN32
  if (geteuid() == 0) arguments.push_back("--no-sandbox");  // its sandbox refuses to run as root
#endif
  arguments.push_back("about:blank");
  process = std::make_unique<Process>(program, arguments);
  devtools = std::make_unique<DevTools>(*process);
  devtools->on_event = [this](const Json& event) {
    if (page && page->Owns(event.value("sessionId", std::string()))) page->Take(event);
  };
  try {
    Call("Browser.getVersion", Json::object(), Clock::now() + kBrowserTime);
  } catch (const Failure& failure) {
    Stop();
    throw Failure("the browser " + program.string() + " did not start: " + failure.what());
  }
}

void Browser::State::Stop() noexcept {
  if (!process) return;
  // The folder of its own that the browser made among the temporary files, which the profile names by a link: the
  // browser removes it when it closes, but not when it is killed.
  std::error_code error;
  std::filesystem::path own = std::filesystem::read_symlink(profile.path() / "SingletonSocket", error).parent_path();
  try {
    devtools->Send("Browser.close", Json::object());
    process->WaitForExit(Clock::now() + std::chrono::seconds(2));
  } catch (const Failure&) {
  }
  devtools.reset();
  process.reset();  // kills what is left, and waits for it
  std::error_code ignored;
  if (!error && !own.empty() && own.parent_path() == std::filesystem::temp_directory_path(ignored))
    std::filesystem::remove_all(own, ignored);
}

std::unique_ptr<Browser> Browser::Start(const LaunchOptions& options) {
  auto state = std::make_unique<State>();
  state->options = options;
  state->page_time = PageTime(options.timeout);
  state->program = options.program.empty() ? FindBrowser({}) : options.program;
  if (state->program.empty()) throw Failure("no browser found: none is named by the module path or on PATH");
  if (!options.cookie_jar.empty()) {
    state->cookies = ReadCookieJar(options.cookie_jar);
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(options.cookie_jar, error).parent_path();
    if (!std::filesystem::is_directory(folder, error))
      throw Failure("the cookie jar's folder " + folder.string() + " does not exist");
  }
  state->Launch({});
  return std::unique_ptr<Browser>(new Browser(std::move(state)));
}

Browser::Browser(std::unique_ptr<State> state) : state_(std::move(state)) {}

Browser::~Browser() {
  try {
    Close();
  } catch (const Failure&) {
    // Nothing can report it from here; the jar stays as it was.
  }
}

void Browser::Close() {
  state_->closed = true;
  state_->Stop();
  if (auto cookies = std::exchange(state_->cookies, std::nullopt)) WriteCookieJar(state_->options.cookie_jar, *cookies);
}

Printed Browser::Print(const PageJob& job) {
  Preferences wanted{job.minimum_font_size, job.default_encoding};
  if (state_->closed) throw Failure("the browser has been closed");
  if (!state_->process || !(wanted == state_->preferences)) state_->Launch(wanted);
  return state_->Load(job);
}

Printed Browser::State::Load(const PageJob& job) {
  Printed printed;
  if (job.proxy && !(printed.failure = ProxyFault(*job.proxy)).empty()) return printed;
  auto browser_deadline = Clock::now() + kBrowserTime;
  try {
    Json context_params = job.proxy ? ProxyOf(*job.proxy) : Json::object();
    context_params["disposeOnDetach"] = true;
    std::string context = Text("Target.createBrowserContext", context_params, "browserContextId", browser_deadline);
    if (cookies && !cookies->empty())
      Call("Storage.setCookies", {{"cookies", *cookies}, {"browserContextId", context}}, browser_deadline);
    std::string target = Text("Target.createTarget", {{"url", "about:blank"}, {"browserContextId", context}},
                              "targetId", browser_deadline);
    std::string session =
        Text("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, "sessionId", browser_deadline);
    PageLoad load(*devtools, job, session, target, Clock::now() + page_time);
    page = &load;
    try {
      load.Run(printed);
    } catch (const TimedOut&) {
      printed.pdf.clear();
      printed.failure = "timed out after " + std::to_string(page_time.count()) + " ms";
    } catch (const Ended&) {
      throw;
    } catch (const Failure& failure) {
      printed.failure = failure.what();  // a command of the page's that failed, or its style sheet
    }
    page = nullptr;
    auto deadline = Clock::now() + kBrowserTime;
    if (cookies)
      cookies = Call("Storage.getCookies", {{"browserContextId", context}}, deadline).value("cookies", Json::array());
    Call("Target.disposeBrowserContext", {{"browserContextId", context}}, deadline);
  } catch (const Ended&) {
    page = nullptr;
    Stop();
    throw Failure("the browser has ended");
  } catch (const Failure& failure) {
    // The browser did not do what is no page's work: it is ended, and started again for the next page.
    page = nullptr;
    Stop();
    if (printed.failure.empty()) printed.failure = std::string("the browser failed: ") + failure.what();
  }
  return printed;
}

}  // namespace quire::engine::html
