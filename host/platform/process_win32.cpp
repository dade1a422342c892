/*
 * Asks Windows for the process's path and command line as UTF-16, and hands the arguments on as
 * UTF-8.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "host/platform/process.h"

namespace quire::host {
namespace {

constexpr DWORD kLongestPath = 32768;

std::string ToUtf8(const wchar_t* wide) {
  // The length of -1 makes both calls count the closing zero: "ab" gives 3, so the string gets 2
  // characters and the second call's zero lands on its own terminator.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};  // Empty, or nothing that converts.
  std::string text(size - 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  std::wstring path(kLongestPath, L'\0');
  // The call returns the length without the zero, or 0 when it fails, which leaves the path empty.
  path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
  return std::filesystem::path(path).parent_path();
}

// The narrow arguments have already lost whatever the ANSI code page cannot hold.
std::vector<std::string> CommandLineArguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(ToUtf8(words[i]));
  // The words come in one block, so this frees them all.
  LocalFree(words);
  return arguments;
}

void UseBinaryStreams() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace quire::host
