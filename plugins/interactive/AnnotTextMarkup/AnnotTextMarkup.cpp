// A text markup annotation (a highlight, an underline, a squiggle or a strike-out): the base members and the
// markup members, and the quadrilaterals of the text that it marks. It makes none in a document.
#include "plugins/interactive/annotations/markup.h"

namespace quire::plugins {
namespace {

using namespace annotations;

constexpr auto kInterface =
    Join(std::array{"AnnotTextMarkup", "New(d:SDFObj):AnnotTextMarkup", "New(d:Annot):AnnotTextMarkup"}, kHandlerLines,
         kMarkupHandlerLines, kPropertyLines, kMarkupPropertyLines,
         std::array{"-QuadPointCount:int", "+QuadPoint[idx:int]:QuadPoint"}, kConstantLines, kMarkupConstantLines);

constexpr auto kProperties =
    Join(kFlag, std::array{Property{"QuadPoint", frame::ViaHandler("GetQuadPoint")}}, kContents, kMarkupTexts, kScalars,
         kMarkupScalars, std::array{Property{"QuadPointCount", Get<VEZ_TextMarkupAnnotGetQuadPointCount>}}, kObjects,
         kMarkupObjects, kAppearanceState, kPointers, kConstants, kMarkupConstants);

constexpr auto kAssignments = Join(kMarkupAssignments, std::array{Assignment{"QuadPoint", "SetQuadPoint"}});

constexpr auto kHandlers =
    Join(std::array{Handler{
             "New", New<ids::kAnnotTextMarkup,
                        OverDictionary<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj, VEZ_LineAnnotCreateFromObj>,
                        OverDictionaryOf<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj>>}},
         kBaseHandlers, kMarkupHandlers,
         std::array{
             Handler{"GetQuadPoint", Forward<VEZ_TextMarkupAnnotGetQuadPoint>},  // From 0; at the count, appends.
             Handler{"SetQuadPoint", Forward<VEZ_TextMarkupAnnotSetQuadPoint>},
         });

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotTextMarkup",
    .id = ids::kAnnotTextMarkup,
    .registration_id = "E3AA282E-D06C-4AF5-A80E-6AA3DDC56657",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
