// Pages that the browser printed, appended to a document with their links: links out stay as they are, links
// within the page's own printout are pointed at the pages appended, and links that the rules resolve (to another
// page of the queue, from a line of a contents page) become links to those pages.
#include <string>
#include <vector>

#include "engine/documents/support.h"
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

// Works in two passes: `AppendPages` grafts the pages and returns the index of the first one, and
// `AppendLinks` takes that index to build the annotations on pages that are already in place. For
// each annotation `CopyLinks` asks `Examine` for its kind, then has `AddGoTo` write a new link to
// a page of the document, has `AddCopy` graft the annotation, or drops it. Page numbers in a
// `Link` count from the start of the printout, those in a `Target` from the start of the document.
// MuPDF objects are borrowed unless a function makes them itself, and then it drops its own
// reference on success and failure alike.
enum class LinkKind { other, internal, external };

// The defaults describe an annotation that is copied as it is; `uri` is filled for an external
// link only.
struct Link {
  LinkKind kind = LinkKind::other;
  std::string uri;
  /// For an internal one: the page of the printout, from 0, and where.
  int page = -1;
  // In the coordinates of the destination array, unconverted; they count only when `at_point` is
  // set.
  double x = 0, y = 0;
  bool at_point = false;
};

/// What a link annotation of the printout leads to.
Link Examine(const Printout& printout, pdf_obj* annot) {
  Link link;
  const char* uri = nullptr;
  Mu([&](fz_context* ctx) {
    if (!pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Link))) return;
    pdf_obj* action = pdf_dict_get(ctx, annot, PDF_NAME(A));
    pdf_obj* dest = pdf_dict_get(ctx, annot, PDF_NAME(Dest));
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, action, PDF_NAME(S)), PDF_NAME(URI))) {
      link.kind = LinkKind::external;
      uri = pdf_dict_get_text_string(ctx, action, PDF_NAME(URI));
      return;
    }
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, action, PDF_NAME(S)), PDF_NAME(GoTo))) {
      // The destination of a GoTo action replaces a /Dest of the annotation itself.
      dest = pdf_dict_get(ctx, action, PDF_NAME(D));
    }
    if (!dest) return;
    // Set before the destination is resolved: a link whose target can't be found keeps page -1,
    // and `CopyLinks` drops it instead of copying a dead link.
    link.kind = LinkKind::internal;
    // A named destination may resolve to the array itself or to a dictionary that holds it under
    // /D, so the two steps go in this order.
    if (pdf_is_name(ctx, dest) || pdf_is_string(ctx, dest)) dest = pdf_lookup_dest(ctx, printout.pdf(), dest);
    if (pdf_is_dict(ctx, dest)) dest = pdf_dict_get(ctx, dest, PDF_NAME(D));
    if (!pdf_is_array(ctx, dest)) return;
    link.page = pdf_lookup_page_number(ctx, printout.pdf(), pdf_array_get(ctx, dest, 0));
    if (pdf_name_eq(ctx, pdf_array_get(ctx, dest, 1), PDF_NAME(XYZ))) {
      link.at_point = true;
      link.x = pdf_to_real(ctx, pdf_array_get(ctx, dest, 2));
      link.y = pdf_to_real(ctx, pdf_array_get(ctx, dest, 3));
    }
  });
  // The text is borrowed from the printout's object, so the link takes a copy.
  if (uri) link.uri = uri;
  return link;
}

/// A link annotation at `rect` of `page` (both the document's) that goes to `target`.
void AddGoTo(pdf_document* pdf, pdf_obj* page, pdf_obj* rect, pdf_obj* target_page, const Target& target) {
  Mu([&](fz_context* ctx) {
    pdf_obj* annot = pdf_add_new_dict(ctx, pdf, 6);
    fz_try(ctx) {
      pdf_dict_put(ctx, annot, PDF_NAME(Type), PDF_NAME(Annot));
      pdf_dict_put(ctx, annot, PDF_NAME(Subtype), PDF_NAME(Link));
      // Read into plain numbers and written anew, so that no object of another document gets into
      // this one.
      pdf_dict_put_rect(ctx, annot, PDF_NAME(Rect), pdf_to_rect(ctx, rect));
      pdf_obj* border = pdf_dict_put_array(ctx, annot, PDF_NAME(Border), 3);
      // Three zeros mean no border; without the entry viewers would assume one that is 1 unit
      // wide.
      for (int i = 0; i < 3; ++i) pdf_array_push_int(ctx, border, 0);
      pdf_dict_put(ctx, annot, PDF_NAME(P), page);
      pdf_obj* dest = pdf_dict_put_array(ctx, annot, PDF_NAME(Dest), 5);
      pdf_array_push(ctx, dest, target_page);
      pdf_array_push(ctx, dest, PDF_NAME(XYZ));
      if (target.at_point) {
        pdf_array_push_real(ctx, dest, target.x);
        pdf_array_push_real(ctx, dest, target.y);
      } else {
        // Null leaves the reader's current position as it is, and the null pushed after it does
        // the same for the zoom.
        pdf_array_push(ctx, dest, PDF_NULL);
        pdf_array_push(ctx, dest, PDF_NULL);
      }
      pdf_array_push(ctx, dest, PDF_NULL);
      pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
      if (!pdf_is_array(ctx, annots)) annots = pdf_dict_put_array(ctx, page, PDF_NAME(Annots), 4);
      pdf_array_push(ctx, annots, annot);
    }
    fz_always(ctx) { pdf_drop_obj(ctx, annot); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

/// A copy of an annotation that leads out of the document, or of another kind, on `page`.
void AddCopy(pdf_document* pdf, pdf_graft_map* map, pdf_obj* page, pdf_obj* annot) {
  Mu([&](fz_context* ctx) {
    pdf_obj* copy = pdf_new_dict(ctx, pdf, 8);
    fz_try(ctx) {
      const int n = pdf_dict_len(ctx, annot);
      for (int i = 0; i < n; ++i) {
        pdf_obj* key = pdf_dict_get_key(ctx, annot, i);
        // What names the page or the structure of the printout is left behind.
        if (pdf_name_eq(ctx, key, PDF_NAME(P)) || pdf_name_eq(ctx, key, PDF_NAME(StructParent)) ||
            pdf_name_eq(ctx, key, PDF_NAME(Popup)) || pdf_name_eq(ctx, key, PDF_NAME(Parent))) {
          continue;
        }
        pdf_dict_put_drop(ctx, copy, key, pdf_graft_mapped_object(ctx, map, pdf_dict_get_val(ctx, annot, i)));
      }
      pdf_dict_put(ctx, copy, PDF_NAME(P), page);
      pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
      if (!pdf_is_array(ctx, annots)) annots = pdf_dict_put_array(ctx, page, PDF_NAME(Annots), 4);
      // `pdf_add_object` makes the dictionary an indirect object of the document, and the array
      // takes over that new reference; `copy` itself is still dropped below.
      pdf_array_push_drop(ctx, annots, pdf_add_object(ctx, pdf, copy));
    }
    fz_always(ctx) { pdf_drop_obj(ctx, copy); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

// Expects page `i` of the printout to be page `first + i` of the document already.
void CopyLinks(Document& document, pdf_graft_map* map, const Printout& printout, int first, const LinkRules& rules) {
  pdf_document* pdf = document.pdf;
  for (int i = 0; i < printout.pages(); ++i) {
    pdf_obj* source = Mu([&](fz_context* ctx) { return pdf_lookup_page_obj(ctx, printout.pdf(), i); });
    pdf_obj* page = Mu([&](fz_context* ctx) { return pdf_lookup_page_obj(ctx, pdf, first + i); });
    pdf_obj* annots = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, source, PDF_NAME(Annots)); });
    const int count = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, annots); });
    for (int a = 0; a < count; ++a) {
      pdf_obj* annot = Mu([&](fz_context* ctx) { return pdf_array_get(ctx, annots, a); });
      pdf_obj* rect = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, annot, PDF_NAME(Rect)); });
      const Link link = Examine(printout, annot);
      Target target;
      // Asked whatever `rules.external` says: that flag decides only about links which the rules
      // leave unresolved.
      if (link.kind == LinkKind::external && rules.resolve) target = rules.resolve(rules.context, link.uri);
      if (link.kind == LinkKind::internal) {
        if (!rules.internal || link.page < 0) continue;
        // With `first` 10, a link to page 2 of the printout goes to page 12 of the document.
        target = {first + link.page, link.x, link.y, link.at_point};
      } else if (link.kind == LinkKind::external && target.page < 0) {
        if (!rules.external) continue;
        AddCopy(pdf, map, page, annot);
        continue;
      } else if (link.kind == LinkKind::other) {
        AddCopy(pdf, map, page, annot);
        continue;
      }
      // Throws for a page that isn't there, so the pages which `rules.resolve` can name must be
      // appended before the links are.
      pdf_obj* target_page = Mu([&](fz_context* ctx) { return pdf_lookup_page_obj(ctx, pdf, target.page); });
      AddGoTo(pdf, page, rect, target_page, target);
    }
  }
}

}  // namespace

// Returns the count before grafting: with 10 pages in the document and 3 in the printout it
// returns 10, and the new pages are 10 to 12.
int AppendPages(Document& document, const Printout& printout) {
  pdf_document* pdf = document.pdf;
  const int first = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, pdf); });
  // One map for the whole printout, so that a font or image used on several pages is copied once.
  pdf_graft_map* map = Mu([&](fz_context* ctx) { return pdf_new_graft_map(ctx, pdf); });
  try {
    for (int i = 0; i < printout.pages(); ++i) {
      Mu([&](fz_context* ctx) { GraftPage(ctx, map, pdf, printout.pdf(), i); });
    }
  } catch (...) {
    pdf_drop_graft_map(Context(), map);
    throw;
  }
  pdf_drop_graft_map(Context(), map);
  return first;
}

// `first` must be what `AppendPages` returned for the same printout, and still be right: pages put
// in before it since then would shift the links.
void AppendLinks(Document& document, const Printout& printout, int first, const LinkRules& rules) {
  pdf_graft_map* map = Mu([&](fz_context* ctx) { return pdf_new_graft_map(ctx, document.pdf); });
  try {
    CopyLinks(document, map, printout, first, rules);
  } catch (...) {
    pdf_drop_graft_map(Context(), map);
    throw;
  }
  pdf_drop_graft_map(Context(), map);
}

}  // namespace quire::engine::html
