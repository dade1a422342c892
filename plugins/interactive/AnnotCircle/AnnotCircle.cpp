// A circle annotation: the base members and the markup members, and a `New` and a `Create` of its own kind.
#include "plugins/interactive/annotations/markup.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, a rectangle form): a new circle of the document, on no page yet.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  const VEZ_Rect rect = RectangleForm(call, 2);
  const VEZ_Annot made = vez::Ask(VEZ_CircleAnnotCreate, doc, &rect);
  call.Hand(ids::kAnnotCircle, &made);
}

constexpr auto kInterface = Join(
    std::array{
        "AnnotCircle",
        "New(d:SDFObj):AnnotCircle",
        "New(d:Annot):AnnotCircle",
        "Create(doc:SDFDoc,pos:PDFRect):AnnotCircle",
        "Create(doc:PDFDoc,pos:PDFRect):AnnotCircle",
        "Create(doc:PDFDoc,x2:FLOAT, y2:FLOAT):AnnotCircle",
        "Create(doc:PDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotCircle",
        "Create(doc:SDFDoc,x2:FLOAT, y2:FLOAT):AnnotCircle",
        "Create(doc:SDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotCircle",
    },
    kHandlerLines, kMarkupHandlerLines, kPropertyLines, kMarkupPropertyLines, kConstantLines, kMarkupConstantLines);

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New",
                New<ids::kAnnotCircle,
                    OverDictionary<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj, VEZ_CircleAnnotCreateFromObj>,
                    OverDictionaryOf<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj>>},
        Handler{"Create", Create},
    },
    kBaseHandlers, kMarkupHandlers);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotCircle",
    .id = ids::kAnnotCircle,
    .registration_id = "325DE9A3-318A-47AC-BB47-AA9F156BC3F5",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj, VEZ_CircleAnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = annotations::kMarkupProperties,
    .assignments = annotations::kMarkupAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
