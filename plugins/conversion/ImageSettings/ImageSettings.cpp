// How an optimiser treats colour or grayscale images: their compression, their downsampling and its two
// resolutions, the quality, and whether images are recompressed or changed even where nothing would be gained.
// The record is set only; `Pointer` leads to it, and an `OptimizerSettings` takes copies of it.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDefault(VEZ_OptimizerImageSettings& settings) { vez::Do(VEZ_OptimizerImageSettingsInit, &settings); }

constexpr const char* kInterface[] = {
    "ImageSettings",
    "SetImageDPI(maximum:FLOAT,resampling:FLOAT):void",
    "#CompressionMode:enum CompressionMode",
    "#DownsampleMode:enum DownsampleMode",
    "#ForceRecompression:bool",
    "#ForceChanges:bool",
    "#Quality:int",
    "-e_retain:enum CompressionMode",
    "-e_flate:enum CompressionMode",
    "-e_jpeg:enum CompressionMode",
    "-e_jpeg2000:enum CompressionMode",
    "-e_none:enum CompressionMode",
    "-e_off:enum DownsampleMode",
    "-e_default:enum DownsampleMode",
};

constexpr Property kProperties[] = {
    {"e_retain", Constant(VEZ_ImageCompressionRetain)}, {"e_flate", Constant(VEZ_ImageCompressionFlate)},
    {"e_jpeg", Constant(VEZ_ImageCompressionJPEG)},     {"e_jpeg2000", Constant(VEZ_ImageCompressionJPEG2000)},
    {"e_none", Constant(VEZ_ImageCompressionNone)},     {"e_off", Constant(VEZ_DownsampleOff)},
    {"e_default", Constant(VEZ_DownsampleDefault)},
};

constexpr Assignment kAssignments[] = {
    {"CompressionMode", "SetCompressionMode"},
    {"DownsampleMode", "SetDownsampleMode"},
    {"ForceRecompression", "ForceRecompression"},
    {"ForceChanges", "ForceChanges"},
    {"Quality", "SetQuality"},
};

constexpr Handler kHandlers[] = {
    {"SetImageDPI", Forward<VEZ_OptimizerImageSettingsSetImageDPI>},
    {"SetCompressionMode", Forward<VEZ_OptimizerImageSettingsSetCompressionMode>},
    {"SetDownsampleMode", Forward<VEZ_OptimizerImageSettingsSetDownsampleMode>},
    {"SetQuality", Forward<VEZ_OptimizerImageSettingsSetQuality>},
    {"ForceRecompression", Forward<VEZ_OptimizerImageSettingsForceRecompression>},
    {"ForceChanges", Forward<VEZ_OptimizerImageSettingsForceChanges>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "ImageSettings",
    .id = ids::kImageSettings,
    .registration_id = "BB2E46EB-C704-4084-986F-9713C3648F27",
    .contract = Copy<VEZ_OptimizerImageSettings, MakeDefault>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
