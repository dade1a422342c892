// The probe: a device that only looks for what the format cannot say, so that such a page is drawn whole.
#include "engine/convert/xps_device.h"

namespace quire::engine {
namespace {

struct Probe {
  fz_device super;
  bool found;
};

void Found(fz_device* dev) { reinterpret_cast<Probe*>(dev)->found = true; }

}  // namespace

bool NeedsRaster(fz_context* ctx, fz_page* page, fz_matrix ctm) {
  auto* probe = fz_new_derived_device(ctx, Probe);
  probe->super.begin_mask = [](fz_context*, fz_device* dev, fz_rect, int, fz_colorspace*, const float*,
                               fz_color_params) { Found(dev); };
  probe->super.begin_group = [](fz_context*, fz_device* dev, fz_rect, fz_colorspace*, int, int knockout, int blend,
                                float) {
    if (knockout || blend != FZ_BLEND_NORMAL) Found(dev);
  };
  probe->super.begin_tile = [](fz_context*, fz_device* dev, fz_rect, fz_rect, float, float, fz_matrix, int) {
    Found(dev);
    return 1;  // Its content need not be run.
  };
  bool found = false;
  fz_try(ctx) {
    fz_run_page(ctx, page, &probe->super, ctm, nullptr);
    fz_close_device(ctx, &probe->super);
    found = probe->found;
  }
  fz_always(ctx) fz_drop_device(ctx, &probe->super);
  fz_catch(ctx) fz_rethrow(ctx);
  return found;
}

}  // namespace quire::engine
