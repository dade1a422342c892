// Colours converted between spaces: every colour comes down to a device colour, through lcms2 where its space has
// a profile (or makes one: CalGray, CalRGB, Lab) and colour management is on.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/colors/cms.h"
#include "engine/colors/colors.h"
#include "engine/colors/pdf_access.h"
#include "engine/colors/spaces.h"
#include "engine/settings/settings.h"

namespace quire::engine {
namespace {

using namespace spaces;

// Conversion. Every colour comes down to a device colour (gray, RGB or CMYK), which formulas, or the default
// profiles where they are set, take to the components asked for.

struct Device {
  // How many of the values in `v` count: 1 for gray, 3 for RGB, 4 for CMYK. Each value runs from 0
  // to 1, and unused ones stay 0.
  int n = 0;
  double v[4] = {};
};

// NaN is replaced first, because std::clamp would let it through and the rounding to integers has
// no defined result for it.
double Clamp(double x) { return std::clamp(std::isnan(x) ? 0.0 : x, 0.0, 1.0); }

bool Managed() { return TheSettings().color_management != VEZ_e_no_cms; }

using cms::Profile;
using cms::Quiet;
using cms::Transform;

// Takes ownership of the raw handle. The null check is made here so that the message can name the
// profile that failed.
Profile Checked(cmsHPROFILE profile, const char* what) {
  if (!profile) throw Failure(std::string("cannot read ") + what);
  return Profile(profile);
}

// The destination of the conversions to RGB. A configured file that cannot be read is a failure,
// not a reason to fall back to sRGB.
Profile OutputRgb() {
  cmsSetLogErrorHandler(Quiet);
  const auto& path = TheSettings().rgb_profile;
  if (!path.empty()) return Checked(cmsOpenProfileFromFile(path.string().c_str(), "r"), "the default RGB profile");
  return Checked(cmsCreate_sRGBProfile(), "the sRGB profile");
}

/// `in` (in the input format) to RGB through lcms2: 16-bit samples, or doubles for Lab.
Device ThroughProfile(cmsHPROFILE profile, cmsUInt32Number format, const void* in) {
  // Converts a single colour, and builds the transform anew for it. `in` must be laid out as
  // `format` says, as lcms2 reads it unchecked.
  const Profile rgb = OutputRgb();
  const Transform transform(
      cmsCreateTransform(profile, format, rgb.get(), TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0));
  if (!transform) throw Failure("the colour profile cannot convert to RGB");
  cmsUInt16Number out[3] = {};
  cmsDoTransform(transform.get(), in, out, 1);
  return {3, {out[0] / 65535.0, out[1] / 65535.0, out[2] / 65535.0, 0}};
}

// Scales each colorant from 0 to 1 up to 16 bits, so 0.5 becomes 32768, and picks the sample
// format from the colour space that the profile itself declares.
Device Through16(cmsHPROFILE profile, std::span<const double> colour) {
  cmsUInt16Number in[4] = {};
  for (std::size_t i = 0; i < colour.size() && i < 4; ++i)
    in[i] = static_cast<cmsUInt16Number>(std::lround(Clamp(colour[i]) * 65535));
  const cmsColorSpaceSignature family = cmsGetColorSpace(profile);
  const cmsUInt32Number format = family == cmsSigGrayData   ? TYPE_GRAY_16
                                 : family == cmsSigCmykData ? TYPE_CMYK_16
                                 : family == cmsSigRgbData  ? TYPE_RGB_16
                                                            : 0;
  if (!format) throw Failure("the ICC profile is of a colour space that converts to none of gray, RGB or CMYK");
  // lcms2 reads as many samples as the profile has channels. Three colorants with a CMYK profile
  // would otherwise convert with a fourth value that nobody gave.
  if (static_cast<std::size_t>(cmsChannelsOf(family)) != colour.size()) {
    throw Failure("the ICC profile has another number of components than its colour space");
  }
  return ThroughProfile(profile, format, in);
}

// The Y of the white point must be positive, since Lab divides by the chromaticity y derived from
// it. For example 0.9505, 1, 1.089 gives x = 0.3127 and y = 0.3290.
cmsCIExyY WhiteOf(pdf_obj* dict) {
  const std::vector<double> white = pdf::Numbers(pdf::Get(dict, PDF_NAME(WhitePoint)), {}, 3);
  if (white.size() != 3 || white[1] <= 0) throw Failure("the colour space has no sound /WhitePoint");
  const cmsCIEXYZ xyz{white[0], white[1], white[2]};
  cmsCIExyY xyy;
  cmsXYZ2xyY(&xyy, &xyz);
  return xyy;
}

// The colour is L*, a* and b* in their own units, L* from 0 to 100, so it is not clamped to 0 to 1
// like the others.
Device Lab(pdf_obj* space, std::span<const double> colour) {
  pdf_obj* dict = Part(space, 1, "dictionary");
  const cmsCIExyY white = WhiteOf(dict);
  if (Managed()) {
    const Profile lab = Checked(cmsCreateLab4Profile(&white), "a Lab profile");
    const cmsCIELab in{colour[0], colour[1], colour[2]};
    return ThroughProfile(lab.get(), TYPE_Lab_DBL, &in);
  }
  // Lab to XYZ of its white point, then to sRGB's primaries and curve.
  const auto f = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
  // L* of 100 gives (100 + 16) / 116 = 1, and with a* and b* at 0 the XYZ below is then the white
  // point itself.
  const double fy = (colour[0] + 16) / 116;
  // The white point scaled to a luminance of 1: X is x / y, and Z is (1 - x - y) / y.
  const double wy = 1, wx = white.x / white.y, wz = (1 - white.x - white.y) / white.y;
  const double x = wx * f(fy + colour[1] / 500), y = wy * f(fy), z = wz * f(fy - colour[2] / 200);
  const double linear[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                            0.0557 * x - 0.2040 * y + 1.0570 * z};
  Device rgb{3, {}};
  for (int i = 0; i < 3; ++i) {
    // Colours outside sRGB are cut off before the curve, as std::pow of a negative base would give
    // NaN. A linear 0.5 then comes out as about 0.735.
    const double c = Clamp(linear[i]);
    rgb.v[i] = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  }
  return rgb;
}

Device CalGray(pdf_obj* space, std::span<const double> colour) {
  // Without colour management the value is taken as device gray, and the white point and gamma are
  // not consulted.
  if (!Managed()) return {1, {Clamp(colour[0])}};
  pdf_obj* dict = Part(space, 1, "dictionary");
  const cmsCIExyY white = WhiteOf(dict);
  cmsToneCurve* curve = cmsBuildGamma(nullptr, pdf::Real(pdf::Get(dict, PDF_NAME(Gamma)), 1));
  const Profile gray(cmsCreateGrayProfile(&white, curve));
  // The profile holds its own copy of the curve. Freeing it before the check means that the throw
  // below does not leak it.
  cmsFreeToneCurve(curve);
  if (!gray) throw Failure("cannot make a profile of the CalGray space");
  return Through16(gray.get(), colour);
}

Device CalRgb(pdf_obj* space, std::span<const double> colour) {
  if (!Managed()) return {3, {Clamp(colour[0]), Clamp(colour[1]), Clamp(colour[2])}};
  pdf_obj* dict = Part(space, 1, "dictionary");
  const cmsCIExyY white = WhiteOf(dict);
  const std::vector<double> gamma = pdf::Numbers(pdf::Get(dict, PDF_NAME(Gamma)), {1, 1, 1}, 3);
  const std::vector<double> m = pdf::Numbers(pdf::Get(dict, PDF_NAME(Matrix)), {1, 0, 0, 0, 1, 0, 0, 0, 1}, 9);
  cmsCIExyYTRIPLE primaries;
  cmsCIExyY* slots[3] = {&primaries.Red, &primaries.Green, &primaries.Blue};
  for (std::size_t i = 0; i < 3; ++i) {
    // /Matrix lists the XYZ of red, then green, then blue, three numbers each, so i = 1 takes
    // entries 3 to 5 for green. lcms2 wants them as chromaticities, hence the conversion.
    const cmsCIEXYZ xyz{m[3 * i], m[3 * i + 1], m[3 * i + 2]};
    cmsXYZ2xyY(slots[i], &xyz);
  }
  cmsToneCurve* curves[3] = {cmsBuildGamma(nullptr, gamma[0]), cmsBuildGamma(nullptr, gamma[1]),
                             cmsBuildGamma(nullptr, gamma[2])};
  const Profile rgb(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsFreeToneCurveTriple(curves);
  if (!rgb) throw Failure("cannot make a profile of the CalRGB space");
  return Through16(rgb.get(), colour);
}

// Declared ahead because Icc and Reduce call each other.
Device Reduce(pdf_obj* space, std::span<const double> colour, int components, int depth);

Device Icc(pdf_obj* space, std::span<const double> colour, int components, int depth) {
  const int n = static_cast<int>(colour.size());
  // Gray stays gray and CMYK CMYK: a profile would only take them round through RGB. RGB goes through it into
  // sRGB, whatever is asked for.
  if (!Managed() || (n != 3 && (n == components || (n == 1 && components == 4)))) {
    // So gray asked for as gray or CMYK, and CMYK asked for as CMYK, are read in the alternate
    // space, while gray or CMYK asked for as RGB goes on to the profile.
    return Reduce(IccAlternate(space), colour, components, depth + 1);
  }
  const std::vector<unsigned char> bytes = pdf::Bytes(IccStream(space));
  const Profile profile = cms::FromMemory(bytes.data(), bytes.size());
  if (!profile) return Reduce(IccAlternate(space), colour, components, depth + 1);  // As readers do.
  return Through16(profile.get(), colour);
}

// Follows a space down through its bases and alternates to a device colour. The result need not
// have `components` values: that count just steers Icc, and To does the last step. `depth` grows
// with each nested space, which ends the recursion for a space that refers back to itself.
Device Reduce(pdf_obj* space, std::span<const double> colour, int components, int depth) {
  if (depth > kDepth) throw Failure("the colour space's bases nest too deep");
  const int n = Components(space, depth);
  // Checked at every level, so the cases below can index `colour` up to the space's count without
  // further tests.
  if (static_cast<int>(colour.size()) != n) {
    throw Failure("the colour has " + std::to_string(colour.size()) + " colorants, and its space " + std::to_string(n) +
                  " components");
  }
  switch (TypeOf(space)) {
    case VEZ_e_device_gray: return {1, {Clamp(colour[0])}};
    case VEZ_e_device_rgb: return {3, {Clamp(colour[0]), Clamp(colour[1]), Clamp(colour[2])}};
    case VEZ_e_device_cmyk: return {4, {Clamp(colour[0]), Clamp(colour[1]), Clamp(colour[2]), Clamp(colour[3])}};
    case VEZ_e_cal_gray: return CalGray(space, colour);
    case VEZ_e_cal_rgb: return CalRgb(space, colour);
    case VEZ_e_lab: return Lab(space, colour);
    case VEZ_e_icc: return Icc(space, colour, components, depth);
    case VEZ_e_indexed: {
      const int high = pdf::Int(Part(space, 2, "highest index"));
      // Rounded, then kept within the table: with a highest index of 3, 7.2 gives 3 and -1 gives
      // 0. The inner max keeps the bounds in order, as std::clamp is undefined when the upper one
      // is below the lower.
      const int index = std::clamp(static_cast<int>(std::lround(colour[0])), 0, std::max(high, 0));
      return Reduce(Part(space, 1, "base"), Entry(space, index, depth), components, depth + 1);
    }
    case VEZ_e_separation:
    case VEZ_e_device_n: {
      // The tint transform turns the colorants into a colour of the alternate space, which is then
      // reduced like any other and may itself be a profiled space.
      pdf_obj* alternate = Part(space, 2, "alternate space");
      const std::vector<double> tint =
          Evaluate(Part(space, 3, "tint transform"), colour, Components(alternate, depth + 1));
      return Reduce(alternate, tint, components, depth + 1);
    }
    case VEZ_e_pattern: throw Failure("a pattern colour space has no colour of its own to convert");
    default: throw Failure("the object is no colour space");
  }
}

/// Device CMYK to RGB: through the default CMYK profile where one is set and colour management is on.
Device CmykToRgb(const Device& cmyk) {
  const auto& profile = TheSettings().cmyk_profile;
  if (Managed() && !profile.empty()) {
    cmsSetLogErrorHandler(Quiet);
    const Profile cmyk_profile =
        Checked(cmsOpenProfileFromFile(profile.string().c_str(), "r"), "the default CMYK profile");
    return Through16(cmyk_profile.get(), std::span<const double>(cmyk.v, 4));
  }
  // The plain formula: cyan 0.2 with black 0.5 gives red 0.8 * 0.5 = 0.4.
  const double k = cmyk.v[3];
  return {3, {(1 - cmyk.v[0]) * (1 - k), (1 - cmyk.v[1]) * (1 - k), (1 - cmyk.v[2]) * (1 - k), 0}};
}

Device RgbToCmyk(const Device& rgb) {
  const auto& profile = TheSettings().cmyk_profile;
  if (Managed() && !profile.empty()) {
    cmsSetLogErrorHandler(Quiet);
    const Profile from = OutputRgb();
    const Profile to = Checked(cmsOpenProfileFromFile(profile.string().c_str(), "r"), "the default CMYK profile");
    const Transform transform(
        cmsCreateTransform(from.get(), TYPE_RGB_16, to.get(), TYPE_CMYK_16, INTENT_RELATIVE_COLORIMETRIC, 0));
    if (!transform) throw Failure("the default profiles cannot convert RGB to CMYK");
    cmsUInt16Number in[3], out[4];
    // No clamping is needed, as the RGB colours that Reduce returns lie within 0 to 1.
    for (int i = 0; i < 3; ++i) in[i] = static_cast<cmsUInt16Number>(std::lround(rgb.v[i] * 65535));
    cmsDoTransform(transform.get(), in, out, 1);
    return {4, {out[0] / 65535.0, out[1] / 65535.0, out[2] / 65535.0, out[3] / 65535.0}};
  }
  // Takes as much black as the brightest component allows: 0.2, 0.4, 0.8 gives k = 0.2, then cyan
  // 0.6 / 0.8 = 0.75, magenta 0.5 and yellow 0.
  const double k = 1 - std::max({rgb.v[0], rgb.v[1], rgb.v[2]});
  // Pure black is answered apart, because the division by 1 - k would be by zero.
  if (k >= 1) return {4, {0, 0, 0, 1}};
  return {4, {(1 - rgb.v[0] - k) / (1 - k), (1 - rgb.v[1] - k) / (1 - k), (1 - rgb.v[2] - k) / (1 - k), k}};
}

// The last step from a device colour to the wanted count. A colour that already has it passes
// unchanged; the others go by formula or through the default profiles.
std::vector<double> To(const Device& device, int components) {
  if (device.n == components) return {device.v, device.v + components};
  const double gray_of_rgb[3] = {0.30, 0.59, 0.11};
  if (components == 1) {
    if (device.n == 4) {
      // Black adds to the weighted inks and the sum is capped at 1: full cyan with black 0.5 gives
      // 1 - 0.8 = 0.2.
      return {1 - std::min(1.0, gray_of_rgb[0] * device.v[0] + gray_of_rgb[1] * device.v[1] +
                                    gray_of_rgb[2] * device.v[2] + device.v[3])};
    }
    return {Clamp(gray_of_rgb[0] * device.v[0] + gray_of_rgb[1] * device.v[1] + gray_of_rgb[2] * device.v[2])};
  }
  if (components == 3) {
    if (device.n == 1) return {device.v[0], device.v[0], device.v[0]};
    const Device rgb = CmykToRgb(device);
    return {Clamp(rgb.v[0]), Clamp(rgb.v[1]), Clamp(rgb.v[2])};
  }
  // Gray becomes black ink alone, without passing through the default CMYK profile, so neutral
  // text stays on one ink.
  if (device.n == 1) return {0, 0, 0, 1 - device.v[0]};
  const Device cmyk = RgbToCmyk(device);
  return {cmyk.v, cmyk.v + 4};
}

}  // namespace

// Converts a whole run of pixels with one transform, where ConvertColor builds one for each
// colour. The ways to return false lie before cmsDoTransform writes anything. A default RGB
// profile that cannot be read still throws from OutputRgb.
bool PixelsThroughProfile(pdf_obj* space, int n, const std::uint8_t* in, std::uint8_t* rgb, std::size_t count) {
  if (!Managed()) return false;
  cmsSetLogErrorHandler(Quiet);
  Profile profile;
  if (TypeOf(space) == VEZ_e_icc) {
    const std::vector<unsigned char> bytes = pdf::Bytes(IccStream(space));
    profile = cms::FromMemory(bytes.data(), bytes.size());
  } else if (TypeOf(space) == VEZ_e_device_cmyk && !TheSettings().cmyk_profile.empty()) {
    profile.reset(cmsOpenProfileFromFile(TheSettings().cmyk_profile.string().c_str(), "r"));
  }
  if (!profile) return false;
  const cmsColorSpaceSignature family = cmsGetColorSpace(profile.get());
  const cmsUInt32Number format = family == cmsSigGrayData   ? TYPE_GRAY_8
                                 : family == cmsSigRgbData  ? TYPE_RGB_8
                                 : family == cmsSigCmykData ? TYPE_CMYK_8
                                                            : 0;
  // The pixels are packed `n` bytes each, so a profile with another channel count would make lcms2
  // step through them at the wrong stride.
  if (!format || static_cast<int>(cmsChannelsOf(family)) != n) return false;
  const Profile output = OutputRgb();
  const Transform transform(
      cmsCreateTransform(profile.get(), format, output.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0));
  if (!transform) return false;
  // Reads `n` * `count` bytes from `in` and writes 3 * `count` to `rgb`, so both buffers must be
  // that large.
  cmsDoTransform(transform.get(), in, rgb, static_cast<cmsUInt32Number>(count));
  return true;
}
std::vector<double> ConvertColor(pdf_obj* space, std::span<const double> colour, int components) {
  // A colour set with three values still holds four colorants: those past the space's count are no part of it.
  const auto n = static_cast<std::size_t>(Components(space, 0));
  // Cuts a surplus only: an RGB space given four colorants uses the first three, while a colour
  // with too few goes on to fail in Reduce.
  if (colour.size() > n) colour = colour.first(n);
  return To(Reduce(space, colour, components, 0), components);
}

}  // namespace quire::engine
