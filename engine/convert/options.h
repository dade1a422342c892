// The options of conversions out, read from the dictionary that the caller gives. A key that a conversion does
// not know fails it, with the key's name: a misspelt option is never silently left out.
#pragma once

#include "vez/objects.h"

namespace quire::engine {

struct SvgOptions {
  /// "TextAsText": text elements, which a reader draws in fonts of its own, in place of the glyphs' outlines.
  bool text_as_text = false;
};

struct XpsOptions {
  double dpi = 150;  ///< "DPI": what the format cannot say is drawn into an image at this resolution.
};

/// The null handle is no options: the defaults.
SvgOptions ReadSvgOptions(VEZ_Obj options);
XpsOptions ReadXpsOptions(VEZ_Obj options);

}  // namespace quire::engine
