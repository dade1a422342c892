// A Windows font description: the LOGFONT record that its `Pointer` leads to, of a face name at the regular weight.
// Its `SetData` copies a record.
#include <algorithm>

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr std::int32_t kRegularWeight = 400;
constexpr std::uint8_t kDefaultCharSet = 1;

/// The face name, cut to what the record holds (31 units and the terminating NUL).
void New(Call& call) {
  VEZ_LogFont logfont{};
  logfont.weight = kRegularWeight;
  logfont.char_set = kDefaultCharSet;
  const std::u16string name = call.Wide(1);
  const std::size_t length = std::min(name.size(), std::size(logfont.face_name) - 1);
  std::copy_n(name.begin(), length, logfont.face_name);
  call.Hand(ids::kLOGFONT, &logfont);
}

constexpr const char* kInterface[] = {
    "LOGFONT",
    "New(faceName:STRING):LOGFONT",
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "LOGFONT",
    .id = ids::kLOGFONT,
    .registration_id = "5D0C8E2A-7F41-4B6E-9C3A-2E8F1D4B6A70",
    .contract = Copy<VEZ_LogFont>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
