#include "host/script/run.h"

#include <new>

#include "host/runtime/failure_listener.h"
#include "host/script/compiler.h"
#include "host/script/errors.h"
#include "host/script/machine.h"

namespace quire::host {
namespace {

/// The error stream, once the output so far is out: where the two are one, they stay in order.
std::ostream& Complain(const Console& console) {
  console.out.flush();
  return console.err;
}

ExitCode CompileAndExecute(Host& host, const Script& script, const Console& console) {
  Context context = {.host = host, .out = console.out, .arguments = script.arguments};
  const auto report = [&](int line, const char* label, const char* message) {
    Complain(console) << script.name << ':' << line << ": " << label << message << '\n';
  };
  const FailureListener listener([&](const char* reason) {
    if (!console.quiet) report(context.line, "warning: ", reason);
  });

  try {
    Execute(Compile(script.source, host.symbols()), context);
    return ExitCode::kSuccess;
  } catch (const SyntaxError& error) {
    report(error.line, "", error.what());
  } catch (const ScriptError& error) {
    report(context.line, "", error.what());
  } catch (const std::bad_alloc&) {
    report(context.line, "", "out of memory");
  }
  return ExitCode::kScriptError;
}

}  // namespace

ExitCode RunScript(Host& host, const Script& script, const Console& console) {
  ExitCode exit_code = CompileAndExecute(host, script, console);
  console.out.flush();  // A sanitizer that finds a leak ends the process without doing so.
  for (const std::string& plugin : host.PluginsInUse()) {
    Complain(console) << script.name << ": " << plugin << " still counts live objects\n";
    exit_code = ExitCode::kLiveObjects;
  }
  return exit_code;
}

}  // namespace quire::host
