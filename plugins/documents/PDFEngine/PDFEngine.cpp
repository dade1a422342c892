// The library as a whole: its start and end, its version and its settings. An object wraps nothing, so every
// object reads and changes the same settings.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The C signature of a library-wide call: every parameter is a script's argument, but a last one that points to
/// something writable, which receives the answer.
template <typename Function>
struct Shape;

template <>
struct Shape<VEZ_Status (*)()> {
  using Parameters = std::tuple<>;
  static constexpr bool kAnswers = false;
  static constexpr std::size_t kInputs = 0;
};

template <typename First, typename... Rest>
struct Shape<VEZ_Status (*)(First, Rest...)> {
  using Parameters = std::tuple<First, Rest...>;
  using Last = std::tuple_element_t<sizeof...(Rest), Parameters>;
  static constexpr bool kAnswers = std::is_pointer_v<Last> && !std::is_const_v<std::remove_pointer_t<Last>>;
  static constexpr std::size_t kInputs = 1 + sizeof...(Rest) - (kAnswers ? 1 : 0);
  using Answer = std::remove_pointer_t<Last>;
};

template <auto function, auto... defaults, std::size_t... i>
void Invoke(Call& call, std::index_sequence<i...>) {
  using S = Shape<decltype(function)>;
  auto inputs = std::make_tuple(Parameter<std::tuple_element_t<i, typename S::Parameters>>::Read(
      call, i + 1, binding::DefaultAt<i, defaults...>())...);
  if constexpr (S::kAnswers) {
    typename S::Answer answer{};
    vez::Check(
        function(Parameter<std::tuple_element_t<i, typename S::Parameters>>::Pass(std::get<i>(inputs))..., &answer));
    binding::Give(call, answer);
  } else {
    vez::Check(function(Parameter<std::tuple_element_t<i, typename S::Parameters>>::Pass(std::get<i>(inputs))...));
  }
}

/// A member of one library-wide call, which takes no object: the script's arguments are its parameters, and its
/// answer, if any, is the result.
template <auto function, auto... defaults>
void Library(Call& call) {
  Invoke<function, defaults...>(call, std::make_index_sequence<Shape<decltype(function)>::kInputs>());
}

/// An ordering (an integer) or a font name (a string) first, then the font file; anything else as argument 1 is
/// the name form with an empty name.
void AddFontSubst(Call& call) {
  const vez::UString path(call.Wide(2));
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
    {"SetResourcesPath", Library<VEZ_PDFEngineSetResourcesPath>},
    {"SetTempPath", Library<VEZ_PDFEngineSetTempPath>},
    {"AddFontSubst", AddFontSubst},
    {"SetDefaultDiskCachingEnabled", Library<VEZ_PDFEngineSetDefaultDiskCachingEnabled, 1>},
    {"SetDefaultDeviceRGBProfile", Library<VEZ_PDFEngineSetDefaultDeviceRGBProfile>},
    {"SetDefaultDeviceCMYKProfile", Library<VEZ_PDFEngineSetDefaultDeviceCMYKProfile>},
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
