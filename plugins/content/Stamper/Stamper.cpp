// Stamps text, images and pages onto a set of pages, and finds and removes stamps again. An object made by `new`
// holds no stamper: its `New` makes one that holds a stamper. A copy made by `New` acts on the same stamper, which
// ends with the last of the objects that hold it.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Returns the handle by value. Objects that share a stamper hold equal handles, so a setting made
// through one of them also applies to what the others stamp.
VEZ_Stamper This(const Call& call) { return call.wrapped<VEZ_Stamper>(); }

/// A copy acting on the argument's stamper, which gains an owner; else a new stamper of the size given.
void New(Call& call) {
  // Only a `Stamper` as argument 1 leads to sharing; anything else is read as a size type and two
  // numbers.
  if (call.IsA(1, ids::kStamper)) {
    const auto* cell = static_cast<const VEZ_Stamper*>(call.Pointer(1));
    bool shared = false;
    // The share is taken inside the callback, just before the cell is handed out. `shared` is set
    // after the library call, so it stays false if that call fails.
    const bool taken = call.HandMade(ids::kStamper, [&] {
      vez::Do(VEZ_StamperShare, *cell);
      shared = true;
      return cell;
    });
    // Both flags are needed. With one owner, sharing makes two; if the new object then fails to
    // take the handle, this destroy brings it back to one. Without `shared`, it could end the
    // share that belongs to the argument, and without `taken`, the one that the new object now
    // holds.
    if (shared && !taken) VEZ_StamperDestroy(*cell);  // The new object did not take its share.
    return;
  }
  // A fresh stamper has a single owner, so it is handed over and not shared. The destroy function
  // goes with it for the case where no object takes it.
  HandOver<VEZ_StamperDestroy>(call, ids::kStamper,
                               vez::Ask(VEZ_StamperCreate, call.Integer(1), call.Number(2), call.Number(3)));
}

/// The text up to its first NUL.
void StampText(Call& call) {
  const auto document = call.HandleAt<VEZ_PDFDoc>(1);
  const auto pages = call.HandleAt<VEZ_PageSet>(3);
  std::u16string text = call.Wide(2);
  // `find` gives `npos`, larger than any size, when there is no NUL, and `min` then keeps the full
  // length. For A, B, NUL, C the size is 4 and the NUL is at 2, so AB remains. A leading NUL
  // leaves an empty text, which is still passed on.
  text.resize(std::min(text.size(), text.find(u'\0')));
  vez::Do(VEZ_StamperStampText, This(call), document, vez::UString(text).get(), pages);
}

/// Four numbers, or a colour point.
void SetFontColor(Call& call) {
  if (!call.has(1)) Call::Refuse();
  // Integers count as well as floats, so (1, 0, 0, 0) is taken as four numbers. Only the first
  // argument's type decides the form; the other three are read as numbers without a test.
  if (call.Is(1, moa::ValueType::kFloat) || call.Is(1, moa::ValueType::kInteger)) {
    VEZ_ColorPt color = vez::Ask(VEZ_ColorPtInit, call.Number(1), call.Number(2), call.Number(3), call.Number(4));
    // The status is kept and not raised at once, as `vez::Do` would. The colour point made here
    // has to be destroyed first, or a failing call would leave it behind.
    const VEZ_Status status = VEZ_StamperSetFontColor(This(call), color);
    VEZ_ColorPtDestroy(&color);
    return vez::Check(status);
  }
  vez::Do(VEZ_StamperSetFontColor, This(call), Record<VEZ_ColorPt>(call, 1));
}

constexpr const char* kInterface[] = {
    "Stamper",
    "New(c:Stamper):Stamper",
    "New(size_type:enum SizeType, a:FLOAT, b:FLOAT):Stamper",
    "StampImage(dest_doc:PDFDoc, src_img:PDFImage, dest_pages:PageSet):void",
    "StampPage(dest_doc:PDFDoc, src_page:Page, dest_pages:PageSet):void",
    "StampText(dest_doc:PDFDoc, src_txt:STRING, dest_pages:PageSet):void",
    "SetFontColor(color:ColorPt):void",
    "SetFontColor(x:FLOAT, y:FLOAT, z:FLOAT, w:FLOAT):void",
    "SetPosition(horizontal_distance:FLOAT, vertical_distance:FLOAT, percentage:bool=false):void",
    "SetAlignment(horizontal_alignment:enum HorizontalAlignment, vertical_alignment:enum VerticalAlignment):void",
    "SetTextAlignment(text_alignment:enum TextAlignment):void",
    "SetSize(size_type:enum SizeType, a:FLOAT, b:FLOAT):void",
    "Destroy():void",
    "DeleteStamps(doc:PDFDoc, page_set:PageSet):void",
    "HasStamps(doc:PDFDoc, page_set:PageSet):bool",
    "#Font:PDFFont",
    "#Opacity:FLOAT",
    "#Rotation:FLOAT",
    "#AsBackground:bool",
    "#AsAnnotation:bool",
    "#ShowsOnScreen:bool",
    "#ShowsOnPrint:bool",
    "-e_relative_scale:enum SizeType",
    "-e_absolute_size:enum SizeType",
    "-e_font_size:enum SizeType",
    "-e_horizontal_left:enum HorizontalAlignment",
    "-e_horizontal_center:enum HorizontalAlignment",
    "-e_horizontal_right:enum HorizontalAlignment",
    "-e_vertical_bottom:enum VerticalAlignment",
    "-e_vertical_center:enum VerticalAlignment",
    "-e_vertical_top:enum VerticalAlignment",
    "-e_align_left:enum TextAlignment",
    "-e_align_center:enum TextAlignment",
    "-e_align_right:enum TextAlignment",
};

// The alignment constants use one scale for both directions: -1 for left or bottom, 0 for the
// centre, 1 for right or top. Only constants are listed, so settings such as `Opacity` can be
// assigned but not read back.
constexpr Property kProperties[] = {
    {"e_relative_scale", Constant(VEZ_e_stamp_relative_scale)},
    {"e_absolute_size", Constant(VEZ_e_stamp_absolute_size)},
    {"e_font_size", Constant(VEZ_e_stamp_font_size)},
    {"e_horizontal_left", Constant(-1)},
    {"e_horizontal_center", Constant(0)},
    {"e_horizontal_right", Constant(1)},
    {"e_vertical_bottom", Constant(-1)},
    {"e_vertical_center", Constant(0)},
    {"e_vertical_top", Constant(1)},
    {"e_align_left", Constant(-1)},
    {"e_align_center", Constant(0)},
    {"e_align_right", Constant(1)},
};

// The last two names lead to handlers that carry the property's own name, with no `Set` in front.
// These texts have to match `kHandlers` exactly.
constexpr Assignment kAssignments[] = {
    {"Font", "SetFont"},
    {"Opacity", "SetOpacity"},
    {"Rotation", "SetRotation"},
    {"AsBackground", "SetAsBackground"},
    {"AsAnnotation", "SetAsAnnotation"},
    {"ShowsOnScreen", "ShowsOnScreen"},
    {"ShowsOnPrint", "ShowsOnPrint"},
};

// `New`, `StampText` and `SetFontColor` have functions of their own because they share a handle,
// cut the text or choose between two forms. The other entries need no such step and come straight
// from templates.
constexpr Handler kHandlers[] = {
    {"New", New},
    {"StampImage", Forward<VEZ_StamperStampImage>},
    {"StampPage", Forward<VEZ_StamperStampPage>},
    {"StampText", StampText},
    {"SetFont", Forward<VEZ_StamperSetFont>},
    {"SetFontColor", SetFontColor},
    {"SetOpacity", Forward<VEZ_StamperSetOpacity>},
    {"SetRotation", Forward<VEZ_StamperSetRotation>},
    {"SetAsBackground", Forward<VEZ_StamperSetAsBackground>},
    {"SetAsAnnotation", Forward<VEZ_StamperSetAsAnnotation>},
    {"ShowsOnScreen", Forward<VEZ_StamperShowsOnScreen>},
    {"ShowsOnPrint", Forward<VEZ_StamperShowsOnPrint>},
    {"SetPosition", Forward<VEZ_StamperSetPosition>},
    {"SetAlignment", Forward<VEZ_StamperSetAlignment>},
    {"SetTextAlignment", Forward<VEZ_StamperSetTextAlignment>},
    {"SetSize", Forward<VEZ_StamperSetSize>},
    {"Destroy", DestroyHeld<VEZ_Stamper, VEZ_StamperDestroy>},
    {"DeleteStamps", Library<VEZ_StamperDeleteStamps>},
    {"HasStamps", Library<VEZ_StamperHasStamps>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// No maker is given, only `nullptr`, because a stamper can't exist without a size: the cell stays
// empty until `New` supplies one. The destroy function gives up one object's share, so the stamper
// lives on while another object still holds it.
const Class kThisClass = {
    .name = "Stamper",
    .id = ids::kStamper,
    .registration_id = "BBBA1DEC-D042-4465-9E74-C9D2BC8CC788",
    .contract = WithoutCell(TakeOver<VEZ_Stamper, nullptr, VEZ_StamperDestroy>()),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
