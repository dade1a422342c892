// A library FDF document handle, as another program would hand one to scripts. `new` holds the null handle;
// `New()` makes a new empty document that the new object owns, and closes when it is released. `SetData` takes
// over the handle in the word that it is given.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void New(Call& call) { HandOver<VEZ_FDFDocDestroy>(call, ids::kVEZ_FDFDoc, vez::Ask(VEZ_FDFDocCreate)); }

constexpr const char* kInterface[] = {
    "VEZ_FDFDoc",
    "New():VEZ_FDFDoc",
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "VEZ_FDFDoc",
    .id = ids::kVEZ_FDFDoc,
    .registration_id = "1184E9F8-323C-47CC-9918-04F4C7BBB90A",
    .contract = TakeOver<VEZ_FDFDoc, nullptr, VEZ_FDFDocDestroy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
