#include "engine/documents/content_size.h"

namespace quire::engine {
namespace {

constexpr int kFormDepth = 16;       ///< How deep forms inside forms are followed.
constexpr int kFormsCounted = 4096;  ///< How many forms of one page are counted, the same one reached twice included.

/// What the content of one page adds up to: the streams counted so far, as they inflate.
struct Tally {
  std::size_t size = 0;
  int forms = 0;
};

/// Adds what `stream` inflates to, read up to just past the bound; a stream that breaks counts what it gave.
void Add(fz_context* ctx, pdf_obj* stream, Tally& tally) {
  fz_stream* in = nullptr;
  fz_var(in);
  fz_try(ctx) {
    in = pdf_open_stream(ctx, stream);
    for (std::size_t step = 0; tally.size <= kContentBound && (step = fz_skip(ctx, in, std::size_t{1} << 20)) > 0;) {
      tally.size += step;
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, in); }
  fz_catch(ctx) {}  // The reader meets the damage again, and bears it as it does.
  if (tally.size > kContentBound) {
    fz_throw(ctx, FZ_ERROR_GENERIC, "the content inflates past %d MB, beyond any sound page",
             static_cast<int>(kContentBound >> 20));
  }
}

/// Adds the forms and tiling patterns that `resources` names, and theirs in turn; a form that paints itself once.
void AddPainted(fz_context* ctx, pdf_obj* resources, pdf_cycle_list* up, int depth, Tally& tally) {
  if (depth > kFormDepth) return;
  for (pdf_obj* kind : {PDF_NAME(XObject), PDF_NAME(Pattern)}) {
    pdf_obj* named = pdf_dict_get(ctx, resources, kind);
    for (int i = 0, count = pdf_dict_len(ctx, named); i < count && tally.forms < kFormsCounted; ++i) {
      pdf_obj* form = pdf_dict_get_val(ctx, named, i);
      const bool painted = pdf_name_eq(ctx, pdf_dict_get(ctx, form, PDF_NAME(Subtype)), PDF_NAME(Form)) ||
                           pdf_dict_get_int(ctx, form, PDF_NAME(PatternType)) == 1;
      pdf_cycle_list here;
      if (!painted || !pdf_is_stream(ctx, form) || pdf_cycle(ctx, &here, up, form)) continue;
      ++tally.forms;
      Add(ctx, form, tally);
      AddPainted(ctx, pdf_dict_get(ctx, form, PDF_NAME(Resources)), &here, depth + 1, tally);
    }
  }
}

/// Adds the streams of `contents`, a stream or an array of them.
void AddContents(fz_context* ctx, pdf_obj* contents, Tally& tally) {
  const bool listed = pdf_is_array(ctx, contents);
  for (int i = 0, count = listed ? pdf_array_len(ctx, contents) : 1; i < count; ++i) {
    pdf_obj* stream = listed ? pdf_array_get(ctx, contents, i) : contents;
    if (pdf_is_stream(ctx, stream)) Add(ctx, stream, tally);
  }
}

/// Adds a form and what it paints.
void AddForm(fz_context* ctx, pdf_obj* form, Tally& tally) {
  if (!pdf_is_stream(ctx, form)) return;
  Add(ctx, form, tally);
  AddPainted(ctx, pdf_dict_get(ctx, form, PDF_NAME(Resources)), nullptr, 1, tally);
}

/// Adds the normal appearances of the page's annotations, each state of each, as drawing and reading run them.
void AddAppearances(fz_context* ctx, pdf_obj* page, Tally& tally) {
  pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
  for (int i = 0, count = pdf_array_len(ctx, annots); i < count && tally.forms < kFormsCounted; ++i) {
    pdf_obj* normal = pdf_dict_getl(ctx, pdf_array_get(ctx, annots, i), PDF_NAME(AP), PDF_NAME(N), nullptr);
    if (pdf_is_stream(ctx, normal)) {
      ++tally.forms;
      AddForm(ctx, normal, tally);
      continue;
    }
    for (int j = 0, states = pdf_dict_len(ctx, normal); j < states && tally.forms < kFormsCounted; ++j) {
      ++tally.forms;
      AddForm(ctx, pdf_dict_get_val(ctx, normal, j), tally);
    }
  }
}

}  // namespace

void CheckContentSize(fz_context* ctx, pdf_obj* contents) {
  Tally tally;
  AddContents(ctx, contents, tally);
}

void CheckContentSize(fz_context* ctx, pdf_page* page) {
  Tally tally;
  AddContents(ctx, pdf_dict_get(ctx, page->obj, PDF_NAME(Contents)), tally);
  AddPainted(ctx, pdf_dict_get_inheritable(ctx, page->obj, PDF_NAME(Resources)), nullptr, 0, tally);
  AddAppearances(ctx, page->obj, tally);
}

}  // namespace quire::engine
