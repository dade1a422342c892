// The converter's options and queue, and the conversions of the C interface.
#include "engine/html/converter.h"

#include <cstdio>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/printing/paper.h"

namespace quire::engine::html {

// The line is printed before it is moved into the log, since its text cannot be relied on after
// the move. Quiet holds back the printing only: the log gets the line either way.
void Converter::Note(std::string line) {
  if (!options.quiet) std::fprintf(stderr, "%s\n", line.c_str());
  log.push_back(std::move(line));
}

// The path is built on the first call, so it is ready whenever it is asked for. Callers get a
// reference, and the setter assigns through it.
std::filesystem::path& ModulePath() {
  static std::filesystem::path path;
  return path;
}

}  // namespace quire::engine::html

using namespace quire::engine;
using namespace quire::engine::html;
using records::Within;

namespace {

// The shared body of the option setters. The lookup and the change both run inside Trap, so
// whatever either throws passes through it under the name of the C function. A change that checks
// its values before it assigns them leaves the options as they were when it throws.
template <typename Change>
VEZ_Status Set(const char* function, VEZ_HTML2PDF converter, Change change) {
  return Trap(function, [&] { change(Lookup(converter).options); });
}

// Queues a URL or HTML text. The item is built in full before it is pushed, so a failure on the
// way leaves the queue as it was.
VEZ_Status Insert(const char* function, VEZ_HTML2PDF converter, Item::Kind kind, VEZ_UString text,
                  VEZ_HTML2PDF_WebPageSettings settings) {
  return Trap(function, [&] {
    Converter& held = Lookup(converter);
    Item item{.kind = kind, .text = Utf8(TextOf(text)), .page = {}, .contents = {}};
    // An id of 0 means that no settings were given, and the item keeps the default ones. Entry
    // points that demand settings must therefore check the id themselves.
    if (settings.id) item.page = Lookup(settings).settings;
    // Only a URL must not be empty; empty HTML is queued like any other.
    if (kind == Item::Kind::url && item.text.empty()) throw Failure("a page needs a URL or a path");
    held.queue.push_back(std::move(item));
  });
}

// A contents item carries no text, only its settings, or the defaults for an id of 0.
VEZ_Status InsertContents(const char* function, VEZ_HTML2PDF converter, VEZ_HTML2PDF_TOCSettings settings) {
  return Trap(function, [&] {
    Converter& held = Lookup(converter);
    Item item{.kind = Item::Kind::contents, .text = {}, .page = {}, .contents = {}};
    if (settings.id) item.contents = Lookup(settings).settings;
    held.queue.push_back(std::move(item));
  });
}

/// One page with a converter of the defaults, which goes with the call.
VEZ_Status ConvertOnce(const char* function, VEZ_PDFDoc doc, VEZ_UString url, VEZ_HTML2PDF_WebPageSettings settings,
                       VEZ_Bool* converted) {
  // The converter is a local without a handle, so its log and HTTP status cannot be asked for
  // afterwards; the caller learns only the status and `converted`, which is written only once Run
  // has returned.
  return Trap(function, [&] {
    Document& document = OpenDocument(doc);
    Converter once;
    once.queue.push_back({.kind = Item::Kind::url, .text = Utf8(TextOf(url)), .page = {}, .contents = {}});
    if (settings.id) once.queue.back().page = Lookup(settings).settings;
    // The same rule as in Insert, repeated because this item is pushed without going through it.
    if (once.queue.back().text.empty()) throw Failure("a page needs a URL or a path");
    *converted = Run(once, document) ? 1 : 0;
  });
}

}  // namespace

VEZ_Status VEZ_HTML2PDFCreate(VEZ_HTML2PDF* out) { return records::Create<VEZ_HTML2PDF, Converter>(__func__, out); }

VEZ_Status VEZ_HTML2PDFDestroy(VEZ_HTML2PDF converter) { return records::Destroy(__func__, converter); }

VEZ_Status VEZ_HTML2PDFInsertFromUrl(VEZ_HTML2PDF converter, VEZ_UString url) {
  return Insert(__func__, converter, Item::Kind::url, url, {});
}

VEZ_Status VEZ_HTML2PDFInsertFromUrl2(VEZ_HTML2PDF converter, VEZ_UString url, VEZ_HTML2PDF_WebPageSettings settings) {
  // Insert would take an id of 0 for the default settings, so it is refused here. The failure is
  // thrown inside Trap to be reported like those of the other calls.
  if (!settings.id) return Trap(__func__, [] { throw Failure("no web page settings"); });
  return Insert(__func__, converter, Item::Kind::url, url, settings);
}

VEZ_Status VEZ_HTML2PDFInsertFromHtmlString(VEZ_HTML2PDF converter, VEZ_UString html) {
  return Insert(__func__, converter, Item::Kind::html, html, {});
}

VEZ_Status VEZ_HTML2PDFInsertFromHtmlString2(VEZ_HTML2PDF converter, VEZ_UString html,
                                             VEZ_HTML2PDF_WebPageSettings settings) {
  if (!settings.id) return Trap(__func__, [] { throw Failure("no web page settings"); });
  return Insert(__func__, converter, Item::Kind::html, html, settings);
}

VEZ_Status VEZ_HTML2PDFInsertTOC(VEZ_HTML2PDF converter) { return InsertContents(__func__, converter, {}); }

VEZ_Status VEZ_HTML2PDFInsertTOC2(VEZ_HTML2PDF converter, VEZ_HTML2PDF_TOCSettings settings) {
  // InsertContents would quietly use the defaults for an id of 0, which is what the call without
  // settings is for.
  if (!settings.id) return Trap(__func__, [] { throw Failure("no contents settings"); });
  return InsertContents(__func__, converter, settings);
}

VEZ_Status VEZ_HTML2PDFConvert(VEZ_HTML2PDF converter, VEZ_PDFDoc doc, VEZ_Bool* converted) {
  return Trap(__func__, [&] {
    // A false from Run is not thrown: the call ends normally with `converted` at 0, and the log
    // tells what happened. When something throws, `converted` is not written.
    Converter& held = Lookup(converter);
    *converted = Run(held, OpenDocument(doc)) ? 1 : 0;
  });
}

VEZ_Status VEZ_HTML2PDFStaticConvert(VEZ_PDFDoc doc, VEZ_UString url, VEZ_Bool* converted) {
  return ConvertOnce(__func__, doc, url, {}, converted);
}

VEZ_Status VEZ_HTML2PDFStaticConvert2(VEZ_PDFDoc doc, VEZ_UString url, VEZ_HTML2PDF_WebPageSettings settings,
                                      VEZ_Bool* converted) {
  // ConvertOnce reads an id of 0 as the defaults, so the check has to come before it.
  if (!settings.id) return Trap(__func__, [] { throw Failure("no web page settings"); });
  return ConvertOnce(__func__, doc, url, settings, converted);
}

VEZ_Status VEZ_HTML2PDFGetLog(VEZ_HTML2PDF converter, VEZ_UString* out) {
  return Trap(__func__, [&] {
    // Every line gets its own line break, the last one too: the lines a and b give "a\nb\n", and
    // an empty log gives an empty text. The lines are joined as UTF-8 and converted once.
    std::string text;
    for (const std::string& line : Lookup(converter).log) text += line + "\n";
    *out = NewString(Utf16(text));
  });
}

VEZ_Status VEZ_HTML2PDFGetHttpErrorCode(VEZ_HTML2PDF converter, int32_t* out) {
  // The status is 0 in a new converter.
  return Trap(__func__, [&] { *out = Lookup(converter).http_status; });
}

VEZ_Status VEZ_HTML2PDFSetImageQuality(VEZ_HTML2PDF converter, int32_t quality) {
  return Set(__func__, converter,
             [&](Options& options) { options.image_quality = Within(quality, 1, 100, "an image quality of"); });
}

// Unlike the resolution of the whole, this one may be 0, which is also its default.
VEZ_Status VEZ_HTML2PDFSetImageDPI(VEZ_HTML2PDF converter, int32_t dpi) {
  return Set(__func__, converter,
             [&](Options& options) { options.image_dpi = Within(dpi, 0, 2400, "an image resolution of"); });
}

VEZ_Status VEZ_HTML2PDFSetDPI(VEZ_HTML2PDF converter, int32_t dpi) {
  return Set(__func__, converter, [&](Options& options) { options.dpi = Within(dpi, 1, 2400, "a resolution of"); });
}

VEZ_Status VEZ_HTML2PDFSetPDFCompression(VEZ_HTML2PDF converter, VEZ_Bool compress) {
  return Set(__func__, converter, [&](Options& options) { options.compress = compress != 0; });
}

// Only the flag is kept; paper width and height are not swapped here, so this call and those for
// the paper size may come in any order.
VEZ_Status VEZ_HTML2PDFSetLandscape(VEZ_HTML2PDF converter, VEZ_Bool landscape) {
  return Set(__func__, converter, [&](Options& options) { options.landscape = landscape != 0; });
}

VEZ_Status VEZ_HTML2PDFSetQuiet(VEZ_HTML2PDF converter, VEZ_Bool quiet) {
  return Set(__func__, converter, [&](Options& options) { options.quiet = quiet != 0; });
}

// This takes no converter and so does not go through Set: the path holds for all converters, those
// that exist already included.
VEZ_Status VEZ_HTML2PDFSetModulePath(VEZ_UString path) {
  return Trap(__func__, [&] { ModulePath() = FileSystemPath(Utf8(TextOf(path))); });
}

VEZ_Status VEZ_HTML2PDFSetPaperSize(VEZ_HTML2PDF converter, int32_t size) {
  return Set(__func__, converter, [&](Options& options) {
    // Size 0 brings back the last size given to VEZ_HTML2PDFSetPaperSize2, or 612 by 792 points
    // when there was none. The named sizes below leave the custom one alone: after a custom 500 by
    // 700 and then a named size, 0 gives 500 by 700 again.
    if (size == 0) {
      options.paper_width = options.custom_width;
      options.paper_height = options.custom_height;
      return;
    }
    const Paper paper = PaperOf(size);
    // This check comes before the assignments, so a refused size leaves the former paper in place.
    if (paper.width <= 0 || paper.height <= 0) throw Failure("paper size " + std::to_string(size) + " has no size");
    options.paper_width = paper.width;
    options.paper_height = paper.height;
  });
}

VEZ_Status VEZ_HTML2PDFSetPaperSize2(VEZ_HTML2PDF converter, VEZ_UString width, VEZ_UString height) {
  return Set(__func__, converter, [&](Options& options) {
    const double w = PointsOf(Utf8(TextOf(width)), "the paper width");
    const double h = PointsOf(Utf8(TextOf(height)), "the paper height");
    // The limits are in points, 72 to the inch: 14400 / 72 = 200.
    if (w < 72 || h < 72 || w > 14400 || h > 14400) throw Failure("paper must be 1 to 200 inches wide and high");
    // The size is also stored as the custom one, for a later paper size of 0 to find.
    options.paper_width = options.custom_width = w;
    options.paper_height = options.custom_height = h;
  });
}

VEZ_Status VEZ_HTML2PDFSetMargins(VEZ_HTML2PDF converter, VEZ_UString top, VEZ_UString bottom, VEZ_UString left,
                                  VEZ_UString right) {
  return Set(__func__, converter, [&](Options& options) {
    // All four texts are read before any margin is set, so a failure on the last one does not
    // leave the other three changed.
    const double t = PointsOf(Utf8(TextOf(top)), "the top margin");
    const double b = PointsOf(Utf8(TextOf(bottom)), "the bottom margin");
    const double l = PointsOf(Utf8(TextOf(left)), "the left margin");
    const double r = PointsOf(Utf8(TextOf(right)), "the right margin");
    options.margin_top = t;
    options.margin_bottom = b;
    options.margin_left = l;
    options.margin_right = r;
  });
}

VEZ_Status VEZ_HTML2PDFSetOutline(VEZ_HTML2PDF converter, VEZ_Bool enable, int32_t depth) {
  return Set(__func__, converter, [&](Options& options) {
    // The depth is checked even when the outline is being turned off, so the caller must pass 1 to
    // 6 in either case. It comes first so that a throw leaves the flag unchanged.
    options.outline_depth = Within(depth, 1, 6, "an outline depth of");
    options.outline = enable != 0;
  });
}

VEZ_Status VEZ_HTML2PDFDumpOutline(VEZ_HTML2PDF converter, VEZ_UString path) {
  // Only the path is kept, as UTF-8; nothing is opened or written by this call, and a later call
  // replaces it.
  return Set(__func__, converter, [&](Options& options) { options.outline_file = Utf8(TextOf(path)); });
}

VEZ_Status VEZ_HTML2PDFSetCookieJar(VEZ_HTML2PDF converter, VEZ_UString path) {
  // The file is not touched here either, so a bad path does not show up in this call.
  return Set(__func__, converter, [&](Options& options) { options.cookie_jar = Utf8(TextOf(path)); });
}
