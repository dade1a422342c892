// Colour space handles: over an object of a document, or a device or pattern space of none; ICC profiles added.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/colors/cms.h"
#include "engine/colors/colors.h"
#include "engine/colors/over_object.h"
#include "engine/colors/pdf_access.h"
#include "engine/colors/spaces.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/filters/filter.h"
#include "engine/settings/settings.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

using namespace spaces;

// The handles.

class ColorSpace final : public OverObject {
  using OverObject::OverObject;
};

}  // namespace

// Ties the public handle type to ColorSpace, and must come before Register and Lookup are first
// used with it below.
template <>
struct HandleTraits<VEZ_ColorSpace> {
  using Entity = ColorSpace;
  static constexpr Kind kKind = Kind::kColorSpace;
  static constexpr const char* kName = "colour space";
};

// Turns a stored document id back into the document. Entities hold the id and no pointer, so a
// closed document is noticed here. The check comes before Lookup so that the failure speaks of the
// object's document.
Document& Alive(std::uint32_t document) {
  if (!TheHandles().Contains(document, Kind::kDocument)) throw Failure("the object's document is gone");
  return Lookup(VEZ_PDFDoc{document});
}

namespace {

// Does no checks, so that device spaces and spaces over nothing can be made too; objects of a
// document go through ValidateSpace first. The entity takes its own reference to the object and
// leaves the caller's alone.
VEZ_ColorSpace Make(std::uint32_t document, pdf_obj* obj) {
  return Register<VEZ_ColorSpace>(std::make_unique<ColorSpace>(document, obj));
}

/// Checks that `space` is a sound colour space before a handle is made over it.
void ValidateSpace(pdf_obj* space) {
  if (TypeOf(space) == VEZ_e_cs_null) throw Failure("the object is no colour space");
  // The count is dropped; the call is made only for the failures it may raise.
  Components(space, 0);
  if (TypeOf(space) == VEZ_e_indexed) {
    // The fallback of -1 makes a missing or non-numeric index fail the range test; the usual 0
    // would pass it.
    const int high = pdf::Int(Part(space, 2, "highest index"), -1);
    if (high < 0 || high > 255) throw Failure("an indexed colour space has a highest index from 0 to 255");
    Components(Part(space, 1, "base"), 1);
    Part(space, 3, "lookup table");
  }
  if (TypeOf(space) == VEZ_e_separation || TypeOf(space) == VEZ_e_device_n) {
    Components(Part(space, 2, "alternate space"), 1);
    Part(space, 3, "tint transform");
  }
}

ColorSpace& Space(VEZ_ColorSpace space) { return Lookup(space); }

pdf_obj* Held(VEZ_ColorSpace space) { return Space(space).Held("colour space"); }

/// A new space of the same document as `space`, over `obj`.
VEZ_ColorSpace Beside(VEZ_ColorSpace space, pdf_obj* obj) {
  // The nested object gets the same checks as one handed in from outside. The document id is
  // copied from the parent, so the new handle depends on the same document.
  ValidateSpace(obj);
  return Make(Space(space).document, obj);
}

/// Colorant names of a Separation or DeviceN space.
std::vector<std::string> Colorants(pdf_obj* space) {
  // A Separation space has a single name where DeviceN has an array of them; both come back as a
  // list, so that callers need one test only.
  const int type = TypeOf(space);
  pdf_obj* names = Part(space, 1, "colorant names");
  if (type == VEZ_e_separation) return {pdf::Name(names)};
  if (type != VEZ_e_device_n) throw Failure("only Separation and DeviceN spaces name colorants");
  std::vector<std::string> all;
  all.reserve(pdf::Length(names));
  for (int i = 0; i < pdf::Length(names); ++i) all.push_back(pdf::Name(pdf::At(names, i)));
  return all;
}

/// The profile that a file or filter gave, as a new ICCBased space in the document.
VEZ_ColorSpace AddIcc(Document& document, const std::vector<unsigned char>& bytes) {
  // The profile is opened and its family settled before the document is touched, so refused data
  // leaves no stream behind in it.
  const cms::Profile profile = cms::FromMemory(bytes.data(), bytes.size());
  if (!profile) throw Failure("the data is no ICC profile");
  const cmsColorSpaceSignature family = cmsGetColorSpace(profile.get());
  // The alternate is the device space with as many components as the profile: 1 for gray, 3 for
  // RGB, 4 for CMYK. Other families, such as Lab, are refused below.
  pdf_obj* alternate = family == cmsSigGrayData   ? PDF_NAME(DeviceGray)
                       : family == cmsSigRgbData  ? PDF_NAME(DeviceRGB)
                       : family == cmsSigCmykData ? PDF_NAME(DeviceCMYK)
                                                  : nullptr;
  if (!alternate) throw Failure("the ICC profile is of a colour space other than gray, RGB or CMYK");
  const int n = static_cast<int>(cmsChannelsOf(family));
  pdf_obj* space = Mu([&](fz_context* ctx) {
    // Made before fz_try, so a failure here leaves nothing to drop.
    pdf_obj* dict = pdf_new_dict(ctx, document.pdf, 2);
    pdf_obj* array = nullptr;
    fz_buffer* buffer = nullptr;
    pdf_obj* stream = nullptr;
    // MuPDF reports errors by a long jump, after which locals changed inside fz_try are unreliable
    // unless marked with fz_var.
    fz_var(array);
    fz_var(buffer);
    fz_var(stream);
    fz_try(ctx) {
      pdf_dict_put_int(ctx, dict, PDF_NAME(N), n);
      pdf_dict_put(ctx, dict, PDF_NAME(Alternate), alternate);
      buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
      // The last argument says that the bytes are not compressed already. What comes back is a
      // reference to the new stream object, which is what an ICCBased array must hold.
      stream = pdf_add_stream(ctx, document.pdf, buffer, dict, 0);
      array = pdf_new_array(ctx, document.pdf, 2);
      pdf_array_push(ctx, array, PDF_NAME(ICCBased));
      pdf_array_push(ctx, array, stream);
    }
    fz_always(ctx) {
      // Runs on success and on failure. The array took its own reference to the stream when it was
      // pushed, so dropping this one does not free it.
      pdf_drop_obj(ctx, stream);
      pdf_drop_obj(ctx, dict);
      fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) {
      // The array is dropped on failure only; on success its reference passes to the code after
      // Mu.
      pdf_drop_obj(ctx, array);
      fz_rethrow(ctx);
    }
    return array;
  });
  VEZ_ColorSpace made{};
  // The reference from Mu is still owned here, and Make can throw, so both ways out have to drop
  // it. After success the entity's own reference keeps the array.
  try {
    made = Make(document.handle, space);
  } catch (...) {
    pdf_drop_obj(Context(), space);
    throw;
  }
  pdf_drop_obj(Context(), space);
  return made;
}

}  // namespace

void GiveColor(VEZ_ColorPt* out, std::span<const double> colour) {
  VEZ_ColorPt& record = Need(out, "colour");
  // The new colour is built before the old one is destroyed, so if building it throws, the
  // caller's record is unchanged. The record must hold a valid colour on entry, since it is
  // destroyed as one.
  VEZ_ColorPt made = ColorOf(colour);
  VEZ_ColorPtDestroy(&record);
  record = made;
}

VEZ_ColorSpace NewColorSpace(Document& document, pdf_obj* space) {
  ValidateSpace(space);
  return Make(document.handle, space);
}

// Gives an object that may be put into the document. The caller owns the reference in either case
// and must drop it.
pdf_obj* SpaceObjectIn(Document& document, VEZ_ColorSpace space) {
  const ColorSpace& found = Space(space);
  pdf_obj* obj = Held(space);
  // Device names belong to no document, and an object of the same document can be shared; one from
  // another document has to be grafted, since its references mean nothing here.
  if (!found.document || found.document == document.handle) return pdf_keep_obj(Context(), obj);
  Alive(found.document);
  return Mu([&](fz_context* ctx) { return pdf_graft_object(ctx, document.pdf, obj); });
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ColorSpaceCreate(VEZ_Obj space, VEZ_ColorSpace* out) {
  return Trap(__func__, [&] {
    // A zero id gives a space over nothing: its type can be asked for, but Held fails on it until
    // Assign fills it.
    if (!space.id) {
      *out = Make(0, nullptr);
      return;
    }
    Document& document = DocumentOf(space);
    *out = NewColorSpace(document, ObjOf(space));
  });
}

// The device and pattern spaces are built-in MuPDF names with document 0, so they outlive any
// document and need no validation.
VEZ_Status VEZ_ColorSpaceCreateDeviceGray(VEZ_ColorSpace* out) {
  return Trap(__func__, [&] { *out = Make(0, PDF_NAME(DeviceGray)); });
}
VEZ_Status VEZ_ColorSpaceCreateDeviceRGB(VEZ_ColorSpace* out) {
  return Trap(__func__, [&] { *out = Make(0, PDF_NAME(DeviceRGB)); });
}
VEZ_Status VEZ_ColorSpaceCreateDeviceCMYK(VEZ_ColorSpace* out) {
  return Trap(__func__, [&] { *out = Make(0, PDF_NAME(DeviceCMYK)); });
}
VEZ_Status VEZ_ColorSpaceCreatePattern(VEZ_ColorSpace* out) {
  return Trap(__func__, [&] { *out = Make(0, PDF_NAME(Pattern)); });
}

VEZ_Status VEZ_ColorSpaceCreateICCFromFile(VEZ_SDFDoc doc, VEZ_UString path, VEZ_ColorSpace* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = AddIcc(document, ReadFileBytes(PathOf(path)));
  });
}

// Reads the filter until it gives 0 bytes. The handle is removed only after the space has been
// made, so on failure it stays registered with the caller, though its data may have been read.
VEZ_Status VEZ_ColorSpaceCreateICCFromFilter(VEZ_SDFDoc doc, VEZ_Filter filter, VEZ_ColorSpace* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    Filter& source = Lookup(filter);
    if (source.attached_to) throw Failure("the filter is attached to another, which owns it");
    std::vector<unsigned char> bytes;
    std::uint8_t chunk[4096];
    while (const std::size_t got = source.Read(chunk, sizeof chunk)) bytes.insert(bytes.end(), chunk, chunk + got);
    *out = AddIcc(document, bytes);
    TheHandles().Remove(filter.id);  // Taken over, and read to its end.
  });
}

VEZ_Status VEZ_ColorSpaceAssign(VEZ_ColorSpace to, VEZ_ColorSpace from) {
  return Trap(__func__, [&] { Space(to).Take(Space(from)); });
}

VEZ_Status VEZ_ColorSpaceDestroy(VEZ_ColorSpace space) {
  return Trap(__func__, [&] { Unregister(space); });
}

VEZ_Status VEZ_ColorSpaceGetType(VEZ_ColorSpace space, int32_t* out) {
  return Trap(__func__, [&] { *out = TypeOf(Space(space).Object()); });
}

VEZ_Status VEZ_ColorSpaceGetTypeFromObj(VEZ_Obj space, int32_t* out) {
  return Trap(__func__, [&] { *out = TypeOf(ObjOf(space)); });
}

VEZ_Status VEZ_ColorSpaceGetSDFObj(VEZ_ColorSpace space, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const ColorSpace& found = Space(space);
    // A device space has an object but no document to make a handle in, so it gives an empty
    // handle, as a space over nothing does.
    pdf_obj* obj = found.Object();
    *out = found.document && obj ? HandleOf(Alive(found.document), obj) : VEZ_Obj{};
  });
}

VEZ_Status VEZ_ColorSpaceGetComponentNum(VEZ_ColorSpace space, int32_t* out) {
  return Trap(__func__, [&] { *out = Components(Held(space), 0); });
}

VEZ_Status VEZ_ColorSpaceGetAlternateColorSpace(VEZ_ColorSpace space, VEZ_ColorSpace* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = Held(space);
    switch (TypeOf(obj)) {
      // An ICCBased space keeps its alternate in the stream's dictionary, not in the array, so
      // Part does not serve here.
      case VEZ_e_icc: *out = Beside(space, IccAlternate(obj)); return;
      case VEZ_e_separation:
      case VEZ_e_device_n: *out = Beside(space, Part(obj, 2, "alternate space")); return;
      default: throw Failure("only ICCBased, Separation and DeviceN spaces have an alternate space");
    }
  });
}

VEZ_Status VEZ_ColorSpaceGetBaseColorSpace(VEZ_ColorSpace space, VEZ_ColorSpace* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = Held(space);
    const int type = TypeOf(obj);
    if (type != VEZ_e_indexed && type != VEZ_e_pattern) throw Failure("only Indexed and Pattern spaces have a base");
    // A bare /Pattern name or a one-item array has no base; [/Pattern /DeviceRGB] has one, at
    // index 1, the same place as in an Indexed space.
    if (type == VEZ_e_pattern && !(pdf::IsArray(obj) && pdf::Length(obj) > 1)) {
      throw Failure("the pattern space has no base: its patterns are coloured");
    }
    *out = Beside(space, Part(obj, 1, "base"));
  });
}

VEZ_Status VEZ_ColorSpaceGetHighVal(VEZ_ColorSpace space, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = Held(space);
    if (TypeOf(obj) != VEZ_e_indexed) throw Failure("only an Indexed space has a highest index");
    *out = pdf::Int(Part(obj, 2, "highest index"));
  });
}

VEZ_Status VEZ_ColorSpaceIsNone(VEZ_ColorSpace space, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // A DeviceN space paints nothing only if every colorant is None, so one other name makes this
    // false.
    const std::vector<std::string> names = Colorants(Held(space));
    *out = std::ranges::all_of(names, [](const std::string& name) { return name == "None"; });
  });
}

VEZ_Status VEZ_ColorSpaceIsAll(VEZ_ColorSpace space, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // All counts only as the sole colorant; among several names it does not.
    const std::vector<std::string> names = Colorants(Held(space));
    *out = names.size() == 1 && names[0] == "All";
  });
}

VEZ_Status VEZ_ColorSpaceInitColor(VEZ_ColorSpace space, VEZ_ColorPt* color) {
  return Trap(__func__, [&] {
    pdf_obj* obj = Held(space);
    const int type = TypeOf(obj);
    // Starts from zero in each component, which stands for black in gray and RGB; the types below
    // differ.
    std::vector<double> initial(Components(obj, 0), 0.0);
    // CMYK is subtractive, so black is 0, 0, 0, 1.
    if (type == VEZ_e_device_cmyk) initial[3] = 1;
    // A tint of 1 is full colorant.
    if (type == VEZ_e_separation || type == VEZ_e_device_n) std::ranges::fill(initial, 1.0);
    if (type == VEZ_e_lab) {
      // Lightness stays 0, while a and b take the value nearest 0 that /Range allows: with a range
      // of 10 to 100, a starts at 10.
      const auto range = pdf::Numbers(pdf::Get(Part(obj, 1, "dictionary"), PDF_NAME(Range)), {-100, 100, -100, 100}, 4);
      initial[1] = std::clamp(0.0, range[0], range[1]);
      initial[2] = std::clamp(0.0, range[2], range[3]);
    }
    GiveColor(color, initial);
  });
}

namespace {

VEZ_Status Convert(const char* function, VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out,
                   int components) {
  return Trap(function, [&] {
    // The input is copied out before GiveColor destroys the old output, so both pointers may name
    // the same record.
    const std::vector<double> colour = ColorantsOf(Need(in, "colour"));
    // The number of components picks the target: 1 for gray, 3 for RGB, 4 for CMYK.
    GiveColor(out, ConvertColor(Held(space), colour, components));
  });
}

}  // namespace

VEZ_Status VEZ_ColorSpaceConvert2Gray(VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out) {
  return Convert(__func__, space, in, out, 1);
}
VEZ_Status VEZ_ColorSpaceConvert2RGB(VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out) {
  return Convert(__func__, space, in, out, 3);
}
VEZ_Status VEZ_ColorSpaceConvert2CMYK(VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out) {
  return Convert(__func__, space, in, out, 4);
}

VEZ_Status VEZ_ColorSpaceGetBaseColor(VEZ_ColorSpace space, int32_t index, VEZ_ColorPt* out) {
  return Trap(__func__, [&] {
    pdf_obj* obj = Held(space);
    if (TypeOf(obj) != VEZ_e_indexed) throw Failure("only an Indexed space has base colours");
    const int high = pdf::Int(Part(obj, 2, "highest index"));
    // The highest index is itself valid: with 15 there are 16 entries, and 16 is refused. The test
    // must precede Entry, which is given the index as it stands.
    if (index < 0 || index > high) {
      throw Failure("the index " + std::to_string(index) + " is not from 0 to " + std::to_string(high));
    }
    const std::vector<double> entry = Entry(obj, index, 0);
    GiveColor(out, entry);
  });
}

}  // extern "C"
