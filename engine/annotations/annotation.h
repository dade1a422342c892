// Annotations: an entity over an annotation dictionary of a document, and what their files share.
//
// An annotation holds its dictionary as the document's object, an indirect reference, and resolves it for each
// call: MuPDF may replace an object that it has loaded by a copy (it does so whenever it draws an annotation that
// has no appearance), so a pointer into it would not stay the document's. For the same reason a page's direct
// annotation dictionary becomes an indirect object when it is first asked for, as PDF 2.0 has them anyway.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/documents/model.h"
#include "vez/annotations.h"

namespace quire::engine {

class Annotation final : public Entity {
 public:
  Annotation(Document& document, VEZ_Obj dict) : document(document), dict(dict) { owner = document.handle; }

  Document& document;
  /// The document's object: an indirect reference, but for a direct dictionary that no page lists, until it is
  /// put on one.
  VEZ_Obj dict;
  /// Made by `CreateAnnot` and put on no page since, so that putting it on one needs no search of the pages. (A
  /// script that lists its dictionary on a page through the low-level objects meanwhile does so at its own risk.)
  bool unlisted = false;

  pdf_obj* Dict() const { return ObjOf(dict); }
};

template <>
struct HandleTraits<VEZ_Annot> {
  using Entity = Annotation;
  static constexpr Kind kKind = Kind::kAnnot;
  static constexpr const char* kName = "annotation";
};
/// The annotation over `dict`, the same handle each time; the null annotation for a null `dict`, or for a direct
/// object that is no dictionary.
VEZ_Annot AnnotHandleOf(Document& document, pdf_obj* dict);

/// A new annotation of a type in the document, on no page yet: what `VEZ_AnnotCreate` makes.
VEZ_Annot CreateAnnot(VEZ_SDFDoc doc, std::int32_t type, const VEZ_Rect* rect);

/// The key of an annotation's dictionary in its document's table: its number, or the address of a direct one.
std::uintptr_t AnnotKey(pdf_obj* dict);
/// Makes the annotation's dictionary an indirect object if it is not one yet, in the page's /Annots that lists it.
void Anchor(VEZ_Annot annot);
/// Makes item `index` of a page's /Annots an indirect object if it is a direct dictionary, and answers the item.
pdf_obj* Anchored(fz_context* ctx, pdf_document* pdf, pdf_obj* annots, int index);

/// Where `dict` stands in the array `annots`; -1 when it is not there.
int IndexIn(fz_context* ctx, pdf_obj* annots, pdf_obj* dict);
/// The page whose /Annots lists `dict`: the one that its /P names if that page lists it, else the first in the page
/// tree that does; null when none does.
pdf_obj* PageListing(fz_context* ctx, pdf_document* pdf, pdf_obj* dict);
/// Takes `dict` off the page, its pop-up with it, and forgets the page in its /P; answers whether the page listed it.
bool Unlist(fz_context* ctx, pdf_obj* page, pdf_obj* dict);

/// A border as /BS describes it (a style of the `VEZ_e_solid` family, a width, dashes), with the corner radii that
/// only the older /Border array has.
struct Border {
  std::int32_t style = VEZ_e_solid;
  double width = 1;
  std::vector<double> dash{3};
  double h_radius = 0;
  double v_radius = 0;
};
/// The border of /BS, over that of /Border but for the corners; solid, of width 1, when neither says.
Border BorderOf(pdf_obj* dict);

/// The rectangle of /Rect, its corners in order; fails without one.
VEZ_Rect RectOfAnnot(pdf_obj* dict);
/// Writes /Rect, its corners in order.
void PutRect(pdf_obj* dict, const VEZ_Rect& rect);
VEZ_Rect Normalized(const VEZ_Rect& rect);

/// The /Subtype of a type; null for `VEZ_e_Unknown` and what is no type.
const char* SubtypeName(std::int32_t type);
/// The type of a dictionary's /Subtype: `VEZ_e_Unknown` for one that no type has.
std::int32_t TypeOf(fz_context* ctx, pdf_obj* dict);

/// Has MuPDF make the normal appearance of the annotation anew, as other viewers draw it; fails with the reason
/// when it cannot.
void Synthesise(VEZ_Annot annot);

/// Whether the types' appearances are drawn here rather than by MuPDF, and the drawing of them: a stream of the
/// document in /AP /N, over /Rect.
bool DrawnHere(std::int32_t type);
void DrawHere(Annotation& annotation, std::int32_t type);

/// The entry `key` of the annotation's dictionary; a text entry as text (empty when missing); writing one.
pdf_obj* EntryOf(VEZ_Annot annot, const char* key);
std::u16string TextEntry(VEZ_Annot annot, const char* key);
void PutText(VEZ_Annot annot, const char* key, VEZ_UString text);
/// A date entry, attached to its string; a date that is not valid when there is none, or only text that is no date
/// (readers take any text there).
VEZ_Date DateEntry(VEZ_Annot annot, const char* key);
/// Writes `components` colorants of `color` under `key` (1, 3 or 4), or takes the entry away for 0.
void PutColorEntry(VEZ_Annot annot, pdf_obj* key, const VEZ_ColorPt* color, std::int32_t components);
/// Fails unless the annotation is of one of `types`, naming it `kind`.
void NeedType(VEZ_Annot annot, std::span<const std::int32_t> types, const char* kind);
/// Makes `popup` the pop-up of `parent`, both ways: /Popup of the one, /Parent of the other.
void LinkPopup(VEZ_Annot parent, VEZ_Annot popup);

/// Fails unless the annotation and the page belong to one document.
void SameDocument(const Annotation& annotation, const Page& page);

}  // namespace quire::engine
