// A line of extracted text: its words, its style and the line after it. It holds a copy of a small record that
// names its extractor, so it keeps no extractor alive: once that extractor has begun another page or gone, the
// line is no longer valid, and its other members answer VOID.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeEmpty(VEZ_TextLine& line) { vez::Do(VEZ_TextExtractorLineCreate, &line); }

constexpr const char* kInterface[] = {
    "PDFLine",         "GetWord(word_idx:int):PDFWORD",
    "-IsValid:bool",   "-EndsWithHyphen:bool",
    "-FlowID:int",     "-ParagraphID:int",
    "-Style:PDFStyle", "-NextLine:PDFLine",
    "-CurrentNum:int", "-IsSimpleLine:bool",
    "-NumWords:int",   "-FirstWord:PDFWord",
};

constexpr Property kProperties[] = {
    {"EndsWithHyphen", Get<VEZ_TextExtractorLineEndsWithHyphen>},
    {"NumWords", Get<VEZ_TextExtractorLineGetNumWords>},
    {"IsSimpleLine", Get<VEZ_TextExtractorLineIsSimpleLine>},
    {"IsValid", Get<VEZ_TextExtractorLineIsValid>},
    {"FlowID", Get<VEZ_TextExtractorLineGetFlowID>},
    {"CurrentNum", Get<VEZ_TextExtractorLineGetCurrentNum>},
    {"ParagraphID", Get<VEZ_TextExtractorLineGetParagraphID>},
    {"Style", Get<VEZ_TextExtractorLineGetStyle>},
    {"NextLine", Get<VEZ_TextExtractorLineGetNextLine>},
    {"FirstWord", Get<VEZ_TextExtractorLineGetFirstWord>},
};

constexpr Handler kHandlers[] = {
    {"GetWord", Forward<VEZ_TextExtractorLineGetWord>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFLine",
    .id = ids::kPDFLine,
    .registration_id = "FC3AFE70-CA8C-4EBC-96D1-8FF6713E216F",
    .contract = Copy<VEZ_TextLine, MakeEmpty>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
