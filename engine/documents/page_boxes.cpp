// A page's boxes as readers take them, the box of what it paints, and scaling the whole page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"

namespace quire::engine {
namespace {

// Answers a page's boxes with the fallbacks and cuts that readers apply, writes boxes, measures
// what the content paints and scales the page. Reading goes from GivenBox, which takes the stored
// array, to BoxAsRead, which fills in and cuts it; setting goes through SetBox to PutBox, which
// writes to the page's own dictionary. Scaling starts from the stored boxes, not the cut ones, and
// then applies the same factor to the content and the annotations so that they stay in step.
struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  // Written as a negated test so that a box with a NaN corner counts as empty too, as does one
  // with no width or no height.
  bool empty() const { return !(x2 > x1 && y2 > y1); }
  double width() const { return x2 - x1; }
  double height() const { return y2 - y1; }
};

/// What readers take for a page without a media box of its own: US Letter.
constexpr Box kLetter{0, 0, 612, 792};

/// A box as the page's dictionary (or, for the media and crop boxes, a node above it) gives it, normalised.
struct Given {
  // Kept apart from the box, because a stored box can itself be empty: [0 0 0 0] is found and
  // empty.
  bool found = false;
  Box box;
};

pdf_obj* KeyOf(int32_t which) {
  switch (which) {
    case VEZ_e_media: return PDF_NAME(MediaBox);
    case VEZ_e_crop: return PDF_NAME(CropBox);
    case VEZ_e_bleed: return PDF_NAME(BleedBox);
    case VEZ_e_trim: return PDF_NAME(TrimBox);
    case VEZ_e_art: return PDF_NAME(ArtBox);
    // Callers also use this throw as a check of the box number, ignoring the key.
    default: throw Failure("there is no page box " + std::to_string(which) + ": e_media to e_art are 0 to 4");
  }
}

Given GivenBox(const Page& page, int32_t which) {
  pdf_obj* key = KeyOf(which);
  return Mu([&](fz_context* ctx) {
    Given given;
    pdf_obj* array = which == VEZ_e_media || which == VEZ_e_crop ? InheritedEntry(ctx, page.dict, key)
                                                                 : pdf_dict_get(ctx, page.dict, key);
    // An array of the wrong length, or below one with an item that is no number, is treated as if
    // no box were given.
    if (!pdf_is_array(ctx, array) || pdf_array_len(ctx, array) != 4) return given;
    double v[4];
    for (int i = 0; i < 4; ++i) {
      pdf_obj* item = pdf_array_get(ctx, array, i);
      if (!pdf_is_number(ctx, item)) return given;
      v[i] = NumberOf(ctx, item);
    }
    given.found = true;
    // PDF allows any two opposite corners: [612 792 0 0] becomes 0, 0, 612, 792.
    given.box = {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    return given;
  });
}

Box Intersection(const Box& a, const Box& b) {
  // Boxes that do not meet give crossed edges, which empty() reports: x from 0 to 100 and x from
  // 200 to 300 give x1 = 200 and x2 = 100.
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

/// The box as readers take it: see `EffectiveBox`.
Box BoxAsRead(const Page& page, int32_t which) {
  const Given media = GivenBox(page, VEZ_e_media);
  // A media box without area is replaced as a missing one is, so the boxes cut against it below
  // have something to lie in.
  const Box media_box = media.found && !media.box.empty() ? media.box : kLetter;
  if (which == VEZ_e_media) return media_box;
  const Given given = GivenBox(page, which);
  // The bleed, trim and art boxes fall back on the crop box, and the crop box on the media box.
  // The call goes one level deep, since for the crop box the first branch is taken.
  const Box fallback = which == VEZ_e_crop ? media_box : BoxAsRead(page, VEZ_e_crop);
  if (!given.found) return fallback;
  // With a media box of 0, 0, 612, 792, a trim box of -10, -10, 600, 800 is read as 0, 0, 600,
  // 792. One wholly outside leaves nothing and gives way to the fallback.
  const Box cut = Intersection(given.box, media_box);
  return cut.empty() ? fallback : cut;
}

VEZ_Rect RectOf(const Box& box) { return VEZ_Rect{box.x1, box.y1, box.x2, box.y2, {}, 0}; }

void CheckRect(const VEZ_Rect* rect) {
  if (!rect) throw Failure("no rectangle was given");
  for (const double value : {rect->x1, rect->y1, rect->x2, rect->y2}) Storable(value);
}

void PutBox(const Page& page, int32_t which, const Box& box) {
  pdf_obj* key = KeyOf(which);
  Mu([&](fz_context* ctx) {
    // A fresh array replaces the old one instead of being edited in place, as the old one may be
    // inherited or shared with another page. The dictionary owns it, so it is not dropped here.
    pdf_obj* array = pdf_dict_put_array(ctx, page.dict, key, 4);
    for (const double value : {box.x1, box.y1, box.x2, box.y2}) pdf_array_push_drop(ctx, array, NewNumber(ctx, value));
  });
}

void SetBox(VEZ_Page page, int32_t which, const VEZ_Rect* rect) {
  const Page& found = Lookup(page);
  CheckRect(rect);
  KeyOf(which);
  // The caller's corners may come in any order; they are stored with the lower left one first.
  PutBox(found, which,
         {std::min(rect->x1, rect->x2), std::min(rect->y1, rect->y2), std::max(rect->x1, rect->x2),
          std::max(rect->y1, rect->y2)});
}

/// The box, in the page's own space, of what its content paints, clipping taken into account.
Box PaintedBox(const Page& page) {
  // Asked for before any MuPDF resource is taken, as it throws for a page that is in no page tree.
  const int index = page.Index();
  const fz_rect painted = Mu([&](fz_context* ctx) {
    pdf_page* loaded = nullptr;
    fz_device* device = nullptr;
    fz_rect bounds = fz_empty_rect;
    // fz_try is built on setjmp: without fz_var, values set inside it could be lost after an
    // error, and the cleanup would miss what was loaded.
    fz_var(loaded);
    fz_var(device);
    fz_var(bounds);
    fz_try(ctx) {
      loaded = pdf_load_page(ctx, page.document.pdf, index);
      CheckContentSize(ctx, loaded);
      fz_rect mediabox;
      fz_matrix ctm;
      pdf_page_transform(ctx, loaded, &mediabox, &ctm);
      device = fz_new_bbox_device(ctx, &bounds);
      // The page's transform undone: the device sees the page's own coordinates.
      pdf_run_page_contents(ctx, loaded, device, fz_invert_matrix(ctm), nullptr);
      fz_close_device(ctx, device);
    }
    fz_always(ctx) {
      // Runs after success and failure alike. Dropping null does nothing, so it does not matter
      // how far the block above came.
      fz_drop_device(ctx, device);
      fz_drop_page(ctx, reinterpret_cast<fz_page*>(loaded));
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return bounds;
  });
  // A page that paints nothing, or whose bounds are infinite, answers 0, 0, 0, 0.
  if (fz_is_empty_rect(painted) || fz_is_infinite_rect(painted)) return {};
  return {painted.x0, painted.y0, painted.x1, painted.y1};
}

// Scaling.

/// Multiplies every number of an array, and of the arrays inside it: an array that holds itself is scaled once,
/// and arrays are followed no deeper than an ink list's points lie.
void ScaleNumbers(fz_context* ctx, pdf_obj* array, double factor, pdf_cycle_list* up = nullptr, int depth = 0) {
  constexpr int kDeepest = 4;
  pdf_cycle_list here;
  // pdf_cycle looks for this array among those that led to it and links it to them through `here`,
  // which is why each level hands its own `here` down.
  if (depth > kDeepest || pdf_cycle(ctx, &here, up, array)) return;
  for (int i = 0, n = pdf_array_len(ctx, array); i < n; ++i) {
    pdf_obj* item = pdf_array_get(ctx, array, i);
    if (pdf_is_number(ctx, item)) {
      // The number is replaced by a new object in the same place: with a factor of 2, [10 20]
      // becomes [20 40].
      pdf_array_put_drop(ctx, array, i, NewNumber(ctx, NumberOf(ctx, item) * factor));
    } else if (pdf_is_array(ctx, item)) {
      ScaleNumbers(ctx, item, factor, &here, depth + 1);
    }
  }
}

/// Moves the page's annotations with its content: their rectangles and the points that they are drawn through.
void ScaleAnnotations(const Page& page, double factor) {
  Mu([&](fz_context* ctx) {
    pdf_obj* annots = pdf_dict_get(ctx, page.dict, PDF_NAME(Annots));
    for (int i = 0, n = pdf_array_len(ctx, annots); i < n; ++i) {
      pdf_obj* annot = pdf_array_get(ctx, annots, i);
      // Only coordinates are listed. An appearance stream needs no scaling of its own, as readers
      // fit it to Rect.
      for (const char* key : {"Rect", "QuadPoints", "Vertices", "L", "CL", "InkList"}) {
        pdf_obj* numbers = pdf_dict_gets(ctx, annot, key);
        if (pdf_is_array(ctx, numbers)) ScaleNumbers(ctx, numbers, factor);
      }
    }
  });
}

/// Puts the page's content between a scaling and its undoing: [q cm, what was there, Q].
void ScaleContent(const Page& page, double factor) {
  char before[96];
  // A factor of 0.5 gives "q 0.5 0 0 0.5 0 0 cm"; the q saves the graphics state that the closing
  // Q restores.
  std::snprintf(before, sizeof before, "q %.9g 0 0 %.9g 0 0 cm\n", factor, factor);
  Mu([&](fz_context* ctx) {
    pdf_document* pdf = page.document.pdf;
    fz_buffer* buffer = nullptr;
    pdf_obj* contents = nullptr;
    fz_var(buffer);
    fz_var(contents);
    fz_try(ctx) {
      pdf_obj* old = pdf_dict_get(ctx, page.dict, PDF_NAME(Contents));
      // A new array is built and the old one left alone, since another page may use it too.
      contents = pdf_new_array(ctx, pdf, 3);
      buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(before), strlen(before));
      pdf_array_push_drop(ctx, contents, pdf_add_stream(ctx, pdf, buffer, nullptr, 0));
      // The old streams are added one by one, because Contents may not hold an array within an
      // array: [A B] becomes [before A B after]. A page without contents gets just the two new
      // streams.
      if (pdf_is_array(ctx, old)) {
        for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i) {
          pdf_array_push(ctx, contents, pdf_array_get(ctx, old, i));
        }
      } else if (old) {
        pdf_array_push(ctx, contents, old);
      }
      fz_drop_buffer(ctx, buffer);
      // Cleared so that fz_always does not drop the same buffer again if making the next one
      // fails.
      buffer = nullptr;
      static const unsigned char kAfter[] = "\nQ\n";
      // The size less 1 leaves out the terminating zero byte. The newline in front keeps Q apart
      // from the last token of the page's content.
      buffer = fz_new_buffer_from_copied_data(ctx, kAfter, sizeof kAfter - 1);
      pdf_array_push_drop(ctx, contents, pdf_add_stream(ctx, pdf, buffer, nullptr, 0));
      // The page is switched over last, so an error before this leaves its old contents in place.
      // The dictionary takes its own reference, and the one held here is dropped below.
      pdf_dict_put(ctx, page.dict, PDF_NAME(Contents), contents);
    }
    fz_always(ctx) {
      fz_drop_buffer(ctx, buffer);
      pdf_drop_obj(ctx, contents);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

}  // namespace

VEZ_Rect EffectiveBox(const Page& page, int32_t which) { return RectOf(BoxAsRead(page, which)); }

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PageGetBoundingBox(VEZ_Page page, VEZ_Rect* out) {
  return Trap(__func__, [&] { *out = RectOf(PaintedBox(Lookup(page))); });
}

VEZ_Status VEZ_PageGetMediaBox(VEZ_Page page, VEZ_Rect* out) {
  return Trap(__func__, [&] { *out = EffectiveBox(Lookup(page), VEZ_e_media); });
}

VEZ_Status VEZ_PageGetCropBox(VEZ_Page page, VEZ_Rect* out) {
  return Trap(__func__, [&] { *out = EffectiveBox(Lookup(page), VEZ_e_crop); });
}

VEZ_Status VEZ_PageGetBox(VEZ_Page page, int32_t box, VEZ_Rect* out) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    KeyOf(box);
    *out = EffectiveBox(found, box);
  });
}

VEZ_Status VEZ_PageSetMediaBox(VEZ_Page page, const VEZ_Rect* box) {
  return Trap(__func__, [&] { SetBox(page, VEZ_e_media, box); });
}

VEZ_Status VEZ_PageSetCropBox(VEZ_Page page, const VEZ_Rect* box) {
  return Trap(__func__, [&] { SetBox(page, VEZ_e_crop, box); });
}

VEZ_Status VEZ_PageSetBox(VEZ_Page page, int32_t box, const VEZ_Rect* rect) {
  return Trap(__func__, [&] { SetBox(page, box, rect); });
}

// A page turned by 90 or 270 degrees shows its sides exchanged: a box of 612 by 792 on such a page
// has a width of 792. The user unit is not applied.
VEZ_Status VEZ_PageGetPageWidth(VEZ_Page page, int32_t box, double* out) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    KeyOf(box);
    const Box shown = BoxAsRead(found, box);
    *out = found.QuarterTurns() % 2 ? shown.height() : shown.width();
  });
}

VEZ_Status VEZ_PageGetPageHeight(VEZ_Page page, int32_t box, double* out) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    KeyOf(box);
    const Box shown = BoxAsRead(found, box);
    *out = found.QuarterTurns() % 2 ? shown.width() : shown.height();
  });
}

VEZ_Status VEZ_PageScale(VEZ_Page page, double factor) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    // The negated comparison refuses NaN as well as 0 and below; infinity would pass it and needs
    // the second test.
    if (!(factor > 0) || !std::isfinite(factor)) throw Failure("a page is scaled by a factor above 0");
    // Every box that the page has, its own or inherited, becomes its own: the nodes above may serve other pages.
    for (int32_t which = VEZ_e_media; which <= VEZ_e_art; ++which) {
      const Given given = GivenBox(found, which);
      // A missing box stays missing, as its fallback is scaled anyway. The media box is the
      // exception: Letter would be assumed again at its old size, so with a factor of 2 it is
      // written as 0, 0, 1224, 1584.
      if (!given.found && which != VEZ_e_media) continue;
      const Box box = given.found ? given.box : kLetter;
      PutBox(found, which, {box.x1 * factor, box.y1 * factor, box.x2 * factor, box.y2 * factor});
    }
    ScaleContent(found, factor);
    ScaleAnnotations(found, factor);
  });
}

}  // extern "C"
