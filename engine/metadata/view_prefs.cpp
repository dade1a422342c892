// Viewer preferences: how a reader first shows the document. Each setting lives where PDF keeps it: the page mode
// and layout in the catalog, the rest in its /ViewerPreferences. A handle is the catalog's own object handle.
#include <array>
#include <string>

#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/metadata/metadata.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

// The names of each setting, in the order of its numbers.
constexpr std::array<const char*, 6> kPageModes = {"UseNone",    "UseThumbs", "UseOutlines",
                                                   "FullScreen", "UseOC",     "UseAttachments"};
// Number 0 has no name: setting it removes /PageLayout, and NumberOfName skips the null when it
// compares. The other positions are the numbers that callers see, so "OneColumn" is 2.
constexpr std::array<const char*, 7> kLayouts = {nullptr,          "SinglePage",  "OneColumn",   "TwoColumnLeft",
                                                 "TwoColumnRight", "TwoPageLeft", "TwoPageRight"};
// The position is the preference's number, so FlagKey(3) gives "FitWindow". Reordering would
// silently change which setting a caller reaches.
constexpr std::array<const char*, 6> kFlags = {"HideToolbar", "HideMenubar",  "HideWindowUI",
                                               "FitWindow",   "CenterWindow", "DisplayDocTitle"};
constexpr std::array<const char*, 5> kBoxes = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};

// Checks the handle on each use, so the functions below can count on a real dictionary.
pdf_obj* CatalogOf(VEZ_PDFDocViewPrefs prefs) {
  if (!prefs.id) throw Failure("the viewer preferences are null");
  pdf_obj* catalog = ObjOf(VEZ_Obj{prefs.id});
  if (!IsDict(catalog)) throw Failure("the viewer preferences have no catalog");
  return catalog;
}

/// /ViewerPreferences, or null while there is none.
pdf_obj* PrefsOf(VEZ_PDFDocViewPrefs prefs) {
  pdf_obj* dict = Get(CatalogOf(prefs), "ViewerPreferences");
  // An entry of another type counts as none. The getters then fall back to their defaults, and
  // WritablePrefsOf puts a new dictionary in its place.
  return IsDict(dict) ? dict : nullptr;
}

/// /ViewerPreferences, made when missing.
pdf_obj* WritablePrefsOf(VEZ_PDFDocViewPrefs prefs) {
  if (pdf_obj* dict = PrefsOf(prefs)) return dict;
  pdf_obj* catalog = CatalogOf(prefs);
  // The catalog owns the new dictionary, and the pointer returned is borrowed, so callers do not
  // drop it. The 8 is the room made at first, not a limit.
  return Mu([&](fz_context* ctx) { return pdf_dict_puts_dict(ctx, catalog, "ViewerPreferences", 8); });
}

/// The number of the name under `key`, `fallback` when it is missing or unknown.
template <std::size_t n>
int32_t NumberOfName(pdf_obj* dict, const char* key, const std::array<const char*, n>& names, int32_t fallback) {
  // A null dictionary is fine here: MuPDF looks up nothing in it and gives an empty name, which
  // matches no entry, so the fallback is returned. That is how the getters work while
  // /ViewerPreferences is missing.
  const std::string name = Mu([&](fz_context* ctx) { return pdf_to_name(ctx, pdf_dict_gets(ctx, dict, key)); });
  for (std::size_t i = 0; i < n; ++i) {
    if (names[i] && name == names[i]) return static_cast<int32_t>(i);
  }
  return fallback;
}

/// Puts the name of `number` under `key`; a number without a name takes the key away.
template <std::size_t n>
void PutName(pdf_obj* dict, const char* key, const std::array<const char*, n>& names, int32_t number,
             const char* what) {
  // The sign is tested first, because a negative number cast to size_t would become a huge one.
  // Past this check the number is a valid index into names.
  if (number < 0 || static_cast<std::size_t>(number) >= n) {
    throw Failure("there is no " + std::string(what) + " " + std::to_string(number));
  }
  const char* name = names[number];
  Mu([&](fz_context* ctx) {
    if (name) {
      pdf_dict_puts_drop(ctx, dict, key, pdf_new_name(ctx, name));
    } else {
      // No name means the reader's own default, which PDF expresses by leaving the key out.
      pdf_dict_dels(ctx, dict, key);
    }
  });
}

// Turns a preference number into its key, failing for numbers outside 0 to 5, so that getter and
// setter accept the same ones.
const char* FlagKey(int32_t pref) {
  if (pref < 0 || static_cast<std::size_t>(pref) >= kFlags.size()) {
    throw Failure("there is no viewer preference " + std::to_string(pref));
  }
  return kFlags[pref];
}

VEZ_Status GetBox(const char* function, VEZ_PDFDocViewPrefs prefs, const char* key, int32_t* out) {
  // The crop box is the answer when the dictionary, the key or a known name is missing. Reading
  // does not create the dictionary.
  return Trap(function, [&] { *out = NumberOfName(PrefsOf(prefs), key, kBoxes, VEZ_e_crop); });
}

VEZ_Status SetBox(const char* function, VEZ_PDFDocViewPrefs prefs, const char* key, int32_t box) {
  // Each box has a name, so the crop box is written out too and the key is not removed for it.
  return Trap(function, [&] { PutName(WritablePrefsOf(prefs), key, kBoxes, box, "page box"); });
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocViewPrefsCreate(VEZ_Obj dict, VEZ_PDFDocViewPrefs* out) {
  return Trap(__func__, [&] {
    Document& document = DocumentOf(dict);
    pdf_obj* given = ObjOf(dict);
    pdf_obj* catalog =
        Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, pdf_trailer(ctx, document.pdf), PDF_NAME(Root)); });
    if (!IsDict(catalog)) throw Failure("the document has no catalog");
    pdf_obj* prefs = Get(catalog, "ViewerPreferences");
    // Either dictionary is accepted, but the handle made below is the catalog's in both cases:
    // page mode and layout live there, and the preferences can be reached from it even before they
    // exist.
    if (!Mu([&](fz_context* ctx) { return SameObject(ctx, given, catalog) || SameObject(ctx, given, prefs); })) {
      throw Failure("the dictionary is neither the catalog nor its viewer preferences");
    }
    *out = VEZ_PDFDocViewPrefs{HandleOf(document, catalog).id};
  });
}

VEZ_Status VEZ_PDFDocViewPrefsCopy(VEZ_PDFDocViewPrefs from, VEZ_PDFDocViewPrefs* to) {
  return Trap(__func__, [&] {
    // Called for its checks alone; a handle that is not null must still lead to a dictionary.
    if (from.id) CatalogOf(from);  // The null one copies as it is.
    *to = from;
  });
}

VEZ_Status VEZ_PDFDocViewPrefsSetInitialPage(VEZ_PDFDocViewPrefs prefs, VEZ_Destination dest) {
  return Trap(__func__, [&] {
    pdf_obj* catalog = CatalogOf(prefs);
    Destination& given = NonNull(dest);
    // An object reference means something only within its own document, so a destination from
    // another one could not be stored in this catalog.
    if (&given.document != &DocumentOf(VEZ_Obj{prefs.id})) throw Failure("the destination is of another document");
    pdf_obj* array = ExplicitDest(given.document, given.Obj());
    if (!array) throw Failure("the destination names no explicit destination");
    Mu([&](fz_context* ctx) {  // A direct array stays its holder's: the catalog gets a copy.
      if (pdf_is_indirect(ctx, array)) return pdf_dict_puts(ctx, catalog, "OpenAction", array);
      pdf_dict_puts_drop(ctx, catalog, "OpenAction", pdf_deep_copy_obj(ctx, array));
    });
  });
}

VEZ_Status VEZ_PDFDocViewPrefsGetPageMode(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  return Trap(__func__, [&] { *out = NumberOfName(CatalogOf(prefs), "PageMode", kPageModes, VEZ_e_UseNone); });
}

VEZ_Status VEZ_PDFDocViewPrefsSetPageMode(VEZ_PDFDocViewPrefs prefs, int32_t mode) {
  // Writes to the catalog itself, not to /ViewerPreferences. UseNone has a name in the table, so
  // setting it writes that name where layout 0 would remove its key.
  return Trap(__func__, [&] { PutName(CatalogOf(prefs), "PageMode", kPageModes, mode, "page mode"); });
}

VEZ_Status VEZ_PDFDocViewPrefsGetLayoutMode(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  return Trap(__func__, [&] { *out = NumberOfName(CatalogOf(prefs), "PageLayout", kLayouts, VEZ_e_Default); });
}

VEZ_Status VEZ_PDFDocViewPrefsSetLayoutMode(VEZ_PDFDocViewPrefs prefs, int32_t layout) {
  return Trap(__func__, [&] { PutName(CatalogOf(prefs), "PageLayout", kLayouts, layout, "page layout"); });
}

VEZ_Status VEZ_PDFDocViewPrefsGetPref(VEZ_PDFDocViewPrefs prefs, int32_t pref, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const char* key = FlagKey(pref);
    // May be null; the lookup then finds nothing and the flag reads as false, as it does for a
    // missing key.
    pdf_obj* dict = PrefsOf(prefs);
    *out = Mu(
        [&](fz_context* ctx) { return static_cast<VEZ_Bool>(pdf_to_bool(ctx, pdf_dict_gets(ctx, dict, key)) != 0); });
  });
}

VEZ_Status VEZ_PDFDocViewPrefsSetPref(VEZ_PDFDocViewPrefs prefs, int32_t pref, VEZ_Bool value) {
  return Trap(__func__, [&] {
    // The key is looked up before the dictionary, so an unknown preference fails without adding an
    // empty /ViewerPreferences to the catalog.
    const char* key = FlagKey(pref);
    pdf_obj* dict = WritablePrefsOf(prefs);
    // PDF_TRUE and PDF_FALSE are MuPDF's shared constants and not new objects, so there is no
    // reference to drop afterwards.
    Mu([&](fz_context* ctx) { pdf_dict_puts(ctx, dict, key, value ? PDF_TRUE : PDF_FALSE); });
  });
}

VEZ_Status VEZ_PDFDocViewPrefsGetNonFullScreenPageMode(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  return Trap(__func__, [&] {
    // The shared table of page modes knows two names that do not apply here. A file that has
    // either of them reads as UseNone, so the getter returns only modes that the setter accepts.
    const int32_t mode = NumberOfName(PrefsOf(prefs), "NonFullScreenPageMode", kPageModes, VEZ_e_UseNone);
    *out = mode == VEZ_e_FullScreen || mode == VEZ_e_UseAttachments ? VEZ_e_UseNone : mode;
  });
}

VEZ_Status VEZ_PDFDocViewPrefsSetNonFullScreenPageMode(VEZ_PDFDocViewPrefs prefs, int32_t mode) {
  return Trap(__func__, [&] {
    // Refused before WritablePrefsOf, so these two modes leave the document untouched. Other
    // numbers outside the table are caught by PutName.
    if (mode == VEZ_e_FullScreen || mode == VEZ_e_UseAttachments) {
      throw Failure("outside full-screen mode the page mode is none, thumbnails, bookmarks or optional content");
    }
    PutName(WritablePrefsOf(prefs), "NonFullScreenPageMode", kPageModes, mode, "page mode");
  });
}

VEZ_Status VEZ_PDFDocViewPrefsGetDirection(VEZ_PDFDocViewPrefs prefs, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = PrefsOf(prefs);
    // Only the exact name "R2L" means right to left. A missing dictionary, a missing key or any
    // other name reads as left to right.
    const std::string direction =
        Mu([&](fz_context* ctx) { return pdf_to_name(ctx, pdf_dict_gets(ctx, dict, "Direction")); });
    *out = direction != "R2L";
  });
}

VEZ_Status VEZ_PDFDocViewPrefsSetDirection(VEZ_PDFDocViewPrefs prefs, VEZ_Bool left_to_right) {
  return Trap(__func__, [&] {
    pdf_obj* dict = WritablePrefsOf(prefs);
    Mu([&](fz_context* ctx) {
      // Left to right is written out as "L2R" rather than by removing the key, though the getter
      // would read both alike.
      pdf_dict_puts_drop(ctx, dict, "Direction", pdf_new_name(ctx, left_to_right ? "L2R" : "R2L"));
    });
  });
}

VEZ_Status VEZ_PDFDocViewPrefsGetViewArea(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  // The four areas differ only in their key: the helpers share one table of boxes and one default.
  return GetBox(__func__, prefs, "ViewArea", out);
}
VEZ_Status VEZ_PDFDocViewPrefsSetViewArea(VEZ_PDFDocViewPrefs prefs, int32_t box) {
  return SetBox(__func__, prefs, "ViewArea", box);
}
VEZ_Status VEZ_PDFDocViewPrefsGetViewClip(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  return GetBox(__func__, prefs, "ViewClip", out);
}
VEZ_Status VEZ_PDFDocViewPrefsSetViewClip(VEZ_PDFDocViewPrefs prefs, int32_t box) {
  return SetBox(__func__, prefs, "ViewClip", box);
}
VEZ_Status VEZ_PDFDocViewPrefsGetPrintArea(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  return GetBox(__func__, prefs, "PrintArea", out);
}
VEZ_Status VEZ_PDFDocViewPrefsSetPrintArea(VEZ_PDFDocViewPrefs prefs, int32_t box) {
  return SetBox(__func__, prefs, "PrintArea", box);
}
VEZ_Status VEZ_PDFDocViewPrefsGetPrintClip(VEZ_PDFDocViewPrefs prefs, int32_t* out) {
  return GetBox(__func__, prefs, "PrintClip", out);
}
VEZ_Status VEZ_PDFDocViewPrefsSetPrintClip(VEZ_PDFDocViewPrefs prefs, int32_t box) {
  return SetBox(__func__, prefs, "PrintClip", box);
}

VEZ_Status VEZ_PDFDocViewPrefsGetSDFObj(VEZ_PDFDocViewPrefs prefs, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // Asks for the writable dictionary, so a call on a document without /ViewerPreferences adds an
    // empty one to the catalog. The caller thus gets a dictionary that is part of the document and
    // can be filled in.
    pdf_obj* dict = WritablePrefsOf(prefs);
    *out = HandleOf(DocumentOf(VEZ_Obj{prefs.id}), dict);
  });
}

}  // extern "C"
