// Form fields: a record over a field dictionary, read with the attributes that it inherits from the fields above
// it, and written back with its widgets' appearances made anew.
//
// A field tree may loop in a damaged file: every walk up /Parent, and down /Kids, stops at a depth that no form
// reaches, or at a node that it has seen.
#include "engine/forms/fields.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/content/element.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/forms/access.h"
#include "engine/forms/forms.h"

namespace quire::engine {

using namespace forms;

namespace {

/// Bits of /Ff by the flag numbers of the interface.
constexpr int kFlagBits[] = {1, 2, 3, 17, 16, 15, 26, 13, 14, 21, 23, 24, 25, 26, 18, 19, 20, 22, 27};

int FlagBit(int32_t flag) {
  if (flag < 0 || flag >= static_cast<int32_t>(std::size(kFlagBits))) {
    throw Failure("there is no field flag " + std::to_string(flag));
  }
  return 1 << (kFlagBits[flag] - 1);
}

}  // namespace

pdf_obj* FieldInherited(fz_context* ctx, pdf_obj* node, pdf_obj* key) {
  for (int depth = 0; node && depth < kMaxFieldDepth; ++depth) {
    if (pdf_obj* found = pdf_dict_get(ctx, node, key)) return found;
    node = pdf_dict_get(ctx, node, PDF_NAME(Parent));
  }
  return nullptr;
}

bool IsWidgetOnly(fz_context* ctx, pdf_obj* dict) {
  return pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Subtype)), PDF_NAME(Widget)) &&
         !pdf_dict_get(ctx, dict, PDF_NAME(T)) && pdf_is_dict(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Parent)));
}

pdf_obj* TerminalOf(fz_context* ctx, pdf_obj* dict) {
  return IsWidgetOnly(ctx, dict) ? pdf_dict_get(ctx, dict, PDF_NAME(Parent)) : dict;
}

std::vector<pdf_obj*> WidgetsOf(pdf_obj* field) {
  std::vector<pdf_obj*> widgets;
  pdf_obj* kids = Get(field, PDF_NAME(Kids));
  for (int i = 0, n = Length(kids); i < n; ++i) {
    pdf_obj* kid = At(kids, i);
    if (IsDict(kid) && !Get(kid, PDF_NAME(T))) widgets.push_back(kid);
  }
  if (widgets.empty() && IsName(Get(field, PDF_NAME(Subtype)), PDF_NAME(Widget))) widgets.push_back(field);
  return widgets;
}

std::string FullNameOf(pdf_obj* field) {
  std::string name;
  pdf_obj* node = field;
  for (int depth = 0; node && depth < kMaxFieldDepth; ++depth) {
    if (pdf_obj* part = Get(node, PDF_NAME(T))) name = name.empty() ? Text(part) : Text(part) + "." + name;
    node = Get(node, PDF_NAME(Parent));
  }
  return name;
}

std::vector<pdf_obj*> TerminalFields(pdf_obj* fields) {
  std::vector<pdf_obj*> found;
  std::unordered_set<int> seen;
  const auto seen_before = [&](pdf_obj* node) {
    const int number = Number(node);
    return number && seen.contains(number);
  };
  struct Step {
    pdf_obj* kids;
    int index;
  };
  std::vector<Step> stack{{fields, 0}};
  while (!stack.empty()) {
    Step& step = stack.back();
    if (step.index >= Length(step.kids)) {
      stack.pop_back();
      continue;
    }
    pdf_obj* node = At(step.kids, step.index++);
    if (!IsDict(node) || seen_before(node)) continue;  // Seen before: the tree loops.
    if (const int number = Number(node)) seen.insert(number);
    // A field with fields below it holds no value; kids without names are its widgets.
    pdf_obj* kids = Get(node, PDF_NAME(Kids));
    bool parent = false;
    for (int i = 0, n = Length(kids); i < n && !parent; ++i) {
      pdf_obj* kid = At(kids, i);
      parent = !seen_before(kid) && Get(kid, PDF_NAME(T)) != nullptr;
    }
    if (!parent) {
      found.push_back(node);
    } else if (static_cast<int>(stack.size()) < kMaxFieldDepth) {
      stack.push_back({kids, 0});
    }
  }
  return found;
}

namespace {

struct Held {
  Document& document;
  pdf_obj* dict;   ///< The dictionary the record was made over: a field, or one of its widgets.
  pdf_obj* field;  ///< The terminal field that holds the attributes.
};

Held FieldOf(const VEZ_Field* field) {
  if (!field) throw Failure("no field was given");
  if (!field->obj.id) throw Failure("the field holds no field dictionary");
  const Object& object = Lookup(field->obj);
  pdf_obj* dict = object.obj;  // The reference, for an indirect one: the tree lists it so.
  if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, dict); }))
    throw Failure("the field's object is no dictionary");
  pdf_obj* terminal = Mu([&](fz_context* ctx) { return TerminalOf(ctx, dict); });
  return {object.document, dict, terminal};
}

pdf_obj* Inherited(const Held& held, pdf_obj* key) {
  return Mu([&](fz_context* ctx) { return FieldInherited(ctx, held.field, key); });
}

int Flags(const Held& held) {
  return Mu([&](fz_context* ctx) { return pdf_to_int(ctx, FieldInherited(ctx, held.field, PDF_NAME(Ff))); });
}

int32_t TypeOfField(const Held& held) {
  pdf_obj* type = Inherited(held, PDF_NAME(FT));
  const int flags = Flags(held);
  return Mu([&](fz_context* ctx) {
    if (pdf_name_eq(ctx, type, PDF_NAME(Btn))) {
      if (flags & (1 << 16)) return int32_t{VEZ_e_field_button};
      if (flags & (1 << 15)) return int32_t{VEZ_e_field_radio};
      return int32_t{VEZ_e_field_check};
    }
    if (pdf_name_eq(ctx, type, PDF_NAME(Tx))) return int32_t{VEZ_e_field_text};
    if (pdf_name_eq(ctx, type, PDF_NAME(Ch))) return int32_t{VEZ_e_field_choice};
    if (pdf_name_eq(ctx, type, PDF_NAME(Sig))) return int32_t{VEZ_e_field_signature};
    return int32_t{VEZ_e_field_null};
  });
}

/// The widgets of the field: its widget kids, or the field itself when it is its own.
std::vector<pdf_obj*> Widgets(const Held& held) { return WidgetsOf(held.field); }

/// Has every widget of the field draw itself anew; a widget that is on no page is drawn all the same.
void Refresh(const Held& held) {
  for (pdf_obj* widget : Widgets(held)) {
    Rethrow(VEZ_AnnotRefreshAppearance(AnnotHandleOf(held.document, widget)));
  }
}

/// A button's widgets that lack an appearance of the state they are in draw one; the others keep their own.
void RefreshStates(const Held& held) {
  for (pdf_obj* widget : Widgets(held)) {
    const bool drawn = Mu([&](fz_context* ctx) {
      pdf_obj* normal = pdf_dict_getp(ctx, widget, "AP/N");
      return pdf_is_stream(ctx, pdf_dict_get(ctx, normal, pdf_dict_get(ctx, widget, PDF_NAME(AS))));
    });
    if (!drawn) Rethrow(VEZ_AnnotRefreshAppearance(AnnotHandleOf(held.document, widget)));
  }
}

/// The names of the states that turn a check box or radio button on, in the order of its widgets.
std::string OnState(pdf_obj* widget) {
  const char* state = Mu([&](fz_context* ctx) -> const char* {
    pdf_obj* normal = pdf_dict_getp(ctx, widget, "AP/N");
    for (int i = 0, n = pdf_dict_len(ctx, normal); i < n; ++i) {
      pdf_obj* key = pdf_dict_get_key(ctx, normal, i);
      if (!pdf_name_eq(ctx, key, PDF_NAME(Off))) return pdf_to_name(ctx, key);
    }
    return "";
  });
  return state;
}

/// A button's value: `state` on the widgets that have it, /Off on the others.
void PutState(const Held& held, const std::string& state) {
  const std::vector<pdf_obj*> widgets = Widgets(held);
  const HeldObj chosen(Mu([&](fz_context* ctx) { return pdf_new_name(ctx, state.c_str()); }));
  Mu([&](fz_context* ctx) { pdf_dict_put(ctx, held.field, PDF_NAME(V), chosen.get()); });
  for (pdf_obj* widget : widgets) {
    Mu([&](fz_context* ctx) {
      const bool has = pdf_dict_gets(ctx, pdf_dict_getp(ctx, widget, "AP/N"), state.c_str()) != nullptr;
      pdf_dict_put(ctx, widget, PDF_NAME(AS), has ? chosen.get() : PDF_NAME(Off));
    });
  }
}

void PutValue(const Held& held, pdf_obj* value) {
  Mu([&](fz_context* ctx) { pdf_dict_put(ctx, held.field, PDF_NAME(V), value); });
}

void SetFromText(const Held& held, const std::string& text) {
  if (Flags(held) & FlagBit(VEZ_e_read_only)) throw Failure("the field is read-only");
  switch (TypeOfField(held)) {
    case VEZ_e_field_check:
    case VEZ_e_field_radio: PutState(held, text.empty() ? "Off" : text); return RefreshStates(held);
    case VEZ_e_field_button: throw Failure("a push button has no value");
    case VEZ_e_field_signature: throw Failure("a signature field's value is a signature, which cannot be set as text");
    case VEZ_e_field_null: throw Failure("the field has no type");
    default:
      Mu([&](fz_context* ctx) {
        pdf_dict_put_text_string(ctx, held.field, PDF_NAME(V), text.c_str());
        // A choice field lists its choices by index too: that list now names another value.
        pdf_dict_del(ctx, held.field, PDF_NAME(I));
      });
      Refresh(held);
  }
}

}  // namespace

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FieldCreate(VEZ_Obj field_dict, VEZ_Field* out) {
  return Trap(__func__, [&] {
    if (field_dict.id) Lookup(field_dict);
    *out = VEZ_Field{field_dict, 0};
  });
}

VEZ_Status VEZ_FieldAssign(VEZ_Field* to, const VEZ_Field* from) {
  return Trap(__func__, [&] {
    if (!to || !from) throw Failure("no field was given");
    *to = *from;
  });
}

VEZ_Status VEZ_FieldDestroy(VEZ_Field* field) {
  return Trap(__func__, [&] {
    if (field) *field = {};
  });
}

VEZ_Status VEZ_FieldIsValid(const VEZ_Field* field, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    if (!field) throw Failure("no field was given");
    if (!field->obj.id || !TheHandles().Contains(field->obj.id, Kind::kObject)) {
      *out = 0;
      return;
    }
    pdf_obj* obj = ObjOf(field->obj);
    *out = Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, obj); });
  });
}

VEZ_Status VEZ_FieldGetType(const VEZ_Field* field, int32_t* out) {
  return Trap(__func__, [&] { *out = TypeOfField(FieldOf(field)); });
}

VEZ_Status VEZ_FieldGetValue(const VEZ_Field* field, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    *out = HandleOf(held.document, Inherited(held, PDF_NAME(V)));
  });
}

VEZ_Status VEZ_FieldGetValueAsString(const VEZ_Field* field, VEZ_UString* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    pdf_obj* value = Inherited(held, PDF_NAME(V));
    // A choice of several values answers the first.
    pdf_obj* first =
        Mu([&](fz_context* ctx) { return pdf_is_array(ctx, value) ? pdf_array_get(ctx, value, 0) : value; });
    *out = NewString(Utf16(ValueText(first)));
  });
}

VEZ_Status VEZ_FieldGetValueAsBool(const VEZ_Field* field, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    pdf_obj* value = Inherited(held, PDF_NAME(V));
    *out = Mu([&](fz_context* ctx) {
      if (pdf_is_name(ctx, value)) return !pdf_name_eq(ctx, value, PDF_NAME(Off)) && *pdf_to_name(ctx, value) != 0;
      if (pdf_is_bool(ctx, value)) return pdf_to_bool(ctx, value) != 0;
      if (pdf_is_number(ctx, value)) return pdf_to_real(ctx, value) != 0;
      if (pdf_is_string(ctx, value)) return std::strcmp(pdf_to_text_string(ctx, value), "true") == 0;
      return false;
    });
  });
}

VEZ_Status VEZ_FieldSetValueAsString(const VEZ_Field* field, VEZ_UString value) {
  return Trap(__func__, [&] { SetFromText(FieldOf(field), Utf8(TextOf(value))); });
}

VEZ_Status VEZ_FieldSetValue(const VEZ_Field* field, VEZ_Obj value) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    if (value.id && &Lookup(value).document != &held.document) {
      throw Failure("the value belongs to another document");
    }
    if (Flags(held) & FlagBit(VEZ_e_read_only)) throw Failure("the field is read-only");
    pdf_obj* obj = ObjOf(value);
    const int32_t type = TypeOfField(held);
    if ((type == VEZ_e_field_check || type == VEZ_e_field_radio) &&
        Mu([&](fz_context* ctx) { return pdf_is_name(ctx, obj); })) {
      PutState(held, Mu([&](fz_context* ctx) { return pdf_to_name(ctx, obj); }));
      return RefreshStates(held);
    } else if (obj) {
      PutValue(held, obj);
    } else {
      Mu([&](fz_context* ctx) { pdf_dict_del(ctx, held.field, PDF_NAME(V)); });
    }
    Refresh(held);
  });
}

VEZ_Status VEZ_FieldSetValueAsBool(const VEZ_Field* field, VEZ_Bool value) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    const int32_t type = TypeOfField(held);
    if (type != VEZ_e_field_check && type != VEZ_e_field_radio) {
      throw Failure("only a check box or a radio button takes a value of true or false");
    }
    if (Flags(held) & FlagBit(VEZ_e_read_only)) throw Failure("the field is read-only");
    std::string on = "Yes";
    if (value) {
      const std::vector<pdf_obj*> widgets = Widgets(held);
      for (pdf_obj* widget : widgets) {
        const std::string state = OnState(widget);
        if (!state.empty()) {
          on = state;
          break;
        }
      }
    }
    PutState(held, value ? on : "Off");
    RefreshStates(held);
  });
}

VEZ_Status VEZ_FieldGetDefaultValue(const VEZ_Field* field, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    *out = HandleOf(held.document, Inherited(held, PDF_NAME(DV)));
  });
}

VEZ_Status VEZ_FieldGetSDFObj(const VEZ_Field* field, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    FieldOf(field);
    *out = field->obj;
  });
}

VEZ_Status VEZ_FieldGetUpdateRect(const VEZ_Field* field, VEZ_Rect* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    VEZ_Rect box{};
    bool any = false;
    for (pdf_obj* widget : Widgets(held)) {
      if (!Mu([&](fz_context* ctx) { return pdf_is_array(ctx, pdf_dict_get(ctx, widget, PDF_NAME(Rect))); })) continue;
      const VEZ_Rect rect = RectOfAnnot(widget);
      box = any ? VEZ_Rect{std::min(box.x1, rect.x1), std::min(box.y1, rect.y1), std::max(box.x2, rect.x2),
                           std::max(box.y2, rect.y2)}
                : rect;
      any = true;
    }
    *out = box;
  });
}

VEZ_Status VEZ_FieldGetDefaultAppearance(const VEZ_Field* field, VEZ_GState* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    pdf_obj* appearance = Inherited(held, PDF_NAME(DA));
    pdf_obj* form =
        Mu([&](fz_context* ctx) { return pdf_dict_getp(ctx, pdf_trailer(ctx, held.document.pdf), "Root/AcroForm"); });
    if (!appearance) appearance = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, form, PDF_NAME(DA)); });
    const std::string operators = Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, appearance); });
    if (operators.empty()) throw Failure("the field has no default appearance");
    pdf_obj* resources = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, form, PDF_NAME(DR)); });
    *out = StateAfter(held.document, operators, resources);
  });
}

VEZ_Status VEZ_FieldGetMaxLen(const VEZ_Field* field, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* max = Inherited(FieldOf(field), PDF_NAME(MaxLen));
    *out = Mu([&](fz_context* ctx) { return pdf_is_int(ctx, max) ? pdf_to_int(ctx, max) : -1; });
  });
}

VEZ_Status VEZ_FieldSetMaxLen(const VEZ_Field* field, int32_t max_len) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    if (TypeOfField(held) != VEZ_e_field_text) throw Failure("only a text field has a maximum length");
    Mu([&](fz_context* ctx) {
      if (max_len < 0) {
        pdf_dict_del(ctx, held.field, PDF_NAME(MaxLen));
      } else {
        pdf_dict_put_int(ctx, held.field, PDF_NAME(MaxLen), max_len);
      }
    });
    Refresh(held);
  });
}

VEZ_Status VEZ_FieldGetJustification(const VEZ_Field* field, int32_t* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    pdf_obj* q = Inherited(held, PDF_NAME(Q));
    if (!q) {
      q = Mu(
          [&](fz_context* ctx) { return pdf_dict_getp(ctx, pdf_trailer(ctx, held.document.pdf), "Root/AcroForm/Q"); });
    }
    *out = std::clamp(Mu([&](fz_context* ctx) { return pdf_to_int(ctx, q); }), int32_t{VEZ_e_left_justified},
                      int32_t{VEZ_e_right_justified});
  });
}

VEZ_Status VEZ_FieldSetJustification(const VEZ_Field* field, int32_t justification) {
  return Trap(__func__, [&] {
    if (justification < VEZ_e_left_justified || justification > VEZ_e_right_justified) {
      throw Failure("a justification is 0 (left), 1 (centred) or 2 (right), not " + std::to_string(justification));
    }
    const Held held = FieldOf(field);
    Mu([&](fz_context* ctx) { pdf_dict_put_int(ctx, held.field, PDF_NAME(Q), justification); });
    if (TypeOfField(held) == VEZ_e_field_text || TypeOfField(held) == VEZ_e_field_choice) Refresh(held);
  });
}

VEZ_Status VEZ_FieldGetFlag(const VEZ_Field* field, int32_t flag, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = (Flags(FieldOf(field)) & FlagBit(flag)) != 0; });
}

VEZ_Status VEZ_FieldSetFlag(const VEZ_Field* field, int32_t flag, VEZ_Bool value) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    const int bit = FlagBit(flag);
    const int flags = Flags(held);
    Mu([&](fz_context* ctx) { pdf_dict_put_int(ctx, held.field, PDF_NAME(Ff), value ? flags | bit : flags & ~bit); });
  });
}

VEZ_Status VEZ_FieldIsAnnot(const VEZ_Field* field, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    *out = Mu([&](fz_context* ctx) {
      return pdf_name_eq(ctx, pdf_dict_get(ctx, held.dict, PDF_NAME(Subtype)), PDF_NAME(Widget));
    });
  });
}

VEZ_Status VEZ_FieldGetName(const VEZ_Field* field, VEZ_UString* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    *out = NewString(Utf16(FullNameOf(held.field)));
  });
}

VEZ_Status VEZ_FieldGetPartialName(const VEZ_Field* field, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(Utf16(PartOf(FieldOf(field).field))); });
}

VEZ_Status VEZ_FieldRename(const VEZ_Field* field, VEZ_UString name) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    RenameField(held.document, held.field, Utf8(TextOf(name)));
  });
}

VEZ_Status VEZ_FieldRefreshAppearance(const VEZ_Field* field) {
  return Trap(__func__, [&] { Refresh(FieldOf(field)); });
}

VEZ_Status VEZ_FieldEraseAppearance(const VEZ_Field* field) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    for (pdf_obj* widget : Widgets(held)) {
      Mu([&](fz_context* ctx) {
        pdf_dict_del(ctx, widget, PDF_NAME(AP));
        pdf_dict_del(ctx, widget, PDF_NAME(AS));
      });
    }
  });
}

VEZ_Status VEZ_FieldFindInheritedAttribute(const VEZ_Field* field, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    const std::string key = Utf8(FromNarrow(name ? name : ""));
    if (key.empty()) {
      *out = {};
      return;
    }
    const HeldObj named(Mu([&](fz_context* ctx) { return pdf_new_name(ctx, key.c_str()); }));
    pdf_obj* found = Mu([&](fz_context* ctx) { return FieldInherited(ctx, held.dict, named.get()); });
    *out = HandleOf(held.document, found);
  });
}

VEZ_Status VEZ_FieldFlatten(const VEZ_Field* field, VEZ_Page page) {
  return Trap(__func__, [&] {
    const Held held = FieldOf(field);
    const Page& target = Lookup(page);
    if (&target.document != &held.document) throw Failure("the field and the page belong to different documents");
    FlattenField(held.document, target.dict, held.dict);
  });
}
}  // extern "C"
