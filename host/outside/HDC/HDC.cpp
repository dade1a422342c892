// A device context, for drawing pages onto and reading back what was drawn. `New(width, height)` makes a white one
// that the object owns and destroys when it is released. Any other object that hands one over (through
// `SetData`, the address of a word that holds it) keeps it: the `HDC` object only lends it on.
#include <new>

#include "frame/contracts.h"
#include "host/outside/HDC/device.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// A device context that `New` has made and offers to the object that it makes, which takes it over. It goes
/// with the offer when no object takes it.
class Offer {
 public:
  explicit Offer(DeviceCell cell) : cell_(cell) { current_ = this; }
  Offer(const Offer&) = delete;
  Offer& operator=(const Offer&) = delete;
  ~Offer() {
    current_ = nullptr;
    FreeDevice(cell_);
  }

  const DeviceCell* cell() const { return &cell_; }

  /// The device context of the offer at `data`, taken over; none when `data` is no offer.
  static bool Take(const void* data, DeviceCell& to) {
    if (!current_ || data != &current_->cell_) return false;
    to = current_->cell_;
    current_->cell_ = {};
    return true;
  }

 private:
  static inline Offer* current_ = nullptr;
  DeviceCell cell_;
};

void Make(ScriptObject& object) { object.wrapped = new (std::nothrow) DeviceCell{}; }

void Free(ScriptObject& object) {
  auto* cell = static_cast<DeviceCell*>(object.wrapped);
  if (!cell) return;
  FreeDevice(*cell);
  delete cell;
  object.wrapped = nullptr;
}

/// An offer of `New` is taken over; anything else is the address of the 32-bit device context handle of another,
/// which is lent.
moa::Result Receive(ScriptObject& object, void* data) {
  auto* fresh = new (std::nothrow) DeviceCell{};
  if (!fresh) return moa::kOutOfMemory;
  if (!Offer::Take(data, *fresh)) fresh->dc = *static_cast<const std::uint32_t*>(data);
  Free(object);
  object.wrapped = fresh;
  return moa::kOk;
}

void New(Call& call) {
  Offer offer(MakeDevice(call.Integer(1), call.Integer(2)));  // Not const: the new object empties it.
  call.Hand(ids::kHDC, offer.cell());
}

/// `[r, g, b]`, each 0 to 255.
void Pixel(Call& call) {
  const auto rgb = PixelOf(call.wrapped<DeviceCell>(), call.Integer(1), call.Integer(2));
  const MoaUtils& utils = call.utils();
  moa::Value list{};
  utils.ListNew(&list);
  for (const std::uint8_t channel : rgb) {
    moa::Value item{};
    utils.IntegerToValue(channel, &item);
    utils.ListAppend(list, item);
    utils.ValueRelease(&item);
  }
  utils.ValueRelease(&call.result());
  call.result() = list;
}

constexpr const char* kInterface[] = {
    "HDC",
    "New(width:INT, height:INT):HDC",
    "Pixel(x:INT, y:INT):LIST",
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Pixel", Pixel},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "HDC",
    .id = ids::kHDC,
    .registration_id = "8483B6A2-D009-4CD1-A517-359F2FF9D07E",
    .contract = {.construct = Make, .destroy = Free, .set_data = Receive},
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
