// The rules of requests and logins.
#include "engine/html/browser_rules.h"

#include <algorithm>
#include <cctype>

namespace quire::engine::html {
namespace {

// The parameter is an unsigned char because a byte above 127 may be negative as a plain char,
// which std::tolower must not be given.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// ParseUrl fills this in for a missing port, so an https host written with or without :443 has one
// and the same origin.
int DefaultPort(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  if (scheme == "socks5" || scheme == "socks") return 1080;
  return 0;
}

/// The URL without its fragment: a local page's own file with or without an anchor.
std::string WithoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

}  // namespace

Url ParseUrl(const std::string& text) {
  Url url;
  size_t colon = text.find(':');
  // A colon behind a slash, question mark or hash is part of the path: dir/a:b has no scheme and
  // goes whole into `rest`.
  if (colon == std::string::npos || colon == 0 || text.find_first_of("/?#") < colon) {
    url.rest = text;
    return url;
  }
  url.scheme = Lower(text.substr(0, colon));
  std::string after = text.substr(colon + 1);
  // Without the two slashes there is no authority, so host and user_info stay empty, and with them
  // origin().
  if (after.compare(0, 2, "//") != 0) {
    url.rest = after;
    return url;
  }
  size_t end = after.find_first_of("/?#", 2);
  std::string authority = after.substr(2, end == std::string::npos ? std::string::npos : end - 2);
  url.rest = end == std::string::npos ? "" : after.substr(end);
  if (size_t at = authority.rfind('@'); at != std::string::npos) {
    url.user_info = authority.substr(0, at);
    authority.erase(0, at + 1);
  }
  size_t port_colon = authority.rfind(':');
  // A last colon with a ']' behind it lies inside an IPv6 address: [::1] has no port, [::1]:8080
  // has 8080.
  if (port_colon != std::string::npos && authority.find(']', port_colon) == std::string::npos) {
    std::string digits = authority.substr(port_colon + 1);
    authority.erase(port_colon);
    // At most five digits keep std::stoi in range.
    if (!digits.empty() && digits.size() < 6 &&
        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
      url.port = std::stoi(digits);
  }
  url.host = Lower(authority);
  if (url.port == 0) url.port = DefaultPort(url.scheme);
  return url;
}

std::string Url::origin() const {
  if (host.empty()) return {};
  return scheme + "://" + host + ":" + std::to_string(port);
}

std::string Shown(const std::string& url) {
  // Past this line the URL is known to hold a login, so the searches below find their "//" and
  // '@'.
  if (ParseUrl(url).user_info.empty()) return url;
  // The login ends at the authority's last '@', as ParseUrl reads it: a password may hold one of its own.
  const size_t start = url.find("//") + 2;
  const size_t end = url.find_first_of("/?#", start);
  // Searching back from the end of the authority keeps an '@' of the path out of it: in u:p@h/x@y
  // the cut is before h.
  const size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
  return url.substr(0, start) + url.substr(at + 1);
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' without two hex digits after it is copied as it stands: %41 becomes A, %zz stays %zz.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

Credentials LoginOf(const std::string& url) {
  Url parsed = ParseUrl(url);
  // The split comes before the decoding, so an escaped colon stays in its part: a%3Ab:c gives the
  // user a:b and the password c.
  size_t colon = parsed.user_info.find(':');
  return {Decoded(parsed.user_info.substr(0, colon)),
          colon == std::string::npos ? std::string() : Decoded(parsed.user_info.substr(colon + 1))};
}

bool Allowed(const PageJob& job, const std::string& request_url, const std::string& resource_type) {
  if (!job.load_images && resource_type == "Image") return false;
  if (ParseUrl(request_url).scheme != "file") return true;
  // HTML text counts as local without being parsed as a URL; a URL job does only when its text has
  // the file scheme.
  bool page_is_local = job.source == PageJob::Source::html || ParseUrl(job.text).scheme == "file";
  if (!page_is_local) return false;
  if (!job.block_local_files) return true;
  // HTML text has no file of its own, so with local files blocked it reaches none.
  return job.source == PageJob::Source::url && WithoutFragment(request_url) == WithoutFragment(job.text);
}

Json Logins::Answer(const Json& challenge) {
  std::string source = challenge.value("source", std::string());
  Url origin = ParseUrl(challenge.value("origin", std::string()));
  const Credentials* login = nullptr;
  // URLs without a host all have the empty origin, so without this check a challenge that names no
  // origin would match such a page.
  if (source == "Server" && !server_tried_ && job_.source == PageJob::Source::url && !origin.origin().empty() &&
      origin.origin() == ParseUrl(job_.text).origin()) {
    server_tried_ = true;
    login = &page_;
  } else if (source == "Proxy" && !proxy_tried_ && job_.proxy && Lower(job_.proxy->host) == origin.host &&
             job_.proxy->port == origin.port) {
    proxy_tried_ = true;
    login = &job_.proxy->login;
  }
  // A matching challenge without a user to send is cancelled too, and has still used up its one
  // try.
  if (!login || login->user.empty()) return {{"response", "CancelAuth"}};
  return {{"response", "ProvideCredentials"}, {"username", login->user}, {"password", login->password}};
}

}  // namespace quire::engine::html
