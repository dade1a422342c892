// An encoder stage that writes what passes through it in ASCII base-85, in lines of a given width, made over a filter
// whose owner flag goes to the encoder's chain. `SetData` keeps the pair that `New` made.
#include <array>

#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr auto kInterface = Join(
    std::array<const char*, 2>{
        "ASCII85Encode",
        "New(input_filter:Filter, line_width:int=72, buf_sz:uint=256 ):ASCII85Encode",
    },
    filters::kEncoderLines);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "ASCII85Encode",
    .id = ids::kASCII85Encode,
    .registration_id = "F1CDA9FB-9335-46B0-8D2E-CDD9D7026EBE",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = filters::kAdoptingProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = filters::kEncoderHandlers<filters::NewEncoder<VEZ_FilterCreateASCII85Encode, ids::kASCII85Encode, 72>>,
};

}  // namespace quire::frame
