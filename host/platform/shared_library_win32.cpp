#include <windows.h>

#include <string>

#include "host/platform/shared_library.h"

namespace quire::host {

const char kPluginExtension[] = ".x32";
const char kEngineFileName[] = "PDFEngineC.dll";

SharedLibrary::SharedLibrary(const std::filesystem::path& path) {
  const UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);  // Or a damaged file opens a dialog box.
  handle_ = LoadLibraryW(absolute(path).c_str());
  const DWORD error = GetLastError();
  SetErrorMode(mode);
  if (!handle_) throw LoadError("Windows cannot load it (error " + std::to_string(error) + ")");
}

void* SharedLibrary::AddressOf(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace quire::host
