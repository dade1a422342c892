// The outline of the headings: bookmarks of the document, after those it has, and the same tree as XML.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/filters/replacement.h"
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

/// The tree of the headings, by index: each one's parent (-1 at the top), previous and next sibling, first and last
/// child, and how many lie below it.
struct Tree {
  // Builds the links in one pass over the headings in document order. `open` holds the chain from
  // a top heading down to the latest one, with levels rising strictly. Levels 1, 2, 2, 1 give the
  // parents -1, 0, 0, -1, `next[1]` = 2, `next[0]` = 3 and `below[0]` = 2. A skipped level adds no
  // node: a 3 straight after a 1 becomes its child.
  explicit Tree(const std::vector<Placed>& headings) {
    const std::size_t n = headings.size();
    parent.assign(n, -1), previous.assign(n, -1), next.assign(n, -1), first.assign(n, -1), last.assign(n, -1);
    below.assign(n, 0);
    std::vector<int> open;
    for (std::size_t i = 0; i < n; ++i) {
      const int index = static_cast<int>(i);
      while (!open.empty() && headings[open.back()].heading.level >= headings[i].heading.level) open.pop_back();
      // What is left on the stack has a smaller level than this heading, so its top is the nearest
      // enclosing one.
      parent[i] = open.empty() ? -1 : open.back();
      // A reference to the slot for the last child of this parent, or of the top: it is read as
      // the previous sibling, then overwritten with this index.
      int& before = parent[i] < 0 ? top_last : last[parent[i]];
      if (before >= 0) {
        next[before] = index;
        previous[i] = before;
      } else if (parent[i] >= 0) {
        first[parent[i]] = index;
      } else {
        top_first = index;
      }
      before = index;
      // Each ancestor counts this heading, so `below` covers all descendants and not just the
      // children.
      for (int up = parent[i]; up >= 0; up = parent[up]) ++below[up];
      open.push_back(index);
    }
  }

  // Indexes into the headings, with -1 for none; `below` alone holds counts.
  std::vector<int> parent, previous, next, first, last, below;
  int top_first = -1, top_last = -1;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// The early return for no headings matters below: with at least one, `top_first` and `top_last`
// are valid indexes.
void AddOutline(Document& document, const std::vector<Placed>& headings) {
  if (headings.empty()) return;
  pdf_document* pdf = document.pdf;
  const Tree tree(headings);
  // Null until created, so that the cleanup can run over the whole vector even when creating an
  // item fails midway.
  std::vector<pdf_obj*> items(headings.size(), nullptr);
  std::vector<std::string> titles;
  titles.reserve(headings.size());
  for (const Placed& placed : headings) titles.push_back(placed.heading.title);
  try {
    // Every dictionary exists before any is filled, because Next, First and Last point to items
    // that come later in the order.
    for (pdf_obj*& item : items) item = Mu([&](fz_context* ctx) { return pdf_add_new_dict(ctx, pdf, 8); });
    Mu([&](fz_context* ctx) {
      pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root));
      pdf_obj* outlines = pdf_dict_get(ctx, root, PDF_NAME(Outlines));
      if (!pdf_is_dict(ctx, outlines)) {
        pdf_dict_put_drop(ctx, root, PDF_NAME(Outlines), pdf_add_new_dict(ctx, pdf, 4));
        outlines = pdf_dict_get(ctx, root, PDF_NAME(Outlines));
        pdf_dict_put(ctx, outlines, PDF_NAME(Type), PDF_NAME(Outlines));
      }
      // Turns the index -1 into null, so that a link that does not exist leaves its key out.
      const auto at = [&](int index) { return index < 0 ? nullptr : items[index]; };
      for (std::size_t i = 0; i < items.size(); ++i) {
        pdf_obj* item = items[i];
        pdf_dict_put_text_string(ctx, item, PDF_NAME(Title), titles[i].c_str());
        pdf_dict_put(ctx, item, PDF_NAME(Parent), tree.parent[i] < 0 ? outlines : items[tree.parent[i]]);
        if (pdf_obj* previous = at(tree.previous[i])) pdf_dict_put(ctx, item, PDF_NAME(Prev), previous);
        if (pdf_obj* next = at(tree.next[i])) pdf_dict_put(ctx, item, PDF_NAME(Next), next);
        if (pdf_obj* first = at(tree.first[i])) {
          pdf_dict_put(ctx, item, PDF_NAME(First), first);
          pdf_dict_put(ctx, item, PDF_NAME(Last), at(tree.last[i]));
          // A positive Count shows the item expanded. As all items are written so, the number is
          // that of all descendants, not only of the children.
          pdf_dict_put_int(ctx, item, PDF_NAME(Count), tree.below[i]);
        }
        // The destination reads [page /XYZ x y null]; the null leaves the reader's zoom as it is.
        pdf_obj* dest = pdf_dict_put_array(ctx, item, PDF_NAME(Dest), 5);
        pdf_array_push(ctx, dest, pdf_lookup_page_obj(ctx, pdf, headings[i].page));
        pdf_array_push(ctx, dest, PDF_NAME(XYZ));
        pdf_array_push_real(ctx, dest, headings[i].heading.x);
        pdf_array_push_real(ctx, dest, headings[i].heading.y);
        pdf_array_push(ctx, dest, PDF_NULL);
      }
      // After the bookmarks that the document has.
      pdf_obj* last = pdf_dict_get(ctx, outlines, PDF_NAME(Last));
      // The old last bookmark and the first new one are linked both ways. This has to read Last
      // before it is replaced below.
      if (pdf_is_dict(ctx, last)) {
        pdf_dict_put(ctx, last, PDF_NAME(Next), items[tree.top_first]);
        pdf_dict_put(ctx, items[tree.top_first], PDF_NAME(Prev), last);
      } else {
        pdf_dict_put(ctx, outlines, PDF_NAME(First), items[tree.top_first]);
      }
      pdf_dict_put(ctx, outlines, PDF_NAME(Last), items[tree.top_last]);
      int count = pdf_to_int(ctx, pdf_dict_get(ctx, outlines, PDF_NAME(Count)));
      // Each top heading adds itself and what lies below it: one with three descendants raises a
      // Count of 5 to 9.
      for (int top = tree.top_first; top >= 0; top = tree.next[top]) count += 1 + tree.below[top];
      pdf_dict_put_int(ctx, outlines, PDF_NAME(Count), count < 0 ? -count : count);
    });
  } catch (...) {
    // Only the references taken at creation are given back, here and on the normal path; the
    // document keeps the objects themselves.
    for (pdf_obj* item : items) pdf_drop_obj(Context(), item);
    throw;
  }
  for (pdf_obj* item : items) pdf_drop_obj(Context(), item);
}

// Relies on the headings being in document order: a parent is directly followed by its first
// child, so tags can be opened and closed in one pass without recursion. No headings give an empty
// outline element.
void WriteOutline(const std::string& path, const std::vector<Placed>& headings) {
  const Tree tree(headings);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<outline>\n";
  for (std::size_t i = 0; i < headings.size(); ++i) {
    int depth = 1;
    for (int up = tree.parent[i]; up >= 0; up = tree.parent[up]) ++depth;
    xml.append(static_cast<std::size_t>(depth) * 2, ' ');
    xml += "<item title=\"";
    xml += MarkupEscaped(headings[i].heading.title);
    // Pages are counted from 0 in the headings and from 1 in the XML.
    xml += "\" page=\"" + std::to_string(headings[i].page + 1) + "\" x=\"" + Number(headings[i].heading.x) + "\" y=\"" +
           Number(headings[i].heading.y) + "\"";
    // An item with children stays open; its end tag is written after its last descendant.
    if (tree.first[i] >= 0) {
      xml += ">\n";
      continue;
    }
    xml += "/>\n";
    // Close the items that end with this one.
    for (int at = static_cast<int>(i); tree.next[at] < 0 && tree.parent[at] >= 0; at = tree.parent[at]) {
      // The number of ancestors of `at` is the depth of the parent being closed, so the end tag
      // lines up with its start tag. For levels 1, 2, 3, 1 the third item closes two parents,
      // indented by 4 and then 2 spaces.
      int up_depth = 0;
      for (int up = tree.parent[at]; up >= 0; up = tree.parent[up]) ++up_depth;
      xml.append(static_cast<std::size_t>(up_depth) * 2, ' ');
      xml += "</item>\n";
    }
  }
  xml += "</outline>\n";
  ReplaceFile(path, std::as_bytes(std::span(xml.data(), xml.size())));
}

}  // namespace quire::engine::html
