// Navigation: destinations, actions, bookmarks and file specifications, each an entity over one object of a
// document, and what their files share.
//
// Each holds its object as the document's object handle, and resolves it for every call, as annotations do: MuPDF
// may replace an object that it has loaded, so a pointer into one would not stay the document's. The same object
// asked for twice has the same handle of each kind.
#pragma once

#include <cstdint>

#include "engine/documents/model.h"
#include "vez/navigation.h"

namespace quire::engine {

/// What the four kinds hold: an object of a document.
class NavigationItem : public Entity {
 public:
  NavigationItem(Document& document, VEZ_Obj obj) : document(document), obj(obj) { owner = document.handle; }

  Document& document;
  VEZ_Obj obj;

  pdf_obj* Obj() const { return ObjOf(obj); }
};

class Destination final : public NavigationItem {
  using NavigationItem::NavigationItem;
};
class Action final : public NavigationItem {
  using NavigationItem::NavigationItem;
};
class Bookmark final : public NavigationItem {
 public:
  using NavigationItem::NavigationItem;
  /// Whether it shows its children when it first has some: PDF keeps no open state for an item without them.
  bool open_when_leaf = true;
};
class FileSpec final : public NavigationItem {
  using NavigationItem::NavigationItem;
};

template <>
struct HandleTraits<VEZ_Destination> {
  using Entity = Destination;
  static constexpr Kind kKind = Kind::kDestination;
  static constexpr const char* kName = "destination";
};
template <>
struct HandleTraits<VEZ_Action> {
  using Entity = Action;
  static constexpr Kind kKind = Kind::kAction;
  static constexpr const char* kName = "action";
};
template <>
struct HandleTraits<VEZ_Bookmark> {
  using Entity = Bookmark;
  static constexpr Kind kKind = Kind::kBookmark;
  static constexpr const char* kName = "bookmark";
};
template <>
struct HandleTraits<VEZ_FileSpec> {
  using Entity = FileSpec;
  static constexpr Kind kKind = Kind::kFileSpec;
  static constexpr const char* kName = "file specification";
};

/// The action over `action_dict`, the same handle each time; the null action for a null `action_dict`.
VEZ_Action ActionHandleOf(Document& document, pdf_obj* action_dict);
/// The dictionary of an action; null for the null action.
pdf_obj* ActionDictOf(VEZ_Action action);

/// The same for the other kinds.
VEZ_Destination DestinationHandleOf(Document& document, pdf_obj* dest);
VEZ_Bookmark BookmarkHandleOf(Document& document, pdf_obj* item);
VEZ_FileSpec FileSpecHandleOf(Document& document, pdf_obj* spec);

/// The explicit destination array that `dest` stands for: itself, the /D of a dictionary, or what a name or
/// string resolves to among the document's named destinations; null when it stands for none. Bounded: a chain of
/// names that loops ends.
pdf_obj* ExplicitDest(Document& document, pdf_obj* dest);

}  // namespace quire::engine
