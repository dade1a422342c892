// An XFDF file imported into a new FDF document, its fields walked, and the document written back as XFDF. What
// the import takes must write back whole, and what that writes must import and write again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.h"
#include "fuzz/scratch.h"
#include "vez/vez.h"

namespace {

using quire::fuzz::Expect;
using quire::fuzz::Scratch;

/// Imports `from` and writes it to `to`; answers how many fields the import made, or -1 when it refuses the file.
int Import(const Scratch& scratch, const std::string& from, const std::string& to) {
  VEZ_FDFDoc doc{};
  if (VEZ_FDFDocCreateFromXFDF(scratch.Path(from).get(), &doc) != 0) return -1;
  int count = 0;
  VEZ_Iterator fields{};
  if (VEZ_FDFDocGetFieldIteratorBegin(doc, &fields) == 0) {
    for (VEZ_Bool more = 0; VEZ_IteratorHasNext(fields, &more) == 0 && more; VEZ_IteratorNext(fields)) {
      const void* current = nullptr;
      Expect(VEZ_IteratorCurrent(fields, &current) == 0 && current, "a field of the import cannot be walked to");
      VEZ_UString name{};
      Expect(VEZ_FDFFieldGetName(static_cast<const VEZ_FDFField*>(current), &name) == 0, "a field has no name");
      VEZ_UStringDestroy(name);
      ++count;
    }
    VEZ_IteratorDestroy(fields);
  }
  const VEZ_Status saved = VEZ_FDFDocSaveAsXFDF(doc, scratch.Path(to).get());
  VEZ_FDFDocDestroy(doc);
  Expect(saved == 0, "an imported document cannot be written as XFDF");
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  scratch.Write("input.xfdf", data, size);
  const int count = Import(scratch, "input.xfdf", "first.xfdf");
  if (count < 0) return 0;
  Expect(Import(scratch, "first.xfdf", "second.xfdf") == count, "XFDF loses fields on its way through");
  Expect(scratch.Read("first.xfdf") == scratch.Read("second.xfdf"), "XFDF changes on its second way through");
  return 0;
}
