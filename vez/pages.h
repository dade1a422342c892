/* Pages of a document. A page handle belongs to its document; nothing destroys it. */
#ifndef VEZ_PAGES_H
#define VEZ_PAGES_H

#include "vez/values.h"

VEZ_BEGIN_DECLS

struct VEZ_Field; /* a form field, in vez/forms.h */

enum { VEZ_e_0, VEZ_e_90, VEZ_e_180, VEZ_e_270 };                     /* rotations, in quarter turns */
enum { VEZ_e_media, VEZ_e_crop, VEZ_e_bleed, VEZ_e_trim, VEZ_e_art }; /* page boxes */

/* The page of a page dictionary; a null dictionary gives the null page, which is not valid. */
VEZ_API VEZ_Status VEZ_PageCreate(VEZ_Obj page_dict, VEZ_Page* out);
VEZ_API VEZ_Status VEZ_PageCopy(VEZ_Page from, VEZ_Page* to);
VEZ_API VEZ_Status VEZ_PageIsValid(VEZ_Page page, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PageGetIndex(VEZ_Page page, int32_t* out); /* from 1 */
VEZ_API VEZ_Status VEZ_PageHasTransition(VEZ_Page page, VEZ_Bool* out);
/* In quarter turns, 0 to 3: /Rotate, inherited, in degrees snapped to the nearest quarter. Setting any other value
 * fails. */
VEZ_API VEZ_Status VEZ_PageGetRotation(VEZ_Page page, int32_t* out);
VEZ_API VEZ_Status VEZ_PageSetRotation(VEZ_Page page, int32_t rotation);
VEZ_API VEZ_Status VEZ_PageGetUserUnitSize(VEZ_Page page, double* out);
VEZ_API VEZ_Status VEZ_PageSetUserUnitSize(VEZ_Page page, double size);
/* Scales the page's boxes, content and annotations by `factor`, above 0: the page looks the same, bigger. */
VEZ_API VEZ_Status VEZ_PageScale(VEZ_Page page, double factor);
VEZ_API VEZ_Status VEZ_PageGetThumb(VEZ_Page page, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PageGetSDFObj(VEZ_Page page, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PageGetContents(VEZ_Page page, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PageGetResourceDict(VEZ_Page page, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PageGetAnnots(VEZ_Page page, VEZ_Obj* out);
/* /Resources, /MediaBox, /CropBox or /Rotate, of the page or of the nearest node above it that has it; the null
 * object when none has it, and for any other name. */
VEZ_API VEZ_Status VEZ_PageFindInheritedAttribute(VEZ_Page page, const char* name, VEZ_Obj* out);
/* The box of what the content paints, in the page's space and clipped as it is painted; all 0 for none. */
VEZ_API VEZ_Status VEZ_PageGetBoundingBox(VEZ_Page page, VEZ_Rect* out);
/* Boxes as readers take them, normalised: the media box (Letter when missing), the crop box (the media box when
 * missing), the others (the crop box when missing), each cut to the media box. */
VEZ_API VEZ_Status VEZ_PageGetMediaBox(VEZ_Page page, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_PageGetCropBox(VEZ_Page page, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_PageGetBox(VEZ_Page page, int32_t box, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_PageSetMediaBox(VEZ_Page page, const VEZ_Rect* box);
VEZ_API VEZ_Status VEZ_PageSetCropBox(VEZ_Page page, const VEZ_Rect* box);
VEZ_API VEZ_Status VEZ_PageSetBox(VEZ_Page page, int32_t box, const VEZ_Rect* rect);
/* Of the box as the page is shown, its rotation taken into account. */
VEZ_API VEZ_Status VEZ_PageGetPageWidth(VEZ_Page page, int32_t box, double* out);
VEZ_API VEZ_Status VEZ_PageGetPageHeight(VEZ_Page page, int32_t box, double* out);
VEZ_API VEZ_Status VEZ_PageGetNumAnnots(VEZ_Page page, int32_t* out);
/* From 0; past the end the null annotation, which is not valid. */
VEZ_API VEZ_Status VEZ_PageGetAnnot(VEZ_Page page, int32_t index, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_PageAnnotInsert(VEZ_Page page, int32_t position, VEZ_Annot annot);
VEZ_API VEZ_Status VEZ_PageAnnotPushFront(VEZ_Page page, VEZ_Annot annot);
VEZ_API VEZ_Status VEZ_PageAnnotPushBack(VEZ_Page page, VEZ_Annot annot);
VEZ_API VEZ_Status VEZ_PageAnnotRemove(VEZ_Page page, VEZ_Annot annot);
VEZ_API VEZ_Status VEZ_PageAnnotRemoveByIndex(VEZ_Page page, int32_t index);
VEZ_API VEZ_Status VEZ_PageFlattenField(VEZ_Page page, const struct VEZ_Field* field);

VEZ_END_DECLS

#endif
