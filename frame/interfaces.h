// The interface objects through which the host reaches a plug-in's objects.
#pragma once

#include <string>

#include "frame/class.h"
#include "moa/plugin.h"

namespace quire::frame {

/// The live interface objects of this plug-in.
std::int32_t LiveObjects();

/// Memory from the host's allocator; on failure it asks the process's out-of-memory handler, as `new` would.
void* HostAlloc(std::uint32_t size, moa::IMoaAllocator* allocator);
void HostFree(void* block, moa::IMoaAllocator* allocator);

/// The create callbacks of the class table.
moa::Result CreateRegister(moa::ObjectHeader* object, void** out);
moa::Result CreateScript(moa::ObjectHeader* object, void** out);
moa::Result CreateValue(moa::ObjectHeader* object, void** out);

/// The identifier of this plug-in's script class, in the variable whose address `IID_ptr` answers.
const moa::Id& ClassId();
/// "xtra PDFRect\nnew object me\n".
const char* MessageTable();
/// What opens each part of `Interface`, in the narrow encoding (the platform files).
std::string InterfaceMarker();

// What `CScript_IMoaMmXValue` answers itself, with the object's class (frame/dispatch.cpp).
moa::Result GetProp(moa::IMoaMmXValue& self, ScriptObject& object, moa::Symbol name, std::int32_t index_count,
                    const moa::Value* indexes, moa::Value* out);
moa::Result SetProp(moa::IMoaMmXValue& self, ScriptObject& object, moa::Symbol name, std::int32_t index_count,
                    const moa::Value* indexes, const moa::Value* value);
moa::Result CallHandler(moa::IMoaMmXValue& self, ScriptObject& object, moa::CallRecord& call);

}  // namespace quire::frame
