/*
 * Turns values into text for scripts and into type names for error messages. Format starts
 * FormatAt at depth 0, and FormatAt and FormatList call each other for nested lists, passing the
 * depth along. The depth serves two ends: it bounds the recursion and tells a bare string from one
 * inside a list.
 */
#include "host/script/format.h"

#include "host/runtime/list.h"
#include "host/runtime/registration.h"
#include "host/script/errors.h"
#include "host/script/numbers.h"

namespace quire::host {
namespace {

constexpr int kDeepestList = 200;

std::string FormatColor(moa::Color color) {
  using std::to_string;
  return "rgb(" + to_string(color.red) + ", " + to_string(color.green) + ", " + to_string(color.blue) + ")";
}

std::string FormatObject(moa::IMoaMmXValue& object) {
  Value text;
  // The result code is not looked at: an object that leaves no string in `text` is written as
  // "<Object>".
  object.StringRep(text.raw());
  return text.is(Type::kString) ? text.string() : "<Object>";
}

std::string FormatAt(int depth, const Value& value, const SymbolTable& symbols);

std::string FormatList(int depth, const List& list, const SymbolTable& symbols) {
  // The outermost list has depth 0, so 200 levels can be written and the 201st stops the script.
  // This recursion uses the processor's stack, unlike the calls of a script.
  if (depth == kDeepestList) throw ScriptError("the list is nested too deeply to write");
  std::string text = "[";
  for (std::size_t i = 0; i < list.items().size(); ++i) {
    if (i > 0) text += ", ";
    // A plain list has no keys; in a property list, keys and items run in parallel.
    if (!list.keys().empty()) text += FormatAt(depth + 1, list.keys()[i], symbols) + ": ";
    text += FormatAt(depth + 1, list.items()[i], symbols);
  }
  return text + ']';
}

std::string FormatAt(int depth, const Value& value, const SymbolTable& symbols) {
  switch (value.type()) {
    case Type::kVoid: break;
    case Type::kInteger: return std::to_string(value.integer());
    case Type::kFloat: return FormatFloat(value.number());
    case Type::kSymbol: return '#' + symbols.NameOf(value.symbol());
    // A string by itself is written bare, one in a list in quotes: `a`, but `["a"]`. Quotes within
    // the string are not escaped.
    case Type::kString: return depth == 0 ? value.string() : '"' + value.string() + '"';
    case Type::kColor: return FormatColor(value.color());
    case Type::kObject: return FormatObject(value.object());
    case Type::kXtra: return "<Xtra \"" + value.xtra().name + "\">";
    case Type::kList: return FormatList(depth, value.list(), symbols);
    // FormatList would write an empty property list as `[]`, just like an empty plain list.
    case Type::kPropList: return value.list().items().empty() ? "[:]" : FormatList(depth, value.list(), symbols);
  }
  return "<Void>";
}

}  // namespace

std::string Format(const Value& value, const SymbolTable& symbols) { return FormatAt(0, value, symbols); }

std::string DescribeType(const Value& value) {
  switch (value.type()) {
    case Type::kVoid: break;
    case Type::kInteger: return "an integer";
    case Type::kFloat: return "a float";
    case Type::kSymbol: return "a symbol";
    case Type::kString: return "a string";
    case Type::kColor: return "a colour";
    case Type::kObject: return "an object";
    case Type::kXtra: return "an Xtra";
    case Type::kList: return "a list";
    case Type::kPropList: return "a property list";
  }
  return "VOID";
}

void ThrowTypeError(const char* wanted, const Value& value) {
  throw ScriptError(std::string("expected ") + wanted + ", not " + DescribeType(value));
}

}  // namespace quire::host
