// Finding the browser on Windows: the module path, then PATH, then where Edge and Chrome install.
#include <windows.h>

#include <cstdlib>
#include <sstream>

#include "engine/html/browser.h"

namespace quire::engine::html {
namespace {

// Finds a browser in the module path if one is given, else in PATH, else in the usual install
// folders. In PATH the folder counts before the name, so chrome.exe in the first folder wins over
// msedge.exe in the second.
constexpr const wchar_t* kNames[] = {L"msedge.exe", L"chrome.exe", L"chromium.exe", L"brave.exe"};
constexpr const wchar_t* kInstalled[] = {L"Microsoft\\Edge\\Application\\msedge.exe",
                                         L"Google\\Chrome\\Application\\chrome.exe",
                                         L"Chromium\\Application\\chrome.exe"};
// Names of environment variables, not folders; Variable reads each, and one that is not set is
// passed over.
constexpr const wchar_t* kFolders[] = {L"ProgramFiles(x86)", L"ProgramFiles", L"ProgramW6432", L"LOCALAPPDATA"};

bool Runnable(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::wstring Variable(const wchar_t* name) {
  DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  // The first call counts the closing null and this one does not: a value of 4 characters gives 5,
  // then 4, and the resize cuts the null off.
  value.resize(GetEnvironmentVariableW(name, value.data(), length));
  return value;
}

}  // namespace

std::filesystem::path FindBrowser(const std::filesystem::path& module_path) {
  if (!module_path.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(module_path, error)) return Runnable(module_path) ? module_path : "";
    for (const wchar_t* name : kNames)
      if (Runnable(module_path / name)) return module_path / name;
    return {};
  }
  std::wistringstream folders(Variable(L"PATH"));
  for (std::wstring folder; std::getline(folders, folder, L';');)
    for (const wchar_t* name : kNames)
      if (!folder.empty() && Runnable(std::filesystem::path(folder) / name))
        return std::filesystem::path(folder) / name;
  // The program counts before the folder: each folder is tried for the first path before the
  // second path is tried at all.
  for (const wchar_t* installed : kInstalled)
    for (const wchar_t* variable : kFolders)
      if (std::wstring folder = Variable(variable);
          !folder.empty() && Runnable(std::filesystem::path(folder) / installed))
        return std::filesystem::path(folder) / installed;
  return {};
}

}  // namespace quire::engine::html
