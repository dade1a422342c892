// The virtual printer: whether a printer of its name is installed, and the name that it goes by. No driver can be
// installed from here: `Install` answers 0 and says why. The object holds nothing of its own.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr char16_t kDefaultName[] = u"VEZ PDF Engine";

/// Argument 1 up to its first NUL when it is a string, else the default name.
vez::UString NameAt(const Call& call) {
  if (!call.Is(1, moa::ValueType::kString)) return vez::UString(kDefaultName);
  const std::u16string text = call.Wide(1);
  return vez::UString(std::u16string_view(text).substr(0, text.find(u'\0')));
}

void IsInstalled(Call& call) { call.AnswerBool(vez::Ask(VEZ_ConvertPrinterIsInstalled, NameAt(call).get()) != 0); }

void SetPrinterName(Call& call) { vez::Do(VEZ_ConvertPrinterSetPrinterName, NameAt(call).get()); }

/// 1 when installed, 0 (with the library's reason) when not.
void Install(Call& call) {
  const vez::UString name = NameAt(call);
  call.AnswerBool(VEZ_ConvertPrinterInstall(name.get()) == 0);
}

void PrinterName(Call& call) {
  const vez::UString name = vez::UString::Adopt(vez::Ask(VEZ_ConvertPrinterGetPrinterName));
  call.AnswerWide(name.view());
}

constexpr const char* kInterface[] = {
    "PDFPrinter",          "Install(printerName:STRING=\"VEZ PDF Engine\"):bool",
    "Uninstall():void",    "IsInstalled(printerName:STRING=\"VEZ PDF Engine\"):bool",
    "+PrinterName:STRING",
};

constexpr Property kProperties[] = {
    {"PrinterName", PrinterName},
};

constexpr Assignment kAssignments[] = {
    {"PrinterName", "SetPrinterName"},
};

constexpr Handler kHandlers[] = {
    {"IsInstalled", IsInstalled},
    {"SetPrinterName", SetPrinterName},
    {"Install", Install},
    {"Uninstall", Library<VEZ_ConvertPrinterUninstall>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFPrinter",
    .id = ids::kPDFPrinter,
    .registration_id = "822C760C-3604-4EAE-866E-C8F14E769371",
    .contract = NoField(),
    .interface = kInterface,
    .common_lines = kCommonLinesWithoutPointers,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
