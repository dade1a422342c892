// Highlights: the areas of matches, per page, which a file can keep. Its cell holds the highlights, which it owns;
// `SetData` copies the highlights that it is given.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeEmpty(VEZ_Highlights& highlights) { vez::Do(VEZ_HighlightsCreate, &highlights); }

VEZ_Highlights This(const Call& call) { return call.wrapped<VEZ_Highlights>(); }

// `Begin` and `Next` answer VOID whatever the library says; a failure is still heard.
void Begin(Call& call) { VEZ_HighlightsBegin(This(call), call.HandleAt<VEZ_PDFDoc>(1)); }
void Next(Call& call) { VEZ_HighlightsNext(This(call)); }

constexpr const char* kInterface[] = {
    "Highlights",
    "Load(file_name:STRING):void",
    "Save(file_name:STRING):void",
    "Add(hlts:Highlights):void",
    "Clear():void",
    "Begin(page:PDFDoc):void",
    "Next():void",
    "Destroy():void",
    "-HasNext:bool",
    "-CurrentPageNumber:int",
};

constexpr Property kProperties[] = {
    {"HasNext", Get<VEZ_HighlightsHasNext>},
    {"CurrentPageNumber", Get<VEZ_HighlightsGetCurrentPageNumber>},
};

constexpr Handler kHandlers[] = {
    {"Load", Forward<VEZ_HighlightsLoad>},
    {"Save", Forward<VEZ_HighlightsSave>},
    {"Add", Forward<VEZ_HighlightsAdd>},
    {"Clear", Forward<VEZ_HighlightsClear>},
    {"Begin", Begin},
    {"Next", Next},
    {"Destroy", DestroyHeld<VEZ_Highlights, VEZ_HighlightsDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Highlights",
    .id = ids::kHighlights,
    .registration_id = "E7EEC216-23CD-47CA-AF54-9BB7AE265A5C",
    .contract = Copy<VEZ_Highlights, MakeEmpty, VEZ_HighlightsCopyCtor, VEZ_HighlightsDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
