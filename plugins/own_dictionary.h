// A dictionary of a plug-in's own: an empty dictionary in a set of objects that holds it alone. Option and setting
// classes keep one in their cell (`own_dictionary::Contract()`), which the library reads by the object's
// `Pointer`; a call that is given no options makes one for its length. The dictionary goes with its set.
#pragma once

#include "frame/contracts.h"
#include "vez/vez.hpp"

namespace quire::plugins {

/// The dictionary first, as the library reads it, then the set that owns it.
struct OwnDictionary {
  VEZ_Obj dict;
  VEZ_ObjSet set;
};

namespace own_dictionary {

/// A new set that holds one empty dictionary, in `own`. When the dictionary cannot be made the set goes too, and
/// `own` is left as it was.
inline void Make(OwnDictionary& own) {
  const VEZ_ObjSet set = vez::Ask(VEZ_ObjSetCreate);
  try {
    own = {vez::Ask(VEZ_ObjSetCreateDict, set), set};
  } catch (const vez::Common::Exception&) {  // It has the library's reason already.
    VEZ_ObjSetDestroy(set);
    throw;
  }
}

/// Destroys the set, and the dictionary with it; a record that holds no set is left alone.
inline VEZ_Status Release(OwnDictionary* own) { return own->set.id ? VEZ_ObjSetDestroy(own->set) : 0; }

/// The take-over contract of a class whose objects each hold a dictionary of their own: a new object holds an empty
/// one.
constexpr frame::Contract Contract() { return frame::TakeOver<OwnDictionary, Make, Release>(); }

}  // namespace own_dictionary
}  // namespace quire::plugins
