// What colour spaces, shadings and pattern colours are over: an object of a document, a device space of none, or
// nothing at all.
#pragma once

#include <cstdint>
#include <string>

#include "engine/colors/colors.h"
#include "engine/core/handles.h"

namespace quire::engine {

class OverObject : public Entity {
 public:
  OverObject(std::uint32_t document, pdf_obj* obj) : document(document), obj(pdf_keep_obj(Context(), obj)) {}
  ~OverObject() override { pdf_drop_obj(Context(), obj); }

  /// The object, null for one over nothing; fails once its document has gone.
  pdf_obj* Object() const {
    if (document) Alive(document);
    return obj;
  }
  /// The object, which must be there; `what` names the entity in the failure.
  pdf_obj* Held(const char* what) const {
    if (!obj) throw Failure(std::string("the ") + what + " is over no object");
    return Object();
  }
  /// Makes this over what `other` is over.
  void Take(const OverObject& other) {
    pdf_obj* kept = pdf_keep_obj(Context(), other.obj);
    pdf_drop_obj(Context(), obj);
    obj = kept;
    document = other.document;
  }

  std::uint32_t document;  ///< 0 for a device or pattern space, and for what is over nothing.
  pdf_obj* obj;            ///< Kept; null for what is over nothing.
};

}  // namespace quire::engine
