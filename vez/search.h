/* Searching a document's text, and the highlights that matches leave.
 *
 * A search runs over the text of one page at a time, as the page shows it: its lines joined by a space, so that a
 * match may run from one line into the next, and a hyphen that ends a line may join the word that goes on below.
 * Pages count from 1. Highlights hold, per page, the areas of what was matched: quadrilaterals in the page's own
 * space (origin at the bottom left, as its content draws), one per run of characters on a line. */
#ifndef VEZ_SEARCH_H
#define VEZ_SEARCH_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_TextSearch);
VEZ_DECLARE_HANDLE(VEZ_Highlights);

/* Search modes, which may be combined. */
enum {
  VEZ_e_reg_expression = 0x01, /* the pattern is a regular expression (Perl's syntax) */
  VEZ_e_case_sensitive = 0x02,
  VEZ_e_whole_word = 0x04,    /* a match neither starts nor ends inside a word */
  VEZ_e_search_up = 0x08,     /* from the last page to the first, and from the end of each page to its start */
  VEZ_e_page_stop = 0x10,     /* a page's end is a result of its own */
  VEZ_e_highlight = 0x20,     /* a match fills the highlights given to `Run` */
  VEZ_e_ambient_string = 0x40 /* a match fills the ambient string: the text around it */
};

/* What `VEZ_TextSearchRun` found. */
enum { VEZ_e_done = 0, VEZ_e_page = 1, VEZ_e_found = 2 };

VEZ_API VEZ_Status VEZ_TextSearchCreate(VEZ_TextSearch* out);
VEZ_API VEZ_Status VEZ_TextSearchDestroy(VEZ_TextSearch search);
/* Starts a search of `doc` from `start_page` to `end_page` (-1 each: from the first page, to the last). Answers
 * false, with the reason reported, for a pattern that is not a regular expression; the search is then as it was. */
VEZ_API VEZ_Status VEZ_TextSearchBegin(VEZ_TextSearch search, VEZ_PDFDoc doc, VEZ_UString pattern, int32_t mode,
                                       int32_t start_page, int32_t end_page, VEZ_Bool* out);
/* The next result, from where the last one left off. `page` is the page of the match or of the stop, `code` one
 * of `VEZ_e_done`, `VEZ_e_page` and `VEZ_e_found`. `match`, `ambient` and `highlights` are filled anew, or emptied
 * when a result has none. A pattern that takes too long to match fails. */
VEZ_API VEZ_Status VEZ_TextSearchRun(VEZ_TextSearch search, int32_t* page, VEZ_UString match, VEZ_UString ambient,
                                     VEZ_Highlights highlights, int32_t* code);
/* A new pattern for the search under way; answers false, as `Begin` does, for one that cannot be used. */
VEZ_API VEZ_Status VEZ_TextSearchSetPattern(VEZ_TextSearch search, VEZ_UString pattern, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_TextSearchSetMode(VEZ_TextSearch search, int32_t mode);
VEZ_API VEZ_Status VEZ_TextSearchGetMode(VEZ_TextSearch search, int32_t* out);
/* The page that the search is on; 0 before it begins. */
VEZ_API VEZ_Status VEZ_TextSearchGetCurrentPage(VEZ_TextSearch search, int32_t* out);

VEZ_API VEZ_Status VEZ_HighlightsCreate(VEZ_Highlights* out);
VEZ_API VEZ_Status VEZ_HighlightsCopyCtor(VEZ_Highlights from, VEZ_Highlights* out);
VEZ_API VEZ_Status VEZ_HighlightsAssign(VEZ_Highlights to, VEZ_Highlights from);
VEZ_API VEZ_Status VEZ_HighlightsDestroy(VEZ_Highlights highlights);
/* Replaces what it holds by what a file that `Save` wrote holds. A file that is not one fails, and changes nothing. */
VEZ_API VEZ_Status VEZ_HighlightsLoad(VEZ_Highlights highlights, VEZ_UString path);
VEZ_API VEZ_Status VEZ_HighlightsSave(VEZ_Highlights highlights, VEZ_UString path);
/* Adds the areas of `other` to its own. */
VEZ_API VEZ_Status VEZ_HighlightsAdd(VEZ_Highlights highlights, VEZ_Highlights other);
VEZ_API VEZ_Status VEZ_HighlightsClear(VEZ_Highlights highlights);
/* A walk over the pages of `doc` that have areas, in page order: `Begin` goes to the first, `Next` to the next;
 * `HasNext` answers whether the walk is on a page, `GetCurrentPageNumber` which (0 when on none). */
VEZ_API VEZ_Status VEZ_HighlightsBegin(VEZ_Highlights highlights, VEZ_PDFDoc doc);
VEZ_API VEZ_Status VEZ_HighlightsNext(VEZ_Highlights highlights);
VEZ_API VEZ_Status VEZ_HighlightsHasNext(VEZ_Highlights highlights, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_HighlightsGetCurrentPageNumber(VEZ_Highlights highlights, int32_t* out);

VEZ_END_DECLS

#endif
