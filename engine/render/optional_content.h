// Optional-content contexts as the renderer applies them.
#pragma once

#include <mupdf/pdf.h>

#include <vector>

#include "vez/devices.h"

namespace quire::engine {

/// For its own life, turns the layers of `doc` on and off as `context` says, and afterwards back as they were. The
/// null context changes nothing; one of another document, or whose document has closed, throws `Failure`.
class LayerStates {
 public:
  LayerStates(VEZ_OCGContext context, pdf_document* doc);
  ~LayerStates();
  LayerStates(const LayerStates&) = delete;
  LayerStates& operator=(const LayerStates&) = delete;

 private:
  pdf_document* doc_ = nullptr;
  std::vector<int> saved_;  // the layers' states before, by MuPDF's layer index
};

}  // namespace quire::engine
