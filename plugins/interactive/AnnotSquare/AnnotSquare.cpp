// A square annotation: the base members and the markup members, and a `New` and a `Create` of its own kind.
#include "plugins/interactive/annotations/markup.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, a rectangle form): a new square of the document, on no page yet.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  const VEZ_Rect rect = RectangleForm(call, 2);
  const VEZ_Annot made = vez::Ask(VEZ_SquareAnnotCreate, doc, &rect);
  call.Hand(ids::kAnnotSquare, &made);
}

constexpr auto kInterface = Join(
    std::array{
        "AnnotSquare",
        "New(d:SDFObj):AnnotSquare",
        "New(d:Annot):AnnotSquare",
        "Create(doc:SDFDoc,pos:PDFRect):AnnotSquare",
        "Create(doc:PDFDoc,pos:PDFRect):AnnotSquare",
        "Create(doc:PDFDoc,x2:FLOAT, y2:FLOAT):AnnotSquare",
        "Create(doc:PDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotSquare",
        "Create(doc:SDFDoc,x2:FLOAT, y2:FLOAT):AnnotSquare",
        "Create(doc:SDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotSquare",
    },
    kHandlerLines, kMarkupHandlerLines, kPropertyLines, kMarkupPropertyLines, kConstantLines, kMarkupConstantLines);

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New",
                New<ids::kAnnotSquare,
                    OverDictionary<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj, VEZ_SquareAnnotCreateFromObj>,
                    OverDictionaryOf<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj>>},
        Handler{"Create", Create},
    },
    kBaseHandlers, kMarkupHandlers);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotSquare",
    .id = ids::kAnnotSquare,
    .registration_id = "7CCD83D3-DBD1-48E6-814F-DC1763267BB7",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj, VEZ_SquareAnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = annotations::kMarkupProperties,
    .assignments = annotations::kMarkupAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
