// The library as a whole: its start and end, its version and its settings. An object wraps nothing, so every
// object reads and changes the same settings.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Paths go to the library as their text up to its first NUL.

/// A folder, which the library takes if it is one: 1 when it did.
template <VEZ_Status (*set)(VEZ_UString, VEZ_Bool*)>
void SetFolder(Call& call) {
  call.AnswerBool(vez::Ask(set, TextAt(call, 1).get()));
}

/// A colour profile's file; the empty path is the library's own profile.
template <VEZ_Status (*set)(VEZ_UString)>
void SetProfile(Call& call) {
  vez::Check(set(TextAt(call, 1).get()));
}

/// An ordering (an integer) or a font name (a string) first, then the font file; anything else as argument 1 is
/// the name form with an empty name.
void AddFontSubst(Call& call) {
  const vez::UString path = TextAt(call, 2);
  const std::int32_t ordering = call.Integer(1, -1);
  const bool added = ordering == -1 ? vez::Ask(VEZ_PDFEngineAddFontSubstFromName, call.Narrow(1).c_str(), path.get())
                                    : vez::Ask(VEZ_PDFEngineAddFontSubst, ordering, path.get());
  call.AnswerBool(added);
}

constexpr const char* kInterface[] = {
    "PDFEngine",
    "Initialize():void",
    "AddFontSubst(type:CharacterOrdering, fontpath:STRING):BOOL",
    "AddFontSubst(fontname:STRING, fontpath:STRING):BOOL",
    "Terminate():void",
    "+ResourcesPath:STRING",
    "#TempPath:STRING",
    "#FontPath[Font:STRING|OrederType:CharacterOrdering]:STRING",
    "#DefaultDiskCachingEnabled:BOOL",
    "#DefaultDeviceCMYKProfile:STRING",
    "#DefaultDeviceRGBProfile:STRING",
    "#ColorManagement:CMSType",
    "-Version:FLOAT",
    "-e_Identity:CharacterOrdering",
    "-e_Japan1:CharacterOrdering",
    "-e_Japan2:CharacterOrdering",
    "-e_GB1:CharacterOrdering",
    "-e_CNS1:CharacterOrdering",
    "-e_Korea1:CharacterOrdering",
    "-e_lcms:CMSType",
    "-e_icm:CMSType",
    "-e_no_cms:CMSType",
};

constexpr Property kProperties[] = {
    {"ResourcesPath", Library<VEZ_PDFEngineGetResourcesPath>},
    {"Version", Library<VEZ_PDFEngineGetVersion>},
    {"e_Identity", Constant(VEZ_e_Identity)},
    {"e_Japan1", Constant(VEZ_e_Japan1)},
    {"e_Japan2", Constant(VEZ_e_Japan2)},
    {"e_GB1", Constant(VEZ_e_GB1)},
    {"e_CNS1", Constant(VEZ_e_CNS1)},
    {"e_Korea1", Constant(VEZ_e_Korea1)},
    {"e_lcms", Constant(VEZ_e_lcms)},
    {"e_icm", Constant(VEZ_e_icm)},
    {"e_no_cms", Constant(VEZ_e_no_cms)},
};

constexpr Assignment kAssignments[] = {
    {"ResourcesPath", "SetResourcesPath"},
    {"TempPath", "SetTempPath"},
    {"DefaultDiskCachingEnabled", "SetDefaultDiskCachingEnabled"},
    {"DefaultDeviceCMYKProfile", "SetDefaultDeviceCMYKProfile"},
    {"DefaultDeviceRGBProfile", "SetDefaultDeviceRGBProfile"},
    {"ColorManagement", "SetColorManagement"},
};

constexpr Handler kHandlers[] = {
    {"Initialize", Library<VEZ_PDFEngineInitialize>},
    {"Terminate", Library<VEZ_PDFEngineTerminate>},
    {"SetResourcesPath", SetFolder<VEZ_PDFEngineSetResourcesPath>},
    {"SetTempPath", SetFolder<VEZ_PDFEngineSetTempPath>},
    {"AddFontSubst", AddFontSubst},
    {"SetDefaultDiskCachingEnabled", Library<VEZ_PDFEngineSetDefaultDiskCachingEnabled, 1>},
    {"SetDefaultDeviceRGBProfile", SetProfile<VEZ_PDFEngineSetDefaultDeviceRGBProfile>},
    {"SetDefaultDeviceCMYKProfile", SetProfile<VEZ_PDFEngineSetDefaultDeviceCMYKProfile>},
    {"SetColorManagement", Library<VEZ_PDFEngineSetColorManagement, VEZ_e_lcms>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFEngine",
    .id = ids::kPDFEngine,
    .registration_id = "7CA151B2-6E7C-4121-B40A-CCA6ACA0378D",
    .contract = NoField(),
    .interface = kInterface,
    .common_lines = kCommonLinesWithoutPointers,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
    .director_code_by_handler = true,
};

}  // namespace quire::frame
