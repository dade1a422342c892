// What lies under a group that blends: the page's display list replayed into the group's bitmap up to the call that
// opened the group, so that the group blends with what the page drew before it, as PDF has it, and not with
// nothing. A metafile's bitmaps cannot blend with what lies under them.
#include <algorithm>

#include "engine/convert/emf/writer.h"
#include "engine/convert/emf/writer_state.h"

namespace quire::engine::emf {
namespace replay {
namespace {

/// What a replayed call left open, to be closed in turn.
enum Open : char { kClip, kMaskDefined, kGroup, kTile };

/// A device that passes on to `target` the calls of a display list before place `limit` in it, as the list's
/// cookie counts places. It answers each tile as the writer did, so that the list makes the same calls on both; a
/// tile that `target` holds already goes on without its content.
struct Replay {
  fz_device super;
  fz_device* target;
  int limit;
  const TileAnswer* tiles;  ///< The writer's answer to each tile, `known` of them, in the list's order.
  int known;
  int skipped;  ///< Tiles open whose content `target` does not take.
  fz_cookie* cookie;
  char* open;
  int depth, capacity;
};

Replay& Of(fz_device* dev) { return *reinterpret_cast<Replay*>(dev); }

/// Whether the call that comes now is within the limit. Past it, the list is stopped.
bool Counts(Replay& r) {
  if (r.cookie->progress < r.limit) return true;
  r.cookie->abort = 1;
  return false;
}

/// The writer's answer to the tile that comes now.
int AnswerNow(const Replay& r) {
  const TileAnswer* end = r.tiles + r.known;
  const TileAnswer* found =
      std::lower_bound(r.tiles, end, r.cookie->progress, [](const TileAnswer& tile, int at) { return tile.at < at; });
  return found != end && found->at == r.cookie->progress ? found->answer : 0;
}

/// Whether the call that comes now goes on to the target.
bool Passes(Replay& r) { return Counts(r) && r.skipped == 0; }

void Opened(fz_context* ctx, Replay& r, Open kind) {
  if (r.depth == r.capacity) {
    r.capacity = r.capacity ? 2 * r.capacity : 16;
    r.open = fz_realloc_array(ctx, r.open, r.capacity, char);
  }
  r.open[r.depth++] = kind;
}

void Closed(Replay& r) {
  if (r.depth > 0) --r.depth;
}

/// A call that opens and closes nothing.
template <auto Call, typename... A>
void Draws(fz_context* ctx, fz_device* dev, A... a) {
  Replay& r = Of(dev);
  if (Passes(r)) Call(ctx, r.target, a...);
}

/// A call that opens a clip.
template <auto Call, typename... A>
void Clips(fz_context* ctx, fz_device* dev, A... a) {
  Replay& r = Of(dev);
  if (!Passes(r)) return;
  Opened(ctx, r, kClip);
  Call(ctx, r.target, a...);
}

void PopClip(fz_context* ctx, fz_device* dev) {
  Replay& r = Of(dev);
  if (!Passes(r)) return;
  Closed(r);
  fz_pop_clip(ctx, r.target);
}

void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
               fz_color_params params) {
  Replay& r = Of(dev);
  if (!Passes(r)) return;
  Opened(ctx, r, kMaskDefined);
  fz_begin_mask(ctx, r.target, area, luminosity, cs, bc, params);
}

void EndMask(fz_context* ctx, fz_device* dev) {
  Replay& r = Of(dev);
  if (!Passes(r)) return;
  if (r.depth > 0) r.open[r.depth - 1] = kClip;  // The mask, defined, now clips until its pop.
  fz_end_mask(ctx, r.target);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                int blendmode, float alpha) {
  Replay& r = Of(dev);
  if (!Passes(r)) return;
  Opened(ctx, r, kGroup);
  fz_begin_group(ctx, r.target, area, cs, isolated, knockout, blendmode, alpha);
}

void EndGroup(fz_context* ctx, fz_device* dev) {
  Replay& r = Of(dev);
  if (!Passes(r)) return;
  Closed(r);
  fz_end_group(ctx, r.target);
}

int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
              int id) {
  Replay& r = Of(dev);
  if (!Counts(r)) return 0;
  const int answer = AnswerNow(r);
  if (r.skipped > 0) {
    ++r.skipped;
    return answer;
  }
  Opened(ctx, r, kTile);
  if (fz_begin_tile_id(ctx, r.target, area, view, xstep, ystep, ctm, id) && !answer) r.skipped = 1;
  return answer;
}

void EndTile(fz_context* ctx, fz_device* dev) {
  Replay& r = Of(dev);
  if (!Counts(r)) return;
  if (r.skipped > 0 && --r.skipped > 0) return;
  Closed(r);
  fz_end_tile(ctx, r.target);
}

/// Closes on the target, innermost first, what the calls passed on left open.
void CloseOpen(fz_context* ctx, Replay& r) {
  while (r.depth > 0) {
    switch (r.open[--r.depth]) {
      case kClip: fz_pop_clip(ctx, r.target); break;
      case kMaskDefined: fz_end_mask(ctx, r.target), fz_pop_clip(ctx, r.target); break;
      case kGroup: fz_end_group(ctx, r.target); break;
      default: fz_end_tile(ctx, r.target); break;
    }
  }
}

void DropReplay(fz_context* ctx, fz_device* dev) { fz_free(ctx, Of(dev).open); }

}  // namespace
}  // namespace replay

void DrawBackdrop(fz_context* ctx, Writer& w, int until) {
  fz_device* draw = nullptr;
  replay::Replay* replay = nullptr;
  fz_var(draw);
  fz_var(replay);
  fz_try(ctx) {
    draw = fz_new_draw_device(ctx, fz_scale(w.scale, w.scale), w.pix);
    replay = fz_new_derived_device(ctx, replay::Replay);
    fz_cookie cookie{};
    replay->target = draw;
    replay->limit = until;
    replay->tiles = w.tiles;
    replay->known = w.tile_count;
    replay->cookie = &cookie;
    fz_device& d = replay->super;
    d.drop_device = replay::DropReplay;
    d.fill_path = replay::Draws<fz_fill_path>;
    d.stroke_path = replay::Draws<fz_stroke_path>;
    d.clip_path = replay::Clips<fz_clip_path>;
    d.clip_stroke_path = replay::Clips<fz_clip_stroke_path>;
    d.fill_text = replay::Draws<fz_fill_text>;
    d.stroke_text = replay::Draws<fz_stroke_text>;
    d.clip_text = replay::Clips<fz_clip_text>;
    d.clip_stroke_text = replay::Clips<fz_clip_stroke_text>;
    d.fill_shade = replay::Draws<fz_fill_shade>;
    d.fill_image = replay::Draws<fz_fill_image>;
    d.fill_image_mask = replay::Draws<fz_fill_image_mask>;
    d.clip_image_mask = replay::Clips<fz_clip_image_mask>;
    d.pop_clip = replay::PopClip;
    d.begin_mask = replay::BeginMask;
    d.end_mask = replay::EndMask;
    d.begin_group = replay::BeginGroup;
    d.end_group = replay::EndGroup;
    d.begin_tile = replay::BeginTile;
    d.end_tile = replay::EndTile;
    // Only what lies over the bitmap: the list leaves out the rest, and what it clips, whole.
    const fz_rect under =
        fz_transform_rect(fz_rect_from_irect(fz_pixmap_bbox(ctx, w.pix)), fz_scale(1 / w.scale, 1 / w.scale));
    fz_run_display_list(ctx, w.list, &replay->super, fz_identity, under, &cookie);
    replay::CloseOpen(ctx, *replay);
    fz_close_device(ctx, draw);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, reinterpret_cast<fz_device*>(replay));
    fz_drop_device(ctx, draw);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace quire::engine::emf
