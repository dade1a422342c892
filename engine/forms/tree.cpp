// The field tree of a document: walking its fields, renaming one (which may move it), and flattening one into a
// page.
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/iterator.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/forms/access.h"
#include "engine/forms/fields.h"
#include "engine/forms/forms.h"

namespace quire::engine {

using namespace forms;

pdf_obj* FormFields(fz_context* ctx, pdf_document* pdf, bool make) {
  pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root));
  pdf_obj* form = pdf_dict_get(ctx, root, PDF_NAME(AcroForm));
  if (!pdf_is_dict(ctx, form)) {
    if (!make) return nullptr;
    form = pdf_add_new_dict(ctx, pdf, 2);
    pdf_dict_put_drop(ctx, root, PDF_NAME(AcroForm), form);
  }
  pdf_obj* fields = pdf_dict_get(ctx, form, PDF_NAME(Fields));
  if (!pdf_is_array(ctx, fields) && make) fields = pdf_dict_put_array(ctx, form, PDF_NAME(Fields), 4);
  return pdf_is_array(ctx, fields) ? fields : nullptr;
}

namespace {

/// The array that lists `node`: its parent's /Kids, or the form's /Fields.
pdf_obj* ListOf(fz_context* ctx, pdf_document* pdf, pdf_obj* node) {
  pdf_obj* parent = pdf_dict_get(ctx, node, PDF_NAME(Parent));
  return pdf_is_dict(ctx, parent) ? pdf_dict_get(ctx, parent, PDF_NAME(Kids)) : FormFields(ctx, pdf, false);
}

/// Takes `node` out of `list`; answers whether it was there.
bool TakeOut(fz_context* ctx, pdf_obj* list, pdf_obj* node) {
  const int index = IndexIn(ctx, list, node);
  if (index < 0) return false;
  pdf_array_delete(ctx, list, index);
  return true;
}

/// Whether `ancestor` is `node` or stands above it.
bool Above(fz_context* ctx, pdf_obj* ancestor, pdf_obj* node) {
  for (int depth = 0; node && depth < kMaxFieldDepth; ++depth) {
    if (SameObject(ctx, node, ancestor)) return true;
    node = pdf_dict_get(ctx, node, PDF_NAME(Parent));
  }
  return false;
}

/// The kid of `list` whose partial name is `part`.
pdf_obj* Named(pdf_obj* list, const std::string& part) {
  for (int i = 0, n = Length(list); i < n; ++i) {
    pdf_obj* kid = At(list, i);
    if (Get(kid, PDF_NAME(T)) && PartOf(kid) == part) return kid;
  }
  return nullptr;
}

std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::vector<VEZ_Field> FieldsOf(Document& document) {
  const std::vector<pdf_obj*> found =
      TerminalFields(Mu([&](fz_context* ctx) { return FormFields(ctx, document.pdf, false); }));
  std::vector<VEZ_Field> fields;
  fields.reserve(found.size());
  for (pdf_obj* dict : found) fields.push_back(VEZ_Field{HandleOf(document, dict), 0});
  return fields;
}

/// Takes `node` out of the tree, and the fields above it that are left without kids.
void Prune(fz_context* ctx, pdf_document* pdf, pdf_obj* node) {
  for (int depth = 0; node && depth < kMaxFieldDepth; ++depth) {
    pdf_obj* parent = pdf_dict_get(ctx, node, PDF_NAME(Parent));
    TakeOut(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/AcroForm/CO"), node);
    TakeOut(ctx, ListOf(ctx, pdf, node), node);  // Last: a direct node may go with it.
    if (!pdf_is_dict(ctx, parent) || pdf_array_len(ctx, pdf_dict_get(ctx, parent, PDF_NAME(Kids))) > 0) return;
    node = parent;
  }
}

}  // namespace

std::vector<std::string> PartsOf(const std::string& name) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = name.find('.', start);
    parts.push_back(name.substr(start, dot - start));
    if (parts.back().empty()) throw Failure(Quoted(name) + " is no field name: it has an empty part");
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

void RenameField(Document& document, pdf_obj* field, const std::string& name) {
  const std::vector<std::string> parts = PartsOf(name);
  if (FullNameOf(field) == name) return;
  pdf_document* pdf = document.pdf;
  const auto fields = [&] { return Mu([&](fz_context* ctx) { return FormFields(ctx, pdf, true); }); };
  // Where the name puts it: below the fields that its parts name, none of which may hold a value, or be the field
  // itself or below it.
  pdf_obj* list = fields();
  bool all_there = true;
  for (std::size_t i = 0; i + 1 < parts.size() && all_there; ++i) {
    pdf_obj* parent = Named(list, parts[i]);
    all_there = parent != nullptr;
    if (!parent) break;
    if (Mu([&](fz_context* ctx) { return Above(ctx, field, parent); })) throw Failure("a field cannot go below itself");
    if (!IsArray(Get(parent, PDF_NAME(Kids))) || !WidgetsOf(parent).empty()) {
      throw Failure(Quoted(FullNameOf(parent)) + " is a field with a value: no field can go below it");
    }
    list = Get(parent, PDF_NAME(Kids));
  }
  if (all_there) {
    pdf_obj* taken = Named(list, parts.back());
    if (taken && !Mu([&](fz_context* ctx) { return SameObject(ctx, taken, field); })) {
      throw Failure("another field is named " + Quoted(name) + " already");
    }
  }
  // The parents that are missing, made on the way.
  pdf_obj* parent = nullptr;
  list = fields();
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    pdf_obj* next = Named(list, parts[i]);
    if (!next) {
      const char* part = parts[i].c_str();
      next = Mu([&](fz_context* ctx) {
        pdf_obj* made = pdf_add_new_dict(ctx, pdf, 3);
        fz_try(ctx) {
          pdf_dict_put_text_string(ctx, made, PDF_NAME(T), part);
          pdf_dict_put_array(ctx, made, PDF_NAME(Kids), 1);
          if (parent) pdf_dict_put(ctx, made, PDF_NAME(Parent), parent);
          pdf_array_push(ctx, list, made);
        }
        fz_always(ctx) pdf_drop_obj(ctx, made);
        fz_catch(ctx) fz_rethrow(ctx);
        return made;
      });
    }
    parent = next;
    list = Get(next, PDF_NAME(Kids));
  }
  // Out of where it stands, into where its name puts it.
  const char* last = parts.back().c_str();
  Mu([&](fz_context* ctx) {
    pdf_obj* old_parent = pdf_dict_get(ctx, field, PDF_NAME(Parent));
    if ((old_parent || parent) && !SameObject(ctx, old_parent, parent)) {
      pdf_keep_obj(ctx, field);  // Taken out of its list, it must not go.
      fz_try(ctx) {
        TakeOut(ctx, ListOf(ctx, pdf, field), field);
        if (parent) {
          pdf_dict_put(ctx, field, PDF_NAME(Parent), parent);
        } else {
          pdf_dict_del(ctx, field, PDF_NAME(Parent));
        }
        pdf_array_push(ctx, list, field);
      }
      fz_always(ctx) pdf_drop_obj(ctx, field);
      fz_catch(ctx) fz_rethrow(ctx);
    }
    pdf_dict_put_text_string(ctx, field, PDF_NAME(T), last);
  });
}

void FlattenField(Document& document, pdf_obj* page, pdf_obj* widget_or_field) {
  pdf_document* pdf = document.pdf;
  pdf_obj* field = Mu([&](fz_context* ctx) { return TerminalOf(ctx, widget_or_field); });
  const bool one = Mu([&](fz_context* ctx) { return IsWidgetOnly(ctx, widget_or_field); });
  std::vector<pdf_obj*> widgets = one ? std::vector<pdf_obj*>{widget_or_field} : WidgetsOf(field);
  pdf_obj* annots = Get(page, PDF_NAME(Annots));
  std::erase_if(widgets,
                [&](pdf_obj* widget) { return Mu([&](fz_context* ctx) { return IndexIn(ctx, annots, widget) < 0; }); });
  if (widgets.empty()) throw Failure("the field has no widget on the page");
  const HeldObj hold(Mu([&](fz_context* ctx) { return pdf_keep_obj(ctx, field); }));
  const VEZ_Page target = PageHandleOf(document, page);
  for (pdf_obj* widget : widgets) {
    Rethrow(VEZ_AnnotFlatten(AnnotHandleOf(document, widget), target));
    // Off the form: the widget, and the field when it has no widget left.
    Mu([&](fz_context* ctx) {
      pdf_obj* kids = pdf_dict_get(ctx, field, PDF_NAME(Kids));
      const bool own = SameObject(ctx, widget, field);  // Asked first: taken out, a kid may go.
      if (!own) TakeOut(ctx, kids, widget);
      if (own || pdf_array_len(ctx, kids) == 0) Prune(ctx, pdf, field);
    });
  }
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocGetFieldIteratorBegin(VEZ_PDFDoc doc, VEZ_Iterator* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = Register<VEZ_Iterator>(std::make_unique<ListWalk<VEZ_Field>>(FieldsOf(document), document.handle));
  });
}

VEZ_Status VEZ_PDFDocGetFieldIterator(VEZ_PDFDoc doc, VEZ_UString name, VEZ_Iterator* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const std::string wanted = Utf8(TextOf(name));
    std::vector<VEZ_Field> fields = FieldsOf(document);
    std::size_t index = 0;
    for (; index < fields.size(); ++index) {
      if (FullNameOf(ObjOf(fields[index].obj)) == wanted) break;
    }
    *out = Register<VEZ_Iterator>(std::make_unique<ListWalk<VEZ_Field>>(std::move(fields), document.handle, index));
  });
}
}  // extern "C"
