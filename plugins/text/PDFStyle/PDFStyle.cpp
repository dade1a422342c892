// The style of a line, a word or a character of extracted text: the font, its name and size, its weight, slant
// and serifs. It holds a record that names its extractor, and is no longer valid once that extractor has begun
// another page or gone. It has no handlers of its own.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeEmpty(VEZ_TextStyle& style) { vez::Do(VEZ_TextExtractorStyleCreate, &style); }

constexpr const char* kInterface[] = {
    "PDFStyle", "-Font:SDFObj", "-FontName:STRING", "-FontSize:FLOAT", "-Weight:int", "-IsItalic:bool", "-IsSerif:bool",
};

constexpr Property kProperties[] = {
    {"Font", Get<VEZ_TextExtractorStyleGetFont>},         {"FontName", Get<VEZ_TextExtractorStyleGetFontName>},
    {"FontSize", Get<VEZ_TextExtractorStyleGetFontSize>}, {"Weight", Get<VEZ_TextExtractorStyleGetWeight>},
    {"IsItalic", Get<VEZ_TextExtractorStyleIsItalic>},    {"IsSerif", Get<VEZ_TextExtractorStyleIsSerif>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFStyle",
    .id = ids::kPDFStyle,
    .registration_id = "377668AA-915F-4E4A-8DA9-53F2E2F82DFF",
    .contract = Copy<VEZ_TextStyle, MakeEmpty, VEZ_TextExtractorStyleCopy>(),
    .interface = kInterface,
    .properties = kProperties,
};

}  // namespace quire::frame
