// Destinations by name, and the name trees that hold them (and the document's attachments): looked up, and added
// to in order.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/documents/reads.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

std::string KeyAt(pdf_obj* array, int i) {
  const char* bytes = nullptr;
  std::size_t length = 0;
  Mu([&](fz_context* ctx) {
    pdf_obj* key = pdf_array_get(ctx, array, i);
    if (pdf_is_string(ctx, key)) {
      bytes = pdf_to_str_buf(ctx, key);
      length = pdf_to_str_len(ctx, key);
    } else if (pdf_is_name(ctx, key)) {
      bytes = pdf_to_name(ctx, key);
      length = std::strlen(bytes);
    }
  });
  return bytes ? std::string(bytes, length) : std::string();
}

/// A name tree's nodes are walked at most this deep; a tree that loops is cut where it comes back.
constexpr int kTreeDepth = 64;

pdf_obj* LookupIn(pdf_obj* node, const std::string& key, int depth, std::unordered_set<int>& seen) {
  if (depth > kTreeDepth) return nullptr;
  const int number = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, node); });
  if (number && !seen.insert(number).second) return nullptr;
  pdf_obj* names = Get(node, PDF_NAME(Names));
  for (int i = 0, n = Length(names); i + 1 < n; i += 2) {
    if (KeyAt(names, i) == key) return At(names, i + 1);
  }
  pdf_obj* kids = Get(node, PDF_NAME(Kids));
  for (int i = 0, n = Length(kids); i < n; ++i) {
    pdf_obj* kid = At(kids, i);
    pdf_obj* limits = Get(kid, PDF_NAME(Limits));
    if (Length(limits) == 2 && (key < KeyAt(limits, 0) || KeyAt(limits, 1) < key)) continue;
    if (pdf_obj* found = LookupIn(kid, key, depth + 1, seen)) return found;
  }
  return nullptr;
}

/// The least and the greatest key under a node that holds one: of its /Names, and of its kids' /Limits.
std::pair<std::string, std::string> KeyBounds(pdf_obj* node) {
  std::optional<std::pair<std::string, std::string>> bounds;
  const auto widen = [&](const std::string& low, const std::string& high) {
    if (!bounds) {
      bounds.emplace(low, high);
    } else {
      bounds->first = std::min(bounds->first, low);
      bounds->second = std::max(bounds->second, high);
    }
  };
  pdf_obj* names = Get(node, PDF_NAME(Names));
  for (int i = 0, n = Length(names); i + 1 < n; i += 2) {
    const std::string key = KeyAt(names, i);
    widen(key, key);
  }
  pdf_obj* kids = Get(node, PDF_NAME(Kids));
  for (int i = 0, n = Length(kids); i < n; ++i) {
    pdf_obj* limits = Get(At(kids, i), PDF_NAME(Limits));
    if (Length(limits) == 2) widen(KeyAt(limits, 0), KeyAt(limits, 1));
  }
  return bounds.value_or(std::pair<std::string, std::string>{});
}

/// Puts `value` under `key` in the leaf where it belongs, keeping the keys in order, and sets the /Limits of the
/// nodes on the way there to the bounds of their keys; the root has none.
void InsertIn(pdf_obj* node, const std::string& key, pdf_obj* value, int depth, std::unordered_set<int>& seen) {
  if (depth > kTreeDepth) throw Failure("the name tree is too deep");
  const int number = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, node); });
  if (number && !seen.insert(number).second) throw Failure("the name tree loops");
  pdf_obj* kids = Get(node, PDF_NAME(Kids));
  if (const int n = Length(kids); n > 0) {
    int chosen = n - 1;
    for (int i = 0; i < n; ++i) {
      pdf_obj* limits = Get(At(kids, i), PDF_NAME(Limits));
      if (Length(limits) == 2 && key <= KeyAt(limits, 1)) {
        chosen = i;
        break;
      }
    }
    pdf_obj* kid = At(kids, chosen);
    InsertIn(kid, key, value, depth + 1, seen);
  } else {
    pdf_obj* names = Get(node, PDF_NAME(Names));
    if (!Length(names)) {
      names = Mu([&](fz_context* ctx) { return pdf_dict_put_array(ctx, node, PDF_NAME(Names), 2); });
    }
    const int length = Length(names);
    int at = length - (length % 2);
    bool replace = false;
    for (int i = 0; i + 1 < length; i += 2) {
      const std::string here = KeyAt(names, i);
      if (here == key) replace = true;
      if (here >= key) {
        at = i;
        break;
      }
    }
    Mu([&](fz_context* ctx) {
      if (replace) {
        pdf_array_put(ctx, names, at + 1, value);
      } else {
        pdf_array_insert_drop(ctx, names, pdf_new_string(ctx, key.data(), key.size()), at);
        pdf_array_insert(ctx, names, value, at + 1);
      }
    });
  }
  if (depth == 0) {
    // A pair left from before would hide the keys past it from readers that trust it.
    Mu([&](fz_context* ctx) { pdf_dict_del(ctx, node, PDF_NAME(Limits)); });
    return;
  }
  const std::pair<std::string, std::string> bounds = KeyBounds(node);
  const std::string& low = bounds.first;
  const std::string& high = bounds.second;
  Mu([&](fz_context* ctx) {
    pdf_obj* fresh = pdf_dict_put_array(ctx, node, PDF_NAME(Limits), 2);
    pdf_array_push_drop(ctx, fresh, pdf_new_string(ctx, low.data(), low.size()));
    pdf_array_push_drop(ctx, fresh, pdf_new_string(ctx, high.data(), high.size()));
  });
}

}  // namespace

pdf_obj* NameTreeLookup(pdf_obj* root, const std::string& key) {
  std::unordered_set<int> seen;
  return LookupIn(root, key, 0, seen);
}

void NameTreeInsert(Document& document, const char* tree, const std::string& key, pdf_obj* value) {
  pdf_obj* catalog = Catalog(document);
  pdf_obj* root = Mu([&](fz_context* ctx) {
    pdf_obj* names = pdf_dict_get(ctx, catalog, PDF_NAME(Names));
    if (!pdf_is_dict(ctx, names)) names = pdf_dict_put_dict(ctx, catalog, PDF_NAME(Names), 2);
    pdf_obj* found = pdf_dict_gets(ctx, names, tree);
    if (pdf_is_dict(ctx, found)) return found;
    pdf_obj* made = pdf_add_new_dict(ctx, document.pdf, 1);
    pdf_dict_puts_drop(ctx, names, tree, made);
    return made;
  });
  std::unordered_set<int> seen;
  InsertIn(root, key, value, 0, seen);
}

pdf_obj* NamedDest(Document& document, const std::string& key) {
  pdf_obj* catalog = Catalog(document);
  pdf_obj* old_style =
      Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, pdf_dict_get(ctx, catalog, PDF_NAME(Dests)), key.c_str()); });
  if (old_style && key.find('\0') == std::string::npos) return old_style;
  pdf_obj* tree = Mu(
      [&](fz_context* ctx) { return pdf_dict_get(ctx, pdf_dict_get(ctx, catalog, PDF_NAME(Names)), PDF_NAME(Dests)); });
  return tree ? NameTreeLookup(tree, key) : nullptr;
}

pdf_obj* ExplicitDest(Document& document, pdf_obj* dest) {
  // A name leads to an array or a dictionary, and a dictionary's /D to an array: a few steps at most.
  for (int step = 0; step < 8 && dest; ++step) {
    enum { kArray, kDict, kName, kOther };
    const char* bytes = nullptr;
    std::size_t length = 0;
    const int kind = Mu([&](fz_context* ctx) {
      if (pdf_is_array(ctx, dest)) return kArray;
      if (pdf_is_dict(ctx, dest)) return kDict;
      if (pdf_is_name(ctx, dest)) {
        bytes = pdf_to_name(ctx, dest);
        length = std::strlen(bytes);
        return kName;
      }
      if (pdf_is_string(ctx, dest)) {
        bytes = pdf_to_str_buf(ctx, dest);
        length = pdf_to_str_len(ctx, dest);
        return kName;
      }
      return kOther;
    });
    if (kind == kArray) return dest;
    if (kind == kDict) {
      dest = Get(dest, PDF_NAME(D));
    } else if (kind == kName) {
      dest = NamedDest(document, std::string(bytes, length));
    } else {
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace quire::engine
