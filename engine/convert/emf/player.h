// The metafile player: the state of the device context that a metafile's records change, and its drawing, which
// goes to a MuPDF device in the space of a page of the metafile's frame (points, y down).
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/convert/emf/parse.h"
#include "vez/fonts.h"

namespace quire::engine::emf {

inline constexpr double kPointsPerMm = 72 / 25.4;

/// A COLORREF's components, from 0 to 1.
inline void Rgb(std::uint32_t color, float rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = ((color >> (8 * i)) & 0xFF) / 255.0f;
}

/// x' = a x + c y + e, y' = b x + d y + f, as GDI's XFORM.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};
/// `first`, then `then`.
Matrix Concat(const Matrix& first, const Matrix& then);
/// (x, y) through `t`.
inline fz_point Apply(const Matrix& t, double x, double y) {
  return {static_cast<float>(x * t.a + y * t.c + t.e), static_cast<float>(x * t.b + y * t.d + t.f)};
}

/// The most points that a path may have.
inline constexpr std::size_t kMaxPathPoints = std::size_t{1} << 24;

/// Figures in the page's space: 'm' takes one point, 'l' one, 'c' three, 'z' none.
struct Path {
  std::vector<char> ops;
  std::vector<fz_point> points;
  void MoveTo(fz_point p);
  void LineTo(fz_point p);
  void CurveTo(fz_point a, fz_point b, fz_point c);
  void Close();
  bool empty() const { return ops.empty(); }
  /// Whether a figure is open, so that a line may go on from where it stopped.
  bool open() const { return !ops.empty() && ops.back() != 'z'; }
  static fz_point Kept(fz_point p);
};

struct Pen {
  std::uint32_t style = 0;
  double width = 0;  ///< In logical units; 0 for the thinnest.
  bool cosmetic = true;
  std::uint32_t color = 0;
  std::vector<double> dashes;  ///< In logical units, for a user style.
};
struct Brush {
  std::uint32_t style = 0;
  std::uint32_t color = 0xFFFFFF;
  std::uint32_t hatch = 0;  ///< For a hatched brush: its lines, HS_HORIZONTAL (0) to HS_DIAGCROSS (5).
};
struct LogicalFont {
  VEZ_LogFont logfont{};
};
using Object = std::variant<std::monostate, Pen, Brush, LogicalFont>;

/// A pen as it strokes on the page.
struct Line {
  float width = 0;
  std::vector<float> dashes;
  fz_linecap cap = FZ_LINECAP_ROUND;
  fz_linejoin join = FZ_LINEJOIN_ROUND;
  float miter = 10;
};

/// The area that stroking `path` with `line` covers, as figures to fill with the non-zero rule: its segments as
/// quadrilaterals, with discs at round or mitred joins and round caps (dashes left out).
Path OutlineOf(const Path& path, const Line& line);

struct ClipItem {
  Path path;
  bool even_odd = false;
};
using Clip = std::vector<std::shared_ptr<const ClipItem>>;

struct State {
  Matrix world;
  std::uint32_t map_mode = 1;
  double window_org[2] = {0, 0}, window_ext[2] = {1, 1};
  double viewport_org[2] = {0, 0}, viewport_ext[2] = {1, 1};
  Pen pen;
  Brush brush;
  LogicalFont font;
  std::uint32_t text_color = 0, bk_color = 0xFFFFFF, bk_mode = 2, text_align = 0;
  std::uint32_t fill_mode = 1, arc_direction = 1;
  double miter_limit = 10;
  double x = 0, y = 0;  ///< The current position, in logical units.
  Clip clip;            ///< All of them apply.
};

/// Stock object `n` (the index without its stock bit) as a brush: one of the five greys, or the null brush.
Brush StockBrush(std::uint32_t n);

/// The colour that a pattern brush of CREATEDIBPATTERNBRUSHPT shows on the whole: its pixels' mean, or mid grey
/// for a bitmap of a form that is not read.
std::uint32_t PatternColor(const Fields& r);

/// The most objects that a metafile's table may hold.
inline constexpr std::size_t kMaxObjects = 65536;

class Player {
 public:
  /// Draws onto `dev`, which it does not own.
  Player(const Header& header, fz_device* dev);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// The page's size in points.
  fz_point PageSize() const;
  void Play(const Fields& record);
  /// Closes what the device was given.
  void Finish();

 private:
  // player.cpp: the device context.
  bool PlayState(const Fields& r);
  bool PlayObjects(const Fields& r);
  bool PlayClip(const Fields& r);
  Matrix DeviceToPage() const;
  Matrix PageMapping() const;
  /// From logical units to the page.
  Matrix Transform() const;
  fz_point ToPage(double x, double y) const;
  double LengthOnPage(double logical) const;
  void SyncClip();
  void AddClip(Path path, bool even_odd, std::uint32_t mode, std::optional<Line> outline = {});
  /// Inside `Mu`: `path` as a new MuPDF path.
  static fz_path* NewPath(fz_context* ctx, const Path& path);
  void Fill(const Path& path, bool even_odd, const Brush& brush);
  /// The lines of a hatched brush across `path`, over its background when the mode is opaque.
  void Hatch(const Path& path, bool even_odd, const Brush& brush);
  void Stroke(const Path& path, const Pen& pen);
  /// How `pen` strokes, through the transform that applies now.
  Line LineOf(const Pen& pen) const;
  void StrokeLine(const Path& path, const Line& line, std::uint32_t color);
  /// Inside `Mu`: `line` as a new MuPDF stroke state.
  static fz_stroke_state* NewStroke(fz_context* ctx, const Line& line);
  /// A figure drawn now or, between BEGINPATH and ENDPATH, added to the path.
  void Shape(const Path& path, bool fill, bool stroke);

  // player_shapes.cpp: paths and shapes.
  bool PlayShape(const Fields& r);
  bool PlayPathRecord(const Fields& r);
  void Points(const Fields& r, std::size_t at, std::uint32_t count, bool small, std::vector<fz_point>& out) const;
  void Arc(Path& path, const Fields& r, bool join) const;

  // player_text.cpp
  bool PlayText(const Fields& r);
  fz_font* FontFor(const VEZ_LogFont& logfont);

  // player_bitmaps.cpp
  bool PlayBitmap(const Fields& r);

  Header header_;
  /// The page, in hundredths of a millimetre of the reference device: the frame, grown to take in the bounds
  /// that the header gives to what is drawn, where they reach beyond it.
  double page_[4];
  fz_device* dev_;
  State state_;
  std::vector<State> saved_;
  std::vector<Object> objects_;
  Path path_;
  bool in_path_ = false;
  std::optional<Line> widened_;  ///< The pen that WIDENPATH made `path_` an outline of.
  Clip applied_;                 ///< What the device has been given, in order.
  std::map<std::string, fz_font*> fonts_;
};

}  // namespace quire::engine::emf
