// Image XObjects: made from image files and from samples, read, masked, and exported to files.
#include "engine/images/images.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/colors/colors.h"
#include "engine/colors/pdf_access.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/filters/filter.h"
#include "engine/filters/replacement.h"
#include "engine/render/encoders.h"

namespace quire::engine {

// Ties image XObjects to handles and reads, changes and exports them through those handles. New
// images, from a file or from samples, are added to the document by MuPDF and pass through Adopt
// to HandleOfImage, which keeps one live handle for each object in the map that Known holds. The
// getters read the image's dictionary and load the image itself where the dictionary does not
// settle the answer. Exports either copy a JPEG stream unchanged or decode to pixels, lend these
// to a MuPDF pixmap and encode it.
Image::Image(Document& document, pdf_obj* obj) : document(document), obj(pdf_keep_obj(Context(), obj)) {
  owner = document.handle;
}

// Gives back the reference that the constructor took with pdf_keep_obj.
Image::~Image() { pdf_drop_obj(Context(), obj); }

void CheckImage(pdf_obj* obj) {
  if (!pdf::IsStream(obj) || !pdf::Is(pdf::Get(obj, PDF_NAME(Subtype)), PDF_NAME(Image))) {
    throw Failure("the object is no image XObject");
  }
}

std::int32_t SampleBytes(std::int64_t width, std::int64_t height, int n, int bpc) {
  // Sizes may come straight from a file's dictionary, so negative numbers are refused before any
  // arithmetic.
  if (width < 0 || height < 0 || n < 0 || bpc < 0) throw Failure("the image's size is not sound");
  constexpr const char* kTooLarge = "the image's samples take more than 2 GB";
  // A file's numbers may overflow the exact product: the row is measured roughly first.
  if ((static_cast<double>(width) * n * bpc + 7) / 8 > INT32_MAX) throw Failure(kTooLarge);
  // Adding 7 before the division rounds the bits up to whole bytes: 10 samples of 1 component at 1
  // bit give 17 / 8 = 2 bytes a row, and 3 such rows take 6.
  const std::int64_t row = (width * n * bpc + 7) / 8;
  // Dividing the limit avoids a product that could itself overflow, and the test for 0 keeps the
  // division defined. With rows of 3000 bytes and a height of 1000000 the quotient is 2147, so the
  // size is refused.
  if (height != 0 && row > INT32_MAX / height) throw Failure(kTooLarge);
  return static_cast<std::int32_t>(row * height);
}

int IntentNumber(std::string_view name) {
  if (name == "AbsoluteColorimetric") return 0;
  if (name == "Saturation") return 2;
  if (name == "Perceptual") return 3;
  return 1;
}

namespace {

/// Image handles by the handle of their object, which is one for each object of each document.
std::unordered_map<std::uint32_t, std::uint32_t>& Known() {
  static std::unordered_map<std::uint32_t, std::uint32_t> known;
  return known;
}

// Looks the object up by its handle's id, so that asking twice for one object gives the same image
// handle. MaskFor relies on this when it compares images by address.
VEZ_Image HandleOfImage(Document& document, pdf_obj* obj) {
  CheckImage(obj);
  const VEZ_Obj object = HandleOf(document, obj);
  auto& known = Known();
  if (const auto found = known.find(object.id); found != known.end()) {
    // The map is not told when an image handle goes away, so an entry counts only while its handle
    // still exists as an image. A stale one is erased and replaced below.
    if (TheHandles().Contains(found->second, Kind::kImage)) return {found->second};
    known.erase(found);
  }
  const VEZ_Image made = Register<VEZ_Image>(std::make_unique<Image>(document, obj));
  known[object.id] = made.id;
  return made;
}

/// An image made anew: the object that MuPDF answered is dropped once the handle holds it.
VEZ_Image Adopt(Document& document, pdf_obj* made) {
  try {
    const VEZ_Image image = HandleOfImage(document, made);
    pdf_drop_obj(Context(), made);
    return image;
  } catch (...) {
    // The Image keeps a reference of its own, so the one passed in is surplus on failure as well
    // as on success.
    pdf_drop_obj(Context(), made);
    throw;
  }
}

pdf_obj* Entry(VEZ_Image image, pdf_obj* key) { return pdf::Get(Lookup(image).obj, key); }

bool IsMask(pdf_obj* obj) { return pdf::Bool(pdf::Get(obj, PDF_NAME(ImageMask))); }

// Settles the depth in order of cost: a stencil mask has 1 bit by definition, then the dictionary
// is asked, and only without an answer there is the image loaded.
int Bits(const Image& image) {
  if (IsMask(image.obj)) return 1;
  // A JPEG 2000 image's depth is that of its data, whatever its dictionary says.
  pdf_obj* bits = IsJpx(image.obj) ? nullptr : pdf::Get(image.obj, PDF_NAME(BitsPerComponent));
  if (bits) return pdf::Int(bits);
  fz_image* loaded = Mu([&](fz_context* ctx) { return pdf_load_image(ctx, image.document.pdf, image.obj); });
  const int bpc = loaded->bpc;
  // The number is copied out first, because this may free the loaded image.
  fz_drop_image(Context(), loaded);
  return bpc;
}

// Goes the same way as Bits. A stencil mask counts as one component although it has no colour
// space, and a JPEG 2000 image is loaded even if its dictionary names a space.
int Components(const Image& image) {
  if (IsMask(image.obj)) return 1;
  pdf_obj* space = IsJpx(image.obj) ? nullptr : pdf::Get(image.obj, PDF_NAME(ColorSpace));
  if (space) return ComponentsOf(space);
  fz_image* loaded = Mu([&](fz_context* ctx) { return pdf_load_image(ctx, image.document.pdf, image.obj); });
  const int n = loaded->n;
  fz_drop_image(Context(), loaded);
  return n;
}

/// Whether the names of `hints` (a name or an array of names) include `name`.
bool Hinted(VEZ_Obj hints, const char* name) {
  pdf_obj* obj = ObjOf(hints);
  if (!obj) return false;
  if (pdf::IsName(obj)) return pdf::Name(obj) == name;
  // The test for an array stands in the loop's condition, so an object that is neither a name nor
  // an array runs no round and gives false.
  for (int i = 0; pdf::IsArray(obj) && i < pdf::Length(obj); ++i) {
    if (pdf::Name(pdf::At(obj, i)) == name) return true;
  }
  return false;
}

std::vector<unsigned char> Deflated(const std::vector<unsigned char>& bytes) {
  // compressBound gives the most that the packed bytes can take, so a single call has room enough.
  // compress2 reads size as the capacity and overwrites it with the length used, to which the
  // vector is then cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<unsigned char> packed(size);
  if (compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    throw Failure("cannot compress the samples");
  }
  packed.resize(size);
  return packed;
}

/// Whether the image's stream holds a JPEG file as it is: its one filter is DCTDecode.
bool IsJpeg(pdf_obj* obj) {
  pdf_obj* filter = pdf::Get(obj, PDF_NAME(Filter));
  // An array of one filter means the same as the bare name. With two filters, such as Flate over
  // DCT, the stored bytes are not a JPEG file, so a longer or empty array gives no filter.
  if (pdf::IsArray(filter)) filter = pdf::Length(filter) == 1 ? pdf::At(filter, 0) : nullptr;
  return filter && (pdf::Is(filter, PDF_NAME(DCTDecode)) || pdf::Is(filter, PDF_NAME(DCT)));
}

// Reads the stream without undoing its filters; for an image that IsJpeg accepts, these bytes are
// the JPEG file.
std::vector<std::byte> RawBytes(pdf_obj* obj) {
  const std::vector<unsigned char> bytes =
      pdf::TakeBytes(Mu([&](fz_context* ctx) { return pdf_load_raw_stream(ctx, obj); }));
  const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
  return {data, data + bytes.size()};
}

/// A pixmap over decoded pixels, for the encoders; it borrows their samples.
struct Borrowed {
  // The pixmap points into pixels.samples, so the Pixels must outlive this object and its vector
  // must not be resized meanwhile. Rows are taken as packed: an RGB image 10 wide without alpha
  // has a stride of 30 bytes.
  explicit Borrowed(Pixels& pixels) {
    fz_colorspace* space = pixels.n == 1 ? fz_device_gray(Context()) : fz_device_rgb(Context());
    pixmap = Mu([&](fz_context* ctx) {
      return fz_new_pixmap_with_data(ctx, space, pixels.width, pixels.height, nullptr, pixels.alpha,
                                     pixels.width * (pixels.n + pixels.alpha), pixels.samples.data());
    });
    pixmap->xres = pixmap->yres = 72;
  }
  // Frees the pixmap but not the samples, which stay with the vector.
  ~Borrowed() { fz_drop_pixmap(Context(), pixmap); }
  // A copy would drop the same pixmap a second time.
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  fz_pixmap* pixmap;
};

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  ReplaceFile(path, std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

void WritePng(const Image& image, const std::string& path) {
  // The path is checked before the costlier work of decoding and encoding.
  CheckTarget(path);
  Pixels pixels = DecodePixels(image.document, image.obj, Colours::kGrayOrRgb, false);
  const Borrowed borrowed(pixels);
  Write(path, Encode(ImageFormat::kPng, *borrowed.pixmap, 0));
}

// Differs from WritePng in asking for RGB, so a gray image is written with three components too.
// Both decode unmasked, which leaves the image's masks out of the file.
void WriteTiff(const Image& image, const std::string& path) {
  CheckTarget(path);
  Pixels pixels = DecodePixels(image.document, image.obj, Colours::kRgb, false);
  const Borrowed borrowed(pixels);
  Write(path, Encode(ImageFormat::kTiff, *borrowed.pixmap, 0));
}

const Image& Valid(VEZ_Image image) {
  const Image& found = Lookup(image);
  if (!TheHandles().Contains(found.document.handle, Kind::kDocument)) throw Failure("the image's document is gone");
  return found;
}

/// Another image of the same document, to mask `image` with.
pdf_obj* MaskFor(VEZ_Image image, VEZ_Image mask) {
  const Image& target = Valid(image);
  const Image& given = Valid(mask);
  // An object reference has meaning only within its own document, so a mask from elsewhere could
  // not be linked.
  if (&target.document != &given.document) throw Failure("the mask is an image of another document");
  if (&target == &given) throw Failure("an image cannot mask itself");
  // Borrowed from the mask's handle: callers must not drop it.
  return given.obj;
}

}  // namespace

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ImageCreateFromObj(VEZ_Obj image, VEZ_Image* out) {
  // A null object handle gives a null image handle and no failure.
  return Trap(__func__, [&] { *out = image.id ? HandleOfImage(DocumentOf(image), ObjOf(image)) : VEZ_Image{}; });
}

VEZ_Status VEZ_ImageCopy(VEZ_Image image, VEZ_Image* out) {
  return Trap(__func__, [&] {
    // Copying duplicates the handle's value, not the image: both name the same one. Lookup's
    // result is not used, and a null handle is passed on without it.
    if (image.id) Lookup(image);
    *out = image;
  });
}

// The hints are not read here.
VEZ_Status VEZ_ImageCreateFromFile(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Obj /*hints*/, VEZ_Image* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const std::string file = PathOf(path);
    pdf_obj* made = Mu([&](fz_context* ctx) {
      // Read before fz_try, since there is nothing to release yet if it fails.
      fz_buffer* buffer = fz_read_file(ctx, file.c_str());
      fz_image* image = nullptr;
      pdf_obj* obj = nullptr;
      // fz_try is built on setjmp: without fz_var the cleanup could see an old value of image
      // after an error. Its null start lets the drop run even if no image was made.
      fz_var(image);
      fz_try(ctx) {
        image = fz_new_image_from_buffer(ctx, buffer);
        obj = pdf_add_image(ctx, document.pdf, image);
      }
      fz_always(ctx) {
        fz_drop_image(ctx, image);
        fz_drop_buffer(ctx, buffer);
      }
      fz_catch(ctx) { fz_rethrow(ctx); }
      return obj;
    });
    *out = Adopt(document, made);
  });
}

// Checks the size, reads exactly the bytes it calls for, packs them unless told not to, and adds a
// stream with an image dictionary to the document.
VEZ_Status VEZ_ImageCreateFromStream(VEZ_SDFDoc doc, VEZ_FilterReader reader, int32_t width, int32_t height,
                                     int32_t bpc, VEZ_ColorSpace space, VEZ_Obj hints, VEZ_Image* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    if (width <= 0 || height <= 0) throw Failure("an image is at least one sample wide and high");
    if (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8 && bpc != 16) {
      throw Failure("an image has 1, 2, 4, 8 or 16 bits per component, not " + std::to_string(bpc));
    }
    // This reference is owned here and has to be dropped on every way out, hence the try around
    // the rest.
    pdf_obj* space_obj = SpaceObjectIn(document, space);
    std::vector<unsigned char> samples;
    try {
      const int n = ComponentsOf(space_obj);
      const int type = SpaceType(space_obj);
      if (type == VEZ_e_pattern) throw Failure("an image cannot be of a pattern colour space");
      // The buffer grows with what the reader gives, a doubling at a time, so that a size that the data does not
      // fill costs no more than the data.
      const auto wanted = static_cast<std::size_t>(SampleBytes(width, height, n, bpc));
      std::size_t got = 0;
      while (got < wanted) {
        // For 200000 bytes wanted and a reader that fills each request, the sizes are 65536,
        // 131072 and 200000. Twice got is above got, so there is always room to read into, and
        // once got reaches wanted the vector has exactly that size.
        samples.resize(std::min(wanted, std::max<std::size_t>(2 * got, 1 << 16)));
        int64_t read = 0;
        Rethrow(VEZ_FilterReaderRead(reader, samples.data() + got, static_cast<int64_t>(samples.size() - got), &read));
        // A count of zero or less is the end of the data; the test after the loop decides whether
        // enough came.
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
      }
      if (got < wanted) {
        throw Failure("the image data ends after " + std::to_string(got) + " bytes of the " + std::to_string(wanted) +
                      " that its size takes");
      }
      // With the RAW hint the samples are stored as they are, and the Filter entry must then be
      // left out as well.
      const bool raw = Hinted(hints, "RAW");
      if (!raw) samples = Deflated(samples);
      pdf_obj* made = Mu([&](fz_context* ctx) {
        pdf_obj* dict = pdf_new_dict(ctx, document.pdf, 7);
        fz_buffer* buffer = nullptr;
        pdf_obj* stream = nullptr;
        fz_var(buffer);
        fz_try(ctx) {
          pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(XObject));
          pdf_dict_put(ctx, dict, PDF_NAME(Subtype), PDF_NAME(Image));
          pdf_dict_put_int(ctx, dict, PDF_NAME(Width), width);
          pdf_dict_put_int(ctx, dict, PDF_NAME(Height), height);
          pdf_dict_put_int(ctx, dict, PDF_NAME(BitsPerComponent), bpc);
          pdf_dict_put(ctx, dict, PDF_NAME(ColorSpace), space_obj);
          if (!raw) pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
          buffer = fz_new_buffer_from_copied_data(ctx, samples.data(), samples.size());
          // The final 1 says that the buffer is already encoded as the dictionary states. With 0
          // MuPDF would remove the Filter entry, and packed bytes would be read as samples.
          stream = pdf_add_stream(ctx, document.pdf, buffer, dict, 1);
        }
        fz_always(ctx) {
          pdf_drop_obj(ctx, dict);
          fz_drop_buffer(ctx, buffer);
        }
        fz_catch(ctx) { fz_rethrow(ctx); }
        return stream;
      });
      pdf_drop_obj(Context(), space_obj);
      // Adopt may still throw, and the handler below drops space_obj again: set to null, that
      // second drop does nothing.
      space_obj = nullptr;
      *out = Adopt(document, made);
    } catch (...) {
      pdf_drop_obj(Context(), space_obj);
      throw;
    }
  });
}

VEZ_Status VEZ_ImageIsValid(VEZ_Image image, VEZ_Bool* out) {
  // A handle that names no image gives false and no failure, as the && stops before Lookup is
  // reached.
  return Trap(__func__, [&] {
    *out = TheHandles().Contains(image.id, Kind::kImage) &&
           TheHandles().Contains(Lookup(image).document.handle, Kind::kDocument);
  });
}

VEZ_Status VEZ_ImageGetSDFObj(VEZ_Image image, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const Image& found = Valid(image);
    *out = HandleOf(found.document, found.obj);
  });
}

VEZ_Status VEZ_ImageGetImageWidth(VEZ_Image image, int32_t* out) {
  return Trap(__func__, [&] { *out = pdf::Int(Entry(image, PDF_NAME(Width))); });
}

VEZ_Status VEZ_ImageGetImageHeight(VEZ_Image image, int32_t* out) {
  return Trap(__func__, [&] { *out = pdf::Int(Entry(image, PDF_NAME(Height))); });
}

VEZ_Status VEZ_ImageGetBitsPerComponent(VEZ_Image image, int32_t* out) {
  return Trap(__func__, [&] { *out = Bits(Valid(image)); });
}

VEZ_Status VEZ_ImageGetComponentNum(VEZ_Image image, int32_t* out) {
  return Trap(__func__, [&] { *out = Components(Valid(image)); });
}

VEZ_Status VEZ_ImageIsImageMask(VEZ_Image image, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = IsMask(Valid(image).obj); });
}

VEZ_Status VEZ_ImageIsImageInterpolate(VEZ_Image image, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = pdf::Bool(Entry(image, PDF_NAME(Interpolate))); });
}

VEZ_Status VEZ_ImageGetImageRenderingIntent(VEZ_Image image, int32_t* out) {
  // An image without the entry, or with an unknown name, answers 1.
  return Trap(__func__, [&] { *out = IntentNumber(pdf::Name(Entry(image, PDF_NAME(Intent)))); });
}

VEZ_Status VEZ_ImageGetSoftMask(VEZ_Image image, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = HandleOf(Valid(image).document, Entry(image, PDF_NAME(SMask))); });
}

VEZ_Status VEZ_ImageGetMask(VEZ_Image image, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = HandleOf(Valid(image).document, Entry(image, PDF_NAME(Mask))); });
}

VEZ_Status VEZ_ImageGetDecodeArray(VEZ_Image image, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = HandleOf(Valid(image).document, Entry(image, PDF_NAME(Decode))); });
}

VEZ_Status VEZ_ImageGetImageData(VEZ_Image image, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    const Image& found = Valid(image);
    // Undoing the stream's filters leaves JPEG 2000 data coded, so its samples have to come from
    // the decoder.
    if (IsJpx(found.obj)) {
      *out = JpxSamples(found.document, found.obj);
      return;
    }
    const std::vector<unsigned char> bytes = pdf::Bytes(found.obj);
    *out = BytesFilter("ImageData", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  });
}

// Works the size out from the numbers, without unpacking the stream: 100 by 50 samples of 3
// components at 8 bits give 300 * 50 = 15000.
VEZ_Status VEZ_ImageGetImageDataSize(VEZ_Image image, int32_t* out) {
  return Trap(__func__, [&] {
    const Image& found = Valid(image);
    *out = SampleBytes(pdf::Int(pdf::Get(found.obj, PDF_NAME(Width))), pdf::Int(pdf::Get(found.obj, PDF_NAME(Height))),
                       Components(found), Bits(found));
  });
}

VEZ_Status VEZ_ImageSetMask(VEZ_Image image, VEZ_Image mask) {
  return Trap(__func__, [&] {
    pdf_obj* given = MaskFor(image, mask);
    if (!IsMask(given)) throw Failure("a stencil mask is an image mask (/ImageMask true)");
    pdf_obj* obj = Lookup(image).obj;
    // The dictionary takes its own reference to the mask. Just this entry changes: a soft mask
    // that the image already has stays.
    Mu([&](fz_context* ctx) { pdf_dict_put(ctx, obj, PDF_NAME(Mask), given); });
  });
}

VEZ_Status VEZ_ImageSetSoftMask(VEZ_Image image, VEZ_Image mask) {
  return Trap(__func__, [&] {
    pdf_obj* given = MaskFor(image, mask);
    // A stencil is turned away first: it holds paint or no paint instead of gray levels, and needs
    // no colour space to ask about.
    if (IsMask(given) || SpaceType(pdf::Get(given, PDF_NAME(ColorSpace))) != VEZ_e_device_gray) {
      throw Failure("a soft mask is a DeviceGray image");
    }
    pdf_obj* obj = Lookup(image).obj;
    Mu([&](fz_context* ctx) { pdf_dict_put(ctx, obj, PDF_NAME(SMask), given); });
  });
}

// Prefers the stored JPEG, which loses nothing by a new encoding, and writes a PNG for the rest.
// The path is used as given, so the caller learns the format from out.
VEZ_Status VEZ_ImageExport(VEZ_Image image, VEZ_UString path, int32_t* out) {
  return Trap(__func__, [&] {
    const Image& found = Valid(image);
    const std::string file = PathOf(path);
    if (IsJpeg(found.obj)) {
      CheckTarget(file);
      ReplaceFile(file, RawBytes(found.obj));  // The JPEG file as the document holds it.
      *out = VEZ_e_export_jpeg;
      return;
    }
    WritePng(found, file);
    *out = VEZ_e_export_png;
  });
}

VEZ_Status VEZ_ImageExportAsPng(VEZ_Image image, VEZ_UString path) {
  return Trap(__func__, [&] { WritePng(Valid(image), PathOf(path)); });
}

VEZ_Status VEZ_ImageExportAsTiff(VEZ_Image image, VEZ_UString path) {
  return Trap(__func__, [&] { WriteTiff(Valid(image), PathOf(path)); });
}

}  // extern "C"
