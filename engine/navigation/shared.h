// What the files of navigation share; the view preferences use its destinations too.
#pragma once

#include <string>

#include "engine/navigation/navigation.h"

namespace quire::engine {

/// The document's catalog; fails when it has none.
pdf_obj* Catalog(Document& document);

/// The value under `key` in the name tree at `root`; null when it has none. Bounded, and cut where it loops.
pdf_obj* NameTreeLookup(pdf_obj* root, const std::string& key);
/// Puts `value` under `key` in the catalog's name tree `tree` ("Dests", "EmbeddedFiles"), made when missing,
/// replacing what the key held.
void NameTreeInsert(Document& document, const char* tree, const std::string& key, pdf_obj* value);
/// The destination named `key`: in the catalog's /Dests, else in its /Names /Dests; null when neither has it.
pdf_obj* NamedDest(Document& document, const std::string& key);

/// The entity of a handle that must not be null: `what` says what it is in the failure.
template <typename Handle>
typename HandleTraits<Handle>::Entity& NonNull(Handle handle) {
  if (!handle.id) throw Failure(std::string("the ") + HandleTraits<Handle>::kName + " is null");
  return Lookup(handle);
}

/// A copy of a handle: itself, once it is known to name a live entity of its kind; the null one copies as it is.
template <typename Handle>
Handle CopyOf(Handle handle) {
  if (handle.id) Lookup(handle);
  return handle;
}

/// The page of a handle, which must have a dictionary.
Page& PageOf(VEZ_Page page);

}  // namespace quire::engine
