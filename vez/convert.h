/* Conversions between documents and other formats: XPS and the other files that the library reads into a
 * document, a document or one page out to SVG, a document or a file out to an XPS package, as a file or in a
 * filter.
 *
 * What goes out is written beside its target and renamed into place, so that a failure leaves what stood there as
 * it was. A document of one page goes to exactly the name given; several pages of SVG go to `name_1.svg`,
 * `name_2.svg` and so on. What comes in is appended to the document's pages; a file that fails to convert leaves
 * the document as it was.
 *
 * Options are a dictionary (an object of an object set, or of a document). An option that a conversion does not
 * know fails it with a reason that names it:
 *   SVG  "TextAsText" (1: text as text elements, which a reader draws in fonts of its own and whose characters
 *        can be found and copied; 0, the default: each glyph as its outline, exactly as on the page)
 *   XPS  "DPI" (the resolution at which what the format cannot say, such as a shading or a soft mask, is drawn
 *        into an image; 150 when not given, 36 to 1200)
 * An XOD package is the same XPS package. */
#ifndef VEZ_CONVERT_H
#define VEZ_CONVERT_H

#include "vez/core.h"
#include "vez/filters.h"
#include "vez/objects.h"
#include "vez/pages.h"

VEZ_BEGIN_DECLS

/* The pages of an XPS document appended to `doc`, as real content: text stays text. */
VEZ_API VEZ_Status VEZ_ConvertFromXps(VEZ_PDFDoc doc, VEZ_UString path);
/* The pages of a file appended to `doc`: a PDF, an XPS document, an image, a text file, an SVG drawing, an EMF
 * file. Any other file fails with a reason; `VEZ_ConvertRequiresPrinter` answers true for it. */
VEZ_API VEZ_Status VEZ_ConvertToPdf(VEZ_PDFDoc doc, VEZ_UString path);
/* Whether converting the file would need a printer driver: false for what `VEZ_ConvertToPdf` takes (known by
 * content, not by name), true for anything else. Fails for a file that cannot be read. */
VEZ_API VEZ_Status VEZ_ConvertRequiresPrinter(VEZ_UString path, VEZ_Bool* out);

VEZ_API VEZ_Status VEZ_ConvertDocToSvgWithOptions(VEZ_PDFDoc doc, VEZ_UString path, VEZ_Obj options);
VEZ_API VEZ_Status VEZ_ConvertPageToSvgWithOptions(VEZ_Page page, VEZ_UString path, VEZ_Obj options);

/* An XPS package of the document's pages, or of the pages of a file that `VEZ_ConvertToPdf` takes. */
VEZ_API VEZ_Status VEZ_ConvertToXps(VEZ_PDFDoc doc, VEZ_UString path, VEZ_Obj options);
VEZ_API VEZ_Status VEZ_ConvertFileToXps(VEZ_UString input, VEZ_UString path, VEZ_Obj options);
VEZ_API VEZ_Status VEZ_ConvertToXod(VEZ_PDFDoc doc, VEZ_UString path, VEZ_Obj options);
VEZ_API VEZ_Status VEZ_ConvertFileToXod(VEZ_UString input, VEZ_UString path, VEZ_Obj options);
/* The package in a new memory filter that reads it from its start; the caller destroys it. */
VEZ_API VEZ_Status VEZ_ConvertToXodStream(VEZ_PDFDoc doc, VEZ_Obj options, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_ConvertFileToXodStream(VEZ_UString input, VEZ_Obj options, VEZ_Filter* out);

VEZ_END_DECLS

#endif
