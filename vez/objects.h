/* Documents and their low-level objects.
 *
 * One kind of handle stands for a document, whichever C type names it: a PDF document and its low-level (SDF) view
 * are the same handle. Closing or destroying a document ends every handle that it owns. */
#ifndef VEZ_OBJECTS_H
#define VEZ_OBJECTS_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

/* What `VEZ_ObjGetType` answers. */
enum { VEZ_e_null, VEZ_e_bool, VEZ_e_number, VEZ_e_name, VEZ_e_string, VEZ_e_array, VEZ_e_dict, VEZ_e_stream };

/* Save flags, which may be combined. */
enum {
  VEZ_e_incremental = 0x01,
  VEZ_e_remove_unused = 0x02,
  VEZ_e_hex_strings = 0x04,
  VEZ_e_omit_xref = 0x08,
  VEZ_e_linearized = 0x10,
  VEZ_e_compatibility = 0x20,
};

/* A new document with no pages. */
VEZ_API VEZ_Status VEZ_PDFDocCreate(VEZ_PDFDoc* out);
/* Opens a file; fails with a reason when it is missing, empty or no PDF. */
VEZ_API VEZ_Status VEZ_PDFDocCreateFromFileUString(VEZ_UString path, VEZ_PDFDoc* out);
/* Opens a document from `size` bytes at `bytes`, which it copies. */
VEZ_API VEZ_Status VEZ_PDFDocCreateFromBuffer(const uint8_t* bytes, int64_t size, VEZ_PDFDoc* out);
/* Tries a password on an encrypted document; answers whether it opened it. */
VEZ_API VEZ_Status VEZ_PDFDocInitStdSecurityHandler(VEZ_PDFDoc doc, const char* password, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PDFDocDestroy(VEZ_PDFDoc doc);
VEZ_API VEZ_Status VEZ_PDFDocGetPageCount(VEZ_PDFDoc doc, int32_t* out);
/* `number` counts from 1. */
VEZ_API VEZ_Status VEZ_PDFDocGetPage(VEZ_PDFDoc doc, int32_t number, VEZ_Page* out);
/* An iterator over the pages from `number` on, whose items are `VEZ_Page` handles. */
VEZ_API VEZ_Status VEZ_PDFDocGetPageIterator(VEZ_PDFDoc doc, int32_t number, VEZ_Iterator* out);
/* Appends a page with a media box of `width` by `height`. */
VEZ_API VEZ_Status VEZ_PDFDocAddPage(VEZ_PDFDoc doc, double width, double height, VEZ_Page* out);
VEZ_API VEZ_Status VEZ_PDFDocGetRoot(VEZ_PDFDoc doc, VEZ_Obj* out);
/* The information dictionary, made when missing. */
VEZ_API VEZ_Status VEZ_PDFDocGetInfo(VEZ_PDFDoc doc, VEZ_Obj* out);
/* Writes beside the target and renames into place, so a failure leaves the old file whole. `VEZ_e_remove_unused`
 * drops unused objects without renumbering the others; the hex-string and omitted-xref forms fail with a reason. */
VEZ_API VEZ_Status VEZ_PDFDocSave(VEZ_PDFDoc doc, VEZ_UString path, uint32_t flags);

VEZ_API VEZ_Status VEZ_ObjGetType(VEZ_Obj obj, int32_t* out);
VEZ_API VEZ_Status VEZ_ObjIsNull(VEZ_Obj obj, VEZ_Bool* out);    /* the null handle is the null object */
VEZ_API VEZ_Status VEZ_ObjGetObjNum(VEZ_Obj obj, uint32_t* out); /* 0 for a direct object */
VEZ_API VEZ_Status VEZ_ObjGetBool(VEZ_Obj obj, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ObjGetNumber(VEZ_Obj obj, double* out);
VEZ_API VEZ_Status VEZ_ObjGetName(VEZ_Obj obj, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_ObjGetAsPDFText(VEZ_Obj obj, VEZ_UString* out); /* a string object, decoded */
/* The number of items of an array or entries of a dictionary. */
VEZ_API VEZ_Status VEZ_ObjSize(VEZ_Obj obj, int32_t* out);
VEZ_API VEZ_Status VEZ_ObjGetAt(VEZ_Obj array, int32_t index, VEZ_Obj* out);    /* from 0 */
VEZ_API VEZ_Status VEZ_ObjFindObj(VEZ_Obj dict, const char* key, VEZ_Obj* out); /* null when absent */
VEZ_API VEZ_Status VEZ_ObjPut(VEZ_Obj dict, const char* key, VEZ_Obj value);
VEZ_API VEZ_Status VEZ_ObjPutNumber(VEZ_Obj dict, const char* key, double value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPutBool(VEZ_Obj dict, const char* key, VEZ_Bool value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPutName(VEZ_Obj dict, const char* key, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPutText(VEZ_Obj dict, const char* key, VEZ_UString text, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPutArray(VEZ_Obj dict, const char* key, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPushBack(VEZ_Obj array, VEZ_Obj value);
VEZ_API VEZ_Status VEZ_ObjPushBackNumber(VEZ_Obj array, double value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPushBackName(VEZ_Obj array, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjPushBackText(VEZ_Obj array, VEZ_UString text, VEZ_Obj* out);

VEZ_END_DECLS

#endif
