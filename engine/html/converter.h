// The converter: a queue of pages and contents pages with their settings, the options of the whole, and what the
// last conversion logged. Its parts: printing the queue (converter_run.cpp), appending what was printed to the
// document (append.cpp), the outline (outline.cpp) and the contents page (contents.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/documents/model.h"
#include "engine/html/settings.h"

namespace quire::engine::html {

struct Item {
  enum class Kind { url, html, contents } kind;
  std::string text;  // the URL or path, or the HTML; UTF-8
  PageSettings page;
  ContentsSettings contents;
};

struct Options {
  double paper_width = 612, paper_height = 792;    // points
  double custom_width = 612, custom_height = 792;  // the size that paper size 0 names
  double margin_top = 28.35, margin_bottom = 28.35, margin_left = 28.35, margin_right = 28.35;
  bool landscape = false, compress = true, quiet = true, outline = true;
  int outline_depth = 4, dpi = 96, image_dpi = 0, image_quality = 94;
  std::string outline_file, cookie_jar;
};

class Converter final : public Entity {
 public:
  Options options;
  std::vector<Item> queue;
  std::vector<std::string> log;
  int http_status = 0;

  /// Adds a line to the log, and to standard error when not quiet.
  void Note(std::string line);
};

/// The browser to start, library-wide: a program or the folder that holds it; empty: one found.
std::filesystem::path& ModulePath();

/// A heading of a printed page: its level from 1, the page it is on (from 0, of what was printed) and where.
struct Heading {
  std::string title;
  int level = 1;
  int page = 0;
  double x = 0, y = 0;  // the page's own space, y up
};

/// A heading placed in the document: its page there, from 0.
struct Placed {
  Heading heading;
  int page = 0;
};

/// Prints the queue and appends it to `document`; answers whether it did. The log says what happened.
bool Run(Converter& converter, Document& document);

/// A conversion that cannot go on, for the log.
struct Stop {
  std::string reason;
};

/// The browser to start: the module path's, else one found; a `Stop` says why there is none.
std::filesystem::path ChooseBrowser();
/// The job of printing `item`: its page settings and the converter's options, in the browser's terms. A URL that
/// is not to be loaded is a `Stop`.
PageJob JobOf(const Options& options, const Item& item, bool outline);
/// An item as the log names it: its place in the queue, and its URL without a login.
std::string Describe(const Item& item, std::size_t index);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace quire::engine::html

namespace quire::engine {

template <>
struct HandleTraits<VEZ_HTML2PDF> {
  using Entity = html::Converter;
  static constexpr Kind kKind = Kind::kHtmlConverter;
  static constexpr const char* kName = "converter";
};

}  // namespace quire::engine

namespace quire::engine::html {

/// A PDF that the browser printed, opened from its bytes.
class Printout {
 public:
  explicit Printout(const std::string& bytes);
  ~Printout();
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

  pdf_document* pdf() const { return pdf_; }
  int pages() const { return pages_; }
  /// Its outline, as the browser made it of the headings, down to `depth` levels.
  std::vector<Heading> Headings(int depth) const;

 private:
  pdf_document* pdf_ = nullptr;
  int pages_ = 0;
};

/// Where a link of a printed page leads in the document: a page from 0 and a point on it; a page of -1 is nowhere.
struct Target {
  int page = -1;
  double x = 0, y = 0;
  bool at_point = false;
};

/// What becomes of the links of a page that is appended.
struct LinkRules {
  bool internal = true, external = true;
  /// Where a URI leads inside the document, if anywhere: another page of the queue, a line of a contents page.
  Target (*resolve)(const void* context, const std::string& uri) = nullptr;
  const void* context = nullptr;
};

/// Appends every page of `printout` to `document`, without its links; answers the number of its first page, from 0.
int AppendPages(Document& document, const Printout& printout);
/// Then their links, once every page that they may lead to is there: `first` is the first page's number.
void AppendLinks(Document& document, const Printout& printout, int first, const LinkRules& rules);

/// Adds the headings to the document's outline, after its own bookmarks.
void AddOutline(Document& document, const std::vector<Placed>& headings);
/// Writes the headings as XML to `path`, beside it first.
void WriteOutline(const std::string& path, const std::vector<Placed>& headings);

/// The HTML of a contents page of these headings, numbered as they are placed; with links, line `i` links to
/// `ContentsLink(i)`.
std::string ContentsHtml(const ContentsSettings& settings, const std::vector<Placed>& headings);
std::string ContentsLink(std::size_t line);
/// The line that a link of a contents page names, or -1.
long ContentsLineOf(const std::string& uri);

/// Stores the streams of the objects from `first_object` on uncompressed.
void Decompress(Document& document, int first_object);
/// Downsamples the images of pages `first` to `last` that are placed above `dpi`, as JPEG of `quality`; answers
/// how many.
int Downsample(Document& document, int first, int last, int dpi, int quality);

}  // namespace quire::engine::html
