/* What pages are drawn onto and with: device contexts, and the optional-content states that choose the layers. */
#ifndef VEZ_DEVICES_H
#define VEZ_DEVICES_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

/* A device context. On Windows it is a GDI HDC, the caller's; elsewhere a surface of the library's own, made by
 * `VEZ_SurfaceCreate`. Either fits the first word of a script object's cell. */
typedef uintptr_t VEZ_DeviceContext;

/* Surfaces: RGB pixels in memory, white when made, row 0 at the top. Other device contexts are the system's. */
VEZ_API VEZ_Status VEZ_SurfaceCreate(int32_t width, int32_t height, VEZ_DeviceContext* out);
/* Red, green and blue, 0 to 255, of the pixel at column x and row y; outside the surface a failure. */
VEZ_API VEZ_Status VEZ_SurfaceGetPixel(VEZ_DeviceContext surface, int32_t x, int32_t y, uint8_t rgb[3]);
VEZ_API VEZ_Status VEZ_SurfaceDestroy(VEZ_DeviceContext surface);

/* Optional-content contexts: which of a document's layers (optional content groups) are on. A new context starts
 * from the document's default configuration; it belongs to no document's life but fails once its document has
 * closed. */
VEZ_DECLARE_HANDLE(VEZ_OCGContext);
VEZ_API VEZ_Status VEZ_OCGContextCreate(VEZ_PDFDoc doc, VEZ_OCGContext* out);
/* Turns on or off every layer of that name (narrow text, as "char" is); a name that no layer has fails. */
VEZ_API VEZ_Status VEZ_OCGContextSetState(VEZ_OCGContext context, const char* layer_name, VEZ_Bool on);
VEZ_API VEZ_Status VEZ_OCGContextDestroy(VEZ_OCGContext context);

VEZ_END_DECLS

#endif
