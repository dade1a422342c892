// A search of a document's text. Its cell holds the search, which it owns; each `Run` answers a new
// `SearchResult` and the search goes on from there.
#include <string>

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/text/search_result.h"

namespace quire::plugins {
namespace {

using namespace frame;

VEZ_TextSearch This(const Call& call) { return call.wrapped<VEZ_TextSearch>(); }

/// An empty pattern answers false at once, whatever else is given; then the document is needed.
void Begin(Call& call) {
  const std::u16string text = call.Wide(2);
  if (text.empty()) return call.AnswerBool(false);
  const auto doc = call.HandleAt<VEZ_PDFDoc>(1);
  const vez::UString pattern(text);
  call.AnswerBool(vez::Ask(VEZ_TextSearchBegin, This(call), doc, pattern.get(), call.Integer(3), call.Integer(4, -1),
                           call.Integer(5, -1)));
}

/// Owns the highlights of a run until the result has copied them.
struct HeldHighlights {
  VEZ_Highlights handle{};
  HeldHighlights() = default;
  explicit HeldHighlights(VEZ_Highlights handle) : handle(handle) {}
  HeldHighlights(const HeldHighlights&) = delete;
  HeldHighlights& operator=(const HeldHighlights&) = delete;
  ~HeldHighlights() {
    if (handle.id) VEZ_HighlightsDestroy(handle);
  }
};

void Run(Call& call) {
  const auto match = vez::UString::Adopt(vez::Ask(VEZ_UStringCreate));
  const auto ambient = vez::UString::Adopt(vez::Ask(VEZ_UStringCreate));
  const HeldHighlights highlights(vez::Ask(VEZ_HighlightsCreate));
  SearchResultRecord record;
  vez::Do(VEZ_TextSearchRun, This(call), &record.page_number, match.get(), ambient.get(), highlights.handle,
          &record.code);
  const auto match_copy = vez::UString::Adopt(vez::Ask(VEZ_UStringCopy, match.get()));
  const auto ambient_copy = vez::UString::Adopt(vez::Ask(VEZ_UStringCopy, ambient.get()));
  const HeldHighlights highlights_copy(vez::Ask(VEZ_HighlightsCopyCtor, highlights.handle));
  record.match = match_copy.get();
  record.ambient = ambient_copy.get();
  record.highlights = highlights_copy.handle;
  call.Hand(ids::kSearchResult, &record);
}

constexpr const char* kInterface[] = {
    "TextSearch",
    "Destroy():void",
    "Begin(doc:PDFDoc, pattern:STRING, mode:int, startpage:int=-1, endpage:int=-1):bool",
    "Run():SearchResult",
    "SetPattern(pattern:STRING):bool",
    "+Mode:enum TextSearchModes",
    "-CurrentPage:int",
    "-e_reg_expression:enum TextSearchModes",
    "-e_case_sensitive:enum TextSearchModes",
    "-e_whole_word:enum TextSearchModes",
    "-e_search_up:enum TextSearchModes",
    "-e_page_stop:enum TextSearchModes",
    "-e_highlight:enum TextSearchModes",
    "-e_ambient_string:enum TextSearchModes",
};

constexpr Property kProperties[] = {
    {"Mode", Get<VEZ_TextSearchGetMode>},
    {"CurrentPage", Get<VEZ_TextSearchGetCurrentPage>},
    {"e_reg_expression", Constant(VEZ_e_reg_expression)},
    {"e_case_sensitive", Constant(VEZ_e_case_sensitive)},
    {"e_whole_word", Constant(VEZ_e_whole_word)},
    {"e_search_up", Constant(VEZ_e_search_up)},
    {"e_page_stop", Constant(VEZ_e_page_stop)},
    {"e_highlight", Constant(VEZ_e_highlight)},
    {"e_ambient_string", Constant(VEZ_e_ambient_string)},
};

constexpr Assignment kAssignments[] = {
    {"Mode", "SetMode"},
};

constexpr Handler kHandlers[] = {
    {"Begin", Begin},
    {"Run", Run},
    {"SetPattern", Forward<VEZ_TextSearchSetPattern>},
    {"SetMode", Forward<VEZ_TextSearchSetMode>},
    {"Destroy", DestroyHeld<VEZ_TextSearch, VEZ_TextSearchDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "TextSearch",
    .id = ids::kTextSearch,
    .registration_id = "A0F27E68-34DE-4A86-99EB-FDDA38B1EB08",
    .contract = TakeOver<VEZ_TextSearch, VEZ_TextSearchCreate, VEZ_TextSearchDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
