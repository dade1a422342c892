/* Interactive form fields of a document, and FDF documents with their fields.
 *
 * A field (`VEZ_Field`) is a record over the field's dictionary; `VEZ_FieldDestroy` releases it and a released
 * one is not valid. An FDF document is a document handle: it serves wherever a document is wanted, and
 * `VEZ_FDFDocDestroy` closes it. An FDF field is a record of two object handles, its field dictionary and the FDF
 * dictionary that holds it; nothing destroys it. */
#ifndef VEZ_FORMS_H
#define VEZ_FORMS_H

#include "vez/content.h"
#include "vez/filters.h"
#include "vez/pages.h"

VEZ_BEGIN_DECLS

/* An interactive form field: a record that `Destroy` releases. */
typedef struct VEZ_Field {
  VEZ_Obj obj;
  uint32_t reserved;
} VEZ_Field;

VEZ_DECLARE_HANDLE(VEZ_FDFDoc);

typedef struct VEZ_FDFField {
  VEZ_Obj field; /* the field dictionary */
  VEZ_Obj fdf;   /* the /FDF dictionary it belongs to */
} VEZ_FDFField;

enum { /* field types */
       VEZ_e_field_button,
       VEZ_e_field_check,
       VEZ_e_field_radio,
       VEZ_e_field_text,
       VEZ_e_field_choice,
       VEZ_e_field_signature,
       VEZ_e_field_null
};
/* Field flags, numbered as the script classes number them. */
enum {
  VEZ_e_read_only,
  VEZ_e_required,
  VEZ_e_no_export,
  VEZ_e_pushbutton_flag,
  VEZ_e_radio_flag,
  VEZ_e_toggle_to_off,
  VEZ_e_radios_in_unison,
  VEZ_e_multiline,
  VEZ_e_password,
  VEZ_e_file_select,
  VEZ_e_no_spellcheck,
  VEZ_e_no_scroll,
  VEZ_e_comb,
  VEZ_e_rich_text,
  VEZ_e_combo,
  VEZ_e_edit,
  VEZ_e_sort,
  VEZ_e_multiselect,
  VEZ_e_commit_on_sel_change
};

/* A field over a field dictionary (a terminal field or one of its widgets); the null object gives a field that is
 * not valid. */
VEZ_API VEZ_Status VEZ_FieldCreate(VEZ_Obj field_dict, VEZ_Field* out);
VEZ_API VEZ_Status VEZ_FieldAssign(VEZ_Field* to, const VEZ_Field* from);
VEZ_API VEZ_Status VEZ_FieldDestroy(VEZ_Field* field);
VEZ_API VEZ_Status VEZ_FieldIsValid(const VEZ_Field* field, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FieldGetType(const VEZ_Field* field, int32_t* out);
/* /V, inherited; the null object when there is none. */
VEZ_API VEZ_Status VEZ_FieldGetValue(const VEZ_Field* field, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FieldGetValueAsString(const VEZ_Field* field, VEZ_UString* out);
/* A check box or radio button is true when its value is not /Off; a text is true when it is "true" or a number
 * other than 0. */
VEZ_API VEZ_Status VEZ_FieldGetValueAsBool(const VEZ_Field* field, VEZ_Bool* out);
/* Each sets the value and makes the appearances anew. */
VEZ_API VEZ_Status VEZ_FieldSetValueAsString(const VEZ_Field* field, VEZ_UString value);
VEZ_API VEZ_Status VEZ_FieldSetValue(const VEZ_Field* field, VEZ_Obj value);
VEZ_API VEZ_Status VEZ_FieldSetValueAsBool(const VEZ_Field* field, VEZ_Bool value);
VEZ_API VEZ_Status VEZ_FieldGetDefaultValue(const VEZ_Field* field, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FieldGetSDFObj(const VEZ_Field* field, VEZ_Obj* out);
/* The union of its widgets' rectangles; all 0 for none. */
VEZ_API VEZ_Status VEZ_FieldGetUpdateRect(const VEZ_Field* field, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_FieldGetDefaultAppearance(const VEZ_Field* field, VEZ_GState* out);
VEZ_API VEZ_Status VEZ_FieldGetMaxLen(const VEZ_Field* field, int32_t* out); /* -1 when it has none */
VEZ_API VEZ_Status VEZ_FieldSetMaxLen(const VEZ_Field* field, int32_t max_len);
enum { VEZ_e_left_justified, VEZ_e_centered, VEZ_e_right_justified }; /* /Q, the form's when the field has none */
VEZ_API VEZ_Status VEZ_FieldGetJustification(const VEZ_Field* field, int32_t* out);
VEZ_API VEZ_Status VEZ_FieldSetJustification(const VEZ_Field* field, int32_t justification);
VEZ_API VEZ_Status VEZ_FieldGetFlag(const VEZ_Field* field, int32_t flag, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FieldSetFlag(const VEZ_Field* field, int32_t flag, VEZ_Bool value);
/* The field dictionary is also its widget. */
VEZ_API VEZ_Status VEZ_FieldIsAnnot(const VEZ_Field* field, VEZ_Bool* out);
/* The full name, its parts joined by dots. */
VEZ_API VEZ_Status VEZ_FieldGetName(const VEZ_Field* field, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_FieldGetPartialName(const VEZ_Field* field, VEZ_UString* out);
/* A full name: the field moves under the parents that its name names, made when missing. Fails for an empty name,
 * one with an empty part, and one that another field has. */
VEZ_API VEZ_Status VEZ_FieldRename(const VEZ_Field* field, VEZ_UString name);
VEZ_API VEZ_Status VEZ_FieldRefreshAppearance(const VEZ_Field* field);
VEZ_API VEZ_Status VEZ_FieldEraseAppearance(const VEZ_Field* field);
/* Of the field or of the nearest node above it; the null object when none has it. */
VEZ_API VEZ_Status VEZ_FieldFindInheritedAttribute(const VEZ_Field* field, const char* name, VEZ_Obj* out);
/* Its widgets on `page` go into the page's content; then the widgets, and the field when none is left, go. */
VEZ_API VEZ_Status VEZ_FieldFlatten(const VEZ_Field* field, VEZ_Page page);

/* The terminal fields of a document, in the order of the field tree; items are `VEZ_Field`s. */
VEZ_API VEZ_Status VEZ_PDFDocGetFieldIteratorBegin(VEZ_PDFDoc doc, VEZ_Iterator* out);
/* From the field of that full name: at the end when there is none. */
VEZ_API VEZ_Status VEZ_PDFDocGetFieldIterator(VEZ_PDFDoc doc, VEZ_UString name, VEZ_Iterator* out);

VEZ_API VEZ_Status VEZ_FDFDocCreate(VEZ_FDFDoc* out);
VEZ_API VEZ_Status VEZ_FDFDocCreateFromUFilePath(VEZ_UString path, VEZ_FDFDoc* out);
/* The document goes into the FDF document: `doc` no longer names it. */
VEZ_API VEZ_Status VEZ_FDFDocCreateFromSDFDoc(VEZ_SDFDoc doc, VEZ_FDFDoc* out);
/* Reads the stream to its end; the filter belongs to the document from then on. */
VEZ_API VEZ_Status VEZ_FDFDocCreateFromStream(VEZ_Filter stream, VEZ_FDFDoc* out);
/* An XFDF file's fields, with their values, as a new FDF document. */
VEZ_API VEZ_Status VEZ_FDFDocCreateFromXFDF(VEZ_UString path, VEZ_FDFDoc* out);
VEZ_API VEZ_Status VEZ_FDFDocDestroy(VEZ_FDFDoc doc);
VEZ_API VEZ_Status VEZ_FDFDocIsModified(VEZ_FDFDoc doc, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FDFDocSave(VEZ_FDFDoc doc, VEZ_UString path);
VEZ_API VEZ_Status VEZ_FDFDocSaveAsXFDF(VEZ_FDFDoc doc, VEZ_UString path);
VEZ_API VEZ_Status VEZ_FDFDocGetTrailer(VEZ_FDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FDFDocGetRoot(VEZ_FDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FDFDocGetFDF(VEZ_FDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FDFDocGetID(VEZ_FDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FDFDocSetID(VEZ_FDFDoc doc, VEZ_Obj id);
VEZ_API VEZ_Status VEZ_FDFDocGetPDFFileName(VEZ_FDFDoc doc, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_FDFDocSetPDFFileName(VEZ_FDFDoc doc, VEZ_UString path);
/* Items are `VEZ_FDFField`s: every field of the tree, parents before their kids. */
VEZ_API VEZ_Status VEZ_FDFDocGetFieldIteratorBegin(VEZ_FDFDoc doc, VEZ_Iterator* out);
VEZ_API VEZ_Status VEZ_FDFDocGetFieldIterator(VEZ_FDFDoc doc, VEZ_UString name, VEZ_Iterator* out);
/* The field of that full name; one of two null objects when there is none. */
VEZ_API VEZ_Status VEZ_FDFDocGetField(VEZ_FDFDoc doc, VEZ_UString name, VEZ_FDFField* out);
/* A field of that full name (its parents made when missing; an existing one is reused), with the value given. An
 * FDF field keeps no type: `type` is checked, and chooses only how a text value is written (a state name for a
 * check box or radio button, else text). */
VEZ_API VEZ_Status VEZ_FDFDocFieldCreate(VEZ_FDFDoc doc, VEZ_UString name, int32_t type, VEZ_Obj value,
                                         VEZ_FDFField* out);
VEZ_API VEZ_Status VEZ_FDFDocFieldCreateFromString(VEZ_FDFDoc doc, VEZ_UString name, int32_t type, VEZ_UString value,
                                                   VEZ_FDFField* out);

VEZ_API VEZ_Status VEZ_FDFFieldCreate(VEZ_Obj field_dict, VEZ_Obj fdf_dict, VEZ_FDFField* out);
VEZ_API VEZ_Status VEZ_FDFFieldAssign(VEZ_FDFField* to, const VEZ_FDFField* from);
VEZ_API VEZ_Status VEZ_FDFFieldGetValue(const VEZ_FDFField* field, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FDFFieldSetValue(const VEZ_FDFField* field, VEZ_Obj value);
VEZ_API VEZ_Status VEZ_FDFFieldGetSDFObj(const VEZ_FDFField* field, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_FDFFieldGetName(const VEZ_FDFField* field, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_FDFFieldGetPartialName(const VEZ_FDFField* field, VEZ_UString* out);
/* Of the field, else of the /FDF dictionary; the null object when neither has it. */
VEZ_API VEZ_Status VEZ_FDFFieldFindAttribute(const VEZ_FDFField* field, const char* name, VEZ_Obj* out);

VEZ_END_DECLS

#endif
