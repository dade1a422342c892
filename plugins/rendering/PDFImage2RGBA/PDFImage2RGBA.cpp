// The pixels of an image, decoded as RGBA bytes, four a pixel, the colour perhaps premultiplied by alpha: a filter of
// the family, whose `SetData` keeps the pair that `New` made.
#include <array>

#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// Of an image element, an image XObject or a `PDFImage`, by the class of argument 1.
void New(Call& call) {
  const VEZ_Bool premultiply = call.Integer(2) != 0;
  if (call.IsA(1, ids::kElement)) {
    return filters::NewAdopted(call, ids::kPDFImage2RGBA, VEZ_FilterCreateImage2RGBAFromElement,
                               call.HandleAt<VEZ_Element>(1), premultiply);
  }
  if (call.IsA(1, ids::kSDFObj)) {
    return filters::NewAdopted(call, ids::kPDFImage2RGBA, VEZ_FilterCreateImage2RGBAFromObj, call.HandleAt<VEZ_Obj>(1),
                               premultiply);
  }
  if (call.IsA(1, ids::kPDFImage)) {
    return filters::NewAdopted(call, ids::kPDFImage2RGBA, VEZ_FilterCreateImage2RGBA, call.HandleAt<VEZ_Image>(1),
                               premultiply);
  }
  Call::Refuse();
}

constexpr auto kInterface = Join(
    std::array<const char*, 4>{
        "PDFImage2RGBA",
        "New(image_element:Element, premultiply:bool=false):PDFImage2RGBA",
        "New(image_xobject:SDFObj, premultiply:bool=false):PDFImage2RGBA",
        "New(image:PDFImage, premultiply:bool=false):PDFImage2RGBA",
    },
    filters::kEncoderLines);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFImage2RGBA",
    .id = ids::kPDFImage2RGBA,
    .registration_id = "8261740C-316B-41C2-B61A-C9744D186563",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = filters::kAdoptingProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = filters::kEncoderHandlers<New>,
};

}  // namespace quire::frame
