/* Images: image XObjects of a document, made from image files or from samples, read, masked and exported; and
 * filters that decode an image into plain RGB or RGBA bytes.
 *
 * An image handle belongs to its document, like an object's: nothing destroys it, and the same image asked for
 * twice has the same handle. The null handle is the image over no object, which is not valid. */
#ifndef VEZ_IMAGES_H
#define VEZ_IMAGES_H

#include "vez/colors.h"
#include "vez/content.h"
#include "vez/filters.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_Image);

/* What `VEZ_ImageExport` wrote. */
enum { VEZ_e_export_png = 0, VEZ_e_export_jpeg = 1, VEZ_e_export_tiff = 2 };

/* The image of an image XObject; the null handle for the null object. */
VEZ_API VEZ_Status VEZ_ImageCreateFromObj(VEZ_Obj image, VEZ_Image* out);
VEZ_API VEZ_Status VEZ_ImageCopy(VEZ_Image image, VEZ_Image* out);
/* A new image in `doc` from a PNG, JPEG, TIFF, BMP or GIF file: JPEG is kept as it is, the rest compressed with
 * Flate; transparency becomes a soft mask. `hints` is not read. */
VEZ_API VEZ_Status VEZ_ImageCreateFromFile(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Obj hints, VEZ_Image* out);
/* A new image of samples read from `reader`: rows of `width` samples of `bpc` bits (1, 2, 4, 8 or 16) per
 * component, each row starting on a byte, compressed with Flate. `hints` is the null object, or a name or array
 * of names: /RAW keeps the samples unencoded. */
VEZ_API VEZ_Status VEZ_ImageCreateFromStream(VEZ_SDFDoc doc, VEZ_FilterReader reader, int32_t width, int32_t height,
                                             int32_t bpc, VEZ_ColorSpace space, VEZ_Obj hints, VEZ_Image* out);

VEZ_API VEZ_Status VEZ_ImageIsValid(VEZ_Image image, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ImageGetSDFObj(VEZ_Image image, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ImageGetImageWidth(VEZ_Image image, int32_t* out);
VEZ_API VEZ_Status VEZ_ImageGetImageHeight(VEZ_Image image, int32_t* out);
VEZ_API VEZ_Status VEZ_ImageGetBitsPerComponent(VEZ_Image image, int32_t* out);
VEZ_API VEZ_Status VEZ_ImageGetComponentNum(VEZ_Image image, int32_t* out);
VEZ_API VEZ_Status VEZ_ImageIsImageMask(VEZ_Image image, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ImageIsImageInterpolate(VEZ_Image image, VEZ_Bool* out);
/* 0 absolute colorimetric, 1 relative colorimetric (the default), 2 saturation, 3 perceptual. */
VEZ_API VEZ_Status VEZ_ImageGetImageRenderingIntent(VEZ_Image image, int32_t* out);
/* The objects of its entries; the null object where it has none. */
VEZ_API VEZ_Status VEZ_ImageGetSoftMask(VEZ_Image image, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ImageGetMask(VEZ_Image image, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ImageGetDecodeArray(VEZ_Image image, VEZ_Obj* out);
/* Its samples, decoded from the stream's filters: a new input filter that the caller owns, and its size. */
VEZ_API VEZ_Status VEZ_ImageGetImageData(VEZ_Image image, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_ImageGetImageDataSize(VEZ_Image image, int32_t* out);

/* A stencil mask (an image mask) or a soft mask (a DeviceGray image) of the same document. */
VEZ_API VEZ_Status VEZ_ImageSetMask(VEZ_Image image, VEZ_Image mask);
VEZ_API VEZ_Status VEZ_ImageSetSoftMask(VEZ_Image image, VEZ_Image mask);

/* Writes the image to a file, in its own format where a file can hold it (JPEG stays JPEG, the rest is PNG), and
 * answers which it wrote. */
VEZ_API VEZ_Status VEZ_ImageExport(VEZ_Image image, VEZ_UString path, int32_t* out);
VEZ_API VEZ_Status VEZ_ImageExportAsPng(VEZ_Image image, VEZ_UString path);
VEZ_API VEZ_Status VEZ_ImageExportAsTiff(VEZ_Image image, VEZ_UString path);

/* Input filters of an image's pixels, decoded, rows from the top: three bytes per pixel, or four with alpha from its
 * masks, the colour multiplied by it when `premultiply` is set. The caller owns the filter. */
VEZ_API VEZ_Status VEZ_FilterCreateImage2RGB(VEZ_Image image, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateImage2RGBFromElement(VEZ_Element element, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateImage2RGBFromObj(VEZ_Obj image, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateImage2RGBA(VEZ_Image image, VEZ_Bool premultiply, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateImage2RGBAFromElement(VEZ_Element element, VEZ_Bool premultiply, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateImage2RGBAFromObj(VEZ_Obj image, VEZ_Bool premultiply, VEZ_Filter* out);

VEZ_END_DECLS

#endif
