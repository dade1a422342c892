// A writing cursor over a filter, built over the pair of a `Filter` object, which keeps owning the filter. Its
// cell holds the library's writer.
#include <cmath>

#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

VEZ_FilterWriter This(const Call& call) { return call.wrapped<VEZ_FilterWriter>(); }

/// Over the filter of a `Filter` object; over no filter for anything else, the other filter classes included.
void New(Call& call) {
  if (call.IsA(1, ids::kFilter)) return call.Hand(ids::kFilterWriter, call.Pointer(1));
  call.HandNew(ids::kFilterWriter);
}

/// An integer as it is; a number truncated toward zero, which must fit in 64 bits.
void WriteInt(Call& call) {
  if (call.Is(1, moa::ValueType::kInteger)) return vez::Do(VEZ_FilterWriterWriteInt32, This(call), call.Integer(1));
  if (!call.Is(1, moa::ValueType::kFloat)) Call::Refuse();
  const double value = std::trunc(call.Number(1));
  constexpr double kLimit = 9223372036854775808.0;  // 2 to the 63rd
  if (!std::isfinite(value) || value < -kLimit || value >= kLimit) {
    vez::Fail("the number is not finite or does not fit in 64 bits", "WriteInt");
  }
  vez::Do(VEZ_FilterWriterWriteInt64, This(call), static_cast<std::int64_t>(value));
}

/// `size` bytes from an address of this process, such as a memory filter's `Buffer`.
void WriteBuffer(Call& call) {
  moa::Integer address = 0;
  if (call.Is(1, moa::ValueType::kInteger)) call.utils().ValueToInteger(call.argument(1), &address);
  const std::int32_t size = call.Integer(2, 0);
  if (size < 0) vez::Fail("a size cannot be negative", "WriteBuffer");
  if (size > 0 && address == 0) vez::Fail("there is no buffer at address 0", "WriteBuffer");
  const auto* buffer = reinterpret_cast<const std::uint8_t*>(address);
  call.Answer(vez::Ask(VEZ_FilterWriterWriteBuffer, This(call), buffer, std::int64_t{size}));
}

constexpr const char* kInterface[] = {
    "FilterWriter",
    "New():FilterWriter",
    "New(filter:Filter):FilterWriter",
    "WriteUChar(byte:BYTE):void",
    "WriteInt(value:int):void",
    "WriteInt(value:FLOAT):void",
    "WriteString(value:STRING):void",
    "WriteLine(value:STRING, eol:BYTE=0x0D):void",
    "WriteFilter(filter:FilterReader):void",
    "WriteBuffer(buf:LONG_PTR, size:int):int",
    "Flush():void",
    "FlushAll():void",
    "Seek(offset:int, origin:enum ReferencePos=e_begin):void",
    "+AttachFilter:Filter",
    "-Count:uint",
    "-Tell:uint",
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
};

constexpr Property kProperties[] = {
    {"AttachedFilter", filters::CursorFilter<VEZ_FilterWriter, VEZ_FilterWriterGetAttachedFilter>},
    {"Count", Get<VEZ_FilterWriterCount>},
    {"Tell", Get<VEZ_FilterWriterTell>},
    {"e_begin", Constant(VEZ_e_begin)},
    {"e_end", Constant(VEZ_e_end)},
    {"e_cur", Constant(VEZ_e_cur)},
};

constexpr Assignment kAssignments[] = {
    {"AttachFilter", "AttachFilter"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"AttachFilter", filters::AttachCursor<VEZ_FilterWriter, VEZ_FilterWriterAttachFilter>},
    {"WriteBuffer", WriteBuffer},
    {"Seek", Forward<VEZ_FilterWriterSeek, 0, VEZ_e_begin>},
    {"WriteFilter", Forward<VEZ_FilterWriterWriteFilter>},
    {"WriteString", Forward<VEZ_FilterWriterWriteString>},
    {"WriteLine", Forward<VEZ_FilterWriterWriteLine, 0, 13>},
    {"WriteUChar", Forward<VEZ_FilterWriterWriteUChar>},
    {"Flush", Forward<VEZ_FilterWriterFlush>},
    {"FlushAll", Forward<VEZ_FilterWriterFlushAll>},
    {"WriteInt", WriteInt},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FilterWriter",
    .id = ids::kFilterWriter,
    .registration_id = "ECD530B3-6967-4435-92CC-190677197CCE",
    .contract = filters::BuildOver<VEZ_FilterWriter, VEZ_FilterWriterCreate, VEZ_FilterWriterDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
