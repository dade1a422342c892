// The generic filter object, in which every class hands out a library filter and which scripts pass wherever a
// filter is wanted. A new one holds an empty pair; `SetData` takes over the giver's owner flag.
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "Filter",
    "CreateInputIterator():Filter",
    "Seek(offset:int, origin:enum ReferencePos):void",
    "FlushAll():void",
    "Flush():void",
    "SetStreamLength(bytes:uint):void",
    "ReleaseAttachedFilter():Filter",
    "Destroy():void",
    "+Filter:Filter",
    "-SourceFilter:Filter",
    "-DecodeName:STRING",
    "-Name:STRING",
    "-Size:uint",
    "+Count:uint",
    "-IsInputFilter:bool",
    "-CanSeek:bool",
    "-Tell:uint",
    "-FilePath:STRING",
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
};

constexpr Property kProperties[] = {
    {"Filter", filters::AttachedFilter},
    {"SourceFilter", filters::SourceFilter},
    {"Name", filters::Text<VEZ_FilterGetName>},
    {"DecodeName", filters::Text<VEZ_FilterGetDecodeName>},
    {"Size", Get<VEZ_FilterSize>},
    {"Count", Get<VEZ_FilterCount>},
    {"CanSeek", Get<VEZ_FilterCanSeek>},
    {"IsInputFilter", Get<VEZ_FilterIsInputFilter>},
    {"Tell", Get<VEZ_FilterTell>},
    {"FilePath", Get<VEZ_FilterGetFilePath>},
    {"e_begin", Constant(VEZ_e_begin)},
    {"e_end", Constant(VEZ_e_end)},
    {"e_cur", Constant(VEZ_e_cur)},
};

constexpr Assignment kAssignments[] = {
    {"Filter", "AttachFilter"},
    {"Count", "SetCount"},
};

constexpr Handler kHandlers[] = {
    {"CreateInputIterator", filters::CreateInputIterator},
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
    .name = "Filter",
    .id = ids::kFilter,
    .registration_id = "DD4B7F28-F0F0-4E82-803F-7513E9AA97C9",
    .contract = filters::HandOver(true),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
