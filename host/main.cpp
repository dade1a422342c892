// The program `quire`: loads the plug-ins and runs one script.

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

constexpr char kUsage[] = "usage: quire [--quiet] [--xtras DIR] SCRIPT [ARG...]\n";
constexpr char kHelp[] = R"(
Runs a Lingo script with Quire's plug-ins.

  SCRIPT       the script's file, or - for standard input
  ARG...       what the script reads with arg(1), arg(2), ...
  --quiet      do not print why a library call failed
  --xtras DIR  load the plug-ins under DIR, not those under xtras/ beside bin/
  --help       print this text

Exit code: 0 the script ended, 1 script error, 2 wrong usage or unreadable script,
3 a plug-in still counts live objects.
)";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  bool quiet = false;
  std::filesystem::path xtras = ExecutableFolder().parent_path() / "xtras";
  std::span<const std::string> operands;  ///< The script and its arguments.
};

Options ParseOptions(std::span<const std::string> words) {
  Options options;
  for (; !words.empty() && words[0].starts_with('-') && words[0] != "-"; words = words.subspan(1)) {
    if (words[0] == "--help") return {.help = true};
    if (words[0] == "--quiet") {
      options.quiet = true;
    } else if (words[0] == "--xtras") {
      words = words.subspan(1);
      if (words.empty()) throw UsageError("--xtras needs a folder");
      options.xtras = PathFromUtf8(words[0]);
      if (std::error_code error; !is_directory(options.xtras, error)) throw UsageError(words[0] + " is no folder");
    } else {
      throw UsageError("unknown option " + words[0]);
    }
  }
  if (words.empty()) throw UsageError("no script given");
  options.operands = words;
  return options;
}

std::optional<std::string> ReadToEnd(std::istream&& stream) {
  std::string text;
  for (char byte; stream.get(byte);) text += byte;
  return stream.eof() ? std::optional(text) : std::nullopt;
}

ExitCode Run(const Options& options) {
  const std::string& name = options.operands[0];
  const bool piped = name == "-";
  const auto source = piped ? ReadToEnd(std::istream(std::cin.rdbuf()))
                            : ReadToEnd(std::ifstream(PathFromUtf8(name), std::ios::binary));
  if (!source) {
    std::cerr << "quire: cannot read " << name << '\n';
    return ExitCode::kWrongUsage;
  }

  Host host;
  host.LoadFolder(options.xtras, std::cerr);
  const Script script = {.name = piped ? "<stdin>" : name, .source = *source, .arguments = options.operands.subspan(1)};
  return RunScript(host, script, {.out = std::cout, .err = std::cerr, .quiet = options.quiet});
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
  return static_cast<int>(quire::host::Main(quire::host::CommandLineArguments(argc, argv)));
}
