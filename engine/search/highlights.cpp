// Highlights, and their file: a text that names each page and lists its quadrilaterals, a line each.
//
//   quire highlights 1
//   page 2 1
//   72 700 130.5 700 130.5 712 72 712
//   end
#include "engine/search/highlights.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/filters/replacement.h"

namespace quire::engine {
namespace {

// Load compares a file's whole first line with this text and save writes it, so changing it makes
// every file saved with the present text unreadable.
constexpr std::string_view kHeader = "quire highlights 1";
/// Larger files are refused before they are read: a highlights file of a long document is far smaller.
constexpr std::uintmax_t kLargestFile = 16 << 20;

using Pages = std::map<std::int32_t, std::vector<Quad>>;

/// Reads the numbers and words of a highlights file, failing at the first thing that does not fit.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Skips whitespace and returns the next run of other characters as a view into the text, empty
  // only when nothing is left. A newline counts as whitespace, so past the header the division
  // into lines is not checked.
  std::string_view Word() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsSpace(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }
  // Takes the rest of the current line and moves past its newline. A trailing carriage return is
  // dropped, so a header that ends in CR LF still compares equal.
  std::string_view Line() {
    const std::size_t end = text_.find('\n', at_);
    const std::string_view line = text_.substr(at_, end == std::string_view::npos ? end : end - at_);
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
  }
  void Expect(std::string_view word) {
    if (Word() != word) Damaged("'" + std::string(word) + "' is missing");
  }
  // `from_chars` stops at the first character that does not fit, hence the check that it reached
  // the end of the word: "12x" is refused rather than read as 12. A value too large for 64 bits
  // fails through `error`.
  std::int64_t Integer() {
    const std::string_view word = Word();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) Damaged("a whole number is missing");
    return value;
  }
  double Number() {
    const std::string_view word = Word();
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // `from_chars` also accepts "inf" and "nan", which are no coordinates.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Damaged("a coordinate is missing");
    }
    return value;
  }
  /// What is left, in bytes: a bound on how many numbers can follow.
  std::size_t left() const { return text_.size() - at_; }
  bool AtEnd() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    return at_ == text_.size();
  }

  // The reason is only the tail of a sentence: the load puts the file's name before it.
  [[noreturn]] static void Damaged(const std::string& why) { throw Failure(why); }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Reads the header, then page entries up to the word "end", and fails if anything but whitespace
// follows. The result is a map of its own, so a failure halfway leaves no partial pages with the
// caller.
Pages Parse(std::string_view text) {
  Reader reader(text);
  if (reader.Line() != kHeader) Reader::Damaged("it does not begin as one");
  Pages pages;
  std::int64_t last = 0;
  for (std::string_view word = reader.Word(); word != "end"; word = reader.Word()) {
    if (word != "page") Reader::Damaged(word.empty() ? "it ends too soon" : "'page' or 'end' is missing");
    const std::int64_t page = reader.Integer();
    // `last` starts at 0, so the first page must be at least 1 and each later one greater than the
    // one before: a page listed twice is refused. The upper bound keeps the cast to 32 bits below
    // exact.
    if (page <= last || page > INT32_MAX) Reader::Damaged("its pages are not in order");
    last = page;
    // The count is checked before it sizes a vector, so a short file cannot ask for huge memory.
    // An area has 8 coordinates, 16 bytes at least: with 160 bytes left, a count of 10 passes and
    // 11 fails.
    const std::int64_t count = reader.Integer();
    // Each coordinate takes two bytes at least, a digit and a space.
    if (count < 0 || static_cast<std::uint64_t>(count) > reader.left() / 16) {
      Reader::Damaged("page " + std::to_string(page) + " lists more areas than the file holds");
    }
    // A count of 0 still makes an entry for the page, with no areas; the walk passes over it.
    std::vector<Quad>& quads = pages[static_cast<std::int32_t>(page)];
    quads.resize(static_cast<std::size_t>(count));
    for (Quad& quad : quads) {
      for (double& coordinate : quad) coordinate = reader.Number();
    }
  }
  if (!reader.AtEnd()) Reader::Damaged("something follows its end");
  return pages;
}

// The map iterates by ascending page number, which is the order that `Parse` insists on.
std::string Written(const Pages& pages) {
  std::string text(kHeader);
  text += '\n';
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so `to_chars` has room here.
  char number[32];
  for (const auto& [page, quads] : pages) {
    text += "page " + std::to_string(page) + ' ' + std::to_string(quads.size()) + '\n';
    for (const Quad& quad : quads) {
      for (std::size_t i = 0; i < quad.size(); ++i) {
        const auto end = std::to_chars(number, number + sizeof number, quad[i]).ptr;  // The shortest that reads back.
        text.append(number, end);
        text += i + 1 < quad.size() ? ' ' : '\n';
      }
    }
  }
  return text + "end\n";
}

// Takes the pages by value: a caller that passes another entity's pages gives the new one its own
// copy. The walk of the new entity is on no page.
VEZ_Highlights NewHighlights(Pages pages = {}) {
  auto made = std::make_unique<HighlightsEntity>();
  made->pages = std::move(pages);
  return Register<VEZ_Highlights>(std::move(made));
}

/// The first page of the walk from `page` on: one that has areas, within the document walked over.
std::int32_t WalkFrom(const HighlightsEntity& highlights, std::int64_t page) {
  // Starts at the first listed page not before `page` and stops past the document's last. With
  // areas on 5 and 9, none on 2, and a document of 6 pages, a walk from 1 gives 5 and a walk from
  // 6 gives 0.
  for (auto found = highlights.pages.lower_bound(static_cast<std::int32_t>(std::min<std::int64_t>(page, INT32_MAX)));
       found != highlights.pages.end() && found->first <= highlights.page_count; ++found) {
    if (!found->second.empty()) return found->first;
  }
  return 0;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_HighlightsCreate(VEZ_Highlights* out) {
  return Trap(__func__, [&] { *out = NewHighlights(); });
}

// Copies the areas but not the walk: the copy needs its own begin.
VEZ_Status VEZ_HighlightsCopyCtor(VEZ_Highlights from, VEZ_Highlights* out) {
  return Trap(__func__, [&] { *out = NewHighlights(Lookup(from).pages); });
}

VEZ_Status VEZ_HighlightsAssign(VEZ_Highlights to, VEZ_Highlights from) {
  return Trap(__func__, [&] {
    Pages pages = Lookup(from).pages;  // `from` may be `to`.
    HighlightsEntity& target = Lookup(to);
    // Both handles have been looked up by now, so a bad one leaves the target as it was. The old
    // walk is ended because its page may not be in the new map.
    target.pages = std::move(pages);
    target.current = 0;
  });
}

VEZ_Status VEZ_HighlightsDestroy(VEZ_Highlights highlights) {
  return Trap(__func__, [&] { Unregister(highlights); });
}

// The target changes only after the whole file has been parsed, so a failed load keeps both its
// areas and its walk.
VEZ_Status VEZ_HighlightsLoad(VEZ_Highlights highlights, VEZ_UString path) {
  return Trap(__func__, [&] {
    HighlightsEntity& target = Lookup(highlights);
    const std::string name = PathOf(path);
    const std::vector<unsigned char> bytes = ReadFileBytes(name, kLargestFile);
    Pages pages;
    try {
      // Only a failure to parse gets the prefix below; one from reading the file passes with its
      // own message.
      pages = Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } catch (const Failure& failure) {
      throw Failure("'" + name + "' is not a highlights file: " + failure.what());
    }
    target.pages = std::move(pages);
    target.current = 0;
  });
}

// The text is complete before the file is touched, so a bad handle replaces nothing.
VEZ_Status VEZ_HighlightsSave(VEZ_Highlights highlights, VEZ_UString path) {
  return Trap(__func__, [&] {
    const std::string text = Written(Lookup(highlights).pages);
    ReplaceFile(PathOf(path), std::as_bytes(std::span(text)));
  });
}

// Appends the other's areas after those already on the same page, without looking for duplicates:
// adding highlights to themselves doubles each list. The walk keeps its page, as it is held by
// number and not by iterator.
VEZ_Status VEZ_HighlightsAdd(VEZ_Highlights highlights, VEZ_Highlights other) {
  return Trap(__func__, [&] {
    HighlightsEntity& target = Lookup(highlights);
    Pages pages = target.pages;  // Made whole before it replaces them: `other` may be this one.
    for (const auto& [page, quads] : Lookup(other).pages) {
      std::vector<Quad>& into = pages[page];
      into.insert(into.end(), quads.begin(), quads.end());
    }
    target.pages = std::move(pages);
  });
}

VEZ_Status VEZ_HighlightsClear(VEZ_Highlights highlights) {
  return Trap(__func__, [&] {
    HighlightsEntity& target = Lookup(highlights);
    target.pages.clear();
    target.current = 0;
  });
}

// Stores the document's page count and goes to the first page with areas. Without this call the
// count is 0 in a new entity, and the walk finds nothing. The count is not refreshed until the
// next begin.
VEZ_Status VEZ_HighlightsBegin(VEZ_Highlights highlights, VEZ_PDFDoc doc) {
  return Trap(__func__, [&] {
    HighlightsEntity& target = Lookup(highlights);
    Document& document = OpenDocument(doc);
    target.page_count = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); });
    target.current = WalkFrom(target, 1);
  });
}

VEZ_Status VEZ_HighlightsNext(VEZ_Highlights highlights) {
  return Trap(__func__, [&] {
    HighlightsEntity& target = Lookup(highlights);
    // A finished walk stays finished: without the test, 0 + 1 would start it again from page 1.
    if (target.current) target.current = WalkFrom(target, std::int64_t{target.current} + 1);
  });
}

// Tells whether the walk stands on a page now, not whether another follows it. A loop therefore
// begins, tests this, reads the page number, and then calls next; with a single page of areas it
// is true after begin and false after one next.
VEZ_Status VEZ_HighlightsHasNext(VEZ_Highlights highlights, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Lookup(highlights).current != 0; });
}

VEZ_Status VEZ_HighlightsGetCurrentPageNumber(VEZ_Highlights highlights, int32_t* out) {
  return Trap(__func__, [&] { *out = Lookup(highlights).current; });
}
}  // extern "C"
