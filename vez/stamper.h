/* Stamps: text, images and pages drawn onto a set of pages of a document, in their content or as annotations,
 * and found and removed again later, also after the document has been saved and reopened.
 *
 * A stamper holds the settings; each stamp uses those it finds. It may have several owners: `Share` adds one,
 * and `Destroy` ends the stamper when the last of them lets go. */
#ifndef VEZ_STAMPER_H
#define VEZ_STAMPER_H

#include "vez/core.h"
#include "vez/fonts.h"
#include "vez/images.h"
#include "vez/metadata.h"
#include "vez/values.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_Stamper);

typedef enum VEZ_StamperSizeType {
  VEZ_e_stamp_relative_scale = 1, /* a and b: fractions of the page's width and height */
  VEZ_e_stamp_absolute_size = 2,  /* a and b: width and height in points */
  VEZ_e_stamp_font_size = 3       /* a: the text's font size, or the image's or page's scale */
} VEZ_StamperSizeType;

/* Alignments run -1, 0, 1: left (bottom), centre, right (top). */
VEZ_API VEZ_Status VEZ_StamperCreate(int32_t size_type, double a, double b, VEZ_Stamper* out);
/* Adds an owner: the stamper ends when `Destroy` has been called once more for each. */
VEZ_API VEZ_Status VEZ_StamperShare(VEZ_Stamper stamper);
VEZ_API VEZ_Status VEZ_StamperDestroy(VEZ_Stamper stamper);

VEZ_API VEZ_Status VEZ_StamperStampText(VEZ_Stamper stamper, VEZ_PDFDoc doc, VEZ_UString text, VEZ_PageSet pages);
VEZ_API VEZ_Status VEZ_StamperStampImage(VEZ_Stamper stamper, VEZ_PDFDoc doc, VEZ_Image image, VEZ_PageSet pages);
VEZ_API VEZ_Status VEZ_StamperStampPage(VEZ_Stamper stamper, VEZ_PDFDoc doc, VEZ_Page page, VEZ_PageSet pages);

VEZ_API VEZ_Status VEZ_StamperSetSize(VEZ_Stamper stamper, int32_t size_type, double a, double b);
VEZ_API VEZ_Status VEZ_StamperSetPosition(VEZ_Stamper stamper, double horizontal, double vertical, VEZ_Bool fractions);
VEZ_API VEZ_Status VEZ_StamperSetAlignment(VEZ_Stamper stamper, int32_t horizontal, int32_t vertical);
VEZ_API VEZ_Status VEZ_StamperSetTextAlignment(VEZ_Stamper stamper, int32_t alignment);
/* The stamper keeps a font of its own, naming the same font dictionary. */
VEZ_API VEZ_Status VEZ_StamperSetFont(VEZ_Stamper stamper, VEZ_Font font);
/* One colorant is gray, three RGB, four CMYK; `Init`'s four are read as RGB when the fourth is 0. */
VEZ_API VEZ_Status VEZ_StamperSetFontColor(VEZ_Stamper stamper, VEZ_ColorPt color);
VEZ_API VEZ_Status VEZ_StamperSetOpacity(VEZ_Stamper stamper, double opacity);  /* 0 to 1 */
VEZ_API VEZ_Status VEZ_StamperSetRotation(VEZ_Stamper stamper, double degrees); /* anticlockwise */
VEZ_API VEZ_Status VEZ_StamperSetAsBackground(VEZ_Stamper stamper, VEZ_Bool background);
VEZ_API VEZ_Status VEZ_StamperSetAsAnnotation(VEZ_Stamper stamper, VEZ_Bool annotation);
VEZ_API VEZ_Status VEZ_StamperShowsOnScreen(VEZ_Stamper stamper, VEZ_Bool shows);
VEZ_API VEZ_Status VEZ_StamperShowsOnPrint(VEZ_Stamper stamper, VEZ_Bool shows);

/* Stamps of any stamper on the pages of the set. */
VEZ_API VEZ_Status VEZ_StamperDeleteStamps(VEZ_PDFDoc doc, VEZ_PageSet pages);
VEZ_API VEZ_Status VEZ_StamperHasStamps(VEZ_PDFDoc doc, VEZ_PageSet pages, VEZ_Bool* out);

VEZ_END_DECLS

#endif
