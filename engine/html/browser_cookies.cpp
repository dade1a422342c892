// Cookie jars: seven fields apart by tabs for each cookie (domain, whether subdomains share it, path, secure,
// expiry in seconds since 1970, name, value), lines of "#" ignored but for the prefix that marks HTTP-only ones.
#include "engine/html/browser_cookies.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace quire::engine::html {
namespace {

constexpr std::string_view kHttpOnly = "#HttpOnly_";
/// The last second of the year 9999: no cookie lasts longer, whatever a jar says.
constexpr double kLatestExpiry = 253402300799;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

}  // namespace

Json ParseCookies(const std::string& text) {
  Json cookies = Json::array();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool http_only = line.compare(0, kHttpOnly.size(), kHttpOnly) == 0;
    if (http_only) line.erase(0, kHttpOnly.size());
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = Fields(line);
    if (fields.size() == 6) fields.emplace_back();  // an empty value
    if (fields.size() != 7 || fields[0].empty() || fields[5].empty()) continue;
    Json cookie{{"domain", fields[0]}, {"path", fields[2]},  {"secure", fields[3] == "TRUE"},
                {"name", fields[5]},   {"value", fields[6]}, {"httpOnly", http_only}};
    // Sharing with subdomains is what a leading dot says to the browser; a host-only cookie has none.
    if (fields[1] != "TRUE" && cookie["domain"].get<std::string>()[0] == '.')
      cookie["domain"] = fields[0].substr(1);
    else if (fields[1] == "TRUE" && fields[0][0] != '.')
      cookie["domain"] = "." + fields[0];
    try {
      double expires = std::stod(fields[4]);
      if (expires > 0) cookie["expires"] = std::min(expires, kLatestExpiry);
    } catch (const std::exception&) {
      continue;
    }
    cookies.push_back(std::move(cookie));
  }
  return cookies;
}

std::string FormatCookies(const Json& cookies) {
  std::string text = "# Netscape HTTP Cookie File\n";
  for (const Json& cookie : cookies) {
    if (cookie.value("session", false) || cookie.value("expires", -1.0) <= 0) continue;
    std::string domain = cookie.value("domain", std::string());
    std::string name = cookie.value("name", std::string()), value = cookie.value("value", std::string());
    auto clean = [](const std::string& field) { return field.find_first_of("\t\r\n") == std::string::npos; };
    if (domain.empty() || name.empty() || !clean(domain) || !clean(name) || !clean(value)) continue;
    if (cookie.value("httpOnly", false)) text += kHttpOnly;
    text += domain + '\t' + (domain[0] == '.' ? "TRUE" : "FALSE") + '\t' + cookie.value("path", std::string("/")) +
            '\t' + (cookie.value("secure", false) ? "TRUE" : "FALSE") + '\t' +
            std::to_string(static_cast<long long>(std::min(cookie.value("expires", 0.0), kLatestExpiry))) + '\t' +
            name + '\t' + value + '\n';
  }
  return text;
}

Json ReadCookieJar(const std::filesystem::path& jar) {
  if (!CheckJar(jar)) return Json::array();
  std::ifstream in(jar, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw Failure("cannot read the cookie jar " + jar.string());
  return ParseCookies(text.str());
}

void WriteCookieJar(const std::filesystem::path& jar, const Json& cookies) {
  WritePrivateFile(jar, FormatCookies(cookies));
}

}  // namespace quire::engine::html
