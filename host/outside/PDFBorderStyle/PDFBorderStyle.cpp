// A border style of an annotation, as the annotation classes hand it out and take it. Its `SetData` copies the
// border style that it is given, which stays the giver's; a new one is a solid border 1 wide, PDF's default.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDefault(VEZ_BorderStyle& style) { vez::Do(VEZ_AnnotBorderStyleCreate, VEZ_e_solid, 1., 0., 0., &style); }

/// (width): a new solid border of that width.
void New(Call& call) {
  HandCopy<VEZ_AnnotBorderStyleDestroy>(call, ids::kPDFBorderStyle,
                                        vez::Ask(VEZ_AnnotBorderStyleCreate, VEZ_e_solid, call.Number(1, 1.), 0., 0.));
}

constexpr const char* kInterface[] = {
    "PDFBorderStyle",
    "New(width:FLOAT):PDFBorderStyle",
    "-Width:FLOAT",
};

constexpr Property kProperties[] = {
    {"Width", Get<VEZ_AnnotBorderStyleGetWidth>},
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFBorderStyle",
    .id = ids::kPDFBorderStyle,
    .registration_id = "BCC8E56B-6899-494E-9F57-FE3CA074AE4E",
    .contract = Copy<VEZ_BorderStyle, MakeDefault, VEZ_AnnotBorderStyleCopy, VEZ_AnnotBorderStyleDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
