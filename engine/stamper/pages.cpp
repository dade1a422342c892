// Stamps on pages: drawing a stamp's form from a content stream or an annotation of its own, and finding and
// removing what was drawn so.
//
// A stamp in the foreground must not inherit what the page's content leaves of the graphics state, so each one
// brings its streams: "q" before the page's content, the "Q"s of the saves that the content leaves open after it,
// and "Q" at the head of its own. All are marked, and go together.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/reader.h"
#include "engine/documents/support.h"
#include "engine/stamper/stamper.h"

namespace quire::engine {
namespace {

using stamps::kMark;

/// A placement as content: plain decimals, which is all that content knows of numbers (no exponent), of a
/// matrix whose numbers `Storable` has passed.
struct MatrixText {
  explicit MatrixText(fz_matrix m) {
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f %.6f %.6f cm", m.a, m.b, m.c, m.d, m.e, m.f);
  }
  char text[200];
};

/// A new marked stream of `content`.
pdf_obj* MarkedStream(fz_context* ctx, pdf_document* pdf, const char* content) {
  pdf_obj* dict = pdf_new_dict(ctx, pdf, 1);
  fz_buffer* bytes = nullptr;
  pdf_obj* stream = nullptr;
  fz_var(bytes);
  fz_try(ctx) {
    pdf_dict_puts(ctx, dict, kMark, PDF_TRUE);
    bytes = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content), strlen(content));
    stream = pdf_add_stream(ctx, pdf, bytes, dict, 0);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, bytes);
    pdf_drop_obj(ctx, dict);
  }
  fz_catch(ctx) { fz_rethrow(ctx); }
  return stream;
}

bool Marked(fz_context* ctx, pdf_obj* obj) { return pdf_to_bool(ctx, pdf_dict_gets(ctx, obj, kMark)); }

bool OurName(fz_context* ctx, pdf_obj* key) { return std::strncmp(pdf_to_name(ctx, key), kMark, strlen(kMark)) == 0; }

/// The page's resources made its own, and their categories `kind` too, so that what we add or take away there
/// changes no other page nor a form that shares them.
pdf_obj* OwnResources(fz_context* ctx, pdf_document* pdf, pdf_obj* page) {
  pdf_obj* old = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
  pdf_obj* fresh = pdf_is_dict(ctx, old) ? pdf_copy_dict(ctx, old) : pdf_new_dict(ctx, pdf, 2);
  fz_try(ctx) {
    for (pdf_obj* kind : {PDF_NAME(XObject), PDF_NAME(ExtGState)}) {
      pdf_obj* held = pdf_dict_get(ctx, fresh, kind);
      if (pdf_is_dict(ctx, held)) pdf_dict_put_drop(ctx, fresh, kind, pdf_copy_dict(ctx, held));
    }
    pdf_dict_put(ctx, page, PDF_NAME(Resources), fresh);
  }
  fz_always(ctx) { pdf_drop_obj(ctx, fresh); }
  fz_catch(ctx) { fz_rethrow(ctx); }
  return pdf_dict_get(ctx, page, PDF_NAME(Resources));
}

/// Puts `obj` into the category `kind` of `resources` under a name of ours that is free there; writes the name.
void PutFree(fz_context* ctx, pdf_obj* resources, pdf_obj* kind, pdf_obj* obj, char* name, std::size_t size) {
  pdf_obj* held = pdf_dict_get(ctx, resources, kind);
  if (!pdf_is_dict(ctx, held)) held = pdf_dict_put_dict(ctx, resources, kind, 2);
  for (int n = 1;; ++n) {
    std::snprintf(name, size, "%s%d", kMark, n);
    if (!pdf_dict_gets(ctx, held, name)) break;
  }
  pdf_dict_puts(ctx, held, name, obj);
}

/// Draws the stamp on one page. `graphics` is the opacity's graphics state, or null; `closing` restores what the
/// page's content leaves saved, before a stamp in the foreground.
void DrawOn(fz_context* ctx, pdf_document* pdf, pdf_obj* page, pdf_obj* form, pdf_obj* graphics, const char* matrix,
            bool background, const char* closing) {
  pdf_obj* resources = OwnResources(ctx, pdf, page);
  char form_name[40];
  char state_name[40] = "";
  PutFree(ctx, resources, PDF_NAME(XObject), form, form_name, sizeof form_name);
  if (graphics) PutFree(ctx, resources, PDF_NAME(ExtGState), graphics, state_name, sizeof state_name);
  char state[48] = "";
  if (graphics) std::snprintf(state, sizeof state, "/%s gs ", state_name);
  char content[400];
  std::snprintf(content, sizeof content, "%s/%s BMC q %s%s /%s Do Q EMC\n", background ? "" : "Q\n", kMark, state,
                matrix, form_name);

  pdf_obj* old = pdf_dict_get(ctx, page, PDF_NAME(Contents));
  pdf_obj* contents = pdf_new_array(ctx, pdf, 4);
  pdf_obj* stamp = nullptr;
  fz_var(stamp);
  fz_try(ctx) {
    stamp = MarkedStream(ctx, pdf, content);
    if (background) {
      pdf_array_push(ctx, contents, stamp);
    } else {
      pdf_array_push_drop(ctx, contents, MarkedStream(ctx, pdf, "q\n"));
    }
    if (pdf_is_array(ctx, old)) {
      for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i)
        pdf_array_push(ctx, contents, pdf_array_get(ctx, old, i));
    } else if (pdf_is_stream(ctx, old)) {
      pdf_array_push(ctx, contents, old);
    }
    if (!background && *closing) pdf_array_push_drop(ctx, contents, MarkedStream(ctx, pdf, closing));
    if (!background) pdf_array_push(ctx, contents, stamp);
    pdf_dict_put(ctx, page, PDF_NAME(Contents), contents);
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, contents);
    pdf_drop_obj(ctx, stamp);
  }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

/// The stamp as an annotation of its own, whose appearance draws the form at `placement`.
void AnnotateOn(fz_context* ctx, pdf_document* pdf, pdf_obj* page, pdf_obj* form, fz_rect box, pdf_obj* graphics,
                fz_matrix placement, int flags) {
  const fz_rect rect = fz_transform_rect(box, placement);
  char content[400];
  std::snprintf(content, sizeof content, "q %s %s /Fm Do Q\n", graphics ? "/GS gs" : "", MatrixText(placement).text);
  pdf_obj* resources = pdf_new_dict(ctx, pdf, 2);
  pdf_obj* annot = nullptr;
  pdf_obj* look = nullptr;
  fz_buffer* bytes = nullptr;
  fz_var(annot);
  fz_var(look);
  fz_var(bytes);
  fz_try(ctx) {
    pdf_dict_puts(ctx, pdf_dict_put_dict(ctx, resources, PDF_NAME(XObject), 1), "Fm", form);
    if (graphics) pdf_dict_puts(ctx, pdf_dict_put_dict(ctx, resources, PDF_NAME(ExtGState), 1), "GS", graphics);
    bytes = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content), strlen(content));
    look = pdf_new_xobject(ctx, pdf, rect, fz_identity, resources, bytes);
    annot = pdf_add_new_dict(ctx, pdf, 8);
    pdf_dict_put(ctx, annot, PDF_NAME(Type), PDF_NAME(Annot));
    pdf_dict_put(ctx, annot, PDF_NAME(Subtype), PDF_NAME(Stamp));
    pdf_dict_put_rect(ctx, annot, PDF_NAME(Rect), rect);
    pdf_dict_put_int(ctx, annot, PDF_NAME(F), flags);
    pdf_dict_put(ctx, annot, PDF_NAME(P), page);
    pdf_dict_puts(ctx, annot, kMark, PDF_TRUE);
    pdf_dict_put(ctx, pdf_dict_put_dict(ctx, annot, PDF_NAME(AP), 1), PDF_NAME(N), look);
    pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
    if (!pdf_is_array(ctx, annots)) annots = pdf_dict_put_array(ctx, page, PDF_NAME(Annots), 1);
    pdf_array_push(ctx, annots, annot);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, bytes);
    pdf_drop_obj(ctx, look);
    pdf_drop_obj(ctx, annot);
    pdf_drop_obj(ctx, resources);
  }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

}  // namespace

void DrawStamp(Document& document, const StampSettings& settings, const StampForm& form,
               const std::vector<pdf_obj*>& pages, const std::vector<fz_matrix>& placements) {
  if (!settings.annotation && !(settings.on_screen && settings.on_print)) {
    throw Failure(
        "a stamp in the page's content shows both on screen and in print: only an annotation stamp can "
        "hide from either");
  }
  for (const fz_matrix& m : placements) {
    for (const float number : {m.a, m.b, m.c, m.d, m.e, m.f}) Storable(number);
  }
  int flags = 0;
  if (settings.on_print) flags |= 4;                             // Print
  if (!settings.on_screen) flags |= settings.on_print ? 32 : 2;  // NoView, or Hidden when it shows nowhere
  const double opacity = std::clamp(settings.opacity, 0., 1.);
  // A stamp in the foreground restores the saves that the page's content leaves open, as well as its own.
  std::vector<std::string> closings(pages.size());
  if (!settings.annotation && !settings.background) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      pdf_obj* page = pages[i];
      const auto [contents, resources] = Mu([&](fz_context* ctx) {
        return std::pair{pdf_dict_get(ctx, page, PDF_NAME(Contents)),
                         pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources))};
      });
      for (int open = content::OpenSaves(document, contents, resources); open > 0; --open) closings[i] += "Q\n";
    }
  }
  Mu([&](fz_context* ctx) {
    pdf_document* pdf = document.pdf;
    pdf_obj* graphics = nullptr;
    fz_var(graphics);
    fz_try(ctx) {
      if (opacity < 1) {
        graphics = pdf_add_new_dict(ctx, pdf, 3);
        pdf_dict_put(ctx, graphics, PDF_NAME(Type), PDF_NAME(ExtGState));
        pdf_dict_put_real(ctx, graphics, PDF_NAME(CA), opacity);
        pdf_dict_put_real(ctx, graphics, PDF_NAME(ca), opacity);
      }
      for (std::size_t i = 0; i < pages.size(); ++i) {
        pdf_obj* page = pages[i];
        if (settings.annotation) {
          AnnotateOn(ctx, pdf, page, form.form, form.box, graphics, placements[i], flags);
        } else {
          DrawOn(ctx, pdf, page, form.form, graphics, MatrixText(placements[i]).text, settings.background,
                 closings[i].c_str());
        }
      }
    }
    fz_always(ctx) { pdf_drop_obj(ctx, graphics); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

bool PageHasStamps(pdf_obj* page) {
  return Mu([&](fz_context* ctx) {
    pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
    if (Marked(ctx, contents)) return true;
    for (int i = 0, n = pdf_array_len(ctx, contents); i < n; ++i) {
      if (Marked(ctx, pdf_array_get(ctx, contents, i))) return true;
    }
    pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
    for (int i = 0, n = pdf_array_len(ctx, annots); i < n; ++i) {
      if (Marked(ctx, pdf_array_get(ctx, annots, i))) return true;
    }
    return false;
  });
}

void DeletePageStamps(Document& document, pdf_obj* page) {
  if (!PageHasStamps(page)) return;
  Mu([&](fz_context* ctx) {
    pdf_document* pdf = document.pdf;
    pdf_obj* old = pdf_dict_get(ctx, page, PDF_NAME(Contents));
    pdf_obj* kept = pdf_new_array(ctx, pdf, 4);
    fz_try(ctx) {
      if (pdf_is_array(ctx, old)) {
        for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i) {
          pdf_obj* stream = pdf_array_get(ctx, old, i);
          if (!Marked(ctx, stream)) pdf_array_push(ctx, kept, stream);
        }
      } else if (pdf_is_stream(ctx, old) && !Marked(ctx, old)) {
        pdf_array_push(ctx, kept, old);
      }
      pdf_dict_put(ctx, page, PDF_NAME(Contents), kept);

      pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
      for (int i = pdf_array_len(ctx, annots) - 1; i >= 0; --i) {
        if (Marked(ctx, pdf_array_get(ctx, annots, i))) pdf_array_delete(ctx, annots, i);
      }

      pdf_obj* resources = OwnResources(ctx, pdf, page);
      for (pdf_obj* kind : {PDF_NAME(XObject), PDF_NAME(ExtGState)}) {
        pdf_obj* held = pdf_dict_get(ctx, resources, kind);
        for (int i = pdf_dict_len(ctx, held) - 1; i >= 0; --i) {
          if (OurName(ctx, pdf_dict_get_key(ctx, held, i))) pdf_dict_del(ctx, held, pdf_dict_get_key(ctx, held, i));
        }
      }
    }
    fz_always(ctx) { pdf_drop_obj(ctx, kept); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

}  // namespace quire::engine
