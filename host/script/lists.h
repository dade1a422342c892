// What scripts do with lists.
#pragma once

#include "host/script/primitive.h"

namespace quire::host {

/// `[a, b]`.
Value MakeList(Context& context, Operands items);
/// `[#a: 1, #b: 2]`: keys and items in turn.
Value MakePropList(Context& context, Operands keys_and_items);

/// `list[subscript]`: an integer is a position, anything else a key. A key that is missing gives VOID.
Value GetItem(const Value& list, const Value& subscript);
/// `list[subscript] = item`. A key that is missing is added.
Value SetItem(Context& context, Operands list_subscript_item);

Value CountItems(const Value& list);
void AppendItem(const Value& list, const Value& item);

}  // namespace quire::host
