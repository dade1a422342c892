// An encoder stage that writes what passes through it in ASCII base-85, in lines of a given width, made over a filter
// whose owner flag goes to the encoder's chain. `SetData` keeps the pair that `New` made.
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "ASCII85Encode",
    "New(input_filter:Filter, line_width:int=72, buf_sz:uint=256 ):ASCII85Encode",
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
    .name = "ASCII85Encode",
    .id = ids::kASCII85Encode,
    .registration_id = "F1CDA9FB-9335-46B0-8D2E-CDD9D7026EBE",
    .contract = filters::Adopt(),
    .interface = kInterface,
    .properties = filters::kAdoptingProperties,
    .assignments = filters::kAdoptingAssignments,
    .handlers = filters::kEncoderHandlers<filters::NewEncoder<VEZ_FilterCreateASCII85Encode, ids::kASCII85Encode, 72>>,
};

}  // namespace quire::frame
