// Shadings: what their dictionaries say, and the colours that their functions give.
#include <memory>
#include <string>

#include "engine/colors/colors.h"
#include "engine/colors/over_object.h"
#include "engine/colors/pdf_access.h"
#include "engine/colors/spaces.h"
#include "engine/core/trap.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Answers questions about shadings from their dictionaries and evaluates their functions to
// colours. NewShading checks an object before it gets a handle; after that the getters fetch the
// object through HeldShading, sort it by ShadingTypeOf and read the entries they need each time.
// The type decides which questions make sense: coordinates belong to axial and radial shadings,
// two-parameter colours to function shadings, and a parameter range to gradients and to meshes
// with a function. A shading over nothing can still be asked for its type and its object, but
// HeldShading fails on it.
class Shading final : public OverObject {
  using OverObject::OverObject;
};

}  // namespace

template <>
struct HandleTraits<VEZ_Shading> {
  using Entity = Shading;
  static constexpr Kind kKind = Kind::kShading;
  static constexpr const char* kName = "shading";
};

namespace {

// Gives the enum value, one below the number in the dictionary: /ShadingType 2, axial, becomes 1.
// Whatever is no dictionary, or has a number outside 1 to 7, gives the null type and no failure,
// so callers must test for it.
int ShadingTypeOf(pdf_obj* shading) {
  if (!pdf::IsDict(shading)) return VEZ_e_shading_null;
  const int type = pdf::Int(pdf::Get(shading, PDF_NAME(ShadingType)));
  return type >= 1 && type <= 7 ? type - 1 : VEZ_e_shading_null;
}

// Refuses an object before a handle is made over it. The null type must be ruled out first, since
// the comparison after it orders types by their number.
void CheckShading(pdf_obj* shading) {
  const int type = ShadingTypeOf(shading);
  if (type == VEZ_e_shading_null) throw Failure("the object is no shading: it has no /ShadingType from 1 to 7");
  // Types 4 to 7 carry their vertex data in a stream, so a plain dictionary cannot be one of them.
  if (type >= VEZ_e_free_gouraud_shading && !pdf::IsStream(shading)) {
    throw Failure("a shading of type 4 to 7 is a stream");
  }
  // The count is not used; the call is there so that the colour space is looked at before the
  // handle exists.
  ComponentsOf(pdf::Get(shading, PDF_NAME(ColorSpace)));
}

pdf_obj* HeldShading(VEZ_Shading shading) { return Lookup(shading).Held("shading"); }

/// A shading that is axial or radial, for the members that only those have.
pdf_obj* Gradient(VEZ_Shading shading, int want) {
  pdf_obj* obj = HeldShading(shading);
  const int type = ShadingTypeOf(obj);
  // With a want of 0 either gradient type passes; otherwise the type must be exactly the one
  // wanted. This works because the axial and radial values, 1 and 2, are both non-zero.
  if (want ? type != want : type != VEZ_e_axial_shading && type != VEZ_e_radial_shading) {
    throw Failure(want == VEZ_e_radial_shading ? "only a radial shading has radial coordinates"
                  : want                       ? "only an axial shading has axial coordinates"
                                               : "only axial and radial shadings have this");
  }
  return obj;
}

// Gives exactly count numbers or fails, so callers may index the result without a check: 4 for
// axial (two points), 6 for radial (two circles, each a centre and a radius).
std::vector<double> Coordinates(VEZ_Shading shading, int type, std::size_t count) {
  std::vector<double> coords = pdf::Numbers(pdf::Get(Gradient(shading, type), PDF_NAME(Coords)), {}, count);
  if (coords.size() != count) throw Failure("the shading has no sound /Coords");
  return coords;
}

/// The colour of its function at `in`, in its colour space.
void ColourAt(pdf_obj* shading, std::span<const double> in, VEZ_ColorPt* out) {
  // The function is optional for mesh shadings, whose vertices then carry colours directly and
  // leave nothing to evaluate at a parameter.
  pdf_obj* function = pdf::Get(shading, PDF_NAME(Function));
  if (!function) throw Failure("the shading has no function: its colours are those of its vertices");
  const int n = ComponentsOf(pdf::Get(shading, PDF_NAME(ColorSpace)));
  std::vector<double> colour;
  // Two forms are allowed: an array of functions with one output each, or one function with all
  // outputs. For an RGB space that is three functions giving one number each, or one function
  // giving three.
  if (pdf::IsArray(function)) {
    if (pdf::Length(function) != n) throw Failure("the shading has not one function for each colour component");
    for (int i = 0; i < n; ++i) colour.push_back(spaces::Evaluate(pdf::At(function, i), in, 1)[0]);
  } else {
    colour = spaces::Evaluate(function, in, n);
  }
  GiveColor(out, colour);
}

/// The parameter range of an axial or radial shading's /Domain, or of a mesh shading's /Decode for t.
std::vector<double> ParameterRange(VEZ_Shading shading) {
  pdf_obj* obj = HeldShading(shading);
  const int type = ShadingTypeOf(obj);
  if (type == VEZ_e_axial_shading || type == VEZ_e_radial_shading) {
    // A missing or malformed /Domain counts as 0 to 1, the default for gradients.
    return pdf::Numbers(pdf::Get(obj, PDF_NAME(Domain)), {0, 1}, 2);
  }
  if (type >= VEZ_e_free_gouraud_shading && pdf::Get(obj, PDF_NAME(Function))) {
    // /Decode lists the x and y ranges first and that of t last, so the final pair is taken: from
    // [0 100 0 50 0 1] come 0 and 1.
    const std::vector<double> decode = pdf::Numbers(pdf::Get(obj, PDF_NAME(Decode)), {});
    if (decode.size() >= 2) return {decode[decode.size() - 2], decode.back()};
    throw Failure("the shading has no sound /Decode");
  }
  throw Failure("a function shading, and a mesh shading without a function, have no parameter range");
}

// Here end is the index into /Extend, 0 for the start and 1 for the end. Types without the entry
// answer false and do not fail, and so does a missing or non-boolean item.
bool Extend(VEZ_Shading shading, int end) {
  pdf_obj* obj = HeldShading(shading);
  const int type = ShadingTypeOf(obj);
  if (type != VEZ_e_axial_shading && type != VEZ_e_radial_shading) return false;
  pdf_obj* extend = pdf::Get(obj, PDF_NAME(Extend));
  return pdf::IsArray(extend) && pdf::Bool(pdf::At(extend, end));
}

}  // namespace

// The one way from an object to a handle, also for the shading of a pattern. The entity keeps its
// own reference, so the caller's stays the caller's.
VEZ_Shading NewShading(Document& document, pdf_obj* shading) {
  CheckShading(shading);
  return Register<VEZ_Shading>(std::make_unique<Shading>(document.handle, shading));
}

// Serves patterns and shadings alike. Without six sound numbers it gives the identity, so the
// indexing below stays in range.
VEZ_Matrix2D MatrixEntry(pdf_obj* dict) {
  const std::vector<double> m = pdf::Numbers(pdf::Get(dict, PDF_NAME(Matrix)), {1, 0, 0, 1, 0, 0}, 6);
  return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The object is borrowed from the entity: keep it if it must outlive the handle or a later Assign
// to it. A null document means that the caller does not want one.
pdf_obj* ShadingObjectOf(VEZ_Shading shading, Document** document) {
  const Shading& found = Lookup(shading);
  pdf_obj* obj = found.Held("shading");
  if (document) *document = &Alive(found.document);
  return obj;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ShadingCreate(VEZ_Obj shading, VEZ_Shading* out) {
  return Trap(__func__, [&] {
    // A zero id gives a shading over nothing, to be filled by Assign, and skips the checks of
    // NewShading.
    if (!shading.id) {
      *out = Register<VEZ_Shading>(std::make_unique<Shading>(0, nullptr));
      return;
    }
    *out = NewShading(DocumentOf(shading), ObjOf(shading));
  });
}

VEZ_Status VEZ_ShadingAssign(VEZ_Shading to, VEZ_Shading from) {
  return Trap(__func__, [&] { Lookup(to).Take(Lookup(from)); });
}

VEZ_Status VEZ_ShadingDestroy(VEZ_Shading shading) {
  return Trap(__func__, [&] { Unregister(shading); });
}

VEZ_Status VEZ_ShadingGetType(VEZ_Shading shading, int32_t* out) {
  // Uses Object and not HeldShading, so that a shading over nothing answers with the null type.
  return Trap(__func__, [&] { *out = ShadingTypeOf(Lookup(shading).Object()); });
}

VEZ_Status VEZ_ShadingGetTypeFromObj(VEZ_Obj shading, int32_t* out) {
  return Trap(__func__, [&] { *out = ShadingTypeOf(ObjOf(shading)); });
}

VEZ_Status VEZ_ShadingGetColor(VEZ_Shading shading, double t, VEZ_ColorPt* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = HeldShading(shading);
    // Refused before evaluation because ColourAt passes on as many inputs as it is given, and a
    // function shading needs two.
    if (ShadingTypeOf(obj) == VEZ_e_function_shading) throw Failure("a function shading's colour takes two parameters");
    const double in[] = {t};
    ColourAt(obj, in, out);
  });
}

VEZ_Status VEZ_ShadingGetColorForFunction(VEZ_Shading shading, double t1, double t2, VEZ_ColorPt* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = HeldShading(shading);
    if (ShadingTypeOf(obj) != VEZ_e_function_shading) {
      throw Failure("only a function shading's colour takes two parameters");
    }
    const double in[] = {t1, t2};
    ColourAt(obj, in, out);
  });
}

VEZ_Status VEZ_ShadingGetDomain(VEZ_Shading shading, double* t0, double* t1, double* t2, double* t3) {
  return Trap(__func__, [&] {
    pdf_obj* obj = HeldShading(shading);
    const int type = ShadingTypeOf(obj);
    std::vector<double> domain;
    if (type == VEZ_e_function_shading) {
      // The order is that of the dictionary: the range of the first parameter, then that of the
      // second, each 0 to 1 by default.
      domain = pdf::Numbers(pdf::Get(obj, PDF_NAME(Domain)), {0, 1, 0, 1}, 4);
    } else if (type == VEZ_e_axial_shading || type == VEZ_e_radial_shading) {
      domain = pdf::Numbers(pdf::Get(obj, PDF_NAME(Domain)), {0, 1}, 2);
      // Gradients have one parameter; the padding fills the last two answers with 0, so a default
      // domain gives 0, 1, 0, 0.
      domain.resize(4, 0.0);
    } else {
      throw Failure("a mesh shading has no domain");
    }
    Need(t0, "answer") = domain[0];
    Need(t1, "answer") = domain[1];
    Need(t2, "answer") = domain[2];
    Need(t3, "answer") = domain[3];
  });
}

VEZ_Status VEZ_ShadingGetCoords(VEZ_Shading shading, double* x0, double* y0, double* x1, double* y1) {
  return Trap(__func__, [&] {
    const std::vector<double> c = Coordinates(shading, VEZ_e_axial_shading, 4);
    double* outs[] = {x0, y0, x1, y1};
    for (int i = 0; i < 4; ++i) Need(outs[i], "answer") = c[i];
  });
}

VEZ_Status VEZ_ShadingGetCoordsRadial(VEZ_Shading shading, double* x0, double* y0, double* r0, double* x1, double* y1,
                                      double* r1) {
  return Trap(__func__, [&] {
    const std::vector<double> c = Coordinates(shading, VEZ_e_radial_shading, 6);
    double* outs[] = {x0, y0, r0, x1, y1, r1};
    for (int i = 0; i < 6; ++i) Need(outs[i], "answer") = c[i];
  });
}

VEZ_Status VEZ_ShadingGetSDFObj(VEZ_Shading shading, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // Reads the field directly, so a shading over nothing gives an empty object handle; Alive then
    // checks the document before a handle into it is made.
    const Shading& found = Lookup(shading);
    *out = found.obj ? HandleOf(Alive(found.document), found.obj) : VEZ_Obj{};
  });
}

VEZ_Status VEZ_ShadingGetBaseColorSpace(VEZ_Shading shading, VEZ_ColorSpace* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = HeldShading(shading);
    *out = NewColorSpace(Alive(Lookup(shading).document), pdf::Get(obj, PDF_NAME(ColorSpace)));
  });
}

// True only for four numbers, the same test that VEZ_ShadingGetBBox makes, so a true answer means
// that the box can be read.
VEZ_Status VEZ_ShadingHasBBox(VEZ_Shading shading, VEZ_Bool* out) {
  return Trap(__func__,
              [&] { *out = pdf::Numbers(pdf::Get(HeldShading(shading), PDF_NAME(BBox)), {}, 4).size() == 4; });
}

VEZ_Status VEZ_ShadingGetBBox(VEZ_Shading shading, VEZ_Rect* out) {
  return Trap(__func__, [&] {
    const std::vector<double> box = pdf::Numbers(pdf::Get(HeldShading(shading), PDF_NAME(BBox)), {}, 4);
    if (box.size() != 4) throw Failure("the shading has no bounding box");
    Need(out, "rectangle") = {box[0], box[1], box[2], box[3], {}, 0};
  });
}

VEZ_Status VEZ_ShadingHasBackground(VEZ_Shading shading, VEZ_Bool* out) {
  // Asks only whether there is an array; its numbers are checked when the background is read.
  return Trap(__func__, [&] { *out = pdf::IsArray(pdf::Get(HeldShading(shading), PDF_NAME(Background))); });
}

VEZ_Status VEZ_ShadingGetBackground(VEZ_Shading shading, VEZ_ColorPt* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = HeldShading(shading);
    const std::vector<double> background = pdf::Numbers(pdf::Get(obj, PDF_NAME(Background)), {});
    if (background.empty()) throw Failure("the shading has no background");
    // A background is a colour in the shading's own space, so a DeviceCMYK shading needs four
    // numbers.
    if (static_cast<int>(background.size()) != ComponentsOf(pdf::Get(obj, PDF_NAME(ColorSpace)))) {
      throw Failure("the shading's background has another number of components than its colour space");
    }
    GiveColor(out, background);
  });
}

VEZ_Status VEZ_ShadingGetAntialias(VEZ_Shading shading, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = pdf::Bool(pdf::Get(HeldShading(shading), "AntiAlias")); });
}

VEZ_Status VEZ_ShadingGetParamStart(VEZ_Shading shading, double* out) {
  return Trap(__func__, [&] { *out = ParameterRange(shading)[0]; });
}

VEZ_Status VEZ_ShadingGetParamEnd(VEZ_Shading shading, double* out) {
  return Trap(__func__, [&] { *out = ParameterRange(shading)[1]; });
}

VEZ_Status VEZ_ShadingIsExtendStart(VEZ_Shading shading, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Extend(shading, 0); });
}

VEZ_Status VEZ_ShadingIsExtendEnd(VEZ_Shading shading, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Extend(shading, 1); });
}

VEZ_Status VEZ_ShadingGetMatrix(VEZ_Shading shading, VEZ_Matrix2D* out) {
  return Trap(__func__, [&] { Need(out, "matrix") = MatrixEntry(HeldShading(shading)); });
}

}  // extern "C"
