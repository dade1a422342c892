/* Annotations. An annotation handle belongs to its document; nothing destroys it, and the same dictionary asked for
 * twice has the same handle. Its dictionary may be a direct object of the page's /Annots array: it becomes an
 * indirect one when it is first asked for. Making one "from an object" checks no subtype.
 *
 * A page's list of them (vez/pages.h): an annotation goes on one page at most, and that page's /P; inserting one
 * that a page lists already fails. Taking one off a page takes its pop-up with it. */
#ifndef VEZ_ANNOTATIONS_H
#define VEZ_ANNOTATIONS_H

#include "vez/pages.h"

VEZ_BEGIN_DECLS

/* Annotation types, as `GetType` answers them and `Create` takes them. */
/* clang-format off */
enum {
  VEZ_e_Text, VEZ_e_Link, VEZ_e_FreeText, VEZ_e_Line, VEZ_e_Square, VEZ_e_Circle, VEZ_e_Polygon, VEZ_e_Polyline,
  VEZ_e_Highlight, VEZ_e_Underline, VEZ_e_Squiggly, VEZ_e_StrikeOut, VEZ_e_Stamp, VEZ_e_Caret, VEZ_e_Ink, VEZ_e_Popup,
  VEZ_e_FileAttachment, VEZ_e_Sound, VEZ_e_Movie, VEZ_e_Widget, VEZ_e_Screen, VEZ_e_PrinterMark, VEZ_e_TrapNet,
  VEZ_e_Watermark, VEZ_e_3D, VEZ_e_Redact, VEZ_e_Projection, VEZ_e_RichMedia, VEZ_e_Unknown
};
/* clang-format on */
enum { VEZ_e_normal, VEZ_e_rollover, VEZ_e_down }; /* appearance states */

/* Over a dictionary; a null one gives the null annotation, which is not valid. */
VEZ_API VEZ_Status VEZ_AnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_LineAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_InkAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_CircleAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_SquareAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_MovieAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_PopupAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_WatermarkAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out);
/* A new annotation of a document, on no page yet, printed, with what its type is drawn by: the points of a line, a
 * polygon, an ink stroke or a text markup run through the rectangle, and it has the usual colour of new ones. */
VEZ_API VEZ_Status VEZ_AnnotCreate(VEZ_SDFDoc doc, int32_t type, const VEZ_Rect* rect, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_WatermarkAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_AnnotCopy(VEZ_Annot from, VEZ_Annot* to);

VEZ_API VEZ_Status VEZ_AnnotIsValid(VEZ_Annot annot, VEZ_Bool* out); /* false for the null annotation */
VEZ_API VEZ_Status VEZ_AnnotGetType(VEZ_Annot annot, int32_t* out);
VEZ_API VEZ_Status VEZ_AnnotIsMarkup(VEZ_Annot annot, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_AnnotGetSDFObj(VEZ_Annot annot, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_AnnotGetRect(VEZ_Annot annot, VEZ_Rect* out); /* normalised */
VEZ_API VEZ_Status VEZ_AnnotSetRect(VEZ_Annot annot, const VEZ_Rect* rect);
/* Moves the annotation to `rect`, scaling its appearance with it (an appearance fills the rectangle) and moving the
 * points that it is drawn through. */
VEZ_API VEZ_Status VEZ_AnnotResize(VEZ_Annot annot, const VEZ_Rect* rect);
VEZ_API VEZ_Status VEZ_AnnotGetContents(VEZ_Annot annot, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_AnnotSetContents(VEZ_Annot annot, VEZ_UString contents);
VEZ_API VEZ_Status VEZ_AnnotGetPage(VEZ_Annot annot, VEZ_Page* out); /* the null page when it is on none */
VEZ_API VEZ_Status VEZ_AnnotSetPage(VEZ_Annot annot, VEZ_Page page);
VEZ_API VEZ_Status VEZ_AnnotGetUniqueID(VEZ_Annot annot, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_AnnotSetUniqueID(VEZ_Annot annot, const char* id, int32_t length); /* 0: up to the NUL */
/* /M, attached to its string; a date that is not valid when there is none, or only text that is no date. */
VEZ_API VEZ_Status VEZ_AnnotGetDate(VEZ_Annot annot, VEZ_Date* out);
VEZ_API VEZ_Status VEZ_AnnotSetDate(VEZ_Annot annot, const VEZ_Date* date);
/* Flags by their bit, from 0 (/F bit 1), to 31. */
VEZ_API VEZ_Status VEZ_AnnotGetFlag(VEZ_Annot annot, int32_t flag, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_AnnotSetFlag(VEZ_Annot annot, int32_t flag, VEZ_Bool value);
VEZ_API VEZ_Status VEZ_AnnotGetOptionalContent(VEZ_Annot annot, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_AnnotSetOptionalContent(VEZ_Annot annot, VEZ_Obj content);
VEZ_API VEZ_Status VEZ_AnnotGetStructParent(VEZ_Annot annot, int32_t* out); /* -1 for none; setting it removes it */
VEZ_API VEZ_Status VEZ_AnnotSetStructParent(VEZ_Annot annot, int32_t key);
VEZ_API VEZ_Status VEZ_AnnotGetColorCompNum(VEZ_Annot annot, int32_t* out);
/* /C, converted to the colour space; an annotation without a colour fails. */
VEZ_API VEZ_Status VEZ_AnnotGetColorAsGray(VEZ_Annot annot, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_AnnotGetColorAsRGB(VEZ_Annot annot, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_AnnotGetColorAsCMYK(VEZ_Annot annot, VEZ_ColorPt* out);
/* `components`: 0 removes the colour, else 1, 3 or 4. */
VEZ_API VEZ_Status VEZ_AnnotSetColor(VEZ_Annot annot, const VEZ_ColorPt* color, int32_t components);
VEZ_API VEZ_Status VEZ_AnnotGetBorderStyle(VEZ_Annot annot, VEZ_BorderStyle* out); /* destroy it */
/* `old_style_array`: write the /Border array rather than the /BS dictionary. Only /Border has corner radii. */
VEZ_API VEZ_Status VEZ_AnnotSetBorderStyle(VEZ_Annot annot, VEZ_BorderStyle style, VEZ_Bool old_style_array);
/* The appearance stream for a state (`state` empty: the stream itself, or the one /AS chooses); the null object
 * when there is none. */
VEZ_API VEZ_Status VEZ_AnnotGetAppearance(VEZ_Annot annot, int32_t annot_state, const char* state, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_AnnotSetAppearance(VEZ_Annot annot, VEZ_Obj stream, int32_t annot_state, const char* state);
VEZ_API VEZ_Status VEZ_AnnotRemoveAppearance(VEZ_Annot annot, int32_t annot_state, const char* state);
VEZ_API VEZ_Status VEZ_AnnotGetActiveAppearanceState(VEZ_Annot annot, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_AnnotSetActiveAppearanceState(VEZ_Annot annot, const char* state);
/* Makes the normal appearance anew from the annotation's properties, also for one on no page; fails for the types
 * that have none to make (links, pop-ups, movies and the like). */
VEZ_API VEZ_Status VEZ_AnnotRefreshAppearance(VEZ_Annot annot);
/* Paints the normal appearance (made first when there is none) into the page's content where the annotation
 * stands, and removes the annotation from the page. A hidden one is removed unpainted. */
VEZ_API VEZ_Status VEZ_AnnotFlatten(VEZ_Annot annot, VEZ_Page page);

/* Border styles: /S of /BS as a number, with width and dash. */
enum { VEZ_e_solid, VEZ_e_dashed, VEZ_e_beveled, VEZ_e_inset, VEZ_e_underline };
VEZ_API VEZ_Status VEZ_AnnotBorderStyleCreate(int32_t style, double width, double h_radius, double v_radius,
                                              VEZ_BorderStyle* out);
VEZ_API VEZ_Status VEZ_AnnotBorderStyleCopy(VEZ_BorderStyle from, VEZ_BorderStyle* to);
VEZ_API VEZ_Status VEZ_AnnotBorderStyleGetWidth(VEZ_BorderStyle style, double* out);
VEZ_API VEZ_Status VEZ_AnnotBorderStyleGetStyle(VEZ_BorderStyle style, int32_t* out);
VEZ_API VEZ_Status VEZ_AnnotBorderStyleDestroy(VEZ_BorderStyle style);

VEZ_END_DECLS

#endif
