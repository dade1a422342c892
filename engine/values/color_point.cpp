// Colour points: four colorants in the record itself, and any more in an entity of their own behind its `more`.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/handles.h"
#include "engine/core/trap.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

static_assert(sizeof(VEZ_ColorPt) == 40);

constexpr int kInline = 4;
constexpr int kMost = 32;  // As many as a colour space of PDF can have.

/// The colorants of a colour point beyond the fourth.
class Colorants final : public Entity {
 public:
  explicit Colorants(std::vector<double> values) : values(std::move(values)) {}
  std::vector<double> values;
};

struct ColorantsHandle {
  std::uint32_t id;
};

}  // namespace

template <>
struct HandleTraits<ColorantsHandle> {
  using Entity = Colorants;
  static constexpr Kind kKind = Kind::kColorants;
  static constexpr const char* kName = "colour's store of colorants";
};

namespace {

int CountOf(const VEZ_ColorPt& color) {
  if (color.count < 0 || color.count > kMost) {
    throw Failure("the colour point is damaged: it claims " + std::to_string(color.count) + " colorants");
  }
  return color.count;
}

/// The colorants beyond the fourth, which a count of more than four must have.
std::vector<double>& Extra(const VEZ_ColorPt& color) {
  std::vector<double>& extra = Lookup(ColorantsHandle{color.more}).values;
  // Two records that share a store, copied byte by byte, would disagree about its size.
  if (static_cast<int>(extra.size()) != color.count - kInline) {
    throw Failure("the colour point is damaged: its store of colorants has another size");
  }
  return extra;
}

void Release(VEZ_ColorPt& color) {
  Unregister(ColorantsHandle{color.more});
  color.more = 0;
}

double& Colorant(VEZ_ColorPt& color, int index) {
  return index < kInline ? color.c[index] : Extra(color)[index - kInline];
}

/// Makes room for `count` colorants: new ones are 0, and those beyond it go.
void Resize(VEZ_ColorPt& color, int count) {
  if (count < 0 || count > kMost) {
    throw Failure("a colour has from 0 to " + std::to_string(kMost) + " colorants, not " + std::to_string(count));
  }
  const int old = CountOf(color);
  if (count > kInline) {
    if (old > kInline) {
      Extra(color).resize(count - kInline);
    } else {
      color.more = Register<ColorantsHandle>(std::make_unique<Colorants>(std::vector<double>(count - kInline))).id;
    }
  } else {
    Release(color);
  }
  for (int i = std::min(old, count); i < kInline; ++i) color.c[i] = 0;
  color.count = count;
}

}  // namespace

VEZ_ColorPt ColorOf(std::span<const double> colorants) {
  VEZ_ColorPt color{};
  Resize(color, static_cast<int>(colorants.size()));
  for (int i = 0; i < color.count; ++i) Colorant(color, i) = colorants[i];
  return color;
}

std::vector<double> ColorantsOf(const VEZ_ColorPt& color) {
  const int count = CountOf(color);
  std::vector<double> colorants(color.c, color.c + std::min(count, kInline));
  if (count > kInline) colorants.insert(colorants.end(), Extra(color).begin(), Extra(color).end());
  return colorants;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ColorPtInit(double x, double y, double z, double w, VEZ_ColorPt* out) {
  // What `out` held is not looked at: it may be fresh memory.
  return Trap(__func__, [&] { Need(out, "colour point") = {0, kInline, {x, y, z, w}}; });
}

VEZ_Status VEZ_ColorPtAssign(VEZ_ColorPt* to, const VEZ_ColorPt* from) {
  return Trap(__func__, [&] {
    VEZ_ColorPt& copy = Need(to, "colour point");
    const VEZ_ColorPt& original = Need(from, "colour point");
    if (&copy == &original) return;
    VEZ_ColorPt made = {0, CountOf(original), {original.c[0], original.c[1], original.c[2], original.c[3]}};
    if (made.count > kInline) made.more = Register<ColorantsHandle>(std::make_unique<Colorants>(Extra(original))).id;
    Release(copy);
    copy = made;
  });
}

VEZ_Status VEZ_ColorPtSet(VEZ_ColorPt* color, double x, double y, double z, double w) {
  return Trap(__func__, [&] {
    VEZ_ColorPt& set = Need(color, "colour point");
    if (CountOf(set) < kInline) Resize(set, kInline);
    set.c[0] = x, set.c[1] = y, set.c[2] = z, set.c[3] = w;
  });
}

VEZ_Status VEZ_ColorPtSetByIndex(VEZ_ColorPt* color, int32_t index, double value) {
  return Trap(__func__, [&] {
    VEZ_ColorPt& set = Need(color, "colour point");
    if (index < 0 || index >= kMost) {
      throw Failure("colorant " + std::to_string(index) + " is beyond the " + std::to_string(kMost) +
                    " that a colour can have");
    }
    if (index >= CountOf(set)) Resize(set, index + 1);
    Colorant(set, index) = value;
  });
}

VEZ_Status VEZ_ColorPtGet(const VEZ_ColorPt* color, int32_t index, double* out) {
  return Trap(__func__, [&] {
    const VEZ_ColorPt& read = Need(color, "colour point");
    const int count = CountOf(read);
    if (index < 0 || index >= count) {
      throw Failure("colorant " + std::to_string(index) + " is beyond the " + std::to_string(count) + " of the colour");
    }
    *out = index < kInline ? read.c[index] : Extra(read)[index - kInline];
  });
}

VEZ_Status VEZ_ColorPtSetColorantNum(VEZ_ColorPt* color, int32_t count) {
  return Trap(__func__, [&] { Resize(Need(color, "colour point"), count); });
}

VEZ_Status VEZ_ColorPtDestroy(VEZ_ColorPt* color) {
  return Trap(__func__, [&] {
    VEZ_ColorPt& destroyed = Need(color, "colour point");
    Release(destroyed);
    destroyed.count = std::clamp(destroyed.count, 0, kInline);
  });
}

}  // extern "C"
