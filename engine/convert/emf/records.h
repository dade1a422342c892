// The record types of enhanced metafiles and the constants of their fields, as both the reader and the writer
// know them.
#pragma once

#include <cstdint>

namespace quire::engine::emf {

// Numbers that tell a metafile's records apart and, after them, the values that go into their
// fields: stock objects, fill and region modes, pen and brush styles, blend constants. The format
// fixes every number, so none may be changed; a gap is a record type with no name here. The enums
// are unscoped over 32 bits, so a value goes into a field as it is or joined to others by `|`.
enum Record : std::uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kEof = 14,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetStretchBltMode = 21,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kMoveToEx = 27,
  kExcludeClipRect = 29,
  kIntersectClipRect = 30,
  kScaleViewportExtEx = 31,
  kScaleWindowExtEx = 32,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kAngleArc = 41,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kLineTo = 54,
  kArcTo = 55,
  kSetArcDirection = 57,
  kSetMiterLimit = 58,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kFlattenPath = 65,
  kWidenPath = 66,
  kSelectClipPath = 67,
  kAbortPath = 68,
  kFillRgn = 71,
  kPaintRgn = 74,
  kExtSelectClipRgn = 75,
  kBitBlt = 76,
  kStretchBlt = 77,
  kSetDiBitsToDevice = 80,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kCreateDibPatternBrushPt = 94,
  kExtCreatePen = 95,
  kAlphaBlend = 114,
};

/// " EMF", the header's signature.
inline constexpr std::uint32_t kSignature = 0x464D4520;
/// Stock objects are named by this bit and their number.
inline constexpr std::uint32_t kStock = 0x80000000;
// These are numbers, not handles: a record names a stock object as `kStock | kNullBrush`, which is
// 0x80000005.
enum Stock : std::uint32_t {
  kWhiteBrush = 0,
  kLightGrayBrush = 1,
  kGrayBrush = 2,
  kDarkGrayBrush = 3,
  kBlackBrush = 4,
  kNullBrush = 5,
  kWhitePen = 6,
  kBlackPen = 7,
  kNullPen = 8,
  kDefaultFont = 13,
};

// Even-odd filling is `kAlternate`, nonzero filling `kWinding`.
enum FillMode : std::uint32_t { kAlternate = 1, kWinding = 2 };
// How a new region joins the clip in force; `kRgnAnd` keeps what both cover, so it can only narrow
// the clip.
enum RegionMode : std::uint32_t { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };
// One word holds style, cap, join and type in separate bits. A geometric, dashed pen with flat
// caps and miter joins is 0x10000 | 0x200 | 0x2000 | 7 = 0x12207. Solid and both round values are
// zero, so they can be told only through the masks.
enum PenStyle : std::uint32_t {
  kPsSolid = 0,
  kPsDash = 1,
  kPsDot = 2,
  kPsDashDot = 3,
  kPsDashDotDot = 4,
  kPsNull = 5,
  kPsInsideFrame = 6,
  kPsUserStyle = 7,
  kPsStyleMask = 0xF,
  kPsEndcapRound = 0x000,
  kPsEndcapSquare = 0x100,
  kPsEndcapFlat = 0x200,
  kPsEndcapMask = 0xF00,
  kPsJoinRound = 0x0000,
  kPsJoinBevel = 0x1000,
  kPsJoinMiter = 0x2000,
  kPsJoinMask = 0xF000,
  kPsGeometric = 0x10000,
};
enum BrushStyle : std::uint32_t { kBsSolid = 0, kBsNull = 1, kBsHatched = 2 };
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kAcSrcAlpha = 1;

}  // namespace quire::engine::emf
