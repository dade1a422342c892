// A C stream, opened by path and mode, whose `Pointer` is the stream itself: a file filter can be made over it.
// Releasing the object tells the library, so that the filters over the stream fail from then on, and closes it.
#include <cstdio>
#include <string>

#include "frame/contracts.h"
#include "host/outside/FILE/open_stream.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Close(ScriptObject& object) {
  auto* stream = static_cast<std::FILE*>(object.wrapped);
  if (!stream) return;
  VEZ_FilterStdFileForgetStream(stream);
  std::fclose(stream);
  object.wrapped = nullptr;
}

/// Takes over the stream that it is handed.
moa::Result Adopt(ScriptObject& object, void* data) {
  Close(object);
  object.wrapped = data;
  return moa::kOk;
}

/// `mode` as the C library's, "rb" when missing; VOID when the file cannot be opened.
void New(Call& call) {
  const std::string mode = call.Is(2, moa::ValueType::kString) ? call.Narrow(2) : "rb";
  if (!call.Is(1, moa::ValueType::kString)) Call::Refuse();
  std::FILE* stream = OpenStream(call, 1, mode.c_str());
  if (!stream) vez::Fail(("cannot open '" + call.Narrow(1) + "' with the mode '" + mode + "'").c_str(), "New");
  bool delivered = false;
  call.HandMade(ids::kFILE, [&] {
    delivered = true;
    return stream;
  });
  if (!delivered) std::fclose(stream);
}

constexpr const char* kInterface[] = {
    "FILE",
    "New(path:STRING, mode:STRING):FILE",
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FILE",
    .id = ids::kFILE,
    .registration_id = "B03FA564-602E-4C4B-9DB9-5F4AD9C3EE00",
    .contract = {.destroy = Close, .set_data = Adopt},
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
