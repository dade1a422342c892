// A metafile drawn into a new document as a page. A metafile that fails leaves the document as it was; one that
// draws writes back as a metafile, which draws again.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/scratch.h"
#include "vez/vez.h"

namespace {

using quire::fuzz::Expect;
using quire::fuzz::Scratch;

/// Draws `file` into a new document; false when it fails. Either way the document holds what it must.
bool Draw(const Scratch& scratch, const char* file, const char* written = nullptr) {
  VEZ_PDFDoc doc{};
  Expect(VEZ_PDFDocCreate(&doc) == 0, "no document can be made");
  const bool drawn = VEZ_ConvertFromEmf(doc, scratch.Path(file).get()) == 0;
  std::int32_t pages = -1;
  Expect(VEZ_PDFDocGetPageCount(doc, &pages) == 0 && pages == (drawn ? 1 : 0), "a metafile left pages behind");
  const bool saved = drawn && written && VEZ_ConvertDocToEmf(doc, scratch.Path(written).get()) == 0;
  VEZ_PDFDocDestroy(doc);
  Expect(!written || saved == drawn, "a page drawn from a metafile cannot be written as one");
  return drawn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  scratch.Write("input.emf", data, size);
  if (!Draw(scratch, "input.emf", "written.emf")) return 0;
  Expect(Draw(scratch, "written.emf"), "a metafile that was written does not draw");
  return 0;
}
