// Conversions between documents and other formats. The object holds nothing of its own: each handler takes the
// document, page, file names and options it is given, makes one library call and forgets them.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/filter_family.h"
#include "plugins/own_dictionary.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The dictionary that argument `n` leads to, or, when it gives none, an empty one of its own for the call.
class Options {
 public:
  Options(const Call& call, int n) : dict_(call.OptionalHandleAt<VEZ_Obj>(n)) {
    if (dict_.id) return;
    own_dictionary::Make(own_);
    dict_ = own_.dict;
  }
  ~Options() { own_dictionary::Release(&own_); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  VEZ_Obj get() const { return dict_; }

 private:
  VEZ_Obj dict_;
  OwnDictionary own_{};
};

/// (doc or page, name): the object first, which the call needs.
template <typename Held, auto convert>
void ToFile(Call& call) {
  const Held held = call.HandleAt<Held>(1);
  vez::Check(convert(held, TextAt(call, 2).get()));
}

/// (doc or page, name, opts).
template <typename Held, auto convert>
void ToFileWithOptions(Call& call) {
  const Held held = call.HandleAt<Held>(1);
  const vez::UString name = TextAt(call, 2);
  const Options options(call, 3);
  vez::Check(convert(held, name.get(), options.get()));
}

/// (input name, output name, opts) when argument 1 is a string; else (doc, name, opts).
template <auto from_document, auto from_file>
void ToPackage(Call& call) {
  if (call.Is(1, moa::ValueType::kString)) {
    const vez::UString input = TextAt(call, 1), output = TextAt(call, 2);
    const Options options(call, 3);
    vez::Check(from_file(input.get(), output.get(), options.get()));
  } else {
    ToFileWithOptions<VEZ_PDFDoc, from_document>(call);
  }
}

/// (input name, opts) or (doc, opts): a new `Filter` that owns the package.
void ToXodFilter(Call& call) {
  filters::Pair pair{{}, true};
  if (call.Is(1, moa::ValueType::kString)) {
    const vez::UString input = TextAt(call, 1);
    const Options options(call, 2);
    vez::Check(VEZ_ConvertFileToXodStream(input.get(), options.get(), &pair.filter));
  } else {
    const auto doc = call.HandleAt<VEZ_PDFDoc>(1);
    const Options options(call, 2);
    vez::Check(VEZ_ConvertToXodStream(doc, options.get(), &pair.filter));
  }
  call.Hand(ids::kFilter, &pair);
  filters::Release(pair);  // Unless the new object took it over.
}

void RequiresPrinter(Call& call) {
  VEZ_Bool required = 0;
  vez::Check(VEZ_ConvertRequiresPrinter(TextAt(call, 1).get(), &required));
  call.AnswerBool(required != 0);
}

constexpr const char* kInterface[] = {
    "Convert",
    "FromXps(in_pdfdoc:PDFDoc, in_filename:STRING):void",
    "FromEmf(in_pdfdoc:PDFDoc, in_filename:STRING):void",
    "ToEmf(in_pdfdoc:PDFDoc, in_filename:STRING):void",
    "ToEmfPage(page:Page, in_filename:STRING):void",
    "ToSvg(in_pdfdoc:PDFDoc, in_filename:STRING, in_options:SVGOutputOptions):void",
    "ToSvgPage(page:Page, in_filename:STRING, in_options:SVGOutputOptions):void",
    "ToXps(in_pdfdoc:PDFDoc,in_filename:STRING, in_options:XPSOutputOptions):void",
    "ToXps(in_inputFilename:STRING,in_outputFilename:STRING, in_options:XPSOutputOptions):void",
    "ToXod(in_pdfdoc:PDFDoc,in_filename:STRING, in_options:XODOutputOptions):void",
    "ToXod(in_inputFilename:STRING,in_outputFilename:STRING, in_options:XODOutputOptions):void",
    "ToXodFilter(in_pdfdoc:PDFDoc, in_options:XODOutputOptions):Filter",
    "ToXodFilter(in_filename:STRING, in_options:XODOutputOptions):Filter",
    "ToPdf(in_pdfdoc:PDFDoc, in_filename:STRING):void",
    "RequiresPrinter(in_filename:STRING):bool",
};

constexpr Handler kHandlers[] = {
    {"FromXps", ToFile<VEZ_PDFDoc, VEZ_ConvertFromXps>},
    {"FromEmf", ToFile<VEZ_PDFDoc, VEZ_ConvertFromEmf>},
    {"ToEmf", ToFile<VEZ_PDFDoc, VEZ_ConvertDocToEmf>},
    {"ToEmfPage", ToFile<VEZ_Page, VEZ_ConvertPageToEmf>},
    {"ToSvg", ToFileWithOptions<VEZ_PDFDoc, VEZ_ConvertDocToSvgWithOptions>},
    {"ToSvgPage", ToFileWithOptions<VEZ_Page, VEZ_ConvertPageToSvgWithOptions>},
    {"ToXps", ToPackage<VEZ_ConvertToXps, VEZ_ConvertFileToXps>},
    {"ToXod", ToPackage<VEZ_ConvertToXod, VEZ_ConvertFileToXod>},
    {"ToXodFilter", ToXodFilter},
    {"ToPdf", ToFile<VEZ_PDFDoc, VEZ_ConvertToPdf>},
    {"RequiresPrinter", RequiresPrinter},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Convert",
    .id = ids::kConvert,
    .registration_id = "000F5FFB-06BC-45C7-A03F-6B1772C90C50",
    .contract = NoField(),
    .interface = kInterface,
    .common_lines = kCommonLinesWithoutPointers,
    .common_properties = CommonProperties::kWithoutPointers,
    .handlers = kHandlers,
};

}  // namespace quire::frame
