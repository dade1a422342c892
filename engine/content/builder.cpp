// Builders: new elements, made in a graphics state of the builder's own, for the writer to write as it writes
// those that it reads. The elements live in the builder's pool until its next `Reset` or its end.
#include "vez/builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "engine/colors/colors.h"
#include "engine/content/model.h"
#include "engine/content/reader.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/fonts/fonts_model.h"
#include "engine/fonts/text.h"
#include "engine/images/images.h"
#include "engine/values/values.h"

namespace quire::engine::content {
namespace {

/// Whether the state names objects of its document (besides its font, unless `font` is set).
bool HoldsObjects(const GState& gs, bool font) {
  // `Select` leaves the font out, because the one in the state is about to be replaced, while
  // `Reset` counts it, because there the font is carried over.
  return (font && gs.font) || gs.fill.space_obj || gs.fill.pattern_obj || gs.stroke.space_obj ||
         gs.stroke.pattern_obj || !gs.extended.empty();
}

class Builder final : public Entity {
 public:
  ~Builder() override {
    pools_.clear();
    DropFont();
    // The watches belong to their documents, which may stay open longer than the builder, so they
    // are taken out of the handle table here.
    for (const auto& [document, watch] : watches_) TheHandles().Remove(watch);
  }

  /// The state of the next element, for a change: shared by the elements made so far, so copied first.
  GState& State() {
    // A count of 1 means that no element holds this state, so it can be changed in place.
    // Otherwise the change would also alter elements already handed out.
    if (state.use_count() > 1) state = std::make_shared<GState>(*state);
    return *state;
  }

  /// A new element of `kind` in the current state. Its document is that of what it shows, or of what its state
  /// names: where the writer finds the objects that it names.
  Element& Add(int kind, Document* document) {
    Document* named = state_document ? &OpenDocument(VEZ_PDFDoc{state_document}) : nullptr;
    // One element can name objects of one document only, since object references mean nothing in
    // another file. An image of document B fails while the state holds a colour space of document
    // A.
    if (document && named && document != named) {
      throw Failure("the graphics state names objects of another document: Reset it, or use that document's");
    }
    if (!document) document = named;
    auto element = std::make_unique<Element>();
    element->type = kind;
    element->document = document;
    // The pointer is shared, not the state copied, which is why `State` copies before a change.
    element->gs = state;
    return PoolOf(document).Add(std::move(element));
  }

  /// A font and size for the runs to come, with the state that selects them, not yet the builder's.
  struct Selection {
    VEZ_Font font;
    std::shared_ptr<GState> state;
    std::uint32_t document;
  };
  // Prepares a font without touching the builder, so a failure here leaves the builder as it was.
  // The font handle in the result belongs to the caller until `Take` passes it on; a caller that
  // gives up before that must remove it, as `TextRun` does.
  Selection Select(VEZ_Font given, double size) const {
    pdf_obj* dict = FontDictOf(given);
    if (!dict) throw Failure("the font is bound to no font dictionary");
    Document& document = Lookup(given).document();
    // Colours and patterns of another document can't go along with this font. A state whose sole
    // object is its old font passes, as that font is replaced below.
    if (state_document && state_document != document.handle && HoldsObjects(*state, false)) {
      throw Failure("the font is of another document than the graphics state's colours: Reset it first");
    }
    pdf_font_desc* loaded = Mu([&](fz_context* ctx) { return pdf_load_font(ctx, document.pdf, nullptr, dict); });
    const FontRef desc(loaded);
    // `desc` holds the font by now, so the reference that `pdf_load_font` returned is given back.
    pdf_drop_font(Context(), loaded);
    auto selected = std::make_shared<GState>(*state);
    selected->font = Ref(dict);
    selected->font_desc = desc;
    // The name was that of the previous font and must not be left standing beside the new
    // dictionary.
    selected->font_name.clear();
    selected->font_size = size;
    // The handle is made last, after the steps that can fail, so a failing `Select` leaves none
    // behind.
    return {NewFont(document, dict), std::move(selected), document.handle};
  }
  /// Makes `selection` the builder's.
  void Take(const Selection& selection) {
    // The old handle goes before `font` is overwritten, as its id is kept nowhere else in the
    // builder. State, font and `state_document` change together, so that `Add` checks against the
    // document of the new font.
    DropFont();
    font = selection.font;
    state = selection.state;
    state_document = selection.document;
  }

  void DropFont() {
    // Id 0 stands for no font. Clearing the field afterwards makes a second call harmless.
    if (font.id) TheHandles().Remove(font.id);
    font = {};
  }

  /// A path under way, begun if none is.
  Path& Steps() {
    if (!path) path.emplace();
    return *path;
  }

  /// Ends every element.
  void Clear() { pools_.clear(); }

  /// A document closes: its elements go, and so does a state or font that names its objects.
  void Forget(std::uint32_t document) {
    // Reached from the destructor of the document's `Watch`, so the entry is just erased: its
    // handle is already on the way out. Elements of other documents, those under key 0 and a path
    // under way stay.
    watches_.erase(document);
    pools_.erase(document);
    // The font goes with the state, since `Take` and `Reset` set `state_document` to the font's
    // document.
    if (state_document == document) {
      state = std::make_shared<GState>();
      state_document = 0;
      DropFont();
    }
  }

  // Set once the builder is registered, and needed before the first element that belongs to a
  // document, because `PoolOf` passes it to the `Watch`.
  std::uint32_t self = 0;  ///< Its own handle.
  std::shared_ptr<GState> state = std::make_shared<GState>();
  std::uint32_t state_document = 0;  ///< Whose objects the state names, if any.
  VEZ_Font font{};
  // Empty when no path is under way, which differs from a path that has begun but has no steps
  // yet.
  std::optional<Path> path;

 private:
  /// The elements of a document (0 for those of none), which go when it closes.
  Pool& PoolOf(Document* document);

  std::map<std::uint32_t, Pool> pools_;
  std::map<std::uint32_t, std::uint32_t> watches_;  ///< By document: the handle that tells us it closes.
};

/// Owned by a document, and gone with it: tells its builder.
class Watch final : public Entity {
 public:
  Watch(std::uint32_t builder, std::uint32_t document) : builder_(builder), document_(document) { owner = document; }
  ~Watch() override;

 private:
  std::uint32_t builder_, document_;
};

}  // namespace
}  // namespace quire::engine::content

namespace quire::engine {
// Has to stand before the first `Lookup` of a builder handle, which is why `PoolOf` and the
// destructor of `Watch` are defined below it and not in their classes.
template <>
struct HandleTraits<VEZ_ElementBuilder> {
  using Entity = content::Builder;
  static constexpr Kind kKind = Kind::kElementBuilder;
  static constexpr const char* kName = "element builder";
};
}  // namespace quire::engine

namespace quire::engine::content {
namespace {

Pool& Builder::PoolOf(Document* document) {
  const std::uint32_t key = document ? document->handle : 0;
  // One watch serves a document for the builder's whole life: `Clear` empties the pools but keeps
  // `watches_`, so elements made after a `Reset` find the watch in place. Key 0 has no document
  // that could close, hence no watch.
  if (key && !watches_.contains(key)) {
    watches_[key] = TheHandles().Add(Kind::kBuilderWatch, std::make_unique<Watch>(self, key));
  }
  return pools_[key];
}

Watch::~Watch() {
  // The builder may have gone before the document, so its handle is checked first; an exception
  // that left a destructor would end the program.
  if (TheHandles().Contains(builder_, Kind::kElementBuilder)) Lookup(VEZ_ElementBuilder{builder_}).Forget(document_);
}

VEZ_Element Handed(Element& element) { return element.pool->HandleOf(element); }

// Operators and coordinates lie in two parallel lists with no separators, so `coords` must hold
// exactly as many numbers as `CoordinatesOf` gives for `op`. One too many or too few would shift
// the coordinates of the steps after it.
void Append(Path& path, std::uint8_t op, std::initializer_list<double> coords) {
  path.ops.push_back(op);
  path.coords.insert(path.coords.end(), coords);
}

/// The cubic curves of an elliptic arc about (cx, cy), radii rx and ry turned by `phi`, from angle `t1` through
/// `dt` (radians), in pieces of a quarter turn at most. The path is at the arc's start.
void ArcCurves(Path& path, double cx, double cy, double rx, double ry, double phi, double t1, double dt) {
  // Checked before the arithmetic, because an infinite or NaN angle can't be turned into a count
  // of pieces.
  for (const double value : {cx, cy, rx, ry, phi, t1, dt}) {
    if (!std::isfinite(value)) throw Failure("the arc has a coordinate or an angle that is no number");
  }
  dt = std::clamp(dt, -2 * std::numbers::pi, 2 * std::numbers::pi);  // Past a whole turn it only retraces itself.
  // 100 degrees gives 1.11 quarter turns and so 2 pieces of 50 degrees; a whole turn gives 4. The
  // 1e-9 keeps a rounding error from adding a fifth piece to a whole turn, and the minimum of 1
  // covers an angle of 0.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(dt) / (std::numbers::pi / 2) - 1e-9)));
  const double step = dt / pieces;
  // The length of the control arms for a unit circle: about 0.5523 for a quarter turn. It takes
  // the sign of `step`, so an arc of negative angle bends the right way with the same formulas.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  const double cp = std::cos(phi), sp = std::sin(phi);
  // Turns a point of the unrotated ellipse by `phi` about its centre and then moves it to (cx,
  // cy).
  const auto at = [&](double x, double y) { return std::pair{cx + x * cp - y * sp, cy + x * sp + y * cp}; };
  for (int i = 0; i < pieces; ++i) {
    const double a = t1 + i * step, b = a + step;
    // The first control point lies along the tangent forward from the piece's start, the second
    // along the tangent back from its end, so neighbouring pieces meet without a corner.
    const auto [x1, y1] = at(rx * (std::cos(a) - k * std::sin(a)), ry * (std::sin(a) + k * std::cos(a)));
    const auto [x2, y2] = at(rx * (std::cos(b) + k * std::sin(b)), ry * (std::sin(b) - k * std::cos(b)));
    const auto [x3, y3] = at(rx * std::cos(b), ry * std::sin(b));
    Append(path, VEZ_e_cubicto, {x1, y1, x2, y2, x3, y3});
  }
}

/// Moves to (x, y) on an empty path, else draws a line there.
void JoinAt(Path& path, double x, double y) { Append(path, path.ops.empty() ? VEZ_e_moveto : VEZ_e_lineto, {x, y}); }

void AddEllipse(Path& path, double cx, double cy, double rx, double ry) {
  // (cx + rx, cy) is the point at angle 0, where `ArcCurves` expects the path to stand. The move
  // also starts a subpath of its own, so an ellipse needs no current point.
  Append(path, VEZ_e_moveto, {cx + rx, cy});
  ArcCurves(path, cx, cy, rx, ry, 0, 0, 2 * std::numbers::pi);
  Append(path, VEZ_e_closepath, {});
}

/// The point at which the path stands, or a failure when it has none.
std::pair<double, double> CurrentPoint(const Path& path) {
  // The drawing steps call this for the failure alone and ignore the result.
  if (path.ops.empty()) throw Failure("the path has no current point: begin it with MoveTo");
  double x = 0, y = 0, start_x = 0, start_y = 0;
  std::size_t at = 0;
  for (const std::uint8_t op : path.ops) {
    const int n = CoordinatesOf(op);
    if (op == VEZ_e_closepath) {
      // Closing returns to the start of the subpath: after a move to (10, 10), a line to (20, 10)
      // and a close, the point is (10, 10) again.
      x = start_x, y = start_y;
    } else if (op == VEZ_e_rect) {
      // A rectangle begins and closes a subpath of its own, so the point is its x and y, and a
      // later close returns there too. Its last two numbers are a width and a height and must not
      // be read as a point.
      x = start_x = path.coords[at], y = start_y = path.coords[at + 1];
    } else if (n >= 2) {
      // The end point is the last pair of a step: numbers 5 and 6 of a cubic curve, the two
      // control points being passed over.
      x = path.coords[at + n - 2], y = path.coords[at + n - 1];
      if (op == VEZ_e_moveto) start_x = x, start_y = y;
    }
    // Runs for each operator, whichever branch it took, to keep `at` on the first coordinate of
    // the next one.
    at += static_cast<std::size_t>(std::max(n, 0));
  }
  return {x, y};
}

/// An arc as SVG gives it: from the current point to (x2, y2).
void AddEndpointArc(Path& path, double rx, double ry, double degrees, bool large, bool sweep, double x2, double y2) {
  const auto [x1, y1] = CurrentPoint(path);
  rx = std::abs(rx), ry = std::abs(ry);
  // Without two distinct points the centre can't be determined, so nothing is added, whatever the
  // radii. This comes before the test for zero radii, which would add a line of no length.
  if ((x1 == x2 && y1 == y2)) return;
  // A zero radius turns the arc into a straight line and keeps the divisions below from dividing
  // by it.
  if (rx == 0 || ry == 0) return Append(path, VEZ_e_lineto, {x2, y2});
  const double phi = degrees * std::numbers::pi / 180, cp = std::cos(phi), sp = std::sin(phi);
  const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
  // Half the way between the two points, seen in the ellipse's own unrotated axes. In these axes
  // the start is (px, py) and the end (-px, -py).
  const double px = cp * dx + sp * dy, py = -sp * dx + cp * dy;
  // Radii too small for the two points grow until they reach.
  const double grow = px * px / (rx * rx) + py * py / (ry * ry);
  // From (0, 0) to (10, 0) with both radii 1, `px` is -5 and `grow` 25, so both radii become 5 and
  // the arc is a half circle. Scaling both alike keeps the shape of the ellipse.
  if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
  const double num = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
  const double den = rx * rx * py * py + ry * ry * px * px;
  // After growing, `num` should be 0 but can come out slightly negative by rounding; the maximum
  // keeps the square root from giving NaN.
  double root = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  // Two ellipses of these radii pass through both points. The sign picks the centre whose arc has
  // the size and direction asked for.
  if (large == sweep) root = -root;
  const double qx = root * rx * py / ry, qy = -root * ry * px / rx;
  // Turns the centre back by `phi` and moves it from the midpoint of the two points to its place
  // in the path.
  const double cx = cp * qx - sp * qy + (x1 + x2) / 2, cy = sp * qx + cp * qy + (y1 + y2) / 2;
  // The signed angle from vector u to vector v, from -pi to pi. Dividing by the radii in the calls
  // below makes the ellipse a unit circle, so these are the angles that `ArcCurves` takes.
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double t1 = angle(1, 0, (px - qx) / rx, (py - qy) / ry);
  double dt = angle((px - qx) / rx, (py - qy) / ry, (-px - qx) / rx, (-py - qy) / ry);
  // `sweep` asks for growing angles, its absence for falling ones. An angle of -90 degrees with
  // `sweep` set becomes 270, which ends at the same point the other way round.
  if (!sweep && dt > 0) dt -= 2 * std::numbers::pi;
  if (sweep && dt < 0) dt += 2 * std::numbers::pi;
  ArcCurves(path, cx, cy, rx, ry, phi, t1, dt);
}

/// A path element of `path`, filled.
VEZ_Element PathElement(Builder& builder, Path path) {
  // With no document passed, `Add` takes the one that the state names, if there is one.
  Element& element = builder.Add(VEZ_e_path, nullptr);
  element.path = std::move(path);
  element.fill = true;
  return Handed(element);
}

/// The Unicode text of `units` UTF-16 units; an unpaired surrogate fails.
std::u32string FromUtf16(const uint16_t* units, int32_t count) {
  // Tested before the cast to `size_t`, which would make a huge length of a negative count. A null
  // pointer is accepted with a count of 0.
  if (count < 0) throw Failure("the count of the text is below 0");
  if (count > 0 && !units) throw Failure("no text is given for the count " + std::to_string(count));
  std::u32string text = Utf32({reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(count)});
  if (const auto lone = std::ranges::find_if(text, IsSurrogate); lone != text.end()) {
    // Its unit: one for each character before it, and one more for each pair.
    const auto unit = (lone - text.begin()) + std::count_if(text.begin(), lone, [](char32_t c) { return c > 0xFFFF; });
    throw Failure("the text has an unpaired surrogate at unit " + std::to_string(unit));
  }
  return text;
}

std::string Hex(char32_t c) {
  char out[16];
  // Pads to at least four digits: U+0041, U+1F600. Eight hex digits, the prefix and the terminator
  // take 11 of the 16 characters.
  std::snprintf(out, sizeof out, "U+%04X", static_cast<unsigned>(c));
  return out;
}

/// A run of `text` in the builder's font, or in `selection`'s, which becomes the builder's once the run is made.
VEZ_Element TextRun(Builder& builder, std::u32string_view text, const Builder::Selection* selection = nullptr) {
  // Removes the font handle of a selection if the run fails before the builder has taken it. With
  // no selection, or once the pointer is cleared, it does nothing.
  struct Undo {
    const Builder::Selection* selection;
    ~Undo() {
      if (selection) TheHandles().Remove(selection->font.id);
    }
  } undo{selection};
  const VEZ_Font font = selection ? selection->font : builder.font;
  if (!font.id) throw Failure("no font is set for the text: give one with CreateTextBegin or CreateTextRun");
  char32_t missing = 0;
  // Encoding comes before `Take`, so a character that the font lacks leaves the builder with its
  // former font and state.
  const EncodedText encoded = EncodeText(font, text, &missing);
  if (!encoded.complete) throw Failure("the font has no glyph for the character " + Hex(missing));
  Document& document = Lookup(font).document();
  if (selection) {
    builder.Take(*selection);
    // The handle is the builder's from here on; without this line `Undo` would remove the font
    // that the builder has just taken.
    undo.selection = nullptr;
  }
  Element& element = builder.Add(VEZ_e_text, &document);
  element.text = encoded.bytes;
  // Measured after `text` is set, and after `Add` has given the element the state with this font
  // and size.
  element.length = element.MeasureText();
  return Handed(element);
}

/// The library's narrow text, as Unicode.
std::u32string FromNarrowText(const char* text) { return Utf32(FromNarrow(text ? text : "")); }

VEZ_Element ImageElement(Builder& builder, VEZ_Image image, const Matrix* placed) {
  Image& held = Lookup(image);
  pdf_obj* obj = held.obj;
  Document& document = held.document;
  Element& element = builder.Add(VEZ_e_image, &document);
  // `OwnState` keeps the placement out of the state that the builder shares with its other
  // elements, so the next image starts from the builder's own matrix again.
  if (placed) element.OwnState().ctm = *placed * element.gs->ctm;  // This image's alone.
  element.obj = Ref(obj);
  element.image = Mu([&](fz_context* ctx) { return pdf_load_image(ctx, document.pdf, obj); });
  return Handed(element);
}

/// A form XObject of `page`'s content in its document: its crop box, its resources, its content streams joined.
pdf_obj* FormOfPage(const Page& page) {
  pdf_document* pdf = page.document.pdf;
  pdf_obj* dict = page.dict;
  const fz_rect box = FzRect(EffectiveBox(page, VEZ_e_crop));
  // Returns a reference that the caller owns, hence `Ref::Adopt` where it is called.
  return Mu([&](fz_context* ctx) {
    pdf_obj* contents = pdf_dict_get(ctx, dict, PDF_NAME(Contents));
    // The size is checked before the streams are joined, and while there is no buffer yet that a
    // failure would have to drop.
    CheckContentSize(ctx, contents);
    fz_buffer* content = JoinContents(ctx, contents);
    pdf_obj* form = nullptr;
    // MuPDF's `fz_try` is built on setjmp, so a local that is assigned inside it and read in
    // `fz_catch` needs this to keep its value.
    fz_var(form);
    fz_try(ctx) {
      // A page may have its /Resources from a parent node of the page tree; the form stands
      // outside that tree, so they are looked up now and given to it directly.
      pdf_obj* resources = pdf_dict_get_inheritable(ctx, dict, PDF_NAME(Resources));
      form = pdf_new_xobject(ctx, pdf, box, fz_identity, resources, content);
    }
    fz_always(ctx) { fz_drop_buffer(ctx, content); }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, form);
      fz_rethrow(ctx);
    }
    return form;
  });
}

VEZ_Element FormElement(Builder& builder, Document& document, pdf_obj* form) {
  Element& element = builder.Add(VEZ_e_form, &document);
  // The element keeps a reference of its own, since those that the callers hold end when they
  // return.
  element.obj = Ref(form);
  return Handed(element);
}

template <typename Body>
VEZ_Status Build(const char* function, VEZ_ElementBuilder builder, VEZ_Element* out, Body body) {
  // The handle is looked up inside `Trap`, so a bad one is reported as a status too. `*out` is
  // assigned last and stays untouched when `body` fails.
  return Trap(function, [&] { *out = body(Lookup(builder)); });
}

template <typename Body>
VEZ_Status Step(const char* function, VEZ_ElementBuilder builder, Body body) {
  // `Steps` begins a path when there is none, so a path may start with its first step, without
  // PathBegin.
  return Trap(function, [&] { body(Lookup(builder).Steps()); });
}

}  // namespace
}  // namespace quire::engine::content

using namespace quire::engine;
using namespace quire::engine::content;

extern "C" {

VEZ_Status VEZ_ElementBuilderCreate(VEZ_ElementBuilder* out) {
  return Trap(__func__, [&] {
    auto made = std::make_unique<Builder>();
    Builder& builder = *made;
    *out = Register<VEZ_ElementBuilder>(std::move(made));
    // The handle exists only after registering, and by then `made` has been moved from, so the
    // builder is reached through the reference taken before.
    builder.self = out->id;
  });
}

VEZ_Status VEZ_ElementBuilderDestroy(VEZ_ElementBuilder builder) {
  return Trap(__func__, [&] { Unregister(builder); });
}

VEZ_Status VEZ_ElementBuilderReset(VEZ_ElementBuilder builder, VEZ_GState gs) {
  return Trap(__func__, [&] {
    Builder& held = Lookup(builder);
    // The new state first: `gs` may be of one of the elements that go.
    auto state = std::make_shared<GState>();
    Document* document = nullptr;
    if (gs.id) {
      const Element& element = Lookup(gs).element;
      // A copy, so later changes in the builder leave the element that `gs` came from alone. A
      // `gs` with id 0 skips this and gives a fresh state.
      if (element.gs) *state = *element.gs;
      document = element.document;
      if (HoldsObjects(*state, true) && !document) throw Failure("the graphics state is of no document");
    }
    // The builder gets a font handle of its own. It is made before anything is dropped, so a
    // failure up to here leaves the builder unchanged. `document` can't be null when the state has
    // a font: the check above has thrown by then.
    const VEZ_Font font = state->font ? NewFont(*document, state->font.get()) : VEZ_Font{};
    held.Clear();
    held.path.reset();
    held.DropFont();
    held.state = std::move(state);
    // 0 when the state holds no objects, so that the next element may belong to whichever document
    // it needs.
    held.state_document = HoldsObjects(*held.state, true) ? document->handle : 0;
    held.font = font;
  });
}

VEZ_Status VEZ_ElementBuilderCreateImage(VEZ_ElementBuilder builder, VEZ_Image image, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) { return ImageElement(held, image, nullptr); });
}

VEZ_Status VEZ_ElementBuilderCreateImageFromMatrix(VEZ_ElementBuilder builder, VEZ_Image image,
                                                   const VEZ_Matrix2D* matrix, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    if (!matrix) throw Failure("no matrix is given");
    // The translation is in `h` and `v`, which become the last two numbers of the matrix.
    const Matrix placed{matrix->a, matrix->b, matrix->c, matrix->d, matrix->h, matrix->v};
    return ImageElement(held, image, &placed);
  });
}

VEZ_Status VEZ_ElementBuilderCreateImageScaled(VEZ_ElementBuilder builder, VEZ_Image image, double x, double y,
                                               double hscale, double vscale, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    // PDF draws an image in the unit square, so the scales are its size. Scales of 200 and 100 at
    // (50, 60) cover (50, 60) to (250, 160) before the builder's own matrix applies.
    const Matrix placed{hscale, 0, 0, vscale, x, y};
    return ImageElement(held, image, &placed);
  });
}

VEZ_Status VEZ_ElementBuilderCreateGroupBegin(VEZ_ElementBuilder builder, VEZ_Element* out) {
  return Build(__func__, builder, out, [](Builder& held) { return Handed(held.Add(VEZ_e_group_begin, nullptr)); });
}

VEZ_Status VEZ_ElementBuilderCreateGroupEnd(VEZ_ElementBuilder builder, VEZ_Element* out) {
  return Build(__func__, builder, out, [](Builder& held) { return Handed(held.Add(VEZ_e_group_end, nullptr)); });
}

VEZ_Status VEZ_ElementBuilderCreateShading(VEZ_ElementBuilder builder, VEZ_Shading shading, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    Document* document = nullptr;
    pdf_obj* obj = ShadingObjectOf(shading, &document);
    if (!obj || !document) throw Failure("the shading is of no document");
    Element& element = held.Add(VEZ_e_shading, document);
    element.obj = Ref(obj);
    return Handed(element);
  });
}

VEZ_Status VEZ_ElementBuilderCreateFormFromStream(VEZ_ElementBuilder builder, VEZ_Obj form, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    pdf_obj* obj = ObjOf(form);
    const bool is_form = Mu([&](fz_context* ctx) {
      // The object must be a stream before its /Subtype is looked at; a plain dictionary with
      // /Subtype /Form is refused.
      return pdf_is_stream(ctx, obj) && pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Form));
    });
    if (!is_form) throw Failure("the object is no form XObject (a stream of /Subtype /Form)");
    return FormElement(held, DocumentOf(form), obj);
  });
}

VEZ_Status VEZ_ElementBuilderCreateFormFromPage(VEZ_ElementBuilder builder, VEZ_Page page, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    const Page& found = Lookup(page);
    const Ref form = Ref::Adopt(FormOfPage(found));
    return FormElement(held, found.document, form.get());
  });
}

VEZ_Status VEZ_ElementBuilderCreateFormFromDoc(VEZ_ElementBuilder builder, VEZ_Page page, VEZ_SDFDoc doc,
                                               VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    const Page& found = Lookup(page);
    Document& target = OpenDocument(doc);
    const Ref form = Ref::Adopt(FormOfPage(found));
    // The form has just been made in the page's document, so for the same target no copy is
    // needed.
    if (&target == &found.document) return FormElement(held, target, form.get());
    pdf_obj* source = form.get();
    // Copies the form and the objects that it refers to into the target, where the new element's
    // references must lead. The source is let go on return.
    const Ref copied = Ref::Adopt(Mu([&](fz_context* ctx) { return pdf_graft_object(ctx, target.pdf, source); }));
    return FormElement(held, target, copied.get());
  });
}

VEZ_Status VEZ_ElementBuilderCreateTextBegin(VEZ_ElementBuilder builder, VEZ_Element* out) {
  return Build(__func__, builder, out, [](Builder& held) {
    // The font's document goes to `Add`, so text begins in the document where its runs will be;
    // with no font, the state decides.
    Document* document = held.font.id ? &Lookup(held.font).document() : nullptr;
    return Handed(held.Add(VEZ_e_text_begin, document));
  });
}

VEZ_Status VEZ_ElementBuilderCreateTextBeginWithFont(VEZ_ElementBuilder builder, VEZ_Font font, double size,
                                                     VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    // `Select` does the work that can fail, and `Take` follows at once, so the new font handle has
    // an owner before `Add` runs.
    held.Take(held.Select(font, size));
    return Handed(held.Add(VEZ_e_text_begin, &Lookup(held.font).document()));
  });
}

VEZ_Status VEZ_ElementBuilderCreateTextEnd(VEZ_ElementBuilder builder, VEZ_Element* out) {
  return Build(__func__, builder, out, [](Builder& held) { return Handed(held.Add(VEZ_e_text_end, nullptr)); });
}

VEZ_Status VEZ_ElementBuilderCreateNewTextRun(VEZ_ElementBuilder builder, const char* text, VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) { return TextRun(held, FromNarrowText(text)); });
}

VEZ_Status VEZ_ElementBuilderCreateTextRun(VEZ_ElementBuilder builder, const char* text, VEZ_Font font, double size,
                                           VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    // The selection must outlive the call, as `TextRun` keeps a pointer to it for its clean-up.
    const Builder::Selection selection = held.Select(font, size);
    return TextRun(held, FromNarrowText(text), &selection);
  });
}

VEZ_Status VEZ_ElementBuilderCreateUnicodeTextRun(VEZ_ElementBuilder builder, const uint16_t* text, int32_t count,
                                                  VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    std::u32string unicode = FromUtf16(text, count);
    // One zero at the end is dropped, for callers who count the terminator: H, i, 0 with a count
    // of 3 shows "Hi". Zeros before it stay and are encoded like other characters.
    if (!unicode.empty() && unicode.back() == 0) unicode.pop_back();  // The text's terminator shows nothing.
    return TextRun(held, unicode);
  });
}

VEZ_Status VEZ_ElementBuilderCreateTextNewLine(VEZ_ElementBuilder builder, VEZ_Element* out) {
  return Build(__func__, builder, out, [](Builder& held) {
    Element& element = held.Add(VEZ_e_text_new_line, nullptr);
    // The leading is a distance downwards, while y grows upwards: a leading of 12 moves the line
    // by -12.
    element.dy = -held.state->leading;
    return Handed(element);
  });
}

VEZ_Status VEZ_ElementBuilderCreateTextNewLineWithOffset(VEZ_ElementBuilder builder, double dx, double dy,
                                                         VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    Element& element = held.Add(VEZ_e_text_new_line, nullptr);
    element.dx = dx, element.dy = dy;
    return Handed(element);
  });
}

VEZ_Status VEZ_ElementBuilderCreateRect(VEZ_ElementBuilder builder, double x, double y, double width, double height,
                                        VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    // A path of its own, so one that is under way in the builder is not disturbed.
    Path path;
    Append(path, VEZ_e_rect, {x, y, width, height});
    return PathElement(held, std::move(path));
  });
}

VEZ_Status VEZ_ElementBuilderCreateEllipse(VEZ_ElementBuilder builder, double cx, double cy, double rx, double ry,
                                           VEZ_Element* out) {
  return Build(__func__, builder, out, [&](Builder& held) {
    Path path;
    AddEllipse(path, cx, cy, rx, ry);
    return PathElement(held, std::move(path));
  });
}

VEZ_Status VEZ_ElementBuilderPathBegin(VEZ_ElementBuilder builder) {
  // Replaces a path under way, whose steps are lost.
  return Trap(__func__, [&] { Lookup(builder).path.emplace(); });
}

VEZ_Status VEZ_ElementBuilderPathEnd(VEZ_ElementBuilder builder, VEZ_Element* out) {
  return Build(__func__, builder, out, [](Builder& held) {
    if (!held.path) throw Failure("no path has begun");
    // The path is taken out of the builder before the element is made, so the next step starts a
    // new one even if making the element fails.
    Path path = std::move(*held.path);
    held.path.reset();
    return PathElement(held, std::move(path));
  });
}

VEZ_Status VEZ_ElementBuilderMoveTo(VEZ_ElementBuilder builder, double x, double y) {
  return Step(__func__, builder, [&](Path& path) { Append(path, VEZ_e_moveto, {x, y}); });
}

VEZ_Status VEZ_ElementBuilderLineTo(VEZ_ElementBuilder builder, double x, double y) {
  return Step(__func__, builder, [&](Path& path) {
    // A line needs a point to start from, so this fails on an empty path before a step is added.
    CurrentPoint(path);
    Append(path, VEZ_e_lineto, {x, y});
  });
}

VEZ_Status VEZ_ElementBuilderCurveTo(VEZ_ElementBuilder builder, double cx1, double cy1, double cx2, double cy2,
                                     double x2, double y2) {
  return Step(__func__, builder, [&](Path& path) {
    CurrentPoint(path);
    Append(path, VEZ_e_cubicto, {cx1, cy1, cx2, cy2, x2, y2});
  });
}

VEZ_Status VEZ_ElementBuilderArcTo(VEZ_ElementBuilder builder, double x, double y, double width, double height,
                                   double start, double extent) {
  return Step(__func__, builder, [&](Path& path) {
    // The ellipse is given by its bounding box, the angles in degrees. With x and y 0, width 100,
    // height 50, start 0 and extent 90, the centre is (50, 25) and the arc goes from (100, 25) to
    // (50, 50).
    const double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry;
    const double t1 = start * std::numbers::pi / 180, dt = extent * std::numbers::pi / 180;
    // Joins the arc to what is there with a straight line, or begins the path at the arc's start,
    // so unlike LineTo it needs no current point.
    JoinAt(path, cx + rx * std::cos(t1), cy + ry * std::sin(t1));
    // An extent of 0 leaves just the joining point; `ArcCurves` makes at least one piece and would
    // add a curve of no length.
    if (dt != 0) ArcCurves(path, cx, cy, rx, ry, 0, t1, dt);
  });
}

VEZ_Status VEZ_ElementBuilderArcTo2(VEZ_ElementBuilder builder, double xr, double yr, double rotation,
                                    VEZ_Bool large_arc, VEZ_Bool sweep, double end_x, double end_y) {
  return Step(__func__, builder,
              [&](Path& path) { AddEndpointArc(path, xr, yr, rotation, large_arc != 0, sweep != 0, end_x, end_y); });
}

VEZ_Status VEZ_ElementBuilderEllipse(VEZ_ElementBuilder builder, double cx, double cy, double rx, double ry) {
  // Adds a closed subpath to the path under way. Later steps go on from (cx + rx, cy), where it
  // began.
  return Step(__func__, builder, [&](Path& path) { AddEllipse(path, cx, cy, rx, ry); });
}

VEZ_Status VEZ_ElementBuilderRect(VEZ_ElementBuilder builder, double x, double y, double width, double height) {
  return Step(__func__, builder, [&](Path& path) { Append(path, VEZ_e_rect, {x, y, width, height}); });
}

VEZ_Status VEZ_ElementBuilderClosePath(VEZ_ElementBuilder builder) {
  return Step(__func__, builder, [&](Path& path) {
    // Closing needs a subpath to close. Steps that follow start from that subpath's first point.
    CurrentPoint(path);
    Append(path, VEZ_e_closepath, {});
  });
}
}  // extern "C"
