/* Enhanced metafiles: one drawn into a document as a new page, and pages written as metafiles. */
#ifndef VEZ_EMF_H
#define VEZ_EMF_H

#include "vez/core.h"
#include "vez/pages.h"

VEZ_BEGIN_DECLS

/* Appends a page of the metafile's frame size at the end of `doc`, showing its picture: paths and shapes with their
 * pens and brushes, text in a font of the system of its face name (or a built-in one like it) that stays text,
 * and bitmaps. A file that is not a whole, sound metafile fails and leaves the document as it was. */
VEZ_API VEZ_Status VEZ_ConvertFromEmf(VEZ_PDFDoc doc, VEZ_UString file);
/* Writes each page of `doc` as a metafile of the page's size: one page to `file` itself, several to `file` with
 * the page's number before its extension ("name_1.emf", "name_2.emf"...). Paths, clips and glyph outlines stay
 * vectors and images stay images; what a metafile cannot say (shadings, transparency, soft masks) is drawn into
 * a bitmap of 150 dots per inch in its place. */
VEZ_API VEZ_Status VEZ_ConvertDocToEmf(VEZ_PDFDoc doc, VEZ_UString file);
/* Writes `page` as the metafile `file`, as above. */
VEZ_API VEZ_Status VEZ_ConvertPageToEmf(VEZ_Page page, VEZ_UString file);

VEZ_END_DECLS

#endif
