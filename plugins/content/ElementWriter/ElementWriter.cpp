// Writes elements, read or built, onto a page (below, above or in place of its content), into a content stream,
// or into a new stream of a document. Its cell holds the writer, which it owns.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

VEZ_ElementWriter This(const Call& call) { return call.wrapped<VEZ_ElementWriter>(); }

// A flag left out counts as on, as kInterface declares. 0 turns it off, and every other integer, 2
// or -1 alike, is brought to true.
VEZ_Bool FlagAt(const Call& call, int n) { return call.Integer(n, 1) != 0; }

/// (page [, placement [, page_coord_sys [, compress]]]), (stream [, compress]) or (document [, compress]).
void Begin(Call& call) {
  // The place of the compress flag depends on the target: argument 4 for a page, argument 2 for a
  // stream or a document. Begin(page, e_replacement, 0) therefore turns page_coord_sys off and
  // leaves compress on.
  if (call.IsA(1, ids::kPage)) {
    return vez::Do(VEZ_ElementWriterBeginOnPage, This(call), call.HandleAt<VEZ_Page>(1), call.Integer(2, VEZ_e_overlay),
                   FlagAt(call, 3), FlagAt(call, 4));
  }
  // A stream takes no placement, so a second argument of 0 here means no compression.
  if (call.IsA(1, ids::kSDFObj)) {
    return vez::Do(VEZ_ElementWriterBeginOnObj, This(call), call.HandleAt<VEZ_Obj>(1), FlagAt(call, 2));
  }
  // Both document classes are asked for the same kind of handle, so one library call serves the
  // two.
  if (call.IsA(1, ids::kSDFDoc) || call.IsA(1, ids::kPDFDoc)) {
    return vez::Do(VEZ_ElementWriterBegin, This(call), call.HandleAt<VEZ_SDFDoc>(1), FlagAt(call, 2));
  }
  // Refused before the library is called, so the writer is not begun.
  Call::Refuse();
}

// The defaults written here are only text. The handler applies its own, VEZ_e_overlay and 1 for
// the flags, so the two must be changed together.
constexpr const char* kInterface[] = {
    "ElementWriter",
    "Begin(page:Page, placement:enum WriteMode=e_overlay, page_coord_sys:bool=true, compress:bool=true):void",
    "Begin(obj:SDFObj, compress:bool=true):void",
    "Begin(obj:SDFDoc, compress:bool=true):void",
    "Begin(obj:PDFDoc, compress:bool=true):void",
    "End():SDFObj",
    "WriteElement(element:Element):void",
    "WritePlacedElement(element:Element):void",
    "WriteString(data:STRING):void",
    "Destroy():void",
    "Flush():void",
    "-End:SDFObj",
    "-e_underlay:enum WriteMode",
    "-e_overlay:enum WriteMode",
    "-e_replacement:enum WriteMode",
};

// Reading End is no mere look: it calls the same library function as the End method.
constexpr Property kProperties[] = {
    {"End", Get<VEZ_ElementWriterEnd>},
    {"e_underlay", Constant(VEZ_e_underlay)},
    {"e_overlay", Constant(VEZ_e_overlay)},
    {"e_replacement", Constant(VEZ_e_replacement)},
};

// Begin alone needs code of its own, to choose among its targets; the four declared forms of it
// share this one row.
constexpr Handler kHandlers[] = {
    {"Begin", Begin},
    {"WriteElement", Forward<VEZ_ElementWriterWriteElement>},
    {"WritePlacedElement", Forward<VEZ_ElementWriterWritePlacedElement>},
    {"Flush", Forward<VEZ_ElementWriterFlush>},
    {"WriteString", Forward<VEZ_ElementWriterWriteString>},
    {"Destroy", DestroyHeld<VEZ_ElementWriter, VEZ_ElementWriterDestroy>},
    {"End", Forward<VEZ_ElementWriterEnd>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// As the contract takes a writer over and has no function to assign one, the cell's writer is
// released with VEZ_ElementWriterDestroy, the function that the Destroy handler uses too.
const Class kThisClass = {
    .name = "ElementWriter",
    .id = ids::kElementWriter,
    .registration_id = "06884FAD-B52A-4007-96EA-3C8006BF75D4",
    .contract = TakeOver<VEZ_ElementWriter, VEZ_ElementWriterCreate, VEZ_ElementWriterDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
