// The pixels of a rendered page with their width, height, row stride and resolution: a plain record that
// PDFDraw's `GetBitmap` fills. Its `SetData` copies, pixels and all; its `Pointer` is the record's address.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/rendering/bitmap_info.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Release(BitmapInfo& record) {
  delete[] record.pixels;
  record = {};
}

void MakeEmpty(ScriptObject& object) { object.wrapped = new (std::nothrow) BitmapInfo{}; }

void Free(ScriptObject& object) {
  auto* record = static_cast<BitmapInfo*>(object.wrapped);
  if (!record) return;
  Release(*record);
  delete record;
  object.wrapped = nullptr;
}

/// A copy of the given record, made before the old one goes.
moa::Result CopyGiven(ScriptObject& object, void* data) {
  const auto& given = *static_cast<const BitmapInfo*>(data);
  auto* copy = new (std::nothrow) BitmapInfo{given};
  if (!copy) return moa::kOutOfMemory;
  copy->pixels = given.size ? new (std::nothrow) std::uint8_t[given.size] : nullptr;
  if (given.size && !copy->pixels) {
    delete copy;
    return moa::kOutOfMemory;
  }
  if (given.size) std::memcpy(copy->pixels, given.pixels, given.size);
  Free(object);
  object.wrapped = copy;
  return moa::kOk;
}

const BitmapInfo& This(const Call& call) { return call.wrapped<BitmapInfo>(); }

void Width(Call& call) { call.Answer(This(call).width); }
void Height(Call& call) { call.Answer(This(call).height); }
void Stride(Call& call) { call.Answer(This(call).stride); }
void Dpi(Call& call) { call.Answer(This(call).dpi); }

/// The `count` pixel bytes of argument `n`: another bitmap's, which must hold that many; or those at the
/// `Pointer` of an object of a class that we do not know, taken at its word. An object of any other class that we
/// know, the host's included, is refused: its record holds no pixel bytes.
const std::uint8_t* PixelsAt(const Call& call, int n, std::int64_t count) {
  if (call.IsA(n, ids::kPDFBitmapInfo)) {
    const auto& other = *static_cast<const BitmapInfo*>(call.Pointer(n));
    if (count > other.size) Call::Refuse();
    return other.pixels;
  }
  if (IsOtherKnown(call, n, ids::kPDFBitmapInfo)) Call::Refuse();
  return static_cast<const std::uint8_t*>(call.Pointer(n));
}

/// (w, h, s, d, b): a bitmap of h × s bytes copied from b; (b): a copy of the bitmap b.
void New(Call& call) {
  if (call.count() == 1) return call.Hand(ids::kPDFBitmapInfo, call.Pointer(1, ids::kPDFBitmapInfo));
  if (call.count() != 5 || !call.IsObject(5)) Call::Refuse();
  const std::int64_t count = std::int64_t{call.Integer(2)} * call.Integer(3);
  if (count < 0 || count > std::numeric_limits<std::int32_t>::max()) Call::Refuse();
  const std::uint8_t* from = PixelsAt(call, 5, count);
  BitmapInfo record{nullptr,       static_cast<std::uint32_t>(count), call.Integer(1), call.Integer(2), call.Integer(3),
                    call.Number(4)};
  // The object copies it; these bytes are only lent to it.
  record.pixels = count ? const_cast<std::uint8_t*>(from) : nullptr;
  call.Hand(ids::kPDFBitmapInfo, &record);
}

constexpr const char* kCommon[] = {"-Interface:STRING", "+Directorcode:STRING", "-Pointer:LONG_PTR", "-IID:GUID"};

constexpr const char* kInterface[] = {
    "PDFBitmapInfo",
    "New(w:int, h:int, s:int, d:FLOAT, b:char*):BitmapInfo",
    "New(b:BitmapInfo):BitmapInfo",
    "-width:int",
    "-height:int",
    "-stride:int",
    "-dpi:FLOAT",
};

constexpr Property kProperties[] = {
    {"Pointer", frame::Pointer}, {"width", Width}, {"height", Height}, {"stride", Stride}, {"dpi", Dpi},
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFBitmapInfo",
    .id = ids::kPDFBitmapInfo,
    .registration_id = "0C5ADA0C-5000-4B2E-921F-C96F359447DB",
    .contract = {.construct = MakeEmpty, .destroy = Free, .set_data = CopyGiven},
    .interface = kInterface,
    .common_lines = kCommon,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
