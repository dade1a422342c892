// An annotation of any kind: the class in which the suite hands out the annotations whose kind it does not know.
// It has the base members and nothing of its own.
#include "plugins/interactive/annotations/base.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, type, a rectangle form): a new annotation of the document, on no page yet.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  const std::int32_t type = call.Integer(2, VEZ_e_Text);
  const VEZ_Rect rect = RectangleForm(call, 3);
  const VEZ_Annot made = vez::Ask(VEZ_AnnotCreate, doc, type, &rect);
  call.Hand(ids::kAnnot, &made);
}

constexpr auto kInterface = Join(
    std::array{
        "Annot",
        "New(d:SDFObj):Annot",
        "New(d:Annot):Annot",
        "Create(doc:SDFDoc,type:enum Type, pos:PDFRect):Annot",
        "Create(doc:PDFDoc,type:enum Type, pos:PDFRect):Annot",
        "Create(doc:PDFDoc,type:enum Type, x2:FLOAT, y2:FLOAT):Annot",
        "Create(doc:PDFDoc,type:enum Type, x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):Annot",
        "Create(doc:SDFDoc,type:enum Type, x2:FLOAT, y2:FLOAT):Annot",
        "Create(doc:SDFDoc,type:enum Type, x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):Annot",
    },
    kHandlerLines, kPropertyLines, kConstantLines);

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New", New<ids::kAnnot, OverDictionary<VEZ_AnnotCreateFromObj>, CopyOf>},
        Handler{"Create", Create},
    },
    kBaseHandlers);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Annot",
    .id = ids::kAnnot,
    .registration_id = "9E9D64BF-2FC5-4ADA-955A-FFC441342CF7",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = annotations::kBaseProperties,
    .assignments = annotations::kBaseAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
