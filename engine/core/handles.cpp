#include "engine/core/handles.h"

#include <algorithm>
#include <functional>
#include <string>

namespace quire::engine {

std::uint32_t Handles::Add(Kind kind, std::unique_ptr<Entity> entity) {
  if (next_ == 0) throw Failure("the library has run out of handles");
  const std::uint32_t owner = entity->owner;
  if (owner && !slots_.contains(owner)) throw Failure("its owner is gone");  // Nothing would ever free it.
  const std::uint32_t id = next_;
  if (owner) owned_[owner].push_back(id);
  slots_.emplace(id, Slot{kind, std::move(entity)});
  ++next_;
  return id;
}

Entity& Handles::FindAnew(std::uint32_t id, Kind kind, const char* what) const {
  if (id == 0) throw Failure(std::string("the ") + what + " is null");
  const auto found = slots_.find(id);
  if (found == slots_.end()) throw Failure(std::string("the ") + what + " is gone: closed, or its document was");
  if (found->second.kind != kind) throw Failure(std::string("the handle is no ") + what);
  recent_ = {id, kind, found->second.entity.get()};
  return *found->second.entity;
}

bool Handles::Contains(std::uint32_t id, Kind kind) const {
  const auto found = slots_.find(id);
  return found != slots_.end() && found->second.kind == kind;
}

void Handles::Remove(std::uint32_t id) {
  const auto found = slots_.find(id);
  if (found == slots_.end()) return;
  recent_ = {};  // It may be what goes, or own it.
  // Out of the table before anything is destroyed, so that a destructor that asks the table finds it whole.
  const std::unique_ptr<Entity> entity = std::move(found->second.entity);
  slots_.erase(found);
  if (const std::uint32_t owner = entity->owner) {
    if (const auto siblings = owned_.find(owner); siblings != owned_.end()) std::erase(siblings->second, id);
  }
  // What it owns goes first, newest first and at every depth: a page's entity may lean on its document's.
  if (const auto children = owned_.find(id); children != owned_.end()) {
    const std::vector<std::uint32_t> ids = std::move(children->second);
    owned_.erase(children);
    for (auto child = ids.rbegin(); child != ids.rend(); ++child) Remove(*child);
  }
}

void Handles::Clear() {
  recent_ = {};
  // Newest first: whatever was made from something else goes before it, owned by it or not. What an entity owns
  // goes with it.
  const auto newest_first = [this](bool only_unowned) {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, slot] : slots_) {
      if (!only_unowned || !slot.entity->owner) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
  };
  for (const std::uint32_t id : newest_first(true)) Remove(id);
  for (const std::uint32_t id : newest_first(false)) Remove(id);  // Made by a destructor on the way, if any.
  owned_.clear();
}

Handles& TheHandles() {
  static Handles* const handles = new Handles;  // Lives to the end, after everything that may still ask it.
  return *handles;
}

}  // namespace quire::engine
