// The outcome of one run of a text search: found, a page's end or the document's, with the page, the match, the
// text around it and its highlights. Its record owns its strings and highlights; `SetData` copies a record.
#include <new>

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/text/search_result.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Release(SearchResultRecord& record) {
  if (record.highlights.id) VEZ_HighlightsDestroy(record.highlights);
  if (record.match.id) VEZ_UStringDestroy(record.match);
  if (record.ambient.id) VEZ_UStringDestroy(record.ambient);
}

/// A record of empty strings and highlights, at page 0 with the code of the document's end; null when the
/// library cannot make one.
SearchResultRecord* MakeRecord() {
  auto* record = new (std::nothrow) SearchResultRecord{};
  if (!record) return nullptr;
  if (VEZ_UStringCreate(&record->match) || VEZ_UStringCreate(&record->ambient) ||
      VEZ_HighlightsCreate(&record->highlights)) {
    Release(*record);
    delete record;
    return nullptr;
  }
  return record;
}

void MakeEmpty(ScriptObject& object) { object.wrapped = MakeRecord(); }

void DestroyHeld(ScriptObject& object) {
  auto* record = static_cast<SearchResultRecord*>(object.wrapped);
  if (!record) return;
  Release(*record);
  delete record;
  object.wrapped = nullptr;
}

moa::Result CopyGiven(ScriptObject& object, void* data) {
  const auto& given = *static_cast<const SearchResultRecord*>(data);
  SearchResultRecord* fresh = MakeRecord();
  if (!fresh) return moa::kFailed;
  fresh->page_number = given.page_number;
  fresh->code = given.code;
  if (VEZ_UStringAssignUString(fresh->match, given.match) || VEZ_UStringAssignUString(fresh->ambient, given.ambient) ||
      VEZ_HighlightsAssign(fresh->highlights, given.highlights)) {
    Release(*fresh);
    delete fresh;
    return moa::kFailed;
  }
  DestroyHeld(object);
  object.wrapped = fresh;
  return moa::kOk;
}

const SearchResultRecord& This(const Call& call) { return call.wrapped<SearchResultRecord>(); }

template <std::int32_t code>
void Is(Call& call) {
  call.AnswerBool(This(call).code == code);
}

void PageNumber(Call& call) { call.Answer(This(call).page_number); }

/// A copy of one of the record's strings, as text.
template <VEZ_UString SearchResultRecord::*text>
void Text(Call& call) {
  call.AnswerWide(vez::UString::Adopt(vez::Ask(VEZ_UStringCopy, This(call).*text)).view());
}

/// A new `Highlights` object, handed a copy of the record's, which it copies again.
void Highlights(Call& call) {
  VEZ_Highlights copy{};
  call.HandMade(ids::kHighlights, [&] {
    copy = vez::Ask(VEZ_HighlightsCopyCtor, This(call).highlights);
    return &copy;
  });
  if (copy.id) VEZ_HighlightsDestroy(copy);
}

constexpr const char* kInterface[] = {
    "SearchResult",    "-IsFound:bool", "-IsDocEnd:bool",        "-IsPageEnd:bool",
    "-PageNumber:int", "-Match:STRING", "-AmbientString:STRING", "-Highlights:Highlights",
};

constexpr Property kProperties[] = {
    {"IsFound", Is<VEZ_e_found>},
    {"IsDocEnd", Is<VEZ_e_done>},
    {"IsPageEnd", Is<VEZ_e_page>},
    {"PageNumber", PageNumber},
    {"Match", Text<&SearchResultRecord::match>},
    {"AmbientString", Text<&SearchResultRecord::ambient>},
    {"Highlights", Highlights},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "SearchResult",
    .id = ids::kSearchResult,
    .registration_id = "80543FF7-20B6-43FA-870A-EC5B213504E7",
    .contract = {.construct = MakeEmpty, .destroy = DestroyHeld, .set_data = CopyGiven},
    .interface = kInterface,
    .properties = kProperties,
};

}  // namespace quire::frame
