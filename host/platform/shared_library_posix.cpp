#include <dlfcn.h>

#include "host/platform/shared_library.h"

namespace quire::host {

const char kPluginExtension[] = ".so";
const char kEngineFileName[] = "libPDFEngineC.so";

// Binding at once turns a missing function into an error here, not a crash in the middle of a script.
SharedLibrary::SharedLibrary(const std::filesystem::path& path)
    : handle_(dlopen(absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) throw LoadError(dlerror());
}

void* SharedLibrary::AddressOf(const char* name) const { return dlsym(handle_, name); }

}  // namespace quire::host
