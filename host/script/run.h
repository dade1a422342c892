// One run of a script, from its text to its exit code.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "host/runtime/host.h"

namespace quire::host {

enum class ExitCode { kSuccess = 0, kScriptError = 1, kWrongUsage = 2, kLiveObjects = 3 };

struct Script {
  std::string name;  ///< For messages.
  std::string_view source;
  std::span<const std::string> arguments;
};

struct Console {
  std::ostream& out;
  std::ostream& err;
  bool quiet = false;  ///< Leaves out the warnings about library failures.
};

/// Runs the script with the plug-ins that `host` has loaded, releases its values, and checks that no object is left.
ExitCode RunScript(Host& host, const Script& script, const Console& console);

}  // namespace quire::host
