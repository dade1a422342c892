// The whole configuration of an optimiser: colour, grayscale and one-bit image settings and text settings, each a
// copy of the record of the object it was given when it was given. Later changes to that object do not reach it.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDefault(VEZ_OptimizerSettings& settings) { vez::Do(VEZ_OptimizerSettingsInit, &settings); }

/// Copies the record of argument 1 into the part that `set` writes. An object of a class that we know holds a
/// record of its own kind, and only the part's own class serves; one that we do not know is taken at its word.
template <typename Part, const moa::Id& part_class, VEZ_Status (*set)(VEZ_OptimizerSettings*, const Part*)>
void SetPart(Call& call) {
  if (IsOtherKnown(call, 1, part_class)) Call::Refuse();
  vez::Do(set, &call.wrapped<VEZ_OptimizerSettings>(), static_cast<const Part*>(call.Pointer(1)));
}

constexpr const char* kInterface[] = {
    "OptimizerSettings",
    "#ColorImageSettings:ImageSettings",
    "#GrayscaleImageSettings:ImageSettings",
    "#MonoImageSettings:MonoImageSettings",
    "#TextSettings:TextSettings",
};

constexpr Assignment kAssignments[] = {
    {"ColorImageSettings", "SetColorImageSettings"},
    {"GrayscaleImageSettings", "SetGrayscaleImageSettings"},
    {"MonoImageSettings", "SetMonoImageSettings"},
    {"TextSettings", "SetTextSettings"},
};

constexpr Handler kHandlers[] = {
    {"SetColorImageSettings",
     SetPart<VEZ_OptimizerImageSettings, ids::kImageSettings, VEZ_OptimizerSettingsSetColorImageSettings>},
    {"SetGrayscaleImageSettings",
     SetPart<VEZ_OptimizerImageSettings, ids::kImageSettings, VEZ_OptimizerSettingsSetGrayscaleImageSettings>},
    {"SetMonoImageSettings",
     SetPart<VEZ_OptimizerMonoImageSettings, ids::kMonoImageSettings, VEZ_OptimizerSettingsSetMonoImageSettings>},
    {"SetTextSettings", SetPart<VEZ_OptimizerTextSettings, ids::kTextSettings, VEZ_OptimizerSettingsSetTextSettings>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "OptimizerSettings",
    .id = ids::kOptimizerSettings,
    .registration_id = "61A788ED-8D65-4E48-B5AC-B270B316354D",
    .contract = Copy<VEZ_OptimizerSettings, MakeDefault>(),
    .interface = kInterface,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
