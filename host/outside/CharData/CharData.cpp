// One character of a text element, as a `CharIterator` hands it out: a copy of its 32-byte record, whose address
// is its `Pointer`. `IteratorOf(element)` answers an iterator over the characters of a text element.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

const VEZ_CharData& This(const Call& call) { return call.wrapped<VEZ_CharData>(); }

/// The new iterator copies the one made here, which goes.
void IteratorOf(Call& call) {
  HandCopy<VEZ_IteratorDestroy>(call, ids::kCharIterator,
                                vez::Ask(VEZ_ElementGetCharIterator, call.HandleAt<VEZ_Element>(1)));
}

void Code(Call& call) { call.Answer(static_cast<std::int64_t>(This(call).char_code)); }
void X(Call& call) { call.Answer(This(call).x); }
void Y(Call& call) { call.Answer(This(call).y); }

constexpr const char* kInterface[] = {
    "CharData", "IteratorOf(element:Element):CharIterator", "-Code:INT", "-X:FLOAT", "-Y:FLOAT",
};

constexpr Property kProperties[] = {
    {"Code", Code},
    {"X", X},
    {"Y", Y},
};

constexpr Handler kHandlers[] = {
    {"IteratorOf", IteratorOf},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "CharData",
    .id = ids::kCharData,
    .registration_id = "9D03A172-64EF-45B8-86C9-C438A4F6E210",
    .contract = Copy<VEZ_CharData>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
