// Page content as the engine holds it: elements with the graphics state that they are painted in, and the readers
// and writers that make and take them.
//
// An element belongs to a pool, the content that it was read from (or, later, the builder that made it). Its
// handle is made when it is first handed out, and goes with the pool, so that an element used after its content
// has ended fails as every stale handle does.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/documents/model.h"
#include "vez/content.h"

namespace quire::engine::content {

/// A reference of our own to a MuPDF object, kept while this lives. Unlike `HeldObj`, which takes over a reference
/// for a scope, it keeps one of its own and is copied with the graphics states that hold it.
class Ref {
 public:
  Ref() = default;
  explicit Ref(pdf_obj* obj) : obj_(obj ? pdf_keep_obj(Context(), obj) : nullptr) {}
  Ref(const Ref& other) : Ref(other.obj_) {}
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Ref copy(other);
      std::swap(obj_, copy.obj_);
    }
    return *this;
  }
  ~Ref() { pdf_drop_obj(Context(), obj_); }
  pdf_obj* get() const { return obj_; }
  explicit operator bool() const { return obj_ != nullptr; }
  /// Takes over a reference that the caller made.
  static Ref Adopt(pdf_obj* obj) {
    Ref ref;
    ref.obj_ = obj;
    return ref;
  }

 private:
  pdf_obj* obj_ = nullptr;
};

/// A font as MuPDF loaded it for the content, kept while this lives.
class FontRef {
 public:
  FontRef() = default;
  explicit FontRef(pdf_font_desc* font) : font_(font ? pdf_keep_font(Context(), font) : nullptr) {}
  FontRef(const FontRef& other) : FontRef(other.font_) {}
  FontRef& operator=(const FontRef& other) {
    if (this != &other) {
      FontRef copy(other);
      std::swap(font_, copy.font_);
    }
    return *this;
  }
  ~FontRef() { pdf_drop_font(Context(), font_); }
  pdf_font_desc* get() const { return font_; }

 private:
  pdf_font_desc* font_ = nullptr;
};

/// x' = a x + c y + e, y' = b x + d y + f; `p * m` applies `p` first.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Matrix Of(fz_matrix m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
  static Matrix Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  fz_matrix ToMu() const {
    return {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
            static_cast<float>(d), static_cast<float>(e), static_cast<float>(f)};
  }
  friend Matrix operator*(const Matrix& p, const Matrix& m) {
    return {p.a * m.a + p.b * m.c, p.a * m.b + p.b * m.d,       p.c * m.a + p.d * m.c,
            p.c * m.b + p.d * m.d, p.e * m.a + p.f * m.c + m.e, p.e * m.b + p.f * m.d + m.f};
  }
  bool operator==(const Matrix&) const = default;
  bool IsIdentity() const { return *this == Matrix{}; }
  void Apply(double& x, double& y) const {
    const double px = x;
    x = a * px + c * y + e;
    y = b * px + d * y + f;
  }
};

/// Path operators and their coordinates.
struct Path {
  std::vector<std::uint8_t> ops;
  std::vector<double> coords;
  bool operator==(const Path&) const = default;
};

/// How many coordinates a path operator takes; -1 for a byte that is no operator.
int CoordinatesOf(std::uint8_t op);

/// A clipping path, and those that were in force when it was added.
struct Clip {
  std::shared_ptr<const Clip> parent;
  Path path;
  Matrix ctm;
  bool even_odd = false;
};

/// A colour and the space that it is in: a device space by its name, a named space of the resources with its
/// object, or a pattern of the resources (with components for an uncoloured one).
struct Colour {
  std::string space = "DeviceGray";
  Ref space_obj;
  std::vector<double> components = {0};
  std::string pattern;  ///< Empty for no pattern.
  Ref pattern_obj;

  bool operator==(const Colour& other) const {
    return space == other.space && space_obj.get() == other.space_obj.get() && components == other.components &&
           pattern == other.pattern && pattern_obj.get() == other.pattern_obj.get();
  }
};

/// An ExtGState applied by `gs`, by its name in the resources.
struct Extended {
  std::string name;
  Ref obj;
  bool operator==(const Extended& other) const { return name == other.name && obj.get() == other.obj.get(); }
};

/// The graphics state that an element is painted in.
struct GState {
  Matrix ctm;
  Colour fill, stroke;
  double line_width = 1;
  int line_cap = 0, line_join = 0;
  double miter_limit = 10;
  std::vector<double> dash;
  double dash_phase = 0;
  std::string intent;    ///< Empty until set.
  double flatness = -1;  ///< Below 0 until set.
  std::vector<Extended> extended;
  // What the extended states set, as far as the change list follows them.
  double fill_alpha = 1, stroke_alpha = 1;
  bool soft_mask = false, fill_overprint = false, stroke_overprint = false;
  int overprint_mode = 0;
  // Text state.
  double char_spacing = 0, word_spacing = 0, horizontal_scale = 100, leading = 0;
  std::string font_name;
  Ref font;
  FontRef font_desc;
  double font_size = 0;
  int render_mode = 0;
  double rise = 0;
  std::shared_ptr<const Clip> clip;
};

/// The attributes of `now` that differ from `before`, as bits by their `VEZ_e_...` numbers.
std::uint64_t Changes(const GState& before, const GState& now);

class Pool;

struct Element {
  int type = VEZ_e_null_element;
  Document* document = nullptr;
  std::shared_ptr<GState> gs;
  Ref resources;  ///< Of the content that the element was read from: where its names lead.
  std::uint64_t changes = 0;
  bool read = false;  ///< Read from content: its state's clips are those in force where it was read.
  bool oc_visible = true;
  int mcid = -1;

  // Paths.
  Path path;
  bool fill = false, stroke = false, even_odd = false, clip = false, clip_even_odd = false;
  std::shared_ptr<const Clip> applied_clip;  ///< The clip that it adds, once it is one.

  // Text.
  std::string text;  ///< The bytes of the run.
  Matrix text_matrix;
  bool has_text_matrix = false;
  double adjustment = 0;
  double length = 0;
  double dx = 0, dy = 0;  ///< Of a new line.

  // Images, forms, shadings and marked content, by the name that the content gave them.
  std::string name;
  Ref obj;                    ///< The XObject, the shading dictionary, or the marked content's properties.
  fz_image* image = nullptr;  ///< Of an image, inline or XObject, as MuPDF loaded it.
  std::string inline_space;
  Ref inline_stream;  ///< The inline image as a stream of its own, once asked for.

  std::uint32_t handle = 0, gs_handle = 0;
  Pool* pool = nullptr;

  Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  ~Element();

  /// One character of a run, in its font's encoding: its code, where its bytes lie in `text`, its origin along the
  /// run in text space, and the text that it stands for.
  struct Character {
    unsigned code = 0;
    std::uint32_t offset = 0, bytes = 0;
    double x = 0, y = 0;
    std::u32string unicode;
  };

  /// The graphics state, for a change: the element's own copy of it.
  GState& OwnState();
  /// The advance of the text in its text space, its characters and its Unicode text; 0 and empty for a run without
  /// a font.
  double MeasureText() const;
  std::vector<Character> Characters() const;
  std::u16string Unicode() const;
};

/// Elements that go together: their handles, and they themselves, go when the pool is cleared or goes.
class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() { Clear(); }

  Element& Add(std::unique_ptr<Element> element) {
    element->pool = this;
    elements_.push_back(std::move(element));
    return *elements_.back();
  }
  std::size_t size() const { return elements_.size(); }
  Element& operator[](std::size_t i) { return *elements_[i]; }
  /// The element's handle, made when first asked for.
  VEZ_Element HandleOf(Element& element);
  void Clear();

 private:
  std::vector<std::unique_ptr<Element>> elements_;
};

/// What an element handle names.
class ElementEntity final : public Entity {
 public:
  explicit ElementEntity(Element& element) : element(element) {}
  Element& element;
};

class GStateEntity final : public Entity {
 public:
  explicit GStateEntity(Element& element) : element(element) {}
  Element& element;
  /// For a state of its own, the reading that it alone holds, and how many hold the state; 0 for an element's.
  std::uint32_t reading = 0;
  int holders = 0;
};

}  // namespace quire::engine::content

namespace quire::engine {

template <>
struct HandleTraits<VEZ_Element> {
  using Entity = content::ElementEntity;
  static constexpr Kind kKind = Kind::kElement;
  static constexpr const char* kName = "element";
};
template <>
struct HandleTraits<VEZ_GState> {
  using Entity = content::GStateEntity;
  static constexpr Kind kKind = Kind::kGState;
  static constexpr const char* kName = "graphics state";
};

/// The element of a handle.
inline content::Element& ElementOf(VEZ_Element element) { return Lookup(element).element; }

}  // namespace quire::engine
