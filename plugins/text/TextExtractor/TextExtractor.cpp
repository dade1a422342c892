// The text of one page at a time: `Begin` reads a page, then the text is read as a whole, as XML, or line by line
// from `FirstLine`. The object owns its extractor: `SetData` takes over the one that it is given, and `new` holds
// one that has read nothing.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The page (needed), then a clip rectangle and the flags, each only when given as what it must be.
void Begin(Call& call) {
  if (!call.IsObject(1)) Call::Refuse();
  const VEZ_Page page = vez::Ask(VEZ_PageCopy, call.HandleAt<VEZ_Page>(1));
  const VEZ_Rect* clip = call.IsObject(2) ? &Record<VEZ_Rect>(call, 2) : nullptr;
  vez::Do(VEZ_TextExtractorBegin, call.wrapped<VEZ_TextExtractor>(), page, clip,
          static_cast<uint32_t>(call.Integer(3)));
}

constexpr const char* kInterface[] = {
    "TextExtractor",
    "Begin(page:Page,cliprect:PDFRect=NULL, flags:uint=0):void",
    "GetAsText(dehyphen:bool=true):STRING",
    "GetAsXML(xml_output_flags:uint=0):STRING",
    "Destroy():void",
    "-WordCount:uint",
    "-NumLines:uint",
    "-FirstLine:PDFLine",
    "-e_no_ligature_exp:enum ProcessingFlags",
    "-e_no_dup_remove:enum ProcessingFlags",
    "-e_punct_break:enum ProcessingFlags",
    "-e_remove_hidden_text:enum ProcessingFlags",
    "-e_no_invisible_text:enum ProcessingFlags",
    "-e_words_as_elements:XMLOutputFlags",
    "-e_output_bbox:XMLOutputFlags",
    "-e_output_style_info:XMLOutputFlags",
};

constexpr Property kProperties[] = {
    {"WordCount", Get<VEZ_TextExtractorGetWordCount>},
    {"NumLines", Get<VEZ_TextExtractorGetNumLines>},
    {"FirstLine", Get<VEZ_TextExtractorGetFirstLine>},
    {"e_no_ligature_exp", Constant(VEZ_e_no_ligature_exp)},
    {"e_no_dup_remove", Constant(VEZ_e_no_dup_remove)},
    {"e_punct_break", Constant(VEZ_e_punct_break)},
    {"e_remove_hidden_text", Constant(VEZ_e_remove_hidden_text)},
    {"e_no_invisible_text", Constant(VEZ_e_no_invisible_text)},
    {"e_words_as_elements", Constant(VEZ_e_words_as_elements)},
    {"e_output_bbox", Constant(VEZ_e_output_bbox)},
    {"e_output_style_info", Constant(VEZ_e_output_style_info)},
};

constexpr Handler kHandlers[] = {
    {"Begin", Begin},
    {"GetAsText", Forward<VEZ_TextExtractorGetAsText, 1>},
    {"GetAsXML", Forward<VEZ_TextExtractorGetAsXML>},
    {"Destroy", DestroyHeld<VEZ_TextExtractor, VEZ_TextExtractorDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "TextExtractor",
    .id = ids::kTextExtractor,
    .registration_id = "4188CF59-D1F8-4DDF-ABDD-47C3D59B0499",
    .contract = TakeOver<VEZ_TextExtractor, VEZ_TextExtractorCreate, VEZ_TextExtractorDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
