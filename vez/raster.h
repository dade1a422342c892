/* The low-level rasterizer, which draws a page onto a device context through a matrix of the caller's, and the
 * device contexts whose drawing lands on a page of a document. */
#ifndef VEZ_RASTER_H
#define VEZ_RASTER_H

#include "vez/core.h"
#include "vez/devices.h"
#include "vez/pages.h"
#include "vez/render.h"
#include "vez/values.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_PDFRasterizer);
VEZ_DECLARE_HANDLE(VEZ_PDFDc);
VEZ_DECLARE_HANDLE(VEZ_PDFDCEX);

/* A rasterizer of `type` (VEZ_e_BuiltIn or VEZ_e_GDIPlus) with the defaults of a drawer: annotations drawn,
 * anti-aliasing and image smoothing on, a white page. Only the built-in one draws: the other is kept, and
 * `VEZ_PDFRasterizerRasterizeToDevice` refuses it. */
VEZ_API VEZ_Status VEZ_PDFRasterizerCreate(int32_t type, VEZ_PDFRasterizer* out);
/* The null handle is none, and destroying it does nothing. */
VEZ_API VEZ_Status VEZ_PDFRasterizerDestroy(VEZ_PDFRasterizer rasterizer);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetRasterizerType(VEZ_PDFRasterizer rasterizer, int32_t type);
/* The type last set, or that of its making. */
VEZ_API VEZ_Status VEZ_PDFRasterizerGetRasterizerType(VEZ_PDFRasterizer rasterizer, int32_t* out);
/* As the drawer's options of the same names (vez/render.h). */
VEZ_API VEZ_Status VEZ_PDFRasterizerSetDrawAnnotations(VEZ_PDFRasterizer rasterizer, VEZ_Bool draw);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetHighlightFields(VEZ_PDFRasterizer rasterizer, VEZ_Bool highlight);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetAntiAliasing(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetPathHinting(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetImageSmoothing(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetCaching(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetThinLineAdjustment(VEZ_PDFRasterizer rasterizer, VEZ_Bool pixel_grid_fit,
                                                          VEZ_Bool stroke_adjust);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetGamma(VEZ_PDFRasterizer rasterizer, double gamma);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetOCGContext(VEZ_PDFRasterizer rasterizer, VEZ_OCGContext context);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetPrintMode(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable);
VEZ_API VEZ_Status VEZ_PDFRasterizerSetOverprint(VEZ_PDFRasterizer rasterizer, int32_t mode);

/* Draws `page` onto `dc`. `device_mtx` takes the page's own space (PDF units, y up) to the device's pixels (y
 * down); without it the page's crop box goes to the device's top left at `dpi` (72 when not positive), which is
 * then the only use of `dpi`. `clip`, in the device's pixels, bounds what is touched; without it the whole device.
 * The page is white where it lies and the device is left as it was elsewhere. `*drew` is 1 when any pixel of the
 * page fell on the device, else 0. */
VEZ_API VEZ_Status VEZ_PDFRasterizerRasterizeToDevice(VEZ_PDFRasterizer rasterizer, VEZ_Page page, VEZ_DeviceContext dc,
                                                      const VEZ_Matrix2D* device_mtx, const VEZ_Rect* clip, int32_t dpi,
                                                      VEZ_Bool* drew);

/* A device context over a rectangle of a page: `VEZ_PDFDcBegin` gives one of the rectangle's size at the
 * resolution (72 dots per inch when made), white; `VEZ_PDFDcEnd` places what was drawn on it on the page, in the
 * rectangle, as an image, and lets the device context go. The rectangle is in the page's own space. */
VEZ_API VEZ_Status VEZ_PDFDcCreate(VEZ_PDFDc* out);
VEZ_API VEZ_Status VEZ_PDFDcDestroy(VEZ_PDFDc dc);
/* 1 to 2400; it serves the next `VEZ_PDFDcBegin`. */
VEZ_API VEZ_Status VEZ_PDFDcSetDPI(VEZ_PDFDc dc, int32_t dpi);
/* The rectangle (its corners in either order) must not be empty nor make more pixels than a surface holds. At
 * `End` the image fills it; with `preserve_aspect_ratio` the image keeps the proportions of the device context's
 * whole pixels, centred in the rectangle. A second `Begin` before `End` fails. */
VEZ_API VEZ_Status VEZ_PDFDcBegin(VEZ_PDFDc dc, VEZ_Page page, VEZ_Rect rect, VEZ_Bool preserve_aspect_ratio,
                                  VEZ_DeviceContext* out);
/* Fails when nothing has begun, or when the page has gone; either way the device context goes. */
VEZ_API VEZ_Status VEZ_PDFDcEnd(VEZ_PDFDc dc);

/* A device context for a new page: `VEZ_PDFDCEXBegin` gives one of a US Letter page (612 x 792 points) at the
 * resolution, white; `VEZ_PDFDCEXEnd` adds a page of that size at the end of the document with what was drawn on
 * it as an image filling it. */
VEZ_API VEZ_Status VEZ_PDFDCEXCreate(VEZ_PDFDCEX* out);
VEZ_API VEZ_Status VEZ_PDFDCEXDestroy(VEZ_PDFDCEX dc);
/* The resolution of the device context, in dots per inch: 150. */
VEZ_API VEZ_Status VEZ_PDFDCEXGetDPI(VEZ_PDFDCEX dc, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDCEXBegin(VEZ_PDFDCEX dc, VEZ_PDFDoc doc, VEZ_DeviceContext* out);
VEZ_API VEZ_Status VEZ_PDFDCEXEnd(VEZ_PDFDCEX dc);

VEZ_END_DECLS

#endif
