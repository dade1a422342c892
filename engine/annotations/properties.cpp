// What an annotation's dictionary says of it: its rectangle, text, name, date, flags, colour, and the like; and the
// reads and writes of its entries that the other files share.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {

// Looks annotation handles up, reads or writes the entries of their dictionaries through MuPDF,
// and converts between those entries and the values of the C interface. The exported functions run
// their bodies inside Trap and share helpers: EntryOf and PutText take a key as a C string, Entry
// and Change a PDF_NAME or a callback. Setters convert and check their arguments before they touch
// the dictionary, so a refused argument leaves the old entry in place. Rectangles have their
// corners ordered both when read and when written: corners (10, 5) and (2, 8) become 2, 5, 10, 8.
VEZ_Rect Normalized(const VEZ_Rect& rect) {
  const auto [x1, x2] = std::minmax(rect.x1, rect.x2);
  const auto [y1, y2] = std::minmax(rect.y1, rect.y2);
  return {x1, y1, x2, y2, {}, 0};
}

// Fails unless /Rect holds exactly four numbers; PutQuad catches that failure to start a rectangle
// of its own. The corners may be stored in either order, and the result has the smaller ones
// first.
VEZ_Rect RectOfAnnot(pdf_obj* dict) {
  const std::vector<double> corners =
      NumbersIn(Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, PDF_NAME(Rect)); }));
  if (corners.size() != 4) throw Failure("the annotation has no rectangle of four numbers");
  return Normalized({corners[0], corners[1], corners[2], corners[3], {}, 0});
}

void PutRect(pdf_obj* dict, const VEZ_Rect& rect) {
  const VEZ_Rect put = Normalized(rect);
  // pdf_dict_put_array puts a new, empty array in place of the old one, so the four numbers are
  // not appended to earlier ones. It returns a borrowed pointer: the dictionary owns the array.
  WriteNumbers(Mu([&](fz_context* ctx) { return pdf_dict_put_array(ctx, dict, PDF_NAME(Rect), 4); }),
               std::array{put.x1, put.y1, put.x2, put.y2});
}

// The object is borrowed from the dictionary, so callers must not drop it, and it may be gone once
// the entry is replaced. A missing key gives null, which MuPDF's pdf_to_ and pdf_is_ functions
// accept.
pdf_obj* EntryOf(VEZ_Annot annot, const char* key) {
  pdf_obj* dict = Lookup(annot).Dict();
  return Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, dict, key); });
}

// A missing entry, or one that is no string, reads as empty text, so callers cannot tell it from a
// stored empty string.
std::u16string TextEntry(VEZ_Annot annot, const char* key) {
  pdf_obj* text = EntryOf(annot, key);
  return Utf16(Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, text); }));
}

void PutText(VEZ_Annot annot, const char* key, VEZ_UString text) {
  const std::string utf8 = Utf8(TextOf(text));
  pdf_obj* dict = Lookup(annot).Dict();
  // The put takes over the reference to the new string, so there is nothing to drop here.
  Mu([&](fz_context* ctx) { pdf_dict_puts_drop(ctx, dict, key, pdf_new_text_string(ctx, utf8.c_str())); });
}

// Compares the type code that TypeOf gives with the accepted ones. The words of `kind` follow "is
// no": a highlight passed where a link is needed gives "the annotation is no link but a Highlight
// annotation".
void NeedType(VEZ_Annot annot, std::span<const std::int32_t> types, const char* kind) {
  pdf_obj* dict = Lookup(annot).Dict();
  const std::int32_t type = Mu([&](fz_context* ctx) { return TypeOf(ctx, dict); });
  if (std::find(types.begin(), types.end(), type) != types.end()) return;
  // Read only for the message. A dictionary without /Subtype gives an empty name, which the
  // message words as "untyped".
  const std::string subtype = Mu([&](fz_context* ctx) { return pdf_dict_get_name(ctx, dict, PDF_NAME(Subtype)); });
  throw Failure(std::string("the annotation is no ") + kind + " but " +
                (subtype.empty() ? std::string("untyped") : "a " + subtype + " annotation"));
}

// Reading a date does not fail over a malformed string: one that DateOf refuses gives the same
// empty date as a missing entry.
VEZ_Date DateEntry(VEZ_Annot annot, const char* key) {
  pdf_obj* entry = EntryOf(annot, key);
  const std::string text = Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, entry); });
  if (text.empty()) return {};
  try {
    VEZ_Date date = DateOf(text);
    // The date carries a handle to the string that it was read from. This is inside the try as
    // well, so a Failure from here also ends as an empty date.
    date.attached = HandleOf(Lookup(annot).document, entry);
    return date;
  } catch (const Failure&) {
    return {};
  }
}

// The count decides what is stored, since a colour array in PDF tells its colour space by its
// length: 1 is gray, 3 RGB, 4 CMYK. Zero removes the entry, and `color` is then not looked at.
void PutColorEntry(VEZ_Annot annot, pdf_obj* key, const VEZ_ColorPt* color, std::int32_t components) {
  if (components != 0 && components != 1 && components != 3 && components != 4) {
    throw Failure("a colour has 0, 1, 3 or 4 components, not " + std::to_string(components));
  }
  pdf_obj* dict = Lookup(annot).Dict();
  if (!components) return Mu([&](fz_context* ctx) { pdf_dict_del(ctx, dict, key); });
  std::vector<double> colorants = ColorantsOf(Need(color, "colour"));
  if (static_cast<int>(colorants.size()) < components) {
    throw Failure("the colour has " + std::to_string(colorants.size()) + " colorants, not " +
                  std::to_string(components));
  }
  // The check above leaves at least `components` colorants, so this can only shorten: four
  // colorants written as 3 components lose the fourth instead of turning the entry into CMYK.
  colorants.resize(components);
  WriteNumbers(Mu([&](fz_context* ctx) { return pdf_dict_put_array(ctx, dict, key, 4); }), colorants);
}

namespace {

// The counterpart of EntryOf for predefined names; the result is borrowed in the same way.
pdf_obj* Entry(VEZ_Annot annot, pdf_obj* key) {
  pdf_obj* dict = Lookup(annot).Dict();
  return Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, key); });
}

// Runs `edit` inside Mu on the annotation's dictionary. Callers prepare their strings and checks
// beforehand, so that the edit itself is just the MuPDF calls.
template <typename Edit>
void Change(VEZ_Annot annot, Edit edit) {
  pdf_obj* dict = Lookup(annot).Dict();
  Mu([&](fz_context* ctx) { edit(ctx, dict); });
}

constexpr int kMostFlag = 31;  // /F is a 32-bit field.

// Returns the whole of /F, not the one flag: callers pick the bit out themselves. The range check
// has to come before their shifts, as shifting a 32-bit value by 32 or more is undefined. A
// missing /F reads as 0, every flag clear.
std::int32_t Flags(VEZ_Annot annot, std::int32_t flag) {
  if (flag < 0 || flag > kMostFlag) {
    throw Failure("an annotation's flags are numbered from 0 to " + std::to_string(kMostFlag) + ", not " +
                  std::to_string(flag));
  }
  pdf_obj* flags = Entry(annot, PDF_NAME(F));
  return Mu([&](fz_context* ctx) { return pdf_to_int(ctx, flags); });
}

/// The colour of /C, converted to the colour space of `components` colorants.
VEZ_ColorPt ColorAs(VEZ_Annot annot, int components) {
  const std::vector<double> given = NumbersIn(Entry(annot, PDF_NAME(C)));
  if (given.empty()) throw Failure("the annotation has no colour");
  if (given.size() != 1 && given.size() != 3 && given.size() != 4) {
    throw Failure("the annotation's colour has " + std::to_string(given.size()) + " components, not 1, 3 or 4");
  }
  // A colour already of the wanted count is returned as stored, with no conversion to round it.
  if (static_cast<int>(given.size()) == components) return ColorOf(given);
  const auto space = [](fz_context* ctx, std::size_t count) {
    return count == 1 ? fz_device_gray(ctx) : count == 3 ? fz_device_rgb(ctx) : fz_device_cmyk(ctx);
  };
  // Four floats hold the largest case, CMYK; the count check above keeps the copy within them.
  std::array<float, 4> from{}, to{};
  std::copy(given.begin(), given.end(), from.begin());
  Mu([&](fz_context* ctx) {
    fz_convert_color(ctx, space(ctx, given.size()), from.data(), space(ctx, components), to.data(), nullptr,
                     fz_default_color_params);
  });
  // Just the first `components` floats were asked for; the rest of the array is not part of the
  // colour.
  return ColorOf(std::vector<double>(to.begin(), to.begin() + components));
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_AnnotGetRect(VEZ_Annot annot, VEZ_Rect* out) {
  return Trap(__func__, [&] { *out = RectOfAnnot(Lookup(annot).Dict()); });
}

VEZ_Status VEZ_AnnotSetRect(VEZ_Annot annot, const VEZ_Rect* rect) {
  return Trap(__func__, [&] { PutRect(Lookup(annot).Dict(), Need(rect, "rectangle")); });
}

VEZ_Status VEZ_AnnotGetContents(VEZ_Annot annot, VEZ_UString* out) {
  return Trap(__func__, [&] {
    pdf_obj* contents = Entry(annot, PDF_NAME(Contents));
    *out = NewString(Utf16(Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, contents); })));
  });
}

VEZ_Status VEZ_AnnotSetContents(VEZ_Annot annot, VEZ_UString contents) {
  return Trap(__func__, [&] {
    const std::string text = Utf8(TextOf(contents));
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      pdf_dict_put_drop(ctx, dict, PDF_NAME(Contents), pdf_new_text_string(ctx, text.c_str()));
    });
  });
}

// Gives the object of /NM as a handle, not its text.
VEZ_Status VEZ_AnnotGetUniqueID(VEZ_Annot annot, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = HandleOf(Lookup(annot).document, EntryOf(annot, "NM")); });
}

VEZ_Status VEZ_AnnotSetUniqueID(VEZ_Annot annot, const char* id, int32_t length) {
  return Trap(__func__, [&] {
    if (!id) throw Failure("no name was given");
    if (length < 0) throw Failure("a name has no length of " + std::to_string(length));
    // A length of 0 means that `id` ends at its NUL: "abcdef" with 3 gives "abc", with 0 all six.
    // With another length that many bytes must be readable.
    const std::string narrow = length ? std::string(id, length) : std::string(id);
    const std::string text = Utf8(FromNarrow(narrow.c_str()));
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      pdf_dict_puts_drop(ctx, dict, "NM", pdf_new_text_string(ctx, text.c_str()));
    });
  });
}

VEZ_Status VEZ_AnnotGetDate(VEZ_Annot annot, VEZ_Date* out) {
  return Trap(__func__, [&] { *out = DateEntry(annot, "M"); });
}

VEZ_Status VEZ_AnnotSetDate(VEZ_Annot annot, const VEZ_Date* date) {
  return Trap(__func__, [&] {
    const std::string text = DateText(Need(date, "date"));
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      pdf_dict_put_string(ctx, dict, PDF_NAME(M), text.c_str(), text.size());
    });
  });
}

VEZ_Status VEZ_AnnotGetFlag(VEZ_Annot annot, int32_t flag, VEZ_Bool* out) {
  // With /F at 4, flag 2 gives 4 >> 2 = 1 and flag 1 gives 2 & 1 = 0.
  return Trap(__func__, [&] { *out = (static_cast<std::uint32_t>(Flags(annot, flag)) >> flag) & 1; });
}

VEZ_Status VEZ_AnnotSetFlag(VEZ_Annot annot, int32_t flag, VEZ_Bool value) {
  return Trap(__func__, [&] {
    const auto flags = static_cast<std::uint32_t>(Flags(annot, flag));
    const std::uint32_t bit = 1u << flag;
    // The other flags keep their values: with /F at 4, setting flag 1 gives 6, and clearing flag 2
    // after that gives 2.
    const std::uint32_t changed = value ? flags | bit : flags & ~bit;
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      // With flag 31 set the number is stored as negative; Flags reads it back and the cast to
      // unsigned restores the same bits.
      pdf_dict_put_int(ctx, dict, PDF_NAME(F), static_cast<std::int32_t>(changed));
    });
  });
}

VEZ_Status VEZ_AnnotGetOptionalContent(VEZ_Annot annot, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = HandleOf(Lookup(annot).document, Entry(annot, PDF_NAME(OC))); });
}

VEZ_Status VEZ_AnnotSetOptionalContent(VEZ_Annot annot, VEZ_Obj content) {
  return Trap(__func__, [&] {
    const Annotation& annotation = Lookup(annot);
    pdf_obj* group = ObjOf(content);
    if (group) {
      // An indirect reference names an object by its number within one document, so a group from
      // elsewhere would point at an unrelated object here.
      if (&DocumentOf(content) != &annotation.document) throw Failure("the group is of another document");
      if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, group); })) {
        throw Failure("optional content is a group or a membership dictionary");
      }
    }
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      if (group) {
        pdf_dict_put(ctx, dict, PDF_NAME(OC), group);
      } else {
        pdf_dict_del(ctx, dict, PDF_NAME(OC));
      }
    });
  });
}

// Gives -1 where there is no integer key, because 0 is a valid key. The setter mirrors this: a
// negative key removes the entry.
VEZ_Status VEZ_AnnotGetStructParent(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* key = Entry(annot, PDF_NAME(StructParent));
    *out = Mu([&](fz_context* ctx) { return pdf_is_int(ctx, key) ? pdf_to_int(ctx, key) : -1; });
  });
}

VEZ_Status VEZ_AnnotSetStructParent(VEZ_Annot annot, int32_t key) {
  return Trap(__func__, [&] {
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      if (key >= 0) {
        pdf_dict_put_int(ctx, dict, PDF_NAME(StructParent), key);
      } else {
        pdf_dict_del(ctx, dict, PDF_NAME(StructParent));
      }
    });
  });
}

// Counts whatever numbers /C holds: 0 without a colour, and possibly a count such as 2, for which
// the ColorAs getters fail.
VEZ_Status VEZ_AnnotGetColorCompNum(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(NumbersIn(Entry(annot, PDF_NAME(C))).size()); });
}

VEZ_Status VEZ_AnnotGetColorAsGray(VEZ_Annot annot, VEZ_ColorPt* out) {
  return Trap(__func__, [&] { *out = ColorAs(annot, 1); });
}

VEZ_Status VEZ_AnnotGetColorAsRGB(VEZ_Annot annot, VEZ_ColorPt* out) {
  return Trap(__func__, [&] { *out = ColorAs(annot, 3); });
}

VEZ_Status VEZ_AnnotGetColorAsCMYK(VEZ_Annot annot, VEZ_ColorPt* out) {
  return Trap(__func__, [&] { *out = ColorAs(annot, 4); });
}

VEZ_Status VEZ_AnnotSetColor(VEZ_Annot annot, const VEZ_ColorPt* color, int32_t components) {
  return Trap(__func__, [&] { PutColorEntry(annot, PDF_NAME(C), color, components); });
}

VEZ_Status VEZ_AnnotGetActiveAppearanceState(VEZ_Annot annot, VEZ_UString* out) {
  return Trap(__func__, [&] {
    pdf_obj* state = Entry(annot, PDF_NAME(AS));
    *out = NewString(Utf16(Mu([&](fz_context* ctx) { return pdf_to_name(ctx, state); })));
  });
}

VEZ_Status VEZ_AnnotSetActiveAppearanceState(VEZ_Annot annot, const char* state) {
  return Trap(__func__, [&] {
    // Null and the empty string both come out empty here, and remove /AS instead of storing an
    // empty name.
    const std::string name = Utf8(FromNarrow(state ? state : ""));
    Change(annot, [&](fz_context* ctx, pdf_obj* dict) {
      if (name.empty()) {
        pdf_dict_del(ctx, dict, PDF_NAME(AS));
      } else {
        pdf_dict_put_name(ctx, dict, PDF_NAME(AS), name.c_str());
      }
    });
  });
}
}  // extern "C"
