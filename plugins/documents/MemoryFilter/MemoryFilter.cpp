// A memory buffer of the library as a filter: written through a writer, then made an input filter and read back.
// `SetData` keeps the pair that `New` made.
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

void New(Call& call) {
  filters::NewAdopted(call, ids::kMemoryFilter, VEZ_FilterCreateMemoryFilter, call.Integer(1, 0),
                      static_cast<VEZ_Bool>(call.Flag(2)));
}

/// The buffer's address, as the host's integer.
void Buffer(Call& call) {
  const std::uint8_t* buffer = vez::Ask(VEZ_FilterMemoryFilterGetBuffer, filters::Own(call).filter);
  call.Answer(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(buffer)));
}

constexpr const char* kInterface[] = {
    "MemoryFilter",
    "New(buf_sz:uint, is_input:bool):MemoryFilter",
    "SetAsInputFilter():void",
    "CreateInputIterator():Filter",
    "Seek(offset:int, origin:enum ReferencePos):void",
    "FlushAll():void",
    "Flush():void",
    "SetStreamLength(bytes:uint):void",
    "ReleaseAttachedFilter():Filter",
    "Destroy():void",
    "-Filter:Filter",
    "-FilterReader:FilterReader",
    "-FilterWriter:FilterWriter",
    "+AttachedFilter:Filter",
    "-SourceFilter:Filter",
    "-DecodeName:STRING",
    "-Name:STRING",
    "-Size:uint",
    "+Count:uint",
    "-IsInputFilter:bool",
    "-CanSeek:bool",
    "-Tell:uint",
    "-FilePath:STRING",
    "-Buffer:LONG_PTR",
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
};

constexpr Property kProperties[] = {
    {"FilterReader", ViaHandler("GetFilterReader")},
    {"FilterWriter", ViaHandler("GetFilterWriter")},
    {"Filter", ViaHandler("GetFilter")},
    {"AttachedFilter", filters::AttachedFilter},
    {"SourceFilter", filters::SourceFilter},
    {"Name", filters::Text<VEZ_FilterGetName>},
    {"DecodeName", filters::Text<VEZ_FilterGetDecodeName>},
    {"Size", Get<VEZ_FilterSize>},
    {"Count", Get<VEZ_FilterCount>},
    {"CanSeek", Get<VEZ_FilterCanSeek>},
    {"IsInputFilter", Get<VEZ_FilterIsInputFilter>},
    {"Tell", Get<VEZ_FilterTell>},
    {"FilePath", Get<VEZ_FilterGetFilePath>},
    {"Buffer", Buffer},
    {"e_begin", Constant(VEZ_e_begin)},
    {"e_end", Constant(VEZ_e_end)},
    {"e_cur", Constant(VEZ_e_cur)},
};

constexpr Handler kHandlers[] = {
    {"GetFilterReader", filters::GetFilterReader},
    {"GetFilterWriter", filters::GetFilterWriter},
    {"GetFilter", filters::GetFilter},
    {"New", New},
    {"CreateInputIterator", filters::CreateInputIterator},
    {"SetAsInputFilter", Forward<VEZ_FilterMemoryFilterSetAsInputFilter>},
    {"Destroy", filters::Destroy},
    {"Seek", Forward<VEZ_FilterSeek, 0, VEZ_e_cur>},
    {"FlushAll", Forward<VEZ_FilterFlushAll>},
    {"Flush", Forward<VEZ_FilterFlush>},
    {"SetStreamLength", Forward<VEZ_FilterSetStreamLength>},
    {"SetCount", Forward<VEZ_FilterSetCount>},
    {"AttachFilter", filters::AttachFilter},
    {"ReleaseAttachedFilter", filters::ReleaseAttachedFilter},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "MemoryFilter",
    .id = ids::kMemoryFilter,
    .registration_id = "87B26687-AFB4-4429-8017-7A0AC98357CD",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
