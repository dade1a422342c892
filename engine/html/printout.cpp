// A PDF that the browser printed, and the outline of headings that it made.
#include <string>
#include <vector>

#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

/// Outlines are walked no deeper and no longer than this, whatever a file says.
constexpr int kMostItems = 10000;

// What all levels of the recursion share. `seen` counts items over the whole walk, so a chain of
// Next or First that loops back still ends.
struct Walk {
  const Printout& printout;
  int depth;
  std::vector<Heading>& headings;
  int seen = 0;
};

// Siblings are taken in a loop and children by recursion, which gives the headings in document
// order and keeps the stack no deeper than `depth`.
void WalkItems(Walk& walk, pdf_obj* item, int level) {
  for (; item && walk.seen < kMostItems; item = Get(item, PDF_NAME(Next))) {
    ++walk.seen;
    Heading heading;
    heading.level = level;
    const char* title = nullptr;
    const bool placed = Mu([&](fz_context* ctx) {
      title = pdf_dict_get_text_string(ctx, item, PDF_NAME(Title));
      pdf_obj* dest = pdf_dict_get(ctx, item, PDF_NAME(Dest));
      // The target may stand in the item itself or in its action, and may be a name to look up,
      // whose result may be a dictionary that holds the array under D.
      if (!dest) dest = pdf_dict_getp(ctx, item, "A/D");
      if (pdf_is_name(ctx, dest) || pdf_is_string(ctx, dest)) dest = pdf_lookup_dest(ctx, walk.printout.pdf(), dest);
      if (pdf_is_dict(ctx, dest)) dest = pdf_dict_get(ctx, dest, PDF_NAME(D));
      if (!pdf_is_array(ctx, dest)) return false;
      heading.page = pdf_lookup_page_number(ctx, walk.printout.pdf(), pdf_array_get(ctx, dest, 0));
      // Positions 2 and 3 are left and top in [page /XYZ left top zoom]; a missing entry reads as
      // 0.
      heading.x = pdf_to_real(ctx, pdf_array_get(ctx, dest, 2));
      heading.y = pdf_to_real(ctx, pdf_array_get(ctx, dest, 3));
      return heading.page >= 0;
    });
    if (placed) {
      heading.title = title ? title : "";
      walk.headings.push_back(std::move(heading));
    }
    // Children are visited even when the item itself had no usable target and was left out.
    if (level < walk.depth) WalkItems(walk, Get(item, PDF_NAME(First)), level + 1);
  }
}

}  // namespace

// When a constructor throws, the destructor does not run, so both failure paths drop the document
// themselves.
Printout::Printout(const std::string& bytes) {
  pdf_ = OpenPdfBytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
  try {
    pages_ = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, pdf_); });
  } catch (...) {
    pdf_drop_document(Context(), pdf_);
    throw;
  }
  if (pages_ < 1) {
    pdf_drop_document(Context(), pdf_);
    throw Failure("the browser printed no page");
  }
}

Printout::~Printout() { pdf_drop_document(Context(), pdf_); }

std::vector<Heading> Printout::Headings(int depth) const {
  std::vector<Heading> headings;
  Walk walk{*this, depth, headings};
  // Without an outline this is null, and the walk ends before its first step.
  pdf_obj* first =
      Mu([&](fz_context* ctx) { return pdf_dict_getp(ctx, pdf_trailer(ctx, pdf_), "Root/Outlines/First"); });
  WalkItems(walk, first, 1);
  return headings;
}

}  // namespace quire::engine::html
