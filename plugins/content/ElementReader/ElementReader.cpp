// Reads a page's content, or a content stream's, element by element, and goes on into forms, patterns and Type 3
// glyphs. Its cell holds the reader, which it owns; the elements that it hands out stay the reader's.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Each handler below that needs the reader asks the cell for it again, so none of them keeps the
// handle once it has returned.
VEZ_ElementReader This(const Call& call) { return call.wrapped<VEZ_ElementReader>(); }

/// (page [, context]) or (stream [, resources [, context]]).
void Begin(Call& call) {
  // The class of argument 1 picks the library call, and with it the meaning of the arguments after
  // it. Argument 2 is the context after a page, but the resources after a stream, where the
  // context moves on to argument 3.
  if (call.IsA(1, ids::kPage)) {
    return vez::Do(VEZ_ElementReaderBeginOnPage, This(call), call.HandleAt<VEZ_Page>(1),
                   call.OptionalHandleAt<VEZ_OCGContext>(2));
  }
  // Begin(stream, NULL, context) is the way to give a context without resources; a context put
  // second here would be asked for as a resources object.
  if (call.IsA(1, ids::kSDFObj)) {
    return vez::Do(VEZ_ElementReaderBegin, This(call), call.HandleAt<VEZ_Obj>(1), call.OptionalHandleAt<VEZ_Obj>(2),
                   call.OptionalHandleAt<VEZ_OCGContext>(3));
  }
  // Argument 1 is neither a page nor a stream. The library has not been called by now, so the
  // reader goes on with whatever it was reading.
  Call::Refuse();
}

/// A new `Element`, or VOID at the end: the reader moves on first.
void Next(Call& call) {
  // The reader has moved before an object is made for the element. If making that object fails,
  // the element is passed over, and the next call gives the one after it.
  const VEZ_Element element = vez::Ask(VEZ_ElementReaderNext, This(call));
  // A zero id means that there was no further element. Leaving without an answer is what gives the
  // VOID, so a caller's loop can end on it.
  if (element.id) call.Hand(ids::kElement, &element);
}

/// A new `Element`, holding no element before the first and after the last.
void Current(Call& call) {
  // Declared outside the callback because the callback returns its address, which must still be
  // good after the callback is over.
  VEZ_Element element{};
  // Unlike `Next`, this does not look at the id: an object is answered whether or not the reader
  // stands on an element. It does not move the reader either.
  call.HandMade(ids::kElement, [&] {
    element = vez::Ask(VEZ_ElementReaderCurrent, This(call));
    return &element;
  });
}

/// The character is the record at argument 1's `Pointer`, as it is. An object of a class that we know to hold no
/// such record is refused, rather than read as one.
void Type3FontBegin(Call& call) {
  // The order of the two tests matters: a class can be asked about only where the argument is an
  // object at all. What passes is a `CharData` or an object of a class that is not known here.
  if (!call.IsObject(1) || IsOtherKnown(call, 1, ids::kCharData)) Call::Refuse();
  // Only the address is taken. The library reads the record in argument 1's own memory, and
  // nothing here frees it.
  const auto* character = static_cast<const VEZ_CharData*>(call.Pointer(1));
  // Argument 2, the resources, may be left out.
  vez::Do(VEZ_ElementReaderType3FontBegin, This(call), character, call.OptionalHandleAt<VEZ_Obj>(2));
}

/// The new object copies the iterator, which goes right after.
void ChangesIterator(Call& call) {
  // Kept outside the callback for two reasons: the callback hands back its address, and the handle
  // is needed again below to destroy it.
  VEZ_Iterator iterator{};
  call.HandMade(ids::kGSChangesIterator, [&] {
    iterator = vez::Ask(VEZ_ElementReaderGetChangesIterator, This(call));
    return &iterator;
  });
  // The handle fetched here is this function's own to release, since the new object works with its
  // copy. A zero id means that no iterator came back, and then there is nothing to destroy.
  if (iterator.id) VEZ_IteratorDestroy(iterator);
}

// The first string is the class name; the others declare methods, or properties where they start
// with a minus sign. Each property here has its row in kProperties and each method its row in
// kHandlers, under the same spelling, so a name is changed in both places or in neither. The two
// forms of Begin share one row, and the handler tells them apart.
constexpr const char* kInterface[] = {
    "ElementReader",
    "Destroy():void",
    "ClearChangeList():void",
    "Begin(page:Page,context:OCG_Context=NULL):void",
    "Begin(stream:SDFObj, dict:SDFObj,context:OCG_Context):void",
    "End():BOOL",
    "FormBegin():void",
    "IsChanged(attr:enum GStateAttribute):BOOL",
    "Type3FontBegin(data:CharData, res:SDFObj):void",
    "PatternBegin(fill_pattern:bool, reset_ctm_tfm:bool):void",
    "-Next:Element",
    "-Current:Element",
    "-Font[name:STRING]:SDFObj",
    "-XObject[name:STRING]:SDFObj",
    "-Shading[name:STRING]:SDFObj",
    "-ColorSpace[name:STRING]:SDFObj",
    "-Pattern[name:STRING]:SDFObj",
    "-ExtGState[name:STRING]:SDFObj",
    "-End:BOOL",
    "-GSChangesIterator:GSChangesIterator",
    "-e_transform:enum GStateAttribute",
    "-e_rendering_intent:enum GStateAttribute",
    "-e_stroke_cs:enum GStateAttribute",
    "-e_stroke_color:enum GStateAttribute",
    "-e_fill_cs:enum GStateAttribute",
    "-e_fill_color:enum GStateAttribute",
    "-e_line_width:enum GStateAttribute",
    "-e_line_cap:enum GStateAttribute",
    "-e_line_join:enum GStateAttribute",
    "-e_flatness:enum GStateAttribute",
    "-e_miter_limit:enum GStateAttribute",
    "-e_dash_pattern:enum GStateAttribute",
    "-e_char_spacing:enum GStateAttribute",
    "-e_word_spacing:enum GStateAttribute",
    "-e_horizontal_scale:enum GStateAttribute",
    "-e_leading:enum GStateAttribute",
    "-e_font:enum GStateAttribute",
    "-e_font_size:enum GStateAttribute",
    "-e_text_render_mode:enum GStateAttribute",
    "-e_text_rise:enum GStateAttribute",
    "-e_text_knockout:enum GStateAttribute",
    "-e_text_pos_offset:enum GStateAttribute",
    "-e_opacity_fill:enum GStateAttribute",
    "-e_opacity_stroke:enum GStateAttribute",
    "-e_alpha_is_shape:enum GStateAttribute",
    "-e_soft_mask:enum GStateAttribute",
    "-e_smoothnes:enum GStateAttribute",
    "-e_auto_stoke_adjust:enum GStateAttribute",
    "-e_stroke_overprint:enum GStateAttribute",
    "-e_fill_overprint:enum GStateAttribute",
    "-e_overprint_mode:enum GStateAttribute",
    "-e_transfer_funct:enum GStateAttribute",
    "-e_BG_funct:enum GStateAttribute",
    "-e_UCR_funct:enum GStateAttribute",
    "-e_halftone:enum GStateAttribute",
    "-e_null:enum GStateAttribute",
};

// A row answers in one of three ways: by calling a function directly, by passing on to a row of
// kHandlers, or with a constant. The string given to ViaHandler must be a name in kHandlers: Font
// goes to "GetFont", which forwards to VEZ_ElementReaderGetFont. Next runs the same handler as a
// method call would, so merely reading that property moves the reader on, and reading End calls
// the library's end function.
constexpr Property kProperties[] = {
    {"End", Get<VEZ_ElementReaderEnd>},
    {"Next", ViaHandler("Next")},
    {"Current", ViaHandler("Current")},
    {"Font", ViaHandler("GetFont")},
    {"XObject", ViaHandler("GetXObject")},
    {"Shading", ViaHandler("GetShading")},
    {"ColorSpace", ViaHandler("GetColorSpace")},
    {"Pattern", ViaHandler("GetPattern")},
    {"ExtGState", ViaHandler("GetExtGState")},
    {"GSChangesIterator", ChangesIterator},
    {"e_transform", Constant(VEZ_e_transform)},
    {"e_rendering_intent", Constant(VEZ_e_rendering_intent)},
    {"e_stroke_cs", Constant(VEZ_e_stroke_cs)},
    {"e_stroke_color", Constant(VEZ_e_stroke_color)},
    {"e_fill_cs", Constant(VEZ_e_fill_cs)},
    {"e_fill_color", Constant(VEZ_e_fill_color)},
    {"e_line_width", Constant(VEZ_e_line_width)},
    {"e_line_cap", Constant(VEZ_e_line_cap)},
    {"e_line_join", Constant(VEZ_e_line_join)},
    {"e_flatness", Constant(VEZ_e_flatness)},
    {"e_miter_limit", Constant(VEZ_e_miter_limit)},
    {"e_dash_pattern", Constant(VEZ_e_dash_pattern)},
    {"e_char_spacing", Constant(VEZ_e_char_spacing)},
    {"e_word_spacing", Constant(VEZ_e_word_spacing)},
    {"e_horizontal_scale", Constant(VEZ_e_horizontal_scale)},
    {"e_leading", Constant(VEZ_e_leading)},
    {"e_font", Constant(VEZ_e_font)},
    {"e_font_size", Constant(VEZ_e_font_size)},
    {"e_text_render_mode", Constant(VEZ_e_text_render_mode)},
    {"e_text_rise", Constant(VEZ_e_text_rise)},
    {"e_text_knockout", Constant(VEZ_e_text_knockout)},
    {"e_text_pos_offset", Constant(VEZ_e_text_pos_offset)},
    {"e_opacity_fill", Constant(VEZ_e_opacity_fill)},
    {"e_opacity_stroke", Constant(VEZ_e_opacity_stroke)},
    {"e_alpha_is_shape", Constant(VEZ_e_alpha_is_shape)},
    {"e_soft_mask", Constant(VEZ_e_soft_mask)},
    {"e_smoothnes", Constant(VEZ_e_smoothnes)},
    {"e_auto_stoke_adjust", Constant(VEZ_e_auto_stoke_adjust)},
    {"e_stroke_overprint", Constant(VEZ_e_stroke_overprint)},
    {"e_fill_overprint", Constant(VEZ_e_fill_overprint)},
    {"e_overprint_mode", Constant(VEZ_e_overprint_mode)},
    {"e_transfer_funct", Constant(VEZ_e_transfer_funct)},
    {"e_BG_funct", Constant(VEZ_e_BG_funct)},
    {"e_UCR_funct", Constant(VEZ_e_UCR_funct)},
    {"e_halftone", Constant(VEZ_e_halftone)},
    {"e_null", Constant(VEZ_e_null_attribute)},
};

// Forward serves where the library function can be called as it stands. Handlers are written out
// above where the class of an argument chooses the call, where a record must be checked first, or
// where the answer needs an object made for it. Next, Current and the Get rows are not declared as
// methods in kInterface; the properties lead to them.
constexpr Handler kHandlers[] = {
    {"Destroy", DestroyHeld<VEZ_ElementReader, VEZ_ElementReaderDestroy>},
    {"FormBegin", Forward<VEZ_ElementReaderFormBegin>},
    {"ClearChangeList", Forward<VEZ_ElementReaderClearChangeList>},
    {"Begin", Begin},
    {"End", Forward<VEZ_ElementReaderEnd>},
    {"Next", Next},
    {"Current", Current},
    {"GetFont", Forward<VEZ_ElementReaderGetFont>},
    {"GetXObject", Forward<VEZ_ElementReaderGetXObject>},
    {"GetShading", Forward<VEZ_ElementReaderGetShading>},
    {"GetColorSpace", Forward<VEZ_ElementReaderGetColorSpace>},
    {"GetPattern", Forward<VEZ_ElementReaderGetPattern>},
    {"GetExtGState", Forward<VEZ_ElementReaderGetExtGState>},
    {"IsChanged", Forward<VEZ_ElementReaderIsChanged>},
    {"Type3FontBegin", Type3FontBegin},
    {"PatternBegin", Forward<VEZ_ElementReaderPatternBegin>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// The contract names only a create and a destroy function, none that assigns: a reader is taken
// over, not copied. The tables sit in the unnamed namespace inside plugins, and the using
// directive above is what makes them visible here.
const Class kThisClass = {
    .name = "ElementReader",
    .id = ids::kElementReader,
    .registration_id = "770D2786-F7B0-4E5F-AC8B-666ED9B13F66",
    .contract = TakeOver<VEZ_ElementReader, VEZ_ElementReaderCreate, VEZ_ElementReaderDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
