/* The records that configure an optimiser: how colour, grayscale and one-bit images are recompressed and
 * downsampled, and what becomes of fonts. The library runs no optimiser: the records keep what is set, for whoever
 * reads them. Their sizes and layouts are part of the interface. */
#ifndef VEZ_OPTIMIZER_H
#define VEZ_OPTIMIZER_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

/* How colour or grayscale images are recompressed. */
enum {
  VEZ_ImageCompressionRetain = 0,
  VEZ_ImageCompressionFlate = 1,
  VEZ_ImageCompressionJPEG = 2,
  VEZ_ImageCompressionJPEG2000 = 3,
  VEZ_ImageCompressionNone = 4
};
/* How one-bit images are recompressed. */
enum { VEZ_MonoCompressionJBIG2 = 0, VEZ_MonoCompressionFlate = 1, VEZ_MonoCompressionNone = 2 };
/* Whether images above the maximum resolution are downsampled to the resampling resolution. */
enum { VEZ_DownsampleOff = 0, VEZ_DownsampleDefault = 1 };

/* Colour or grayscale images. Resolutions are in dots per inch; the flags are 1 or 0. */
typedef struct VEZ_OptimizerImageSettings {
  int32_t compression_mode;
  int32_t downsample_mode;
  int32_t quality;
  int32_t reserved;
  double max_dpi;
  double resample_dpi;
  VEZ_Bool force_recompression;
  VEZ_Bool force_changes;
  uint8_t reserved2[6];
} VEZ_OptimizerImageSettings;

/* One-bit images: as above, without a quality. */
typedef struct VEZ_OptimizerMonoImageSettings {
  int32_t compression_mode;
  int32_t downsample_mode;
  double max_dpi;
  double resample_dpi;
  VEZ_Bool force_recompression;
  VEZ_Bool force_changes;
  uint8_t reserved[6];
} VEZ_OptimizerMonoImageSettings;

/* Fonts: whether embedded fonts are subset, and whether fonts that are not embedded get embedded. */
typedef struct VEZ_OptimizerTextSettings {
  VEZ_Bool subset_fonts;
  VEZ_Bool embed_fonts;
} VEZ_OptimizerTextSettings;

typedef struct VEZ_OptimizerSettings {
  VEZ_OptimizerImageSettings color_image;
  VEZ_OptimizerImageSettings grayscale_image;
  VEZ_OptimizerMonoImageSettings mono_image;
  VEZ_OptimizerTextSettings text;
  uint8_t reserved[6];
} VEZ_OptimizerSettings;

/* The defaults: images kept as they are compressed, downsampled from above 225 dpi to 150 dpi (one-bit images
 * from above 450 dpi to 300 dpi), quality 5 of 10, nothing forced; fonts left as they are. */
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsInit(VEZ_OptimizerImageSettings* settings);
VEZ_API VEZ_Status VEZ_OptimizerMonoImageSettingsInit(VEZ_OptimizerMonoImageSettings* settings);
VEZ_API VEZ_Status VEZ_OptimizerTextSettingsInit(VEZ_OptimizerTextSettings* settings);
/* Each part of the whole from its own initialiser. */
VEZ_API VEZ_Status VEZ_OptimizerSettingsInit(VEZ_OptimizerSettings* settings);

/* The setters keep what they are given: a mode is checked by whoever runs the optimiser, and a flag is stored as
 * 1 when it is nonzero. */
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsSetImageDPI(VEZ_OptimizerImageSettings* settings, double maximum,
                                                         double resampling);
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsSetCompressionMode(VEZ_OptimizerImageSettings* settings, int32_t mode);
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsSetDownsampleMode(VEZ_OptimizerImageSettings* settings, int32_t mode);
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsSetQuality(VEZ_OptimizerImageSettings* settings, int32_t quality);
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsForceRecompression(VEZ_OptimizerImageSettings* settings, int32_t force);
VEZ_API VEZ_Status VEZ_OptimizerImageSettingsForceChanges(VEZ_OptimizerImageSettings* settings, int32_t force);

VEZ_API VEZ_Status VEZ_OptimizerMonoImageSettingsSetImageDPI(VEZ_OptimizerMonoImageSettings* settings, double maximum,
                                                             double resampling);
VEZ_API VEZ_Status VEZ_OptimizerMonoImageSettingsSetCompressionMode(VEZ_OptimizerMonoImageSettings* settings,
                                                                    int32_t mode);
VEZ_API VEZ_Status VEZ_OptimizerMonoImageSettingsSetDownsampleMode(VEZ_OptimizerMonoImageSettings* settings,
                                                                   int32_t mode);
VEZ_API VEZ_Status VEZ_OptimizerMonoImageSettingsForceRecompression(VEZ_OptimizerMonoImageSettings* settings,
                                                                    int32_t force);
VEZ_API VEZ_Status VEZ_OptimizerMonoImageSettingsForceChanges(VEZ_OptimizerMonoImageSettings* settings, int32_t force);

/* Copies of the parts: the whole keeps no link to the records it was given. */
VEZ_API VEZ_Status VEZ_OptimizerSettingsSetColorImageSettings(VEZ_OptimizerSettings* settings,
                                                              const VEZ_OptimizerImageSettings* part);
VEZ_API VEZ_Status VEZ_OptimizerSettingsSetGrayscaleImageSettings(VEZ_OptimizerSettings* settings,
                                                                  const VEZ_OptimizerImageSettings* part);
VEZ_API VEZ_Status VEZ_OptimizerSettingsSetMonoImageSettings(VEZ_OptimizerSettings* settings,
                                                             const VEZ_OptimizerMonoImageSettings* part);
VEZ_API VEZ_Status VEZ_OptimizerSettingsSetTextSettings(VEZ_OptimizerSettings* settings,
                                                        const VEZ_OptimizerTextSettings* part);

VEZ_END_DECLS

#endif
