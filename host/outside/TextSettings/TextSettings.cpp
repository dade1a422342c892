// What an optimiser does with fonts: the two flags of the library's text settings, at their defaults (fonts left as
// they are). It has no members of its own; an `OptimizerSettings` copies the record that its `Pointer` leads to.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDefault(VEZ_OptimizerTextSettings& settings) { vez::Do(VEZ_OptimizerTextSettingsInit, &settings); }

constexpr const char* kInterface[] = {"TextSettings"};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "TextSettings",
    .id = ids::kTextSettings,
    .registration_id = "5C2E8A41-7D93-4B06-9F1A-2E64C8B07D35",
    .contract = Copy<VEZ_OptimizerTextSettings, MakeDefault>(),
    .interface = kInterface,
};

}  // namespace quire::frame
