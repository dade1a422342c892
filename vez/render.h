/* Drawing pages: to image files, to pixels in memory, and onto device contexts.
 *
 * A drawer keeps its options until it goes; each render takes them as they are then. */
#ifndef VEZ_RENDER_H
#define VEZ_RENDER_H

#include "vez/core.h"
#include "vez/devices.h"
#include "vez/values.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_PDFDraw);

enum { VEZ_e_BuiltIn, VEZ_e_GDIPlus };                /* rasterizers: only the built-in one draws */
enum { VEZ_e_op_off, VEZ_e_op_on, VEZ_e_op_pdfx_on }; /* overprint preview: off, on, on for PDF/X documents */
/* Pixel formats of `VEZ_PDFDrawGetBitmap`: one byte a component, rows top to bottom, no padding. */
enum { VEZ_e_rgba, VEZ_e_bgra, VEZ_e_rgb, VEZ_e_bgr, VEZ_e_gray, VEZ_e_gray_alpha, VEZ_e_cmyk };

/* A drawer at `dpi` dots per inch, with the defaults: crop box, annotations drawn, anti-aliasing and image
 * smoothing on, a white page, no transparency, no rotation, flip, gamma, print mode or overprint. */
VEZ_API VEZ_Status VEZ_PDFDrawCreate(double dpi, VEZ_PDFDraw* out);
VEZ_API VEZ_Status VEZ_PDFDrawDestroy(VEZ_PDFDraw drawer);

/* `VEZ_e_BuiltIn` only: there is no other rasterizer here. */
VEZ_API VEZ_Status VEZ_PDFDrawSetRasterizerType(VEZ_PDFDraw drawer, int32_t type);
/* Positive and finite; it replaces an image size. */
VEZ_API VEZ_Status VEZ_PDFDrawSetDPI(VEZ_PDFDraw drawer, double dpi);
/* Pixels across and down in place of a resolution. With `keep_ratio` the page fits inside them, and a zero one
 * follows from the other; without, the page is stretched to fill both. */
VEZ_API VEZ_Status VEZ_PDFDrawSetImageSize(VEZ_PDFDraw drawer, int32_t width, int32_t height, VEZ_Bool keep_ratio);
VEZ_API VEZ_Status VEZ_PDFDrawSetPageBox(VEZ_PDFDraw drawer, int32_t box); /* VEZ_e_media to VEZ_e_art */
/* Rows bottom to top: the page upside down, as the PDF's own y axis runs. */
VEZ_API VEZ_Status VEZ_PDFDrawSetFlipYAxis(VEZ_PDFDraw drawer, VEZ_Bool flip);
VEZ_API VEZ_Status VEZ_PDFDrawSetDrawAnnotations(VEZ_PDFDraw drawer, VEZ_Bool draw);
/* Tints the rectangle of every form field. */
VEZ_API VEZ_Status VEZ_PDFDrawSetHighlightFields(VEZ_PDFDraw drawer, VEZ_Bool highlight);
VEZ_API VEZ_Status VEZ_PDFDrawSetAntiAliasing(VEZ_PDFDraw drawer, VEZ_Bool enable);
/* Quarter turns clockwise, VEZ_e_0 to VEZ_e_270, on top of the page's own rotation. */
VEZ_API VEZ_Status VEZ_PDFDrawSetRotate(VEZ_PDFDraw drawer, int32_t angle);
/* Crisper path edges: paths get fewer levels of anti-aliasing than text. */
VEZ_API VEZ_Status VEZ_PDFDrawSetPathHinting(VEZ_PDFDraw drawer, VEZ_Bool enable);
/* Images scaled with interpolation, or as blocks of their pixels. */
VEZ_API VEZ_Status VEZ_PDFDrawSetImageSmoothing(VEZ_PDFDraw drawer, VEZ_Bool enable);
/* Off, what was cached to draw a page is let go after each page. */
VEZ_API VEZ_Status VEZ_PDFDrawSetCaching(VEZ_PDFDraw drawer, VEZ_Bool enable);
/* Either keeps every stroked line at least one pixel wide. */
VEZ_API VEZ_Status VEZ_PDFDrawSetThinLineAdjustment(VEZ_PDFDraw drawer, VEZ_Bool pixel_grid_fit,
                                                    VEZ_Bool stroke_adjust);
/* Each colour component c (0 to 1) becomes c^(1/gamma); 0 and 1 change nothing. */
VEZ_API VEZ_Status VEZ_PDFDrawSetGamma(VEZ_PDFDraw drawer, double gamma);
/* Which layers are drawn; the null context draws those that the document shows by default. The drawer does not
 * own the context, which must outlive its use. */
VEZ_API VEZ_Status VEZ_PDFDrawSetOCGContext(VEZ_PDFDraw drawer, VEZ_OCGContext context);
/* As printed: the annotations with the Print flag alone, and the layers as they print. */
VEZ_API VEZ_Status VEZ_PDFDrawSetPrintMode(VEZ_PDFDraw drawer, VEZ_Bool enable);
/* No backdrop: where the page paints nothing it stays transparent, in the formats that hold alpha. */
VEZ_API VEZ_Status VEZ_PDFDrawSetPageTransparent(VEZ_PDFDraw drawer, VEZ_Bool enable);
/* The backdrop, 0 to 255 each. */
VEZ_API VEZ_Status VEZ_PDFDrawSetDefaultPageColor(VEZ_PDFDraw drawer, uint8_t red, uint8_t green, uint8_t blue);
/* VEZ_e_op_off to VEZ_e_op_pdfx_on. On, the page is drawn in CMYK with overprint simulated, then converted. */
VEZ_API VEZ_Status VEZ_PDFDrawSetOverprint(VEZ_PDFDraw drawer, int32_t mode);

/* Writes the page to `filename` as it is named, in `format`: "PNG", "JPEG" or "JPG", "TIFF" or "TIF", "BMP" or
 * "RAW" (the rows of RGB bytes, or RGBA with a transparent page), in any case. `encoder_params`, a dictionary or
 * the null object, may hold /Quality (1 to 100, JPEG; 80 when missing). A failure leaves any file of that name as
 * it was. */
VEZ_API VEZ_Status VEZ_PDFDrawExport(VEZ_PDFDraw drawer, VEZ_Page page, VEZ_UString filename, const char* format,
                                     VEZ_Obj encoder_params);
/* Fits the page into `rect` (the device's pixels: x1, y1 at the top left; null for the whole device), centred. */
VEZ_API VEZ_Status VEZ_PDFDrawDrawInRect(VEZ_PDFDraw drawer, VEZ_Page page, VEZ_DeviceContext dc, const VEZ_Rect* rect);
/* Renders the page in `format`; with `demultiply`, colours are not premultiplied by alpha. `buffer` holds
 * height × stride bytes and is the drawer's, valid until the next call on it. */
VEZ_API VEZ_Status VEZ_PDFDrawGetBitmap(VEZ_PDFDraw drawer, VEZ_Page page, int32_t* width, int32_t* height,
                                        int32_t* stride, double* dpi, int32_t format, VEZ_Bool demultiply,
                                        const uint8_t** buffer);

VEZ_END_DECLS

#endif
