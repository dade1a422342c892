// What the three option classes of conversions out share: an empty dictionary in a set of objects that the object
// owns, and `Set(key, value)`, which puts a number (an integer or a float) or a text under the key. The
// conversion reads the dictionary that the object's `Pointer` leads to, and fails for a key that it does not know.
#pragma once

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins::output_options {

using frame::Call;

/// The dictionary first, as a conversion reads it, then the set that owns it.
struct Options {
  VEZ_Obj dict;
  VEZ_ObjSet set;
};

inline void Make(Options& options) {
  options.set = vez::Ask(VEZ_ObjSetCreate);
  try {
    options.dict = vez::Ask(VEZ_ObjSetCreateDict, options.set);
  } catch (const vez::Common::Exception&) {
    VEZ_ObjSetDestroy(options.set);
    throw;
  }
}

inline VEZ_Status Release(Options* options) { return options->set.id ? VEZ_ObjSetDestroy(options->set) : 0; }

inline void Set(Call& call) {
  const VEZ_Obj dict = call.wrapped<Options>().dict;
  const std::string key = call.Narrow(1);
  if (key.empty()) vez::Fail("an option needs a name", "Set");
  if (call.Is(2, moa::ValueType::kString)) {
    vez::Ask(VEZ_ObjPutText, dict, key.c_str(), vez::UString(call.Wide(2)).get());
  } else if (call.Is(2, moa::ValueType::kInteger) || call.Is(2, moa::ValueType::kFloat)) {
    vez::Ask(VEZ_ObjPutNumber, dict, key.c_str(), call.Number(2));
  } else {
    Call::Refuse();
  }
}

inline constexpr const char* kSetLine = "Set(key:STRING, value:ANY):void";

inline constexpr frame::Handler kHandlers[] = {
    {"Set", Set},
};

constexpr frame::Contract Contract() { return frame::TakeOver<Options, Make, Release>(); }

}  // namespace quire::plugins::output_options
