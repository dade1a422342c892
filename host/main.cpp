// The program `quire`: loads the plug-ins and runs one script.

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "host/platform/process.h"
#include "host/runtime/host.h"
#include "host/runtime/text.h"
#include "host/script/run.h"

namespace quire::host {
namespace {

// Also printed alone to standard error after a usage error, so it has to make sense without kHelp.
constexpr char kUsage[] =
    "usage: quire [--quiet] [--xtras DIR] [--fail-allocation N] [--fail-creation N] SCRIPT [ARG...]\n";
constexpr char kHelp[] = R"(
Runs a Lingo script with Quire's plug-ins.

  SCRIPT       the script's file, or - for standard input
  ARG...       what the script reads with arg(1), arg(2), ...
  --quiet      do not print why a library call failed
  --xtras DIR  load the plug-ins under DIR, not those under xtras/ beside bin/
  --fail-allocation N, --fail-creation N
               for tests: fail the script's Nth host allocation, or its Nth object
               creation, and say at the end whether there was one
  --help       print this text

Exit code: 0 the script ended, 1 script error, 2 wrong usage or unreadable script,
3 a plug-in still counts live objects.
)";

// Thrown while the options are parsed and turned into kWrongUsage by Main, which catches no other
// type.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  bool quiet = false;
  // With the program in /q/bin this gives /q/xtras.
  std::filesystem::path xtras = ExecutableFolder().parent_path() / "xtras";
  int fail_allocation = 0;  ///< 0: none.
  int fail_creation = 0;
  // A view, not a copy: the words passed to ParseOptions must outlive the options.
  std::span<const std::string> operands;  ///< The script and its arguments.
};

/// Takes the number after an option such as --fail-allocation: a whole number from 1.
int TakeCount(std::span<const std::string>& words) {
  // Copied before the words move on, because the error message still needs it.
  const std::string option = words[0];
  // Stops on the number, not past it; the loop in ParseOptions steps over that. From
  // "--fail-creation 3 a.ls" this leaves "3 a.ls", and the loop then leaves "a.ls".
  words = words.subspan(1);
  int count = 0;
  if (!words.empty()) {
    const std::string& word = words[0];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    // The whole word must be used up: "3x" parses as 3 but ends early, and is refused like "0",
    // "-2" or a number too large for an int.
    if (error == std::errc() && end == word.data() + word.size() && count >= 1) return count;
  }
  throw UsageError(option + " needs a whole number from 1");
}

Options ParseOptions(std::span<const std::string> words) {
  Options options;
  // Ends at the first word that is no option, or at a lone "-", so words after the script stay its
  // own: in "--quiet a.ls --help" the script receives "--help".
  for (; !words.empty() && words[0].starts_with('-') && words[0] != "-"; words = words.subspan(1)) {
    // Answers at once, so later words go unchecked and no script is needed.
    if (words[0] == "--help") return {.help = true};
    if (words[0] == "--quiet") {
      options.quiet = true;
    } else if (words[0] == "--xtras") {
      words = words.subspan(1);
      if (words.empty()) throw UsageError("--xtras needs a folder");
      options.xtras = PathFromUtf8(words[0]);
      // The overload with an error code answers false for a missing path instead of throwing an
      // exception that Main would not catch.
      if (std::error_code error; !is_directory(options.xtras, error)) throw UsageError(words[0] + " is no folder");
    } else if (words[0] == "--fail-allocation") {
      options.fail_allocation = TakeCount(words);
    } else if (words[0] == "--fail-creation") {
      options.fail_creation = TakeCount(words);
    } else {
      throw UsageError("unknown option " + words[0]);
    }
  }
  // Run relies on this when it reads operands[0].
  if (words.empty()) throw UsageError("no script given");
  options.operands = words;
  return options;
}

std::optional<std::string> ReadToEnd(std::istream&& stream) {
  std::string text;
  for (char byte; stream.get(byte);) text += byte;
  // Only reaching the end counts as success. An empty file gives empty text, while a file that did
  // not open fails without the end flag and gives nullopt.
  return stream.eof() ? std::optional(text) : std::nullopt;
}

/// Tells a sweep over every `nth` whether it has passed the last attempt.
void ReportFault(const char* attempt, int nth, const Fault& fault) {
  if (nth == 0) return;
  // Puts the script's output ahead of the message when both streams go to the same place.
  std::cout.flush();
  // Still armed means that the run ended before the Nth attempt came.
  if (fault.armed()) {
    std::cerr << "quire: the script made no " << attempt << ' ' << nth << '\n';
  } else {
    std::cerr << "quire: " << attempt << ' ' << nth << " failed, as asked\n";
  }
}

ExitCode Run(const Options& options) {
  const std::string& name = options.operands[0];
  const bool piped = name == "-";
  const auto source = piped ? ReadToEnd(std::istream(std::cin.rdbuf()))
                            : ReadToEnd(std::ifstream(PathFromUtf8(name), std::ios::binary));
  // Tested before the host exists, so an unreadable script loads no plug-ins.
  if (!source) {
    std::cerr << "quire: cannot read " << name << '\n';
    return ExitCode::kWrongUsage;
  }

  Host host;
  host.LoadFolder(options.xtras, std::cerr);
  // Armed only after the plug-ins are loaded, so that nothing done while loading counts towards N.
  host.allocation_fault().Arm(options.fail_allocation);
  host.creation_fault().Arm(options.fail_creation);
  // Dropping the script's own name makes arg(1) the word after it.
  const Script script = {.name = piped ? "<stdin>" : name, .source = *source, .arguments = options.operands.subspan(1)};
  const ExitCode exit_code = RunScript(host, script, {.out = std::cout, .err = std::cerr, .quiet = options.quiet});
  ReportFault("allocation", options.fail_allocation, host.allocation_fault());
  ReportFault("object creation", options.fail_creation, host.creation_fault());
  return exit_code;
}

ExitCode Main(std::span<const std::string> words) {
  try {
    const Options options = ParseOptions(words);
    if (!options.help) return Run(options);
    std::cout << kUsage << kHelp;
    return ExitCode::kSuccess;
  } catch (const UsageError& error) {
    std::cerr << "quire: " << error.what() << '\n' << kUsage;
    return ExitCode::kWrongUsage;
  }
}

}  // namespace
}  // namespace quire::host

int main(int argc, char** argv) {
  quire::host::UseBinaryStreams();
  // A temporary list of words lives until this whole expression ends, so the views in Options stay
  // valid throughout Main.
  return static_cast<int>(quire::host::Main(quire::host::CommandLineArguments(argc, argv)));
}
