#include "engine/convert/output_names.h"

namespace quire::engine {

std::string PageFileName(const std::string& name, int number, int count) {
  if (count == 1) return name;
  const std::size_t folder = name.find_last_of("/\\");
  const std::size_t start = folder == std::string::npos ? 0 : folder + 1;
  std::size_t dot = name.rfind('.');
  // A file's own leading dot (".svg") starts its name, not an extension.
  if (dot == std::string::npos || dot <= start) dot = name.size();
  return name.substr(0, dot) + "_" + std::to_string(number) + name.substr(dot);
}

}  // namespace quire::engine
