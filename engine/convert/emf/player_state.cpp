// The player's device context: mapping modes and transforms, saved states, the objects of the table and the
// clip, as the records set them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/convert/emf/player.h"
#include "engine/convert/emf/records.h"
#include "engine/core/context.h"

namespace quire::engine::emf {
namespace {

// Saving more states than this fails the record.
constexpr std::size_t kMaxSaved = 4096;
// Once the clip has this many items, a further intersection or exclusion leaves it as it is.
constexpr std::size_t kMaxClips = 1024;

// False for NaN and infinity, and for magnitudes of 1e12 or more, which would spoil the
// coordinates computed from them later.
bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && std::abs(v) < 1e12; });
}

// Takes 24 bytes, six floats in the order a to f. Read at 8, the matrix ends at 32, where
// kModifyWorldTransform finds its mode.
Matrix MatrixAt(const Fields& r, std::size_t at) {
  return {r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16), r.F32(at + 20)};
}

}  // namespace

// 0 to 4 run from white to black, so 2 is 0x808080; other numbers give the null brush. Grays have
// equal components, so the byte order of a colour does not matter here.
Brush StockBrush(std::uint32_t n) {
  static constexpr std::uint32_t kGrays[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
  if (n < std::size(kGrays)) return {kBsSolid, kGrays[n]};
  return {kBsNull, 0};
}

// Records here change `state_` or the stack of saved states and draw nothing. Mapping changes take
// effect when a later record asks for its transform; points already in a path stay where they were
// put.
bool Player::PlayState(const Fields& r) {
  State& s = state_;
  switch (r.type()) {
    case kSetWindowExtEx: s.window_ext[0] = r.I32(8), s.window_ext[1] = r.I32(12); break;
    case kSetWindowOrgEx: s.window_org[0] = r.I32(8), s.window_org[1] = r.I32(12); break;
    case kSetViewportExtEx: s.viewport_ext[0] = r.I32(8), s.viewport_ext[1] = r.I32(12); break;
    case kSetViewportOrgEx: s.viewport_org[0] = r.I32(8), s.viewport_org[1] = r.I32(12); break;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
      double* ext = r.type() == kScaleWindowExtEx ? s.window_ext : s.viewport_ext;
      // Multiplies before dividing, in doubles, so 100 scaled by 1/3 keeps its fraction. If either
      // divisor is zero, both extents stay as they were.
      if (r.I32(12) && r.I32(20)) ext[0] = ext[0] * r.I32(8) / r.I32(12), ext[1] = ext[1] * r.I32(16) / r.I32(20);
      break;
    }
    case kSetMapMode: s.map_mode = r.U32(8); break;
    case kSetBkMode: s.bk_mode = r.U32(8); break;
    case kSetPolyFillMode: s.fill_mode = r.U32(8); break;
    case kSetTextAlign: s.text_align = r.U32(8); break;
    case kSetTextColor: s.text_color = r.U32(8) & 0xFFFFFF; break;
    case kSetBkColor: s.bk_color = r.U32(8) & 0xFFFFFF; break;
    case kSetArcDirection: s.arc_direction = r.U32(8); break;
    case kSetMiterLimit: {
      // Written as a float by some and as an integer by others.
      const float f = r.F32(8);
      // The bits tell the two apart: the integer 10 read as a float is a tiny number far below 1,
      // so it falls through to the integer reading, while 10.0f is taken as it is. The result lies
      // between 1 and 1e4 either way.
      s.miter_limit = std::isfinite(f) && f >= 1 && f < 1e4 ? f : std::clamp<double>(r.U32(8), 1, 1e4);
      break;
    }
    case kSaveDc:
      if (saved_.size() >= kMaxSaved) r.Fail("saves more states than a player keeps");
      saved_.push_back(s);
      break;
    case kRestoreDc: {
      const std::int32_t relative = r.I32(8);
      // Counts back from the newest saved state, -1 being the last. Zero, positive numbers and
      // depths beyond the stack change nothing. The value is widened before negation because the
      // lowest 32-bit integer has no positive counterpart.
      if (relative < 0 && static_cast<std::size_t>(-static_cast<std::int64_t>(relative)) <= saved_.size()) {
        const std::size_t to = saved_.size() - static_cast<std::size_t>(-static_cast<std::int64_t>(relative));
        s = std::move(saved_[to]);
        // The restored state leaves the stack together with those saved after it: with 5 saved, -2
        // restores index 3 and keeps 3.
        saved_.resize(to);
      }
      break;
    }
    case kSetWorldTransform: {
      const Matrix m = MatrixAt(r, 8);
      if (Finite({m.a, m.b, m.c, m.d, m.e, m.f})) s.world = m;
      break;
    }
    case kModifyWorldTransform: {
      const Matrix m = MatrixAt(r, 8);
      if (!Finite({m.a, m.b, m.c, m.d, m.e, m.f})) break;
      // Modes 2 and 3 differ in the order of the product, which matters: doubling and a shift by
      // 10 give 2x + 10 one way and 2x + 20 the other. Other modes leave the transform alone.
      switch (r.U32(32)) {
        case 1: s.world = {}; break;
        case 2: s.world = Concat(m, s.world); break;
        case 3: s.world = Concat(s.world, m); break;
        case 4: s.world = m; break;
      }
      break;
    }
    default: return false;
  }
  return true;
}

// Objects live in a table under indexes that the records choose. Selecting copies one into the
// state, so replacing or deleting the table's entry later does not change what is selected.
bool Player::PlayObjects(const Fields& r) {
  // Gives null for index 0 and for indexes past the limit, and the create records then do nothing.
  // The table grows as needed, which can move its entries, so the pointer must be used before the
  // next call.
  const auto slot = [&](std::uint32_t index) -> Object* {
    if (index == 0 || index >= kMaxObjects) return nullptr;
    if (index >= objects_.size()) objects_.resize(index + 1);
    return &objects_[index];
  };
  switch (r.type()) {
    case kCreatePen:
      if (Object* o = slot(r.U32(8))) {
        const std::uint32_t style = r.U32(12);
        const std::int32_t width = r.I32(16);
        *o = Pen{style & (kPsStyleMask | kPsEndcapMask | kPsJoinMask),
                 double(std::abs(width)),
                 width == 0,
                 r.U32(24) & 0xFFFFFF,
                 {}};
      }
      break;
    case kExtCreatePen:
      if (Object* o = slot(r.U32(8))) {
        const std::uint32_t style = r.U32(28), count = r.U32(48);
        Pen pen{style, double(r.U32(32)), !(style & kPsGeometric), r.U32(40) & 0xFFFFFF, {}};
        // A geometric or other pen whose brush is null draws nothing, so it becomes a null pen.
        if (r.U32(36) == kBsNull) pen.style = kPsNull;
        r.Bytes(52, count, 4);  // all of them within the record
        // The whole array must fit in the record, but no more than its first 16 lengths are kept.
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, 16); ++i) pen.dashes.push_back(r.U32(52 + 4 * i));
        *o = std::move(pen);
      }
      break;
    case kCreateBrushIndirect:
      if (Object* o = slot(r.U32(8))) *o = Brush{r.U32(12), r.U32(16) & 0xFFFFFF, r.U32(20)};
      break;
    case kCreateDibPatternBrushPt:
      // A pattern of pixels fills in their mean colour.
      if (Object* o = slot(r.U32(8))) *o = Brush{kBsSolid, PatternColor(r)};
      break;
    case kExtCreateFontIndirectW:
      if (Object* o = slot(r.U32(8))) {
        LogicalFont font;
        const auto bytes = r.Bytes(12, sizeof(VEZ_LogFont));
        std::memcpy(&font.logfont, bytes.data(), sizeof(VEZ_LogFont));
        // Ends the name inside its array even if the record filled all 32 units.
        font.logfont.face_name[31] = 0;
        *o = font;
      }
      break;
    case kSelectObject: {
      const std::uint32_t index = r.U32(8);
      if (index & kStock) {
        const std::uint32_t n = index & ~kStock;
        // Stock numbers need no table entry. Brushes come first in the numbering, then pens, then
        // fonts; the stock fonts handled here all become a default LogicalFont.
        if (n <= kNullBrush) state_.brush = StockBrush(n);
        if (n == kWhitePen || n == kBlackPen) state_.pen = Pen{kPsSolid, 0, true, n == kWhitePen ? 0xFFFFFFu : 0u, {}};
        if (n == kNullPen) state_.pen = Pen{kPsNull, 0, true, 0, {}};
        if (n >= 10 && n <= 17) state_.font = LogicalFont{};
      } else if (index < objects_.size()) {
        const Object& o = objects_[index];
        // An emptied entry matches none of the three, so selecting it leaves the state unchanged.
        if (auto* pen = std::get_if<Pen>(&o)) state_.pen = *pen;
        if (auto* brush = std::get_if<Brush>(&o)) state_.brush = *brush;
        if (auto* font = std::get_if<LogicalFont>(&o)) state_.font = *font;
      }
      break;
    }
    case kDeleteObject:
      // The entry is emptied, not erased, since erasing would shift the indexes of those after it.
      if (const std::uint32_t index = r.U32(8); index > 0 && index < objects_.size()) objects_[index] = {};
      break;
    default: return false;
  }
  return true;
}

bool Player::PlayClip(const Fields& r) {
  switch (r.type()) {
    case kExtSelectClipRgn: {
      const std::uint32_t size = r.U32(8), mode = r.U32(12);
      if (size == 0) {
        // With no region data, copying removes the clip altogether; the other modes do nothing.
        if (mode == kRgnCopy) state_.clip.clear();
        break;
      }
      // The region's data starts at 16 with a 32-byte header, so its count is at 24 and its
      // rectangles start at 48, 16 bytes apart. They are mapped by DeviceToPage(), not by ToPage()
      // as the clip rectangles below are.
      const std::uint32_t count = r.U32(24);
      r.Bytes(48, count, 16);
      const Matrix to_page = DeviceToPage();
      Path path;
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 48 + 16 * std::size_t{i};
        const double x0 = r.I32(at), y0 = r.I32(at + 4), x1 = r.I32(at + 8), y1 = r.I32(at + 12);
        path.MoveTo(Apply(to_page, x0, y0)), path.LineTo(Apply(to_page, x1, y0));
        path.LineTo(Apply(to_page, x1, y1)), path.LineTo(Apply(to_page, x0, y1)), path.Close();
      }
      AddClip(std::move(path), false, mode);
      break;
    }
    case kIntersectClipRect:
    case kExcludeClipRect: {
      const double x0 = r.I32(8), y0 = r.I32(12), x1 = r.I32(16), y1 = r.I32(20);
      Path path;
      path.MoveTo(ToPage(x0, y0)), path.LineTo(ToPage(x1, y0)), path.LineTo(ToPage(x1, y1));
      path.LineTo(ToPage(x0, y1)), path.Close();
      AddClip(std::move(path), false, r.type() == kIntersectClipRect ? kRgnAnd : kRgnDiff);
      break;
    }
    case kSelectClipPath:
      AddClip(std::move(path_), state_.fill_mode == kAlternate, r.U32(8), widened_);
      // Selecting uses the path up. `path_` has been moved from and must be given a known value
      // again before another record adds to it.
      path_ = {}, in_path_ = false, widened_.reset();
      break;
    default: return false;
  }
  return true;
}

// The clip is a list of paths, and what is drawn must lie inside all of them. Intersecting
// therefore appends an item, and excluding appends the outside of the path. `path` must already be
// in page coordinates.
void Player::AddClip(Path path, bool even_odd, std::uint32_t mode, std::optional<Line> outline) {
  // MuPDF's PDF device clips to a path's inside only: a widened path clips to the outline of its stroke.
  if (outline) path = OutlineOf(path, *outline), even_odd = false;
  if (mode == kRgnDiff) {
    // What lies outside the path: the path inside a rectangle larger than the page, filled even-odd.
    const fz_point size = PageSize();
    // The margin keeps the rectangle's own edges far from the page. Under the even-odd rule a
    // point inside a simple path is enclosed twice and drops out, while one outside it is enclosed
    // once and stays.
    const float m = 1e5f;
    Path outside;
    outside.MoveTo({-m, -m}), outside.LineTo({size.x + m, -m}), outside.LineTo({size.x + m, size.y + m});
    outside.LineTo({-m, size.y + m}), outside.Close();
    // Operations and points are appended in the same order, so that each operation still finds its
    // own points.
    outside.ops.insert(outside.ops.end(), path.ops.begin(), path.ops.end());
    outside.points.insert(outside.points.end(), path.points.begin(), path.points.end());
    path = std::move(outside), even_odd = true;
  }
  // Shared and constant, because copies of the state, such as the saved ones, hold the same item.
  auto item = std::make_shared<const ClipItem>(ClipItem{std::move(path), even_odd});
  if (mode == kRgnCopy) {
    state_.clip = {item};
  } else if ((mode == kRgnAnd || mode == kRgnDiff) && state_.clip.size() < kMaxClips) {
    state_.clip.push_back(item);
  }
  // A union or exclusive or with the clip is not kept: the clip stays as it was.
}

}  // namespace quire::engine::emf
