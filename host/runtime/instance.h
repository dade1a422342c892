// The host's side of an object of a plug-in's class.
#pragma once

#include "host/runtime/plugin.h"
#include "moa/host.h"

namespace quire::host {

/// Makes an object and answers one of its interfaces. The object ends with the last of its interface objects.
moa::Result CreateObject(const PluginClass& form, moa::IMoaCallback& callback, moa::IMoaAllocator& allocator,
                         const moa::Id& interface_id, void** out);

}  // namespace quire::host
