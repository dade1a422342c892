// Bookmarks: the items of the document's outline, a tree of dictionaries linked by /First, /Last, /Next, /Prev
// and /Parent, whose /Count says how many descendants an open item shows (negated while it is closed).
//
// Every change keeps the links and the counts right as it goes, touching only the item, its neighbours and those
// of its ancestors whose counts change, so that building an outline takes time in proportion to its size. Every
// walk is cut where a damaged outline comes back to an item that it has seen.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/metadata/metadata.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

/// The dictionary under `key`; null when there is none: the links of an outline lead only to dictionaries.
pdf_obj* DictAt(pdf_obj* dict, pdf_obj* key) {
  return Mu([&](fz_context* ctx) {
    pdf_obj* found = pdf_dict_get(ctx, dict, key);
    return pdf_is_dict(ctx, found) ? found : nullptr;
  });
}

/// Puts `value` under `key`, or takes the key away for a null one.
void Link(pdf_obj* dict, pdf_obj* key, pdf_obj* value) {
  Mu([&](fz_context* ctx) {
    if (value) {
      pdf_dict_put(ctx, dict, key, value);
    } else {
      pdf_dict_del(ctx, dict, key);
    }
  });
}

bool Same(pdf_obj* a, pdf_obj* b) {
  return Mu([&](fz_context* ctx) { return SameObject(ctx, a, b); });
}

pdf_obj* Resolved(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, obj); });
}

int CountOf(pdf_obj* dict) {
  return Mu([&](fz_context* ctx) { return pdf_dict_get_int(ctx, dict, PDF_NAME(Count)); });
}

/// The outline's root, made when `make` is set and there is none; else null then.
pdf_obj* OutlineRoot(Document& document, bool make) {
  pdf_obj* catalog = Catalog(document);
  if (pdf_obj* root = DictAt(catalog, PDF_NAME(Outlines))) return root;
  if (!make) return nullptr;
  const HeldObj made(Mu([&](fz_context* ctx) { return pdf_add_new_dict(ctx, document.pdf, 4); }));
  Mu([&](fz_context* ctx) {
    pdf_dict_put(ctx, made.get(), PDF_NAME(Type), PDF_NAME(Outlines));
    pdf_dict_put(ctx, catalog, PDF_NAME(Outlines), made.get());
  });
  return DictAt(catalog, PDF_NAME(Outlines));
}

bool IsRoot(Document& document, pdf_obj* node) { return Same(node, OutlineRoot(document, false)); }

/// A bookmark's dictionary; fails for the null one and for a dictionary that has gone.
pdf_obj* ItemOf(Bookmark& bookmark) {
  pdf_obj* item = bookmark.Obj();
  if (!IsDict(item)) throw Failure("the bookmark has no dictionary");
  return item;
}

Bookmark& EntityOf(Document& document, pdf_obj* item) { return Lookup(BookmarkHandleOf(document, item)); }

/// The parent in the outline: an item, or the root; null when it is linked to none.
pdf_obj* ParentOf(pdf_obj* item) { return DictAt(item, PDF_NAME(Parent)); }

/// What an item adds to the count of its parent: itself, and what it shows of its descendants when open.
int Shown(pdf_obj* item) {
  const int count = CountOf(item);
  return 1 + (count > 0 ? count : 0);
}

bool IsOpen(Document& document, pdf_obj* item) {
  if (DictAt(item, PDF_NAME(First))) return CountOf(item) > 0;
  return EntityOf(document, item).open_when_leaf;
}

/// Adds `delta` to what `node` shows of its descendants, and on up through the ancestors that show it: an open
/// item passes the change on, a closed one keeps it to itself.
void AddShown(Document& document, pdf_obj* node, int delta) {
  std::unordered_set<pdf_obj*> seen;
  while (node && delta && seen.insert(Resolved(node)).second) {
    const bool root = IsRoot(document, node);
    const int count = CountOf(node);
    const bool open = root || (count != 0 ? count > 0 : EntityOf(document, node).open_when_leaf);
    const int shown = std::max(0, (count < 0 ? -count : count) + delta);
    if (!root && shown == 0) EntityOf(document, node).open_when_leaf = open;
    Mu([&](fz_context* ctx) {
      if (shown == 0 && !root) {
        pdf_dict_del(ctx, node, PDF_NAME(Count));
      } else {
        pdf_dict_put_int(ctx, node, PDF_NAME(Count), open ? shown : -shown);
      }
    });
    if (root || !open) return;
    node = ParentOf(node);
  }
}

/// Takes an item out of the chain of its parent, its descendants with it.
void Unlink(Document& document, pdf_obj* item) {
  pdf_obj* parent = ParentOf(item);
  pdf_obj* prev = DictAt(item, PDF_NAME(Prev));
  pdf_obj* next = DictAt(item, PDF_NAME(Next));
  if (parent) {
    if (prev) {
      Link(prev, PDF_NAME(Next), next);
    } else {
      Link(parent, PDF_NAME(First), next);
    }
    if (next) {
      Link(next, PDF_NAME(Prev), prev);
    } else {
      Link(parent, PDF_NAME(Last), prev);
    }
  }
  Link(item, PDF_NAME(Parent), nullptr);
  Link(item, PDF_NAME(Prev), nullptr);
  Link(item, PDF_NAME(Next), nullptr);
  if (parent) AddShown(document, parent, -Shown(item));
}

/// Links an item under `parent` between `after` and `before`, either of which may be null (the ends).
void Insert(Document& document, pdf_obj* item, pdf_obj* parent, pdf_obj* after, pdf_obj* before) {
  Link(item, PDF_NAME(Parent), parent);
  Link(item, PDF_NAME(Prev), after);
  Link(item, PDF_NAME(Next), before);
  Link(after ? after : parent, after ? PDF_NAME(Next) : PDF_NAME(First), item);
  Link(before ? before : parent, before ? PDF_NAME(Prev) : PDF_NAME(Last), item);
  AddShown(document, parent, Shown(item));
}

/// Whether `candidate` is `item` or one of its ancestors.
bool IsSelfOrAncestor(pdf_obj* candidate, pdf_obj* item) {
  std::unordered_set<pdf_obj*> seen;
  for (pdf_obj* node = item; node && seen.insert(Resolved(node)).second; node = ParentOf(node)) {
    if (Same(node, candidate)) return true;
  }
  return false;
}

/// A new item of the document with that title, linked nowhere yet.
pdf_obj* NewItem(Document& document, VEZ_UString title) {
  const HeldObj text(NewText(TextOf(title)));
  const HeldObj made(Mu([&](fz_context* ctx) { return pdf_add_new_dict(ctx, document.pdf, 6); }));
  return Mu([&](fz_context* ctx) {
    pdf_dict_put(ctx, made.get(), PDF_NAME(Title), text.get());
    return pdf_keep_obj(ctx, made.get());
  });
}

enum class Where { kChild, kNext, kPrev };

/// Links `item` as the last child, the next or the previous sibling of `bookmark`'s item.
void Place(Bookmark& bookmark, pdf_obj* item, Where where) {
  Document& document = bookmark.document;
  pdf_obj* here = ItemOf(bookmark);
  if (IsSelfOrAncestor(item, here)) {
    throw Failure(where == Where::kChild ? "a bookmark cannot become its own descendant"
                                         : "a bookmark cannot become a sibling of itself or of its descendants");
  }
  pdf_obj* parent = where == Where::kChild ? here : ParentOf(here);
  if (!parent) throw Failure("the bookmark is in no outline, so it has no siblings");
  Unlink(document, item);  // One that is in the outline already moves.
  switch (where) {
    case Where::kChild: return Insert(document, item, here, DictAt(here, PDF_NAME(Last)), nullptr);
    case Where::kNext: return Insert(document, item, parent, here, DictAt(here, PDF_NAME(Next)));
    case Where::kPrev: return Insert(document, item, parent, DictAt(here, PDF_NAME(Prev)), here);
  }
}

VEZ_Bookmark AddNew(VEZ_Bookmark bookmark, VEZ_UString title, Where where) {
  Bookmark& at = NonNull(bookmark);
  ItemOf(at);
  const HeldObj item(NewItem(at.document, title));
  Place(at, item.get(), where);
  return BookmarkHandleOf(at.document, item.get());
}

void AddExisting(VEZ_Bookmark bookmark, VEZ_Bookmark other, Where where) {
  Bookmark& at = NonNull(bookmark);
  Bookmark& moved = NonNull(other);
  if (&at.document != &moved.document) throw Failure("the bookmark is of another document");
  Place(at, ItemOf(moved), where);
}

/// A neighbour as a bookmark: the null one at an end, for the root, and where a damaged outline leads back to the
/// item itself or to one of its ancestors.
VEZ_Bookmark Neighbour(VEZ_Bookmark bookmark, pdf_obj* key) {
  Bookmark& at = NonNull(bookmark);
  pdf_obj* here = ItemOf(at);
  pdf_obj* found = DictAt(here, key);
  if (!found || IsRoot(at.document, found)) return {};
  if (key != PDF_NAME(Parent) && IsSelfOrAncestor(found, here)) return {};
  if (key == PDF_NAME(Next) || key == PDF_NAME(Prev)) {
    // A sibling that does not lead back here, or the end of the chain reached again: the chain loops.
    const bool next = key == PDF_NAME(Next);
    pdf_obj* back = DictAt(found, next ? PDF_NAME(Prev) : PDF_NAME(Next));
    pdf_obj* parent = ParentOf(here);
    pdf_obj* end = parent ? DictAt(parent, next ? PDF_NAME(First) : PDF_NAME(Last)) : nullptr;
    if ((back && !Same(back, here)) || (end && Same(end, found))) return {};
  }
  return BookmarkHandleOf(at.document, found);
}

/// Empties an item and its descendants, so that none of them is valid any more. All are found first, and held
/// while the others empty: each dictionary holds the references to the next ones.
void Empty(pdf_obj* item) {
  std::unordered_set<pdf_obj*> seen;
  std::vector<pdf_obj*> found, stack{item};
  const auto drop = [&] {
    for (pdf_obj* node : found) pdf_drop_obj(Context(), node);
  };
  try {
    while (!stack.empty()) {
      pdf_obj* node = stack.back();
      stack.pop_back();
      if (!node || !seen.insert(Resolved(node)).second) continue;
      // Room first, so that the reference kept next has its place.
      if (found.size() == found.capacity()) found.reserve(2 * found.size() + 8);
      found.push_back(Mu([&](fz_context* ctx) { return pdf_keep_obj(ctx, node); }));
      if (node != item) stack.push_back(DictAt(node, PDF_NAME(Next)));
      stack.push_back(DictAt(node, PDF_NAME(First)));
    }
    for (pdf_obj* node : found) {
      Mu([&](fz_context* ctx) {
        while (pdf_dict_len(ctx, node) > 0) pdf_dict_del(ctx, node, pdf_dict_get_key(ctx, node, 0));
      });
    }
  } catch (...) {
    drop();
    throw;
  }
  drop();
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocGetFirstBookmark(VEZ_PDFDoc doc, VEZ_Bookmark* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    pdf_obj* root = OutlineRoot(document, false);
    pdf_obj* first = root ? DictAt(root, PDF_NAME(First)) : nullptr;
    *out = first && !Same(first, root) ? BookmarkHandleOf(document, first) : VEZ_Bookmark{};
  });
}

VEZ_Status VEZ_BookmarkCreate(VEZ_PDFDoc doc, VEZ_UString title, VEZ_Bookmark* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    pdf_obj* root = OutlineRoot(document, true);
    const HeldObj item(NewItem(document, title));
    Insert(document, item.get(), root, DictAt(root, PDF_NAME(Last)), nullptr);
    *out = BookmarkHandleOf(document, item.get());
  });
}

VEZ_Status VEZ_BookmarkCopy(VEZ_Bookmark from, VEZ_Bookmark* to) {
  return Trap(__func__, [&] { *to = CopyOf(from); });
}

VEZ_Status VEZ_BookmarkIsValid(VEZ_Bookmark bookmark, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* item = bookmark.id ? Lookup(bookmark).Obj() : nullptr;
    *out = IsDict(item) && (Get(item, "Title") || Get(item, "Parent") || Get(item, "First"));
  });
}

VEZ_Status VEZ_BookmarkFind(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    const std::u16string wanted = TextOf(title);
    std::unordered_set<pdf_obj*> seen;
    std::vector<pdf_obj*> stack{ItemOf(at)};  // Depth first: a child before the next sibling.
    *out = {};
    while (!stack.empty()) {
      pdf_obj* item = stack.back();
      stack.pop_back();
      if (!item || !seen.insert(Resolved(item)).second) continue;
      if (TextIn(Get(item, "Title")) == wanted) {
        *out = BookmarkHandleOf(at.document, item);
        return;
      }
      stack.push_back(DictAt(item, PDF_NAME(Next)));
      stack.push_back(DictAt(item, PDF_NAME(First)));
    }
  });
}

VEZ_Status VEZ_BookmarkAddNewChild(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = AddNew(bookmark, title, Where::kChild); });
}

VEZ_Status VEZ_BookmarkAddNewNext(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = AddNew(bookmark, title, Where::kNext); });
}

VEZ_Status VEZ_BookmarkAddNewPrev(VEZ_Bookmark bookmark, VEZ_UString title, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = AddNew(bookmark, title, Where::kPrev); });
}

VEZ_Status VEZ_BookmarkAddChild(VEZ_Bookmark bookmark, VEZ_Bookmark other) {
  return Trap(__func__, [&] { AddExisting(bookmark, other, Where::kChild); });
}

VEZ_Status VEZ_BookmarkAddNext(VEZ_Bookmark bookmark, VEZ_Bookmark other) {
  return Trap(__func__, [&] { AddExisting(bookmark, other, Where::kNext); });
}

VEZ_Status VEZ_BookmarkAddPrev(VEZ_Bookmark bookmark, VEZ_Bookmark other) {
  return Trap(__func__, [&] { AddExisting(bookmark, other, Where::kPrev); });
}

VEZ_Status VEZ_BookmarkUnlink(VEZ_Bookmark bookmark) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    Unlink(at.document, ItemOf(at));
  });
}

VEZ_Status VEZ_BookmarkDelete(VEZ_Bookmark bookmark) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    pdf_obj* item = ItemOf(at);
    Unlink(at.document, item);
    Empty(item);
  });
}

VEZ_Status VEZ_BookmarkHasChildren(VEZ_Bookmark bookmark, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = DictAt(ItemOf(NonNull(bookmark)), PDF_NAME(First)) != nullptr; });
}

VEZ_Status VEZ_BookmarkGetNext(VEZ_Bookmark bookmark, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = Neighbour(bookmark, PDF_NAME(Next)); });
}

VEZ_Status VEZ_BookmarkGetPrev(VEZ_Bookmark bookmark, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = Neighbour(bookmark, PDF_NAME(Prev)); });
}

VEZ_Status VEZ_BookmarkGetFirstChild(VEZ_Bookmark bookmark, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = Neighbour(bookmark, PDF_NAME(First)); });
}

VEZ_Status VEZ_BookmarkGetLastChild(VEZ_Bookmark bookmark, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = Neighbour(bookmark, PDF_NAME(Last)); });
}

VEZ_Status VEZ_BookmarkGetParent(VEZ_Bookmark bookmark, VEZ_Bookmark* out) {
  return Trap(__func__, [&] { *out = Neighbour(bookmark, PDF_NAME(Parent)); });
}

VEZ_Status VEZ_BookmarkGetIndent(VEZ_Bookmark bookmark, int32_t* out) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    std::unordered_set<pdf_obj*> seen;
    int32_t depth = 0;
    for (pdf_obj* node = ParentOf(ItemOf(at)); node && !IsRoot(at.document, node) && seen.insert(Resolved(node)).second;
         node = ParentOf(node)) {
      ++depth;
    }
    *out = depth;
  });
}

VEZ_Status VEZ_BookmarkGetOpenCount(VEZ_Bookmark bookmark, int32_t* out) {
  return Trap(__func__, [&] { *out = CountOf(ItemOf(NonNull(bookmark))); });
}

VEZ_Status VEZ_BookmarkIsOpen(VEZ_Bookmark bookmark, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    *out = IsOpen(at.document, ItemOf(at));
  });
}

VEZ_Status VEZ_BookmarkSetOpen(VEZ_Bookmark bookmark, VEZ_Bool open) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    pdf_obj* item = ItemOf(at);
    if (!DictAt(item, PDF_NAME(First))) {
      at.open_when_leaf = open != 0;
      return;
    }
    const int count = CountOf(item);
    if ((count > 0) == (open != 0)) return;
    const int shown = count < 0 ? -count : count;
    Mu([&](fz_context* ctx) { pdf_dict_put_int(ctx, item, PDF_NAME(Count), open ? shown : -shown); });
    if (pdf_obj* parent = ParentOf(item)) AddShown(at.document, parent, open ? shown : -shown);
  });
}

VEZ_Status VEZ_BookmarkGetTitle(VEZ_Bookmark bookmark, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(TextIn(Get(ItemOf(NonNull(bookmark)), "Title"))); });
}

VEZ_Status VEZ_BookmarkGetTitleObj(VEZ_Bookmark bookmark, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    *out = HandleOf(at.document, Get(ItemOf(at), "Title"));
  });
}

VEZ_Status VEZ_BookmarkSetTitle(VEZ_Bookmark bookmark, VEZ_UString title) {
  return Trap(__func__, [&] {
    pdf_obj* item = ItemOf(NonNull(bookmark));
    pdf_obj* text = NewText(TextOf(title));
    Mu([&](fz_context* ctx) { pdf_dict_put_drop(ctx, item, PDF_NAME(Title), text); });
  });
}

VEZ_Status VEZ_BookmarkGetAction(VEZ_Bookmark bookmark, VEZ_Action* out) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    pdf_obj* item = ItemOf(at);
    if (pdf_obj* action = DictAt(item, PDF_NAME(A))) {
      *out = ActionHandleOf(at.document, action);
      return;
    }
    pdf_obj* dest = Get(item, "Dest");
    if (!dest) {
      *out = {};
      return;
    }
    // A bare destination becomes the go-to action that means the same, so that the action stays the item's.
    const HeldObj made(Mu([&](fz_context* ctx) { return pdf_add_new_dict(ctx, at.document.pdf, 3); }));
    Mu([&](fz_context* ctx) {
      pdf_dict_put(ctx, made.get(), PDF_NAME(Type), PDF_NAME(Action));
      pdf_dict_put(ctx, made.get(), PDF_NAME(S), PDF_NAME(GoTo));
      pdf_dict_put(ctx, made.get(), PDF_NAME(D), dest);
      pdf_dict_put(ctx, item, PDF_NAME(A), made.get());
      pdf_dict_del(ctx, item, PDF_NAME(Dest));
    });
    *out = ActionHandleOf(at.document, made.get());
  });
}

VEZ_Status VEZ_BookmarkSetAction(VEZ_Bookmark bookmark, VEZ_Action action) {
  return Trap(__func__, [&] {
    Bookmark& at = NonNull(bookmark);
    Action& given = NonNull(action);
    if (&given.document != &at.document) throw Failure("the action is of another document");
    pdf_obj* item = ItemOf(at);
    pdf_obj* dict = given.Obj();
    if (!IsDict(dict)) throw Failure("the action has no dictionary");
    Mu([&](fz_context* ctx) {
      if (pdf_is_indirect(ctx, dict)) {
        pdf_dict_put(ctx, item, PDF_NAME(A), dict);
      } else {  // Another object's own dictionary: this item gets one of its own.
        pdf_dict_put_drop(ctx, item, PDF_NAME(A), pdf_deep_copy_obj(ctx, dict));
      }
      pdf_dict_del(ctx, item, PDF_NAME(Dest));
    });
  });
}

VEZ_Status VEZ_BookmarkRemoveAction(VEZ_Bookmark bookmark) {
  return Trap(__func__, [&] {
    pdf_obj* item = ItemOf(NonNull(bookmark));
    Mu([&](fz_context* ctx) {
      pdf_dict_del(ctx, item, PDF_NAME(A));
      pdf_dict_del(ctx, item, PDF_NAME(Dest));
    });
  });
}

VEZ_Status VEZ_BookmarkGetFlags(VEZ_Bookmark bookmark, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* item = ItemOf(NonNull(bookmark));
    *out = Mu([&](fz_context* ctx) { return pdf_dict_get_int(ctx, item, PDF_NAME(F)); });
  });
}

VEZ_Status VEZ_BookmarkSetFlags(VEZ_Bookmark bookmark, int32_t flags) {
  return Trap(__func__, [&] {
    pdf_obj* item = ItemOf(NonNull(bookmark));
    Mu([&](fz_context* ctx) {
      if (flags) {
        pdf_dict_put_int(ctx, item, PDF_NAME(F), flags);
      } else {
        pdf_dict_del(ctx, item, PDF_NAME(F));
      }
    });
  });
}

VEZ_Status VEZ_BookmarkGetColor(VEZ_Bookmark bookmark, double* r, double* g, double* b) {
  return Trap(__func__, [&] {
    pdf_obj* item = ItemOf(NonNull(bookmark));
    double rgb[3] = {0, 0, 0};
    Mu([&](fz_context* ctx) {
      pdf_obj* color = pdf_dict_get(ctx, item, PDF_NAME(C));
      if (pdf_is_array(ctx, color) && pdf_array_len(ctx, color) == 3) {
        for (int i = 0; i < 3; ++i) rgb[i] = NumberOf(ctx, pdf_array_get(ctx, color, i));
      }
    });
    *r = rgb[0];
    *g = rgb[1];
    *b = rgb[2];
  });
}

VEZ_Status VEZ_BookmarkSetColor(VEZ_Bookmark bookmark, double r, double g, double b) {
  return Trap(__func__, [&] {
    pdf_obj* item = ItemOf(NonNull(bookmark));
    for (const double c : {r, g, b}) {
      if (!(c >= 0 && c <= 1)) throw Failure("colour components run from 0 to 1");
    }
    Mu([&](fz_context* ctx) {
      if (r == 0 && g == 0 && b == 0) return pdf_dict_del(ctx, item, PDF_NAME(C));  // Black is the default.
      pdf_obj* color = pdf_dict_put_array(ctx, item, PDF_NAME(C), 3);
      pdf_array_push_real(ctx, color, r);
      pdf_array_push_real(ctx, color, g);
      pdf_array_push_real(ctx, color, b);
    });
  });
}

VEZ_Status VEZ_BookmarkGetSDFObj(VEZ_Bookmark bookmark, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = NonNull(bookmark).obj; });
}

}  // extern "C"
