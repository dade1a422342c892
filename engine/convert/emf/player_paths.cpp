// The path that BEGINPATH opens, which a fill, a stroke or the clip then takes, and regions filled with a brush.
#include "engine/convert/emf/player.h"
#include "engine/convert/emf/records.h"

namespace quire::engine::emf {

bool Player::PlayPathRecord(const Fields& r) {
  switch (r.type()) {
    case kBeginPath: path_ = {}, in_path_ = true, widened_.reset(); break;
    case kEndPath: in_path_ = false; break;
    case kCloseFigure: path_.Close(); break;
    case kAbortPath: path_ = {}, in_path_ = false, widened_.reset(); break;
    case kFlattenPath: break;
    case kWidenPath:
      // The path becomes the outline of its stroke with the pen: kept as the path and that stroke.
      if ((state_.pen.style & kPsStyleMask) != kPsNull && !widened_) widened_ = LineOf(state_.pen);
      break;
    case kFillPath:
    case kStrokeAndFillPath:
    case kStrokePath:
      in_path_ = false;
      if (widened_) {
        const bool fill = r.type() != kStrokePath && state_.brush.style != kBsNull;
        StrokeLine(path_, *widened_, fill ? state_.brush.color : state_.pen.color);
      } else {
        if (r.type() != kStrokePath) Fill(path_, state_.fill_mode == kAlternate, state_.brush);
        if (r.type() != kFillPath) Stroke(path_, state_.pen);
      }
      path_ = {}, widened_.reset();
      break;
    case kFillRgn:
    case kPaintRgn: {
      const bool own = r.type() == kFillRgn;
      const std::size_t data = own ? 32 : 28;
      Brush brush = state_.brush;
      if (own) {
        const std::uint32_t index = r.U32(28);
        if (index & kStock) {
          brush = StockBrush(index & ~kStock);
        } else if (index < objects_.size() && std::holds_alternative<Brush>(objects_[index])) {
          brush = std::get<Brush>(objects_[index]);
        } else {
          return true;  // No brush: nothing is filled.
        }
      }
      const std::uint32_t count = r.U32(data + 8);
      r.Bytes(data + 32, count, 16);
      const Matrix to_page = DeviceToPage();
      Path region;
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = data + 32 + 16 * std::size_t{i};
        const fz_point a = Apply(to_page, r.I32(at), r.I32(at + 4)), b = Apply(to_page, r.I32(at + 8), r.I32(at + 12));
        region.MoveTo(a), region.LineTo({b.x, a.y}), region.LineTo(b), region.LineTo({a.x, b.y}), region.Close();
      }
      Fill(region, false, brush);
      break;
    }
    default: return false;
  }
  if (path_.points.size() > kMaxPathPoints) r.Fail("makes a path of more points than a path may have");
  return true;
}

}  // namespace quire::engine::emf
