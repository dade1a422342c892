/*
 * Turns plug-in files into named classes, and makes objects of them. Loading reads a file's
 * classes, lets one of them publish its names, and enters the plug-in in the host's tables only
 * when no name or class id is taken. `FindXtra` leads from a name to an `Xtra`, whose class id
 * leads `CreateInstance` back to the form that `CreateObject` needs. Plug-ins reach the host's
 * services through `QueryInterface`.
 */
#include "host/runtime/host.h"

#include <set>

#include "host/platform/shared_library.h"
#include "host/runtime/instance.h"
#include "host/runtime/interface_ptr.h"
#include "host/runtime/text.h"

namespace quire::host {
namespace {

namespace fs = std::filesystem;

/// Sorted, so that every run loads them in the same order. A folder that cannot be read holds none.
std::set<fs::path> PluginFilesUnder(const fs::path& folder) {
  std::set<fs::path> files;
  std::error_code error;
  fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
  // An error midway ends the walk but keeps the files found so far.
  for (; !error && entry != end(entry); entry.increment(error)) {
    if (entry->path().extension() == kPluginExtension) files.insert(entry->path());
  }
  return files;
}

// Casts to the interface before the address becomes a `void*`, since the plug-in will read it as
// exactly that type.
template <typename Interface>
bool Offer(Service<Interface>& service, const moa::Id& wanted, void** out) {
  if (wanted != Interface::kId) return false;
  *out = static_cast<Interface*>(&service);
  return true;
}

}  // namespace

void Host::Load(const fs::path& file) {
  Plugin plugin(file, allocator_);
  const std::vector<Xtra> published = Register(plugin);
  // Checks all the classes before any is entered, so that a clash leaves the tables as they were.
  // The new plug-in is not yet in `plugins_`, so `FindClass` sees only earlier ones.
  for (const Xtra& xtra : published) {
    if (xtras_.contains(xtra.name) || FindClass(xtra.class_id)) {
      throw LoadError("another plug-in has its class " + xtra.name);
    }
  }
  for (Xtra xtra : published) {
    // The first class loaded gets 0, the next 1. The map sorts by name, so `FindXtra` needs this
    // to tell which came first.
    xtra.order = xtras_.size();
    xtras_.emplace(xtra.name, std::move(xtra));
  }
  // Must come before the next line, which moves the ranges away with the plug-in.
  symbols_.AddFixedRanges(plugin.read_only());
  plugins_.push_back(std::move(plugin));
}

void Host::LoadFolder(const fs::path& folder, std::ostream& warnings) {
  for (const fs::path& file : PluginFilesUnder(folder)) {
    try {
      Load(file);
    } catch (const LoadError& error) {
      warnings << Utf8FromPath(file) << ": warning: not loaded: " << error.what() << '\n';
    }
  }
}

// Names ignore case. Two classes whose names differ in case alone (the suite's `File`, the outside `FILE`) are told
// apart by the exact spelling; any other spelling finds the one that was loaded first.
const Xtra* Host::FindXtra(std::string_view name) const {
  if (const auto exact = xtras_.find(std::string(name)); exact != xtras_.end()) return &exact->second;
  const Xtra* first = nullptr;
  for (const auto& [spelling, xtra] : xtras_) {
    if (FoldCase(spelling) == FoldCase(name) && (!first || xtra.order < first->order)) first = &xtra;
  }
  return first;
}

moa::Result Host::New(const Xtra& xtra, Value& object) {
  void* made = nullptr;
  moa::Result result = CreateInstance(&xtra.class_id, &moa::IMoaMmXScript::kId, &made);
  if (result != moa::kOk) return result;
  // Gives back the reference from `CreateInstance` on return, whether or not the call succeeds.
  const InterfacePtr<moa::IMoaMmXScript> script(static_cast<moa::IMoaMmXScript*>(made));

  moa::Value me = Value::Of(xtra).Detach();  // The plug-in releases it.
  moa::CallRecord call = {.selector = 0, .argument_count = 1, .arguments = &me};
  result = script->Call(&call);
  // Adopted before anyone looks at `result`, so that a value left by a failing call has an owner
  // too.
  object = Value::Adopt(call.result);
  return result;
}

std::vector<std::string> Host::PluginsInUse() const {
  std::vector<std::string> names;
  for (const Plugin& plugin : plugins_) {
    if (plugin.HasLiveObjects()) names.push_back(plugin.file_name());
  }
  return names;
}

moa::Result Host::QueryInterface(const moa::Id* interface_id, void** out) {
  const moa::Id& id = *interface_id;
  if (id == moa::IMoaValues::kId) [[likely]] {  // Every name that a plug-in compares asks for it.
    *out = static_cast<moa::IMoaValues*>(&values_);
    return moa::kOk;
  }
  // Stops at the first service that knows the id; what none of them knows goes to the base class.
  const bool found = Offer(values_, id, out) || Offer(objects_, id, out) || Offer(lists_, id, out) ||
                     Offer(colors_, id, out) || Offer(*this, id, out);
  return found ? moa::kOk : Service::QueryInterface(interface_id, out);
}

moa::Result Host::CreateInstance(const moa::Id* class_id, const moa::Id* interface_id, void** out) {
  *out = nullptr;
  // Comes before the lookup, so a call for an unknown class counts as an attempt too.
  if (creation_fault_.Strikes()) return moa::kFailed;
  const PluginClass* form = FindClass(*class_id);
  return form ? CreateObject(*form, *this, allocator_, *interface_id, out) : moa::kNoSuchClass;
}

// Tries the classes in the order of the table and takes the names from the first that yields a
// registrar. A class whose object cannot be made is passed over, and the load fails only when none
// is left.
std::vector<Xtra> Host::Register(const Plugin& plugin) {
  for (const PluginClass& form : plugin.classes()) {
    void* made = nullptr;
    if (form.registers && CreateObject(form, *this, allocator_, moa::IMoaRegister::kId, &made) == moa::kOk) {
      const InterfacePtr<moa::IMoaRegister> registrar(static_cast<moa::IMoaRegister*>(made));
      return CollectXtras(*registrar);
    }
  }
  throw LoadError("it gives no object to register with");
}

const PluginClass* Host::FindClass(const moa::Id& class_id) const {
  for (const Plugin& plugin : plugins_) {
    for (const PluginClass& form : plugin.classes()) {
      if (form.id == class_id) return &form;
    }
  }
  return nullptr;
}

}  // namespace quire::host
