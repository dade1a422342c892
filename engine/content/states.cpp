// Graphics states that no content of a page holds: what a string of operators leaves.
#include <memory>
#include <string>

#include "engine/content/element.h"
#include "engine/content/reader.h"
#include "engine/documents/support.h"

namespace quire::engine {

using namespace content;

VEZ_GState StateAfter(Document& document, std::string_view operators, pdf_obj* resources) {
  // The operators, then a run of no text: the element that it makes is painted in the state that they leave.
  const std::string content = "BT\n" + std::string(operators) + "\n() Tj ET";
  const HeldBuffer buffer(Mu([&](fz_context* ctx) {
    return fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()), content.size());
  }));
  // A reading of its own keeps the element: it goes with the last holder of the state, or with the document.
  auto reading = std::make_unique<Reading>(document);
  auto level = std::make_unique<Level>();
  level->resources = Ref(resources);
  Start start;
  start.resources = level->resources;
  ParseGlyph(document, buffer.get(), start, level->pool);
  Element* run = nullptr;
  for (std::size_t i = 0; i < level->pool.size(); ++i) {
    if (level->pool[i].type == VEZ_e_text) run = &level->pool[i];
  }
  if (!run) throw Failure("the operators '" + std::string(operators) + "' make no text state");
  reading->levels.push_back(std::move(level));
  auto state = std::make_unique<GStateEntity>(*run);
  state->holders = 1;
  state->reading = TheHandles().Add(Kind::kReading, std::move(reading));
  run->gs_handle = Register<VEZ_GState>(std::move(state)).id;
  return VEZ_GState{run->gs_handle};
}

}  // namespace quire::engine
