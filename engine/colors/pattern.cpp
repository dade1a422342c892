// Pattern colours: what the dictionaries of tiling and shading patterns say.
#include <memory>
#include <vector>

#include "engine/colors/colors.h"
#include "engine/colors/over_object.h"
#include "engine/colors/pdf_access.h"
#include "engine/core/trap.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Reads tiling and shading patterns straight from their dictionaries, behind handles that keep the
// object. Creation sorts an object by its /PatternType and refuses it when that is neither 1 nor
// 2. Each getter then looks its handle up again and reads the entry anew, so nothing read is
// cached. Entries of tiling patterns are reached through Tiling, which refuses shading patterns,
// while the shading of a shading pattern becomes a handle of its own. Failures are thrown inside
// Trap, whose status the entry points return.
class Pattern final : public OverObject {
  using OverObject::OverObject;
};

}  // namespace

// Stands outside the unnamed namespace because a specialisation must sit in a namespace that
// encloses its template, and before the first Lookup that would instantiate it.
template <>
struct HandleTraits<VEZ_PatternColor> {
  using Entity = Pattern;
  static constexpr Kind kKind = Kind::kPatternColor;
  static constexpr const char* kName = "pattern";
};

namespace {

pdf_obj* HeldPattern(VEZ_PatternColor pattern) { return Lookup(pattern).Held("pattern"); }

pdf_obj* Tiling(VEZ_PatternColor pattern) {
  pdf_obj* obj = HeldPattern(pattern);
  // A missing or non-numeric /PatternType reads as 0, so it fails here just as type 2 does.
  if (pdf::Int(pdf::Get(obj, PDF_NAME(PatternType))) != 1) throw Failure("only a tiling pattern has this");
  return obj;
}

int PatternTypeOf(pdf_obj* pattern) {
  if (!pdf::IsDict(pattern)) return VEZ_e_pattern_null;
  switch (pdf::Int(pdf::Get(pattern, PDF_NAME(PatternType)))) {
    case 1:
      // Only a /PaintType of 2 gives uncoloured; a missing one reads as 0 and counts as coloured.
      return pdf::Int(pdf::Get(pattern, PDF_NAME(PaintType))) == 2 ? VEZ_e_uncolored_tiling_pattern
                                                                   : VEZ_e_colored_tiling_pattern;
    case 2: return VEZ_e_shading_pattern;
    default: return VEZ_e_pattern_null;
  }
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PatternColorCreate(VEZ_Obj pattern, VEZ_PatternColor* out) {
  return Trap(__func__, [&] {
    // A zero id gives a pattern over nothing, with document 0, which Assign can fill later; until
    // then HeldPattern fails on it.
    if (!pattern.id) {
      *out = Register<VEZ_PatternColor>(std::make_unique<Pattern>(0, nullptr));
      return;
    }
    Document& document = DocumentOf(pattern);
    pdf_obj* obj = ObjOf(pattern);
    if (PatternTypeOf(obj) == VEZ_e_pattern_null) {
      throw Failure("the object is no pattern: it has no /PatternType 1 or 2");
    }
    *out = Register<VEZ_PatternColor>(std::make_unique<Pattern>(document.handle, obj));
  });
}

VEZ_Status VEZ_PatternColorAssign(VEZ_PatternColor to, VEZ_PatternColor from) {
  return Trap(__func__, [&] { Lookup(to).Take(Lookup(from)); });
}

VEZ_Status VEZ_PatternColorDestroy(VEZ_PatternColor pattern) {
  return Trap(__func__, [&] { Unregister(pattern); });
}

VEZ_Status VEZ_PatternColorGetSDFObj(VEZ_PatternColor pattern, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const Pattern& found = Lookup(pattern);
    *out = found.obj ? HandleOf(Alive(found.document), found.obj) : VEZ_Obj{};
  });
}

VEZ_Status VEZ_PatternColorGetMatrix(VEZ_PatternColor pattern, VEZ_Matrix2D* out) {
  return Trap(__func__, [&] { Need(out, "matrix") = MatrixEntry(HeldPattern(pattern)); });
}

VEZ_Status VEZ_PatternColorGetShading(VEZ_PatternColor pattern, VEZ_Shading* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = HeldPattern(pattern);
    if (PatternTypeOf(obj) != VEZ_e_shading_pattern) throw Failure("only a shading pattern has a shading");
    *out = NewShading(Alive(Lookup(pattern).document), pdf::Get(obj, PDF_NAME(Shading)));
  });
}

VEZ_Status VEZ_PatternColorGetTilingType(VEZ_PatternColor pattern, int32_t* out) {
  return Trap(__func__, [&] {
    // /TilingType 1 to 3 is given as 0 to 2; a missing entry reads as 0 and fails.
    const int type = pdf::Int(pdf::Get(Tiling(pattern), PDF_NAME(TilingType)));
    if (type < 1 || type > 3) throw Failure("the pattern has no /TilingType from 1 to 3");
    *out = type - 1;
  });
}

VEZ_Status VEZ_PatternColorGetBBox(VEZ_PatternColor pattern, VEZ_Rect* out) {
  return Trap(__func__, [&] {
    // An array of another length, or with an item that is no number, comes back empty and fails
    // below.
    const std::vector<double> box = pdf::Numbers(pdf::Get(Tiling(pattern), PDF_NAME(BBox)), {}, 4);
    if (box.size() != 4) throw Failure("the pattern has no sound /BBox");
    Need(out, "rectangle") = {box[0], box[1], box[2], box[3], {}, 0};
  });
}

// A missing or non-numeric step gives 0, not a failure.
VEZ_Status VEZ_PatternColorGetXStep(VEZ_PatternColor pattern, double* out) {
  return Trap(__func__, [&] { *out = pdf::Real(pdf::Get(Tiling(pattern), PDF_NAME(XStep))); });
}

VEZ_Status VEZ_PatternColorGetYStep(VEZ_PatternColor pattern, double* out) {
  return Trap(__func__, [&] { *out = pdf::Real(pdf::Get(Tiling(pattern), PDF_NAME(YStep))); });
}

}  // extern "C"
