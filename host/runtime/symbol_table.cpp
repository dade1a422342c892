/*
 * Finds a symbol by exact spelling first and folds the case only for a new spelling, so "Width"
 * and then "width" share one symbol.
 */
#include "host/runtime/symbol_table.h"

#include "host/runtime/text.h"

namespace quire::host {

SymbolTable::Spelling SymbolTable::Look(const char* name) {
  auto spelling = by_spelling_.find(name);
  if (spelling == by_spelling_.end()) {
    const auto [folded, is_new] = by_folded_name_.try_emplace(FoldCase(name), names_.size() + 1);
    if (is_new) names_.emplace_back(name);
    spelling = by_spelling_.emplace(name, folded->second).first;
  }
  // The text is the map's own key, whose address survives rehashing, so a remembered `Spelling`
  // stays valid.
  return {.text = spelling->first.c_str(), .symbol = spelling->second};
}

}  // namespace quire::host
