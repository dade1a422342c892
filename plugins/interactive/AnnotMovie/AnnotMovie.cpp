// A movie annotation: the base members, its title and whether it may be played, and a `New` and a `Create` of its
// own kind.
#include "plugins/interactive/annotations/base.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, a rectangle form): a new movie annotation of the document, on no page yet.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  const VEZ_Rect rect = RectangleForm(call, 2);
  const VEZ_Annot made = CopyOf(vez::Ask(VEZ_MovieAnnotCreate, doc, &rect));
  call.Hand(ids::kAnnotMovie, &made);
}

constexpr auto kInterface = Join(
    std::array{
        "AnnotMovie",
        "New(d:SDFObj):AnnotMovie",
        "New(d:Annot):AnnotMovie",
        "Create(doc:SDFDoc,pos:PDFRect):AnnotMovie",
        "Create(doc:PDFDoc,pos:PDFRect):AnnotMovie",
        "Create(doc:PDFDoc,x2:FLOAT, y2:FLOAT):Annot",
        "Create(doc:PDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotMovie",
        "Create(doc:SDFDoc,x2:FLOAT, y2:FLOAT):AnnotMovie",
        "Create(doc:SDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotMovie",
    },
    kHandlerLines, kPropertyLines, std::array{"+Title:STRING", "-IsToBePlayed:bool", "#ToBePlayed:bool"},
    kConstantLines);

constexpr auto kProperties = Join(kFlag, kContents, std::array{Property{"Title", Get<VEZ_MovieAnnotGetTitle>}},
                                  kScalars, std::array{Property{"IsToBePlayed", Get<VEZ_MovieAnnotIsToBePlayed>}},
                                  kObjects, kAppearanceState, kPointers, kConstants);

constexpr auto kAssignments =
    Join(kBaseAssignments, std::array{Assignment{"Title", "SetTitle"}, Assignment{"ToBePlayed", "SetToBePlayed"}});

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New", New<ids::kAnnotMovie, OverDictionary<VEZ_AnnotCreateFromObj, VEZ_MovieAnnotCreateFromObj>,
                           OverDictionaryOf<VEZ_AnnotCreateFromObj>>},
        Handler{"Create", Create},
    },
    kBaseHandlers,
    std::array{
        Handler{"SetTitle", Forward<VEZ_MovieAnnotSetTitle>},
        Handler{"SetToBePlayed", Forward<VEZ_MovieAnnotSetToBePlayed>},
    });

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotMovie",
    .id = ids::kAnnotMovie,
    .registration_id = "1A193003-1255-4415-990F-60D10436FBCF",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_MovieAnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
