// The settings of a contents page: caption, leaders, links, indentation and the size of each level.
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/html/settings.h"

using namespace quire::engine;
using namespace quire::engine::html;
using namespace quire::engine::html::records;

// Makes and destroys the handle of a settings record and fills that record in, one field for each
// setter. A setter hands Set a function that converts or checks its argument first and then
// assigns to held.settings, so a value refused by a throw leaves the field as it was.
VEZ_Status VEZ_HTML2PDF_TOCSettingsCreate(VEZ_HTML2PDF_TOCSettings* out) {
  return Create<VEZ_HTML2PDF_TOCSettings, ContentsSettingsEntity>(__func__, out);
}

VEZ_Status VEZ_HTML2PDF_TOCSettingsDestroy(VEZ_HTML2PDF_TOCSettings settings) { return Destroy(__func__, settings); }

VEZ_Status VEZ_HTML2PDF_TOCSettingsSetDottedLines(VEZ_HTML2PDF_TOCSettings settings, VEZ_Bool on) {
  return Set(__func__, settings, [&](ContentsSettingsEntity& held) { held.settings.dotted_lines = on != 0; });
}

VEZ_Status VEZ_HTML2PDF_TOCSettingsSetLinks(VEZ_HTML2PDF_TOCSettings settings, VEZ_Bool on) {
  return Set(__func__, settings, [&](ContentsSettingsEntity& held) { held.settings.links = on != 0; });
}

VEZ_Status VEZ_HTML2PDF_TOCSettingsSetCaptionText(VEZ_HTML2PDF_TOCSettings settings, VEZ_UString caption) {
  return Set(__func__, settings, [&](ContentsSettingsEntity& held) { held.settings.caption = Utf8(TextOf(caption)); });
}

VEZ_Status VEZ_HTML2PDF_TOCSettingsSetLevelIndentation(VEZ_HTML2PDF_TOCSettings settings, int32_t points) {
  return Set(__func__, settings, [&](ContentsSettingsEntity& held) {
    held.settings.level_indentation = Within(points, 0, 200, "an indentation of");
  });
}

VEZ_Status VEZ_HTML2PDF_TOCSettingsSetTextSizeShrink(VEZ_HTML2PDF_TOCSettings settings, double shrink) {
  return Set(__func__, settings, [&](ContentsSettingsEntity& held) {
    // Zero stands for no shrinking and is stored as 1, so that the range test below does not
    // refuse it.
    if (shrink == 0) shrink = 1;
    // Written as a negation so that NaN, for which both comparisons are false, is refused too: 0.8
    // and 1 pass, -0.5 and 1.2 fail.
    if (!(shrink > 0 && shrink <= 1)) {
      throw Failure("a text size shrink of " + Decimal(shrink) + " is not above 0 and at most 1");
    }
    held.settings.text_size_shrink = shrink;
  });
}

VEZ_Status VEZ_HTML2PDF_TOCSettingsSetXsl(VEZ_HTML2PDF_TOCSettings settings, VEZ_UString xsl) {
  return Set(__func__, settings, [&](ContentsSettingsEntity& held) { held.settings.xsl = Utf8(TextOf(xsl)); });
}
