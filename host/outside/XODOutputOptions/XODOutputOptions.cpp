// The options of a conversion to an XOD package: see output_options.h.
#include "host/outside/output_options.h"

namespace quire::plugins {
namespace {

constexpr const char* kInterface[] = {"XODOutputOptions", output_options::kSetLine};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "XODOutputOptions",
    .id = ids::kXODOutputOptions,
    .registration_id = "3648A4C2-8BFE-4362-8F12-4BD57B7C88AB",
    .contract = own_dictionary::Contract(),
    .interface = kInterface,
    .handlers = output_options::kHandlers,
};

}  // namespace quire::frame
