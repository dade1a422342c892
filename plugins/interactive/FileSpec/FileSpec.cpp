// A file specification: a file named by its path or URL, perhaps embedded in the document. Its cell holds a
// file-specification handle, which `SetData` copies; `new` holds none. `Export` writes only where it is told.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/filter_family.h"

namespace quire::plugins {

namespace {

using namespace frame;

/// A new `Filter` that owns the embedded file's data; the object is made before the data is asked for.
void FileData(Call& call) {
  filters::Pair pair{{}, true};
  call.HandMade(ids::kFilter, [&] {
    pair.filter = vez::Ask(VEZ_FileSpecGetFileData, call.wrapped<VEZ_FileSpec>());
    return &pair;
  });
  filters::Release(pair);  // Unless the new object took it over.
}

constexpr const char* kInterface[] = {
    "FileSpec",
    "CreateFromFileSpec(obj:FileSpec):FileSpec",
    "CreateFromSDFObj(obj:SDFObj):FileSpec",
    "CreateURL(doc:SDFDoc, url:STRING):FileSpec",
    "Create(doc:SDFDoc, path:STRING, embed:bool=true):FileSpec",
    "Export(save_as:STRING):bool",
    "-SDFObj:SDFObj",
    "-FileData:Filter",
    "-FilePath:STRING",
    "#Desc:STRING",
    "-IsValid:bool",
};

constexpr Property kProperties[] = {
    {"SDFObj", Get<VEZ_FileSpecGetSDFObj>},
    {"FileData", FileData},
    {"IsValid", Get<VEZ_FileSpecIsValid>},
    {"FilePath", Get<VEZ_FileSpecGetFilePath>},
};

constexpr Assignment kAssignments[] = {{"Desc", "SetDesc"}};

constexpr Handler kHandlers[] = {
    {"CreateFromFileSpec", Library<VEZ_FileSpecCopy>}, {"CreateFromSDFObj", Library<VEZ_FileSpecCreateFromObj>},
    {"CreateURL", Library<VEZ_FileSpecCreateURL>},     {"Create", Library<VEZ_FileSpecCreate, 0, 0, 1>},
    {"SetDesc", Forward<VEZ_FileSpecSetDesc>},         {"Export", Forward<VEZ_FileSpecExport>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FileSpec",
    .id = ids::kFileSpec,
    .registration_id = "86F2D7D5-1F03-43F3-AA3E-4321611C0BE7",
    .contract = WithoutCell(Copy<VEZ_FileSpec, nullptr, VEZ_FileSpecCopy>()),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
