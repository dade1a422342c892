/* Navigation: destinations, actions, the outline's bookmarks and file specifications.
 *
 * All four are views of a document's objects: a destination is an explicit destination array (or what names
 * one), an action an action dictionary, a bookmark an outline item, a file specification its dictionary or string.
 * Their handles go with their document and nothing destroys them; the same object asked for twice has the same
 * handle, and `Copy` answers that handle again. The null handle of each kind is not valid, and every member but
 * `IsValid` fails on it.
 *
 * A document's own scripts are never run: executing an action carries out only what stays inside the document. */
#ifndef VEZ_NAVIGATION_H
#define VEZ_NAVIGATION_H

#include "vez/filters.h"
#include "vez/pages.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_Action);
VEZ_DECLARE_HANDLE(VEZ_Bookmark);
VEZ_DECLARE_HANDLE(VEZ_FileSpec);

/* How a destination fits its page into the window. */
enum { VEZ_e_XYZ, VEZ_e_Fit, VEZ_e_FitH, VEZ_e_FitV, VEZ_e_FitR, VEZ_e_FitB, VEZ_e_FitBH, VEZ_e_FitBV };

/* Action types, as `GetType` answers them; the names of annotation types are taken, hence the longer prefix. */
/* clang-format off */
enum {
  VEZ_Action_e_GoTo, VEZ_Action_e_GoToR, VEZ_Action_e_GoToE, VEZ_Action_e_Launch, VEZ_Action_e_Thread,
  VEZ_Action_e_URI, VEZ_Action_e_Sound, VEZ_Action_e_Movie, VEZ_Action_e_Hide, VEZ_Action_e_Named,
  VEZ_Action_e_SubmitForm, VEZ_Action_e_ResetForm, VEZ_Action_e_ImportData, VEZ_Action_e_JavaScript,
  VEZ_Action_e_SetOCGState, VEZ_Action_e_Rendition, VEZ_Action_e_Trans, VEZ_Action_e_GoTo3DView,
  VEZ_Action_e_RichMediaExecute, VEZ_Action_e_Unknown
};
/* The flags of a submit-form or reset-form action, by their bit from 0 (/Flags bit 1). */
enum {
  VEZ_e_exclude, VEZ_e_include_no_value_fields, VEZ_e_export_format, VEZ_e_get_method, VEZ_e_submit_coordinates,
  VEZ_e_xfdf, VEZ_e_include_append_saves, VEZ_e_include_annotations, VEZ_e_submit_pdf, VEZ_e_canonical_format,
  VEZ_e_excl_non_user_annots, VEZ_e_excl_F_key, VEZ_e_embed_form = 13
};
/* clang-format on */

/* Destinations: a page and how to show it. Coordinates are in the page's default space; for XYZ, a zoom of 0
 * keeps the reader's. The new array is an indirect object of the page's document, on that page. */
VEZ_API VEZ_Status VEZ_DestinationCreateXYZ(VEZ_Page page, double left, double top, double zoom, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFit(VEZ_Page page, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFitH(VEZ_Page page, double top, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFitV(VEZ_Page page, double left, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFitR(VEZ_Page page, double left, double bottom, double right, double top,
                                             VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFitB(VEZ_Page page, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFitBH(VEZ_Page page, double top, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCreateFitBV(VEZ_Page page, double left, VEZ_Destination* out);
VEZ_API VEZ_Status VEZ_DestinationCopy(VEZ_Destination from, VEZ_Destination* to);
/* True for a destination whose array names a page of its document and a fit type. */
VEZ_API VEZ_Status VEZ_DestinationIsValid(VEZ_Destination dest, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_DestinationGetFitType(VEZ_Destination dest, int32_t* out);
/* The object it was made over; the explicit array itself. */
VEZ_API VEZ_Status VEZ_DestinationGetSDFObj(VEZ_Destination dest, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_DestinationGetExplicitDestObj(VEZ_Destination dest, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_DestinationGetPage(VEZ_Destination dest, VEZ_Page* out);
/* Moves the destination to a page of the same document, keeping its view. */
VEZ_API VEZ_Status VEZ_DestinationSetPage(VEZ_Destination dest, VEZ_Page page);

/* Actions. `Create` is over an action dictionary of a document. Each `Create...` makes a new one. */
VEZ_API VEZ_Status VEZ_ActionCreate(VEZ_Obj dict, VEZ_Action* out);
VEZ_API VEZ_Status VEZ_ActionCopy(VEZ_Action from, VEZ_Action* to);
/* Goes to the destination; the null destination fails. */
VEZ_API VEZ_Status VEZ_ActionCreateGoto(VEZ_Destination dest, VEZ_Action* out);
/* Names the destination under `key` among the document's named destinations (replacing one of that name), and
 * goes to the name. `length` is the key's length in bytes; 0 takes it up to the NUL. */
VEZ_API VEZ_Status VEZ_ActionCreateGotoWithKey(const char* key, int32_t length, VEZ_Destination dest, VEZ_Action* out);
/* Goes to page `page_num` (from 0) of another file. */
VEZ_API VEZ_Status VEZ_ActionCreateGotoRemoteSetNewWindow(VEZ_FileSpec file, int32_t page_num, VEZ_Bool new_window,
                                                          VEZ_Action* out);
VEZ_API VEZ_Status VEZ_ActionCreateJavaScript(VEZ_SDFDoc doc, const char* script, VEZ_Action* out);
VEZ_API VEZ_Status VEZ_ActionCreateResetForm(VEZ_SDFDoc doc, VEZ_Action* out); /* every field */
VEZ_API VEZ_Status VEZ_ActionCreateImportData(VEZ_SDFDoc doc, const char* path, VEZ_Action* out);
VEZ_API VEZ_Status VEZ_ActionCreateLaunch(VEZ_SDFDoc doc, const char* path, VEZ_Action* out);
/* Submits to the URL of the file specification, in the document that holds it. */
VEZ_API VEZ_Status VEZ_ActionCreateSubmitForm(VEZ_FileSpec url, VEZ_Action* out);
VEZ_API VEZ_Status VEZ_ActionCreateURI(VEZ_SDFDoc doc, const char* uri, VEZ_Action* out);
/* True for an action dictionary with an /S; the null action is not valid. */
VEZ_API VEZ_Status VEZ_ActionIsValid(VEZ_Action action, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ActionGetType(VEZ_Action action, int32_t* out);
VEZ_API VEZ_Status VEZ_ActionGetSDFObj(VEZ_Action action, VEZ_Obj* out);
/* The destination of a GoTo action, a named one resolved; fails for other types. */
VEZ_API VEZ_Status VEZ_ActionGetDest(VEZ_Action action, VEZ_Destination* out);
/* /Next: a dictionary or an array of them; the null object when there is none. */
VEZ_API VEZ_Status VEZ_ActionGetNext(VEZ_Action action, VEZ_Obj* out);
/* Carries out a reset-form or hide action, with the actions of its /Next chain, all or nothing. Fails with its
 * reason for the rest: it never moves a viewer, starts a program, opens a URL or a file, sends a form or runs a
 * script. */
VEZ_API VEZ_Status VEZ_Action_Execute(VEZ_Action action);
/* The flags of a submit-form or reset-form action; fails for other types. */
VEZ_API VEZ_Status VEZ_Action_GetFormActionFlag(VEZ_Action action, int32_t flag, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_Action_SetFormActionFlag(VEZ_Action action, int32_t flag, VEZ_Bool value);

/* Bookmarks: the items of the document's outline. /First, /Last, /Next, /Prev, /Parent and /Count stay right
 * through every change; a bookmark never becomes its own descendant, and a walk of a damaged outline that loops
 * ends. Titles are full Unicode. A walk past the end answers the null bookmark. */
VEZ_API VEZ_Status VEZ_PDFDocGetFirstBookmark(VEZ_PDFDoc doc, VEZ_Bookmark* out);
/* A new bookmark at the end of the document's top level, making the outline when there is none. */
VEZ_API VEZ_Status VEZ_BookmarkCreate(VEZ_PDFDoc doc, VEZ_UString title, VEZ_Bookmark* out);
VEZ_API VEZ_Status VEZ_BookmarkCopy(VEZ_Bookmark from, VEZ_Bookmark* to);
VEZ_API VEZ_Status VEZ_BookmarkIsValid(VEZ_Bookmark bookmark, VEZ_Bool* out);
/* The first bookmark with that title among this one, its descendants and the siblings after it, depth first;
 * the null bookmark when there is none. */
VEZ_API VEZ_Status VEZ_BookmarkFind(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out);
/* A new last child, next or previous sibling. */
VEZ_API VEZ_Status VEZ_BookmarkAddNewChild(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out);
VEZ_API VEZ_Status VEZ_BookmarkAddNewNext(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out);
VEZ_API VEZ_Status VEZ_BookmarkAddNewPrev(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out);
/* Puts `other`, of the same document, there, with its children; one that is in the outline already moves. Fails
 * where it would become its own descendant or sibling. */
VEZ_API VEZ_Status VEZ_BookmarkAddChild(VEZ_Bookmark bookmark, VEZ_Bookmark other);
VEZ_API VEZ_Status VEZ_BookmarkAddNext(VEZ_Bookmark bookmark, VEZ_Bookmark other);
VEZ_API VEZ_Status VEZ_BookmarkAddPrev(VEZ_Bookmark bookmark, VEZ_Bookmark other);
/* Takes it out of the outline with its children; `Delete` also empties it, so that it is no longer valid. */
VEZ_API VEZ_Status VEZ_BookmarkUnlink(VEZ_Bookmark bookmark);
VEZ_API VEZ_Status VEZ_BookmarkDelete(VEZ_Bookmark bookmark);
VEZ_API VEZ_Status VEZ_BookmarkHasChildren(VEZ_Bookmark bookmark, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_BookmarkGetNext(VEZ_Bookmark bookmark, VEZ_Bookmark* out);
VEZ_API VEZ_Status VEZ_BookmarkGetPrev(VEZ_Bookmark bookmark, VEZ_Bookmark* out);
VEZ_API VEZ_Status VEZ_BookmarkGetFirstChild(VEZ_Bookmark bookmark, VEZ_Bookmark* out);
VEZ_API VEZ_Status VEZ_BookmarkGetLastChild(VEZ_Bookmark bookmark, VEZ_Bookmark* out);
/* The null bookmark at the top level. */
VEZ_API VEZ_Status VEZ_BookmarkGetParent(VEZ_Bookmark bookmark, VEZ_Bookmark* out);
/* The depth: 0 at the top level. */
VEZ_API VEZ_Status VEZ_BookmarkGetIndent(VEZ_Bookmark bookmark, int32_t* out);
/* /Count: the descendants shown when it is open, negative when it is closed. */
VEZ_API VEZ_Status VEZ_BookmarkGetOpenCount(VEZ_Bookmark bookmark, int32_t* out);
VEZ_API VEZ_Status VEZ_BookmarkIsOpen(VEZ_Bookmark bookmark, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_BookmarkSetOpen(VEZ_Bookmark bookmark, VEZ_Bool open);
VEZ_API VEZ_Status VEZ_BookmarkGetTitle(VEZ_Bookmark bookmark, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_BookmarkGetTitleObj(VEZ_Bookmark bookmark, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_BookmarkSetTitle(VEZ_Bookmark bookmark, VEZ_UString title);
/* /A, or a GoTo action made over /Dest; the null action when it has neither. */
VEZ_API VEZ_Status VEZ_BookmarkGetAction(VEZ_Bookmark bookmark, VEZ_Action* out);
/* An action of the same document; it replaces /A and /Dest. */
VEZ_API VEZ_Status VEZ_BookmarkSetAction(VEZ_Bookmark bookmark, VEZ_Action action);
VEZ_API VEZ_Status VEZ_BookmarkRemoveAction(VEZ_Bookmark bookmark);
/* /F: bit 0 italic, bit 1 bold. */
VEZ_API VEZ_Status VEZ_BookmarkGetFlags(VEZ_Bookmark bookmark, int32_t* out);
VEZ_API VEZ_Status VEZ_BookmarkSetFlags(VEZ_Bookmark bookmark, int32_t flags);
/* /C, 0 to 1; black when it has none. Setting black removes it. */
VEZ_API VEZ_Status VEZ_BookmarkGetColor(VEZ_Bookmark bookmark, double* r, double* g, double* b);
VEZ_API VEZ_Status VEZ_BookmarkSetColor(VEZ_Bookmark bookmark, double r, double g, double b);
VEZ_API VEZ_Status VEZ_BookmarkGetSDFObj(VEZ_Bookmark bookmark, VEZ_Obj* out);

/* File specifications. `Create` names a file by its path; with `embed` it also embeds the file's bytes, with their
 * size and checksum, and lists it among the document's attachments. */
VEZ_API VEZ_Status VEZ_FileSpecCreate(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_FileSpec* out);
VEZ_API VEZ_Status VEZ_FileSpecCreateURL(VEZ_SDFDoc doc, const char* url, VEZ_FileSpec* out);
/* Over a file specification dictionary or string. */
VEZ_API VEZ_Status VEZ_FileSpecCreateFromObj(VEZ_Obj obj, VEZ_FileSpec* out);
VEZ_API VEZ_Status VEZ_FileSpecCopy(VEZ_FileSpec from, VEZ_FileSpec* to);
VEZ_API VEZ_Status VEZ_FileSpecIsValid(VEZ_FileSpec spec, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FileSpecGetSDFObj(VEZ_FileSpec spec, VEZ_Obj* out);
/* /UF, else /F: the empty string when it has neither. */
VEZ_API VEZ_Status VEZ_FileSpecGetFilePath(VEZ_FileSpec spec, VEZ_UString* out);
/* The embedded file's decoded bytes, as an input filter that the caller owns; fails when nothing is embedded. */
VEZ_API VEZ_Status VEZ_FileSpecGetFileData(VEZ_FileSpec spec, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FileSpecSetDesc(VEZ_FileSpec spec, VEZ_UString desc);
/* Writes the embedded file to `save_as`, and nowhere else: false when the path is empty or nothing is embedded. */
VEZ_API VEZ_Status VEZ_FileSpecExport(VEZ_FileSpec spec, VEZ_UString save_as, VEZ_Bool* out);

VEZ_END_DECLS

#endif
