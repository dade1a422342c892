/* Printing: a document laid out by a printer mode, as sheets written to a file or sent to a printer, and the
 * name of the virtual printer that converts what is printed to it. */
#ifndef VEZ_PRINTING_H
#define VEZ_PRINTING_H

#include "vez/metadata.h"
#include "vez/objects.h"

VEZ_BEGIN_DECLS

/* Lays out the pages of `pages` (all of them for the null set) by the printer-mode dictionary `mode` (the defaults
 * for the null object) and writes the sheets to `output_file` (PostScript when it ends in ".ps", else PDF) or,
 * when that is empty, sends them to the printer `printer` (the system's default when empty) as the job `job`.
 * `*out` is 1 when the file was written or the printer accepted the job. */
VEZ_API VEZ_Status VEZ_PrintStartPrintJob(VEZ_PDFDoc doc, VEZ_UString printer, VEZ_UString job, VEZ_UString output_file,
                                          VEZ_PageSet pages, VEZ_Obj mode, VEZ_Bool* out);

/* Whether the system lists a printer of that name. */
VEZ_API VEZ_Status VEZ_ConvertPrinterIsInstalled(VEZ_UString name, VEZ_Bool* out);
/* No printer driver can be installed: these fail and say why. */
VEZ_API VEZ_Status VEZ_ConvertPrinterInstall(VEZ_UString name);
VEZ_API VEZ_Status VEZ_ConvertPrinterUninstall(void);
/* The name that the virtual printer goes by: "VEZ PDF Engine" until it is set. */
VEZ_API VEZ_Status VEZ_ConvertPrinterSetPrinterName(VEZ_UString name);
VEZ_API VEZ_Status VEZ_ConvertPrinterGetPrinterName(VEZ_UString* out);

VEZ_END_DECLS

#endif
