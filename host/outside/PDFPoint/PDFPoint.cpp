// A point: the record of two numbers, x then y, that its `Pointer` leads to. Its `SetData` copies a record.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void New(Call& call) {
  const VEZ_Point point{call.Number(1), call.Number(2)};
  call.Hand(ids::kPDFPoint, &point);
}

void X(Call& call) { call.Answer(call.wrapped<VEZ_Point>().x); }
void Y(Call& call) { call.Answer(call.wrapped<VEZ_Point>().y); }

constexpr const char* kInterface[] = {
    "PDFPoint",
    "New(x:FLOAT, y:FLOAT):PDFPoint",
    "-X:FLOAT",
    "-Y:FLOAT",
};

constexpr Property kProperties[] = {
    {"X", X},
    {"Y", Y},
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFPoint",
    .id = ids::kPDFPoint,
    .registration_id = "BAC52D96-4BB4-41C6-9965-5505F5DF3519",
    .contract = Copy<VEZ_Point>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
