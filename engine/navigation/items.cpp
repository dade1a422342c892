// The handles of the four kinds, the same one for the same object, and the catalog that their files start from.
#include <memory>
#include <unordered_map>

#include "engine/navigation/navigation.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

/// A document's tables of the four kinds, by the handle of the object that each is over. It goes with its
/// document, and its tables with it.
class Index final : public Entity {
 public:
  explicit Index(Document& document) { owner = document.handle; }
  std::unordered_map<std::uint32_t, std::uint32_t> tables[4];
};

/// The index of each document that has one, by the document's handle. A document that has gone leaves its number
/// here, which is never given again.
std::unordered_map<std::uint32_t, std::uint32_t>& Indices() {
  static std::unordered_map<std::uint32_t, std::uint32_t> indices;
  return indices;
}

struct IndexHandle {
  std::uint32_t id;
};

}  // namespace

template <>
struct HandleTraits<IndexHandle> {
  using Entity = Index;
  static constexpr Kind kKind = Kind::kNavigationIndex;
  static constexpr const char* kName = "navigation index";
};

namespace {

Index& IndexOf(Document& document) {
  auto& indices = Indices();
  if (const auto found = indices.find(document.handle); found != indices.end()) {
    if (TheHandles().Contains(found->second, Kind::kNavigationIndex)) return Lookup(IndexHandle{found->second});
  }
  const IndexHandle made = Register<IndexHandle>(std::make_unique<Index>(document));
  indices[document.handle] = made.id;
  return Lookup(made);
}

template <typename Handle, int table>
Handle Remembered(Document& document, pdf_obj* obj) {
  if (!obj) return {};
  const VEZ_Obj object = HandleOf(document, obj);
  auto& map = IndexOf(document).tables[table];
  if (const auto found = map.find(object.id); found != map.end()) {
    if (TheHandles().Contains(found->second, HandleTraits<Handle>::kKind)) return Handle{found->second};
  }
  const Handle made = Register<Handle>(std::make_unique<typename HandleTraits<Handle>::Entity>(document, object));
  map[object.id] = made.id;
  return made;
}

}  // namespace

VEZ_Action ActionHandleOf(Document& document, pdf_obj* action_dict) {
  return Remembered<VEZ_Action, 0>(document, action_dict);
}

pdf_obj* ActionDictOf(VEZ_Action action) { return action.id ? Lookup(action).Obj() : nullptr; }

VEZ_Destination DestinationHandleOf(Document& document, pdf_obj* dest) {
  return Remembered<VEZ_Destination, 1>(document, dest);
}

VEZ_Bookmark BookmarkHandleOf(Document& document, pdf_obj* item) { return Remembered<VEZ_Bookmark, 2>(document, item); }

VEZ_FileSpec FileSpecHandleOf(Document& document, pdf_obj* spec) { return Remembered<VEZ_FileSpec, 3>(document, spec); }

pdf_obj* Catalog(Document& document) {
  pdf_obj* catalog =
      Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, pdf_trailer(ctx, document.pdf), PDF_NAME(Root)); });
  if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, catalog); })) throw Failure("the document has no catalog");
  return catalog;
}

}  // namespace quire::engine
