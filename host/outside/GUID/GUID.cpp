// A class identifier, as every object's `IID` answers it. Its `SetData` is handed the address of an identifier
// and copies its 16 bytes; a new one is all zeros.
#include <cstdio>

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// "{69020FFB-255D-4E2C-9AF8-0DF1912A77D0}".
void String(Call& call) {
  const moa::Id& id = call.wrapped<moa::Id>();
  const std::uint8_t* const tail = id.data4;
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1, id.data2, id.data3,
                tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
  call.AnswerNarrow(text);
}

constexpr const char* kInterface[] = {
    "GUID",
    "-String:STRING",
};

constexpr Property kProperties[] = {
    {"String", String},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "GUID",
    .id = ids::kGUID,
    .registration_id = "A2DBD5B0-FF08-4352-8C25-15AFCFB6645B",
    .contract = Copy<moa::Id>(),
    .interface = kInterface,
    .properties = kProperties,
};

}  // namespace quire::frame
