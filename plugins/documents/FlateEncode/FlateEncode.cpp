// An encoder stage that Flate-compresses what passes through it, made over a filter whose
// owner flag goes to the encoder's chain. `SetData` keeps the pair that `New` made.
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "FlateEncode",
    "New(input_filter:Filter, compression_level:int=-1, buf_sz:uint=256 ):FlateEncode",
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
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FlateEncode",
    .id = ids::kFlateEncode,
    .registration_id = "9CFA73F1-0BFF-4C5C-8D5F-A45BBD9D3EE9",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = filters::kAdoptingProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = filters::kEncoderHandlers<filters::NewEncoder<VEZ_FilterCreateFlateEncode, ids::kFlateEncode, -1>>,
};

}  // namespace quire::frame
