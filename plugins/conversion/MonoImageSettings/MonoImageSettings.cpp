// How an optimiser treats one-bit images: as `ImageSettings` without a quality, and with compressions of their own.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDefault(VEZ_OptimizerMonoImageSettings& settings) { vez::Do(VEZ_OptimizerMonoImageSettingsInit, &settings); }

constexpr const char* kInterface[] = {
    "MonoImageSettings",
    "SetImageDPI(maximum:FLOAT,resampling:FLOAT):void",
    "#CompressionMode:enum CompressionMode",
    "#DownsampleMode:enum DownsampleMode",
    "#ForceRecompression:bool",
    "#ForceChanges:bool",
    "-e_jbig2:enum CompressionMode",
    "-e_flate:enum CompressionMode",
    "-e_none:enum CompressionMode",
    "-e_off:enum DownsampleMode",
    "-e_default:enum DownsampleMode",
};

constexpr Property kProperties[] = {
    {"e_jbig2", Constant(VEZ_MonoCompressionJBIG2)}, {"e_flate", Constant(VEZ_MonoCompressionFlate)},
    {"e_none", Constant(VEZ_MonoCompressionNone)},   {"e_off", Constant(VEZ_DownsampleOff)},
    {"e_default", Constant(VEZ_DownsampleDefault)},
};

constexpr Assignment kAssignments[] = {
    {"CompressionMode", "SetCompressionMode"},
    {"DownsampleMode", "SetDownsampleMode"},
    {"ForceRecompression", "ForceRecompression"},
    {"ForceChanges", "ForceChanges"},
};

constexpr Handler kHandlers[] = {
    {"SetImageDPI", Forward<VEZ_OptimizerMonoImageSettingsSetImageDPI>},
    {"SetCompressionMode", Forward<VEZ_OptimizerMonoImageSettingsSetCompressionMode>},
    {"SetDownsampleMode", Forward<VEZ_OptimizerMonoImageSettingsSetDownsampleMode>},
    {"ForceRecompression", Forward<VEZ_OptimizerMonoImageSettingsForceRecompression>},
    {"ForceChanges", Forward<VEZ_OptimizerMonoImageSettingsForceChanges>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "MonoImageSettings",
    .id = ids::kMonoImageSettings,
    .registration_id = "3B90FFD0-600C-4E82-860C-554593392420",
    .contract = Copy<VEZ_OptimizerMonoImageSettings, MakeDefault>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
