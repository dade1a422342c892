// The options of a conversion to SVG: see output_options.h.
#include "host/outside/output_options.h"

namespace quire::plugins {
namespace {

constexpr const char* kInterface[] = {"SVGOutputOptions", output_options::kSetLine};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "SVGOutputOptions",
    .id = ids::kSVGOutputOptions,
    .registration_id = "7841B68A-DD9C-431A-BA63-2C0BCD516E65",
    .contract = own_dictionary::Contract(),
    .interface = kInterface,
    .handlers = output_options::kHandlers,
};

}  // namespace quire::frame
