// A colour space: a device, pattern or ICC space made here, or one that a shading or image hands over. Its cell
// holds a colour space handle that it owns; `SetData` copies, and a new object holds no cell until then.
#include "frame/contracts.h"
#include "plugins/content/colors.h"
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

// The library's creating function is the template argument, so each kind of space gets its own
// handler from this one body. The cell of the object called on is not read, so a new object
// without a cell can be used for it.
template <auto create>
void Make(Call& call) {
  // The answer holds a copy, and the handle made here is destroyed afterwards with the function
  // named in the template argument.
  HandCopy<VEZ_ColorSpaceDestroy>(call, ids::kPDFColorSpace, vez::Ask(create));
}

/// From a profile file (a string) or the bytes of a filter, whose ownership passes to the library once the space
/// is made.
void CreateICC(Call& call) {
  // Taken before the filter is touched, so that an unfit document is found while the filter still
  // has its owner.
  const VEZ_SDFDoc doc = call.HandleAt<VEZ_SDFDoc>(1);
  VEZ_ColorSpace made{};
  // Only a string counts as a file path; whatever else stands in argument 2 is looked up as a
  // filter.
  if (call.Is(2, moa::ValueType::kString)) {
    // The converted path is a temporary that lives to the end of this statement, which is long
    // enough for the library call.
    made = vez::Ask(VEZ_ColorSpaceCreateICCFromFile, doc, vez::UString(call.Wide(2)).get());
  } else {
    // A reference, not a copy: the owner may have to be put back into the argument's own pair
    // below.
    filters::Pair& pair = filters::PairAt(call, 2);
    // From here on `given` carries the ownership and the argument no longer does, so the filter
    // cannot be released from both sides once the library has it.
    const filters::Pair given = filters::HandOverFrom(pair);
    // Called directly rather than through vez::Ask, because a failure must first be handled here.
    // A status other than zero is a failure.
    if (const VEZ_Status status = VEZ_ColorSpaceCreateICCFromFilter(doc, given.filter, &made)) {
      // This has to come before the check, which reports the failure and does not come back to
      // this point.
      pair.owner = given.owner;  // The library did not take it.
      vez::Check(status);
    }
  }
  HandCopy<VEZ_ColorSpaceDestroy>(call, ids::kPDFColorSpace, made);
}

// With an argument, the type is that of the object given, and the cell is not read; without one,
// it is that of the cell's own space. Type[obj] thus works on a new object, while plain Type needs
// a space in the cell.
void GetType(Call& call) {
  if (call.count() >= 1) return call.Answer(vez::Ask(VEZ_ColorSpaceGetTypeFromObj, call.HandleAt<VEZ_Obj>(1)));
  call.Answer(vez::Ask(VEZ_ColorSpaceGetType, call.wrapped<VEZ_ColorSpace>()));
}

/// Writes into the argument's own colour.
void InitColor(Call& call) {
  // A reference to the record that the argument holds. Working on a copy would lose the result,
  // since this handler answers nothing.
  auto& color = *static_cast<VEZ_ColorPt*>(call.Pointer(1, ids::kColorPt));
  vez::Do(VEZ_ColorSpaceInitColor, call.wrapped<VEZ_ColorSpace>(), &color);
}

// CreateICC is declared in two forms under one name, and its handler tells them apart by whether
// argument 2 is a string.
constexpr const char* kInterface[] = {
    "PDFColorSpace",
    "CreateDeviceGray():PDFColorSpace",
    "CreateDeviceRGB():PDFColorSpace",
    "CreateDeviceCMYK():PDFColorSpace",
    "CreatePattern():PDFColorSpace",
    "CreateICC(doc:SDFDoc, filepath:STRING):PDFColorSpace",
    "CreateICC(doc:SDFDoc, stm:Filter):PDFColorSpace",
    "InitColor(out_colorants:ColorPt):void",
    "Convert2Gray(in_color:ColorPt):ColorPt",
    "Convert2RGB(in_color:ColorPt):ColorPt",
    "Convert2CMYK(in_color:ColorPt):ColorPt",
    "GetBaseColor(color_index:int):ColorPt",
    "Destroy():void",
    "-SDFObj:SDFObj",
    "-AlternateColorSpace:PDFColorSpace",
    "-BaseColorSpace:PDFColorSpace",
    "-ComponentNum:int",
    "-HighVal:int",
    "-IsNone:bool",
    "-IsAll:bool",
    "-Type:enum Type",
    "-Type[cs:SDFObj]:enum Type",
    "-e_device_gray:enum Type",
    "-e_device_rgb:enum Type",
    "-e_device_gray:enum Type",
    "-e_device_cmyk:enum Type",
    "-e_cal_gray:enum Type",
    "-e_cal_rgb:enum Type",
    "-e_lab:enum Type",
    "-e_icc:enum Type",
    "-e_indexed:enum Type",
    "-e_pattern:enum Type",
    "-e_separation:enum Type",
    "-e_device_n:enum Type",
    "-e_null:enum Type",
};

// Type goes through its handler because it may come with an argument, which GetType looks for. The
// name e_null stands for VEZ_e_cs_null here, not for the constant behind the same name in another
// class.
constexpr Property kProperties[] = {
    {"Type", ViaHandler("GetType")},
    {"SDFObj", Get<VEZ_ColorSpaceGetSDFObj>},
    {"ComponentNum", Get<VEZ_ColorSpaceGetComponentNum>},
    {"AlternateColorSpace", Get<VEZ_ColorSpaceGetAlternateColorSpace>},
    {"BaseColorSpace", Get<VEZ_ColorSpaceGetBaseColorSpace>},
    {"HighVal", Get<VEZ_ColorSpaceGetHighVal>},
    {"IsNone", Get<VEZ_ColorSpaceIsNone>},
    {"IsAll", Get<VEZ_ColorSpaceIsAll>},
    {"e_device_gray", Constant(VEZ_e_device_gray)},
    {"e_device_rgb", Constant(VEZ_e_device_rgb)},
    {"e_device_cmyk", Constant(VEZ_e_device_cmyk)},
    {"e_cal_gray", Constant(VEZ_e_cal_gray)},
    {"e_cal_rgb", Constant(VEZ_e_cal_rgb)},
    {"e_lab", Constant(VEZ_e_lab)},
    {"e_icc", Constant(VEZ_e_icc)},
    {"e_indexed", Constant(VEZ_e_indexed)},
    {"e_pattern", Constant(VEZ_e_pattern)},
    {"e_separation", Constant(VEZ_e_separation)},
    {"e_device_n", Constant(VEZ_e_device_n)},
    {"e_null", Constant(VEZ_e_cs_null)},
};

// The four creating rows differ only in the function given to Make. CreateICC is apart because it
// takes arguments and may have to give a filter back.
constexpr Handler kHandlers[] = {
    {"CreateDeviceGray", Make<VEZ_ColorSpaceCreateDeviceGray>},
    {"CreateDeviceRGB", Make<VEZ_ColorSpaceCreateDeviceRGB>},
    {"CreateDeviceCMYK", Make<VEZ_ColorSpaceCreateDeviceCMYK>},
    {"CreatePattern", Make<VEZ_ColorSpaceCreatePattern>},
    {"CreateICC", CreateICC},
    {"GetType", GetType},
    {"InitColor", InitColor},
    {"Convert2Gray", Forward<VEZ_ColorSpaceConvert2Gray>},
    {"Convert2RGB", Forward<VEZ_ColorSpaceConvert2RGB>},
    {"Convert2CMYK", Forward<VEZ_ColorSpaceConvert2CMYK>},
    {"GetBaseColor", Forward<VEZ_ColorSpaceGetBaseColor>},
    {"Destroy", DestroyHeld<VEZ_ColorSpace, VEZ_ColorSpaceDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// Copying needs three functions, as a space is created first and then assigned to, and destroyed
// in the end. WithoutCell leaves a new object empty, so the creating handlers must not come to
// depend on the cell.
const Class kThisClass = {
    .name = "PDFColorSpace",
    .id = ids::kPDFColorSpace,
    .registration_id = "6D5CEEDC-2791-4CD7-A516-CA35F6682439",
    .contract = WithoutCell(
        colors::CopyOwned<VEZ_ColorSpace, VEZ_ColorSpaceCreate, VEZ_ColorSpaceAssign, VEZ_ColorSpaceDestroy>()),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
