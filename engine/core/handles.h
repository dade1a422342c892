// The table behind every handle: a 32-bit number, never an address, that names one entity of one kind.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/context.h"

namespace quire::engine {

enum class Kind : std::uint8_t {
  kString,
  kIterator,
  kDocument,
  kObject,
  kPage,
  kAnnot,
  kBorderStyle,
  kColorants,
  kFilter,
  kFilterReader,
  kFilterWriter,
  kPageSet,
  kObjSet,
  kSecurityHandler,
  kSurface,
  kOCGContext,
  kTextSearch,
  kHighlights,
  kTextExtractor,
  kDrawer,
  kFont,
  kFontFiles,
  kColorSpace,
  kShading,
  kPatternColor,
  kImage,
  kElement,
  kElementReader,
  kElementWriter,
  kGState,
  kReading,
  kWriting,
  kDestination,
  kAction,
  kBookmark,
  kFileSpec,
  kNavigationIndex,
  kStamper,
  kElementBuilder,
  kContentReplacer,
  kBuilderWatch,
  kRasterizer,
  kPageDC,
  kDocumentDC,
  kHtmlConverter,
  kWebPageSettings,
  kWebProxy,
  kTocSettings
};

/// What a handle names. One that has an owner (a document) goes when its owner goes.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  std::uint32_t owner = 0;
};

/// Which kind and entity class each C handle type names. Each topic declares those of its own types.
template <typename Handle>
struct HandleTraits;

class Handles {
 public:
  /// Numbers are never given twice, so a stale handle cannot name something new.
  std::uint32_t Add(Kind kind, std::unique_ptr<Entity> entity);
  /// The entity, or a `Failure` that says why there is none: `what` names the kind ("page").
  Entity& Find(std::uint32_t id, Kind kind, const char* what) const {
    if (id == recent_.id && kind == recent_.kind) [[likely]] {  // A loop asks for one thing again and again.
      return *recent_.entity;
    }
    return FindAnew(id, kind, what);
  }
  bool Contains(std::uint32_t id, Kind kind) const;
  /// Also what `id` owns. Harmless when it is gone.
  void Remove(std::uint32_t id);
  /// Everything: the library's end.
  void Clear();

 private:
  struct Slot {
    Kind kind;
    std::unique_ptr<Entity> entity;
  };

  /// The last handle found, until anything goes.
  struct Recent {
    std::uint32_t id = 0;
    Kind kind = Kind::kString;
    Entity* entity = nullptr;
  };

  Entity& FindAnew(std::uint32_t id, Kind kind, const char* what) const;

  mutable Recent recent_;
  std::unordered_map<std::uint32_t, Slot> slots_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> owned_;  ///< By owner.
  std::uint32_t next_ = 1;
};

Handles& TheHandles();

/// The entity that a C handle names, of the entity class that its type names.
template <typename Handle>
typename HandleTraits<Handle>::Entity& Lookup(Handle handle) {
  using Traits = HandleTraits<Handle>;
  return static_cast<typename Traits::Entity&>(TheHandles().Find(handle.id, Traits::kKind, Traits::kName));
}

/// Makes a handle of the type `Handle` for `entity`.
template <typename Handle>
Handle Register(std::unique_ptr<typename HandleTraits<Handle>::Entity> entity) {
  return Handle{TheHandles().Add(HandleTraits<Handle>::kKind, std::move(entity))};
}

/// The end of what `Register` made, with what it owns: the body of a `VEZ_...Destroy`. A null handle, one that is
/// gone already (destroyed, or with its owner) and one of another kind are left alone, so destroying twice is
/// harmless.
template <typename Handle>
void Unregister(Handle handle) {
  if (TheHandles().Contains(handle.id, HandleTraits<Handle>::kKind)) TheHandles().Remove(handle.id);
}

}  // namespace quire::engine
