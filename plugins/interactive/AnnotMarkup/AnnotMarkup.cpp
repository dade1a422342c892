// A markup annotation of any kind: the base members and the markup members, and a `New` of its own kind; it
// makes none in a document.
#include "plugins/interactive/annotations/markup.h"

namespace quire::plugins {
namespace {

using namespace annotations;

constexpr auto kInterface = Join(
    std::array{
        "AnnotMarkup",
        "New(d:SDFObj):AnnotMarkup",
        "New(d:Annot):AnnotMarkup",
    },
    kHandlerLines, kMarkupHandlerLines, kPropertyLines, kMarkupPropertyLines, kConstantLines, kMarkupConstantLines);

constexpr auto kHandlers = Join(
    std::array{
        Handler{"New", New<ids::kAnnotMarkup, OverDictionary<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj>,
                           OverDictionaryOf<VEZ_AnnotCreateFromObj>>},
    },
    kBaseHandlers, kMarkupHandlers);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "AnnotMarkup",
    .id = ids::kAnnotMarkup,
    .registration_id = "27ED023D-7ED9-4AF7-8F2D-DDF054D1A8A0",
    .contract = annotations::Wrapped<VEZ_AnnotCreateFromObj, VEZ_InkAnnotCreateFromObj>(),
    .interface = kInterface,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = annotations::kMarkupProperties,
    .assignments = annotations::kMarkupAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
