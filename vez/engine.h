/* Library-wide set-up and settings. The library works before `Initialize` and again after `Terminate`, which
 * closes every document that is open. */
#ifndef VEZ_ENGINE_H
#define VEZ_ENGINE_H

#include "vez/core.h"

/* Declares the C calls that set up the library and its shared settings; none takes a document or
   other handle. Each returns a `VEZ_Status` and answers anything more through `out`. */
VEZ_BEGIN_DECLS

enum { VEZ_e_Identity, VEZ_e_Japan1, VEZ_e_Japan2, VEZ_e_GB1, VEZ_e_CNS1, VEZ_e_Korea1 }; /* CJK orderings */
/* Passed as a plain `int32_t`, so the order fixes the values 0, 1 and 2; a name inserted earlier
   would renumber the later ones for callers already built. */
enum { VEZ_e_lcms, VEZ_e_icm, VEZ_e_no_cms };                                             /* colour management */

VEZ_API VEZ_Status VEZ_PDFEngineInitialize(void);
VEZ_API VEZ_Status VEZ_PDFEngineTerminate(void);
VEZ_API VEZ_Status VEZ_PDFEngineGetVersion(double* out);
VEZ_API VEZ_Status VEZ_PDFEngineSetResourcesPath(VEZ_UString path, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PDFEngineGetResourcesPath(VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFEngineSetTempPath(VEZ_UString path, VEZ_Bool* out);
/* `ordering` is a value of the CJK enum, such as 1 for `VEZ_e_Japan1`. */
VEZ_API VEZ_Status VEZ_PDFEngineAddFontSubst(int32_t ordering, VEZ_UString font_path, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PDFEngineAddFontSubstFromName(const char* font_name, VEZ_UString font_path, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PDFEngineSetDefaultDiskCachingEnabled(VEZ_Bool enabled);
VEZ_API VEZ_Status VEZ_PDFEngineSetDefaultDeviceRGBProfile(VEZ_UString path);
VEZ_API VEZ_Status VEZ_PDFEngineSetDefaultDeviceCMYKProfile(VEZ_UString path);
VEZ_API VEZ_Status VEZ_PDFEngineSetColorManagement(int32_t cms);

VEZ_END_DECLS

#endif
