// What a page may reach, and to whom its logins go: the rules that the browser's requests are held to.
#pragma once

#include <string>

#include "engine/html/browser.h"
#include "engine/html/devtools.h"

namespace quire::engine::html {

/// The parts of a URL that the rules look at. Scheme and host are in lower case; the port is the scheme's own
/// when the URL gives none (0 for a scheme without one).
struct Url {
  std::string scheme, host, user_info, rest;
  int port = 0;
  /// scheme://host:port, the same text for the same origin; empty for a URL without a host.
  std::string origin() const;
};
Url ParseUrl(const std::string& text);

/// The URL without its user name and password, as a log may show it and the browser may load it.
std::string Shown(const std::string& url);
/// The text with its %XX escapes decoded.
std::string Decoded(const std::string& text);
/// The user name and password that a URL holds (decoded); an empty user when it holds none.
Credentials LoginOf(const std::string& url);

/// Whether the page may make a request: a page from the network never reaches a local file; a local page or HTML
/// text reaches another local file only where the job allows it, its own file always; images only where the job
/// loads them.
bool Allowed(const PageJob& job, const std::string& request_url, const std::string& resource_type);

/// The answer to a login challenge (the `authChallengeResponse` of the protocol). The page's login goes only to
/// the origin of the page that the job names, the proxy's only to that proxy, and each at most once per page, so
/// that a wrong password ends in a refusal instead of a loop; anything else is cancelled.
class Logins {
 public:
  /// The page's login is the job's, else the one that its URL holds, which the browser is never given with it.
  explicit Logins(const PageJob& job) : job_(job), page_(job.login.user.empty() ? LoginOf(job.text) : job.login) {}
  Json Answer(const Json& challenge);

 private:
  const PageJob& job_;
  Credentials page_;
  bool server_tried_ = false, proxy_tried_ = false;
};

}  // namespace quire::engine::html
