// A script's text through the lexer, the compiler and the machine, with no plug-in loaded and a bound on its steps.
// Every input must end as the program ends: a syntax error, a script error, or a script that ran.
#include <cstddef>
#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "host/runtime/host.h"
#include "host/script/compiler.h"
#include "host/script/errors.h"
#include "host/script/machine.h"

namespace {

/// Enough for a script to do much, and few enough that an endless loop ends within milliseconds.
constexpr std::uint64_t kStepLimit = 100'000;

const std::string kArguments[] = {"first", "2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quire::host;
  Host host;
  std::ostream nowhere(nullptr);
  try {
    const Program program = Compile(std::string_view(reinterpret_cast<const char*>(data), size), host.symbols());
    Context context = {.host = host, .out = nowhere, .arguments = kArguments, .step_limit = kStepLimit};
    Execute(program, context);
  } catch (const SyntaxError&) {
  } catch (const ScriptError&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
