// The pages that a conversion out writes: all of a document's, or one of them.
#pragma once

#include <mupdf/fitz.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/documents/support.h"
#include "vez/core.h"
#include "vez/pages.h"

namespace quire::engine {

struct PageRange {
  fz_document* doc;  ///< Not owned.
  int first = 0;
  int count = 0;
};

/// Every page of an open document; fails for one without pages.
PageRange AllPages(VEZ_PDFDoc doc);
PageRange AllPages(fz_document* doc);
/// The one page, in its document.
PageRange OnePage(VEZ_Page page);

/// The page's bounds (its crop box, turned as it is shown), y down, and the transform that moves it to the origin.
struct PageFrame {
  float width;
  float height;
  fz_matrix ctm;
};
PageFrame FrameOf(fz_context* ctx, fz_page* page);

/// Throws a `Failure` that says "cannot write 'name': " and why, when nothing can be written there.
void CheckOutput(const std::string& name);

/// What the pages of a conversion drew, each in a buffer, until all are written.
class DrawnPages {
 public:
  /// Takes over `drawn`, which goes with the rest, and at once when it cannot be kept.
  void Add(fz_buffer* drawn);
  /// Writes each page's file (one page: `name`; several: `name_1.ext` and on), beside it and renamed into place.
  void WriteAll(const std::string& name) const;

 private:
  std::vector<HeldBuffer> drawn_;
};

/// Draws every page of `pages` first, `draw(ctx, index)` answering a new buffer inside `Mu`, and only then writes
/// them as `DrawnPages` does: a page that fails to draw leaves every file as it was.
template <typename Draw>
void WritePageFiles(const PageRange& pages, const std::string& name, Draw draw) {
  CheckOutput(name);
  DrawnPages drawn;
  for (int i = 0; i < pages.count; ++i) drawn.Add(Mu([&](fz_context* ctx) { return draw(ctx, pages.first + i); }));
  drawn.WriteAll(name);
}

}  // namespace quire::engine
