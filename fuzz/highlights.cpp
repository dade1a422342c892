// A highlights file loaded; what loads must save, and what that saves must load and save again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.h"
#include "fuzz/scratch.h"
#include "vez/vez.h"

namespace {

using quire::fuzz::Expect;
using quire::fuzz::Scratch;

/// Loads `from` and saves it to `to`; false when the load refuses it.
bool Load(const Scratch& scratch, const std::string& from, const std::string& to) {
  VEZ_Highlights highlights{};
  Expect(VEZ_HighlightsCreate(&highlights) == 0, "no highlights can be made");
  const bool loaded = VEZ_HighlightsLoad(highlights, scratch.Path(from).get()) == 0;
  const bool saved = loaded && VEZ_HighlightsSave(highlights, scratch.Path(to).get()) == 0;
  VEZ_HighlightsDestroy(highlights);
  Expect(saved == loaded, "loaded highlights cannot be saved");
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  scratch.Write("input.txt", data, size);
  if (!Load(scratch, "input.txt", "first.txt")) return 0;
  Expect(Load(scratch, "first.txt", "second.txt"), "saved highlights do not load");
  Expect(scratch.Read("first.txt") == scratch.Read("second.txt"), "highlights change on their second way through");
  return 0;
}
