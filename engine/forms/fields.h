// What the form's files share: walks of the field tree, which end in a tree that loops, and its names. Those that
// take a context are for use inside `Mu`; the others call MuPDF themselves.
#pragma once

#include <string>
#include <vector>

#include "engine/documents/model.h"

namespace quire::engine {

/// Deeper than any form goes: a walk that reaches it is in a loop.
inline constexpr int kMaxFieldDepth = 64;

/// `key` of the field, or of the nearest field above it that has it; null when none has.
pdf_obj* FieldInherited(fz_context* ctx, pdf_obj* node, pdf_obj* key);
/// A widget without a name of its own, whose parent is its field.
bool IsWidgetOnly(fz_context* ctx, pdf_obj* dict);
/// The field that a dictionary stands for: its parent for a widget of a field, else itself.
pdf_obj* TerminalOf(fz_context* ctx, pdf_obj* dict);
/// The widgets of a field: its kids without names, or the field itself when it is its own widget.
std::vector<pdf_obj*> WidgetsOf(pdf_obj* field);
/// The parts of /T from the root of the tree down to the field, joined by dots.
std::string FullNameOf(pdf_obj* field);
/// The form's /Fields, made (and the form with it) when `make` and missing; null when missing.
pdf_obj* FormFields(fz_context* ctx, pdf_document* pdf, bool make);
/// The fields that hold values, below an array of fields, in the order of the tree; each once.
std::vector<pdf_obj*> TerminalFields(pdf_obj* fields);

/// The parts of a full name, split at its dots; fails for a name with an empty part (so also for an empty name).
std::vector<std::string> PartsOf(const std::string& name);
/// Moves `field` to the full name `name`: under the fields that its name names, made when missing. Fails for an
/// empty name or part, and for a name that another field has.
void RenameField(Document& document, pdf_obj* field, const std::string& name);

}  // namespace quire::engine
