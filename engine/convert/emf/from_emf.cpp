// A metafile drawn into a document as a new page: played first into a display list, so that a file that fails
// anywhere leaves the document as it was, then written as the page's content through MuPDF's PDF device.
#include <cmath>
#include <string>

#include "engine/convert/emf/parse.h"
#include "engine/convert/emf/player.h"
#include "engine/convert/sources.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "vez/emf.h"

namespace quire::engine {
namespace {

/// The largest page that a PDF reader takes: 200 inches.
constexpr float kMaxSide = 14400;

class Drawing {
 public:
  explicit Drawing(fz_rect page) {
    list_ = Mu([&](fz_context* ctx) { return fz_new_display_list(ctx, page); });
    dev_ = Mu([&](fz_context* ctx) { return fz_new_list_device(ctx, list_); });
  }
  ~Drawing() {
    fz_drop_device(Context(), dev_);
    fz_drop_display_list(Context(), list_);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  fz_device* device() const { return dev_; }
  fz_display_list* list() const { return list_; }

 private:
  fz_display_list* list_ = nullptr;
  fz_device* dev_ = nullptr;
};

/// Inside `Mu`: a page of what `list` holds within `box`, at the end of `pdf`.
void AddPage(fz_context* ctx, pdf_document* pdf, fz_rect box, fz_display_list* list) {
  fz_device* dev = nullptr;
  pdf_obj* resources = nullptr;
  fz_buffer* contents = nullptr;
  pdf_obj* page = nullptr;
  fz_var(dev);
  fz_var(resources);
  fz_var(contents);
  fz_var(page);
  fz_try(ctx) {
    const fz_rect media = {0, 0, box.x1 - box.x0, box.y1 - box.y0};
    dev = pdf_page_write(ctx, pdf, media, &resources, &contents);
    fz_run_display_list(ctx, list, dev, fz_translate(-box.x0, -box.y0), fz_infinite_rect, nullptr);
    fz_close_device(ctx, dev);
    page = pdf_add_page(ctx, pdf, media, 0, resources, contents);
    AppendPage(ctx, pdf, page);
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, page);
    fz_drop_buffer(ctx, contents);
    pdf_drop_obj(ctx, resources);
    fz_drop_device(ctx, dev);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ConvertFromEmf(VEZ_PDFDoc doc, VEZ_UString file) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const InputFile input = ReadInput(file);
    const emf::Metafile metafile = emf::Parse(input.bytes);
    Drawing drawing(fz_infinite_rect);
    emf::Player player(metafile.header, drawing.device());
    const fz_point size = player.PageSize();
    if (!(size.x >= 1 && size.y >= 1 && size.x <= kMaxSide && size.y <= kMaxSide)) {
      throw Failure("the metafile's frame is no page: " + std::to_string(size.x) + " by " + std::to_string(size.y) +
                    " points");
    }
    for (const emf::Fields& record : metafile.records) player.Play(record);
    player.Finish();
    Mu([&](fz_context* ctx) { fz_close_device(ctx, drawing.device()); });
    const auto snap = [](float v) { return std::round(v * 100) / 100; };
    const fz_rect page = {0, 0, snap(size.x), snap(size.y)};
    Mu([&](fz_context* ctx) { AddPage(ctx, document.pdf, page, drawing.list()); });
  });
}
}  // extern "C"
