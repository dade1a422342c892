// A word of extracted text: its text, box, glyph count and styles, and the word after it in its line. Like a
// line, it holds a copy of a record that names its extractor, and is no longer valid once that extractor has
// begun another page or gone.
#include <string_view>

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeEmpty(VEZ_TextWord& word) { vez::Do(VEZ_TextExtractorWordCreate, &word); }

const VEZ_TextWord* This(const Call& call) { return &call.wrapped<VEZ_TextWord>(); }

/// A new `PDFRect` of the four corners, in the order the library gives them.
void BBox(Call& call) {
  VEZ_Rect rect{};
  call.HandMade(ids::kPDFRect, [&] {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    vez::Do(VEZ_TextExtractorWordGetBBox, This(call), &x1, &y1, &x2, &y2);
    rect = vez::Ask(VEZ_RectInit, x1, y1, x2, y2);
    return &rect;
  });
}

/// The text up to its first NUL; none is the empty text.
void String(Call& call) {
  const uint16_t* text = vez::Ask(VEZ_TextExtractorWordGetString, This(call));
  call.AnswerWide(text ? std::u16string_view(reinterpret_cast<const char16_t*>(text)) : std::u16string_view());
}

constexpr const char* kInterface[] = {
    "PDFWord",           "GetCharStyle(char_idex:int):PDFStyle",
    "-NumGlyphs:int",    "-BBox:PDFRect",
    "-CurrentNum:int",   "-IsValid:bool",
    "-NextWord:PDFWord", "-StringLen:int",
    "-String:String",    "-Style:PDFStyle",
};

constexpr Property kProperties[] = {
    {"NumGlyphs", Get<VEZ_TextExtractorWordGetNumGlyphs>},
    {"BBox", BBox},
    {"IsValid", Get<VEZ_TextExtractorWordIsValid>},
    {"CurrentNum", Get<VEZ_TextExtractorWordGetCurrentNum>},
    {"NextWord", Get<VEZ_TextExtractorWordGetNextWord>},
    {"StringLen", Get<VEZ_TextExtractorWordGetStringLen>},
    {"String", String},
    {"Style", Get<VEZ_TextExtractorWordGetStyle>},
};

constexpr Handler kHandlers[] = {
    {"GetCharStyle", Forward<VEZ_TextExtractorWordGetCharStyle>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFWord",
    .id = ids::kPDFWord,
    .registration_id = "62802384-0C5E-4285-8A31-20499A42D5D9",
    .contract = Copy<VEZ_TextWord, MakeEmpty>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
