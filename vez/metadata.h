/* What a document says of itself and of its pages: page sets, page labels, the information dictionary and the
 * viewer preferences. */
#ifndef VEZ_METADATA_H
#define VEZ_METADATA_H

#include "vez/pages.h"

VEZ_BEGIN_DECLS

/* A set of page numbers, which its caller owns and destroys. */
VEZ_DECLARE_HANDLE(VEZ_PageSet);
/* The information dictionary, or the catalog for the viewer preferences: the object's own handle, seen as one of
 * these. Like the object's handle it goes with its document, and nothing destroys it. */
VEZ_DECLARE_HANDLE(VEZ_PDFDocInfo);
VEZ_DECLARE_HANDLE(VEZ_PDFDocViewPrefs);

/* A page label: its dictionary, and the pages from `first_page` to `last_page` (from 1) that it numbers, -1 when
 * they are not known. A record that its caller owns; it holds nothing to release. */
typedef struct VEZ_PageLabel {
  VEZ_Obj dict;
  int32_t first_page, last_page;
} VEZ_PageLabel;

/* Which pages of a range. */
enum { VEZ_e_all, VEZ_e_even, VEZ_e_odd };
/* The numbering of a page label. */
enum {
  VEZ_e_decimal,
  VEZ_e_roman_uppercase,
  VEZ_e_roman_lowercase,
  VEZ_e_alphabetic_uppercase,
  VEZ_e_alphabetic_lowercase,
  VEZ_e_none
};
/* Page modes, page layouts and viewer preference flags. */
enum { VEZ_e_UseNone, VEZ_e_UseThumbs, VEZ_e_UseBookmarks, VEZ_e_FullScreen, VEZ_e_UseOC, VEZ_e_UseAttachments };
enum {
  VEZ_e_Default, /* no /PageLayout: the reader's choice */
  VEZ_e_SinglePage,
  VEZ_e_OneColumn,
  VEZ_e_TwoColumnLeft,
  VEZ_e_TwoColumnRight,
  VEZ_e_TwoPageLeft,
  VEZ_e_TwoPageRight
};
enum {
  VEZ_e_HideToolbar,
  VEZ_e_HideMenubar,
  VEZ_e_HideWindowUI,
  VEZ_e_FitWindow,
  VEZ_e_CenterWindow,
  VEZ_e_DisplayDocTitle
};

/* Page sets. Pages count from 1; a range runs from `start` to `end`, both included, and `filter` keeps all of its
 * pages, the even or the odd ones. */
VEZ_API VEZ_Status VEZ_PageSetCreate(VEZ_PageSet* out); /* empty */
VEZ_API VEZ_Status VEZ_PageSetCreateSinglePage(int32_t page, VEZ_PageSet* out);
VEZ_API VEZ_Status VEZ_PageSetCreateFilteredRange(int32_t start, int32_t end, int32_t filter, VEZ_PageSet* out);
VEZ_API VEZ_Status VEZ_PageSetAddPage(VEZ_PageSet set, int32_t page);
VEZ_API VEZ_Status VEZ_PageSetAddFilteredRange(VEZ_PageSet set, int32_t start, int32_t end, int32_t filter);
VEZ_API VEZ_Status VEZ_PageSetDestroy(VEZ_PageSet set);

/* Page labels, as the catalog's /PageLabels number tree keeps them: a style (/S), a prefix (/P) and the number
 * of the first page (/St). A label made from the null object is not valid, and has nothing to read or set. */
VEZ_API VEZ_Status VEZ_PageLabelCreateFromObj(VEZ_Obj dict, int32_t first_page, int32_t last_page, VEZ_PageLabel* out);
/* A new label dictionary of the document, for no pages yet: `VEZ_PDFDocSetPageLabel` puts it on some. */
VEZ_API VEZ_Status VEZ_PageLabelCreate(VEZ_SDFDoc doc, int32_t style, VEZ_UString prefix, int32_t start,
                                       VEZ_PageLabel* out);
VEZ_API VEZ_Status VEZ_PageLabelAssign(VEZ_PageLabel* to, const VEZ_PageLabel* from);
VEZ_API VEZ_Status VEZ_PageLabelIsValid(const VEZ_PageLabel* label, VEZ_Bool* out);
/* The label of page `page` (from 1) as a reader shows it: the prefix, then the page's number in the style. */
VEZ_API VEZ_Status VEZ_PageLabelGetLabelTitle(const VEZ_PageLabel* label, int32_t page, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PageLabelGetStyle(const VEZ_PageLabel* label, int32_t* out);
VEZ_API VEZ_Status VEZ_PageLabelSetStyle(VEZ_PageLabel* label, int32_t style);
VEZ_API VEZ_Status VEZ_PageLabelGetPrefix(const VEZ_PageLabel* label, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PageLabelSetPrefix(VEZ_PageLabel* label, VEZ_UString prefix);
VEZ_API VEZ_Status VEZ_PageLabelGetStart(const VEZ_PageLabel* label, int32_t* out);
VEZ_API VEZ_Status VEZ_PageLabelSetStart(VEZ_PageLabel* label, int32_t start); /* 1 or more */
VEZ_API VEZ_Status VEZ_PageLabelGetFirstPageNum(const VEZ_PageLabel* label, int32_t* out);
VEZ_API VEZ_Status VEZ_PageLabelGetLastPageNum(const VEZ_PageLabel* label, int32_t* out);
VEZ_API VEZ_Status VEZ_PageLabelGetSDFObj(const VEZ_PageLabel* label, VEZ_Obj* out);
/* The label whose range holds page `page`; one that is not valid where the document labels none of its pages. */
VEZ_API VEZ_Status VEZ_PDFDocGetPageLabel(VEZ_PDFDoc doc, int32_t page, VEZ_PageLabel* out);
/* Starts a range of pages at `page` with the label's style, prefix and start; a label that is not valid ends the
 * range that starts there. A label of the same document is put as it is, so that changing it changes the range. */
VEZ_API VEZ_Status VEZ_PDFDocSetPageLabel(VEZ_PDFDoc doc, int32_t page, const VEZ_PageLabel* label);

/* The information dictionary. Texts are read and written in full Unicode; a missing text reads as the empty one,
 * and a missing date as the date of zeros, which is not valid. */
VEZ_API VEZ_Status VEZ_PDFDocInfoCreate(VEZ_Obj info, VEZ_PDFDocInfo* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoCopy(VEZ_PDFDocInfo from, VEZ_PDFDocInfo* to);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetTitle(VEZ_PDFDocInfo info, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetAuthor(VEZ_PDFDocInfo info, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetSubject(VEZ_PDFDocInfo info, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetKeywords(VEZ_PDFDocInfo info, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetCreator(VEZ_PDFDocInfo info, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetProducer(VEZ_PDFDocInfo info, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetTitle(VEZ_PDFDocInfo info, VEZ_UString text);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetAuthor(VEZ_PDFDocInfo info, VEZ_UString text);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetSubject(VEZ_PDFDocInfo info, VEZ_UString text);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetKeywords(VEZ_PDFDocInfo info, VEZ_UString text);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetCreator(VEZ_PDFDocInfo info, VEZ_UString text);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetProducer(VEZ_PDFDocInfo info, VEZ_UString text);
/* Attached to the string that holds them. */
VEZ_API VEZ_Status VEZ_PDFDocInfoGetCreationDate(VEZ_PDFDocInfo info, VEZ_Date* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetModDate(VEZ_PDFDocInfo info, VEZ_Date* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoSetCreationDate(VEZ_PDFDocInfo info, const VEZ_Date* date); /* a valid one */
VEZ_API VEZ_Status VEZ_PDFDocInfoSetModDate(VEZ_PDFDocInfo info, const VEZ_Date* date);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetSDFObj(VEZ_PDFDocInfo info, VEZ_Obj* out);
/* The objects under the keys; the null object for a missing one. */
VEZ_API VEZ_Status VEZ_PDFDocInfoGetTitleObj(VEZ_PDFDocInfo info, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetAuthorObj(VEZ_PDFDocInfo info, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetSubjectObj(VEZ_PDFDocInfo info, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetKeywordsObj(VEZ_PDFDocInfo info, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetCreatorObj(VEZ_PDFDocInfo info, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PDFDocInfoGetProducerObj(VEZ_PDFDocInfo info, VEZ_Obj* out);

/* Viewer preferences, made from the catalog or from its /ViewerPreferences dictionary. Each setting is kept where
 * PDF keeps it: the page mode and layout in the catalog, the rest in /ViewerPreferences, made when first set. A
 * missing setting reads as PDF's default. */
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsCreate(VEZ_Obj dict, VEZ_PDFDocViewPrefs* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsCopy(VEZ_PDFDocViewPrefs from, VEZ_PDFDocViewPrefs* to);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetInitialPage(VEZ_PDFDocViewPrefs prefs, VEZ_Destination dest);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetPageMode(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetPageMode(VEZ_PDFDocViewPrefs prefs, int32_t mode);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetLayoutMode(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetLayoutMode(VEZ_PDFDocViewPrefs prefs, int32_t layout);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetPref(VEZ_PDFDocViewPrefs prefs, int32_t pref, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetPref(VEZ_PDFDocViewPrefs prefs, int32_t pref, VEZ_Bool value);
/* Of the page modes, only these four: none, thumbnails, bookmarks and optional content. */
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetNonFullScreenPageMode(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetNonFullScreenPageMode(VEZ_PDFDocViewPrefs prefs, int32_t mode);
/* True for left to right. */
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetDirection(VEZ_PDFDocViewPrefs prefs, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetDirection(VEZ_PDFDocViewPrefs prefs, VEZ_Bool left_to_right);
/* Page boxes, as in pages.h. */
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetViewArea(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetViewArea(VEZ_PDFDocViewPrefs prefs, int32_t box);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetViewClip(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetViewClip(VEZ_PDFDocViewPrefs prefs, int32_t box);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetPrintArea(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetPrintArea(VEZ_PDFDocViewPrefs prefs, int32_t box);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetPrintClip(VEZ_PDFDocViewPrefs prefs, int32_t* out);
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsSetPrintClip(VEZ_PDFDocViewPrefs prefs, int32_t box);
/* /ViewerPreferences, made when missing. */
VEZ_API VEZ_Status VEZ_PDFDocViewPrefsGetSDFObj(VEZ_PDFDocViewPrefs prefs, VEZ_Obj* out);

VEZ_END_DECLS

#endif
