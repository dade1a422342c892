/* Fonts of a document: the 14 standard ones, Type 1 and TrueType fonts from files or found by name, and CID
 * TrueType fonts for text in any script.
 *
 * A font handle names a font dictionary of a document; it is the caller's to destroy, and goes with its document.
 * The font bound to no object answers every question with a failure. A font that the library makes for embedding
 * with `subset` keeps, when its document is saved, only the glyphs that the document's pages and forms show; it is
 * cut from the whole font file each time, so text added after one save has its glyphs in the next. */
#ifndef VEZ_FONTS_H
#define VEZ_FONTS_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_Font);

/* Kinds of font. */
enum {
  VEZ_e_Type1 = 0,
  VEZ_e_TrueType = 1,
  VEZ_e_MMType1 = 2,
  VEZ_e_Type3 = 3,
  VEZ_e_Type0 = 4,
  VEZ_e_CIDType0 = 5,
  VEZ_e_CIDType2 = 6
};

/* The 14 standard fonts; `VEZ_e_null_font` is none of them. */
enum {
  VEZ_e_times_roman = 0,
  VEZ_e_times_bold = 1,
  VEZ_e_times_italic = 2,
  VEZ_e_times_bold_italic = 3,
  VEZ_e_helvetica = 4,
  VEZ_e_helvetica_bold = 5,
  VEZ_e_helvetica_oblique = 6,
  VEZ_e_helvetica_bold_oblique = 7,
  VEZ_e_courier = 8,
  VEZ_e_courier_bold = 9,
  VEZ_e_courier_oblique = 10,
  VEZ_e_courier_bold_oblique = 11,
  VEZ_e_symbol = 12,
  VEZ_e_zapf_dingbats = 13,
  VEZ_e_null_font = 14
};

/* A Windows LOGFONT record (the wide one), as the creating calls of a font found by name read it: the face name,
 * the weight (700 and above is bold) and italic; the other fields are not read. */
typedef struct VEZ_LogFont {
  int32_t height;
  int32_t width;
  int32_t escapement;
  int32_t orientation;
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strike_out;
  uint8_t char_set;
  uint8_t out_precision;
  uint8_t clip_precision;
  uint8_t quality;
  uint8_t pitch_and_family;
  uint16_t face_name[32]; /* UTF-16, terminated */
} VEZ_LogFont;

#ifdef __cplusplus
static_assert(sizeof(VEZ_LogFont) == 92, "a LOGFONT record is 92 bytes on every target");
#else
_Static_assert(sizeof(VEZ_LogFont) == 92, "a LOGFONT record is 92 bytes on every target");
#endif

/* A font over the font dictionary `font`; over the null object, the font bound to no object. */
VEZ_API VEZ_Status VEZ_FontCreateFromObj(VEZ_Obj font, VEZ_Font* out);
/* Makes `to` name what `from` names. */
VEZ_API VEZ_Status VEZ_FontAssign(VEZ_Font to, VEZ_Font from);
VEZ_API VEZ_Status VEZ_FontDestroy(VEZ_Font font);

/* A standard font, with the Latin text encoding (Symbol and ZapfDingbats with their own). `CreateAndEmbed`
 * embeds a font of the same metrics. */
VEZ_API VEZ_Status VEZ_FontCreate(VEZ_SDFDoc doc, int32_t type, VEZ_Font* out);
VEZ_API VEZ_Status VEZ_FontCreateAndEmbed(VEZ_SDFDoc doc, int32_t type, VEZ_Font* out);
/* A Type 1 font from a .pfa, .pfb or CFF (.otf, .cff) file, with the Latin text encoding. */
VEZ_API VEZ_Status VEZ_FontCreateType1Font(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_Font* out);
/* A simple TrueType font from a file, with the Latin text encoding. */
VEZ_API VEZ_Status VEZ_FontCreateTrueTypeFont(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_Bool subset,
                                              VEZ_Font* out);
/* The same, the font found by the Windows LOGFONT record at `logfont` (its face name, weight and italic). */
VEZ_API VEZ_Status VEZ_FontCreateTrueTypeFont2(VEZ_SDFDoc doc, const void* logfont, VEZ_Bool embed, VEZ_Bool subset,
                                               VEZ_Font* out);
/* A composite font over a CID TrueType font, its codes two-byte glyph numbers; `encoding` is "Identity-H" or
 * "Identity-V" (vertical writing). */
VEZ_API VEZ_Status VEZ_FontCreateCIDTrueTypeFont(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_Bool subset,
                                                 const char* encoding, VEZ_Font* out);
VEZ_API VEZ_Status VEZ_FontCreateCIDTrueTypeFont2(VEZ_SDFDoc doc, const void* logfont, VEZ_Bool embed, VEZ_Bool subset,
                                                  const char* encoding, VEZ_Font* out);

/* The CID font of a composite font: a new handle that the caller destroys. */
VEZ_API VEZ_Status VEZ_FontGetDescendant(VEZ_Font font, VEZ_Font* out);
VEZ_API VEZ_Status VEZ_FontGetType(VEZ_Font font, int32_t* out);
VEZ_API VEZ_Status VEZ_FontIsSimple(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsCFF(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsEmbedded(VEZ_Font font, VEZ_Bool* out);
/* The style flags of the font descriptor (for a standard font without one, its known style). */
VEZ_API VEZ_Status VEZ_FontIsAllCap(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsForceBold(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsHorizontalMode(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsItalic(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsSymbolic(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsSerif(VEZ_Font font, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FontIsFixedWidth(VEZ_Font font, VEZ_Bool* out);
/* The name as the dictionary gives it (a subset's tag included); the family name without tag or style. Valid
 * until the next call on the same font. */
VEZ_API VEZ_Status VEZ_FontGetName(VEZ_Font font, const char** out);
VEZ_API VEZ_Status VEZ_FontGetFamilyName(VEZ_Font font, const char** out);
/* Which standard font it is by name, or VEZ_e_null_font. */
VEZ_API VEZ_Status VEZ_FontGetStandardType1FontType(VEZ_Font font, int32_t* out);
/* Metrics in thousandths of the text size. */
VEZ_API VEZ_Status VEZ_FontGetDescent(VEZ_Font font, double* out);
VEZ_API VEZ_Status VEZ_FontGetAscent(VEZ_Font font, double* out);
VEZ_API VEZ_Status VEZ_FontGetMissingWidth(VEZ_Font font, double* out);
VEZ_API VEZ_Status VEZ_FontGetMaxWidth(VEZ_Font font, double* out);

VEZ_END_DECLS

#endif
