// Optional-content contexts: the on or off of each of a document's layers, kept apart from the document, which
// a rendering applies for as long as it runs.
#include "engine/render/optional_content.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"

namespace quire::engine {
namespace {

class OcgContext final : public Entity {
 public:
  struct Layer {
    std::string name;
    bool on = false;
  };

  /// The handle of its document, which it does not own: it fails once the document has closed.
  std::uint32_t document = 0;
  /// By MuPDF's layer index, which stays as it is for the document's life.
  std::vector<Layer> layers;
};

}  // namespace

template <>
struct HandleTraits<VEZ_OCGContext> {
  using Entity = OcgContext;
  static constexpr Kind kKind = Kind::kOCGContext;
  static constexpr const char* kName = "OCG context";
};

namespace {

/// A layer's name as MuPDF gives it, in UTF-8, from the narrow text of the caller.
std::string NameOf(const char* layer_name) { return Utf8(FromNarrow(layer_name ? layer_name : "")); }

Failure NoLayer(const std::string& name) { return Failure("the document has no layer named '" + name + "'"); }

/// Turns each of the first `count` layers of `doc` on or off as `states` says.
void Put(pdf_document* doc, const int* states, int count) {
  Mu([&](fz_context* ctx) {
    for (int i = 0; i < count; ++i) pdf_enable_layer(ctx, doc, i, states[i]);
  });
}

}  // namespace

LayerStates::LayerStates(VEZ_OCGContext context, pdf_document* doc) {
  if (!context.id) return;
  const OcgContext& found = Lookup(context);
  if (OpenDocument(VEZ_PDFDoc{found.document}).pdf != doc) throw Failure("the OCG context is of another document");
  const int count = Mu([&](fz_context* ctx) { return pdf_count_layers(ctx, doc); });
  if (count != static_cast<int>(found.layers.size())) {
    throw Failure("the document's layers have changed since its OCG context was made");
  }
  saved_.resize(count);
  int* const saved = saved_.data();
  Mu([&](fz_context* ctx) {
    for (int i = 0; i < count; ++i) saved[i] = pdf_layer_is_enabled(ctx, doc, i);
  });
  std::vector<int> wanted(count);
  for (int i = 0; i < count; ++i) wanted[i] = found.layers[i].on;
  try {
    Put(doc, wanted.data(), count);
  } catch (const Failure&) {
    Put(doc, saved, count);  // Not half of them.
    throw;
  }
  doc_ = doc;
}

LayerStates::~LayerStates() {
  if (!doc_) return;
  try {
    Put(doc_, saved_.data(), static_cast<int>(saved_.size()));
  } catch (const Failure&) {
    // Setting a flag of a layer that exists does not fail; there is nothing more to put back.
  }
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_OCGContextCreate(VEZ_PDFDoc doc, VEZ_OCGContext* out) {
  return Trap(__func__, [&] {
    pdf_document* const pdf = OpenDocument(doc).pdf;
    auto context = std::make_unique<OcgContext>();
    context->document = doc.id;
    const int count = Mu([&](fz_context* ctx) { return pdf_count_layers(ctx, pdf); });
    context->layers.resize(count);
    for (int i = 0; i < count; ++i) {
      const char* name = Mu([&](fz_context* ctx) { return pdf_layer_name(ctx, pdf, i); });
      context->layers[i].name = name ? name : "";
      context->layers[i].on = Mu([&](fz_context* ctx) { return pdf_layer_is_enabled(ctx, pdf, i) != 0; });
    }
    *out = Register<VEZ_OCGContext>(std::move(context));
  });
}

VEZ_Status VEZ_OCGContextSetState(VEZ_OCGContext context, const char* layer_name, VEZ_Bool on) {
  return Trap(__func__, [&] {
    OcgContext& found = Lookup(context);
    OpenDocument(VEZ_PDFDoc{found.document});  // A context of a closed document fails, as it would in use.
    const std::string name = NameOf(layer_name);
    bool any = false;
    for (OcgContext::Layer& layer : found.layers) {
      if (layer.name != name) continue;
      layer.on = on != 0;
      any = true;
    }
    if (!any) throw NoLayer(name);
  });
}

VEZ_Status VEZ_OCGContextDestroy(VEZ_OCGContext context) {
  return Trap(__func__, [&] { Unregister(context); });
}
}  // extern "C"
