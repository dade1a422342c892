/*
 * Loads a library through the dynamic linker, and learns which parts of its image cannot be
 * written by finding the loaded object with the same load address and reading its program headers.
 */
#include <dlfcn.h>
#include <link.h>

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

std::vector<AddressRange> SharedLibrary::ReadOnlyRanges() const {
  struct Search {
    ElfW(Addr) base;
    std::vector<AddressRange> ranges;
  } search = {};
  link_map* map = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
  search.base = map->l_addr;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        // Returning 0 goes on to the next loaded object; the 1 below ends the walk at the right
        // one.
        if (info->dlpi_addr != search.base) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
          // Segment addresses count from the load address: 0x1000 with size 0x200, in an image at
          // 0x70000, gives 0x71000 up to 0x71200.
          const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
          search.ranges.push_back({begin, begin + segment.p_memsz});
        }
        return 1;
      },
      &search);
  return search.ranges;
}

}  // namespace quire::host
