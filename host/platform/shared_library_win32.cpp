/*
 * Loads a library through the Windows loader, and learns which parts of its image cannot be
 * written from the section table in its mapped headers.
 */
#include <windows.h>

#include <string>

#include "host/platform/shared_library.h"

namespace quire::host {

const char kPluginExtension[] = ".x32";
const char kEngineFileName[] = "PDFEngineC.dll";

SharedLibrary::SharedLibrary(const std::filesystem::path& path) {
  const UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);  // Or a damaged file opens a dialog box.
  handle_ = LoadLibraryW(absolute(path).c_str());
  // Read before the error mode is put back, since a further system call may replace the error of
  // the load.
  const DWORD error = GetLastError();
  SetErrorMode(mode);
  if (!handle_) throw LoadError("Windows cannot load it (error " + std::to_string(error) + ")");
}

void* SharedLibrary::AddressOf(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::vector<AddressRange> SharedLibrary::ReadOnlyRanges() const {
  // A module's handle is the address where its image is mapped, so the headers can be read
  // straight from memory, and a section's `VirtualAddress` is an offset from it.
  const auto base = reinterpret_cast<std::uintptr_t>(handle_);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  std::vector<AddressRange> ranges;
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    if (section->Characteristics & IMAGE_SCN_MEM_WRITE) continue;
    const std::uintptr_t begin = base + section->VirtualAddress;
    ranges.push_back({begin, begin + section->Misc.VirtualSize});
  }
  return ranges;
}

}  // namespace quire::host
