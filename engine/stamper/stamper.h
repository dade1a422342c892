// Stamps: what a stamper holds, how a stamp is placed on a page, and how it is marked there so that it can be found
// and removed again in a document saved and reopened since.
//
// A stamp is one form XObject, made once for all the pages that get it. A page draws it from a content stream of its
// own, marked both in its dictionary and by a marked-content tag, or from a stamp annotation with the same mark; the
// names that it takes in the page's resources start with the same prefix.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handles.h"
#include "engine/documents/model.h"
#include "vez/stamper.h"

namespace quire::engine {

namespace stamps {
inline constexpr const char* kMark = "QuireStamp";  ///< The key, tag and name prefix of our stamps.
}  // namespace stamps

struct StampSettings {
  std::int32_t size_type = VEZ_e_stamp_relative_scale;
  double a = 0;
  double b = 0;
  double horizontal = 0;  ///< From the edge aligned to, inwards; rightwards and upwards from the centre.
  double vertical = 0;
  bool fractions = false;  ///< The distances are fractions of the page's width and height.
  std::int32_t horizontal_alignment = 0;
  std::int32_t vertical_alignment = 0;
  std::int32_t text_alignment = 0;
  VEZ_Font font{};                        ///< The stamper's own; none for the standard Helvetica.
  std::vector<double> color{0., 0., 0.};  ///< 1 gray, 3 RGB or 4 CMYK.
  double opacity = 1;
  double rotation = 0;  ///< Degrees, anticlockwise.
  bool background = false;
  bool annotation = false;
  bool on_screen = true;
  bool on_print = true;
};

class Stamper final : public Entity {
 public:
  ~Stamper() override;

  /// The font of text stamps without a font of their own in `document`: the standard Helvetica, made there once.
  VEZ_Font DefaultFont(Document& document);

  StampSettings settings;
  int owners = 1;

 private:
  std::unordered_map<std::uint32_t, VEZ_Font> default_fonts_;  ///< By document handle.
};

template <>
struct HandleTraits<VEZ_Stamper> {
  using Entity = Stamper;
  static constexpr Kind kKind = Kind::kStamper;
  static constexpr const char* kName = "stamper";
};

/// A stamp's form, kept, in the destination document, and the box of its content in the form's space.
struct StampForm {
  StampForm() = default;
  StampForm(const StampForm&) = delete;
  StampForm& operator=(const StampForm&) = delete;
  ~StampForm();

  pdf_obj* form = nullptr;
  fz_rect box{};
  /// The form's box scaled by this is the size that a font size of 1 gives (text); 1 for images and pages.
  double unit = 1;
};

/// The forms of the three kinds of stamp, made in `document`; a source of another document is copied into it.
void MakeTextForm(Document& document, const StampSettings& settings, VEZ_Font font, const std::u16string& text,
                  StampForm& out);
void MakeImageForm(Document& document, pdf_obj* image, StampForm& out);
void MakePageForm(Document& document, Document& source, pdf_obj* page, StampForm& out);

/// Where the form goes on a page of `page_box` (user space, after /Rotate is undone): the matrix that maps the
/// form's space there. Fails for a size that gives nothing to see.
fz_matrix PlaceStamp(const StampSettings& settings, const StampForm& form, fz_rect page_box, int quarter_turns);

/// Draws `form` on the pages whose dictionaries are `pages`, each at its matrix.
void DrawStamp(Document& document, const StampSettings& settings, const StampForm& form,
               const std::vector<pdf_obj*>& pages, const std::vector<fz_matrix>& placements);

bool PageHasStamps(pdf_obj* page);
void DeletePageStamps(Document& document, pdf_obj* page);

}  // namespace quire::engine
