// The contents page: HTML of our own, with a line for each heading and the number of its page, which the browser
// prints as any other page. Its lines link to addresses of a reserved host that only we resolve, so that the links
// that the browser makes of them can be told apart and pointed at the pages of the headings.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

constexpr std::string_view kLinkPrefix = "https://contents.invalid/line-";

std::string Points(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fpt", value);
  return text;
}

}  // namespace

std::string ContentsLink(std::size_t line) { return std::string(kLinkPrefix) + std::to_string(line); }

long ContentsLineOf(const std::string& uri) {
  if (uri.compare(0, kLinkPrefix.size(), kLinkPrefix) != 0) return -1;
  const std::string rest = uri.substr(kLinkPrefix.size());
  if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(rest);
}

std::string ContentsHtml(const ContentsSettings& settings, const std::vector<Placed>& headings) {
  std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  html += MarkupEscaped(settings.caption);
  html +=
      "</title><style>\n"
      "body { margin: 0; font-family: serif; color: #000; }\n"
      "h1 { font-size: 18pt; text-align: center; margin: 0 0 14pt; }\n"
      ".line { display: flex; align-items: baseline; margin: 3pt 0; color: inherit; text-decoration: none;"
      " break-inside: avoid; }\n"
      ".title { flex: 0 1 auto; }\n"
      ".leader { flex: 1 1 auto; min-width: 12pt; margin: 0 4pt; }\n"
      ".dotted .leader { border-bottom: 1.2pt dotted #000; }\n"
      ".page { flex: 0 0 auto; text-align: right; min-width: 18pt; }\n"
      "</style></head><body";
  if (settings.dotted_lines) html += " class=\"dotted\"";
  html += ">\n";
  if (!settings.caption.empty()) {
    html += "<h1>";
    html += MarkupEscaped(settings.caption);
    html += "</h1>\n";
  }
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const int level = headings[i].heading.level;
    const double size = 12 * std::pow(settings.text_size_shrink, level - 1);
    const std::string style = "margin-left: " + Points(settings.level_indentation * (level - 1)) +
                              "; font-size: " + Points(std::fmax(size, 5)) + ";";
    if (settings.links) {
      html += "<a class=\"line\" href=\"" + ContentsLink(i) + "\" style=\"" + style + "\">";
    } else {
      html += "<div class=\"line\" style=\"" + style + "\">";
    }
    html += "<span class=\"title\">";
    html += MarkupEscaped(headings[i].heading.title);
    html +=
        "</span><span class=\"leader\"></span><span class=\"page\">" + std::to_string(headings[i].page + 1) + "</span>";
    html += settings.links ? "</a>\n" : "</div>\n";
  }
  html += "</body></html>\n";
  return html;
}

}  // namespace quire::engine::html
