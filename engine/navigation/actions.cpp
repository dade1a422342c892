// Actions: their dictionaries, made and read, and the few that can be carried out inside the document.
#include <array>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/forms/fields.h"
#include "engine/metadata/metadata.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

constexpr std::array<const char*, 19> kTypes = {
    "GoTo",        "GoToR",     "GoToE", "Launch",     "Thread",          "URI",        "Sound",
    "Movie",       "Hide",      "Named", "SubmitForm", "ResetForm",       "ImportData", "JavaScript",
    "SetOCGState", "Rendition", "Trans", "GoTo3DView", "RichMediaExecute"};

std::int32_t TypeOf(pdf_obj* dict) {
  const std::string name = Mu([&](fz_context* ctx) { return pdf_to_name(ctx, pdf_dict_get(ctx, dict, PDF_NAME(S))); });
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (name == kTypes[i]) return static_cast<std::int32_t>(i);
  }
  return VEZ_Action_e_Unknown;
}

/// A new action of type `type` in the document, which `fill` completes.
template <typename Fill>
VEZ_Action Make(Document& document, std::int32_t type, Fill fill) {
  const HeldObj made(Mu([&](fz_context* ctx) {
    pdf_obj* dict = pdf_add_new_dict(ctx, document.pdf, 4);
    fz_try(ctx) {
      pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Action));
      pdf_dict_put_name(ctx, dict, PDF_NAME(S), kTypes[type]);
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, dict);
      fz_rethrow(ctx);
    }
    return dict;
  }));
  fill(made.get());
  return ActionHandleOf(document, made.get());
}

/// Puts a text string under `key`.
void PutText(pdf_obj* dict, pdf_obj* key, const std::u16string& text) {
  pdf_obj* string = NewText(text);
  Mu([&](fz_context* ctx) { pdf_dict_put_drop(ctx, dict, key, string); });
}

pdf_obj* DictOf(VEZ_Action action) {
  pdf_obj* dict = NonNull(action).Obj();
  if (!IsDict(dict)) throw Failure("the action has no dictionary");
  return dict;
}

/// The flags of a form action; fails for the other types.
pdf_obj* FormAction(VEZ_Action action, std::int32_t flag) {
  pdf_obj* dict = DictOf(action);
  const std::int32_t type = TypeOf(dict);
  if (type != VEZ_Action_e_SubmitForm && type != VEZ_Action_e_ResetForm) {
    throw Failure("only submit-form and reset-form actions have form action flags");
  }
  if (flag < 0 || flag > 31) throw Failure("there is no form action flag " + std::to_string(flag));
  return dict;
}

// Carrying out.

/// How deep a tree of fields, or a chain of actions, is followed at most.
constexpr int kDepth = 64;

/// Fails when the field tree at `fields` comes back to itself, or shares a field between two parents: a damaged
/// file, which MuPDF's walks of it would follow for ever.
void CheckFieldTree(pdf_obj* fields, int depth, std::unordered_set<int>& seen) {
  if (depth > kDepth) throw Failure("the field tree is too deep");
  const int n = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, fields); });
  for (int i = 0; i < n; ++i) {
    int number = 0;
    pdf_obj* kids = Mu([&](fz_context* ctx) {
      pdf_obj* field = pdf_array_get(ctx, fields, i);
      number = pdf_to_num(ctx, field);
      return pdf_dict_get(ctx, field, PDF_NAME(Kids));
    });
    if (number && !seen.insert(number).second) throw Failure("the field tree of the document loops");
    if (kids) CheckFieldTree(kids, depth + 1, seen);
  }
}

/// The form's /Fields, after checking that it holds a tree.
pdf_obj* SoundFields(Document& document) {
  pdf_obj* catalog = Catalog(document);
  pdf_obj* fields = Mu([&](fz_context* ctx) {
    pdf_obj* found = pdf_dict_getp(ctx, catalog, "AcroForm/Fields");
    return pdf_is_array(ctx, found) ? found : nullptr;
  });
  std::unordered_set<int> seen;
  if (fields) CheckFieldTree(fields, 0, seen);
  return fields;
}

/// Sets or clears the hidden flag of an annotation, and of the widgets of a field; each once. A target that the
/// action names need not be in the field tree, so its depth is bounded here too.
void Hide(pdf_obj* target, bool hide, int depth, std::unordered_set<pdf_obj*>& seen) {
  if (depth > kDepth) throw Failure("the fields to hide or show nest too deep");
  if (!seen.insert(Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, target); })).second) return;
  pdf_obj* kids = Get(target, "Kids");
  const int n = Mu([&](fz_context* ctx) { return pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : 0; });
  for (int i = 0; i < n; ++i) {
    Hide(Mu([&](fz_context* ctx) { return pdf_array_get(ctx, kids, i); }), hide, depth + 1, seen);
  }
  Mu([&](fz_context* ctx) {
    if (n > 0 && !pdf_dict_get(ctx, target, PDF_NAME(Subtype))) return;  // A field, not a widget.
    const int flags = pdf_dict_get_int(ctx, target, PDF_NAME(F));
    pdf_dict_put_int(ctx, target, PDF_NAME(F), hide ? flags | PDF_ANNOT_IS_HIDDEN : flags & ~PDF_ANNOT_IS_HIDDEN);
  });
}

void CarryOutHide(Document& document, pdf_obj* dict) {
  pdf_obj* fields = SoundFields(document);  // The walks below follow a tree, then, not a loop.
  const bool hide = Mu([&](fz_context* ctx) {
    pdf_obj* h = pdf_dict_get(ctx, dict, PDF_NAME(H));
    return !pdf_is_bool(ctx, h) || pdf_to_bool(ctx, h);
  });
  pdf_obj* target = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, PDF_NAME(T)); });
  const int count = Mu([&](fz_context* ctx) { return pdf_is_array(ctx, target) ? pdf_array_len(ctx, target) : 1; });
  std::vector<pdf_obj*> targets;
  for (int i = 0; i < count; ++i) {
    pdf_obj* one =
        Mu([&](fz_context* ctx) { return pdf_is_array(ctx, target) ? pdf_array_get(ctx, target, i) : target; });
    if (Mu([&](fz_context* ctx) { return pdf_is_string(ctx, one); })) {
      const std::string name = Utf8(TextIn(one));
      one = fields ? Mu([&](fz_context* ctx) { return pdf_lookup_field(ctx, fields, name.c_str()); }) : nullptr;
      if (!one) throw Failure("the document has no field '" + name + "' to hide or show");
    }
    if (!IsDict(one)) throw Failure("the hide action names no annotation or field");
    targets.push_back(one);
  }
  std::unordered_set<pdf_obj*> seen;
  for (pdf_obj* one : targets) Hide(one, hide, 0, seen);
}

/// Sets a field back to its default value, and the widgets of a button to the state that it shows.
void ResetField(pdf_obj* field) {
  Mu([&](fz_context* ctx) {
    pdf_obj* dv = pdf_dict_get(ctx, field, PDF_NAME(DV));
    if (!dv && !pdf_dict_get(ctx, field, PDF_NAME(V))) return;
    if (dv) {
      pdf_dict_put(ctx, field, PDF_NAME(V), dv);
    } else {
      pdf_dict_del(ctx, field, PDF_NAME(V));
    }
    pdf_obj* kids = pdf_dict_get(ctx, field, PDF_NAME(Kids));
    const int n = pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : 0;
    for (int i = -1; i < n; ++i) {
      pdf_obj* widget = i < 0 ? field : pdf_array_get(ctx, kids, i);
      pdf_obj* states = pdf_dict_getp(ctx, widget, "AP/N");
      if (!pdf_name_eq(ctx, pdf_dict_get(ctx, widget, PDF_NAME(Subtype)), PDF_NAME(Widget)) ||
          !pdf_is_dict(ctx, states) || pdf_is_stream(ctx, states)) {
        continue;  // No widget, or one of a single appearance, which the viewer makes anew.
      }
      pdf_obj* shown = pdf_is_name(ctx, dv) && pdf_dict_get(ctx, states, dv) ? dv : PDF_NAME(Off);
      pdf_dict_put(ctx, widget, PDF_NAME(AS), shown);
    }
  });
}

/// Resets the fields that the action names (with their descendants), or all but those, or all.
void CarryOutReset(Document& document, pdf_obj* dict) {
  pdf_obj* fields = SoundFields(document);  // A tree, then: the walk below cannot loop.
  if (!fields) return;                      // A document without a form has nothing to reset.
  pdf_obj* listed = Get(dict, "Fields");
  const bool exclude = Mu([&](fz_context* ctx) { return pdf_dict_get_int(ctx, dict, PDF_NAME(Flags)) & 1; });
  std::unordered_set<pdf_obj*> named;
  std::unordered_set<std::string> names;
  const int count = Mu([&](fz_context* ctx) { return pdf_is_array(ctx, listed) ? pdf_array_len(ctx, listed) : 0; });
  for (int i = 0; i < count; ++i) {
    pdf_obj* one = Mu([&](fz_context* ctx) { return pdf_array_get(ctx, listed, i); });
    if (IsDict(one)) {
      named.insert(Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, one); }));
    } else {
      names.insert(Utf8(TextIn(one)));
    }
  }
  const bool all = count == 0;
  bool changed = false;
  // Each field with whether the action names it or one of its ancestors.
  std::vector<std::pair<pdf_obj*, bool>> stack;
  const int n = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, fields); });
  stack.reserve(n);
  for (int i = 0; i < n; ++i)
    stack.emplace_back(Mu([&](fz_context* ctx) { return pdf_array_get(ctx, fields, i); }), false);
  while (!stack.empty()) {
    pdf_obj* const field = stack.back().first;
    const bool inherited = stack.back().second;
    stack.pop_back();
    if (!IsDict(field)) continue;
    const bool listed_here = inherited ||
                             named.contains(Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, field); })) ||
                             (!names.empty() && names.contains(FullNameOf(field)));
    if (all || listed_here != exclude) {
      ResetField(field);
      changed = true;
    }
    pdf_obj* kids = Get(field, "Kids");
    const int k = Mu([&](fz_context* ctx) { return pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : 0; });
    for (int i = 0; i < k; ++i) {
      stack.emplace_back(Mu([&](fz_context* ctx) { return pdf_array_get(ctx, kids, i); }), listed_here);
    }
  }
  if (!changed) return;
  pdf_obj* catalog = Catalog(document);
  Mu([&](fz_context* ctx) {  // Text and choices show their values anew in the viewer.
    pdf_dict_puts_drop(ctx, pdf_dict_get(ctx, catalog, PDF_NAME(AcroForm)), "NeedAppearances", PDF_TRUE);
  });
}

/// Why an action of a type cannot be carried out here.
std::string WhyNot(std::int32_t type) {
  switch (type) {
    case VEZ_Action_e_JavaScript: return "a document's script is never run";
    case VEZ_Action_e_Launch:
      return "a launch action would start a program or open a file, which the library never does";
    case VEZ_Action_e_URI: return "a URI action would open the URL, which is the viewer's to do";
    case VEZ_Action_e_SubmitForm: return "a submit-form action would send the form away, which the library never does";
    case VEZ_Action_e_ImportData:
      return "an import-data action would read another file, which the library never does on a document's say";
    case VEZ_Action_e_GoTo:
    case VEZ_Action_e_GoToR:
    case VEZ_Action_e_GoToE: return "a go-to action moves a viewer, and there is none";
    case VEZ_Action_e_Unknown: return "the action is of no type that the library knows";
    default: return "a " + std::string(kTypes[type]) + " action is the viewer's to carry out";
  }
}

/// The action and those of its /Next, in the order in which they run; each once, as far as `kDepth`.
void Chain(pdf_obj* dict, int depth, std::unordered_set<pdf_obj*>& seen, std::vector<pdf_obj*>& chain) {
  if (depth > kDepth) throw Failure("the chain of actions is too long");
  pdf_obj* resolved = Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, dict); });
  if (!IsDict(resolved)) throw Failure("an action of the chain has no dictionary");
  if (!seen.insert(resolved).second) throw Failure("the chain of actions loops");
  chain.push_back(dict);
  pdf_obj* next = Get(dict, "Next");
  if (!next) return;
  if (IsDict(next)) return Chain(next, depth + 1, seen, chain);
  const int n = Mu([&](fz_context* ctx) { return pdf_is_array(ctx, next) ? pdf_array_len(ctx, next) : 0; });
  for (int i = 0; i < n; ++i)
    Chain(Mu([&](fz_context* ctx) { return pdf_array_get(ctx, next, i); }), depth + 1, seen, chain);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ActionCreate(VEZ_Obj dict, VEZ_Action* out) {
  return Trap(__func__, [&] {
    if (!dict.id) {
      *out = {};
      return;
    }
    if (!IsDict(ObjOf(dict))) throw Failure("the object is no dictionary");
    *out = ActionHandleOf(DocumentOf(dict), ObjOf(dict));
  });
}

VEZ_Status VEZ_ActionCopy(VEZ_Action from, VEZ_Action* to) {
  return Trap(__func__, [&] { *to = CopyOf(from); });
}

VEZ_Status VEZ_ActionCreateGoto(VEZ_Destination dest, VEZ_Action* out) {
  return Trap(__func__, [&] {
    Destination& to = NonNull(dest);
    *out = Make(to.document, VEZ_Action_e_GoTo, [&](pdf_obj* dict) {
      pdf_obj* target = to.Obj();
      Mu([&](fz_context* ctx) { pdf_dict_put(ctx, dict, PDF_NAME(D), target); });
    });
  });
}

VEZ_Status VEZ_ActionCreateGotoWithKey(const char* key, int32_t length, VEZ_Destination dest, VEZ_Action* out) {
  return Trap(__func__, [&] {
    Destination& to = NonNull(dest);
    if (!key) key = "";
    const std::string name(key, length > 0 ? static_cast<std::size_t>(length) : std::strlen(key));
    if (name.empty()) throw Failure("the key of a named destination is empty");
    pdf_obj* array = ExplicitDest(to.document, to.Obj());
    if (!array) throw Failure("the destination names no explicit destination");
    NameTreeInsert(to.document, "Dests", name, array);
    *out = Make(to.document, VEZ_Action_e_GoTo, [&](pdf_obj* dict) {
      Mu([&](fz_context* ctx) {
        pdf_dict_put_drop(ctx, dict, PDF_NAME(D), pdf_new_string(ctx, name.data(), name.size()));
      });
    });
  });
}

VEZ_Status VEZ_ActionCreateGotoRemoteSetNewWindow(VEZ_FileSpec file, int32_t page_num, VEZ_Bool new_window,
                                                  VEZ_Action* out) {
  return Trap(__func__, [&] {
    FileSpec& spec = NonNull(file);
    if (page_num < 0) throw Failure("page numbers of another file count from 0");
    *out = Make(spec.document, VEZ_Action_e_GoToR, [&](pdf_obj* dict) {
      pdf_obj* target = spec.Obj();
      Mu([&](fz_context* ctx) {
        pdf_dict_put(ctx, dict, PDF_NAME(F), target);
        pdf_obj* d = pdf_dict_put_array(ctx, dict, PDF_NAME(D), 2);
        pdf_array_push_int(ctx, d, page_num);
        pdf_array_push(ctx, d, PDF_NAME(Fit));
        pdf_dict_put_bool(ctx, dict, PDF_NAME(NewWindow), new_window != 0);
      });
    });
  });
}

VEZ_Status VEZ_ActionCreateJavaScript(VEZ_SDFDoc doc, const char* script, VEZ_Action* out) {
  return Trap(__func__, [&] {
    const std::u16string text = FromNarrow(script ? script : "");
    *out = Make(OpenDocument(doc), VEZ_Action_e_JavaScript, [&](pdf_obj* dict) { PutText(dict, PDF_NAME(JS), text); });
  });
}

VEZ_Status VEZ_ActionCreateResetForm(VEZ_SDFDoc doc, VEZ_Action* out) {
  return Trap(__func__, [&] { *out = Make(OpenDocument(doc), VEZ_Action_e_ResetForm, [](pdf_obj*) {}); });
}

VEZ_Status VEZ_ActionCreateImportData(VEZ_SDFDoc doc, const char* path, VEZ_Action* out) {
  return Trap(__func__, [&] {
    const std::u16string text = FromNarrow(path ? path : "");
    *out = Make(OpenDocument(doc), VEZ_Action_e_ImportData, [&](pdf_obj* dict) { PutText(dict, PDF_NAME(F), text); });
  });
}

VEZ_Status VEZ_ActionCreateLaunch(VEZ_SDFDoc doc, const char* path, VEZ_Action* out) {
  return Trap(__func__, [&] {
    const std::u16string text = FromNarrow(path ? path : "");
    *out = Make(OpenDocument(doc), VEZ_Action_e_Launch, [&](pdf_obj* dict) { PutText(dict, PDF_NAME(F), text); });
  });
}

VEZ_Status VEZ_ActionCreateSubmitForm(VEZ_FileSpec url, VEZ_Action* out) {
  return Trap(__func__, [&] {
    FileSpec& spec = NonNull(url);
    *out = Make(spec.document, VEZ_Action_e_SubmitForm, [&](pdf_obj* dict) {
      pdf_obj* target = spec.Obj();
      Mu([&](fz_context* ctx) { pdf_dict_put(ctx, dict, PDF_NAME(F), target); });
    });
  });
}

VEZ_Status VEZ_ActionCreateURI(VEZ_SDFDoc doc, const char* uri, VEZ_Action* out) {
  return Trap(__func__, [&] {
    const std::string text = uri ? uri : "";
    *out = Make(OpenDocument(doc), VEZ_Action_e_URI, [&](pdf_obj* dict) {
      Mu([&](fz_context* ctx) {
        pdf_dict_put_drop(ctx, dict, PDF_NAME(URI), pdf_new_string(ctx, text.data(), text.size()));
      });
    });
  });
}

VEZ_Status VEZ_ActionIsValid(VEZ_Action action, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    if (!action.id) {
      *out = 0;
      return;
    }
    pdf_obj* dict = Lookup(action).Obj();
    *out = Mu([&](fz_context* ctx) {
      return pdf_is_dict(ctx, dict) && pdf_is_name(ctx, pdf_dict_get(ctx, dict, PDF_NAME(S)));
    });
  });
}

VEZ_Status VEZ_ActionGetType(VEZ_Action action, int32_t* out) {
  return Trap(__func__, [&] { *out = TypeOf(DictOf(action)); });
}

VEZ_Status VEZ_ActionGetSDFObj(VEZ_Action action, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = NonNull(action).obj; });
}

VEZ_Status VEZ_ActionGetDest(VEZ_Action action, VEZ_Destination* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = DictOf(action);
    if (TypeOf(dict) != VEZ_Action_e_GoTo) throw Failure("only a go-to action has a destination of the document");
    pdf_obj* dest = Get(dict, "D");
    if (!dest) throw Failure("the action has no destination");
    *out = DestinationHandleOf(Lookup(action).document, dest);
  });
}

VEZ_Status VEZ_ActionGetNext(VEZ_Action action, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = HandleOf(Lookup(action).document, Get(DictOf(action), "Next")); });
}

VEZ_Status VEZ_Action_Execute(VEZ_Action action) {
  return Trap(__func__, [&] {
    pdf_obj* dict = DictOf(action);
    Document& document = Lookup(action).document;
    std::vector<pdf_obj*> chain;
    std::unordered_set<pdf_obj*> seen;
    Chain(dict, 0, seen, chain);
    for (pdf_obj* one : chain) {  // All of it or nothing.
      const std::int32_t type = TypeOf(one);
      if (type != VEZ_Action_e_ResetForm && type != VEZ_Action_e_Hide) throw Failure(WhyNot(type));
    }
    for (pdf_obj* one : chain) {
      if (TypeOf(one) == VEZ_Action_e_ResetForm) {
        CarryOutReset(document, one);
      } else {
        CarryOutHide(document, one);
      }
    }
  });
}

VEZ_Status VEZ_Action_GetFormActionFlag(VEZ_Action action, int32_t flag, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = FormAction(action, flag);
    *out = (Mu([&](fz_context* ctx) { return pdf_dict_get_int(ctx, dict, PDF_NAME(Flags)); }) >> flag) & 1;
  });
}

VEZ_Status VEZ_Action_SetFormActionFlag(VEZ_Action action, int32_t flag, VEZ_Bool value) {
  return Trap(__func__, [&] {
    pdf_obj* dict = FormAction(action, flag);
    Mu([&](fz_context* ctx) {
      const auto flags = static_cast<unsigned>(pdf_dict_get_int(ctx, dict, PDF_NAME(Flags)));
      const unsigned bit = 1u << flag;
      pdf_dict_put_int(ctx, dict, PDF_NAME(Flags), static_cast<int>(value ? flags | bit : flags & ~bit));
    });
  });
}

}  // extern "C"
