/* The text of a page, as lines, words and styles.
 *
 * An extractor reads one page at a time (`Begin`), in reading order: flows of text, each of paragraphs of lines,
 * each of words. Boxes are in the page's own space (origin at the bottom left, as its content draws), whatever
 * the page's rotation and crop box. Lines, words and styles are small records that name their extractor and the
 * page it was reading when they were made: once the extractor has begun another page or gone, they are no longer
 * valid, and every member but `IsValid` fails. A line or word past the last one is not valid either. */
#ifndef VEZ_TEXT_H
#define VEZ_TEXT_H

#include "vez/pages.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_TextExtractor);

/* Processing flags of `Begin`, which may be combined. */
enum {
  VEZ_e_no_ligature_exp = 0x01,    /* keep ligatures as the font has them, not as their letters */
  VEZ_e_no_dup_remove = 0x02,      /* keep glyphs painted twice in one place (overprinted bold) */
  VEZ_e_punct_break = 0x04,        /* punctuation ends a word and is a word of its own */
  VEZ_e_remove_hidden_text = 0x08, /* drop text that is clipped away, fully transparent or off the page */
  VEZ_e_no_invisible_text = 0x10   /* drop text painted in the invisible rendering mode */
};

/* Output flags of `GetAsXML`, which may be combined. */
enum {
  VEZ_e_words_as_elements = 0x01, /* each word an element of its own */
  VEZ_e_output_bbox = 0x02,       /* boxes of lines and words */
  VEZ_e_output_style_info = 0x04  /* the style of each line, and of each word that differs from its line */
};

/* A line, a word and a style: plain records, copied as bytes. A record of all zeros is not valid. */
typedef struct VEZ_TextLine {
  VEZ_TextExtractor extractor;
  uint32_t generation; /* which `Begin` of the extractor made it */
  uint32_t index;      /* of the line in the page, from 0 */
  uint32_t reserved[5];
} VEZ_TextLine;

typedef struct VEZ_TextWord {
  VEZ_TextExtractor extractor;
  uint32_t generation;
  uint32_t line;  /* of the line in the page, from 0 */
  uint32_t index; /* of the word in its line, from 0 */
  uint32_t reserved[3];
} VEZ_TextWord;

typedef struct VEZ_TextStyle {
  VEZ_TextExtractor extractor;
  uint32_t generation;
  uint32_t index;
} VEZ_TextStyle;

#ifdef __cplusplus
static_assert(sizeof(VEZ_TextLine) == 32, "a line record is 32 bytes on every target");
static_assert(sizeof(VEZ_TextWord) == 28, "a word record is 28 bytes on every target");
static_assert(sizeof(VEZ_TextStyle) == 12, "a style record is 12 bytes on every target");
#else
_Static_assert(sizeof(VEZ_TextLine) == 32, "a line record is 32 bytes on every target");
_Static_assert(sizeof(VEZ_TextWord) == 28, "a word record is 28 bytes on every target");
_Static_assert(sizeof(VEZ_TextStyle) == 12, "a style record is 12 bytes on every target");
#endif

/* An extractor that has read no page: no lines, no words, the empty text. */
VEZ_API VEZ_Status VEZ_TextExtractorCreate(VEZ_TextExtractor* out);
VEZ_API VEZ_Status VEZ_TextExtractorDestroy(VEZ_TextExtractor extractor);
/* Reads `page`, replacing what was read before. `clip`, when not null, keeps only the characters whose centre it
 * holds (in the page's space); `flags` are the processing flags above. */
VEZ_API VEZ_Status VEZ_TextExtractorBegin(VEZ_TextExtractor extractor, VEZ_Page page, const VEZ_Rect* clip,
                                          uint32_t flags);
VEZ_API VEZ_Status VEZ_TextExtractorGetWordCount(VEZ_TextExtractor extractor, int32_t* out);
VEZ_API VEZ_Status VEZ_TextExtractorGetNumLines(VEZ_TextExtractor extractor, int32_t* out);
/* Not valid when the page has no text. */
VEZ_API VEZ_Status VEZ_TextExtractorGetFirstLine(VEZ_TextExtractor extractor, VEZ_TextLine* out);
/* One line of text a line, a blank line between flows; words apart by a space where the page has one. With
 * `dehyphen`, a line that ends with a hyphen is joined to the next line of its flow, without the hyphen. A new
 * string that the caller destroys. */
VEZ_API VEZ_Status VEZ_TextExtractorGetAsText(VEZ_TextExtractor extractor, VEZ_Bool dehyphen, VEZ_UString* out);
/* Well-formed XML whatever the text: <Page>, <Flow>, <Para>, <Line> and, with `VEZ_e_words_as_elements`,
 * <Word> elements. A new string that the caller destroys. */
VEZ_API VEZ_Status VEZ_TextExtractorGetAsXML(VEZ_TextExtractor extractor, uint32_t flags, VEZ_UString* out);

VEZ_API VEZ_Status VEZ_TextExtractorLineCreate(VEZ_TextLine* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineIsValid(const VEZ_TextLine* line, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineEndsWithHyphen(const VEZ_TextLine* line, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineGetNumWords(const VEZ_TextLine* line, int32_t* out);
/* Whether its words run left to right along one horizontal baseline of the page as shown. */
VEZ_API VEZ_Status VEZ_TextExtractorLineIsSimpleLine(const VEZ_TextLine* line, VEZ_Bool* out);
/* From 0, in reading order. */
VEZ_API VEZ_Status VEZ_TextExtractorLineGetFlowID(const VEZ_TextLine* line, int32_t* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineGetCurrentNum(const VEZ_TextLine* line, int32_t* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineGetParagraphID(const VEZ_TextLine* line, int32_t* out);
/* The style of its first character. */
VEZ_API VEZ_Status VEZ_TextExtractorLineGetStyle(const VEZ_TextLine* line, VEZ_TextStyle* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineGetNextLine(const VEZ_TextLine* line, VEZ_TextLine* out);
VEZ_API VEZ_Status VEZ_TextExtractorLineGetFirstWord(const VEZ_TextLine* line, VEZ_TextWord* out);
/* From 0; past the last, or below 0, a word that is not valid. */
VEZ_API VEZ_Status VEZ_TextExtractorLineGetWord(const VEZ_TextLine* line, int32_t index, VEZ_TextWord* out);

VEZ_API VEZ_Status VEZ_TextExtractorWordCreate(VEZ_TextWord* out);
VEZ_API VEZ_Status VEZ_TextExtractorWordIsValid(const VEZ_TextWord* word, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_TextExtractorWordGetNumGlyphs(const VEZ_TextWord* word, int32_t* out);
/* The corners of its box: left, bottom, right, top. */
VEZ_API VEZ_Status VEZ_TextExtractorWordGetBBox(const VEZ_TextWord* word, double* x1, double* y1, double* x2,
                                                double* y2);
VEZ_API VEZ_Status VEZ_TextExtractorWordGetCurrentNum(const VEZ_TextWord* word, int32_t* out);
VEZ_API VEZ_Status VEZ_TextExtractorWordGetNextWord(const VEZ_TextWord* word, VEZ_TextWord* out);
/* In UTF-16 units, without the terminating NUL. */
VEZ_API VEZ_Status VEZ_TextExtractorWordGetStringLen(const VEZ_TextWord* word, int32_t* out);
/* UTF-16, terminated; valid while the word is. */
VEZ_API VEZ_Status VEZ_TextExtractorWordGetString(const VEZ_TextWord* word, const uint16_t** out);
/* The style of its first character, and of its character `index` (from 0). */
VEZ_API VEZ_Status VEZ_TextExtractorWordGetStyle(const VEZ_TextWord* word, VEZ_TextStyle* out);
VEZ_API VEZ_Status VEZ_TextExtractorWordGetCharStyle(const VEZ_TextWord* word, int32_t index, VEZ_TextStyle* out);

/* A style of no extractor: every member but `Copy` fails. */
VEZ_API VEZ_Status VEZ_TextExtractorStyleCreate(VEZ_TextStyle* out);
VEZ_API VEZ_Status VEZ_TextExtractorStyleCopy(const VEZ_TextStyle* from, VEZ_TextStyle* to);
/* The font's dictionary, which belongs to the page's document. */
VEZ_API VEZ_Status VEZ_TextExtractorStyleGetFont(const VEZ_TextStyle* style, VEZ_Obj* out);
/* Its /BaseFont, without the tag of a subset. A new string that the caller destroys. */
VEZ_API VEZ_Status VEZ_TextExtractorStyleGetFontName(const VEZ_TextStyle* style, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_TextExtractorStyleGetFontSize(const VEZ_TextStyle* style, double* out);
/* 100 to 900: /FontWeight or the flags of the font descriptor, else what the font's name says; 400 by default. */
VEZ_API VEZ_Status VEZ_TextExtractorStyleGetWeight(const VEZ_TextStyle* style, int32_t* out);
VEZ_API VEZ_Status VEZ_TextExtractorStyleIsItalic(const VEZ_TextStyle* style, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_TextExtractorStyleIsSerif(const VEZ_TextStyle* style, VEZ_Bool* out);

VEZ_END_DECLS

#endif
