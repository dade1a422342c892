// Laying out a print job: the pages of a document placed, some to a sheet, on the sheets of a new document.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/documents/content_size.h"
#include "engine/documents/support.h"
#include "engine/printing/printing.h"

namespace quire::engine {
namespace {

/// Drops a loaded page when it goes.
struct LoadedPage {
  LoadedPage(pdf_document* doc, std::int32_t number)
      : page(Mu([&](fz_context* ctx) { return pdf_load_page(ctx, doc, number - 1); })) {}
  LoadedPage(const LoadedPage&) = delete;
  LoadedPage& operator=(const LoadedPage&) = delete;
  ~LoadedPage() { fz_drop_page(Context(), &page->super); }
  pdf_page* page;
};

std::string Matrix(const fz_matrix& m) {
  return ContentNumber(m.a) + ' ' + ContentNumber(m.b) + ' ' + ContentNumber(m.c) + ' ' + ContentNumber(m.d) + ' ' +
         ContentNumber(m.e) + ' ' + ContentNumber(m.f) + " cm\n";
}

std::string Box(const fz_rect& r) {
  return ContentNumber(r.x0) + ' ' + ContentNumber(r.y0) + ' ' + ContentNumber(r.x1 - r.x0) + ' ' +
         ContentNumber(r.y1 - r.y0) + " re";
}

/// The resource name of the `n`th form of a sheet.
std::string Named(char kind, std::size_t n) {
  std::string name(1, kind);
  name += std::to_string(n);
  return name;
}

/// Moves what `m` maps `box` to back to the origin.
fz_matrix ToOrigin(fz_matrix m, fz_rect box) {
  const fz_rect to = fz_transform_rect(box, m);
  return fz_concat(m, fz_translate(-to.x0, -to.y0));
}

/// Drops a graft map when it goes.
struct GraftMap {
  explicit GraftMap(pdf_document* into) : map(Mu([&](fz_context* ctx) { return pdf_new_graft_map(ctx, into); })) {}
  GraftMap(const GraftMap&) = delete;
  GraftMap& operator=(const GraftMap&) = delete;
  ~GraftMap() { pdf_drop_graft_map(Context(), map); }
  pdf_graft_map* map;
};

/// One sheet being made: its content, and the forms that it draws by name.
class Sheet {
 public:
  Sheet(pdf_document* sheets, pdf_graft_map* map) : sheets_(sheets), map_(map) {}

  /// Places page `number` of `source` in `cell` (top-down coordinates of the sheet) of a sheet `height` high.
  void Place(pdf_document* source, std::int32_t number, fz_rect cell, double height, const Mode& mode) {
    const LoadedPage loaded(source, number);
    fz_rect box{};
    fz_matrix ctm{};
    Mu([&](fz_context* ctx) { pdf_page_transform(ctx, loaded.page, &box, &ctm); });
    if (fz_is_empty_rect(box)) box = fz_make_rect(0, 0, 612, 792);
    fz_matrix m = ToOrigin(ctm, box);
    fz_rect shown = fz_transform_rect(box, m);
    const double cell_width = cell.x1 - cell.x0, cell_height = cell.y1 - cell.y0;
    double width = shown.x1 - shown.x0, height_of_page = shown.y1 - shown.y0;
    if (mode.rotate && width != height_of_page && (width > height_of_page) != (cell_width > cell_height)) {
      m = ToOrigin(fz_concat(m, fz_rotate(90)), box);
      std::swap(width, height_of_page);
    }
    const double fit = std::min(cell_width / width, cell_height / height_of_page);
    const double scale = mode.scale_type == 0   ? 1.0
                         : mode.scale_type == 1 ? fit
                         : mode.scale_type == 2 ? std::min(1.0, fit)
                                                : mode.scale;
    const double placed_width = width * scale, placed_height = height_of_page * scale;
    const double x = cell.x0 + (mode.center ? (cell_width - placed_width) / 2 : 0);
    const double y = cell.y0 + (mode.center ? (cell_height - placed_height) / 2 : 0);
    const fz_matrix flip = fz_make_matrix(1, 0, 0, -1, 0, static_cast<float>(height));
    m = fz_concat(fz_concat(fz_concat(m, fz_scale(scale, scale)), fz_translate(x, y)), flip);

    const std::string name = Named('P', forms_.size());
    forms_.emplace_back(name, Form(loaded.page, box));
    content_ += "q\n" + Box(fz_make_rect(cell.x0, height - cell.y1, cell.x1, height - cell.y0)) + " W n\n" + Matrix(m) +
                Box(box) + " W n\n/" + name + " Do\n";
    if (mode.content > 0) PlaceAnnotations(loaded.page, mode.content);
    content_ += "Q\n";
    if (mode.border) {
      const fz_rect edge = fz_make_rect(x, height - y - placed_height, x + placed_width, height - y);
      content_ += "q 0 G 0.5 w " + Box(edge) + " S Q\n";
    }
  }

  /// Adds the sheet, `width` by `height`, at the end of the document of sheets.
  void Finish(double width, double height, const Mode& mode) {
    if (mode.color != 0) {
      // Painting black with the saturation blend mode keeps what lies below at its luminosity, with no colour.
      // The paper is painted white first: a renderer that blends in a group of its own would otherwise blend
      // over a transparent backdrop, and paint the sheet black.
      const std::string sheet = Box(fz_make_rect(0, 0, width, height));
      content_.insert(0, "q 1 g " + sheet + " f Q\n");
      content_ += "q /Gray gs 0 g " + sheet + " f Q\n";
    }
    const HeldBuffer content(Mu([](fz_context* ctx) { return fz_new_buffer(ctx, 4096); }));
    const HeldObj resources(Mu([&](fz_context* ctx) {
      pdf_obj* dict = pdf_new_dict(ctx, sheets_, 2);
      pdf_obj* xobjects = pdf_dict_put_dict(ctx, dict, PDF_NAME(XObject), forms_.size());
      for (const auto& [name, form] : forms_) pdf_dict_puts(ctx, xobjects, name.c_str(), form->get());
      pdf_obj* states = pdf_dict_put_dict(ctx, dict, PDF_NAME(ExtGState), 1);
      pdf_obj* gray = pdf_dict_puts_dict(ctx, states, "Gray", 1);
      pdf_dict_put_name(ctx, gray, PDF_NAME(BM), "Saturation");
      fz_append_data(ctx, content.get(), content_.data(), content_.size());
      return dict;
    }));
    Mu([&](fz_context* ctx) {
      const fz_rect media = fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height));
      pdf_obj* page = pdf_add_page(ctx, sheets_, media, 0, resources.get(), content.get());
      fz_try(ctx) { AppendPage(ctx, sheets_, page); }
      fz_always(ctx) { pdf_drop_obj(ctx, page); }
      fz_catch(ctx) { fz_rethrow(ctx); }
    });
  }

 private:
  /// A form of the sheets' document that draws the page's content, with its resources.
  std::unique_ptr<HeldObj> Form(pdf_page* page, fz_rect box) {
    const HeldBuffer content(Mu([](fz_context* ctx) { return fz_new_buffer(ctx, 4096); }));
    const HeldObj resources(Mu([&](fz_context* ctx) {
      CheckContentSize(ctx, page);
      pdf_obj* contents = pdf_dict_get(ctx, page->obj, PDF_NAME(Contents));
      const int parts = pdf_is_array(ctx, contents) ? pdf_array_len(ctx, contents) : 1;
      for (int i = 0; i < parts; ++i) {
        pdf_obj* part = pdf_is_array(ctx, contents) ? pdf_array_get(ctx, contents, i) : contents;
        if (!pdf_is_stream(ctx, part)) continue;
        fz_buffer* bytes = pdf_load_stream(ctx, part);
        fz_try(ctx) {
          fz_append_buffer(ctx, content.get(), bytes);
          fz_append_byte(ctx, content.get(), '\n');
        }
        fz_always(ctx) { fz_drop_buffer(ctx, bytes); }
        fz_catch(ctx) { fz_rethrow(ctx); }
      }
      return pdf_graft_mapped_object(ctx, map_, pdf_dict_get_inheritable(ctx, page->obj, PDF_NAME(Resources)));
    }));
    return std::make_unique<HeldObj>(Mu([&](fz_context* ctx) {
      return pdf_new_xobject(ctx, sheets_, box, fz_identity, resources.get(), content.get());
    }));
  }

  /// The appearances of the page's annotations that print, each where its annotation stands: those with the Print
  /// flag, or (`content` 2) every one that is not hidden. Popups are never drawn.
  void PlaceAnnotations(pdf_page* page, std::int32_t content) {
    // What MuPDF made for the page's annotations is numbered past the objects of the file: it is copied with a map
    // of its own.
    const GraftMap made(sheets_);
    for (pdf_annot* annot = Mu([&](fz_context* ctx) { return pdf_first_annot(ctx, page); }); annot;
         annot = Mu([&](fz_context* ctx) { return pdf_next_annot(ctx, annot); })) {
      fz_matrix at{};
      pdf_obj* appearance = Mu([&](fz_context* ctx) -> pdf_obj* {
        const int flags = pdf_annot_flags(ctx, annot);
        if (pdf_annot_type(ctx, annot) == PDF_ANNOT_POPUP || (flags & PDF_ANNOT_IS_HIDDEN)) return nullptr;
        if (content < 2 && !(flags & PDF_ANNOT_IS_PRINT)) return nullptr;
        return Appearance(ctx, annot, made.map, at);
      });
      if (!appearance) continue;
      const std::string name = Named('A', forms_.size());
      forms_.emplace_back(name, std::make_unique<HeldObj>(appearance));
      content_ += "q\n" + Matrix(at) + "/" + name + " Do\nQ\n";
    }
  }

  /// Inside `Mu`: the annotation's normal appearance copied into the sheets, and where it stands in `at`; none when
  /// it has none. One that the file lacks is the one that MuPDF made when the page was loaded, kept among the
  /// annotation's local objects: it is copied with `made`.
  pdf_obj* Appearance(fz_context* ctx, pdf_annot* annot, pdf_graft_map* made, fz_matrix& at) {
    pdf_obj* ap = pdf_annot_ap(ctx, annot);
    if (pdf_is_stream(ctx, ap)) {
      at = pdf_annot_transform(ctx, annot);
      return pdf_graft_mapped_object(ctx, map_, ap);
    }
    pdf_obj* copy = nullptr;
    fz_var(copy);
    pdf_annot_push_local_xref(ctx, annot);
    fz_try(ctx) {
      ap = pdf_annot_ap(ctx, annot);
      if (pdf_is_stream(ctx, ap)) {
        at = pdf_annot_transform(ctx, annot);
        copy = pdf_graft_mapped_object(ctx, made, ap);
      }
    }
    fz_always(ctx) pdf_annot_pop_local_xref(ctx, annot);
    fz_catch(ctx) fz_rethrow(ctx);
    return copy;
  }

  pdf_document* sheets_;
  pdf_graft_map* map_;
  std::string content_;
  std::vector<std::pair<std::string, std::unique_ptr<HeldObj>>> forms_;
};

/// The cell of the `k`th page of a sheet, counted in `order` from the top left.
fz_rect CellOf(std::int32_t k, const Mode& mode, double width, double height) {
  std::int32_t column = 0, row = 0;
  switch (mode.order) {
    case 0: column = k % mode.columns, row = k / mode.columns; break;
    case 1: column = mode.columns - 1 - k % mode.columns, row = k / mode.columns; break;
    case 2: row = k % mode.rows, column = k / mode.rows; break;
    default: row = mode.rows - 1 - k % mode.rows, column = k / mode.rows; break;
  }
  const double w = width / mode.columns, h = height / mode.rows;
  return fz_make_rect(static_cast<float>(column * w), static_cast<float>(row * h), static_cast<float>((column + 1) * w),
                      static_cast<float>((row + 1) * h));
}

}  // namespace

Sheets::~Sheets() {
  fz_context* ctx = Context();
  fz_try(ctx) { pdf_drop_document(ctx, pdf); }
  fz_catch(ctx) {}  // Nothing can be done for a document that fails to go.
}

void LayOut(pdf_document* source, const std::vector<std::int32_t>& pages, const Mode& mode, Sheets& sheets) {
  if (pages.empty()) throw Failure("there is no page to print");
  sheets.pdf = Mu([](fz_context* ctx) { return pdf_create_document(ctx); });
  const GraftMap map(sheets.pdf);
  const std::size_t per_sheet = static_cast<std::size_t>(mode.columns) * static_cast<std::size_t>(mode.rows);
  for (std::size_t first = 0; first < pages.size(); first += per_sheet) {
    Paper paper{0, 0};
    if (mode.paper) {
      paper = *mode.paper;
    } else {
      // Without a paper, the sheet takes the size of its first page as it shows.
      const LoadedPage page(source, pages[first]);
      const fz_rect bounds = Mu([&](fz_context* ctx) { return pdf_bound_page(ctx, page.page); });
      paper = {std::max(1.0f, bounds.x1 - bounds.x0) * 1.0 * mode.columns,
               std::max(1.0f, bounds.y1 - bounds.y0) * 1.0 * mode.rows};
    }
    if (mode.landscape && *mode.landscape != (paper.width > paper.height) && paper.width != paper.height) {
      std::swap(paper.width, paper.height);
    }
    Sheet sheet(sheets.pdf, map.map);
    for (std::size_t k = 0; k < per_sheet && first + k < pages.size(); ++k) {
      const fz_rect cell = CellOf(static_cast<std::int32_t>(k), mode, paper.width, paper.height);
      sheet.Place(source, pages[first + k], cell, paper.height, mode);
    }
    sheet.Finish(paper.width, paper.height, mode);
    ++sheets.count;
  }
}

}  // namespace quire::engine
