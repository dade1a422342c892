// Writers' resources: what an element names, copied into the resources of what is written under a name that is
// free there, once; from another document with the layers that it belongs to.
#include <string>
#include <tuple>

#include "engine/content/writing.h"

namespace quire::engine::content {
namespace {

// Gives a PDF object that an element refers to a name in the resources being written, and returns
// that name. Use leads: it looks in names_, then tries the name the object already has, and only
// then copies it through InTarget, registers its layers through Layers and enters it under a free
// name. names_, grafts_ and counter_ last as long as the Writing, so later elements share earlier
// copies and names. The key is the object number for a reference, and the address for a direct
// object, which has no number.
std::uintptr_t KeyOf(pdf_obj* obj) {
  const int number = Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, obj) ? pdf_to_num(ctx, obj) : 0; });
  return number ? static_cast<std::uintptr_t>(number) : reinterpret_cast<std::uintptr_t>(obj);
}

}  // namespace

// Numbers mean something only within one document, so both objects must belong to the same one.
// Two direct objects with equal content still count as different.
bool Same(pdf_obj* a, pdf_obj* b) {
  if (a == b) return true;
  return Mu([&](fz_context* ctx) {
    return pdf_is_indirect(ctx, a) && pdf_is_indirect(ctx, b) && pdf_to_num(ctx, a) == pdf_to_num(ctx, b);
  });
}

// Each branch returns a reference that the caller owns; Use adopts it.
pdf_obj* Writing::InTarget(const Element& element, pdf_obj* obj) {
  pdf_document* source = element.document->pdf;
  if (source == document.pdf) {
    return Mu([&](fz_context* ctx) {
      return pdf_is_indirect(ctx, obj) ? pdf_keep_obj(ctx, obj) : pdf_deep_copy_obj(ctx, obj);
    });
  }
  // One map for each source document, made on first use: it remembers what was copied, so a font
  // that two resources share arrives once.
  pdf_graft_map*& map = grafts_[source];
  pdf_document* target_pdf = document.pdf;
  if (!map) map = Mu([&](fz_context* ctx) { return pdf_new_graft_map(ctx, target_pdf); });
  pdf_graft_map* graft = map;
  return Mu([&](fz_context* ctx) { return pdf_graft_mapped_object(ctx, graft, obj); });
}

/// Layers copied from another document join this one's, on or off as they were there.
void Writing::Layers(pdf_document* source, pdf_obj* from, pdf_obj* copied) {
  pdf_document* pdf = document.pdf;
  Mu([&](fz_context* ctx) {
    const auto add = [&](pdf_obj* ocg, pdf_obj* original) {
      if (!pdf_name_eq(ctx, pdf_dict_get(ctx, ocg, PDF_NAME(Type)), PDF_NAME(OCG))) return;
      pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root));
      pdf_obj* properties = pdf_dict_get(ctx, root, PDF_NAME(OCProperties));
      if (!pdf_is_dict(ctx, properties)) properties = pdf_dict_put_dict(ctx, root, PDF_NAME(OCProperties), 2);
      pdf_obj* all = pdf_dict_get(ctx, properties, PDF_NAME(OCGs));
      if (!pdf_is_array(ctx, all)) all = pdf_dict_put_array(ctx, properties, PDF_NAME(OCGs), 2);
      for (int i = 0, n = pdf_array_len(ctx, all); i < n; ++i) {
        if (pdf_objcmp(ctx, pdf_array_get(ctx, all, i), ocg) == 0) return;  // Known already.
      }
      pdf_array_push(ctx, all, ocg);
      pdf_obj* config = pdf_dict_get(ctx, properties, PDF_NAME(D));
      if (!pdf_is_dict(ctx, config)) config = pdf_dict_put_dict(ctx, properties, PDF_NAME(D), 2);
      // Asked of the source with the original object, since that document's configuration says
      // whether the layer is hidden.
      if (pdf_is_ocg_hidden(ctx, source, nullptr, "View", original)) {
        pdf_obj* off = pdf_dict_get(ctx, config, PDF_NAME(OFF));
        if (!pdf_is_array(ctx, off)) off = pdf_dict_put_array(ctx, config, PDF_NAME(OFF), 2);
        pdf_array_push(ctx, off, ocg);
      }
    };
    add(copied, from);
    // A membership dictionary: the layers that it names.
    pdf_obj* named = pdf_dict_get(ctx, copied, PDF_NAME(OCGs));
    // The copy keeps the order of the array, so index i means the same layer in both.
    pdf_obj* originals = pdf_dict_get(ctx, from, PDF_NAME(OCGs));
    if (pdf_is_array(ctx, named)) {
      for (int i = 0, n = pdf_array_len(ctx, named); i < n; ++i)
        add(pdf_array_get(ctx, named, i), pdf_array_get(ctx, originals, i));
    } else if (named) {
      add(named, originals);
    }
  });
}

std::string Writing::Use(pdf_obj* category, const Element& element, pdf_obj* obj, const std::string& preferred,
                         const char* prefix) {
  if (!obj) {
    if (preferred.empty()) throw Failure(std::string("the element uses a resource that it does not have: ") + prefix);
    return preferred;  // A name that needs no resource.
  }
  const auto key = std::make_tuple(category, element.document->pdf, KeyOf(obj));
  // The first name wins: an object entered as F1 is F1 again, even when F2 is preferred later.
  if (const auto found = names_.find(key); found != names_.end()) return found->second;
  pdf_obj* all = resources.get();
  if (!preferred.empty() && element.document->pdf == document.pdf) {
    // Read from these resources: the name already says it.
    pdf_obj* there =
        Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, pdf_dict_get(ctx, all, category), preferred.c_str()); });
    if (there && Same(there, obj)) return names_[key] = preferred;
  }
  const Ref target = Ref::Adopt(InTarget(element, obj));
  if (element.document->pdf != document.pdf) {
    // The category is compared by address, here and in the key, so it must be a PDF_NAME constant.
    if (category == PDF_NAME(Properties)) Layers(element.document->pdf, obj, target.get());
    if (category == PDF_NAME(XObject)) {  // An image or form in a layer of its own.
      pdf_obj* copied = target.get();
      pdf_obj* layer = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, obj, PDF_NAME(OC)); });
      pdf_obj* copied_layer = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, copied, PDF_NAME(OC)); });
      if (layer && copied_layer) Layers(element.document->pdf, layer, copied_layer);
    }
  }
  pdf_obj* dict = Mu([&](fz_context* ctx) {
    pdf_obj* d = pdf_dict_get(ctx, all, category);
    if (!pdf_is_dict(ctx, d)) d = pdf_dict_put_dict(ctx, all, category, 4);
    return d;
  });
  std::string name = preferred.empty() ? prefix + std::to_string(++counter_) : preferred;
  for (;;) {
    pdf_obj* there = Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, dict, name.c_str()); });
    if (!there) {
      Mu([&](fz_context* ctx) { pdf_dict_puts(ctx, dict, name.c_str(), target.get()); });
      break;
    }
    if (Same(there, target.get())) break;
    // Built from the base again, so that suffixes do not pile up: with counter_ at 0 and F1 taken
    // by another object, F1_1 is tried, then F1_2. counter_ only grows, so no name is tried twice.
    name = (preferred.empty() ? std::string(prefix) : preferred) + "_" + std::to_string(++counter_);
  }
  // Remembered only once the entry is in place, so a failure above leaves no name without its
  // resource.
  names_[key] = name;
  return name;
}

}  // namespace quire::engine::content
