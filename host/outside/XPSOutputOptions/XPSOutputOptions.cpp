// The options of a conversion to XPS: see output_options.h.
#include "host/outside/output_options.h"

namespace quire::plugins {
namespace {

constexpr const char* kInterface[] = {"XPSOutputOptions", output_options::kSetLine};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "XPSOutputOptions",
    .id = ids::kXPSOutputOptions,
    .registration_id = "96EBE871-0274-47FA-9DBD-A3A48B0ECEFA",
    .contract = own_dictionary::Contract(),
    .interface = kInterface,
    .handlers = output_options::kHandlers,
};

}  // namespace quire::frame
