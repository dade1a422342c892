// How a plug-in publishes its script classes.
#pragma once

#include <string>
#include <vector>

#include "moa/plugin.h"

namespace quire::host {

/// A class that scripts know by name.
struct Xtra {
  std::string name;
  moa::Id class_id;
  std::size_t order = 0;  ///< Of loading.
};

/// Lets a plug-in register, and answers what it published. Throws `LoadError`.
std::vector<Xtra> CollectXtras(moa::IMoaRegister& registrar);

}  // namespace quire::host
