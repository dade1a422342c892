// FDF documents: form data apart from its PDF file. An FDF document is a document whose catalogue holds /FDF, with
// its fields in a tree of /Fields and /Kids, each named by /T; so it serves wherever a document is wanted. Its
// fields have no /Parent: a field's full name is found by walking down from /Fields.
#include "engine/forms/fdf.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/iterator.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/filters/replacement.h"
#include "engine/forms/access.h"
#include "engine/forms/fields.h"
#include "vez/objects.h"
#include "vez/sdf.h"

namespace quire::engine {

using namespace forms;

pdf_obj* FDFDictOf(fz_context* ctx, pdf_document* pdf) { return pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/FDF"); }

void WalkFDFFields(pdf_obj* fields, const FDFVisit& visit) {
  std::unordered_set<int> seen;
  struct Step {
    pdf_obj* kids;
    int index;
    std::string prefix;
  };
  std::vector<Step> stack{{fields, 0, ""}};
  while (!stack.empty()) {
    Step& step = stack.back();
    if (step.index >= Length(step.kids)) {
      stack.pop_back();
      continue;
    }
    pdf_obj* node = At(step.kids, step.index++);
    if (!IsDict(node)) continue;
    if (const int number = Number(node); number && !seen.insert(number).second) continue;  // The tree loops.
    std::string name = step.prefix + PartOf(node);
    if (!visit(node, name)) return;
    pdf_obj* kids = Get(node, PDF_NAME(Kids));
    if (Length(kids) > 0 && static_cast<int>(stack.size()) < kMaxFieldDepth) {
      stack.push_back({kids, 0, std::move(name.append("."))});
    }
  }
}

namespace {

Document& FDF(VEZ_FDFDoc doc) { return OpenDocument(VEZ_PDFDoc{doc.id}); }

pdf_obj* FDFDict(Document& document) {
  pdf_obj* fdf = Mu([&](fz_context* ctx) { return FDFDictOf(ctx, document.pdf); });
  if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, fdf); })) throw Failure("the document has no FDF dictionary");
  return fdf;
}

/// Gives the document the /FDF dictionary of an FDF file, with its /Fields, if it has none.
void MakeFDF(Document& document) {
  Mu([&](fz_context* ctx) {
    pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, document.pdf), PDF_NAME(Root));
    pdf_obj* fdf = pdf_dict_gets(ctx, root, "FDF");
    if (!pdf_is_dict(ctx, fdf)) {
      fdf = pdf_new_dict(ctx, document.pdf, 2);
      pdf_dict_puts_drop(ctx, root, "FDF", fdf);
    }
    if (!pdf_is_array(ctx, pdf_dict_get(ctx, fdf, PDF_NAME(Fields)))) pdf_dict_put_array(ctx, fdf, PDF_NAME(Fields), 4);
  });
}

/// A new FDF document: a catalogue that holds an empty /FDF and nothing else.
VEZ_FDFDoc NewFDF() {
  pdf_document* pdf = Mu([](fz_context* ctx) {
    pdf_document* made = pdf_create_document(ctx);
    fz_try(ctx) {
      pdf_obj* root = pdf_add_new_dict(ctx, made, 1);
      pdf_dict_put_drop(ctx, pdf_trailer(ctx, made), PDF_NAME(Root), root);
    }
    fz_catch(ctx) {
      pdf_drop_document(ctx, made);
      fz_rethrow(ctx);
    }
    return made;
  });
  const VEZ_PDFDoc doc = AddDocument(pdf);
  MakeFDF(Lookup(doc));
  return VEZ_FDFDoc{doc.id};
}

/// Checks that a document that was read is an FDF one; if not, it goes.
VEZ_FDFDoc Opened(VEZ_PDFDoc doc, const char* what) {
  Document& document = Lookup(doc);
  if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, FDFDictOf(ctx, document.pdf)); })) {
    VEZ_PDFDocDestroy(doc);
    throw Failure(std::string(what) + " holds no FDF dictionary: it is no FDF file");
  }
  return VEZ_FDFDoc{doc.id};
}

/// A value object of the document, or the null object.
pdf_obj* ValueOf(Document& document, VEZ_Obj value) {
  if (value.id && &Lookup(value).document != &document) throw Failure("the value belongs to another document");
  return ObjOf(value);
}

VEZ_FDFField FieldRecord(Document& document, pdf_obj* field) {
  return VEZ_FDFField{HandleOf(document, field), HandleOf(document, FDFDict(document))};
}

struct Found {
  std::vector<pdf_obj*> fields;
  std::vector<std::string> names;
};

Found AllFields(Document& document) {
  pdf_obj* fdf = FDFDict(document);
  Found found;
  WalkFDFFields(Get(fdf, PDF_NAME(Fields)), [&](pdf_obj* node, const std::string& name) {
    found.fields.push_back(node);
    found.names.push_back(name);
    return true;
  });
  return found;
}

VEZ_Iterator WalkFrom(Document& document, const std::string* name) {
  const Found found = AllFields(document);
  std::vector<VEZ_FDFField> fields;
  std::size_t index = name ? found.fields.size() : 0;
  for (std::size_t i = 0; i < found.fields.size(); ++i) {
    fields.push_back(FieldRecord(document, found.fields[i]));
    if (name && index == found.fields.size() && found.names[i] == *name) index = i;
  }
  return Register<VEZ_Iterator>(std::make_unique<ListWalk<VEZ_FDFField>>(std::move(fields), document.handle, index));
}

/// The field dictionary of a record, and its document.
struct FieldOf {
  explicit FieldOf(const VEZ_FDFField* field) {
    if (!field) throw Failure("no field was given");
    if (!field->field.id) throw Failure("the FDF field holds no field dictionary");
    const Object& object = Lookup(field->field);
    document = &object.document;
    dict = object.obj;
  }
  Document* document;
  pdf_obj* dict;
};

/// What MuPDF writes of the document, as an FDF file: the same objects under the FDF header.
std::vector<std::byte> FDFBytes(Document& document) {
  const HeldBuffer written(Mu([&](fz_context* ctx) {
    fz_buffer* bytes = fz_new_buffer(ctx, 4096);
    fz_output* out = nullptr;
    fz_var(out);
    fz_try(ctx) {
      out = fz_new_output_with_buffer(ctx, bytes);
      pdf_write_options options = pdf_default_write_options;
      options.do_garbage = 1;
      pdf_write_document(ctx, document.pdf, out, &options);
      fz_close_output(ctx, out);
    }
    fz_always(ctx) fz_drop_output(ctx, out);
    fz_catch(ctx) {
      fz_drop_buffer(ctx, bytes);
      fz_rethrow(ctx);
    }
    return bytes;
  }));
  const auto view = std::as_bytes(written.bytes());
  std::vector<std::byte> bytes(view.begin(), view.end());
  if (bytes.size() >= 5 && std::memcmp(bytes.data(), "%PDF-", 5) == 0) std::memcpy(bytes.data(), "%FDF-", 5);
  return bytes;
}

}  // namespace

pdf_obj* MakeFDFField(Document& document, const std::string& name, FDFFieldIndex* index) {
  if (name.empty()) throw Failure("a field needs a name");
  const std::vector<std::string> parts = PartsOf(name);
  // Deeper fields would be out of reach of every walk of the tree, and of what writes it.
  if (parts.size() > kMaxFieldDepth) {
    throw Failure("a field name has at most " + std::to_string(kMaxFieldDepth) + " parts, and this one has " +
                  std::to_string(parts.size()));
  }
  std::vector<std::string> names;  // The full name of each field on the way, for the index.
  names.reserve(parts.size());
  for (const std::string& part : parts) names.push_back(names.empty() ? part : names.back() + "." + part);
  std::vector<pdf_obj*> nodes(parts.size());
  pdf_obj* fdf = FDFDict(document);
  Mu([&](fz_context* ctx) {
    pdf_obj* list = pdf_dict_get(ctx, fdf, PDF_NAME(Fields));
    if (!pdf_is_array(ctx, list)) list = pdf_dict_put_array(ctx, fdf, PDF_NAME(Fields), 4);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      pdf_obj*& node = nodes[i];
      if (index) {
        if (const auto found = index->find(names[i]); found != index->end()) node = found->second;
      } else {
        for (int k = 0, n = pdf_array_len(ctx, list); k < n && !node; ++k) {
          pdf_obj* kid = pdf_array_get(ctx, list, k);
          pdf_obj* part = pdf_dict_get(ctx, kid, PDF_NAME(T));
          if (part && parts[i] == pdf_to_text_string(ctx, part)) node = kid;
        }
      }
      if (!node) {
        node = pdf_add_new_dict(ctx, document.pdf, 2);
        pdf_dict_put_text_string(ctx, node, PDF_NAME(T), parts[i].c_str());
        pdf_array_push_drop(ctx, list, node);
      }
      if (i + 1 < parts.size()) {
        list = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        if (!pdf_is_array(ctx, list)) list = pdf_dict_put_array(ctx, node, PDF_NAME(Kids), 2);
      }
    }
  });
  if (index) {
    for (std::size_t i = 0; i < parts.size(); ++i) index->emplace(names[i], nodes[i]);
  }
  return nodes.back();
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FDFDocCreate(VEZ_FDFDoc* out) {
  return Trap(__func__, [&] { *out = NewFDF(); });
}

VEZ_Status VEZ_FDFDocCreateFromUFilePath(VEZ_UString path, VEZ_FDFDoc* out) {
  return Trap(__func__, [&] {
    VEZ_PDFDoc doc{};
    Rethrow(VEZ_PDFDocCreateFromFileUString(path, &doc));
    *out = Opened(doc, PathOf(path).insert(0, 1, '\'').append("'").c_str());
  });
}

VEZ_Status VEZ_FDFDocCreateFromSDFDoc(VEZ_SDFDoc doc, VEZ_FDFDoc* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    MakeFDF(document);
    *out = VEZ_FDFDoc{doc.id};
  });
}

VEZ_Status VEZ_FDFDocCreateFromStream(VEZ_Filter stream, VEZ_FDFDoc* out) {
  return Trap(__func__, [&] {
    VEZ_SDFDoc doc{};
    Rethrow(VEZ_SDFDocCreateFromFilter(stream, &doc));
    *out = Opened(VEZ_PDFDoc{doc.id}, "the stream");
  });
}

VEZ_Status VEZ_FDFDocDestroy(VEZ_FDFDoc doc) { return VEZ_PDFDocDestroy(VEZ_PDFDoc{doc.id}); }

VEZ_Status VEZ_FDFDocIsModified(VEZ_FDFDoc doc, VEZ_Bool* out) { return VEZ_SDFDocIsModified(VEZ_SDFDoc{doc.id}, out); }

VEZ_Status VEZ_FDFDocSave(VEZ_FDFDoc doc, VEZ_UString path) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    const std::string target = PathOf(path);
    CheckTarget(target);
    ReplaceFile(target, FDFBytes(document));
  });
}

VEZ_Status VEZ_FDFDocGetTrailer(VEZ_FDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    *out = HandleOf(document, Mu([&](fz_context* ctx) { return pdf_trailer(ctx, document.pdf); }));
  });
}

VEZ_Status VEZ_FDFDocGetRoot(VEZ_FDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    *out = HandleOf(document, Mu([&](fz_context* ctx) {
                      return pdf_dict_get(ctx, pdf_trailer(ctx, document.pdf), PDF_NAME(Root));
                    }));
  });
}

VEZ_Status VEZ_FDFDocGetFDF(VEZ_FDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    *out = HandleOf(document, FDFDict(document));
  });
}

VEZ_Status VEZ_FDFDocGetID(VEZ_FDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    pdf_obj* fdf = FDFDict(document);
    *out = HandleOf(document, Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, fdf, PDF_NAME(ID)); }));
  });
}

VEZ_Status VEZ_FDFDocSetID(VEZ_FDFDoc doc, VEZ_Obj id) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    pdf_obj* fdf = FDFDict(document);
    pdf_obj* value = ValueOf(document, id);
    Mu([&](fz_context* ctx) {
      if (!value) return pdf_dict_del(ctx, fdf, PDF_NAME(ID));
      if (!pdf_is_array(ctx, value) || pdf_array_len(ctx, value) != 2 ||
          !pdf_is_string(ctx, pdf_array_get(ctx, value, 0)) || !pdf_is_string(ctx, pdf_array_get(ctx, value, 1))) {
        fz_throw(ctx, FZ_ERROR_GENERIC, "an FDF identifier is an array of two strings");
      }
      pdf_dict_put(ctx, fdf, PDF_NAME(ID), value);
    });
  });
}

VEZ_Status VEZ_FDFDocGetPDFFileName(VEZ_FDFDoc doc, VEZ_UString* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    pdf_obj* fdf = FDFDict(document);
    *out = NewString(Utf16(PDFFileNameOf(fdf)));
  });
}

VEZ_Status VEZ_FDFDocSetPDFFileName(VEZ_FDFDoc doc, VEZ_UString path) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    pdf_obj* fdf = FDFDict(document);
    const std::string name = Utf8(TextOf(path));
    Mu([&](fz_context* ctx) {
      if (name.empty()) return pdf_dict_del(ctx, fdf, PDF_NAME(F));
      pdf_dict_put_text_string(ctx, fdf, PDF_NAME(F), name.c_str());
    });
  });
}

VEZ_Status VEZ_FDFDocGetFieldIteratorBegin(VEZ_FDFDoc doc, VEZ_Iterator* out) {
  return Trap(__func__, [&] { *out = WalkFrom(FDF(doc), nullptr); });
}

VEZ_Status VEZ_FDFDocGetFieldIterator(VEZ_FDFDoc doc, VEZ_UString name, VEZ_Iterator* out) {
  return Trap(__func__, [&] {
    const std::string wanted = Utf8(TextOf(name));
    *out = WalkFrom(FDF(doc), &wanted);
  });
}

VEZ_Status VEZ_FDFDocGetField(VEZ_FDFDoc doc, VEZ_UString name, VEZ_FDFField* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    const std::string wanted = Utf8(TextOf(name));
    const Found found = AllFields(document);
    for (std::size_t i = 0; i < found.fields.size(); ++i) {
      if (found.names[i] == wanted) {
        *out = FieldRecord(document, found.fields[i]);
        return;
      }
    }
    *out = VEZ_FDFField{{}, HandleOf(document, FDFDict(document))};
  });
}

VEZ_Status VEZ_FDFDocFieldCreate(VEZ_FDFDoc doc, VEZ_UString name, int32_t type, VEZ_Obj value, VEZ_FDFField* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    if (type < VEZ_e_field_button || type > VEZ_e_field_null)
      throw Failure("there is no field type " + std::to_string(type));
    pdf_obj* given = ValueOf(document, value);
    pdf_obj* field = MakeFDFField(document, Utf8(TextOf(name)));
    Mu([&](fz_context* ctx) {
      if (given) pdf_dict_put(ctx, field, PDF_NAME(V), given);
    });
    *out = FieldRecord(document, field);
  });
}

VEZ_Status VEZ_FDFDocFieldCreateFromString(VEZ_FDFDoc doc, VEZ_UString name, int32_t type, VEZ_UString value,
                                           VEZ_FDFField* out) {
  return Trap(__func__, [&] {
    Document& document = FDF(doc);
    if (type < VEZ_e_field_button || type > VEZ_e_field_null)
      throw Failure("there is no field type " + std::to_string(type));
    const std::string text = Utf8(TextOf(value));
    pdf_obj* field = MakeFDFField(document, Utf8(TextOf(name)));
    Mu([&](fz_context* ctx) {
      // A check box or radio button holds the name of its state; other fields hold text.
      if (type == VEZ_e_field_check || type == VEZ_e_field_radio) {
        pdf_dict_put_name(ctx, field, PDF_NAME(V), text.empty() ? "Off" : text.c_str());
      } else {
        pdf_dict_put_text_string(ctx, field, PDF_NAME(V), text.c_str());
      }
    });
    *out = FieldRecord(document, field);
  });
}

VEZ_Status VEZ_FDFFieldCreate(VEZ_Obj field_dict, VEZ_Obj fdf_dict, VEZ_FDFField* out) {
  return Trap(__func__, [&] {
    if (field_dict.id) Lookup(field_dict);
    if (fdf_dict.id) Lookup(fdf_dict);
    *out = VEZ_FDFField{field_dict, fdf_dict};
  });
}

VEZ_Status VEZ_FDFFieldAssign(VEZ_FDFField* to, const VEZ_FDFField* from) {
  return Trap(__func__, [&] {
    if (!to || !from) throw Failure("no field was given");
    *to = *from;
  });
}

VEZ_Status VEZ_FDFFieldGetValue(const VEZ_FDFField* field, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const FieldOf held(field);
    *out = HandleOf(*held.document, Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, held.dict, PDF_NAME(V)); }));
  });
}

VEZ_Status VEZ_FDFFieldSetValue(const VEZ_FDFField* field, VEZ_Obj value) {
  return Trap(__func__, [&] {
    const FieldOf held(field);
    pdf_obj* given = ValueOf(*held.document, value);
    Mu([&](fz_context* ctx) {
      if (given) {
        pdf_dict_put(ctx, held.dict, PDF_NAME(V), given);
      } else {
        pdf_dict_del(ctx, held.dict, PDF_NAME(V));
      }
    });
  });
}

VEZ_Status VEZ_FDFFieldGetSDFObj(const VEZ_FDFField* field, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    if (!field) throw Failure("no field was given");
    if (field->field.id) Lookup(field->field);  // Fails, with the reason, once its FDF document has been closed.
    *out = field->field;
  });
}

VEZ_Status VEZ_FDFFieldGetName(const VEZ_FDFField* field, VEZ_UString* out) {
  return Trap(__func__, [&] {
    const FieldOf held(field);
    pdf_obj* fdf = field->fdf.id ? ObjOf(field->fdf) : nullptr;
    pdf_obj* dict = Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, held.dict); });
    // Found from the top of its tree; a field that the tree does not hold has only its own part.
    std::string name;
    WalkFDFFields(Get(fdf, PDF_NAME(Fields)), [&](pdf_obj* node, const std::string& full) {
      if (Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, node); }) == dict) name = full;
      return name.empty();
    });
    if (name.empty()) name = PartOf(held.dict);
    *out = NewString(Utf16(name));
  });
}

VEZ_Status VEZ_FDFFieldGetPartialName(const VEZ_FDFField* field, VEZ_UString* out) {
  return Trap(__func__, [&] {
    const FieldOf held(field);
    *out = NewString(Utf16(PartOf(held.dict)));
  });
}

VEZ_Status VEZ_FDFFieldFindAttribute(const VEZ_FDFField* field, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const FieldOf held(field);
    const std::string key = Utf8(FromNarrow(name ? name : ""));
    pdf_obj* fdf = field->fdf.id ? ObjOf(field->fdf) : nullptr;
    pdf_obj* found = key.empty() ? nullptr : Mu([&](fz_context* ctx) {
      pdf_obj* own = pdf_dict_gets(ctx, held.dict, key.c_str());
      return own ? own : pdf_dict_gets(ctx, fdf, key.c_str());
    });
    *out = HandleOf(*held.document, found);
  });
}
}  // extern "C"
