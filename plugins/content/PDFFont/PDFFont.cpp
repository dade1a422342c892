// A font of a document: one of the standard 14, or one made from a font file or found by name. Its cell holds a
// font handle, which `SetData` copies into a font of its own; `new` gives the font bound to no object. The
// creating handlers are called on any object and answer a new one; the object called on keeps its font.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

// The empty object handle stands for no object. The result is still a font handle of its own, to
// be destroyed like the others.
void MakeUnbound(VEZ_Font& font) { vez::Do(VEZ_FontCreateFromObj, VEZ_Obj{}, &font); }

/// A font of the copy's own, then named as the given one.
VEZ_Status CopyFont(VEZ_Font* to, const VEZ_Font* from) {
  // The target must exist before it can be assigned to, so an unbound font is made first. If that
  // fails, its status goes back at once and nothing is assigned.
  if (const VEZ_Status status = VEZ_FontCreateFromObj(VEZ_Obj{}, to)) return status;
  // The status is returned, not raised, so the contract that calls this decides what a failure
  // means.
  return VEZ_FontAssign(*to, *from);
}

/// Argument 1: an `SDFDoc` or a `PDFDoc`, either of which leads to a document handle.
VEZ_SDFDoc DocumentAt(const Call& call) {
  // The class is tested before the handle is taken, so that an object of another class is not
  // asked for a document.
  if (!call.IsA(1, ids::kSDFDoc) && !call.IsA(1, ids::kPDFDoc)) Call::Refuse();
  return call.HandleAt<VEZ_SDFDoc>(1);
}

/// Argument 2: an object whose `Pointer` leads to a LOGFONT record. The classes that we know hold other records,
/// smaller ones among them, and are refused; an object of a class that we do not know is taken at its word.
const void* LogFontAt(const Call& call) {
  // An argument that is no object is refused by the first test, and the second is then not made.
  if (!call.IsObject(2) || IsOtherKnown(call, 2, ids::kLOGFONT)) Call::Refuse();
  // The address leads into the argument's own record, which is neither copied nor freed here.
  return call.Pointer(2);
}

// Whatever is not a string, a missing argument or a number alike, gives "Identity-H" without
// complaint. The text is returned by value, and the callers keep it in a local for as long as the
// library needs its characters.
std::string EncodingAt(const Call& call, int n) {
  return call.Is(n, moa::ValueType::kString) ? call.Narrow(n) : std::string("Identity-H");
}

/// Makes the answer a new `PDFFont` that copies `font`, which goes afterwards whatever happens.
void HandFont(const Call& call, VEZ_Font font) { HandCopy<VEZ_FontDestroy>(call, ids::kPDFFont, font); }

// Like the other creating handlers, this reads only its arguments and never the font in the cell,
// which is why the object called on is left as it was.
void Create(Call& call) {
  // An unfit document is refused here, before there is a font to release.
  const VEZ_SDFDoc doc = DocumentAt(call);
  // Left out, the type is Times Roman, as kInterface declares.
  const std::int32_t type = call.Integer(2, VEZ_e_times_roman);
  const bool embed = call.Flag(3, false);
  // Embedding is a separate library function here, not a flag as in the handlers below. Just one
  // of the two is called, so there is a single font to hand on.
  HandFont(call, embed ? vez::Ask(VEZ_FontCreateAndEmbed, doc, type) : vez::Ask(VEZ_FontCreate, doc, type));
}

// There is no subset argument for this kind of font; embed is the last one.
void CreateType1Font(Call& call) {
  const VEZ_SDFDoc doc = DocumentAt(call);
  // A named local, because the library gets only a pointer into it and the text has to last until
  // the call is over.
  const vez::UString path(call.Wide(2));
  const VEZ_Bool embed = call.Flag(3, false);
  HandFont(call, vez::Ask(VEZ_FontCreateType1Font, doc, path.get(), embed));
}

// The two flags have opposite defaults: CreateTrueTypeFont(doc, path) passes embed as off and
// subset as on. Subset is passed on as it is, even when embed is off.
void CreateTrueTypeFont(Call& call) {
  const VEZ_SDFDoc doc = DocumentAt(call);
  const vez::UString path(call.Wide(2));
  const VEZ_Bool embed = call.Flag(3, false);
  const VEZ_Bool subset = call.Flag(4, true);
  HandFont(call, vez::Ask(VEZ_FontCreateTrueTypeFont, doc, path.get(), embed, subset));
}

// Differs from CreateTrueTypeFont only in argument 2, which is a LOGFONT record instead of a path.
// The flags keep their places and defaults.
void CreateTrueTypeFont2(Call& call) {
  const VEZ_SDFDoc doc = DocumentAt(call);
  // Checked after the document and before the library is called, so a refusal of either argument
  // leaves nothing to release.
  const void* logfont = LogFontAt(call);
  const VEZ_Bool embed = call.Flag(3, false);
  const VEZ_Bool subset = call.Flag(4, true);
  HandFont(call, vez::Ask(VEZ_FontCreateTrueTypeFont2, doc, logfont, embed, subset));
}

// The encoding comes last, as argument 5. CreateCIDTrueTypeFont(doc, path, true) gives an embedded
// subset with "Identity-H".
void CreateCIDTrueTypeFont(Call& call) {
  const VEZ_SDFDoc doc = DocumentAt(call);
  const vez::UString path(call.Wide(2));
  const VEZ_Bool embed = call.Flag(3, false);
  const VEZ_Bool subset = call.Flag(4, true);
  // Must stay a named local: the pointer from c_str below is good only while this string lives.
  const std::string encoding = EncodingAt(call, 5);
  HandFont(call, vez::Ask(VEZ_FontCreateCIDTrueTypeFont, doc, path.get(), embed, subset, encoding.c_str()));
}

// Takes its font from a LOGFONT record, as CreateTrueTypeFont2 does, and its encoding from
// argument 5, as CreateCIDTrueTypeFont does.
void CreateCIDTrueTypeFont2(Call& call) {
  const VEZ_SDFDoc doc = DocumentAt(call);
  const void* logfont = LogFontAt(call);
  const VEZ_Bool embed = call.Flag(3, false);
  const VEZ_Bool subset = call.Flag(4, true);
  const std::string encoding = EncodingAt(call, 5);
  HandFont(call, vez::Ask(VEZ_FontCreateCIDTrueTypeFont2, doc, logfont, embed, subset, encoding.c_str()));
}

/// A new `PDFFont`, made before the descendant is asked for.
void Descendant(Call& call) {
  // Outside the callback, since its address is used after the callback has returned and the handle
  // is destroyed at the end.
  VEZ_Font descendant{};
  // With the object made first, a failure to make it comes while there is no descendant font to
  // release yet.
  call.HandMade(ids::kPDFFont, [&] {
    descendant = vez::Ask(VEZ_FontGetDescendant, call.wrapped<VEZ_Font>());
    return &descendant;
  });
  // Releases only the handle fetched here; the answered object has a font of its own through the
  // class's copying contract.
  VEZ_FontDestroy(descendant);
}

/// A text of the library's, "" for none.
template <VEZ_Status (*get)(VEZ_Font, const char**)>
void Text(Call& call) {
  // The pointer is not freed here, and it is null where the library has no such text.
  const char* text = vez::Ask(get, call.wrapped<VEZ_Font>());
  call.AnswerNarrow(text ? text : "");
}

// Where a declaration takes two lines, the strings have no comma between them and join into one
// entry; a comma there would split it into two broken ones. Each creating method is declared once
// for a PDFDoc and once for an SDFDoc, and DocumentAt accepts both in the one handler.
constexpr const char* kInterface[] = {
    "PDFFont",
    "CreateCIDTrueTypeFont(doc:PDFDoc, fontPath:STRING, embed:bool=false, subset:bool=true, "
    "encoding:STRING=\"Identity-H\"):PDFFont",
    "CreateCIDTrueTypeFont(doc:SDFDoc, fontPath:STRING, embed:bool=false, subset:bool=true, "
    "encoding:STRING=\"Identity-H\"):PDFFont",
    "CreateCIDTrueTypeFont2(doc:PDFDoc, font:LOGFONT, embed:bool=false, subset:bool=true, "
    "encoding:STRING=\"Identity-H\"):PDFFont",
    "CreateCIDTrueTypeFont2(doc:SDFDoc, font:LOGFONT, embed:bool=false, subset:bool=true, "
    "encoding:STRING=\"Identity-H\"):PDFFont",
    "CreateType1Font(doc:PDFDoc, fontPath:STRING, embed:bool=false):PDFFont",
    "CreateType1Font(doc:SDFDoc, fontPath:STRING, embed:bool=false):PDFFont",
    "CreateTrueTypeFont(doc:PDFDoc, fontPath:STRING, embed:bool=false, subset:bool=true):PDFFont",
    "CreateTrueTypeFont(doc:SDFDoc, fontPath:STRING, embed:bool=false, subset:bool=true):PDFFont",
    "CreateTrueTypeFont2(doc:PDFDoc, font:LOGFONT, embed:bool=false, subset:bool=true):PDFFont",
    "CreateTrueTypeFont2(doc:SDFDoc, font:LOGFONT, embed:bool=false, subset:bool=true):PDFFont",
    "Create(doc:PDFDoc, type:enum StandardType1Font=e_times_roman, embed:bool=false):PDFFont",
    "Create(doc:SDFDoc, type:enum StandardType1Font=e_times_roman, embed:bool=false):PDFFont",
    "Destroy():void",
    "-Descendant:PDFFont",
    "-IsCFF:BOOL",
    "-IsEmbedded:BOOL",
    "-StandardType1FontType:INT",
    "-Descent:FLOAT",
    "-Ascent:FLOAT",
    "-MissingWidth:FLOAT",
    "-MaxWidth:FLOAT",
    "-IsAllCap:BOOL",
    "-IsForceBold:BOOL",
    "-IsHorizontalMode:BOOL",
    "-IsItalic:BOOL",
    "-IsSymbolic:BOOL",
    "-IsSerif:BOOL",
    "-IsFixedWidth:BOOL",
    "-Name:STRING",
    "-FamilyName:STRING",
    "-Type:TYPE",
    "-IsSimple:BOOL",
    "-e_Type1:enum Type",
    "-e_TrueType:enum Type",
    "-e_MMType1:enum Type",
    "-e_Type3:enum Type",
    "-e_Type0:enum Type",
    "-e_CIDType0:enum Type",
    "-e_CIDType2:enum Type",
    "-e_times_roman:enum StandardType1Font",
    "-e_times_bold:enum StandardType1Font",
    "-e_times_italic:enum StandardType1Font",
    "-e_times_bold_italic:enum StandardType1Font",
    "-e_helvetica:enum StandardType1Font",
    "-e_helvetica_bold:enum StandardType1Font",
    "-e_helvetica_oblique:enum StandardType1Font",
    "-e_helvetica_bold_oblique:enum StandardType1Font",
    "-e_courier:enum StandardType1Font",
    "-e_courier_bold:enum StandardType1Font",
    "-e_courier_oblique:enum StandardType1Font",
    "-e_courier_bold_oblique:enum StandardType1Font",
    "-e_symbol:enum StandardType1Font",
    "-e_zapf_dingbats:enum StandardType1Font",
    "-e_null:enum StandardType1Font",
};

// No row here goes through kHandlers. Descendant has its own function because it answers an object
// and must release a handle, and the two names use Text to turn a null into "". The name e_null
// stands for VEZ_e_null_font in this class.
constexpr Property kProperties[] = {
    {"Descendant", Descendant},
    {"Type", Get<VEZ_FontGetType>},
    {"IsSimple", Get<VEZ_FontIsSimple>},
    {"IsCFF", Get<VEZ_FontIsCFF>},
    {"IsEmbedded", Get<VEZ_FontIsEmbedded>},
    {"IsAllCap", Get<VEZ_FontIsAllCap>},
    {"IsForceBold", Get<VEZ_FontIsForceBold>},
    {"IsHorizontalMode", Get<VEZ_FontIsHorizontalMode>},
    {"IsItalic", Get<VEZ_FontIsItalic>},
    {"IsSymbolic", Get<VEZ_FontIsSymbolic>},
    {"IsSerif", Get<VEZ_FontIsSerif>},
    {"IsFixedWidth", Get<VEZ_FontIsFixedWidth>},
    {"Name", Text<VEZ_FontGetName>},
    {"FamilyName", Text<VEZ_FontGetFamilyName>},
    {"StandardType1FontType", Get<VEZ_FontGetStandardType1FontType>},
    {"Descent", Get<VEZ_FontGetDescent>},
    {"Ascent", Get<VEZ_FontGetAscent>},
    {"MissingWidth", Get<VEZ_FontGetMissingWidth>},
    {"MaxWidth", Get<VEZ_FontGetMaxWidth>},
    {"e_Type1", Constant(VEZ_e_Type1)},
    {"e_TrueType", Constant(VEZ_e_TrueType)},
    {"e_MMType1", Constant(VEZ_e_MMType1)},
    {"e_Type3", Constant(VEZ_e_Type3)},
    {"e_Type0", Constant(VEZ_e_Type0)},
    {"e_CIDType0", Constant(VEZ_e_CIDType0)},
    {"e_CIDType2", Constant(VEZ_e_CIDType2)},
    {"e_times_roman", Constant(VEZ_e_times_roman)},
    {"e_times_bold", Constant(VEZ_e_times_bold)},
    {"e_times_italic", Constant(VEZ_e_times_italic)},
    {"e_times_bold_italic", Constant(VEZ_e_times_bold_italic)},
    {"e_helvetica", Constant(VEZ_e_helvetica)},
    {"e_helvetica_bold", Constant(VEZ_e_helvetica_bold)},
    {"e_helvetica_oblique", Constant(VEZ_e_helvetica_oblique)},
    {"e_helvetica_bold_oblique", Constant(VEZ_e_helvetica_bold_oblique)},
    {"e_courier", Constant(VEZ_e_courier)},
    {"e_courier_bold", Constant(VEZ_e_courier_bold)},
    {"e_courier_oblique", Constant(VEZ_e_courier_oblique)},
    {"e_courier_bold_oblique", Constant(VEZ_e_courier_bold_oblique)},
    {"e_symbol", Constant(VEZ_e_symbol)},
    {"e_zapf_dingbats", Constant(VEZ_e_zapf_dingbats)},
    {"e_null", Constant(VEZ_e_null_font)},
};

// The creating rows all end in HandFont, which gives the answer a copy and destroys the font that
// was made. Destroy is the one row that acts on the cell's own font.
constexpr Handler kHandlers[] = {
    {"Create", Create},
    {"CreateType1Font", CreateType1Font},
    {"CreateCIDTrueTypeFont2", CreateCIDTrueTypeFont2},
    {"CreateCIDTrueTypeFont", CreateCIDTrueTypeFont},
    {"CreateTrueTypeFont", CreateTrueTypeFont},
    {"CreateTrueTypeFont2", CreateTrueTypeFont2},
    {"Destroy", DestroyHeld<VEZ_Font, VEZ_FontDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// The contract gets three functions: MakeUnbound supplies the font of a new object, CopyFont fills
// a cell from another font, and VEZ_FontDestroy releases either. Since each cell has a handle of
// its own, destroying one object's font does not release another's handle.
const Class kThisClass = {
    .name = "PDFFont",
    .id = ids::kPDFFont,
    .registration_id = "EF4ABDEF-E0FD-4F7F-B3A3-9D2BDD0649B6",
    .contract = Copy<VEZ_Font, MakeUnbound, CopyFont, VEZ_FontDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
