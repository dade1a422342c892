// An encoder stage that Flate-compresses what passes through it, made over a filter whose
// owner flag goes to the encoder's chain. `SetData` keeps the pair that `New` made.
#include <array>

#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr auto kInterface = Join(
    std::array<const char*, 2>{
        "FlateEncode",
        "New(input_filter:Filter, compression_level:int=-1, buf_sz:uint=256 ):FlateEncode",
    },
    filters::kEncoderLines);

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FlateEncode",
    .id = ids::kFlateEncode,
    .registration_id = "9CFA73F1-0BFF-4C5C-8D5F-A45BBD9D3EE9",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = filters::kAdoptingProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = filters::kEncoderHandlers<filters::NewEncoder<VEZ_FilterCreateFlateEncode, ids::kFlateEncode, -1>>,
};

}  // namespace quire::frame
