// A reading cursor over a filter, built over the pair of a filter object, which keeps owning the filter. Its cell
// holds the library's reader, so that other classes read the reader's handle at its `Pointer`.
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// Over the filter of any object of the family; over no filter for anything else.
void New(Call& call) {
  if (filters::IsFamily(call, 1)) return call.Hand(ids::kFilterReader, call.Pointer(1));
  call.HandNew(ids::kFilterReader);
}

constexpr const char* kInterface[] = {
    "FilterReader",
    "Get():int",
    "Seek(offset:int, origin:enum ReferencePos):void",
    "Flush():void",
    "FlushAll():void",
    "+Filter:Filter",
    "-Count:uint",
    "-Tell:uint",
    "-Peek:int",
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
};

constexpr Property kProperties[] = {
    {"Count", Get<VEZ_FilterReaderCount>},
    {"Tell", Get<VEZ_FilterReaderTell>},
    {"Peek", Get<VEZ_FilterReaderPeek>},
    {"Filter", filters::CursorFilter<VEZ_FilterReader, VEZ_FilterReaderGetAttachedFilter>},
    {"e_begin", Constant(VEZ_e_begin)},
    {"e_end", Constant(VEZ_e_end)},
    {"e_cur", Constant(VEZ_e_cur)},
};

constexpr Assignment kAssignments[] = {
    {"Filter", "AttachFilter"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Get", Forward<VEZ_FilterReaderGet>},
    {"AttachFilter", filters::AttachCursor<VEZ_FilterReader, VEZ_FilterReaderAttachFilter>},
    {"Seek", Forward<VEZ_FilterReaderSeek, 0, VEZ_e_cur>},
    {"Flush", Forward<VEZ_FilterReaderFlush>},
    {"FlushAll", Forward<VEZ_FilterReaderFlushAll>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FilterReader",
    .id = ids::kFilterReader,
    .registration_id = "1A4D9125-9638-403B-AD89-C78DBAED222F",
    .contract = filters::BuildOver<VEZ_FilterReader, VEZ_FilterReaderCreate, VEZ_FilterReaderDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
