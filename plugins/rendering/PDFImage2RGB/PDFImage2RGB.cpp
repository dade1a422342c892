// The pixels of an image, decoded as RGB bytes, three a pixel: a filter of the family, whose `SetData` keeps the pair
// that `New` made.
#include <array>

#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// Of an image element, an image XObject or a `PDFImage`, by the class of argument 1.
void New(Call& call) {
  if (call.IsA(1, ids::kElement)) {
    return filters::NewAdopted(call, ids::kPDFImage2RGB, VEZ_FilterCreateImage2RGBFromElement,
                               call.HandleAt<VEZ_Element>(1));
  }
  if (call.IsA(1, ids::kSDFObj)) {
    return filters::NewAdopted(call, ids::kPDFImage2RGB, VEZ_FilterCreateImage2RGBFromObj, call.HandleAt<VEZ_Obj>(1));
  }
  if (call.IsA(1, ids::kPDFImage)) {
    const VEZ_Image image = vez::Ask(VEZ_ImageCopy, call.HandleAt<VEZ_Image>(1));
    return filters::NewAdopted(call, ids::kPDFImage2RGB, VEZ_FilterCreateImage2RGB, image);
  }
  Call::Refuse();
}

constexpr auto kInterface = Join(
    std::array<const char*, 4>{
        "PDFImage2RGB",
        "New(image_element:Element):PDFImage2RGB",
        "New(image_xobject:SDFObj):PDFImage2RGB",
        "New(image:PDFImage):PDFImage2RGB",
    },
    filters::kEncoderLines);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFImage2RGB",
    .id = ids::kPDFImage2RGB,
    .registration_id = "FE1CD95F-7C6D-487E-A8E4-1168B1B5F2AF",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = filters::kAdoptingProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = filters::kEncoderHandlers<New>,
};

}  // namespace quire::frame
