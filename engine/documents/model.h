// Documents and what they own: objects and pages, each with a handle of its own that goes with the document.
//
// The same thing asked for twice has the same handle, so a loop over a document's pages and objects runs in flat
// memory: a document keeps one handle per object (by its number, or its address for a direct object) and per page.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/handles.h"
#include "vez/objects.h"
#include "vez/pages.h"

namespace quire::engine {

class Document final : public Entity {
 public:
  explicit Document(pdf_document* pdf, std::string path = {}) : pdf(pdf), path(std::move(path)) {}
  ~Document() override;

  pdf_document* const pdf;  ///< Owned.
  std::string path;         ///< The file it was opened from or last saved to; empty for a new one.
  std::uint32_t handle = 0;
  /// Encrypted, and no password has opened it yet: nothing of it can be read.
  bool locked = false;
  /// The password that opened it, for reading what a save wrote back in (to linearise it).
  std::string password;
  /// A security handler that it owns, which the next save encrypts with when `security_changed`; 0 for none.
  std::uint32_t security = 0;
  /// The next save sets the encryption anew: `security`'s, or none.
  bool security_changed = false;
  /// How many times its lock is held.
  int locks = 0;

  /// Handles of what it owns, by key: an object's number, or the address of a direct object (or of a page
  /// dictionary that is one). Direct objects have a table of their own: MuPDF's names and booleans are small numbers.
  std::unordered_map<std::uintptr_t, std::uint32_t> objects;
  std::unordered_map<std::uintptr_t, std::uint32_t> direct_objects;
  std::unordered_map<std::uintptr_t, std::uint32_t> pages;
  std::unordered_map<std::uintptr_t, std::uint32_t> annots;
};

/// A low-level object. It holds its own reference to the MuPDF object: for an indirect one, the reference, so that
/// it names the same object whatever becomes of the one loaded now.
class Object final : public Entity {
 public:
  Object(Document& document, pdf_obj* obj);
  ~Object() override;

  Document& document;
  pdf_obj* obj;
};

/// A page, over its page dictionary (held as an indirect reference).
class Page final : public Entity {
 public:
  Page(Document& document, pdf_obj* dict);
  ~Page() override;

  /// Its rotation in quarter turns, 0 to 3: /Rotate, inherited, snapped as readers snap it.
  int32_t QuarterTurns() const;
  /// Its index in its document's page tree, from 0; fails for a page that the tree no longer holds.
  int Index() const;

  Document& document;
  pdf_obj* const dict;
};

template <>
struct HandleTraits<VEZ_PDFDoc> {
  using Entity = Document;
  static constexpr Kind kKind = Kind::kDocument;
  static constexpr const char* kName = "document";
};
template <>
struct HandleTraits<VEZ_SDFDoc> : HandleTraits<VEZ_PDFDoc> {};
template <>
struct HandleTraits<VEZ_Obj> {
  using Entity = Object;
  static constexpr Kind kKind = Kind::kObject;
  static constexpr const char* kName = "object";
};
template <>
struct HandleTraits<VEZ_Page> {
  using Entity = Page;
  static constexpr Kind kKind = Kind::kPage;
  static constexpr const char* kName = "page";
};

/// Registers a document that was opened or made: its handle, which owns `pdf` from now on (a failure drops it). One
/// with an `owner`, the handle of what made it for its own use, goes with its owner.
VEZ_PDFDoc AddDocument(pdf_document* pdf, std::string path = {}, std::uint32_t owner = 0);

/// The document of a handle, which must be open for reading: an encrypted one must have been given its password.
Document& OpenDocument(VEZ_PDFDoc doc);
Document& OpenDocument(VEZ_SDFDoc doc);

/// A box of `page`, e_media to e_art, as readers take it, in the page's own space. A missing or unusable media box
/// is US Letter; the crop box defaults to the media box, and the bleed, trim and art boxes to the crop box; each is
/// cut to the media box, and one that the cut leaves empty counts as missing. So it is never empty.
VEZ_Rect EffectiveBox(const Page& page, int32_t which);

/// The handle of `obj` of `document`; the null handle for a null `obj` (which is the null object).
VEZ_Obj HandleOf(Document& document, pdf_obj* obj);
/// The page whose dictionary is `dict`, an indirect object (or, in a damaged page tree, a direct one).
VEZ_Page PageHandleOf(Document& document, pdf_obj* dict);

/// Makes the handle of a direct object name `now`, which has taken its place in the document.
void Rebind(VEZ_Obj handle, pdf_obj* now);

/// The MuPDF object of a handle: null for the null handle, which is the null object.
pdf_obj* ObjOf(VEZ_Obj obj);
/// The document of an object, for operations that make objects in it. Fails for the null object.
Document& DocumentOf(VEZ_Obj obj);

}  // namespace quire::engine
