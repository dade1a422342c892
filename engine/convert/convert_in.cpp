// Files into documents: XPS, and whatever else converts without a printer driver, appended page by page.
#include <string>

#include "engine/convert/sources.h"
#include "engine/core/trap.h"
#include "vez/convert.h"

namespace quire::engine {
namespace {

void Append(VEZ_PDFDoc doc, const InputFile& input) {
  Document& target = OpenDocument(doc);
  const SourceDocument source(input);
  try {
    AppendPages(target, source.get());
  } catch (const Failure& failure) {
    throw Failure("cannot convert '" + input.path + "': " + failure.what());
  }
}

}  // namespace

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ConvertFromXps(VEZ_PDFDoc doc, VEZ_UString path) {
  return Trap(__func__, [&] {
    InputFile input = ReadInput(path);
    // The caller says what it is: a package that is damaged is then told as such.
    if (input.format != Format::kXps && !(input.bytes.size() > 4 && input.bytes[0] == 'P' && input.bytes[1] == 'K')) {
      throw Failure("cannot convert '" + input.path + "': it is no XPS document");
    }
    input.format = Format::kXps;
    input.magic = "xps";
    Append(doc, input);
  });
}

VEZ_Status VEZ_ConvertToPdf(VEZ_PDFDoc doc, VEZ_UString path) {
  return Trap(__func__, [&] { Append(doc, ReadInput(path)); });
}

VEZ_Status VEZ_ConvertRequiresPrinter(VEZ_UString path, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = ReadInput(path).format == Format::kOther; });
}
}  // extern "C"
