// Finding the browser on this system: the module path, then PATH.
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/html/browser.h"

namespace quire::engine::html {
namespace {

// Finds a browser by trying these names in order, in the module path's folder if one is given,
// else in the folders of PATH. An earlier name wins wherever it lies: chromium in the last folder
// comes before google-chrome in the first.
constexpr const char* kNames[] = {"chromium", "chromium-browser", "google-chrome",         "google-chrome-stable",
                                  "chrome",   "microsoft-edge",   "microsoft-edge-stable", "brave-browser"};

bool Runnable(const std::filesystem::path& path) {
  std::error_code error;
  // A regular file is asked for as well, since a folder can also pass the X_OK test.
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::filesystem::path FindBrowser(const std::filesystem::path& module_path) {
  if (!module_path.empty()) {
    std::error_code error;
    // A module path that is no folder must be the program itself, whatever its name.
    if (!std::filesystem::is_directory(module_path, error)) return Runnable(module_path) ? module_path : "";
    for (const char* name : kNames)
      if (Runnable(module_path / name)) return module_path / name;
    return {};
  }
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::vector<std::filesystem::path> searched;
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty()) searched.emplace_back(folder);
  for (const char* name : kNames)
    for (const auto& folder : searched)
      if (Runnable(folder / name)) return folder / name;
  return {};
}

}  // namespace quire::engine::html
