// Which page lists an annotation: a page's /Annots, read and changed, and an annotation's /P.
#include <optional>
#include <string>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"

namespace quire::engine {

// The place of the first entry that is the same object as `dict`, or -1. A page without /Annots
// has an array length of 0 and so answers -1 as well; callers need no check of their own.
int IndexIn(fz_context* ctx, pdf_obj* annots, pdf_obj* dict) {
  for (int i = 0, n = pdf_array_len(ctx, annots); i < n; ++i) {
    if (SameObject(ctx, pdf_array_get(ctx, annots, i), dict)) return i;
  }
  return -1;
}

// The page whose /Annots holds the annotation, or null. /P is only a hint: it is believed when the
// page that it names really lists the annotation. Otherwise every page is searched, and the first
// that lists it is the answer.
pdf_obj* PageListing(fz_context* ctx, pdf_document* pdf, pdf_obj* dict) {
  const auto lists = [&](pdf_obj* page) { return IndexIn(ctx, pdf_dict_get(ctx, page, PDF_NAME(Annots)), dict) >= 0; };
  pdf_obj* named = pdf_dict_get(ctx, dict, PDF_NAME(P));
  if (pdf_is_indirect(ctx, named) && lists(named)) return named;
  for (int i = 0, n = pdf_count_pages(ctx, pdf); i < n; ++i) {
    pdf_obj* page = pdf_lookup_page_obj(ctx, pdf, i);
    if (lists(page)) return page;
  }
  return nullptr;
}

// Takes the annotation and its pop-up off this page, and answers false, with nothing changed, when
// the page does not list it. Other pages are not looked at.
bool Unlist(fz_context* ctx, pdf_obj* page, pdf_obj* dict) {
  pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
  const int index = IndexIn(ctx, annots, dict);
  if (index < 0) return false;
  // A pop-up shows its parent's text, and goes with it.
  pdf_obj* popup_dict = pdf_dict_get(ctx, dict, PDF_NAME(Popup));
  // Both places are found before anything is deleted, since a deletion moves the entries behind
  // it.
  const int popup = IndexIn(ctx, annots, popup_dict);
  // The /P entries go while both dictionaries are sure to be alive, which means before the array
  // lets go of them. A /P that names some other page is left alone.
  if (SameObject(ctx, pdf_dict_get(ctx, dict, PDF_NAME(P)), page)) pdf_dict_del(ctx, dict, PDF_NAME(P));
  if (popup >= 0 && SameObject(ctx, pdf_dict_get(ctx, popup_dict, PDF_NAME(P)), page)) {
    pdf_dict_del(ctx, popup_dict, PDF_NAME(P));
  }
  // The later first, so that the other keeps its place. A direct dictionary may go with the array's hold on it.
  if (popup > index) pdf_array_delete(ctx, annots, popup);
  // With the annotation at 2 and its pop-up at 5, 5 goes first and then 2. With the pop-up at 1
  // and the annotation at 4, 4 goes here and 1 below. A /Popup that leads back to the annotation
  // itself gives equal places, and one deletion.
  pdf_array_delete(ctx, annots, index);
  if (popup >= 0 && popup < index) pdf_array_delete(ctx, annots, popup);
  return true;
}

void SameDocument(const Annotation& annotation, const Page& page) {
  if (&annotation.document != &page.document) throw Failure("the annotation and the page are of different documents");
}

// Answers the entry at `index`, first making a direct dictionary an object of its own, with a
// reference to it left in the same place. The result is borrowed from the array. An entry that is
// no dictionary is answered as it stands.
pdf_obj* Anchored(fz_context* ctx, pdf_document* pdf, pdf_obj* annots, int index) {
  pdf_obj* item = pdf_array_get(ctx, annots, index);
  if (pdf_is_dict(ctx, item) && !pdf_is_indirect(ctx, item)) {
    pdf_array_put_drop(ctx, annots, index, pdf_add_object(ctx, pdf, item));
    // Read again because the array now holds the reference, and has dropped its hold on the direct
    // dictionary.
    item = pdf_array_get(ctx, annots, index);
  }
  return item;
}

// Makes sure that the annotation behind the handle is an indirect object, so that arrays can refer
// to it and it outlives its removal from one. The handle's id stays the same, but its dictionary
// may be replaced: pointers from Dict() must be fetched again afterwards.
void Anchor(VEZ_Annot annot) {
  Annotation& annotation = Lookup(annot);
  pdf_obj* dict = annotation.Dict();
  pdf_document* pdf = annotation.document.pdf;
  const bool unlisted = annotation.unlisted;
  pdf_obj* anchored = Mu([&](fz_context* ctx) -> pdf_obj* {
    if (pdf_is_indirect(ctx, dict)) return nullptr;
    // An annotation marked as unlisted is on no page, so the search through the pages is skipped.
    for (int i = 0, n = unlisted ? 0 : pdf_count_pages(ctx, pdf); i < n; ++i) {
      pdf_obj* annots = pdf_dict_get(ctx, pdf_lookup_page_obj(ctx, pdf, i), PDF_NAME(Annots));
      if (const int index = IndexIn(ctx, annots, dict); index >= 0) {
        // Anchored lends its result, whereas pdf_add_object below gives a reference away. The
        // extra hold makes both paths answer an owned one, which `held` releases.
        return pdf_keep_obj(ctx, Anchored(ctx, pdf, annots, index));
      }
    }
    return pdf_add_object(ctx, pdf, dict);  // On no page: an object of its own, for the page that it goes on.
  });
  if (!anchored) return;
  const HeldObj held(anchored);
  // The record and the document's table must change together, so that the new object's key leads
  // to this same handle.
  annotation.dict = HandleOf(annotation.document, held.get());
  annotation.document.annots[AnnotKey(held.get())] = annot.id;
}

namespace {

/// Puts the annotation on the page at `position`, or at the back without one.
void Put(VEZ_Page page, std::optional<int32_t> position, VEZ_Annot annot) {
  const Page& found = Lookup(page);
  SameDocument(Lookup(annot), found);
  // This comes before the dictionary is fetched below, because it may replace it.
  Anchor(annot);
  Annotation& annotation = Lookup(annot);
  pdf_obj* dict = annotation.Dict();
  pdf_document* pdf = found.document.pdf;
  const bool unlisted = annotation.unlisted;
  // The callback reports what it found, and the switch after it turns a refusal into a Failure.
  enum class Outcome { kPut, kThere, kElsewhere, kNoPlace };
  struct Answer {
    Outcome outcome;
    int number;  ///< Of a page, or of places.
  };
  const Answer answer = Mu([&](fz_context* ctx) -> Answer {
    pdf_obj* annots = pdf_dict_get(ctx, found.dict, PDF_NAME(Annots));
    // The checks come before any change to the page, so a refused annotation leaves /Annots as it
    // was.
    if (!unlisted && IndexIn(ctx, annots, dict) >= 0) return {Outcome::kThere, 0};
    if (pdf_obj* other = unlisted ? nullptr : PageListing(ctx, pdf, dict)) {
      // MuPDF counts pages from 0 and the message from 1.
      return {Outcome::kElsewhere, pdf_lookup_page_number(ctx, pdf, other) + 1};
    }
    const int count = pdf_array_len(ctx, annots);
    // A place may equal the count, which means the back. Among 3 annotations 0 to 3 are valid, 4
    // is refused, and no position at all gives 3. A page without /Annots has only place 0.
    const int at = position.value_or(count);
    if (at < 0 || at > count) return {Outcome::kNoPlace, count};
    if (!pdf_is_array(ctx, annots)) annots = pdf_dict_put_array(ctx, found.dict, PDF_NAME(Annots), 1);
    pdf_array_insert(ctx, annots, dict, at);
    pdf_dict_put(ctx, dict, PDF_NAME(P), found.dict);
    return {Outcome::kPut, 0};
  });
  switch (answer.outcome) {
    // The mark is cleared only once a page lists the annotation; later searches through the pages
    // depend on it.
    case Outcome::kPut: annotation.unlisted = false; return;
    case Outcome::kThere: throw Failure("the annotation is on the page already");
    case Outcome::kElsewhere:
      throw Failure("the annotation is on page " + std::to_string(answer.number) + ": take it off there first");
    case Outcome::kNoPlace:
      // `position` has a value here: without one the place is the count itself, which is never
      // refused.
      throw Failure("there is no place " + std::to_string(*position) + " among the page's " +
                    std::to_string(answer.number) + " annotations");
  }
}

/// Puts the annotation on `page` and on no other (the null page: on none), at the back of its /Annots unless it is
/// there already; a pop-up that comes off another page with it goes along.
void MoveTo(VEZ_Annot annot, VEZ_Page page) {
  const Page* target = page.id ? &Lookup(page) : nullptr;
  if (target) SameDocument(Lookup(annot), *target);
  Anchor(annot);  // A direct dictionary would go with the array that it comes off.
  Annotation& annotation = Lookup(annot);
  pdf_obj* dict = annotation.Dict();
  pdf_document* pdf = annotation.document.pdf;
  pdf_obj* to = target ? target->dict : nullptr;
  const bool unlisted = annotation.unlisted;
  Mu([&](fz_context* ctx) {
    pdf_obj* popup = pdf_dict_get(ctx, dict, PDF_NAME(Popup));
    bool popup_moves = false;
    for (int i = 0, n = unlisted ? 0 : pdf_count_pages(ctx, pdf); i < n; ++i) {
      pdf_obj* other = pdf_lookup_page_obj(ctx, pdf, i);
      // The target page is passed over, so an annotation that it lists already keeps its place in
      // the order.
      if (SameObject(ctx, other, to)) continue;
      // This has to be asked before Unlist, which takes the pop-up off along with its parent.
      const bool lists_popup = IndexIn(ctx, pdf_dict_get(ctx, other, PDF_NAME(Annots)), popup) >= 0;
      if (Unlist(ctx, other, dict) && lists_popup) popup_moves = true;
    }
    // Unlist clears only a /P that names the page it works on; this removes whatever is left.
    if (!to) return pdf_dict_del(ctx, dict, PDF_NAME(P));
    pdf_obj* annots = pdf_dict_get(ctx, to, PDF_NAME(Annots));
    if (!pdf_is_array(ctx, annots)) annots = pdf_dict_put_array(ctx, to, PDF_NAME(Annots), 1);
    for (pdf_obj* item : {dict, popup_moves ? popup : nullptr}) {
      if (!item) continue;
      // The push depends on the item being absent, but /P is written either way, which also mends
      // a missing or stale one on the target page.
      if (IndexIn(ctx, annots, item) < 0) pdf_array_push(ctx, annots, item);
      pdf_dict_put(ctx, item, PDF_NAME(P), to);
    }
  });
  // Moving to the null page marks the annotation as being on no page, which spares later calls the
  // search.
  annotation.unlisted = !to;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PageGetNumAnnots(VEZ_Page page, int32_t* out) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    *out = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, pdf_dict_get(ctx, found.dict, PDF_NAME(Annots))); });
  });
}

VEZ_Status VEZ_PageGetAnnot(VEZ_Page page, int32_t index, VEZ_Annot* out) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    pdf_obj* dict = Mu([&](fz_context* ctx) -> pdf_obj* {
      pdf_obj* annots = pdf_dict_get(ctx, found.dict, PDF_NAME(Annots));
      // An index out of range gives a null dictionary and is no failure here, unlike in
      // RemoveByIndex.
      if (index < 0 || index >= pdf_array_len(ctx, annots)) return nullptr;
      // Even this reading may change the document: a direct dictionary becomes an object of its
      // own, so that the handle does not hang on the array's entry.
      return Anchored(ctx, found.document.pdf, annots, index);
    });
    *out = AnnotHandleOf(found.document, dict);
  });
}

VEZ_Status VEZ_PageAnnotInsert(VEZ_Page page, int32_t position, VEZ_Annot annot) {
  return Trap(__func__, [&] { Put(page, position, annot); });
}

VEZ_Status VEZ_PageAnnotPushFront(VEZ_Page page, VEZ_Annot annot) {
  return Trap(__func__, [&] { Put(page, 0, annot); });
}

VEZ_Status VEZ_PageAnnotPushBack(VEZ_Page page, VEZ_Annot annot) {
  return Trap(__func__, [&] { Put(page, std::nullopt, annot); });
}

VEZ_Status VEZ_PageAnnotRemove(VEZ_Page page, VEZ_Annot annot) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    const Annotation& annotation = Lookup(annot);
    SameDocument(annotation, found);
    pdf_obj* dict = annotation.Dict();
    if (!Mu([&](fz_context* ctx) { return Unlist(ctx, found.dict, dict); })) {
      throw Failure("the annotation is not on the page");
    }
  });
}

VEZ_Status VEZ_PageAnnotRemoveByIndex(VEZ_Page page, int32_t index) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    const int count = Mu([&](fz_context* ctx) -> int {
      pdf_obj* annots = pdf_dict_get(ctx, found.dict, PDF_NAME(Annots));
      const int length = pdf_array_len(ctx, annots);
      // The pop-up goes too, so the list may shrink by two: with 5 entries and the pop-up of 2 at
      // 3, removing 2 leaves 3. Indices taken before the call may no longer fit.
      if (index >= 0 && index < length) Unlist(ctx, found.dict, pdf_array_get(ctx, annots, index));
      return length;
    });
    if (index < 0 || index >= count) {
      throw Failure("there is no annotation " + std::to_string(index) + " among the page's " + std::to_string(count));
    }
  });
}

VEZ_Status VEZ_AnnotGetPage(VEZ_Annot annot, VEZ_Page* out) {
  return Trap(__func__, [&] {
    const Annotation& annotation = Lookup(annot);
    pdf_obj* dict = annotation.Dict();
    // The answer comes from the pages' own lists, so a /P that names a page which does not list
    // the annotation is not repeated to the caller.
    pdf_obj* page = Mu([&](fz_context* ctx) { return PageListing(ctx, annotation.document.pdf, dict); });
    *out = PageHandleOf(annotation.document, page);
  });
}

VEZ_Status VEZ_AnnotSetPage(VEZ_Annot annot, VEZ_Page page) {
  // Unlike the insertions, this takes the annotation off other pages by itself instead of
  // refusing.
  return Trap(__func__, [&] { MoveTo(annot, page); });
}
}  // extern "C"
