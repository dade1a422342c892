// A print job written to a file or sent to a printer, and the virtual printer's name.
#include "engine/printing/printing.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/filters/replacement.h"
#include "engine/metadata/metadata.h"

namespace quire::engine {
namespace {

bool EndsWithPs(const std::string& path) {
  const std::string extension = FileSystemPath(path).extension().string();
  return extension.size() == 3 && extension[0] == '.' && (extension[1] | 0x20) == 'p' && (extension[2] | 0x20) == 's';
}

/// The virtual printer's name, which the library keeps for the process.
std::u16string& PrinterName() {
  static std::u16string name = u"VEZ PDF Engine";
  return name;
}

}  // namespace

void WritePdf(const Sheets& sheets, const std::string& path) {
  WriteBeside(path, "write", [&](const std::string& temporary) {
    Mu([&](fz_context* ctx) {
      pdf_write_options options = pdf_default_write_options;
      options.do_compress = 1;
      options.do_garbage = 1;
      pdf_save_document(ctx, sheets.pdf, temporary.c_str(), &options);
    });
  });
}

void WritePostScript(const Sheets& sheets, const std::string& path, const Mode& mode) {
  const std::string options = "resolution=" + std::to_string(mode.dpi > 0 ? mode.dpi : 150) +
                              (mode.color != 0 ? ",colorspace=gray" : ",colorspace=rgb");
  WriteBeside(path, "write", [&](const std::string& temporary) {
    Mu([&](fz_context* ctx) {
      fz_document_writer* writer = fz_new_ps_writer(ctx, temporary.c_str(), options.c_str());
      fz_page* page = nullptr;
      fz_var(page);
      fz_try(ctx) {
        for (int i = 0; i < sheets.count; ++i) {
          page = fz_load_page(ctx, &sheets.pdf->super, i);
          fz_device* device = fz_begin_page(ctx, writer, fz_bound_page(ctx, page));
          fz_run_page(ctx, page, device, fz_identity, nullptr);
          fz_end_page(ctx, writer);
          fz_drop_page(ctx, page);
          page = nullptr;
        }
        fz_close_document_writer(ctx, writer);
      }
      fz_always(ctx) {
        fz_drop_page(ctx, page);
        fz_drop_document_writer(ctx, writer);
      }
      fz_catch(ctx) { fz_rethrow(ctx); }
    });
  });
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PrintStartPrintJob(VEZ_PDFDoc doc, VEZ_UString printer, VEZ_UString job, VEZ_UString output_file,
                                  VEZ_PageSet pages, VEZ_Obj mode, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const Mode settings = ReadMode(mode);
    const std::int32_t count = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); });
    std::vector<std::int32_t> numbers;
    if (pages.id) {
      numbers = PagesOf(pages, count);
    } else {
      for (std::int32_t n = 1; n <= count; ++n) numbers.push_back(n);
    }
    Sheets sheets;
    LayOut(document.pdf, numbers, settings, sheets);
    const std::string file = Utf8(TextOf(output_file));
    if (!file.empty()) {
      if (EndsWithPs(file)) {
        WritePostScript(sheets, file, settings);
      } else {
        WritePdf(sheets, file);
      }
      *out = 1;
      return;
    }
    *out = SendToPrinter(sheets, Utf8(TextOf(printer)), Utf8(TextOf(job)), settings) ? 1 : 0;
  });
}

VEZ_Status VEZ_ConvertPrinterIsInstalled(VEZ_UString name, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = PrinterListed(Utf8(TextOf(name))) ? 1 : 0; });
}

VEZ_Status VEZ_ConvertPrinterInstall(VEZ_UString name) {
  return Trap(__func__, [&] {
    throw Failure("cannot install the printer " + Utf8(TextOf(name)) +
                  ": there is no virtual printer driver to install on this system");
  });
}

VEZ_Status VEZ_ConvertPrinterUninstall() {
  return Trap(__func__, [&] { throw Failure("there is no virtual printer driver to uninstall on this system"); });
}

VEZ_Status VEZ_ConvertPrinterSetPrinterName(VEZ_UString name) {
  return Trap(__func__, [&] { PrinterName() = TextOf(name); });
}

VEZ_Status VEZ_ConvertPrinterGetPrinterName(VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(PrinterName()); });
}

}  // extern "C"
