// The reader's processor: MuPDF parses the content and calls us for each operator with its operands; we keep the
// graphics state and make the elements.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "engine/content/reader.h"
#include "engine/documents/content_size.h"

namespace quire::engine::content {
namespace {

/// Runs `body` inside one of our callbacks: no C++ exception may unwind through MuPDF's frames, so a failure
/// becomes MuPDF's own error once nothing of ours is left to destroy.
template <typename Body>
void Guard(fz_context* ctx, Body body) {
  // The text is copied because the exception, and with it what `what()` points to, is gone once
  // its handler ends. A message over 255 characters is cut to fit.
  char reason[256];
  bool failed = false;
  try {
    body();
  } catch (const std::exception& e) {
    std::snprintf(reason, sizeof reason, "%s", e.what());
    failed = true;
  } catch (...) {
    std::snprintf(reason, sizeof reason, "the content could not be read");
    failed = true;
  }
  // `fz_throw` leaves by a long jump that runs no destructors, so it stands after the handlers and
  // not inside them. The "%s" keeps percent signs in the message from being read as a format.
  if (failed) fz_throw(ctx, FZ_ERROR_GENERIC, "%s", reason);
}

// Looks `name` up in one category of the resources, such as Font or ColorSpace. Null means that
// there are no resources, no name or no such entry, so a caller that needs the object has to test
// for it.
pdf_obj* Resource(pdf_obj* resources, pdf_obj* category, const char* name) {
  if (!resources || !name) return nullptr;
  return Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, category), name); });
}

// Names of colour spaces that `SetSpace` doesn't look up in the resources. G, RGB and CMYK are
// PDF's short forms, and a bare Pattern has no entry of its own to find.
bool IsDeviceSpace(std::string_view name) {
  return name == "DeviceGray" || name == "DeviceRGB" || name == "DeviceCMYK" || name == "G" || name == "RGB" ||
         name == "CMYK" || name == "Pattern";
}

// Turns operator calls into elements. Setters change the top of `stack_` through `State`, and
// `Emit` gives each new element a shared snapshot of that state. Paths, text matrices and marked
// content are kept outside the stack, so saves and restores leave them alone.
class Parser {
 public:
  Parser(Document& document, const Start& start, Pool& pool)
      : document_(document), resources_(start.resources), pool_(pool), start_(start.gs), mcid_(start.mcid) {
    // This bottom entry is never popped, so `stack_.back()` is valid for the parser's whole life.
    stack_.push_back(start.gs);
    // Hidden from the start counts as one hidden layer that has no entry in `marks_`, so no
    // `MarkedEnd` can make the content visible again.
    hidden_ = start.oc_visible ? 0 : 1;
  }

  // General graphics state.
  void LineWidth(float w) { State().line_width = w; }
  void LineJoin(int j) { State().line_join = j; }
  void LineCap(int c) { State().line_cap = c; }
  void MiterLimit(float m) { State().miter_limit = m; }
  // Replaces the whole dash pattern; an empty array leaves it empty, which is a solid line.
  void Dash(pdf_obj* array, float phase) {
    GState& gs = State();
    gs.dash.clear();
    const int n = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, array); });
    for (int i = 0; i < n; ++i)
      gs.dash.push_back(Mu([&](fz_context* ctx) { return pdf_array_get_real(ctx, array, i); }));
    gs.dash_phase = phase;
  }
  void Intent(const char* intent) { State().intent = intent; }
  void Flatness(float flatness) { State().flatness = flatness; }
  // The dictionary is recorded in the state and also held in `in_extended_` until `ExtendedEnd`.
  // `Font` uses the latter to tell a font set by this dictionary from one set by the Tf operator.
  void ExtendedBegin(const char* name, pdf_obj* extgstate) {
    State().extended.push_back({name, Ref(extgstate)});
    in_extended_ = Ref(extgstate);
  }
  void ExtendedEnd() { in_extended_ = Ref(); }
  void FillAlpha(float alpha) { State().fill_alpha = alpha; }
  void StrokeAlpha(float alpha) { State().stroke_alpha = alpha; }
  // Only the presence of a mask is kept, not the mask itself.
  void SoftMask(pdf_obj* smask) { State().soft_mask = smask != nullptr; }
  void Overprint(bool stroke, int on) { (stroke ? State().stroke_overprint : State().fill_overprint) = on != 0; }
  void OverprintMode(int mode) { State().overprint_mode = mode; }

  void Save() {
    // The stack holds the starting entry as well, so 65536 nested saves succeed and the next one
    // throws, which ends the parse through `Guard`.
    if (stack_.size() > kMostSaves) {
      throw Failure("the content saves the graphics state more than " + std::to_string(kMostSaves) +
                    " times without restoring it");
    }
    // The copy equals the old top, so `dirty_` stays as it was and a current snapshot remains
    // good.
    stack_.push_back(stack_.back());
  }
  // A restore with no matching save is ignored, which keeps the starting entry in place. Otherwise
  // the uncovered state may differ from the last snapshot, so the next `Emit` has to compare
  // again.
  void Restore() {
    if (stack_.size() > 1) {
      stack_.pop_back();
      dirty_ = true;
    }
  }
  void Concat(float a, float b, float c, float d, float e, float f) {
    GState& gs = State();
    // The order matters: the operand goes on the left, so it applies to points first and the old
    // matrix after it. Scaling by 2 under a shift of 10 takes x = 1 to 2 and then to 12.
    gs.ctm = Matrix{a, b, c, d, e, f} * gs.ctm;
  }

  // Path construction: `v` and `y` become full curves.
  void MoveTo(float x, float y) { Segment(VEZ_e_moveto, {x, y}), start_x_ = x, start_y_ = y; }
  void LineTo(float x, float y) { Segment(VEZ_e_lineto, {x, y}); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    Segment(VEZ_e_cubicto, {x1, y1, x2, y2, x3, y3});
  }
  // The current point serves as the first control point, so `x_` and `y_` have to be right after
  // each path operator. From (0, 0), the operands 1 2 3 4 are stored as 0 0 1 2 3 4.
  void CurveV(float x2, float y2, float x3, float y3) { CurveTo(x_, y_, x2, y2, x3, y3); }
  // The end point is doubled as the second control point: 1 2 3 4 is stored as 1 2 3 4 3 4.
  void CurveY(float x1, float y1, float x3, float y3) { CurveTo(x1, y1, x3, y3, x3, y3); }
  // Adds an operator without coordinates and goes back to where the subpath began, so that a `v`
  // curve coming next starts from there.
  void Close() {
    path_.ops.push_back(VEZ_e_closepath);
    x_ = start_x_, y_ = start_y_;
  }
  // Stores a corner and a size, not two points. It can't go through `Segment`, which would take
  // the width and height for the current point; that point becomes the corner instead.
  void Rect(float x, float y, float w, float h) {
    path_.ops.push_back(VEZ_e_rect);
    path_.coords.insert(path_.coords.end(), {x, y, w, h});
    x_ = start_x_ = x, y_ = start_y_ = y;
  }

  /// Paints the path built: an element, which adds a clip when `W` came before.
  void Paint(bool fill, bool stroke, bool even_odd, bool close) {
    // Closing has to come before the path is moved into the element, or the closing segment would
    // end up in the next path.
    if (close) Close();
    // The snapshot is taken before the clip below is set, so the element's own state still has the
    // old clip. With neither fill nor stroke, as for `n`, an element is made all the same.
    Element& element = Emit(VEZ_e_path);
    element.path = std::move(path_);
    // A moved-from path has no promised contents, so it is reset for the next one.
    path_ = {};
    element.fill = fill, element.stroke = stroke, element.even_odd = even_odd;
    if (clip_pending_) {
      element.clip = true, element.clip_even_odd = clip_even_odd_;
      // The new clip links to the one in force before it, so clips form a chain that narrows. It
      // keeps the matrix of this moment because later `cm` operators must not move it.
      auto clip = std::make_shared<Clip>(Clip{stack_.back().clip, element.path, stack_.back().ctm, clip_even_odd_});
      element.applied_clip = clip;
      // `State` marks the state as changed, so the next element gets a snapshot with the new clip.
      State().clip = std::move(clip);
      clip_pending_ = false;
    }
  }
  // Only notes the request: the path becomes a clip at the next painting operator, `n` included.
  // If W and W* both come before it, the later one decides the rule.
  void ClipNext(bool even_odd) { clip_pending_ = true, clip_even_odd_ = even_odd; }

  // Text.
  void TextBegin() {
    // Both matrices go back to the identity at each BT; nothing carries over from an earlier text
    // object.
    text_matrix_ = line_matrix_ = Matrix{};
    Emit(VEZ_e_text_begin);
  }
  void TextEnd() { Emit(VEZ_e_text_end); }
  void CharSpacing(float v) { State().char_spacing = v; }
  void WordSpacing(float v) { State().word_spacing = v; }
  void Scale(float v) { State().horizontal_scale = v; }
  void Leading(float v) { State().leading = v; }
  void Font(const char* name, pdf_font_desc* font, float size) {
    GState& gs = State();
    pdf_obj* dict = nullptr;
    // In an extended graphics state the font is an array of a font and a size, so entry 0 is the
    // dictionary. No resource name is involved, and the old one is cleared so that it can't be
    // taken for this font's.
    if (in_extended_) {
      dict = Mu([&](fz_context* ctx) {
        return pdf_array_get(ctx, pdf_dict_get(ctx, in_extended_.get(), PDF_NAME(Font)), 0);
      });
      gs.font_name.clear();
    } else {
      dict = Resource(resources_.get(), PDF_NAME(Font), name);
      gs.font_name = name;
    }
    gs.font = Ref(dict);
    gs.font_desc = FontRef(font);
    gs.font_size = size;
  }
  void RenderMode(int mode) { State().render_mode = mode; }
  void Rise(float rise) { State().rise = rise; }
  void NewLine(double tx, double ty) {
    // The offset counts from the start of the current line, not from where the last text ended.
    // After a line at (100, 700), an offset of (0, -14) leads to (100, 686), however much text was
    // shown.
    line_matrix_ = Matrix::Translation(tx, ty) * line_matrix_;
    text_matrix_ = line_matrix_;
    Element& element = Emit(VEZ_e_text_new_line);
    element.dx = tx, element.dy = ty;
    element.text_matrix = text_matrix_, element.has_text_matrix = true;
  }
  // Replaces both matrices instead of multiplying them. No element is made; the next text element
  // carries the result.
  void TextMatrix(float a, float b, float c, float d, float e, float f) {
    text_matrix_ = line_matrix_ = Matrix{a, b, c, d, e, f};
  }
  // The leading is a distance downwards, so 12 gives a move of (0, -12).
  void NextLine() { NewLine(0, -stack_.back().leading); }
  /// A run of text, whose element keeps the text matrix from before its adjustment.
  void Show(const char* bytes, std::size_t length, double adjustment) {
    const Matrix before = text_matrix_;
    // Moves only the parser's matrix. The element gets `before` and the adjustment as separate
    // values.
    if (adjustment != 0) Adjust(adjustment);
    Element& element = Emit(VEZ_e_text);
    element.text.assign(bytes, length);
    element.adjustment = adjustment;
    element.has_text_matrix = true;
    element.text_matrix = before;
    // Measured after the fields above are set, since it works on the element itself. The result
    // then moves the text matrix to where the next run starts.
    element.length = element.MeasureText();
    Advance(element.length);
  }
  void ShowArray(pdf_obj* array) {
    // Numbers add up until the next string takes them. An array of A, 50, -20, B shows A with 0
    // and B with 30.
    double adjustment = 0;
    const int n = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, array); });
    for (int i = 0; i < n; ++i) {
      pdf_obj* item = Mu([&](fz_context* ctx) { return pdf_array_get(ctx, array, i); });
      if (Mu([&](fz_context* ctx) { return pdf_is_string(ctx, item); })) {
        const char* bytes = Mu([&](fz_context* ctx) { return pdf_to_str_buf(ctx, item); });
        // The length is asked for separately because a PDF string may hold zero bytes, where
        // `strlen` would stop.
        const std::size_t length = Mu([&](fz_context* ctx) { return pdf_to_str_len(ctx, item); });
        Show(bytes, length, adjustment);
        adjustment = 0;
      } else {
        adjustment += Mu([&](fz_context* ctx) { return pdf_to_real(ctx, item); });
      }
    }
    // Numbers after the last string belong to no element, but they still move the text that
    // follows the array.
    if (adjustment != 0) Adjust(adjustment);
  }

  // Colour.
  void SetSpace(bool stroke, const char* name, fz_colorspace* cs) {
    Colour& colour = stroke ? State().stroke : State().fill;
    // Starting afresh drops the old pattern and components, which mean nothing in the new space.
    colour = Colour{};
    colour.space = name;
    if (!IsDeviceSpace(name)) colour.space_obj = Ref(Resource(resources_.get(), PDF_NAME(ColorSpace), name));
    const int n = cs ? Mu([&](fz_context* ctx) { return fz_colorspace_n(ctx, cs); }) : 0;
    // Each component starts at 0, so an RGB space gives 0 0 0 and, with the line below, CMYK gives
    // 0 0 0 1. A null space or Pattern gives no components.
    colour.components.assign(static_cast<std::size_t>(std::string_view(name) == "Pattern" ? 0 : n), 0.);
    if (n == 4 && std::string_view(name) != "Pattern") colour.components[3] = 1;  // CMYK starts black.
  }
  // Keeps the colour space chosen earlier and drops any pattern, so that a plain colour isn't
  // taken for a pattern fill.
  void SetColour(bool stroke, int n, const float* values) {
    Colour& colour = stroke ? State().stroke : State().fill;
    colour.components.assign(values, values + n);
    colour.pattern.clear(), colour.pattern_obj = Ref();
  }
  // The values are the colour for a pattern that has none of its own. Shadings pass a count of 0
  // and a null pointer, which leaves the components empty.
  void SetPattern(bool stroke, const char* name, int n, const float* values) {
    Colour& colour = stroke ? State().stroke : State().fill;
    colour.components.assign(values, values + (n > 0 ? n : 0));
    colour.pattern = name;
    colour.pattern_obj = Ref(Resource(resources_.get(), PDF_NAME(Pattern), name));
  }
  // Sets the space and the colour in one step, as operators such as `rg` do, so nothing of the
  // earlier colour remains.
  void SetDevice(bool stroke, const char* space, std::initializer_list<double> values) {
    Colour& colour = stroke ? State().stroke : State().fill;
    colour = Colour{};
    colour.space = space;
    colour.components = values;
  }

  // Images, shadings and forms.
  void InlineImage(fz_image* image, const char* space) {
    Element& element = Emit(VEZ_e_inline_image);
    // MuPDF lends the image for the length of the call, so a reference is taken for the element to
    // hold. `Image` does the same.
    element.image = fz_keep_image(Context(), image);
    if (space) element.inline_space = space;
  }
  void Placed(int type, const char* name, pdf_obj* category) {
    Element& element = Emit(type);
    element.name = name;
    element.obj = Ref(Resource(resources_.get(), category, name));
    // The element is in the pool by now and stays there when this throws; the failure stops the
    // content at this operator.
    if (!element.obj) throw Failure(std::string("the content uses a missing resource ") + name);
    Layered(element);
  }
  /// An XObject in a layer of its own is hidden with it.
  void Layered(Element& element) {
    pdf_obj* xobject = element.obj.get();
    pdf_document* pdf = document_.pdf;
    const bool hidden = Mu([&](fz_context* ctx) {
      pdf_obj* layer = pdf_dict_get(ctx, xobject, PDF_NAME(OC));
      return layer && pdf_is_ocg_hidden(ctx, pdf, nullptr, "View", layer);
    });
    // Only ever hides: an element that is already hidden by the marked content around it must not
    // become visible because its own layer is.
    if (hidden) element.oc_visible = false;
  }
  void Image(const char* name, fz_image* image) {
    Placed(VEZ_e_image, name, PDF_NAME(XObject));
    // `Placed` has just added the element, so it is the last one in the pool.
    pool_[pool_.size() - 1].image = fz_keep_image(Context(), image);
  }
  // MuPDF hands over the form object, so no lookup is needed. The form becomes a single element
  // here.
  void Form(const char* name, pdf_obj* form) {
    Element& element = Emit(VEZ_e_form);
    element.name = name;
    element.obj = Ref(form);
    Layered(element);
  }

  // Marked content.
  void MarkedBegin(const char* tag, pdf_obj* raw, pdf_obj* cooked) {
    // Content without an MCID of its own keeps the one around it: inside MCID 3, a plain BMC
    // leaves 3 in force.
    int mcid = mcid_;
    bool hidden = false;
    if (cooked) {
      Mu([&](fz_context* ctx) {
        if (pdf_is_int(ctx, pdf_dict_get(ctx, cooked, PDF_NAME(MCID)))) {
          mcid = pdf_to_int(ctx, pdf_dict_get(ctx, cooked, PDF_NAME(MCID)));
        }
        if (!strcmp(tag, "OC")) hidden = pdf_is_ocg_hidden(ctx, document_.pdf, nullptr, "View", cooked);
      });
    }
    // Emitted before `mcid_` and `hidden_` change, so the begin element carries the values from
    // outside the section it opens.
    Element& element = Emit(VEZ_e_marked_content_begin);
    Mark(element, tag, raw);
    marks_.push_back({mcid_, hidden});
    mcid_ = mcid;
    if (hidden) ++hidden_;
  }
  void MarkedEnd() {
    // Emitted before the outer values come back, so the end element carries those of the section
    // it closes. An end without a begin still makes an element but changes nothing else.
    Emit(VEZ_e_marked_content_end);
    if (marks_.empty()) return;
    mcid_ = marks_.back().mcid;
    if (marks_.back().hidden) --hidden_;
    marks_.pop_back();
  }
  void MarkedPoint(const char* tag, pdf_obj* raw) { Mark(Emit(VEZ_e_marked_content_point), tag, raw); }

 private:
  struct Marked {
    int mcid;
    bool hidden;
  };

  /// How deep saves may nest: each holds a copy of the state, and content may save without end.
  static constexpr std::size_t kMostSaves = 1 << 16;

  // Access for writing: it marks the state as changed even if the new value equals the old. Code
  // that only reads uses `stack_.back()`, which spares a needless snapshot.
  GState& State() {
    dirty_ = true;
    return stack_.back();
  }

  void Mark(Element& element, const char* tag, pdf_obj* raw) {
    element.name = tag;
    element.obj = Ref(raw);
  }

  // The last two of `coords` are the new current point, so it needs at least one pair.
  void Segment(std::uint8_t op, std::initializer_list<double> coords) {
    path_.ops.push_back(op);
    path_.coords.insert(path_.coords.end(), coords);
    x_ = *(coords.end() - 2), y_ = *(coords.end() - 1);
  }

  void Adjust(double adjustment) {
    const GState& gs = stack_.back();
    // The number is in thousandths of the font size and is subtracted: 500 at size 12 gives -6, or
    // -3 across the page when the horizontal scale is 50. Vertical text moves along y and ignores
    // that scale.
    const double shift = -adjustment / 1000 * gs.font_size;
    text_matrix_ =
        (Vertical() ? Matrix::Translation(0, shift) : Matrix::Translation(shift * gs.horizontal_scale / 100, 0)) *
        text_matrix_;
  }
  // Takes a length that is already measured and applies no scale of its own. Vertical text runs
  // downwards, hence the minus sign.
  void Advance(double advance) {
    text_matrix_ = (Vertical() ? Matrix::Translation(0, -advance) : Matrix::Translation(advance, 0)) * text_matrix_;
  }
  bool Vertical() const {
    const pdf_font_desc* font = stack_.back().font_desc.get();
    return font && font->wmode;
  }

  // Each element comes from here. Elements made without a state change between them share one
  // snapshot, so a snapshot must not be altered once it is given out.
  Element& Emit(int type) {
    if (dirty_ || !snapshot_) {
      auto now = std::make_shared<GState>(stack_.back());
      // The comparison is with the snapshot of the element before, or with the starting state for
      // the first, so this has to run before `snapshot_` is replaced.
      changes_ = Changes(snapshot_ ? *snapshot_ : start_, *now);
      snapshot_ = std::move(now);
      dirty_ = false;
    }
    auto element = std::make_unique<Element>();
    element->type = type;
    element->document = &document_;
    element->gs = snapshot_;
    element->resources = resources_;
    element->changes = changes_;
    element->read = true;
    // The changes go to the first element after them; those that follow under the same state
    // report none.
    changes_ = 0;
    element->mcid = mcid_;
    element->oc_visible = hidden_ == 0;
    return pool_.Add(std::move(element));
  }

  Document& document_;
  Ref resources_;
  Pool& pool_;
  std::vector<GState> stack_;
  std::shared_ptr<GState> snapshot_;
  GState start_;  ///< The state that the content starts in: the first element's changes are against it.
  bool dirty_ = true;
  std::uint64_t changes_ = 0;
  Ref in_extended_;
  Path path_;
  double x_ = 0, y_ = 0, start_x_ = 0, start_y_ = 0;
  bool clip_pending_ = false, clip_even_odd_ = false;
  Matrix text_matrix_, line_matrix_;
  std::vector<Marked> marks_;
  int mcid_ = -1;
  int hidden_ = 0;
};

/// MuPDF's processor, followed by the parser that it calls.
struct Processor {
  // Has to stay the first member: MuPDF knows only the address of `super`, and `Of` casts that
  // address back to the whole struct. `Counter` relies on the same layout.
  pdf_processor super;
  Parser* parser;
};

Parser& Of(pdf_processor* proc) { return *reinterpret_cast<Processor*>(proc)->parser; }

// Each callback hands its operands to the parser. The names follow MuPDF's, which follow the operators.
#define QUIRE_ON(op, params, call)                            \
  void On_##op(fz_context* ctx, pdf_processor* proc params) { \
    Guard(ctx, [&] { Of(proc).call; });                       \
  }
// Supplies the comma after `proc` and bundles several parameters into one macro argument.
// Operators without operands pass nothing, and so get no stray comma.
#define P(...) , __VA_ARGS__

// The call is pasted after `Of(proc).`, so an entry with several calls writes that prefix again
// from the second on. Their order counts: TD with 0 -14 sets the leading to 14 and then moves, and
// both quote operators move to the next line before they show text.
QUIRE_ON(w, P(float v), LineWidth(v))
QUIRE_ON(j, P(int v), LineJoin(v))
QUIRE_ON(J, P(int v), LineCap(v))
QUIRE_ON(M, P(float v), MiterLimit(v))
QUIRE_ON(d, P(pdf_obj* array, float phase), Dash(array, phase))
QUIRE_ON(ri, P(const char* intent), Intent(intent))
QUIRE_ON(i, P(float v), Flatness(v))
QUIRE_ON(gs_begin, P(const char* name, pdf_obj* extgstate), ExtendedBegin(name, extgstate))
QUIRE_ON(gs_end, , ExtendedEnd())
QUIRE_ON(gs_ca, P(float v), FillAlpha(v))
QUIRE_ON(gs_CA, P(float v), StrokeAlpha(v))
QUIRE_ON(gs_SMask, P(pdf_obj* smask, pdf_obj*, float*, int), SoftMask(smask))
QUIRE_ON(gs_OP, P(int on), Overprint(true, on))
QUIRE_ON(gs_op, P(int on), Overprint(false, on))
QUIRE_ON(gs_OPM, P(int mode), OverprintMode(mode))
QUIRE_ON(q, , Save())
QUIRE_ON(Q, , Restore())
QUIRE_ON(cm, P(float a, float b, float c, float d, float e, float f), Concat(a, b, c, d, e, f))
QUIRE_ON(m, P(float x, float y), MoveTo(x, y))
QUIRE_ON(l, P(float x, float y), LineTo(x, y))
QUIRE_ON(c, P(float x1, float y1, float x2, float y2, float x3, float y3), CurveTo(x1, y1, x2, y2, x3, y3))
QUIRE_ON(v, P(float x2, float y2, float x3, float y3), CurveV(x2, y2, x3, y3))
QUIRE_ON(y, P(float x1, float y1, float x3, float y3), CurveY(x1, y1, x3, y3))
QUIRE_ON(h, , Close())
QUIRE_ON(re, P(float x, float y, float w, float h), Rect(x, y, w, h))
QUIRE_ON(S, , Paint(false, true, false, false))
QUIRE_ON(s, , Paint(false, true, false, true))
QUIRE_ON(F, , Paint(true, false, false, false))
QUIRE_ON(f, , Paint(true, false, false, false))
QUIRE_ON(fstar, , Paint(true, false, true, false))
QUIRE_ON(B, , Paint(true, true, false, false))
QUIRE_ON(Bstar, , Paint(true, true, true, false))
QUIRE_ON(b, , Paint(true, true, false, true))
QUIRE_ON(bstar, , Paint(true, true, true, true))
QUIRE_ON(n, , Paint(false, false, false, false))
QUIRE_ON(W, , ClipNext(false))
QUIRE_ON(Wstar, , ClipNext(true))
QUIRE_ON(BT, , TextBegin())
QUIRE_ON(ET, , TextEnd())
QUIRE_ON(Tc, P(float v), CharSpacing(v))
QUIRE_ON(Tw, P(float v), WordSpacing(v))
QUIRE_ON(Tz, P(float v), Scale(v))
QUIRE_ON(TL, P(float v), Leading(v))
QUIRE_ON(Tf, P(const char* name, pdf_font_desc* font, float size), Font(name, font, size))
QUIRE_ON(Tr, P(int mode), RenderMode(mode))
QUIRE_ON(Ts, P(float rise), Rise(rise))
QUIRE_ON(Td, P(float tx, float ty), NewLine(tx, ty))
QUIRE_ON(TD, P(float tx, float ty), Leading(-ty); Of(proc).NewLine(tx, ty))
QUIRE_ON(Tm, P(float a, float b, float c, float d, float e, float f), TextMatrix(a, b, c, d, e, f))
QUIRE_ON(Tstar, , NextLine())
QUIRE_ON(TJ, P(pdf_obj* array), ShowArray(array))
QUIRE_ON(Tj, P(char* bytes, size_t length), Show(bytes, length, 0))
QUIRE_ON(squote, P(char* bytes, size_t length), NextLine(); Of(proc).Show(bytes, length, 0))
QUIRE_ON(dquote, P(float aw, float ac, char* bytes, size_t length), WordSpacing(aw); Of(proc).CharSpacing(ac);
         Of(proc).NextLine(); Of(proc).Show(bytes, length, 0))
QUIRE_ON(CS, P(const char* name, fz_colorspace* cs), SetSpace(true, name, cs))
QUIRE_ON(cs, P(const char* name, fz_colorspace* cs), SetSpace(false, name, cs))
QUIRE_ON(SC_pattern, P(const char* name, pdf_pattern*, int n, float* color), SetPattern(true, name, n, color))
QUIRE_ON(sc_pattern, P(const char* name, pdf_pattern*, int n, float* color), SetPattern(false, name, n, color))
QUIRE_ON(SC_shade, P(const char* name, fz_shade*), SetPattern(true, name, 0, nullptr))
QUIRE_ON(sc_shade, P(const char* name, fz_shade*), SetPattern(false, name, 0, nullptr))
QUIRE_ON(SC_color, P(int n, float* color), SetColour(true, n, color))
QUIRE_ON(sc_color, P(int n, float* color), SetColour(false, n, color))
QUIRE_ON(G, P(float g), SetDevice(true, "DeviceGray", {g}))
QUIRE_ON(g, P(float g), SetDevice(false, "DeviceGray", {g}))
QUIRE_ON(RG, P(float r, float g, float b), SetDevice(true, "DeviceRGB", {r, g, b}))
QUIRE_ON(rg, P(float r, float g, float b), SetDevice(false, "DeviceRGB", {r, g, b}))
QUIRE_ON(K, P(float c, float m, float y, float k), SetDevice(true, "DeviceCMYK", {c, m, y, k}))
QUIRE_ON(k, P(float c, float m, float y, float k), SetDevice(false, "DeviceCMYK", {c, m, y, k}))
QUIRE_ON(BI, P(fz_image* image, const char* space), InlineImage(image, space))
QUIRE_ON(sh, P(const char* name, fz_shade*), Placed(VEZ_e_shading, name, PDF_NAME(Shading)))
QUIRE_ON(Do_image, P(const char* name, fz_image* image), Image(name, image))
QUIRE_ON(Do_form, P(const char* name, pdf_obj* form, pdf_obj*), Form(name, form))
QUIRE_ON(MP, P(const char* tag), MarkedPoint(tag, nullptr))
QUIRE_ON(DP, P(const char* tag, pdf_obj* raw, pdf_obj*), MarkedPoint(tag, raw))
QUIRE_ON(BMC, P(const char* tag), MarkedBegin(tag, nullptr, nullptr))
QUIRE_ON(BDC, P(const char* tag, pdf_obj* raw, pdf_obj* cooked), MarkedBegin(tag, raw, cooked))
QUIRE_ON(EMC, , MarkedEnd())

#undef P
#undef QUIRE_ON

pdf_processor* NewProcessor(fz_context* ctx, Parser* parser) {
  // MuPDF allocates the size asked for and clears it, so the parser pointer fits behind its own
  // part and callbacks not set below stay null. The caller has to close and drop the result.
  auto* proc = static_cast<Processor*>(pdf_new_processor(ctx, sizeof(Processor)));
  proc->parser = parser;
  pdf_processor& p = proc->super;
  // clang-format off
#define QUIRE_SET(op) p.op_##op = On_##op
  // A new operator needs an entry here as well as its QUIRE_ON; without this one MuPDF never calls
  // it.
  QUIRE_SET(w); QUIRE_SET(j); QUIRE_SET(J); QUIRE_SET(M); QUIRE_SET(d); QUIRE_SET(ri); QUIRE_SET(i);
  QUIRE_SET(gs_begin); QUIRE_SET(gs_end); QUIRE_SET(gs_ca); QUIRE_SET(gs_CA); QUIRE_SET(gs_SMask); QUIRE_SET(gs_OP);
  QUIRE_SET(gs_op); QUIRE_SET(gs_OPM); QUIRE_SET(q); QUIRE_SET(Q); QUIRE_SET(cm); QUIRE_SET(m); QUIRE_SET(l);
  QUIRE_SET(c); QUIRE_SET(v); QUIRE_SET(y); QUIRE_SET(h); QUIRE_SET(re); QUIRE_SET(S); QUIRE_SET(s); QUIRE_SET(F);
  QUIRE_SET(f); QUIRE_SET(fstar); QUIRE_SET(B); QUIRE_SET(Bstar); QUIRE_SET(b); QUIRE_SET(bstar); QUIRE_SET(n);
  QUIRE_SET(W); QUIRE_SET(Wstar); QUIRE_SET(BT); QUIRE_SET(ET); QUIRE_SET(Tc); QUIRE_SET(Tw); QUIRE_SET(Tz);
  QUIRE_SET(TL); QUIRE_SET(Tf); QUIRE_SET(Tr); QUIRE_SET(Ts); QUIRE_SET(Td); QUIRE_SET(TD); QUIRE_SET(Tm);
  QUIRE_SET(Tstar); QUIRE_SET(TJ); QUIRE_SET(Tj); QUIRE_SET(squote); QUIRE_SET(dquote); QUIRE_SET(CS); QUIRE_SET(cs);
  QUIRE_SET(SC_pattern); QUIRE_SET(sc_pattern); QUIRE_SET(SC_shade); QUIRE_SET(sc_shade); QUIRE_SET(SC_color);
  QUIRE_SET(sc_color); QUIRE_SET(G); QUIRE_SET(g); QUIRE_SET(RG); QUIRE_SET(rg); QUIRE_SET(K); QUIRE_SET(k);
  QUIRE_SET(BI); QUIRE_SET(sh); QUIRE_SET(Do_image); QUIRE_SET(Do_form); QUIRE_SET(MP); QUIRE_SET(DP);
  QUIRE_SET(BMC); QUIRE_SET(BDC); QUIRE_SET(EMC);
#undef QUIRE_SET
  // clang-format on
  p.usage = nullptr;  // Hidden content is read too; its elements say that it is hidden.
  return &p;
}

/// Runs the parser over content; what it made so far stays in the pool when the content fails.
template <typename Run>
void Process(Document& document, const Start& start, Pool& pool, Run run) {
  // Lives outside the `fz_try`, so an error's long jump can't skip its destructor, and it outlasts
  // the processor that points to it.
  Parser parser(document, start, pool);
  pdf_processor* proc = nullptr;
  Mu([&](fz_context* ctx) {
    fz_try(ctx) {
      proc = NewProcessor(ctx, &parser);
      run(ctx, proc);
      // Closing is for content that ran to its end; dropping, below, happens on failure too and
      // accepts null if the processor was never made.
      pdf_close_processor(ctx, proc);
    }
    fz_always(ctx) { pdf_drop_processor(ctx, proc); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

/// Counts saves and restores, for `OpenSaves`, until the mark after the content.
struct Counter {
  pdf_processor super;
  // The saves open at this moment, which fall back to 0 when MuPDF restores the rest at the end.
  // `at_end` therefore keeps the value seen at the mark.
  int depth;
  int at_end;
};

/// Marks the end of the content that `OpenSaves` counts in: MuPDF restores what is left saved before it ends.
constexpr const char* kEndOfContent = "QuireEndOfContent";

/// Appends the bytes of `stream`, and a line break.
void AppendStream(fz_context* ctx, fz_buffer* joined, pdf_obj* stream) {
  // Loaded before the `fz_try`: if this throws, there is no buffer to drop yet.
  fz_buffer* part = pdf_load_stream(ctx, stream);
  fz_try(ctx) {
    fz_append_buffer(ctx, joined, part);
    // Keeps the last token of one stream apart from the first of the next: a final `q` and a first
    // `Q` would otherwise read as `qQ`.
    fz_append_byte(ctx, joined, '\n');
  }
  fz_always(ctx) { fz_drop_buffer(ctx, part); }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

// Contents may be one stream or an array of them. Anything else, alone or as an array entry, is
// passed over and adds nothing.
void AppendContents(fz_context* ctx, fz_buffer* joined, pdf_obj* contents) {
  if (!pdf_is_array(ctx, contents)) {
    if (pdf_is_stream(ctx, contents)) AppendStream(ctx, joined, contents);
    return;
  }
  for (int i = 0, n = pdf_array_len(ctx, contents); i < n; ++i) {
    pdf_obj* stream = pdf_array_get(ctx, contents, i);
    if (pdf_is_stream(ctx, stream)) AppendStream(ctx, joined, stream);
  }
}

}  // namespace

void Parse(Document& document, pdf_obj* contents, const Start& start, Pool& pool) {
  Process(document, start, pool, [&](fz_context* ctx, pdf_processor* proc) {
    // Runs before any operator is handled, so content that it refuses makes no elements.
    CheckContentSize(ctx, contents, start.resources.get());
    pdf_process_contents(ctx, proc, document.pdf, start.resources.get(), contents,
                         nullptr);  // Resources first, whatever the header names say.
  });
}

// For content that is already in a buffer, where `Parse` takes PDF objects; the elements are made
// in the same way.
void ParseGlyph(Document& document, fz_buffer* glyph, const Start& start, Pool& pool) {
  Process(document, start, pool, [&](fz_context* ctx, pdf_processor* proc) {
    pdf_process_glyph(ctx, proc, document.pdf, start.resources.get(), glyph);
  });
}

// The caller owns the buffer returned and has to drop it. Errors come out as MuPDF's own, so call
// this only under an `fz_try` or `Mu`; the half-filled buffer is dropped first.
fz_buffer* JoinContents(fz_context* ctx, pdf_obj* contents) {
  fz_buffer* joined = fz_new_buffer(ctx, 1024);
  fz_try(ctx) { AppendContents(ctx, joined, contents); }
  fz_catch(ctx) {
    fz_drop_buffer(ctx, joined);
    fz_rethrow(ctx);
  }
  return joined;
}

// Tells how many saves the content leaves open: "q q Q" gives 1, and a lone Q gives 0 because the
// depth never goes below zero.
int OpenSaves(Document& document, pdf_obj* contents, pdf_obj* resources) {
  Counter* counter = nullptr;
  fz_buffer* joined = nullptr;
  return Mu([&](fz_context* ctx) {
    int open = 0;
    // `open` is local to the function that holds the `fz_try` and changes inside it, so without
    // this its value after a long jump would not be certain.
    fz_var(open);
    // Stands outside the `fz_try` so that a refusal reaches the caller instead of being turned
    // into 0 by the catch below.
    CheckContentSize(ctx, contents);  // Damage inside is borne below; content past the bound is refused.
    fz_try(ctx) {
      joined = JoinContents(ctx, contents);
      fz_append_printf(ctx, joined, "/%s MP\n", kEndOfContent);
      counter = static_cast<Counter*>(pdf_new_processor(ctx, sizeof(Counter)));
      counter->super.op_q = [](fz_context*, pdf_processor* p) { ++reinterpret_cast<Counter*>(p)->depth; };
      counter->super.op_Q = [](fz_context*, pdf_processor* p) {
        auto* c = reinterpret_cast<Counter*>(p);
        if (c->depth > 0) --c->depth;
      };
      counter->super.op_MP = [](fz_context*, pdf_processor* p, const char* tag) {
        auto* c = reinterpret_cast<Counter*>(p);
        // Other MP tags in the content are passed over. If the mark is never reached, `at_end`
        // keeps the 0 set below.
        if (!std::strcmp(tag, kEndOfContent)) c->at_end = c->depth;
      };
      counter->at_end = 0;
      // This call takes a buffer, which the joined content with its mark is;
      // `pdf_process_contents` would want the PDF objects.
      pdf_process_glyph(ctx, &counter->super, document.pdf, resources, joined);
      pdf_close_processor(ctx, &counter->super);
      open = counter->at_end;
    }
    fz_always(ctx) {
      pdf_drop_processor(ctx, counter ? &counter->super : nullptr);
      fz_drop_buffer(ctx, joined);
    }
    fz_catch(ctx) { open = 0; }  // Content that cannot be read leaves nothing open that we can count.
    return open;
  });
}

}  // namespace quire::engine::content
