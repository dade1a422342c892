// A print job written to a file or sent to a printer, and the virtual printer's name.
#include "engine/printing/printing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Setting bit 0x20 folds ASCII capitals to small letters, so `a.PS` matches and `a.eps` does not.
// The length is tested first, which keeps the indexing in range. A file named just `.ps` has no
// extension for the standard library, and so does not match.
bool EndsWithPs(const std::string& path) {
  const std::string extension = FileSystemPath(path).extension().string();
  return extension.size() == 3 && extension[0] == '.' && (extension[1] | 0x20) == 'p' && (extension[2] | 0x20) == 's';
}

/// The virtual printer's name, which the library keeps for the process.
std::u16string& PrinterName() {
  // Built on first use and returned by reference, so that the setter and the getter below share
  // one string.
  static std::u16string name = u"VEZ PDF Engine";
  return name;
}

/// Inside `Mu`: `data` in ASCII85 with its end mark, in lines of at most 76 characters; a line that would start
/// with a percent sign starts with a blank, which the decoder skips, so that none reads as a comment.
void WriteAscii85(fz_context* ctx, fz_output* out, const unsigned char* data, std::size_t size) {
  // A line holds at most 76 characters and its newline, which fits in the 80 bytes.
  char line[80];
  std::size_t used = 0;
  const auto put = [&](const char* chars, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      // A full line is broken only when another character comes, so the data never ends in a
      // newline of its own.
      if (used >= 76) {
        line[used++] = '\n';
        fz_write_data(ctx, out, line, used);
        used = 0;
      }
      if (used == 0 && chars[k] == '%') line[used++] = ' ';
      line[used++] = chars[k];
    }
  };
  for (std::size_t at = 0; at < size; at += 4) {
    const std::size_t count = std::min<std::size_t>(4, size - at);
    std::uint32_t word = 0;
    // Four bytes make one big-endian number; those missing from a short last group count as zero.
    for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (k < count ? data[at + k] : 0);
    // The short form `z` stands for four whole zero bytes, so a short last group of zeros has to
    // be spelled out or it would decode too long.
    if (word == 0 && count == 4) {
      put("z", 1);
      continue;
    }
    char group[5];
    // The remainders come out lowest digit first, so the group is filled from its end: the bytes
    // of `Man ` give `9jqo^`.
    for (int k = 4; k >= 0; --k, word /= 85) group[k] = static_cast<char>('!' + word % 85);
    put(group, count + 1);  // A last group of n bytes takes n + 1 characters.
  }
  put("~>", 2);
  fz_write_data(ctx, out, line, used);
}

/// Inside `Mu`: one sheet drawn into a picture of the mode's colours, written as a page of PostScript: its
/// samples deflated, then in ASCII85, so that no line of them reads as a comment.
void WritePostScriptPage(fz_context* ctx, fz_output* out, fz_page* page, int number, const Mode& mode) {
  const fz_rect box = fz_bound_page(ctx, page);
  // Pixels per point: at the default of 150 dpi a page of 612 by 792 points becomes 1275 by 1650
  // pixels.
  const float scale = static_cast<float>(mode.dpi > 0 ? mode.dpi : 150) / 72;
  const bool gray = mode.color != 0;
  fz_pixmap* pix =
      fz_new_pixmap_from_page(ctx, page, fz_scale(scale, scale), gray ? fz_device_gray(ctx) : fz_device_rgb(ctx), 0);
  unsigned char* deflated = nullptr;
  // MuPDF's errors jump out of the block; without this the pointer set inside could be stale when
  // it is freed.
  fz_var(deflated);
  fz_try(ctx) {
    const float width = box.x1 - box.x0, height = box.y1 - box.y0;
    // Each doubled percent sign prints as one, so four give the two that open a structure comment.
    // The bounding box takes whole numbers, rounded up so that it covers the page: 595.3 becomes
    // 596.
    fz_write_printf(ctx, out, "%%%%Page: %d %d\n%%%%PageBoundingBox: 0 0 %d %d\n", number, number,
                    static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    // The size is set for each page, as sheets of one job may differ.
    fz_write_printf(ctx, out, "%%%%BeginPageSetup\n<< /PageSize [%g %g] >> setpagedevice\n%%%%EndPageSetup\n", width,
                    height);
    // The image below fills the unit square, which this scaling stretches over the whole page.
    fz_write_printf(ctx, out, "gsave\n%g %g scale\n%s setcolorspace\n", width, height,
                    gray ? "/DeviceGray" : "/DeviceRGB");
    // The negative height in the matrix puts the first row of samples at the top. The data is read
    // from the file itself right after `image` and its newline, so nothing may be written between
    // this and the encoded samples.
    fz_write_printf(ctx, out,
                    "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8 /Decode [%s] /ImageMatrix [%d 0 0 %d 0 "
                    "%d]\n/DataSource currentfile /ASCII85Decode filter /FlateDecode filter >> image\n",
                    pix->w, pix->h, gray ? "0 1" : "0 1 0 1 0 1", pix->w, -pix->h, pix->h);
    const std::size_t size = static_cast<std::size_t>(pix->stride) * pix->h;  // Rows of w × n bytes, no alpha.
    std::size_t length = 0;
    deflated = fz_new_deflated_data(ctx, &length, pix->samples, size, FZ_DEFLATE_DEFAULT);
    WriteAscii85(ctx, out, deflated, length);
    // The leading newline ends the last line of data, which `WriteAscii85` leaves open. This call
    // does no formatting, so two percent signs stay two.
    fz_write_string(ctx, out, "\ngrestore\nshowpage\n%%PageTrailer\n");
  }
  fz_always(ctx) {
    fz_free(ctx, deflated);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace

void WritePdf(const Sheets& sheets, const std::string& path) {
  WriteBeside(path, "write", [&](const std::string& temporary) {
    Mu([&](fz_context* ctx) {
      pdf_write_options options = pdf_default_write_options;
      // Compresses the streams, and leaves out objects that nothing refers to.
      options.do_compress = 1;
      options.do_garbage = 1;
      pdf_save_document(ctx, sheets.pdf, temporary.c_str(), &options);
    });
  });
}

void WritePostScript(const Sheets& sheets, const std::string& path, const Mode& mode) {
  VEZ_Date now{};
  // The time is read before the output is opened, so a failure here leaves no file behind.
  Rethrow(VEZ_DateSetCurrentTime(&now));
  const std::string head = "%!PS-Adobe-3.0\n%%Creator: Quire\n%%CreationDate: " + DateText(now) +
                           "\n%%LanguageLevel: 3\n%%DocumentData: Clean7Bit\n%%Pages: " + std::to_string(sheets.count) +
                           "\n%%EndComments\n";
  WriteBeside(path, "write", [&](const std::string& temporary) {
    Mu([&](fz_context* ctx) {
      fz_output* out = fz_new_output_with_path(ctx, temporary.c_str(), 0);
      fz_page* page = nullptr;
      fz_var(page);
      fz_try(ctx) {
        fz_write_string(ctx, out, head.c_str());
        for (int i = 0; i < sheets.count; ++i) {
          // Pages load by an index from 0 but are numbered from 1 in the PostScript.
          page = fz_load_page(ctx, &sheets.pdf->super, i);
          WritePostScriptPage(ctx, out, page, i + 1, mode);
          fz_drop_page(ctx, page);
          // Cleared once dropped, or a later error would make the cleanup below drop the same page
          // twice.
          page = nullptr;
        }
        fz_write_string(ctx, out, "%%Trailer\n%%EOF\n");
        // Closing flushes what is still buffered, and stays inside the block so that a failed last
        // write is reported as an error.
        fz_close_output(ctx, out);
      }
      fz_always(ctx) {
        fz_drop_page(ctx, page);
        fz_drop_output(ctx, out);
      }
      fz_catch(ctx) fz_rethrow(ctx);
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
    // Without a page set the whole document is printed, in order.
    if (pages.id) {
      numbers = PagesOf(pages, count);
    } else {
      for (std::int32_t n = 1; n <= count; ++n) numbers.push_back(n);
    }
    // Owns the laid-out document and drops it on leaving, also when a later step throws.
    Sheets sheets;
    LayOut(document.pdf, numbers, settings, sheets);
    const std::string file = Utf8(TextOf(output_file));
    // An output file takes precedence: the printer and the job's name are then not read. Only a
    // `.ps` extension selects PostScript; a name with another extension, or none, gets a PDF.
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

// Fails on every call, with the requested name in the message.
VEZ_Status VEZ_ConvertPrinterInstall(VEZ_UString name) {
  return Trap(__func__, [&] {
    throw Failure("cannot install the printer " + Utf8(TextOf(name)) +
                  ": there is no virtual printer driver to install on this system");
  });
}

VEZ_Status VEZ_ConvertPrinterUninstall() {
  return Trap(__func__, [&] { throw Failure("there is no virtual printer driver to uninstall on this system"); });
}

// Changes only the name kept in this process; no printer of the system is renamed.
VEZ_Status VEZ_ConvertPrinterSetPrinterName(VEZ_UString name) {
  return Trap(__func__, [&] { PrinterName() = TextOf(name); });
}

VEZ_Status VEZ_ConvertPrinterGetPrinterName(VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(PrinterName()); });
}

}  // extern "C"
