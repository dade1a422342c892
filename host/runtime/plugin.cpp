/*
 * Reads all that a plug-in says of itself while the `Plugin` is built. The exports are looked up
 * first, so a file that lacks one is refused before its class table is asked for. The rows of the
 * table then become the classes from which the host makes objects.
 */
#include "host/runtime/plugin.h"

#include "host/platform/shared_library.h"
#include "host/runtime/text.h"

namespace quire::host {
namespace {

std::vector<moa::ClassInfo> ReadClassTable(const SharedLibrary& library, moa::IMoaAllocator& allocator) {
  moa::ClassInfo* table = nullptr;
  if (library.Find<decltype(moa::DllGetClassInfo)>("DllGetClassInfo")(&allocator, &table) != moa::kOk || !table) {
    throw LoadError("it gives no class table");
  }
  std::vector<moa::ClassInfo> rows;
  // A row with a default `Id` ends the table. The rows are copied because the block is freed next.
  for (const moa::ClassInfo* row = table; row->class_id != moa::Id(); ++row) rows.push_back(*row);
  allocator.Free(table);
  return rows;
}

}  // namespace

Plugin::Plugin(const std::filesystem::path& path, moa::IMoaAllocator& allocator)
    : file_name_(Utf8FromPath(path.filename())) {
  // The functions found here stay callable after this local ends, since the library remains
  // loaded.
  const SharedLibrary library(path);
  read_only_ = library.ReadOnlyRanges();
  auto* get_class_form = library.Find<decltype(moa::DllGetClassForm)>("DllGetClassForm");
  auto* get_interface = library.Find<decltype(moa::DllGetInterface)>("DllGetInterface");
  can_unload_now_ = library.Find<decltype(moa::DllCanUnloadNow)>("DllCanUnloadNow");
  library.Find<decltype(moa::DllGetClassObject)>("DllGetClassObject");  // Every plug-in has it; none has a use for it.

  for (const moa::ClassInfo& row : ReadClassTable(library, allocator)) {
    if (row.interface_id == moa::ClassInfo::kClassForm) {
      PluginClass form = {.id = row.class_id, .get_interface = get_interface};
      // An instance must at least hold the `ObjectHeader` that the host writes at its start.
      if (get_class_form(&form.id, &form.instance_size, &form.init, &form.free) != moa::kOk ||
          form.instance_size < static_cast<std::int32_t>(sizeof(moa::ObjectHeader))) {
        throw LoadError("one of its classes has no usable form");
      }
      classes_.push_back(form);
    } else if (row.interface_id == moa::IMoaRegister::kId && !classes_.empty()) {
      // Belongs to the latest class form: rows form A, register, form B mark A alone.
      classes_.back().registers = true;
    }
  }
}

}  // namespace quire::host
