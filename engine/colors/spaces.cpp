// Colour space objects as PDF writes them: their types, parts, components, lookup tables and tint functions.
#include "engine/colors/spaces.h"

#include <algorithm>
#include <string>

#include "engine/colors/colors.h"
#include "engine/colors/pdf_access.h"

namespace quire::engine {
namespace spaces {
namespace {

/// The array's first item, or the name itself.
pdf_obj* Family(pdf_obj* space) { return pdf::IsArray(space) ? pdf::At(space, 0) : space; }

}  // namespace

int TypeOf(pdf_obj* space) {
  pdf_obj* family = Family(space);
  if (!pdf::IsName(family)) return VEZ_e_cs_null;
  const std::string name = pdf::Name(family);
  if (name == "DeviceGray" || name == "G") return VEZ_e_device_gray;
  if (name == "DeviceRGB" || name == "RGB") return VEZ_e_device_rgb;
  if (name == "DeviceCMYK" || name == "CMYK") return VEZ_e_device_cmyk;
  if (name == "CalGray") return VEZ_e_cal_gray;
  if (name == "CalRGB") return VEZ_e_cal_rgb;
  if (name == "Lab") return VEZ_e_lab;
  if (name == "ICCBased") return VEZ_e_icc;
  if (name == "Indexed" || name == "I") return VEZ_e_indexed;
  if (name == "Pattern") return VEZ_e_pattern;
  if (name == "Separation") return VEZ_e_separation;
  if (name == "DeviceN") return VEZ_e_device_n;
  return VEZ_e_cs_null;
}

/// Item `i` of a space's array, which must be there.
pdf_obj* Part(pdf_obj* space, int i, const char* what) {
  // The length is compared before `At`, so an array that is too short and an item that is null end
  // in the same failure, which `what` words for the reader.
  pdf_obj* item = pdf::IsArray(space) && i < pdf::Length(space) ? pdf::At(space, i) : nullptr;
  if (!item) throw Failure(std::string("the colour space has no ") + what);
  return item;
}

pdf_obj* IccStream(pdf_obj* space) {
  pdf_obj* stream = Part(space, 1, "ICC profile");
  if (!pdf::IsStream(stream)) throw Failure("the ICC profile of the colour space is no stream");
  return stream;
}

/// The space that an ICCBased space falls back to: its /Alternate, else the device space of as many components.
pdf_obj* IccAlternate(pdf_obj* space) {
  pdf_obj* stream = IccStream(space);
  if (pdf_obj* alternate = pdf::Get(stream, PDF_NAME(Alternate))) return alternate;
  switch (pdf::Int(pdf::Get(stream, PDF_NAME(N)))) {
    case 1: return PDF_NAME(DeviceGray);
    case 3: return PDF_NAME(DeviceRGB);
    case 4: return PDF_NAME(DeviceCMYK);
    default: throw Failure("the ICC profile of the colour space has no /N of 1, 3 or 4");
  }
}

int Components(pdf_obj* space, int depth) {
  // `ComponentsOf` starts at 0 and each base adds 1, so depths 0 to 8 pass and 9 fails. Without
  // this a Pattern space that names itself as its base would recurse until the stack ran out.
  if (depth > kDepth) throw Failure("the colour space's bases nest too deep");
  switch (TypeOf(space)) {
    case VEZ_e_device_gray:
    case VEZ_e_cal_gray:
    // A colour here is one index, however many components the base has; `Entry` turns that index
    // into the base's components.
    case VEZ_e_indexed:
    case VEZ_e_separation: return 1;
    case VEZ_e_device_rgb:
    case VEZ_e_cal_rgb:
    case VEZ_e_lab: return 3;
    case VEZ_e_device_cmyk: return 4;
    case VEZ_e_icc: {
      const int n = pdf::Int(pdf::Get(IccStream(space), PDF_NAME(N)));
      if (n != 1 && n != 3 && n != 4) throw Failure("the ICC profile of the colour space has no /N of 1, 3 or 4");
      return n;
    }
    case VEZ_e_device_n: {
      pdf_obj* names = Part(space, 1, "colorant names");
      const int n = pdf::Length(names);
      // The upper bound equals the size of the arrays in `Evaluate`, so a colour of this many
      // colorants fits there as input.
      if (n < 1 || n > 32) throw Failure("a DeviceN space has from 1 to 32 colorants");
      return n;
    }
    case VEZ_e_pattern:
      // A Pattern space counts the components of its underlying space: [/Pattern /DeviceRGB] gives
      // 3, and a bare /Pattern gives 0.
      return pdf::IsArray(space) && pdf::Length(space) > 1 ? Components(pdf::At(space, 1), depth + 1) : 0;
    default: throw Failure("the object is no colour space");
  }
}

/// A function object's outputs for `in`, `out` of them.
std::vector<double> Evaluate(pdf_obj* function, std::span<const double> in, int out) {
  // The bound is the size of `output` below; raise one only with the other.
  if (out < 1 || out > 32) throw Failure("a function here gives from 1 to 32 outputs, not " + std::to_string(out));
  float input[32] = {};
  float output[32] = {};
  // Inputs past the 32nd are left out, and the function is loaded for the count that remains.
  const int inputs = static_cast<int>(std::min<std::size_t>(in.size(), 32));
  for (int i = 0; i < inputs; ++i) input[i] = static_cast<float>(in[i]);
  Mu([&](fz_context* ctx) {
    // Loading stands before `fz_try`: if it fails there is no function to drop yet, and once it
    // succeeds `fz_always` drops it whether or not the evaluation fails.
    pdf_function* f = pdf_load_function(ctx, function, inputs, out);
    fz_try(ctx) { pdf_eval_function(ctx, f, input, inputs, output, out); }
    fz_always(ctx) { pdf_drop_function(ctx, f); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  return {output, output + out};
}

/// Entry `index` of an Indexed space's lookup table, in its base space: each component from 0 to 1, or within the
/// ranges of a Lab base.
std::vector<double> Entry(pdf_obj* space, int index, int depth) {
  pdf_obj* base = Part(space, 1, "base");
  const int m = Components(base, depth + 1);
  const std::vector<unsigned char> table = pdf::Bytes(Part(space, 3, "lookup table"));
  // Entries are packed, `m` bytes apiece. Entry 2 over an RGB base takes bytes 6 to 8, so the
  // table needs at least 9.
  if (table.size() < static_cast<std::size_t>(index + 1) * m) throw Failure("the lookup table is too short");
  std::vector<double> low(m, 0.0), high(m, 1.0);
  if (TypeOf(base) == VEZ_e_lab) {
    const std::vector<double> range =
        pdf::Numbers(pdf::Get(Part(base, 1, "dictionary"), PDF_NAME(Range)), {-100, 100, -100, 100}, 4);
    // L* runs from 0 to 100 in a Lab space, while a* and b* take their limits from /Range, or -100
    // to 100 when it is absent.
    low = {0, range[0], range[2]};
    high = {100, range[1], range[3]};
  }
  std::vector<double> entry;
  entry.reserve(m);
  for (int i = 0; i < m; ++i) {
    // Byte 0 maps to `low` and 255 to `high`. For a* from -100 to 100, byte 128 gives -100 + 128 /
    // 255 * 200, about 0.39.
    entry.push_back(low[i] + table[static_cast<std::size_t>(index) * m + i] / 255.0 * (high[i] - low[i]));
  }
  return entry;
}

}  // namespace spaces

int SpaceType(pdf_obj* space) { return spaces::TypeOf(space); }
int ComponentsOf(pdf_obj* space) { return spaces::Components(space, 0); }

}  // namespace quire::engine
