// The optimiser's settings records. Nothing here optimises: the records keep what they are given, and the whole
// takes copies of its parts.
#include <cstddef>

#include "engine/core/trap.h"
#include "engine/values/values.h"
#include "vez/optimizer.h"

namespace quire::engine {
namespace {

// Fills and edits plain C records in place: an Init function writes a full set of defaults, and
// setters then change single fields or pairs of them. A caller builds the image, mono image and
// text parts on their own, then assigns them into the whole, which holds them by value. The
// functions share no state beyond the constants below, so the order of calls matters only within
// one record: an Init after a setter wipes out what the setter wrote. The assertions come first
// because callers see these records byte by byte.
static_assert(sizeof(VEZ_OptimizerImageSettings) == 40);
static_assert(offsetof(VEZ_OptimizerImageSettings, max_dpi) == 16);
static_assert(offsetof(VEZ_OptimizerImageSettings, force_recompression) == 32);
static_assert(sizeof(VEZ_OptimizerMonoImageSettings) == 32);
// Two fields come before the doubles here, not the four of the image record, so max_dpi sits at 8
// rather than 16.
static_assert(offsetof(VEZ_OptimizerMonoImageSettings, max_dpi) == 8);
static_assert(sizeof(VEZ_OptimizerTextSettings) == 2);
static_assert(sizeof(VEZ_OptimizerSettings) == 120);
// The offsets add up from the parts: two image records of 40 bytes put mono_image at 80, its 32
// bytes put text at 112, and the 2 bytes of text leave 6 up to the full 120. A part that grows
// moves all that follows it.
static_assert(offsetof(VEZ_OptimizerSettings, mono_image) == 80);
static_assert(offsetof(VEZ_OptimizerSettings, text) == 112);

// Serves the image Init and both the color and the grayscale part of the whole, so a change here
// reaches all three.
constexpr VEZ_OptimizerImageSettings kImageDefaults = {
    .compression_mode = VEZ_ImageCompressionRetain,
    .downsample_mode = VEZ_DownsampleDefault,
    .quality = 5,
    .reserved = 0,
    .max_dpi = 225.0,
    .resample_dpi = 150.0,
    .force_recompression = 0,
    .force_changes = 0,
    .reserved2 = {},
};

// Has no quality, and its resolutions are twice those of the image defaults: 450 and 300 against
// 225 and 150.
constexpr VEZ_OptimizerMonoImageSettings kMonoDefaults = {
    .compression_mode = VEZ_MonoCompressionJBIG2,
    .downsample_mode = VEZ_DownsampleDefault,
    .max_dpi = 450.0,
    .resample_dpi = 300.0,
    .force_recompression = 0,
    .force_changes = 0,
    .reserved = {},
};

// Folds each nonzero value to 1 before it is stored. A plain narrowing to one byte would turn 256
// into 0, and so a request into its opposite.
VEZ_Bool FlagOf(int32_t value) { return value != 0 ? 1 : 0; }

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

// __func__ is taken outside the lambda, where it still names the exported function; inside, it
// would name the lambda's call operator. Need runs inside, so whatever it throws is raised under
// Trap.
VEZ_Status VEZ_OptimizerImageSettingsInit(VEZ_OptimizerImageSettings* settings) {
  return Trap(__func__, [&] { Need(settings, "image settings") = kImageDefaults; });
}

VEZ_Status VEZ_OptimizerMonoImageSettingsInit(VEZ_OptimizerMonoImageSettings* settings) {
  return Trap(__func__, [&] { Need(settings, "mono image settings") = kMonoDefaults; });
}

VEZ_Status VEZ_OptimizerTextSettingsInit(VEZ_OptimizerTextSettings* settings) {
  return Trap(__func__, [&] { Need(settings, "text settings") = {.subset_fonts = 0, .embed_fonts = 0}; });
}

VEZ_Status VEZ_OptimizerSettingsInit(VEZ_OptimizerSettings* settings) {
  // Replaces the whole record, reserved bytes included, so parts assigned earlier are lost. It
  // uses the same constants as the Inits of the parts, which keeps a fresh whole equal to one put
  // together from fresh parts.
  return Trap(__func__, [&] {
    Need(settings, "optimizer settings") = {.color_image = kImageDefaults,
                                            .grayscale_image = kImageDefaults,
                                            .mono_image = kMonoDefaults,
                                            .text = {.subset_fonts = 0, .embed_fonts = 0},
                                            .reserved = {}};
  });
}

VEZ_Status VEZ_OptimizerImageSettingsSetImageDPI(VEZ_OptimizerImageSettings* settings, double maximum,
                                                 double resampling) {
  // Writes both resolutions in one call, as given and without comparing them; to change one, pass
  // the other's present value again.
  return Trap(__func__, [&] {
    auto& record = Need(settings, "image settings");
    record.max_dpi = maximum;
    record.resample_dpi = resampling;
  });
}

VEZ_Status VEZ_OptimizerImageSettingsSetCompressionMode(VEZ_OptimizerImageSettings* settings, int32_t mode) {
  return Trap(__func__, [&] { Need(settings, "image settings").compression_mode = mode; });
}

VEZ_Status VEZ_OptimizerImageSettingsSetDownsampleMode(VEZ_OptimizerImageSettings* settings, int32_t mode) {
  return Trap(__func__, [&] { Need(settings, "image settings").downsample_mode = mode; });
}

VEZ_Status VEZ_OptimizerImageSettingsSetQuality(VEZ_OptimizerImageSettings* settings, int32_t quality) {
  return Trap(__func__, [&] { Need(settings, "image settings").quality = quality; });
}

VEZ_Status VEZ_OptimizerImageSettingsForceRecompression(VEZ_OptimizerImageSettings* settings, int32_t force) {
  // Takes an int32_t but stores a flag, so 2 and -1 both end up as 1, unlike the modes and the
  // quality, which are stored unchanged.
  return Trap(__func__, [&] { Need(settings, "image settings").force_recompression = FlagOf(force); });
}

VEZ_Status VEZ_OptimizerImageSettingsForceChanges(VEZ_OptimizerImageSettings* settings, int32_t force) {
  return Trap(__func__, [&] { Need(settings, "image settings").force_changes = FlagOf(force); });
}

VEZ_Status VEZ_OptimizerMonoImageSettingsSetImageDPI(VEZ_OptimizerMonoImageSettings* settings, double maximum,
                                                     double resampling) {
  return Trap(__func__, [&] {
    auto& record = Need(settings, "mono image settings");
    record.max_dpi = maximum;
    record.resample_dpi = resampling;
  });
}

VEZ_Status VEZ_OptimizerMonoImageSettingsSetCompressionMode(VEZ_OptimizerMonoImageSettings* settings, int32_t mode) {
  return Trap(__func__, [&] { Need(settings, "mono image settings").compression_mode = mode; });
}

VEZ_Status VEZ_OptimizerMonoImageSettingsSetDownsampleMode(VEZ_OptimizerMonoImageSettings* settings, int32_t mode) {
  return Trap(__func__, [&] { Need(settings, "mono image settings").downsample_mode = mode; });
}

VEZ_Status VEZ_OptimizerMonoImageSettingsForceRecompression(VEZ_OptimizerMonoImageSettings* settings, int32_t force) {
  return Trap(__func__, [&] { Need(settings, "mono image settings").force_recompression = FlagOf(force); });
}

VEZ_Status VEZ_OptimizerMonoImageSettingsForceChanges(VEZ_OptimizerMonoImageSettings* settings, int32_t force) {
  return Trap(__func__, [&] { Need(settings, "mono image settings").force_changes = FlagOf(force); });
}

VEZ_Status VEZ_OptimizerSettingsSetColorImageSettings(VEZ_OptimizerSettings* settings,
                                                      const VEZ_OptimizerImageSettings* part) {
  // Copies the part's fields, so a later change to the part needs another call to reach the whole.
  // The right side of an assignment is evaluated first, so a failure over the part is raised
  // before one over the whole, and before anything is written.
  return Trap(__func__, [&] { Need(settings, "optimizer settings").color_image = Need(part, "image settings"); });
}

VEZ_Status VEZ_OptimizerSettingsSetGrayscaleImageSettings(VEZ_OptimizerSettings* settings,
                                                          const VEZ_OptimizerImageSettings* part) {
  // Separate storage from color_image: one part may be passed to both setters, and each copy then
  // changes on its own.
  return Trap(__func__, [&] { Need(settings, "optimizer settings").grayscale_image = Need(part, "image settings"); });
}

VEZ_Status VEZ_OptimizerSettingsSetMonoImageSettings(VEZ_OptimizerSettings* settings,
                                                     const VEZ_OptimizerMonoImageSettings* part) {
  return Trap(__func__, [&] { Need(settings, "optimizer settings").mono_image = Need(part, "mono image settings"); });
}

VEZ_Status VEZ_OptimizerSettingsSetTextSettings(VEZ_OptimizerSettings* settings,
                                                const VEZ_OptimizerTextSettings* part) {
  return Trap(__func__, [&] { Need(settings, "optimizer settings").text = Need(part, "text settings"); });
}
