// One element of a page's content, as a reader read it or a builder made it. Its cell holds the element's handle,
// which belongs to that reader or builder: nothing here destroys it, and it fails once its producer has moved on.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/content/path_data.h"
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Lets a script read one content element and change parts of it. A read looks its name up in
// `kProperties`, where `Get` covers the plain library calls; the getters written out by hand need
// several calls, a special release, or an answer type `binding.h` does not cover. An assignment
// goes through `kAssignments` to a setter named in `kHandlers`, so assigning `PathData` and
// calling `SetPathData` run the same code. Members fetch the handle from the cell anew through
// `This` and keep no state between calls.
VEZ_Element This(const Call& call) { return call.wrapped<VEZ_Element>(); }

/// The operators and coordinates, copied whole: nothing is handed over from a read that failed.
void GetPathData(Call& call) {
  // Declared outside the lambda because the lambda returns its address, which has to stay valid
  // after the lambda has ended.
  PathDataValue value;
  call.HandMade(ids::kPathData, [&] {
    const VEZ_Element element = This(call);
    const int32_t operators = vez::Ask(VEZ_ElementGetPathTypesCount, element);
    const uint8_t* types = vez::Ask(VEZ_ElementGetPathTypes, element);
    // `assign` copies the library's array, so the value no longer depends on the element's memory.
    value.operators.assign(types, types + operators);
    const int32_t points = vez::Ask(VEZ_ElementGetPointCount, element);
    const double* coords = vez::Ask(VEZ_ElementGetPathPoints, element);
    // The count is used as a number of doubles, not of pairs: for two points, x and y each, it has
    // to be 4 for `coords + points` to end after the last y.
    value.points.assign(coords, coords + points);
    return &value;
  });
}

/// Argument 1's `Pointer` is a path data value; the points go only after the operators went. An object of a class
/// that holds no such value is refused, rather than read as one.
void SetPathData(Call& call) {
  // `IsOtherKnown` answers false when it finds no class, so `IsObject` has to turn away
  // non-objects itself. Both tests stand before the cast, which checks nothing.
  if (!call.IsObject(1) || IsOtherKnown(call, 1, ids::kPathData)) Call::Refuse();
  const auto& value = *static_cast<const PathDataValue*>(call.Pointer(1));
  vez::Do(VEZ_ElementSetPathTypes, This(call), value.operators.data(), static_cast<int32_t>(value.operators.size()));
  // The size again counts doubles, as in `GetPathData`, so a value read from one element can be
  // set on another unchanged.
  vez::Do(VEZ_ElementSetPathPoints, This(call), value.points.data(), static_cast<int32_t>(value.points.size()));
}

/// A zero rectangle, filled where the element paints something.
void GetBBox(Call& call) {
  VEZ_Rect rect{};
  call.HandMade(ids::kPDFRect, [&] {
    vez::Do(VEZ_RectInit, 0., 0., 0., 0., &rect);
    VEZ_Bool found = 0;
    // Called directly, not through `vez::Do`, so a failing status raises no error: an element
    // without a box answers the rectangle 0, 0, 0, 0 set above.
    VEZ_ElementGetBBox(This(call), &rect, &found);  // Whether it wrote is not told.
    return &rect;
  });
}

// Written out because `binding.h` has no `Answer` for `VEZ_GState`, which `Get` would need.
void GetGState(Call& call) {
  VEZ_GState gs{};
  call.HandMade(ids::kGState, [&] {
    gs = vez::Ask(VEZ_ElementGetGState, This(call));
    return &gs;
  });
}

/// The new `Shading` copies the shading, which goes afterwards.
void GetShading(Call& call) {
  VEZ_Shading shading{};
  call.HandMade(ids::kShading, [&] {
    shading = vez::Ask(VEZ_ElementGetShading, This(call));
    return &shading;
  });
  // `Get` would destroy whatever handle came back. Here a null one, as `shading` is initialised,
  // is left alone.
  if (shading.id) VEZ_ShadingDestroy(shading);
}

/// The decoded samples, as a filter that the new `Filter` takes over.
void GetImageData(Call& call) {
  filters::Pair pair{};
  call.HandMade(ids::kFilter, [&] {
    pair = {vez::Ask(VEZ_ElementGetImageData, This(call)), true};
    return &pair;
  });
  // The lambda returned the address of this same pair, so `Release` must wait until the new
  // `Filter` has had its turn with it.
  filters::Release(pair);
}

// Written out because the bytes go out as a narrow string, while the text answer in `binding.h` is
// for `VEZ_UString`.
void GetTextData(Call& call) { call.AnswerNarrow(vez::Ask(VEZ_ElementGetTextData, This(call))); }

// The first entry is the class name. The marks follow the tables below: `+` for a name both read
// and assigned, such as `PosAdjustment`; `#` for one that is assigned but not read, such as
// `PathFill`; `-` for one that is read.
constexpr const char* kInterface[] = {
    "Element",
    "UpdateTextMetrics():void",
    "SetTextMatrix(a:FLOAT, b:FLOAT, c:FLOAT, d:FLOAT, h:FLOAT, v:FLOAT):void",
    "SetNewTextLineOffset(dx:FLOAT, dy:FLOAT):void",
    "-Type:Type",
    "-StructMCID:INT",
    "-IsOCVisible:BOOL",
    "-IsClippingPath:BOOL",
    "-IsStroked:BOOL",
    "-IsFilled:BOOL",
    "-IsWindingFill:BOOL",
    "-IsClipWindingFill:BOOL",
    "-ImageDataSize:INT",
    "-ImageWidth:INT",
    "-ImageHeight:INT",
    "-BitsPerComponent:INT",
    "-ComponentNum:INT",
    "-IsImageMask:BOOL",
    "-IsImageInterpolate:BOOL",
    "-TextString:STRING",
    "-TextData:STRING",
    "-TextDataSize:INT",
    "+PosAdjustment:FLOAT",
    "-TextLength:FLOAT",
    "-HasTextMatrix:BOOL",
    "-XObject:SDFObj",
    "-MCTag:SDFObj",
    "-MCPropertyDict:SDFObj",
    "-Mask:SDFObj",
    "-DecodeArray:SDFObj",
    "-Shading:Shading",
    "-ImageDat:Filter",
    "-ImageRenderingIntent:GState::RenderingIntent",
    "+PathData:PathData",
    "-BBox:PDFRect",
    "-GState:GState",
    "-CTM:PDFMatrix2D",
    "#ClipWindingFill:BOOL",
    "#WindingFill:BOOL",
    "#PathFill:BOOL",
    "#PathStroke:BOOL",
    "#PathClip:BOOL",
    "-e_null:Type",
    "-e_path:Type",
    "-e_text_begin:Type",
    "-e_text:Type",
    "-e_text_new_line:Type",
    "-e_text_end:Type",
    "-e_image:Type",
    "-e_inline_image:Type",
    "-e_shading:Type",
    "-e_form:Type",
    "-e_group_begin:Type",
    "-e_group_end:Type",
    "-e_marked_content_begin:Type",
    "-e_marked_content_end:Type",
    "-e_marked_content_point:Type",
};

// `Get` compiles only for a call that takes the element and gives an answer, so a call with
// further inputs needs its own function. The `e_` constants are the library's own values, there
// for a script to compare with `Type`.
constexpr Property kProperties[] = {
    {"XObject", Get<VEZ_ElementGetXObject>},
    {"MCTag", Get<VEZ_ElementGetMCTag>},
    {"MCPropertyDict", Get<VEZ_ElementGetMCPropertyDict>},
    {"Shading", GetShading},
    {"Mask", Get<VEZ_ElementGetMask>},
    {"DecodeArray", Get<VEZ_ElementGetDecodeArray>},
    {"ImageData", GetImageData},
    {"PathData", GetPathData},
    {"BBox", GetBBox},
    {"GState", GetGState},
    {"CTM", Get<VEZ_ElementGetCTM>},
    {"Type", Get<VEZ_ElementGetType>},
    {"StructMCID", Get<VEZ_ElementGetStructMCID>},
    {"IsOCVisible", Get<VEZ_ElementIsOCVisible>},
    {"IsClippingPath", Get<VEZ_ElementIsClippingPath>},
    {"IsStroked", Get<VEZ_ElementIsStroked>},
    {"IsFilled", Get<VEZ_ElementIsFilled>},
    {"IsWindingFill", Get<VEZ_ElementIsWindingFill>},
    {"IsClipWindingFill", Get<VEZ_ElementIsClipWindingFill>},
    {"ImageDataSize", Get<VEZ_ElementGetImageDataSize>},
    {"ImageWidth", Get<VEZ_ElementGetImageWidth>},
    {"ImageHeight", Get<VEZ_ElementGetImageHeight>},
    {"BitsPerComponent", Get<VEZ_ElementGetBitsPerComponent>},
    {"ComponentNum", Get<VEZ_ElementGetComponentNum>},
    {"IsImageMask", Get<VEZ_ElementIsImageMask>},
    {"IsImageInterpolate", Get<VEZ_ElementIsImageInterpolate>},
    {"ImageRenderingIntent", Get<VEZ_ElementGetImageRenderingIntent>},
    {"TextString", Get<VEZ_ElementGetTextString>},
    {"TextData", GetTextData},
    {"TextDataSize", Get<VEZ_ElementGetTextDataSize>},
    {"TextLength", Get<VEZ_ElementGetTextLength>},
    {"PosAdjustment", Get<VEZ_ElementGetPosAdjustment>},
    {"HasTextMatrix", Get<VEZ_ElementHasTextMatrix>},
    {"e_null", Constant(VEZ_e_null_element)},
    {"e_path", Constant(VEZ_e_path)},
    {"e_text_begin", Constant(VEZ_e_text_begin)},
    {"e_text", Constant(VEZ_e_text)},
    {"e_text_new_line", Constant(VEZ_e_text_new_line)},
    {"e_text_end", Constant(VEZ_e_text_end)},
    {"e_image", Constant(VEZ_e_image)},
    {"e_inline_image", Constant(VEZ_e_inline_image)},
    {"e_shading", Constant(VEZ_e_shading)},
    {"e_form", Constant(VEZ_e_form)},
    {"e_group_begin", Constant(VEZ_e_group_begin)},
    {"e_group_end", Constant(VEZ_e_group_end)},
    {"e_marked_content_begin", Constant(VEZ_e_marked_content_begin)},
    {"e_marked_content_end", Constant(VEZ_e_marked_content_end)},
    {"e_marked_content_point", Constant(VEZ_e_marked_content_point)},
};

// The second name must match an entry of `kHandlers` exactly; both are plain strings, so the
// compiler does not notice a mismatch.
constexpr Assignment kAssignments[] = {
    {"ClipWindingFill", "SetClipWindingFill"}, {"WindingFill", "SetWindingFill"}, {"PathFill", "SetPathFill"},
    {"PathStroke", "SetPathStroke"},           {"PathClip", "SetPathClip"},       {"PathData", "SetPathData"},
    {"PosAdjustment", "SetPosAdjustment"},
};

// `Forward` is given no defaults here, so missing numbers are read as 0: `SetNewTextLineOffset(5)`
// means an offset of 5, 0.
constexpr Handler kHandlers[] = {
    {"SetPathData", SetPathData},
    {"SetPathClip", Forward<VEZ_ElementSetPathClip>},
    {"SetPathStroke", Forward<VEZ_ElementSetPathStroke>},
    {"SetPathFill", Forward<VEZ_ElementSetPathFill>},
    {"SetWindingFill", Forward<VEZ_ElementSetWindingFill>},
    {"SetClipWindingFill", Forward<VEZ_ElementSetClipWindingFill>},
    {"SetNewTextLineOffset", Forward<VEZ_ElementSetNewTextLineOffset>},
    {"SetTextMatrix", Forward<VEZ_ElementSetTextMatrixEntries>},
    {"UpdateTextMetrics", Forward<VEZ_ElementUpdateTextMetrics>},
    {"SetPosAdjustment", Forward<VEZ_ElementSetPosAdjustment>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// `Copy` names no create or destroy call, unlike the builder's `TakeOver`: the object holds a copy
// of the handle, which does not prolong the element's life.
const Class kThisClass = {
    .name = "Element",
    .id = ids::kElement,
    .registration_id = "428D7C80-6878-46DB-87A0-5B7B1BA41B8A",
    .contract = Copy<VEZ_Element>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
