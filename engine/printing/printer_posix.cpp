// Printers through CUPS: its list of destinations, and jobs sent to its scheduler as PDF files.
#include <cups/cups.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/documents/support.h"
#include "engine/printing/printing.h"

namespace quire::engine {
namespace {

/// The system's printers, freed when they go.
class Destinations {
 public:
  Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;
  ~Destinations() { cupsFreeDests(count_, dests_); }

  /// The printer of that name, or the default printer for the empty name; null when there is none.
  cups_dest_t* Find(const std::string& name) const {
    return cupsGetDest(name.empty() ? nullptr : name.c_str(), nullptr, count_, dests_);
  }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_;
};

/// Job options, freed when they go.
class Options {
 public:
  Options() = default;
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  ~Options() { cupsFreeOptions(count_, options_); }

  void Add(const char* name, const std::string& value) {
    count_ = cupsAddOption(name, value.c_str(), count_, &options_);
  }
  int count() const { return count_; }
  cups_option_t* get() const { return options_; }

 private:
  cups_option_t* options_ = nullptr;
  int count_ = 0;
};

/// A file of our own in the temporary folder, removed when it goes.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) throw Failure("there is no temporary folder: " + error.message());
    std::string pattern = (folder / "quire-print-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) throw Failure("cannot make a temporary file in " + folder.string());
    close(descriptor);
    path_ = pattern;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

bool PrinterListed(const std::string& name) {
  if (name.empty()) return false;
  const Destinations dests;
  return dests.Find(name) != nullptr;
}

bool SendToPrinter(const Sheets& sheets, const std::string& printer, const std::string& job, const Mode& mode) {
  const Destinations dests;
  const cups_dest_t* dest = dests.Find(printer);
  if (!dest) {
    throw Failure(printer.empty() ? std::string("the system has no default printer")
                                  : "the system has no printer named " + printer);
  }
  Options options;
  options.Add("copies", std::to_string(mode.copies));
  options.Add("multiple-document-handling",
              mode.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
  constexpr const char* kSides[] = {nullptr, "one-sided", "two-sided-long-edge", "two-sided-short-edge"};
  if (mode.duplex > 0) options.Add("sides", kSides[mode.duplex]);
  constexpr const char* kQualities[] = {nullptr, "3", "3", "4", "5"};  // Draft, low, medium, high.
  if (mode.quality < 0) options.Add("print-quality", kQualities[-mode.quality]);
  if (mode.color == 1) options.Add("print-color-mode", "monochrome");
  if (mode.color == 2) options.Add("print-color-mode", "bi-level");
  if (mode.dpi > 0) options.Add("printer-resolution", std::to_string(mode.dpi) + "dpi");
  // The sheets are laid out already: the printer is not to fit or turn them again.
  options.Add("print-scaling", "none");

  const TemporaryFile file;
  WritePdf(sheets, file.path());
  const std::string title = job.empty() ? std::string("document") : job;
  const int id =
      cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, file.path().c_str(), title.c_str(), options.count(), options.get());
  if (id == 0) throw Failure("the printer " + std::string(dest->name) + " refused the job: " + cupsLastErrorString());
  return true;
}

}  // namespace quire::engine
