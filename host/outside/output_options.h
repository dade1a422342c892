// What the three option classes of conversions out share: a dictionary of their own (plugins/own_dictionary.h),
// and `Set(key, value)`, which puts a number (an integer or a float) or a text under the key. The conversion reads
// the dictionary that the object's `Pointer` leads to, and fails for a key that it does not know.
#pragma once

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/own_dictionary.h"

namespace quire::plugins::output_options {

using frame::Call;

inline void Set(Call& call) {
  const VEZ_Obj dict = call.wrapped<OwnDictionary>().dict;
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

}  // namespace quire::plugins::output_options
