// A pop-up annotation, which shows the text of its parent: the base members, the parent and whether it is open,
// and a `New` and a `Create` of its own kind.
#include "plugins/interactive/annotations/base.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, a rectangle form): a new pop-up of the document, on no page yet.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  const VEZ_Rect rect = RectangleForm(call, 2);
  const VEZ_Annot made = CopyOf(vez::Ask(VEZ_PopupAnnotCreate, doc, &rect));
  call.Hand(ids::kAnnotPopup, &made);
}

constexpr auto kInterface = Join(
    std::array{
        "AnnotPopup",
        "New(d:SDFObj):AnnotPopup",
        "New(d:Annot):AnnotPopup",
        "Create(doc:SDFDoc,pos:PDFRect):AnnotPopup",
        "Create(doc:PDFDoc,pos:PDFRect):AnnotPopup",
        "Create(doc:PDFDoc,x2:FLOAT, y2:FLOAT):AnnotPopup",
        "Create(doc:PDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotPopup",
        "Create(doc:SDFDoc,x2:FLOAT, y2:FLOAT):AnnotPopup",
        "Create(doc:SDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotPopup",
    },
    kHandlerLines, kPropertyLines, std::array{"+Parent:Annot", "-IsOpen:bool", "#Open:bool"}, kConstantLines);

constexpr auto kProperties =
    Join(kFlag, kContents, kScalars, std::array{Property{"IsOpen", Get<VEZ_PopupAnnotIsOpen>}}, kObjects,
         std::array{Property{"Parent", Get<VEZ_PopupAnnotGetParent>}}, kAppearanceState, kPointers, kConstants);

constexpr auto kAssignments =
    Join(kBaseAssignments, std::array{Assignment{"Parent", "SetParent"}, Assignment{"Open", "SetOpen"}});

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New", New<ids::kAnnotPopup, OverDictionary<VEZ_AnnotCreateFromObj, VEZ_PopupAnnotCreateFromObj>,
                           OverDictionaryOf<VEZ_AnnotCreateFromObj>>},
        Handler{"Create", Create},
    },
    kBaseHandlers,
    std::array{
        Handler{"SetParent", Forward<VEZ_PopupAnnotSetParent>},
        Handler{"SetOpen", Forward<VEZ_PopupAnnotSetOpen>},
    });

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotPopup",
    .id = ids::kAnnotPopup,
    .registration_id = "3802E5AD-012D-4EB3-BFB4-093B29C91244",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_PopupAnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
