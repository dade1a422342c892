// The path data value that `PathData` objects hold and that `Element` reads and fills: the one definition that
// both plug-ins build from. Each copies what it is given and frees only what it made.
#pragma once

#include <cstdint>
#include <vector>

namespace quire::plugins {

struct PathDataValue {
  bool defined = true;
  std::vector<std::uint8_t> operators;
  std::vector<double> points;  ///< x, y, x, y... of all the operators in order.
};

}  // namespace quire::plugins
