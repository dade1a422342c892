// A file of the machine as a filter: opened by path or over the C stream of a `FILE` object, read and written
// through readers and writers, and read whole as a document. `SetData` takes over the giver's owner flag.
#include <vector>

#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;
using filters::Pair;

/// A path, or a `FILE` object's stream; a new `StdFile` owns the filter opened on it.
void New(Call& call) {
  const std::int32_t mode = call.Integer(2, VEZ_e_read_mode);
  const std::int32_t buffer_size = call.Integer(3, 1024);
  Pair opened{{}, true};
  if (call.Is(1, moa::ValueType::kString)) {
    const vez::UString path(call.Wide(1));
    opened.filter = vez::Ask(VEZ_FilterCreateStdFileFromUString, path.get(), mode, buffer_size);
  } else if (call.IsA(1, ids::kFILE)) {
    opened.filter = vez::Ask(VEZ_FilterCreateStdFileFromFile, call.Pointer(1), mode, buffer_size);
  } else {
    Call::Refuse();
  }
  call.Hand(ids::kStdFile, &opened);
  filters::Release(opened);  // Nothing is left to release once the new object has taken the flag.
}

void Equivalent(Call& call) {
  const vez::UString first(call.Wide(1));
  const vez::UString second(call.Wide(2));
  call.AnswerBool(vez::Ask(VEZ_PathCompare, first.get(), second.get()) != 0);
}

/// Releases a library reader when it goes.
class Reader {
 public:
  explicit Reader(VEZ_Filter filter) : handle_(vez::Ask(VEZ_FilterReaderCreate, filter)) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { VEZ_FilterReaderDestroy(handle_); }
  VEZ_FilterReader get() const { return handle_; }

 private:
  VEZ_FilterReader handle_;
};

/// The file, from where it stands, as a new document of `FileSize` bytes: what a short read leaves is zeros.
void GetPDFDoc(Call& call) {
  const VEZ_Filter file = filters::Own(call).filter;
  const std::int64_t size = vez::Ask(VEZ_FilterStdFileFileSize, file);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const Reader reader(file);
  vez::Ask(VEZ_FilterReaderRead, reader.get(), bytes.data(), size);
  VEZ_PDFDoc doc = vez::Ask(VEZ_PDFDocCreateFromBuffer, bytes.data(), size);
  bytes = {};
  HandOver<VEZ_PDFDocDestroy>(call, ids::kPDFDoc, doc);
}

constexpr const char* kInterface[] = {
    "StdFile",
    "New(filename:STRING, open_mode:enum OpenMode=e_read_mode, buf_sz:uint=1024):StdFile",
    "New(stm:FILE, open_mode:enum OpenMode=e_read_mode, buf_sz:uint=1024):StdFile",
    "CreateInputIterator():Filter",
    "Seek(offset:int, origin:enum ReferencePos):void",
    "FlushAll():void",
    "Flush():void",
    "SetStreamLength(bytes:uint):void",
    "ReleaseAttachedFilter():Filter",
    "Destroy():void",
    "Equivalent(ph1:STRING, ph2:STRING):bool",
    "-FilterReader:FilterReader",
    "-FilterWriter:FilterWriter",
    "-Filter:Filter",
    "+AttachFilter:Filter",
    "-SourceFilter:Filter",
    "-DecodeName:STRING",
    "-Name:STRING",
    "-Size:uint",
    "+Count:uint",
    "-IsInputFilter:bool",
    "-CanSeek:bool",
    "-Tell:uint",
    "-FilePath:STRING",
    "-FileSize:uint",
    "-PDFDoc:PDFDoc",
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
    "-e_read_mode:enum OpenMode",
    "-e_write_mode:enum OpenMode",
    "-e_append_mode:enum OpenMode",
};

constexpr Property kProperties[] = {
    {"FilterReader", ViaHandler("GetFilterReader")},
    {"FilterWriter", ViaHandler("GetFilterWriter")},
    {"Filter", ViaHandler("GetFilter")},
    {"PDFDoc", ViaHandler("GetPDFDoc")},
    {"AttachFilter", filters::AttachedFilter},
    {"SourceFilter", filters::SourceFilter},
    {"Name", filters::Text<VEZ_FilterGetName>},
    {"DecodeName", filters::Text<VEZ_FilterGetDecodeName>},
    {"Size", Get<VEZ_FilterSize>},
    {"Count", Get<VEZ_FilterCount>},
    {"CanSeek", Get<VEZ_FilterCanSeek>},
    {"IsInputFilter", Get<VEZ_FilterIsInputFilter>},
    {"Tell", Get<VEZ_FilterTell>},
    {"FileSize", Get<VEZ_FilterStdFileFileSize>},
    {"FilePath", Get<VEZ_FilterGetFilePath>},
    {"e_begin", Constant(VEZ_e_begin)},
    {"e_end", Constant(VEZ_e_end)},
    {"e_cur", Constant(VEZ_e_cur)},
    {"e_read_mode", Constant(0)},
    {"e_write_mode", Constant(1)},
    {"e_append_mode", Constant(2)},
};

constexpr Assignment kAssignments[] = {
    {"AttachFilter", "AttachFilter"},
    {"Count", "SetCount"},
};

constexpr Handler kHandlers[] = {
    {"GetFilterReader", filters::GetFilterReader},
    {"GetFilterWriter", filters::GetFilterWriter},
    {"GetFilter", filters::GetFilter},
    {"New", New},
    {"Equivalent", Equivalent},
    {"CreateInputIterator", filters::CreateInputIterator},
    {"Destroy", filters::Destroy},
    {"Seek", Forward<VEZ_FilterSeek, 0, VEZ_e_cur>},
    {"FlushAll", Forward<VEZ_FilterFlushAll>},
    {"Flush", Forward<VEZ_FilterFlush>},
    {"SetStreamLength", Forward<VEZ_FilterSetStreamLength>},
    {"GetPDFDoc", GetPDFDoc},
    {"SetCount", Forward<VEZ_FilterSetCount>},
    {"AttachFilter", filters::AttachFilter},
    {"ReleaseAttachedFilter", filters::ReleaseAttachedFilter},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "StdFile",
    .id = ids::kStdFile,
    .registration_id = "AAE1826C-5595-47F4-9140-7730663DC5C5",
    .contract = filters::HandOver(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
