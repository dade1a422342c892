// A link annotation: an area of a page that carries an action. The base members, and the action, the mode of its
// highlighting and its quadrilaterals; `New` and `Create` of its own kind, and handlers that make the object hold
// another annotation.
#include "plugins/interactive/annotations/base.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, a rectangle form[, action]): a new link of the document, on no page yet, with the action if given.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  VEZ_Rect rect = vez::Ask(VEZ_RectInit, 0., 0., 0., 0.);
  VEZ_Action action{};
  const auto object_rect = [&] { vez::Do(VEZ_RectAssign, &rect, &Record<VEZ_Rect>(call, 2)); };
  const auto corner_rect = [&] { vez::Do(VEZ_RectInit, 0., 0., call.Number(2), call.Number(3), &rect); };
  const auto full_rect = [&] {
    vez::Do(VEZ_RectInit, call.Number(2), call.Number(3), call.Number(4), call.Number(5), &rect);
  };
  switch (call.count()) {
    case 2: object_rect(); break;
    case 3:
      if (call.IsA(3, ids::kAction)) {
        object_rect();
        action = call.HandleAt<VEZ_Action>(3);
      } else if (call.Is(3, moa::ValueType::kInteger) || call.Is(3, moa::ValueType::kFloat)) {
        corner_rect();
      }
      break;
    case 4:  // (x2, y2, action): the corner form with an action, as the other forms have one.
      if (call.IsA(4, ids::kAction)) {
        corner_rect();
        action = call.HandleAt<VEZ_Action>(4);
      }
      break;
    case 5: full_rect(); break;
    case 6:
      full_rect();
      if (call.IsObject(6)) action = call.HandleAt<VEZ_Action>(6);
      break;
    default: break;
  }
  const VEZ_Annot made = vez::Ask(VEZ_LinkAnnotCreate, doc, &rect);
  if (action.id) vez::Do(VEZ_LinkAnnotSetAction, made, action);
  call.Hand(ids::kAnnotLink, &made);
}

/// This object now holds a link over the dictionary of argument 1.
void AttachSDFObj(Call& call) {
  Hold(call, OverDictionary<VEZ_AnnotCreateFromObj, VEZ_LineAnnotCreateFromObj>(call.HandleAt<VEZ_Obj>(1)));
}

/// This object now holds the annotation of argument 1, any annotation object.
void AttachAnnot(Call& call) { Hold(call, OverDictionaryOf<VEZ_AnnotCreateFromObj>(call.HandleAt<VEZ_Annot>(1))); }

/// Quadrilateral 1 unless told, counted from 0, as a new `QuadPoint` made before the library is asked, as the
/// link's other objects are.
void GetQuadPoint(Call& call) {
  VEZ_QuadPoint quad{};
  call.HandMade(ids::kQuadPoint, [&] {
    quad = vez::Ask(VEZ_LinkAnnotGetQuadPoint, call.wrapped<VEZ_Annot>(), call.Integer(1, 1));
    return &quad;
  });
}

constexpr auto kInterface = Join(
    std::array{
        "AnnotLink",
        "New(d:SDFObj):AnnotLink",
        "New(d:Annot):AnnotLink",
        "Create(doc:SDFDoc,pos:PDFRect):AnnotLink",
        "Create(doc:PDFDoc,pos:PDFRect):AnnotLink",
        "Create(doc:SDFDoc,pos:PDFRect, action:Action):AnnotLink",
        "Create(doc:PDFDoc,pos:PDFRect, action:Action):AnnotLink",
        "Create(doc:PDFDoc,x2:FLOAT, y2:FLOAT):AnnotLink",
        "Create(doc:PDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotLink",
        "Create(doc:SDFDoc,x2:FLOAT, y2:FLOAT):AnnotLink",
        "Create(doc:SDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotLink",
        "Create(doc:PDFDoc,x2:FLOAT, y2:FLOAT, action:Action):AnnotLink",
        "Create(doc:PDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT, action:Action):AnnotLink",
        "Create(doc:SDFDoc,x2:FLOAT, y2:FLOAT, action:Action):AnnotLink",
        "Create(doc:SDFDoc,x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT, action:Action):AnnotLink",
    },
    kHandlerLines,
    std::array{
        "CreateSDFObj(obj:SDFObj):void",
        "Create(doc:SDFDoc, pos:PDFRect):void",
        "AttachAnnot(annot:Annot):void",
        "AttachSDFObj(obj:SDFObj):void",
        "RemoveAction():void",
        "+Action:Action",
        "+HighlightingMode:HighlightingMode",
        "-QuadPointCount:INT",
        "+QuadPoint[idx:INT]:QuadPoint",
        "-e_none:HighlightingMode",
        "-e_invert:HighlightingMode",
        "-e_outline:HighlightingMode",
        "-e_push:HighlightingMode",
    },
    kPropertyLines, kConstantLines);

constexpr auto kProperties = Join(
    std::array{
        Property{"Action", Get<VEZ_LinkAnnotGetAction>},
        Property{"e_none", frame::Constant(VEZ_LinkAnnot_e_none)},
        Property{"e_invert", frame::Constant(VEZ_LinkAnnot_e_invert)},
        Property{"e_outline", frame::Constant(VEZ_LinkAnnot_e_outline)},
        Property{"e_push", frame::Constant(VEZ_LinkAnnot_e_push)},
        Property{"HighlightingMode", Get<VEZ_LinkAnnotGetHighlightingMode>},
        Property{"QuadPointCount", Get<VEZ_LinkAnnotGetQuadPointCount>},
        Property{"QuadPoint", frame::ViaHandler("GetQuadPoint")},
    },
    kFlag, kContents, kScalars, kObjects, kAppearanceState, kConstants);

constexpr auto kAssignments =
    Join(std::array{Assignment{"Action", "SetAction"}, Assignment{"HighlightingMode", "SetHighlightingMode"},
                    Assignment{"QuadPoint", "SetQuadPoint"}},
         kBaseAssignments);

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New", New<ids::kAnnotLink, OverDictionary<VEZ_AnnotCreateFromObj, VEZ_LineAnnotCreateFromObj>,
                           OverDictionaryOf<VEZ_AnnotCreateFromObj>>},
        Handler{"Create", Create},
    },
    kBaseHandlers,
    std::array{
        Handler{"CreateSDFObj", AttachSDFObj},
        Handler{"AttachSDFObj", AttachSDFObj},
        Handler{"AttachAnnot", AttachAnnot},
        Handler{"RemoveAction", Forward<VEZ_LinkAnnotRemoveAction>},
        Handler{"SetAction", Forward<VEZ_LinkAnnotSetAction>},
        Handler{"SetHighlightingMode", Forward<VEZ_LinkAnnotSetHighlightingMode>},
        Handler{"GetQuadPoint", GetQuadPoint},
        // Quadrilateral 1 unless told, counted from 0; at the count, it appends.
        Handler{"SetQuadPoint", Forward<VEZ_LinkAnnotSetQuadPoint, 1>},
    });

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotLink",
    .id = ids::kAnnotLink,
    .registration_id = "6ED410A3-C94E-4AA8-BFCE-0E657EDC5194",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_LineAnnotCreateFromObj>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
