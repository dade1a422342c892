/* Annotations. An annotation handle belongs to its document; nothing destroys it, and the same dictionary asked for
 * twice has the same handle. Its dictionary may be a direct object of the page's /Annots array: it becomes an
 * indirect one when it is first asked for. Making one "from an object" checks no subtype.
 *
 * A page's list of them (vez/pages.h): an annotation goes on one page at most, and that page's /P; inserting one
 * that a page lists already fails. Taking one off a page takes its pop-up with it. */
#ifndef VEZ_ANNOTATIONS_H
#define VEZ_ANNOTATIONS_H

#include "vez/navigation.h"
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
/* Makes the normal appearance anew from the annotation's properties, also for one on no page: a link its border, a
 * pop-up a note's box, a movie a frame; fails for the types that have none to make (widgets of no field, sounds of
 * no icon and the like). */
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
VEZ_API VEZ_Status VEZ_AnnotBorderStyleDestroy(VEZ_BorderStyle style);

/* Markup annotations: those that a reader may reply to. Texts are /T and /Subj; opacity is /CA (1 when missing);
 * the creation date /CreationDate, like `GetDate`. */
enum { VEZ_e_None, VEZ_e_Cloudy }; /* border effects, /S of /BE */
VEZ_API VEZ_Status VEZ_MarkupAnnotGetTitle(VEZ_Annot annot, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetTitleUString(VEZ_Annot annot, VEZ_UString title);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetSubject(VEZ_Annot annot, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetSubject(VEZ_Annot annot, VEZ_UString subject);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetOpacity(VEZ_Annot annot, double* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetOpacity(VEZ_Annot annot, double opacity); /* 0 to 1 */
/* The pop-up of /Popup; the null annotation when there is none. Setting one links both ways: the pop-up's /Parent
 * names the annotation. */
VEZ_API VEZ_Status VEZ_MarkupAnnotGetPopup(VEZ_Annot annot, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetPopup(VEZ_Annot annot, VEZ_Annot popup);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetCreationDates(VEZ_Annot annot, VEZ_Date* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetCreationDates(VEZ_Annot annot, const VEZ_Date* date);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetBorderEffect(VEZ_Annot annot, int32_t* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetBorderEffect(VEZ_Annot annot, int32_t effect);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetBorderEffectIntensity(VEZ_Annot annot, double* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetBorderEffectIntensity(VEZ_Annot annot, double intensity); /* 0 to 2 */
/* /IC, the colour that a square, circle, line ending or polygon is filled with: as `GetColorAs...` keeps /C. */
VEZ_API VEZ_Status VEZ_MarkupAnnotGetInteriorColorCompNum(VEZ_Annot annot, int32_t* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetInteriorColor(VEZ_Annot annot, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetInteriorColor(VEZ_Annot annot, const VEZ_ColorPt* color, int32_t components);
/* The rectangle inside /Rect that the drawing fills, and the margins of /RD that it leaves: left as x1, bottom as
 * y1, right as x2, top as y2. The content rectangle lies within /Rect. */
VEZ_API VEZ_Status VEZ_MarkupAnnotGetContentRect(VEZ_Annot annot, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetContentRect(VEZ_Annot annot, const VEZ_Rect* rect);
VEZ_API VEZ_Status VEZ_MarkupAnnotGetPadding(VEZ_Annot annot, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_MarkupAnnotSetPadding(VEZ_Annot annot, const VEZ_Rect* padding);

VEZ_API VEZ_Status VEZ_CircleAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_SquareAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out);

/* Quadrilaterals of /QuadPoints, from 0. Setting the one at the count appends one; /Rect grows to hold them. */
VEZ_API VEZ_Status VEZ_TextMarkupAnnotGetQuadPointCount(VEZ_Annot annot, int32_t* out);
VEZ_API VEZ_Status VEZ_TextMarkupAnnotGetQuadPoint(VEZ_Annot annot, int32_t index, VEZ_QuadPoint* out);
VEZ_API VEZ_Status VEZ_TextMarkupAnnotSetQuadPoint(VEZ_Annot annot, int32_t index, const VEZ_QuadPoint* quad);

/* Links: a blue border of width 1 when new. Highlighting modes of /H (invert when missing). */
enum { VEZ_LinkAnnot_e_none, VEZ_LinkAnnot_e_invert, VEZ_LinkAnnot_e_outline, VEZ_LinkAnnot_e_push };
VEZ_API VEZ_Status VEZ_LinkAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out);
/* The action of /A: the null action when there is none. An action of another document is refused. */
VEZ_API VEZ_Status VEZ_LinkAnnotGetAction(VEZ_Annot annot, VEZ_Action* out);
VEZ_API VEZ_Status VEZ_LinkAnnotSetAction(VEZ_Annot annot, VEZ_Action action);
VEZ_API VEZ_Status VEZ_LinkAnnotRemoveAction(VEZ_Annot annot);
VEZ_API VEZ_Status VEZ_LinkAnnotGetHighlightingMode(VEZ_Annot annot, int32_t* out);
VEZ_API VEZ_Status VEZ_LinkAnnotSetHighlightingMode(VEZ_Annot annot, int32_t mode);
VEZ_API VEZ_Status VEZ_LinkAnnotGetQuadPointCount(VEZ_Annot annot, int32_t* out);
VEZ_API VEZ_Status VEZ_LinkAnnotGetQuadPoint(VEZ_Annot annot, int32_t index, VEZ_QuadPoint* out);
VEZ_API VEZ_Status VEZ_LinkAnnotSetQuadPoint(VEZ_Annot annot, int32_t index, const VEZ_QuadPoint* quad);

/* Movies: the title /T, and whether /A lets the movie be played (it does when missing). A new one names no movie
 * file yet. */
VEZ_API VEZ_Status VEZ_MovieAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_MovieAnnotGetTitle(VEZ_Annot annot, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_MovieAnnotSetTitle(VEZ_Annot annot, VEZ_UString title);
VEZ_API VEZ_Status VEZ_MovieAnnotIsToBePlayed(VEZ_Annot annot, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_MovieAnnotSetToBePlayed(VEZ_Annot annot, VEZ_Bool play);

/* Pop-ups: /Open, and the parent of /Parent (the null annotation when none). Setting the parent of a markup
 * annotation links both ways. */
VEZ_API VEZ_Status VEZ_PopupAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_PopupAnnotIsOpen(VEZ_Annot annot, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PopupAnnotSetOpen(VEZ_Annot annot, VEZ_Bool open);
VEZ_API VEZ_Status VEZ_PopupAnnotGetParent(VEZ_Annot annot, VEZ_Annot* out);
VEZ_API VEZ_Status VEZ_PopupAnnotSetParent(VEZ_Annot annot, VEZ_Annot parent);

VEZ_END_DECLS

#endif
