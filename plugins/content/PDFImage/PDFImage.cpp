// An image XObject of a document: over an object, copied from another, or made from a file or from samples. Its
// cell holds an image handle, which belongs to the document; `SetData` copies it, and a new object holds the image
// over no object, which is not valid.
#include "frame/contracts.h"
#include "plugins/content/colors.h"
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Used by the contract in `kThisClass` to fill a fresh cell. The library builds the image over an
// empty `VEZ_Obj`, so even an object with no image holds a handle that `IsValid` can be asked
// about, not a bare zeroed one.
void MakeNull(VEZ_Image& image) { vez::Do(VEZ_ImageCreateFromObj, VEZ_Obj{}, &image); }

VEZ_Image This(const Call& call) { return call.wrapped<VEZ_Image>(); }

// The kind of argument 1 picks the form. A count of 0 matches neither kind, so a plain `New()`
// ends at `HandNew` without a refusal.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    // `made` is a local that nothing destroys afterwards: an image handle belongs to its document,
    // so there is no share to give back here. `Shading`, whose handles are owned, has to pass its
    // destroy function at the same step.
    const VEZ_Image made = vez::Ask(VEZ_ImageCreateFromObj, call.HandleAt<VEZ_Obj>(1));
    return call.Hand(ids::kPDFImage, &made);
  }
  if (call.IsA(1, ids::kPDFImage)) return call.Hand(ids::kPDFImage, call.Pointer(1));
  call.HandNew(ids::kPDFImage);
  // The order matters: the default image is handed over before the refusal, so the result is
  // already in place when an argument of another kind, such as a string, is turned down.
  if (call.count() > 0) Call::Refuse();  // The default image is the result all the same.
}

/// From a file (argument 2 a string) or from samples that a `FilterReader` gives.
void Create(Call& call) {
  if (call.count() < 2) Call::Refuse();
  // Both document classes are accepted, and from here on either one is read as a `VEZ_SDFDoc`, so
  // a single pair of library calls serves all four `Create` forms.
  if (!call.IsA(1, ids::kSDFDoc) && !call.IsA(1, ids::kPDFDoc)) Call::Refuse();
  const VEZ_SDFDoc doc = call.HandleAt<VEZ_SDFDoc>(1);
  VEZ_Image made{};
  // The hints sit in a different place in each form: argument 7 after the samples' width, height,
  // bits and colour space, but argument 3 after a file name. They may be left out in both.
  if (call.IsA(2, ids::kFilterReader)) {
    const auto reader = call.HandleAt<VEZ_FilterReader>(2);
    const auto space = call.HandleAt<VEZ_ColorSpace>(6);
    made = vez::Ask(VEZ_ImageCreateFromStream, doc, reader, call.Integer(3), call.Integer(4), call.Integer(5), space,
                    call.OptionalHandleAt<VEZ_Obj>(7));
  } else if (call.Is(2, moa::ValueType::kString)) {
    // The temporary `UString` lives until the end of this full expression, so the pointer from
    // `get()` stays good for the whole library call.
    made = vez::Ask(VEZ_ImageCreateFromFile, doc, vez::UString(call.Wide(2)).get(), call.OptionalHandleAt<VEZ_Obj>(3));
  } else {
    Call::Refuse();
  }
  call.Hand(ids::kPDFImage, &made);
}

/// Its decoded samples, as a `Filter` object that owns them.
void ImageData(Call& call) {
  filters::Pair pair{{}, true};
  // The samples are decoded inside the callback, when `HandMade` asks for the contents. The
  // callback returns the address of `pair`, so `pair` has to be declared outside it and outlive
  // the hand-over.
  call.HandMade(ids::kFilter, [&] {
    pair.filter = vez::Ask(VEZ_ImageGetImageData, This(call));
    return &pair;
  });
  // Comes after the hand-over because it ends the filter only when the new object has not taken it
  // over.
  filters::Release(pair);
}

/// Only the export itself is guarded: its failure is the answer `failed`.
template <auto exporter>
void ExportAs(Call& call) {
  // Made before the export so that a missing or bad argument is still raised as an error and not
  // reported as a false answer.
  const vez::UString path(call.Wide(1));
  call.AnswerBool(exporter(This(call), path.get()) == 0);
}

void Export(Call& call) {
  const vez::UString path(call.Wide(1));
  std::int32_t written = 0;
  // The status is tested before `written` is read, so the count is used only after a successful
  // export. A failure gives -1, which can't be confused with a count of 0.
  call.Answer(VEZ_ImageExport(This(call), path.get(), &written) == 0 ? written : -1);
}

// The two sample forms of `Create` are each one entry written as two adjacent literals, which the
// language joins. A comma between the halves would split the entry in two.
constexpr const char* kInterface[] = {
    "PDFImage",
    "New():PDFImage",
    "New(obj:SDFObj):PDFImage",
    "New(obj:PDFImage):PDFImage",
    "Create(doc:SDFDoc, filename:STRING, hints:SDF::Obj=NULL):PDFImage",
    "Create(doc:PDFDoc, filename:STRING, hints:SDF::Obj=NULL):PDFImage",
    "Create(doc:PDFDoc, image_data:FilterReader, width:int, height:int, bps:int, color_space:PDFColorSpace, "
    "hints:SDF::Obj=NULL):PDFImage",
    "Create(doc:SDFDoc, image_data:FilterReader, width:int, height:int, bps:int, color_space:PDFColorSpace, "
    "hints:SDF::Obj=NULL):PDFImage",
    "Export(filename:STRING):int",
    "ExportAsTiff(filename:STRING):bool",
    "ExportAsPng(filename:STRING):bool",
    "-ImageWidth:INT",
    "-ImageHeight:INT",
    "-SoftMask:SDFObj",
    "#SoftMask:Image",
    "-DecodeArray:SDFObj",
    "-Mask:SDFObj",
    "#Mask:Image",
    "-ImageRenderingIntent:enum GState::RenderingIntent",
    "-BitsPerComponent:int",
    "-ComponentNum:int",
    "-IsImageMask:bool",
    "-IsImageInterpolate:bool",
    "-ImageDataSize:INT",
    "-ImageData:Filter",
    "-IsValid:bool",
    "-SDFObj:SDFObj",
    "-e_none:enum InputFilter",
    "-e_jpeg:enum InputFilter",
    "-e_jp2:enum InputFilter",
    "-e_flate:enum InputFilter",
    "-e_g3:enum InputFilter",
    "-e_g4:enum InputFilter",
    "-e_ascii_hex:enum InputFilter",
};

constexpr Property kProperties[] = {
    {"ImageDataSize", Get<VEZ_ImageGetImageDataSize>},
    {"ImageWidth", Get<VEZ_ImageGetImageWidth>},
    {"ImageHeight", Get<VEZ_ImageGetImageHeight>},
    {"IsValid", Get<VEZ_ImageIsValid>},
    {"BitsPerComponent", Get<VEZ_ImageGetBitsPerComponent>},
    {"ComponentNum", Get<VEZ_ImageGetComponentNum>},
    {"IsImageMask", Get<VEZ_ImageIsImageMask>},
    {"IsImageInterpolate", Get<VEZ_ImageIsImageInterpolate>},
    {"ImageRenderingIntent", Get<VEZ_ImageGetImageRenderingIntent>},
    {"SoftMask", Get<VEZ_ImageGetSoftMask>},
    {"Mask", Get<VEZ_ImageGetMask>},
    {"DecodeArray", Get<VEZ_ImageGetDecodeArray>},
    {"ImageData", ImageData},
    {"SDFObj", Get<VEZ_ImageGetSDFObj>},
    {"e_none", Constant(0)},
    {"e_jpeg", Constant(1)},
    {"e_jp2", Constant(2)},
    {"e_flate", Constant(3)},
    {"e_g3", Constant(4)},
    {"e_g4", Constant(5)},
    {"e_ascii_hex", Constant(6)},
};

// The right-hand names are looked up as text, so they have to match entries in `kHandlers`:
// assigning `Mask` leads to `SetMask`, while reading it goes through `kProperties`.
constexpr Assignment kAssignments[] = {
    {"SoftMask", "SetSoftMask"},
    {"Mask", "SetMask"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Create", Create},
    {"SetMask", Forward<VEZ_ImageSetMask>},
    {"SetSoftMask", Forward<VEZ_ImageSetSoftMask>},
    {"ExportAsPng", ExportAs<VEZ_ImageExportAsPng>},
    {"ExportAsTiff", ExportAs<VEZ_ImageExportAsTiff>},
    {"Export", Export},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// `Copy` gets no destroy function here, since the document owns the image. Ending an object
// therefore leaves the image itself in place.
const Class kThisClass = {
    .name = "PDFImage",
    .id = ids::kPDFImage,
    .registration_id = "D1BC2EF4-6FBA-4654-A0AC-4A3AEC724FE0",
    .contract = Copy<VEZ_Image, MakeNull, VEZ_ImageCopy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
