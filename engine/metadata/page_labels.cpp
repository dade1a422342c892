// Page labels: how a reader numbers the pages, as the catalog's /PageLabels number tree says. Each entry starts a
// range of pages (its key the first page's index, from 0) with a style, a prefix and the number of its first page.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/metadata/metadata.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Reads and writes the page label ranges of a document, and works out the label that a page shows.
// A label is a plain struct: a dictionary's handle with the first and last page of its range,
// counted from 1, while the tree's keys count from 0. The getters and setters of style, prefix and
// start work straight on the dictionary. The document functions load the number tree into a sorted
// list with EntriesOf, and a change writes the whole list back through WriteEntries. The struct
// crosses the C interface by its layout, so its size is pinned here.
static_assert(sizeof(VEZ_PageLabel) == 12);

// The /S of each style, in the order of the style numbers; the last style has none.
constexpr std::array<const char*, 5> kStyleNames = {"D", "R", "r", "A", "a"};

// A label dictionary's parts as plain values. The defaults number pages 1, 2, 3 without a prefix,
// which is what NewLabelDict writes when given {}. LabelIn and VEZ_PageLabelCreate fill the fields
// by position, so their order matters.
struct Label {
  int32_t style = VEZ_e_decimal;
  std::u16string prefix;
  int32_t start = 1;
};

// Guards the index into kStyleNames: a style that passes and is not VEZ_e_none has a name there.
void CheckStyle(int32_t style) {
  if (style < VEZ_e_decimal || style > VEZ_e_none) {
    throw Failure("there is no page label style " + std::to_string(style) + ": they run from 0 to 5");
  }
}

// Letters takes the number less one modulo 26, which needs numbers from 1 up.
void CheckStart(int32_t start) {
  if (start < 1) throw Failure("a page label counts from 1 or more, not from " + std::to_string(start));
}

// Fails separately for a label without a handle and for one whose object has another type. The
// getters of the page numbers do not come through here, so they also answer for a label that has
// no dictionary.
pdf_obj* DictOf(const VEZ_PageLabel* label) {
  const VEZ_PageLabel& held = Need(label, "page label");
  if (!held.dict.id) throw Failure("the page label is not valid: it has no dictionary");
  pdf_obj* dict = ObjOf(held.dict);
  if (!IsDict(dict)) throw Failure("the page label is not valid: its object is no dictionary");
  return dict;
}

int32_t StyleIn(pdf_obj* dict) {
  const std::string name = Mu([&](fz_context* ctx) { return pdf_to_name(ctx, pdf_dict_gets(ctx, dict, "S")); });
  // The comparison minds case, as only case tells the two roman and the two letter styles apart:
  // "R" gives 1 and "r" gives 2. A missing /S, a value that is no name and an unknown name all end
  // as VEZ_e_none.
  for (std::size_t i = 0; i < kStyleNames.size(); ++i) {
    if (name == kStyleNames[i]) return static_cast<int32_t>(i);
  }
  return VEZ_e_none;
}

int32_t StartIn(pdf_obj* dict) {
  return Mu([&](fz_context* ctx) {
    pdf_obj* start = pdf_dict_gets(ctx, dict, "St");
    // A start that is missing, no integer or below 1 counts as 1, so a file's odd value does not
    // reach the numbering as zero or a negative.
    return pdf_is_int(ctx, start) && pdf_to_int(ctx, start) >= 1 ? pdf_to_int(ctx, start) : 1;
  });
}

Label LabelIn(pdf_obj* dict) { return {StyleIn(dict), TextIn(Get(dict, "P")), StartIn(dict)}; }

void WriteStyle(pdf_obj* dict, int32_t style) {
  CheckStyle(style);
  Mu([&](fz_context* ctx) {
    // Having no style is expressed by the absence of /S, which StyleIn reads back as VEZ_e_none.
    if (style == VEZ_e_none) {
      pdf_dict_dels(ctx, dict, "S");
    } else {
      pdf_dict_puts_drop(ctx, dict, "S", pdf_new_name(ctx, kStyleNames[style]));
    }
  });
}

void WritePrefix(pdf_obj* dict, const std::u16string& prefix) {
  // An empty prefix is stored as no /P at all; TextIn reads that back as empty text.
  if (prefix.empty()) return Mu([&](fz_context* ctx) { pdf_dict_dels(ctx, dict, "P"); });
  const HeldObj text(NewText(prefix));
  Mu([&](fz_context* ctx) { pdf_dict_puts(ctx, dict, "P", text.get()); });
}

void WriteStart(pdf_obj* dict, int32_t start) {
  CheckStart(start);
  Mu([&](fz_context* ctx) {
    if (start == 1) {
      pdf_dict_dels(ctx, dict, "St");  // PDF's own default.
    } else {
      pdf_dict_puts_drop(ctx, dict, "St", pdf_new_int(ctx, start));
    }
  });
}

/// A new label dictionary of `document`, which the caller drops.
pdf_obj* NewLabelDict(Document& document, const Label& label) {
  pdf_obj* dict = Mu([&](fz_context* ctx) {
    pdf_obj* made = pdf_new_dict(ctx, document.pdf, 3);
    // A MuPDF error leaves the lambda at once, so the catch has to drop the half-made dictionary
    // before passing the error on.
    fz_try(ctx) { pdf_dict_puts_drop(ctx, made, "Type", pdf_new_name(ctx, "PageLabel")); }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, made);
      fz_rethrow(ctx);
    }
    return made;
  });
  // The writers can throw, on a style or start out of range among others, while the caller has no
  // pointer yet. The reference is therefore dropped here before the exception goes on.
  try {
    WriteStyle(dict, label.style);
    WritePrefix(dict, label.prefix);
    WriteStart(dict, label.start);
  } catch (...) {
    pdf_drop_obj(Context(), dict);
    throw;
  }
  return dict;
}

std::u16string Roman(int32_t number, bool upper) {
  static constexpr std::pair<int, const char*> kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::u16string text;
  // Takes the largest value that still fits, again and again. The pairs such as 900 and 4 stand in
  // the table as units of their own, so no subtraction rule is needed: 1994 gives m, cm, xc, iv,
  // thus "mcmxciv". Above 3999 the m simply repeats, and 4000 is "mmmm".
  for (const auto& [value, digits] : kDigits) {
    for (; number >= value; number -= value) {
      for (const char* c = digits; *c; ++c) text += static_cast<char16_t>(upper ? *c - 'a' + 'A' : *c);
    }
  }
  return text;
}

/// A to Z, then AA to ZZ, then AAA...: the letter of the number, as many times as the alphabet has come round.
std::u16string Letters(int32_t number, bool upper) {
  // Counting from zero makes 26 the last letter and not the first of the next round. For 28, 27 %
  // 26 is 1, so the letter is B, and 27 / 26 + 1 is 2, so the text is "BB"; 26 gives a single "Z".
  const char16_t letter = static_cast<char16_t>((upper ? u'A' : u'a') + (number - 1) % 26);
  return std::u16string(static_cast<std::size_t>((number - 1) / 26 + 1), letter);
}

std::u16string NumberText(int32_t style, int32_t number) {
  switch (style) {
    case VEZ_e_decimal: return Utf16(std::to_string(number));
    case VEZ_e_roman_uppercase: return Roman(number, true);
    case VEZ_e_roman_lowercase: return Roman(number, false);
    case VEZ_e_alphabetic_uppercase: return Letters(number, true);
    case VEZ_e_alphabetic_lowercase: return Letters(number, false);
    // Without a style there is no number, and the label is its prefix alone.
    default: return {};
  }
}

// The number tree, read and written as one sorted list of entries.

struct Range {
  int32_t index;  ///< The first page's, from 0.
  pdf_obj* dict;
};

/// Collects the entries under `node`. A node reached again, through a loop or from two parents, is read once: a
/// few nodes that each name the next twice would otherwise be read billions of times.
void Collect(pdf_obj* node, std::vector<Range>& entries, std::unordered_set<int>& seen, int depth = 0) {
  // The root is at depth 0. Going too deep fails the whole read rather than returning part of the
  // labels.
  if (depth > 32) throw Failure("the page labels' tree is nested too deeply");
  const int number = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, node); });
  // Only indirect objects have a number to remember. A direct node has number 0 and skips this
  // check, leaving the depth limit to bound it.
  if (number && !seen.insert(number).second) return;
  pdf_obj* nums = Get(node, "Nums");
  const int count = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, nums); });
  // Keys and values alternate, so the step is two; a last key without a value is ignored. Pairs
  // whose key is no integer or is negative, or whose value is no dictionary, are passed over
  // without failing.
  for (int i = 0; i + 1 < count; i += 2) {
    pdf_obj* key = Mu([&](fz_context* ctx) { return pdf_array_get(ctx, nums, i); });
    pdf_obj* value = Mu([&](fz_context* ctx) { return pdf_array_get(ctx, nums, i + 1); });
    const bool usable = Mu([&](fz_context* ctx) { return pdf_is_int(ctx, key) && pdf_to_int(ctx, key) >= 0; });
    if (usable && IsDict(value)) entries.push_back({Mu([&](fz_context* ctx) { return pdf_to_int(ctx, key); }), value});
  }
  pdf_obj* kids = Get(node, "Kids");
  const int kid_count = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, kids); });
  for (int i = 0; i < kid_count; ++i) {
    Collect(Mu([&](fz_context* ctx) { return pdf_array_get(ctx, kids, i); }), entries, seen, depth + 1);
  }
}

pdf_obj* CatalogOf(Document& document) {
  pdf_obj* catalog =
      Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, pdf_trailer(ctx, document.pdf), PDF_NAME(Root)); });
  if (!IsDict(catalog)) throw Failure("the document has no catalog");
  return catalog;
}

std::vector<Range> EntriesOf(Document& document) {
  std::vector<Range> entries;
  pdf_obj* tree = Get(CatalogOf(document), "PageLabels");
  std::unordered_set<int> seen;
  if (IsDict(tree)) Collect(tree, entries, seen);
  // Sorted here because the order in the file is not relied on. The sort is stable, so of two
  // entries with one index the later one in the tree stays later, and that is the one
  // VEZ_PDFDocGetPageLabel finds.
  std::stable_sort(entries.begin(), entries.end(), [](const Range& a, const Range& b) { return a.index < b.index; });
  return entries;
}

/// Replaces the tree by one node that holds `entries`, or takes it away when there are none.
void WriteEntries(Document& document, const std::vector<Range>& entries) {
  pdf_obj* catalog = CatalogOf(document);
  if (entries.empty()) return Mu([&](fz_context* ctx) { pdf_dict_dels(ctx, catalog, "PageLabels"); });
  const HeldObj tree(Mu([&](fz_context* ctx) { return pdf_new_dict(ctx, document.pdf, 1); }));
  // The entries' dictionaries may be held only by the old tree. The new array therefore takes its
  // references first, and the catalog's key is replaced last; an error before that leaves the old
  // tree in place.
  Mu([&](fz_context* ctx) {
    pdf_obj* nums = pdf_dict_put_array(ctx, tree.get(), PDF_NAME(Nums), static_cast<int>(entries.size()) * 2);
    for (const Range& entry : entries) {
      pdf_array_push_int(ctx, nums, entry.index);
      pdf_array_push(ctx, nums, entry.dict);
    }
    pdf_dict_puts(ctx, catalog, "PageLabels", tree.get());
  });
}

int32_t PageCount(Document& document) {
  return Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); });
}

void CheckPage(Document& document, int32_t page) {
  const int32_t count = PageCount(document);
  if (page < 1 || page > count) {
    throw Failure("there is no page " + std::to_string(page) + ": the document has " + std::to_string(count));
  }
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PageLabelCreateFromObj(VEZ_Obj dict, int32_t first_page, int32_t last_page, VEZ_PageLabel* out) {
  return Trap(__func__, [&] {
    // A null object is accepted and makes a label without a dictionary. Given to
    // VEZ_PDFDocSetPageLabel, such a label takes away the entry at that page.
    if (dict.id && !IsDict(ObjOf(dict))) throw Failure("a page label is a dictionary, and the object is none");
    Need(out, "page label") = {dict, first_page, last_page};
  });
}

VEZ_Status VEZ_PageLabelCreate(VEZ_SDFDoc doc, int32_t style, VEZ_UString prefix, int32_t start, VEZ_PageLabel* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    CheckStyle(style);
    CheckStart(start);
    const HeldObj dict(NewLabelDict(document, {style, TextOf(prefix), start}));
    // The label belongs to no page yet, which -1 for both pages says. VEZ_PageLabelGetLabelTitle
    // then counts from page 1 with no end.
    Need(out, "page label") = {HandleOf(document, dict.get()), -1, -1};
  });
}

VEZ_Status VEZ_PageLabelAssign(VEZ_PageLabel* to, const VEZ_PageLabel* from) {
  return Trap(__func__, [&] { Need(to, "page label") = Need(from, "page label"); });
}

VEZ_Status VEZ_PageLabelIsValid(const VEZ_PageLabel* label, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // The handle table is asked before ObjOf, so a null or unknown handle gives false here and not
    // a failure.
    const VEZ_PageLabel& held = Need(label, "page label");
    *out = held.dict.id && TheHandles().Contains(held.dict.id, Kind::kObject) && IsDict(ObjOf(held.dict));
  });
}

VEZ_Status VEZ_PageLabelGetLabelTitle(const VEZ_PageLabel* label, int32_t page, VEZ_UString* out) {
  return Trap(__func__, [&] {
    const Label parts = LabelIn(DictOf(label));
    const int32_t first = label->first_page >= 1 ? label->first_page : 1;
    // A last page below the first means the range has no known end, and only the lower bound is
    // checked. With pages 5 to 10, start 1, lowercase roman and the prefix "A-", page 7 has the
    // number 1 + (7 - 5) = 3 and the title "A-iii".
    if (page < first || (label->last_page >= first && page > label->last_page)) {
      throw Failure("page " + std::to_string(page) + " is not among the label's pages");
    }
    // A start near the largest number that a file can give leaves no number for the pages after it.
    const std::int64_t number = std::int64_t{parts.start} + (page - first);
    // The sum is made in 64 bits so that it can be compared at all: a start of 2147483647 works
    // for the first page of its range and fails for the second.
    if (number > INT32_MAX) throw Failure("page " + std::to_string(page) + " is past the largest number a label has");
    *out = NewString(parts.prefix + NumberText(parts.style, static_cast<int32_t>(number)));
  });
}

VEZ_Status VEZ_PageLabelGetStyle(const VEZ_PageLabel* label, int32_t* out) {
  return Trap(__func__, [&] { *out = StyleIn(DictOf(label)); });
}

VEZ_Status VEZ_PageLabelSetStyle(VEZ_PageLabel* label, int32_t style) {
  return Trap(__func__, [&] { WriteStyle(DictOf(label), style); });
}

VEZ_Status VEZ_PageLabelGetPrefix(const VEZ_PageLabel* label, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(TextIn(Get(DictOf(label), "P"))); });
}

VEZ_Status VEZ_PageLabelSetPrefix(VEZ_PageLabel* label, VEZ_UString prefix) {
  return Trap(__func__, [&] {
    const std::u16string& text = TextOf(prefix);
    WritePrefix(DictOf(label), text);
  });
}

VEZ_Status VEZ_PageLabelGetStart(const VEZ_PageLabel* label, int32_t* out) {
  return Trap(__func__, [&] { *out = StartIn(DictOf(label)); });
}

VEZ_Status VEZ_PageLabelSetStart(VEZ_PageLabel* label, int32_t start) {
  return Trap(__func__, [&] { WriteStart(DictOf(label), start); });
}

VEZ_Status VEZ_PageLabelGetFirstPageNum(const VEZ_PageLabel* label, int32_t* out) {
  return Trap(__func__, [&] { *out = Need(label, "page label").first_page; });
}

VEZ_Status VEZ_PageLabelGetLastPageNum(const VEZ_PageLabel* label, int32_t* out) {
  return Trap(__func__, [&] { *out = Need(label, "page label").last_page; });
}

VEZ_Status VEZ_PageLabelGetSDFObj(const VEZ_PageLabel* label, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = Need(label, "page label").dict; });
}

VEZ_Status VEZ_PDFDocGetPageLabel(VEZ_PDFDoc doc, int32_t page, VEZ_PageLabel* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    CheckPage(document, page);
    const std::vector<Range> entries = EntriesOf(document);
    // Finds the first range that starts after the page; the one before it holds the page. With
    // ranges at 0, 4 and 10, page 5 has index 4, the search stops at 10, and the range at 4 is
    // taken.
    const auto after = std::upper_bound(entries.begin(), entries.end(), page - 1,
                                        [](int32_t index, const Range& entry) { return index < entry.index; });
    if (after == entries.begin()) {
      *out = {{}, -1, -1};  // No range holds it.
      return;
    }
    const Range& starting = *std::prev(after);
    // The next range's index, counted from 0, equals the number of the page before it, counted
    // from 1, so no subtraction is needed: a next index of 10 makes page 10 the last. The page
    // count caps entries that lie past the document's end.
    const int32_t last = after == entries.end() ? PageCount(document) : std::min(after->index, PageCount(document));
    *out = {HandleOf(document, starting.dict), starting.index + 1, last};
  });
}

VEZ_Status VEZ_PDFDocSetPageLabel(VEZ_PDFDoc doc, int32_t page, const VEZ_PageLabel* label) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    CheckPage(document, page);
    const VEZ_PageLabel& given = Need(label, "page label");
    std::vector<Range> entries = EntriesOf(document);
    // All entries at this index go, duplicates too, so that the new one is the only one there.
    // With a label that has no dictionary, this removal is the whole change.
    std::erase_if(entries, [&](const Range& entry) { return entry.index == page - 1; });

    // A label of another document is written afresh, and so is a first range where there is none (added after
    // others, or left by taking away the first page's), which the format requires: it numbers its pages as a
    // reader would unlabelled ones. The tree keeps its own references.
    HeldObj made_label, made_first;
    if (given.dict.id) {
      pdf_obj* dict = DictOf(&given);
      // A dictionary of the same document goes into the tree itself, not as a copy, so a later
      // setter call on the label changes what the pages show.
      if (&DocumentOf(given.dict) != &document) {
        made_label.Hold(NewLabelDict(document, LabelIn(dict)));
        dict = made_label.get();
      }
      entries.push_back({page - 1, dict});
    }
    // An empty list is left empty, so taking away the only range removes the tree. Labelling just
    // page 3 of an unlabelled document gives entries at 2 and 0, and pages 1 and 2 keep showing 1
    // and 2.
    if (!entries.empty() &&
        std::none_of(entries.begin(), entries.end(), [](const Range& entry) { return entry.index == 0; })) {
      made_first.Hold(NewLabelDict(document, {}));
      entries.push_back({0, made_first.get()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Range& a, const Range& b) { return a.index < b.index; });
    WriteEntries(document, entries);
  });
}

}  // extern "C"
