#include "engine/core/handles.h"

#include <string>

namespace quire::engine {

std::uint32_t Handles::Add(Kind kind, std::unique_ptr<Entity> entity) {
  if (next_ == 0) throw Failure("the library has run out of handles");
  const std::uint32_t id = next_;
  const std::uint32_t owner = entity->owner;
  if (owner) owned_[owner].push_back(id);
  slots_.emplace(id, Slot{kind, std::move(entity)});
  ++next_;
  return id;
}

Entity& Handles::Find(std::uint32_t id, Kind kind, const char* what) const {
  if (id == 0) throw Failure(std::string("the ") + what + " is null");
  const auto found = slots_.find(id);
  if (found == slots_.end()) throw Failure(std::string("the ") + what + " is gone, with its document or by itself");
  if (found->second.kind != kind) throw Failure(std::string("the handle is no ") + what);
  return *found->second.entity;
}

bool Handles::Contains(std::uint32_t id, Kind kind) const {
  const auto found = slots_.find(id);
  return found != slots_.end() && found->second.kind == kind;
}

void Handles::Remove(std::uint32_t id) {
  const auto found = slots_.find(id);
  if (found == slots_.end()) return;
  if (const std::uint32_t owner = found->second.entity->owner) {
    if (const auto siblings = owned_.find(owner); siblings != owned_.end()) std::erase(siblings->second, id);
  }
  // What it owns goes first: a page's entity may lean on its document's.
  if (const auto children = owned_.find(id); children != owned_.end()) {
    const std::vector<std::uint32_t> ids = std::move(children->second);
    owned_.erase(children);
    for (const std::uint32_t child : ids) slots_.erase(child);
  }
  slots_.erase(id);
}

void Handles::Clear() {
  std::vector<std::uint32_t> owners;
  for (const auto& [id, slot] : slots_) {
    if (!slot.entity->owner) owners.push_back(id);
  }
  for (const std::uint32_t id : owners) Remove(id);
  slots_.clear();
  owned_.clear();
}

Handles& TheHandles() {
  static Handles* const handles = new Handles;  // Lives to the end, after everything that may still ask it.
  return *handles;
}

}  // namespace quire::engine
