/* Element builders: new page-content elements, for a writer to write.
 *
 * Each element is made in the builder's graphics state (`Reset` sets it, or starts it afresh) and belongs to the
 * builder: it stays valid until the builder's next `Reset` or its destruction, or until the document of its font,
 * image, shading or form closes. A builder belongs to no document.
 *
 * Text runs are shown in the font that was given last (by `CreateTextBeginWithFont` or `CreateTextRun`), encoded
 * for it: a character that the font has no glyph for fails the run. Paths (`CreateRect`, `CreateEllipse`,
 * `PathEnd`) are filled and not stroked; the element's setters change that. Coordinates are in the user space of
 * the graphics state. */
#ifndef VEZ_BUILDER_H
#define VEZ_BUILDER_H

#include "vez/colors.h"
#include "vez/content.h"
#include "vez/images.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_ElementBuilder);

VEZ_API VEZ_Status VEZ_ElementBuilderCreate(VEZ_ElementBuilder* out);
VEZ_API VEZ_Status VEZ_ElementBuilderDestroy(VEZ_ElementBuilder builder);
/* Ends the elements made so far, and the path under way; the state becomes a copy of `gs`, or the initial one for
 * the null handle. */
VEZ_API VEZ_Status VEZ_ElementBuilderReset(VEZ_ElementBuilder builder, VEZ_GState gs);

/* Images: in the unit square of the current state, placed by `matrix`, or at (x, y) scaled to hscale by vscale. */
VEZ_API VEZ_Status VEZ_ElementBuilderCreateImage(VEZ_ElementBuilder builder, VEZ_Image image, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateImageFromMatrix(VEZ_ElementBuilder builder, VEZ_Image image,
                                                           const VEZ_Matrix2D* matrix, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateImageScaled(VEZ_ElementBuilder builder, VEZ_Image image, double x, double y,
                                                       double hscale, double vscale, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateGroupBegin(VEZ_ElementBuilder builder, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateGroupEnd(VEZ_ElementBuilder builder, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateShading(VEZ_ElementBuilder builder, VEZ_Shading shading, VEZ_Element* out);
/* Forms: a form XObject as it is; a new one made of a page's content, in the page's document or in `doc`. */
VEZ_API VEZ_Status VEZ_ElementBuilderCreateFormFromStream(VEZ_ElementBuilder builder, VEZ_Obj form, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateFormFromPage(VEZ_ElementBuilder builder, VEZ_Page page, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateFormFromDoc(VEZ_ElementBuilder builder, VEZ_Page page, VEZ_SDFDoc doc,
                                                       VEZ_Element* out);

/* Text. The narrow text is the library's narrow text; the Unicode text is `count` UTF-16 units, of which a final
 * NUL shows nothing. */
VEZ_API VEZ_Status VEZ_ElementBuilderCreateTextBegin(VEZ_ElementBuilder builder, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateTextBeginWithFont(VEZ_ElementBuilder builder, VEZ_Font font, double size,
                                                             VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateTextEnd(VEZ_ElementBuilder builder, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateNewTextRun(VEZ_ElementBuilder builder, const char* text, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateTextRun(VEZ_ElementBuilder builder, const char* text, VEZ_Font font,
                                                   double size, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateUnicodeTextRun(VEZ_ElementBuilder builder, const uint16_t* text,
                                                          int32_t count, VEZ_Element* out);
/* A new line: by the leading (downwards), or by (dx, dy) in text space. */
VEZ_API VEZ_Status VEZ_ElementBuilderCreateTextNewLine(VEZ_ElementBuilder builder, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateTextNewLineWithOffset(VEZ_ElementBuilder builder, double dx, double dy,
                                                                 VEZ_Element* out);

/* Paths: whole shapes, or one built step by step between `PathBegin` and `PathEnd`. A step with no path begun
 * begins one. Angles are in degrees, counterclockwise. */
VEZ_API VEZ_Status VEZ_ElementBuilderCreateRect(VEZ_ElementBuilder builder, double x, double y, double width,
                                                double height, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderCreateEllipse(VEZ_ElementBuilder builder, double cx, double cy, double rx,
                                                   double ry, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderPathBegin(VEZ_ElementBuilder builder);
VEZ_API VEZ_Status VEZ_ElementBuilderPathEnd(VEZ_ElementBuilder builder, VEZ_Element* out);
VEZ_API VEZ_Status VEZ_ElementBuilderMoveTo(VEZ_ElementBuilder builder, double x, double y);
VEZ_API VEZ_Status VEZ_ElementBuilderLineTo(VEZ_ElementBuilder builder, double x, double y);
VEZ_API VEZ_Status VEZ_ElementBuilderCurveTo(VEZ_ElementBuilder builder, double cx1, double cy1, double cx2, double cy2,
                                             double x2, double y2);
/* The arc of the ellipse in the box (x, y, width, height) from `start` through `extent`, joined to the path by a
 * line. */
VEZ_API VEZ_Status VEZ_ElementBuilderArcTo(VEZ_ElementBuilder builder, double x, double y, double width, double height,
                                           double start, double extent);
/* An arc to (end_x, end_y) of the ellipse of radii `xr` and `yr` turned by `rotation`, chosen by the two flags. */
VEZ_API VEZ_Status VEZ_ElementBuilderArcTo2(VEZ_ElementBuilder builder, double xr, double yr, double rotation,
                                            VEZ_Bool large_arc, VEZ_Bool sweep, double end_x, double end_y);
VEZ_API VEZ_Status VEZ_ElementBuilderEllipse(VEZ_ElementBuilder builder, double cx, double cy, double rx, double ry);
VEZ_API VEZ_Status VEZ_ElementBuilderRect(VEZ_ElementBuilder builder, double x, double y, double width, double height);
VEZ_API VEZ_Status VEZ_ElementBuilderClosePath(VEZ_ElementBuilder builder);

VEZ_END_DECLS

#endif
