// The settings of one print job, kept in a dictionary of a set of objects that the object owns. Every setting is
// write-only: `PDFPrint` reads the dictionary when a job starts.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/own_dictionary.h"
#include "plugins/paper_sizes.h"

namespace quire::plugins {
namespace {

using namespace frame;

// The handle is valid as long as the object's set is, since the set owns the dictionary. Callers
// use it at once and don't keep it.
VEZ_Obj Dict(const Call& call) { return call.wrapped<OwnDictionary>().dict; }

// Integers come through here too: a `double` holds every 32-bit integer exactly, so counts and
// constants lose nothing. The object that the library answers is not needed and is dropped.
void Put(const Call& call, const char* key, double value) { vez::Ask(VEZ_ObjPutNumber, Dict(call), key, value); }
void PutFlag(const Call& call, const char* key, bool value) {
  // Kept apart from `Put` so that a flag is stored as a boolean, not as the number 0 or 1.
  vez::Ask(VEZ_ObjPutBool, Dict(call), key, static_cast<VEZ_Bool>(value));
}

/// A setting of one key: a flag, or an integer, from argument 1.
template <const char* key, bool fallback>
void SetFlag(Call& call) {
  // The key and the fallback are template arguments, so each setting becomes a plain function that
  // fits the handler table. `SetAutoCenter()` without an argument stores true.
  PutFlag(call, key, call.Flag(1, fallback));
}
template <const char* key, int fallback = 0>
void SetInteger(Call& call) {
  // The number is stored as given, without a check against the constants of its setting.
  Put(call, key, call.Integer(1, fallback));
}

// Named arrays because a string literal cannot be a template argument, while an array with static
// storage can. The texts are the dictionary's keys and may differ from the script's names:
// `OutputAnnot` is stored under `PrintContent`.
constexpr char kAutoCenter[] = "AutoCenter", kAutoRotate[] = "AutoRotate", kCollation[] = "Collation",
               kCopyCount[] = "CopyCount", kDPI[] = "DPI", kDuplexing[] = "Duplexing", kOrientation[] = "Orientation",
               kPrintContent[] = "PrintContent", kOutputColor[] = "OutputColor", kOutputQuality[] = "OutputQuality",
               kOutputPageBorder[] = "OutputPageBorder", kScaleType[] = "ScaleType",
               kUseRle[] = "UseRleImageCompression";

/// (nup, pageOrder) names a layout; (x, y, pageOrder) a grid of x by y pages.
void SetNUp(Call& call) {
  // The count alone decides the form. `SetNUp(2, 1)` is layout 2, `e_NUp_2_2`, in page order 1; a
  // grid of 2 by 1 is written with its order, as `SetNUp(2, 1, 0)`.
  if (call.count() <= 2) {
    Put(call, "NupType", call.Integer(1));
    // An order left out is stored as 0, `e_PageOrder_LeftToRightThenTopToBottom`, the default in
    // the interface. `NupX` and `NupY` from an earlier grid are not touched.
    return Put(call, "NUpPageOrder", call.Integer(2));
  }
  // The named layouts run from 0 to 5, so -1 is none of them. Writing it replaces a layout chosen
  // by an earlier call, which would otherwise stand beside the grid.
  Put(call, "NupType", -1);
  Put(call, "NupX", call.Integer(1));
  Put(call, "NupY", call.Integer(2));
  Put(call, "NUpPageOrder", call.Integer(3));
}

// Every form of `SetPaperSize` that gives measurements ends here, so the four edges and the size
// number are written together and cannot disagree.
void PutPaperRect(const Call& call, const VEZ_Rect& rect) {
  Put(call, "PaperSizeX1", vez::Ask(VEZ_RectGetX1, &rect));
  Put(call, "PaperSizeX2", vez::Ask(VEZ_RectGetX2, &rect));
  Put(call, "PaperSizeY1", vez::Ask(VEZ_RectGetY1, &rect));
  Put(call, "PaperSizeY2", vez::Ask(VEZ_RectGetY2, &rect));
  // 0 is `e_custom`. Without this, a size such as 9 from an earlier `SetPaperSize(e_a4)` would
  // remain next to the new edges.
  Put(call, "PaperSize", 0);
}

/// The paper by the form of the arguments: none (612 x 791), a rectangle, a paper-size constant, a width and
/// height, or three or four corners. An object that is not a rectangle is refused.
void SetPaperSize(Call& call) {
  // The tests below go from the most particular form to the most general, and each returns, so
  // their order matters: a single object or integer must be caught before the width and height
  // form, which accepts any count up to two.
  const int count = call.count();
  if (count > 4) Call::Refuse();
  if (count == 0) return PutPaperRect(call, vez::Ask(VEZ_RectInit, 0., 0., 612., 791.));
  if (count == 1 && call.IsObject(1)) return PutPaperRect(call, Record<VEZ_Rect>(call, 1));
  // Just an integer counts as a paper-size constant, since the constants are integers; a lone
  // float is not looked up as one.
  if (count == 1 && call.Is(1, moa::ValueType::kInteger)) {
    const std::int32_t size = call.Integer(1);
    Put(call, "PaperSize", size);
    // `e_custom` names no measurements, so the edges already stored are kept: after
    // `SetPaperSize(300, 400)`, `SetPaperSize(e_custom)` still leaves 300 by 400.
    if (size == 0) return;
    // A named size replaces any rectangle set before. `SetPaperSize(e_a4)` leaves `PaperSize` 9
    // and four edges of 0.
    for (const char* key : {"PaperSizeX1", "PaperSizeX2", "PaperSizeY1", "PaperSizeY2"}) Put(call, key, 0);
    return;
  }
  // Width and height become a rectangle from the origin, so `SetPaperSize(595, 842)` stores X1 0,
  // X2 595, Y1 0 and Y2 842.
  if (count <= 2) return PutPaperRect(call, vez::Ask(VEZ_RectInit, 0., 0., call.Number(1), call.Number(2)));
  // Three or four arguments are left at this point. They go in as x1, y1, x2, y2, whereas
  // `PutPaperRect` writes both x keys before the y keys; the keys keep them apart.
  PutPaperRect(call, vez::Ask(VEZ_RectInit, call.Number(1), call.Number(2), call.Number(3), call.Number(4)));
}

void SetScale(Call& call) {
  // The named scale types are 0 to 2, so -1 marks a scale given by value: `Scale = 50` stores
  // `ScaleType` -1 and `ScaleValue` 50. Both setters write `ScaleType`, so the later of `Scale`
  // and `ScaleType` decides it.
  Put(call, "ScaleType", -1);
  Put(call, "ScaleValue", call.Number(1));
}

// The paper-size lines come from the same list as their entries in `kProperties`, so those two
// cannot drift apart. The other constants are written out in both tables and must be kept in step
// by hand. `SetNUp` and `SetPaperSize` have no `#` line, as their several arguments don't fit an
// assignment.
constexpr const char* kInterface[] = {
    "PDFPrinterMode",
    "SetNUp(nup:enum NUp, pageOrder:enum NUpPageOrder=e_PageOrder_LeftToRightThenTopToBottom):void",
    "SetNUp(x:int, y:int, pageOrder:enum NUpPageOrder=e_PageOrder_LeftToRightThenTopToBottom):void",
    "SetPaperSize():void",
    "SetPaperSize(size:PDFRect):void",
    "SetPaperSize(x1:FLOAT, y1:FLOAT):void",
    "SetPaperSize(x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):void",
    "SetPaperSize(paperSize:enum PaperSize):void",
    "#AutoCenter:bool",
    "#AutoRotate:bool",
    "#Collation:bool",
    "#CopyCount:int",
    "#DPI:int",
    "#Duplexing:enum DuplexMode",
    "#Orientation:enum Orientation",
    "#OutputAnnot:enum PrintContentTypes",
    "#OutputColor:enum OutputColor",
    "#OutputQuality:enum OutputQuality",
    "#OutputPageBorder:bool",
    "#Scale:FLOAT",
    "#ScaleType:enum ScaleType",
    "#UseRleImageCompression:bool",
    // clang-format off
    QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_LINE)
    // clang-format on
    "-e_Duplex_Auto:enum DuplexMode",
    "-e_Duplex_None:enum DuplexMode",
    "-e_Duplex_LongSide:enum DuplexMode",
    "-e_Duplex_ShortSide:enum DuplexMode",
    "-e_OutputQuality_Draft:enum OutputQuality",
    "-e_OutputQuality_Low:enum OutputQuality",
    "-e_OutputQuality_Medium:enum OutputQuality",
    "-e_OutputQuality_High:enum OutputQuality",
    "-e_OutputColor_Color:enum OutputColor",
    "-e_OutputColor_Grayscale:enum OutputColor",
    "-e_OutputColor_Monochrome:enum OutputColor",
    "-e_Orientation_Portrait:enum Orientation",
    "-e_Orientation_Landscape:enum Orientation",
    "-e_ScaleType_None:enum ScaleType",
    "-e_ScaleType_FitToOutputPage:enum ScaleType",
    "-e_ScaleType_ReduceToOutputPage:enum ScaleType",
    "-e_NUp_1_1:enum NUp",
    "-e_NUp_2_1:enum NUp",
    "-e_NUp_2_2:enum NUp",
    "-e_NUp_3_2:enum NUp",
    "-e_NUp_3_3:enum NUp",
    "-e_NUp_4_4:enum NUp",
    "-e_PageOrder_LeftToRightThenTopToBottom:enum NUpPageOrder",
    "-e_PageOrder_RightToLeftThenTopToBottom:enum NUpPageOrder",
    "-e_PageOrder_TopToBottomThenLeftToRight:enum NUpPageOrder",
    "-e_PageOrder_BottomToTopThenLeftToRight:enum NUpPageOrder",
    "-e_PrintContent_DocumentOnly:enum PrintContentTypes",
    "-e_PrintContent_DocumentAndAnnotations:enum PrintContentTypes",
    "-e_PrintContent_DocumentAnnotationsAndComments:enum PrintContentTypes",
};

// clang-format off
constexpr Property kProperties[] = {
    QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_CONSTANT)
    {"e_Duplex_Auto", Constant(0)},
    {"e_Duplex_None", Constant(1)},
    {"e_Duplex_LongSide", Constant(2)},
    {"e_Duplex_ShortSide", Constant(3)},
    {"e_OutputQuality_Draft", Constant(-1)},
    {"e_OutputQuality_Low", Constant(-2)},
    {"e_OutputQuality_Medium", Constant(-3)},
    {"e_OutputQuality_High", Constant(-4)},
    {"e_OutputColor_Color", Constant(0)},
    {"e_OutputColor_Grayscale", Constant(1)},
    {"e_OutputColor_Monochrome", Constant(2)},
    {"e_Orientation_Portrait", Constant(0)},
    {"e_Orientation_Landscape", Constant(1)},
    {"e_ScaleType_None", Constant(0)},
    {"e_ScaleType_FitToOutputPage", Constant(1)},
    {"e_ScaleType_ReduceToOutputPage", Constant(2)},
    {"e_NUp_1_1", Constant(0)},
    {"e_NUp_2_1", Constant(1)},
    {"e_NUp_2_2", Constant(2)},
    {"e_NUp_3_2", Constant(3)},
    {"e_NUp_3_3", Constant(4)},
    {"e_NUp_4_4", Constant(5)},
    {"e_PageOrder_LeftToRightThenTopToBottom", Constant(0)},
    {"e_PageOrder_RightToLeftThenTopToBottom", Constant(1)},
    {"e_PageOrder_TopToBottomThenLeftToRight", Constant(2)},
    {"e_PageOrder_BottomToTopThenLeftToRight", Constant(3)},
    {"e_PrintContent_DocumentOnly", Constant(0)},
    {"e_PrintContent_DocumentAndAnnotations", Constant(1)},
    {"e_PrintContent_DocumentAnnotationsAndComments", Constant(2)},
};
// clang-format on

constexpr Assignment kAssignments[] = {
    {"AutoCenter", "SetAutoCenter"},
    {"AutoRotate", "SetAutoRotate"},
    {"Collation", "SetCollation"},
    {"CopyCount", "SetCopyCount"},
    {"DPI", "SetDPI"},
    {"Duplexing", "SetDuplexing"},
    {"Orientation", "SetOrientation"},
    {"OutputAnnot", "SetOutputAnnot"},
    {"OutputColor", "SetOutputColor"},
    {"OutputQuality", "SetOutputQuality"},
    {"OutputPageBorder", "SetOutputPageBorder"},
    {"Scale", "SetScale"},
    {"ScaleType", "SetScaleType"},
    {"UseRleImageCompression", "SetUseRleImageCompression"},
};

// The second template argument is what a call without an argument stores: true for the flags
// except `SetOutputPageBorder`, 1 (`e_ScaleType_FitToOutputPage`) for `SetScaleType`, and 0 for
// the other integers.
constexpr Handler kHandlers[] = {
    {"SetAutoCenter", SetFlag<kAutoCenter, true>},
    {"SetAutoRotate", SetFlag<kAutoRotate, true>},
    {"SetCollation", SetFlag<kCollation, true>},
    {"SetCopyCount", SetInteger<kCopyCount>},
    {"SetDPI", SetInteger<kDPI>},
    {"SetDuplexing", SetInteger<kDuplexing>},
    {"SetNUp", SetNUp},
    {"SetOrientation", SetInteger<kOrientation>},
    {"SetOutputAnnot", SetInteger<kPrintContent>},
    {"SetOutputColor", SetInteger<kOutputColor>},
    {"SetOutputQuality", SetInteger<kOutputQuality>},
    {"SetOutputPageBorder", SetFlag<kOutputPageBorder, false>},
    {"SetPaperSize", SetPaperSize},
    {"SetScale", SetScale},
    {"SetScaleType", SetInteger<kScaleType, 1>},
    {"SetUseRleImageCompression", SetFlag<kUseRle, true>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// A new object starts with an empty dictionary, and a key appears there when its setter first
// runs. `PDFPrint` reads the cell of its argument 6 as a `VEZ_Obj`, which works because the
// dictionary is the first field of `OwnDictionary`. The object must outlive the call that prints,
// since its set goes with it.
const Class kThisClass = {
    .name = "PDFPrinterMode",
    .id = ids::kPDFPrinterMode,
    .registration_id = "9306F2F0-67D3-48BF-B207-14EDCA465CFE",
    .contract = own_dictionary::Contract(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
