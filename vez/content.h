/* Page content, element by element: a reader takes a page or a form apart, a writer puts elements together again.
 *
 * An element belongs to the reader that made it: it stays valid until the reader's next `Begin`, its `End` of the
 * content that holds the element, or its destruction; after that its handle fails, as every stale handle does. The
 * graphics state of an element (`VEZ_ElementGetGState`) goes with it. Readers and writers go with their document. */
#ifndef VEZ_CONTENT_H
#define VEZ_CONTENT_H

#include "vez/colors.h"
#include "vez/devices.h"
#include "vez/filters.h"
#include "vez/fonts.h"
#include "vez/values.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_Element);
VEZ_DECLARE_HANDLE(VEZ_ElementReader);
VEZ_DECLARE_HANDLE(VEZ_ElementWriter);
VEZ_DECLARE_HANDLE(VEZ_GState);

/* Kinds of element. */
enum {
  VEZ_e_null_element,
  VEZ_e_path,
  VEZ_e_text_begin,
  VEZ_e_text,
  VEZ_e_text_new_line,
  VEZ_e_text_end,
  VEZ_e_image,
  VEZ_e_inline_image,
  VEZ_e_shading,
  VEZ_e_form,
  VEZ_e_group_begin,
  VEZ_e_group_end,
  VEZ_e_marked_content_begin,
  VEZ_e_marked_content_end,
  VEZ_e_marked_content_point
};

/* Path segments: one operator byte each, with 2 (moveto, lineto), 6 (cubicto), 4 (conicto) or 4 (rect: x, y,
 * width, height) coordinates, none for closepath. */
enum { VEZ_e_moveto = 1, VEZ_e_lineto, VEZ_e_cubicto, VEZ_e_conicto, VEZ_e_rect, VEZ_e_closepath };

/* The attributes of a graphics state whose changes a reader follows. 22 has no name. */
enum {
  VEZ_e_transform,
  VEZ_e_rendering_intent,
  VEZ_e_stroke_cs,
  VEZ_e_stroke_color,
  VEZ_e_fill_cs,
  VEZ_e_fill_color,
  VEZ_e_line_width,
  VEZ_e_line_cap,
  VEZ_e_line_join,
  VEZ_e_flatness,
  VEZ_e_miter_limit,
  VEZ_e_dash_pattern,
  VEZ_e_char_spacing,
  VEZ_e_word_spacing,
  VEZ_e_horizontal_scale,
  VEZ_e_leading,
  VEZ_e_font,
  VEZ_e_font_size,
  VEZ_e_text_render_mode,
  VEZ_e_text_rise,
  VEZ_e_text_knockout,
  VEZ_e_text_pos_offset,
  VEZ_e_opacity_fill = 23,
  VEZ_e_opacity_stroke,
  VEZ_e_alpha_is_shape,
  VEZ_e_soft_mask,
  VEZ_e_smoothnes,
  VEZ_e_auto_stoke_adjust,
  VEZ_e_stroke_overprint,
  VEZ_e_fill_overprint,
  VEZ_e_overprint_mode,
  VEZ_e_transfer_funct,
  VEZ_e_BG_funct,
  VEZ_e_UCR_funct,
  VEZ_e_halftone,
  VEZ_e_null_attribute
};

/* Where a writer puts what it writes on a page: below its content, above it, or in its place. */
enum { VEZ_e_underlay, VEZ_e_overlay, VEZ_e_replacement };

/* One character of a text element, as a character iterator walks them: its code, how many bytes of the element's
 * text it takes and from where, and its origin in the element's text space (the text matrix not applied). */
typedef struct VEZ_CharData {
  uint32_t char_code;
  uint32_t bytes;
  double x, y;
  uint32_t offset;
  uint32_t reserved;
} VEZ_CharData;

/* Elements. A member that the element's kind does not have answers its zero (a path's text is empty); one that
 * cannot be answered at all (the image of a path) fails. */
VEZ_API VEZ_Status VEZ_ElementGetType(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementGetGState(VEZ_Element element, VEZ_GState* out);
VEZ_API VEZ_Status VEZ_ElementGetCTM(VEZ_Element element, VEZ_Matrix2D* out);
/* The box of what the element paints, in the page's space; writes nothing for a kind that paints nothing. */
VEZ_API VEZ_Status VEZ_ElementGetBBox(VEZ_Element element, VEZ_Rect* out, VEZ_Bool* found);
VEZ_API VEZ_Status VEZ_ElementGetStructMCID(VEZ_Element element, int32_t* out); /* -1 outside marked content */
VEZ_API VEZ_Status VEZ_ElementIsOCVisible(VEZ_Element element, VEZ_Bool* out);
/* Paths: operators, and their coordinates as x, y, x, y... `Set` checks nothing; writing a path whose operators
 * and coordinates disagree in number fails. */
VEZ_API VEZ_Status VEZ_ElementIsClippingPath(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementIsStroked(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementIsFilled(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementIsWindingFill(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementIsClipWindingFill(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementSetPathClip(VEZ_Element element, VEZ_Bool clip);
VEZ_API VEZ_Status VEZ_ElementSetPathStroke(VEZ_Element element, VEZ_Bool stroke);
VEZ_API VEZ_Status VEZ_ElementSetPathFill(VEZ_Element element, VEZ_Bool fill);
VEZ_API VEZ_Status VEZ_ElementSetWindingFill(VEZ_Element element, VEZ_Bool winding);
VEZ_API VEZ_Status VEZ_ElementSetClipWindingFill(VEZ_Element element, VEZ_Bool winding);
VEZ_API VEZ_Status VEZ_ElementGetPathTypesCount(VEZ_Element element, int32_t* out);
/* Valid until the element changes or goes. */
VEZ_API VEZ_Status VEZ_ElementGetPathTypes(VEZ_Element element, const uint8_t** out);
VEZ_API VEZ_Status VEZ_ElementGetPointCount(VEZ_Element element, int32_t* out); /* of doubles */
VEZ_API VEZ_Status VEZ_ElementGetPathPoints(VEZ_Element element, const double** out);
VEZ_API VEZ_Status VEZ_ElementSetPathTypes(VEZ_Element element, const uint8_t* types, int32_t count);
VEZ_API VEZ_Status VEZ_ElementSetPathPoints(VEZ_Element element, const double* points, int32_t count);
/* Images, inline or XObject. `ImageData` is a new filter over the decoded samples, which the caller destroys. */
VEZ_API VEZ_Status VEZ_ElementGetXObject(VEZ_Element element, VEZ_Obj* out); /* also of a form */
VEZ_API VEZ_Status VEZ_ElementGetImageData(VEZ_Element element, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_ElementGetImageDataSize(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementGetImageWidth(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementGetImageHeight(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementGetBitsPerComponent(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementGetComponentNum(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementIsImageMask(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementIsImageInterpolate(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementGetImageRenderingIntent(VEZ_Element element, int32_t* out);
VEZ_API VEZ_Status VEZ_ElementGetMask(VEZ_Element element, VEZ_Obj* out);        /* the null object for none */
VEZ_API VEZ_Status VEZ_ElementGetDecodeArray(VEZ_Element element, VEZ_Obj* out); /* the null object for none */
/* A new shading of a shading element, which the caller destroys. */
VEZ_API VEZ_Status VEZ_ElementGetShading(VEZ_Element element, VEZ_Shading* out);
/* Marked content: the tag (a name) and the properties (a dictionary, or the null object). */
VEZ_API VEZ_Status VEZ_ElementGetMCTag(VEZ_Element element, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ElementGetMCPropertyDict(VEZ_Element element, VEZ_Obj* out);
/* Text: the bytes of the run as the content has them (valid, and terminated, until the element changes or goes),
 * and the text that they stand for. */
VEZ_API VEZ_Status VEZ_ElementGetTextString(VEZ_Element element, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_ElementGetTextData(VEZ_Element element, const char** out);
VEZ_API VEZ_Status VEZ_ElementGetTextDataSize(VEZ_Element element, int32_t* out);
/* The advance of the run, in the text space scaled by the font size, as far as `UpdateTextMetrics` last measured. */
VEZ_API VEZ_Status VEZ_ElementGetTextLength(VEZ_Element element, double* out);
VEZ_API VEZ_Status VEZ_ElementUpdateTextMetrics(VEZ_Element element);
/* The text matrix at the start of the run, before its position adjustment (a TJ number: thousandths of the font
 * size, leftwards) is applied. */
VEZ_API VEZ_Status VEZ_ElementHasTextMatrix(VEZ_Element element, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ElementSetTextMatrixEntries(VEZ_Element element, double a, double b, double c, double d,
                                                   double h, double v);
VEZ_API VEZ_Status VEZ_ElementGetPosAdjustment(VEZ_Element element, double* out);
VEZ_API VEZ_Status VEZ_ElementSetPosAdjustment(VEZ_Element element, double adjustment);
/* A new-line element's offset from the start of the line before. */
VEZ_API VEZ_Status VEZ_ElementSetNewTextLineOffset(VEZ_Element element, double dx, double dy);
/* A new iterator over the characters of a text element, each a `VEZ_CharData`. */
VEZ_API VEZ_Status VEZ_ElementGetCharIterator(VEZ_Element element, VEZ_Iterator* out);

/* Graphics states: that of an element, which changes with it. */
VEZ_API VEZ_Status VEZ_GStateSetTransform(VEZ_GState gs, double a, double b, double c, double d, double h, double v);
VEZ_API VEZ_Status VEZ_GStateGetLineWidth(VEZ_GState gs, double* out);
VEZ_API VEZ_Status VEZ_GStateSetLineWidth(VEZ_GState gs, double width);
/* Colours in DeviceRGB, each component from 0 to 1. */
VEZ_API VEZ_Status VEZ_GStateSetFillRGB(VEZ_GState gs, double r, double g, double b);
VEZ_API VEZ_Status VEZ_GStateSetStrokeRGB(VEZ_GState gs, double r, double g, double b);
/* The font, the null font when none is set. */
VEZ_API VEZ_Status VEZ_GStateGetFont(VEZ_GState gs, VEZ_Font* out);
VEZ_API VEZ_Status VEZ_GStateGetFontSize(VEZ_GState gs, double* out);
/* A state of its own, such as a field's default appearance, lasts while anything holds it: `Copy` answers the same
 * state, held once more, and `Destroy` lets one holding go; the last lets the state go. An element's state goes with
 * its element: `Copy` answers it, and `Destroy` leaves it alone. Destroying twice, or a stale state, is harmless. */
VEZ_API VEZ_Status VEZ_GStateCopy(VEZ_GState gs, VEZ_GState* out);
VEZ_API VEZ_Status VEZ_GStateDestroy(VEZ_GState gs);

/* Readers. `BeginOnPage` reads a page, `Begin` a content stream (or an array of them) with its resources. The
 * optional-content context decides `IsOCVisible`; the null context takes the document's default. */
VEZ_API VEZ_Status VEZ_ElementReaderCreate(VEZ_ElementReader* out);
VEZ_API VEZ_Status VEZ_ElementReaderDestroy(VEZ_ElementReader reader);
VEZ_API VEZ_Status VEZ_ElementReaderBeginOnPage(VEZ_ElementReader reader, VEZ_Page page, VEZ_OCGContext context);
VEZ_API VEZ_Status VEZ_ElementReaderBegin(VEZ_ElementReader reader, VEZ_Obj stream, VEZ_Obj resources,
                                          VEZ_OCGContext context);
/* The next element, or the null element at the end of the content being read. */
VEZ_API VEZ_Status VEZ_ElementReaderNext(VEZ_ElementReader reader, VEZ_Element* out);
/* The element that `Next` answered last; the null element before the first and after the last. */
VEZ_API VEZ_Status VEZ_ElementReaderCurrent(VEZ_ElementReader reader, VEZ_Element* out);
/* Reads on inside the current element: a form's content, a tiling pattern of the current element's fill (or
 * stroke) colour, or the glyph of a Type 3 character of the current text element, until `End` comes back. A
 * pattern's elements are in the pattern's space when `reset_ctm` is set, else in the page's. */
VEZ_API VEZ_Status VEZ_ElementReaderFormBegin(VEZ_ElementReader reader);
VEZ_API VEZ_Status VEZ_ElementReaderPatternBegin(VEZ_ElementReader reader, VEZ_Bool fill, VEZ_Bool reset_ctm);
VEZ_API VEZ_Status VEZ_ElementReaderType3FontBegin(VEZ_ElementReader reader, const VEZ_CharData* character,
                                                   VEZ_Obj resources);
/* Ends the innermost content: back in the content around it, or at the end of the reading. Answers whether
 * anything was being read. Its elements go. */
VEZ_API VEZ_Status VEZ_ElementReaderEnd(VEZ_ElementReader reader, VEZ_Bool* out);
/* Which attributes changed since the list was last cleared, over the elements that `Next` answered. */
VEZ_API VEZ_Status VEZ_ElementReaderClearChangeList(VEZ_ElementReader reader);
VEZ_API VEZ_Status VEZ_ElementReaderIsChanged(VEZ_ElementReader reader, int32_t attribute, VEZ_Bool* out);
/* A new iterator over the changed attributes, each an `int32_t`. */
VEZ_API VEZ_Status VEZ_ElementReaderGetChangesIterator(VEZ_ElementReader reader, VEZ_Iterator* out);
/* Named resources of the content being read; the null object for a name that it does not have. */
VEZ_API VEZ_Status VEZ_ElementReaderGetFont(VEZ_ElementReader reader, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ElementReaderGetXObject(VEZ_ElementReader reader, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ElementReaderGetShading(VEZ_ElementReader reader, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ElementReaderGetColorSpace(VEZ_ElementReader reader, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ElementReaderGetPattern(VEZ_ElementReader reader, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ElementReaderGetExtGState(VEZ_ElementReader reader, const char* name, VEZ_Obj* out);

/* Writers. On a page, what is written goes below, above or in place of its content; with `page_coord_sys` its
 * origin is the lower left corner of the crop box as the page is shown, upright however the page is rotated. On a
 * stream, it replaces the stream's content; for a document, it fills a new stream that `End` answers. Each element
 * is written with its graphics state, and its resources are copied into those of the page or stream, from another
 * document as well. */
VEZ_API VEZ_Status VEZ_ElementWriterCreate(VEZ_ElementWriter* out);
VEZ_API VEZ_Status VEZ_ElementWriterDestroy(VEZ_ElementWriter writer);
VEZ_API VEZ_Status VEZ_ElementWriterBeginOnPage(VEZ_ElementWriter writer, VEZ_Page page, int32_t placement,
                                                VEZ_Bool page_coord_sys, VEZ_Bool compress);
VEZ_API VEZ_Status VEZ_ElementWriterBeginOnObj(VEZ_ElementWriter writer, VEZ_Obj stream, VEZ_Bool compress);
VEZ_API VEZ_Status VEZ_ElementWriterBegin(VEZ_ElementWriter writer, VEZ_SDFDoc doc, VEZ_Bool compress);
VEZ_API VEZ_Status VEZ_ElementWriterWriteElement(VEZ_ElementWriter writer, VEZ_Element element);
/* The same: every element is placed by its own CTM already, an image, form or shading as well. */
VEZ_API VEZ_Status VEZ_ElementWriterWritePlacedElement(VEZ_ElementWriter writer, VEZ_Element element);
/* Content operators as they are, between elements. */
VEZ_API VEZ_Status VEZ_ElementWriterWriteString(VEZ_ElementWriter writer, const char* text);
VEZ_API VEZ_Status VEZ_ElementWriterFlush(VEZ_ElementWriter writer);
/* Finishes the writing: the content stream written. */
VEZ_API VEZ_Status VEZ_ElementWriterEnd(VEZ_ElementWriter writer, VEZ_Obj* out);

/* Replacers: replacements registered one by one, then carried out on a page by `Process`, which rewrites the
 * page's content. `AddString` swaps `[template]` in the page's text, wherever its runs split it, for the
 * replacement (shown in a font that has its characters when the old one lacks them); `AddText` and `AddImage`
 * remove the text and images that lie inside the region (in the page's default space) and put the text, laid out
 * in the region, or the image, fitted to it, in their place. A replacer belongs to no document. */
VEZ_DECLARE_HANDLE(VEZ_ContentReplacer);
VEZ_API VEZ_Status VEZ_ContentReplacerCreate(VEZ_ContentReplacer* out);
VEZ_API VEZ_Status VEZ_ContentReplacerDestroy(VEZ_ContentReplacer replacer);
VEZ_API VEZ_Status VEZ_ContentReplacer_AddImage(VEZ_ContentReplacer replacer, const VEZ_Rect* region, VEZ_Obj image);
VEZ_API VEZ_Status VEZ_ContentReplacer_AddText(VEZ_ContentReplacer replacer, const VEZ_Rect* region, VEZ_UString text);
VEZ_API VEZ_Status VEZ_ContentReplacer_AddString(VEZ_ContentReplacer replacer, VEZ_UString template_text,
                                                 VEZ_UString replacement);
VEZ_API VEZ_Status VEZ_ContentReplacer_Process(VEZ_ContentReplacer replacer, VEZ_Page page);

VEZ_END_DECLS

#endif
