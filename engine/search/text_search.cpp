// Text search: a document's pages read one at a time, each run answering the next match, or the end of a page or
// of the document. Only the page under way is held, with its matches; the search goes on from the last match, so a
// change of pattern or mode takes effect there.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/search/highlights.h"
#include "engine/search/page_text.h"
#include "engine/search/pattern.h"

namespace quire::engine {
namespace {

/// The bits of a mode that change what a pattern matches.
constexpr std::int32_t kMatching = VEZ_e_reg_expression | VEZ_e_case_sensitive | VEZ_e_whole_word;

class TextSearchEntity final : public Entity {
 public:
  bool begun = false;
  VEZ_PDFDoc doc{};
  std::u16string pattern;
  std::int32_t mode = 0;
  std::unique_ptr<Pattern> compiled;
  /// As `Begin` was given them: below 1, from the first page or to the last.
  std::int32_t start_page = -1, end_page = -1;
  /// The page under way; 0 before the first run.
  std::int32_t page = 0;
  bool done = false;

  /// The text of the page under way and its matches, once read; the last match answered, or where the search
  /// entered the page.
  std::optional<SearchText> text;
  std::vector<Span> matches;
  Span last{};
  bool page_end_told = false;
};

}  // namespace

template <>
struct HandleTraits<VEZ_TextSearch> {
  using Entity = TextSearchEntity;
  static constexpr Kind kKind = Kind::kTextSearch;
  static constexpr const char* kName = "text search";
};

namespace {

/// The pattern compiled, or nothing with the reason reported: the caller answers false.
std::unique_ptr<Pattern> Compiled(const char* function, const std::u16string& pattern, std::int32_t mode) {
  try {
    if (pattern.empty()) throw Failure("the pattern is empty");
    return std::make_unique<Pattern>(pattern, mode);
  } catch (const Failure& failure) {
    Report((std::string(function) + ": " + failure.what()).c_str());
    return nullptr;
  }
}

/// Matches the page under way anew. A pattern that fails leaves the page with no matches, so that the next run
/// goes on to the next page.
void Match(TextSearchEntity& search) {
  search.matches.clear();
  if (search.text) search.matches = search.compiled->FindAll(search.text->text);
}

/// The match after the last one on the page under way, or before it when the search goes up.
std::optional<Span> NextMatch(const TextSearchEntity& search, bool up) {
  const std::vector<Span>& matches = search.matches;
  if (up) {
    const auto before = std::find_if(matches.rbegin(), matches.rend(),
                                     [&](const Span& match) { return match.second <= search.last.first; });
    if (before != matches.rend()) return *before;
  } else {
    const auto after = std::find_if(matches.begin(), matches.end(),
                                    [&](const Span& match) { return match.first >= search.last.second; });
    if (after != matches.end()) return *after;
  }
  return std::nullopt;
}

struct Outcome {
  std::int32_t code = VEZ_e_done;
  std::optional<Span> match;
};

Outcome Next(TextSearchEntity& search) {
  if (!search.begun) throw Failure("the search has not begun");
  Document& document = OpenDocument(search.doc);
  const std::int32_t count = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); });
  const std::int32_t low = std::max(search.start_page, 1);
  const std::int32_t high = search.end_page < 1 ? count : std::min(search.end_page, count);
  const bool up = search.mode & VEZ_e_search_up;
  while (!search.done) {
    if (search.page == 0) search.page = up ? high : low;
    if (search.page < low || search.page > high) {
      search.done = true;
      break;
    }
    if (!search.text) {
      search.text = ReadPageText(document, search.page);
      search.last = up ? Span{search.text->text.size(), search.text->text.size()} : Span{0, 0};
      search.page_end_told = false;
      Match(search);
    }
    if (const std::optional<Span> match = NextMatch(search, up)) {
      search.last = *match;
      return {VEZ_e_found, match};
    }
    if ((search.mode & VEZ_e_page_stop) && !search.page_end_told) {
      search.page_end_told = true;
      return {VEZ_e_page, {}};
    }
    search.text.reset();
    search.matches.clear();
    const std::int32_t following = search.page + (up ? -1 : 1);
    if (following < low || following > high) {
      search.done = true;  // It stays on the last page that it searched.
    } else {
      search.page = following;
    }
  }
  return {};
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_TextSearchCreate(VEZ_TextSearch* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_TextSearch>(std::make_unique<TextSearchEntity>()); });
}

VEZ_Status VEZ_TextSearchDestroy(VEZ_TextSearch search) {
  return Trap(__func__, [&] { Unregister(search); });
}

VEZ_Status VEZ_TextSearchBegin(VEZ_TextSearch search, VEZ_PDFDoc doc, VEZ_UString pattern, int32_t mode,
                               int32_t start_page, int32_t end_page, VEZ_Bool* out) {
  const char* function = __func__;
  return Trap(function, [&] {
    TextSearchEntity& target = Lookup(search);
    OpenDocument(doc);
    const std::u16string& text = TextOf(pattern);
    std::unique_ptr<Pattern> compiled = Compiled(function, text, mode);
    *out = compiled != nullptr;
    if (!compiled) return;
    target.pattern = text;
    target.compiled = std::move(compiled);
    target.begun = true;
    target.doc = doc;
    target.mode = mode;
    target.start_page = start_page;
    target.end_page = end_page;
    target.page = 0;
    target.done = false;
    target.text.reset();
    target.matches.clear();
  });
}

VEZ_Status VEZ_TextSearchRun(VEZ_TextSearch search, int32_t* page, VEZ_UString match, VEZ_UString ambient,
                             VEZ_Highlights highlights, int32_t* code) {
  return Trap(__func__, [&] {
    TextSearchEntity& target = Lookup(search);
    std::u16string& match_text = Lookup(match).text;
    std::u16string& ambient_text = Lookup(ambient).text;
    HighlightsEntity& areas = Lookup(highlights);
    const Outcome outcome = Next(target);
    std::u16string found, around;
    std::map<std::int32_t, std::vector<Quad>> pages;
    if (outcome.match) {
      const auto [start, end] = *outcome.match;
      found = target.text->text.substr(start, end - start);
      if (target.mode & VEZ_e_ambient_string) around = target.text->LinesAround(start, end);
      if (target.mode & VEZ_e_highlight) pages[target.page] = target.text->AreasOf(start, end);
    }
    match_text = std::move(found);
    ambient_text = std::move(around);
    areas.pages = std::move(pages);
    areas.current = 0;
    *page = target.page;
    *code = outcome.code;
  });
}

VEZ_Status VEZ_TextSearchSetPattern(VEZ_TextSearch search, VEZ_UString pattern, VEZ_Bool* out) {
  const char* function = __func__;
  return Trap(function, [&] {
    TextSearchEntity& target = Lookup(search);
    const std::u16string& text = TextOf(pattern);
    std::unique_ptr<Pattern> compiled = Compiled(function, text, target.mode);
    *out = compiled != nullptr;
    if (!compiled) return;
    target.pattern = text;
    target.compiled = std::move(compiled);
    Match(target);
  });
}

VEZ_Status VEZ_TextSearchSetMode(VEZ_TextSearch search, int32_t mode) {
  return Trap(__func__, [&] {
    TextSearchEntity& target = Lookup(search);
    if (target.compiled && (mode & kMatching) != (target.mode & kMatching)) {
      target.compiled = std::make_unique<Pattern>(target.pattern, mode);  // One that fails leaves the mode as it was.
      target.mode = mode;
      Match(target);
    }
    target.mode = mode;
  });
}

VEZ_Status VEZ_TextSearchGetMode(VEZ_TextSearch search, int32_t* out) {
  return Trap(__func__, [&] { *out = Lookup(search).mode; });
}

VEZ_Status VEZ_TextSearchGetCurrentPage(VEZ_TextSearch search, int32_t* out) {
  return Trap(__func__, [&] { *out = Lookup(search).page; });
}
}  // extern "C"
