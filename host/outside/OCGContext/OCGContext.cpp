// Which layers of a document are on, for rendering it: `New(doc)` starts from the document's own choice, and
// `SetState(layerName, on)` turns every layer of that name on or off. Its cell holds the context's handle, which it
// owns; the document stays the `PDFDoc`'s, and a context whose document has closed fails.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// A new `OCGContext` of the document (a `PDFDoc`, or anything whose `Pointer` leads to a document's handle).
void New(Call& call) {
  HandOver<VEZ_OCGContextDestroy>(call, ids::kOCGContext, vez::Ask(VEZ_OCGContextCreate, call.HandleAt<VEZ_PDFDoc>(1)));
}

constexpr const char* kInterface[] = {
    "OCGContext",
    "New(doc:PDFDoc):OCGContext",
    "SetState(layerName:STRING, on:BOOL):void",
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetState", Forward<VEZ_OCGContextSetState>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "OCGContext",
    .id = ids::kOCGContext,
    .registration_id = "6F9E275E-AB20-4E57-945A-04D1B4E8EFF2",
    .contract = TakeOver<VEZ_OCGContext, nullptr, VEZ_OCGContextDestroy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
