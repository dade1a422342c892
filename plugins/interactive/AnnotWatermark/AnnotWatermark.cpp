// A watermark annotation: the base members, and a `New` and a `Create` of its own kind.
#include "plugins/interactive/annotations/base.h"

namespace quire::plugins {
namespace {

using namespace annotations;

/// (document, a rectangle form): a new watermark of the document, on no page yet.
void Create(Call& call) {
  const VEZ_SDFDoc doc = DocumentArgument(call);
  const VEZ_Rect rect = RectangleForm(call, 2);
  const VEZ_Annot made = CopyOf(vez::Ask(VEZ_WatermarkAnnotCreate, doc, &rect));
  call.Hand(ids::kAnnotWatermark, &made);
}

constexpr auto kInterface = Join(
    std::array{
        "AnnotWatermark",
        "New(d:SDFObj):AnnotWatermark",
        "New(d:Annot):AnnotWatermark",
        "Create(doc:SDFDoc, pos:PDFRect):AnnotWatermark",
        "Create(doc:PDFDoc, pos:PDFRect):AnnotWatermark",
        "Create(doc:PDFDoc, x2:FLOAT, y2:FLOAT):AnnotWatermark",
        "Create(doc:PDFDoc, x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotWatermark",
        "Create(doc:SDFDoc, x2:FLOAT, y2:FLOAT):Annot",
        "Create(doc:SDFDoc, x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):AnnotWatermark",
    },
    kHandlerLines, kPropertyLines, kConstantLines);

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New",
                New<ids::kAnnotWatermark, OverDictionary<VEZ_AnnotCreateFromObj, VEZ_WatermarkAnnotCreateFromObj>,
                    OverDictionaryOf<VEZ_AnnotCreateFromObj>>},
        Handler{"Create", Create},
    },
    kBaseHandlers);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotWatermark",
    .id = ids::kAnnotWatermark,
    .registration_id = "92BB6F53-4598-417D-9D3B-577002DFA761",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_WatermarkAnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = annotations::kBaseProperties,
    .assignments = annotations::kBaseAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
