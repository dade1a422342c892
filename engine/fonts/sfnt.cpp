/*
 * Reads and cuts TrueType and OpenType files through harfbuzz. The free functions take a whole
 * file that may be a collection: one finds a face by its names, another rebuilds a face as a file
 * of its own. The class opens face 0 of the bytes given to it, so a later face of a collection has
 * to go through `SingleFace` first. Its metrics start in font units and leave in thousandths of
 * the em, while flags and boxes come from raw table words. Harfbuzz objects are reference-counted,
 * and whatever is obtained here is released here, also before a throw.
 */
#include "engine/fonts/sfnt.h"

#include <hb-ot.h>
#include <hb-subset.h>

#include <cmath>
#include <memory>

#include "engine/core/strings.h"

namespace quire::engine {
namespace {

// The array bound takes exactly four characters and the terminator, so a tag shorter than four
// needs its blank written out, as in "CFF ".
constexpr std::uint32_t Tag(const char (&name)[5]) { return HB_TAG(name[0], name[1], name[2], name[3]); }

// Harfbuzz takes the invalid language to mean English. `length` goes in as the buffer's size and
// comes back as the bytes written, so a name longer than 255 bytes is cut; an absent one gives an
// empty string.
std::string NameOf(hb_face_t* face, hb_ot_name_id_t id) {
  char text[256];
  unsigned length = sizeof text;
  if (hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &length, text) == 0) return {};
  return std::string(text, length);
}

/// harfbuzz's objects, destroyed on every way out.
using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;

/// A blob over `bytes`, which must outlive it.
Blob BlobOver(const std::string& bytes) {
  // Read-only mode with no destroy callback borrows the memory: nothing is copied, and nothing of
  // the caller's is freed.
  hb_blob_t* blob = hb_blob_create_or_fail(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                           nullptr, nullptr);
  if (!blob) throw Failure("out of memory");
  return {blob, hb_blob_destroy};
}

/// The bytes of `blob`.
std::string BytesOf(hb_blob_t* blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  // Harfbuzz may answer null for an empty blob, and a string must not be built from a null
  // pointer.
  return std::string(data ? data : "", data ? length : 0);
}

/// ASCII letters in lower case: how names of faces are compared.
std::u16string Folded(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

/// Whether `face` has `wanted` (folded) among its family and full names, in any language.
bool HasName(hb_face_t* face, const std::u16string& wanted) {
  unsigned count = 0;
  const hb_ot_name_entry_t* entries = hb_ot_name_list_names(face, &count);
  for (unsigned i = 0; i < count; ++i) {
    const hb_ot_name_id_t id = entries[i].name_id;
    if (id != HB_OT_NAME_ID_FONT_FAMILY && id != HB_OT_NAME_ID_FULL_NAME && id != HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY) {
      continue;
    }
    std::u16string text(256, u'\0');
    unsigned length = static_cast<unsigned>(text.size());
    // Asking in the entry's own language is what lets a localized name match as well as the
    // English one.
    hb_ot_name_get_utf16(face, id, entries[i].language, &length, reinterpret_cast<std::uint16_t*>(text.data()));
    // `length` now counts the units written. Without the cut, the trailing zeros would make every
    // comparison fail.
    text.resize(length);
    if (Folded(text) == wanted) return true;
  }
  return false;
}

/// The bytes of a table of `face`; empty when it has none.
std::string TableOf(hb_face_t* face, hb_tag_t tag) {
  const Blob table(hb_face_reference_table(face, tag), hb_blob_destroy);
  return BytesOf(table.get());
}

}  // namespace

bool IsCollection(const std::string& bytes) { return bytes.starts_with("ttcf"); }

// `index` counts from 0 but the messages count from 1: index 2 in a collection of two reports
// "holds 2 faces, not 3". Faces of a collection may share tables, so the chosen one is rebuilt
// table by table into a standalone file.
std::string SingleFace(const std::string& bytes, unsigned index) {
  if (!IsCollection(bytes)) {
    if (index != 0) throw Failure("the font file holds one face, not " + std::to_string(index + 1));
    return bytes;
  }
  const Blob blob = BlobOver(bytes);
  const unsigned faces = hb_face_count(blob.get());
  if (index >= faces) {
    throw Failure("the font collection holds " + std::to_string(faces) + " faces, not " + std::to_string(index + 1));
  }
  const Face face(hb_face_create(blob.get(), index), hb_face_destroy);
  const Face single(hb_face_builder_create(), hb_face_destroy);
  hb_tag_t tags[64];
  unsigned added = 0;
  // Tags come in pages of 64, and a short page ends the loop: 150 tables arrive as 64, 64 and 22.
  // Exactly 64 take a second, empty round.
  for (unsigned start = 0;; start += 64) {
    unsigned count = 64;
    hb_face_get_table_tags(face.get(), start, &count, tags);
    for (unsigned i = 0; i < count; ++i) {
      const Blob table(hb_face_reference_table(face.get(), tags[i]), hb_blob_destroy);
      if (hb_face_builder_add_table(single.get(), tags[i], table.get())) ++added;
    }
    if (count < 64) break;
  }
  const Blob made(hb_face_reference_blob(single.get()), hb_blob_destroy);
  std::string out = BytesOf(made.get());
  if (added == 0 || out.empty()) {
    throw Failure("face " + std::to_string(index + 1) + " of the font collection is empty");
  }
  return out;
}

// An identical `name` table outranks a matching name, even one in an earlier face: a name found in
// face 0 and the table in face 2 give 2. `faces`, which is no valid index, stands for "not found
// yet". The search goes on after a name match, since a later table may still win.
unsigned FaceNamed(const std::string& bytes, const std::string& name_table, const std::u16string& name) {
  const Blob blob = BlobOver(bytes);
  const unsigned faces = hb_face_count(blob.get());
  const std::u16string wanted = Folded(name);
  unsigned by_table = faces, by_name = faces;
  for (unsigned index = 0; index < faces && by_table == faces; ++index) {
    const Face face(hb_face_create(blob.get(), index), hb_face_destroy);
    if (!name_table.empty() && TableOf(face.get(), HB_TAG('n', 'a', 'm', 'e')) == name_table) by_table = index;
    if (by_name == faces && HasName(face.get(), wanted)) by_name = index;
  }
  if (by_table < faces) return by_table;
  if (by_name < faces) return by_name;
  throw Failure("no face of the font collection is named '" + Utf8(name) + "'");
}

// The bytes are duplicated, so the caller's string may go while this object lives.
Sfnt::Sfnt(const std::string& bytes) {
  blob_ = hb_blob_create_or_fail(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_DUPLICATE, nullptr,
                                 nullptr);
  if (!blob_) throw Failure("out of memory");
  face_ = hb_face_create(blob_, 0);
  font_ = hb_font_create(face_);
  upem_ = hb_face_get_upem(face_);
  // Harfbuzz answers unusable data with an empty face, not null, so the glyph count is what tells.
  // A constructor that throws gets no destructor call, hence the releases by hand.
  if (hb_face_get_glyph_count(face_) == 0 || upem_ == 0) {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
    throw Failure("the file holds no TrueType or OpenType font");
  }
  // With the scale equal to the em, harfbuzz's positions are plain font units, as `Scaled`
  // expects.
  hb_font_set_scale(font_, static_cast<int>(upem_), static_cast<int>(upem_));
}

Sfnt::~Sfnt() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
  hb_blob_destroy(blob_);
}

bool Sfnt::IsCFF() const {
  hb_blob_t* cff = hb_face_reference_table(face_, Tag("CFF "));
  const bool has = hb_blob_get_length(cff) > 0;
  hb_blob_destroy(cff);
  return has;
}

unsigned Sfnt::GlyphCount() const { return hb_face_get_glyph_count(face_); }

// Falls back to the family name, then to "Unnamed", so the result is never empty. "Times New
// Roman" becomes "TimesNewRoman".
std::string Sfnt::PostScriptName() const {
  std::string name = NameOf(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME);
  if (name.empty()) name = FamilyName();
  // A PDF name holds no blank, and a PostScript name none either.
  std::erase_if(name, [](char c) { return c <= ' ' || c == '/' || c == '(' || c == ')' || c == '[' || c == ']'; });
  return name.empty() ? "Unnamed" : name;
}

std::string Sfnt::FamilyName() const {
  std::string name = NameOf(face_, HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY);
  return name.empty() ? NameOf(face_, HB_OT_NAME_ID_FONT_FAMILY) : name;
}

// With 2048 units to the em, 1024 gives 500. The floating constant keeps the division from
// truncating before it is rounded.
int Sfnt::Scaled(int units) const { return static_cast<int>(std::lround(units * 1000.0 / upem_)); }

int Sfnt::Advance(std::uint32_t gid) const { return Scaled(hb_font_get_glyph_h_advance(font_, gid)); }

// A metric that the font lacks leaves the 0 set beforehand.
int Sfnt::Ascent() const {
  hb_position_t value = 0;
  hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value);
  return Scaled(value);
}

int Sfnt::Descent() const {
  hb_position_t value = 0;
  hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value);
  return Scaled(value);
}

int Sfnt::CapHeight() const {
  hb_position_t value = 0;
  if (!hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, &value)) return Ascent();
  return Scaled(value);
}

double Sfnt::ItalicAngle() const { return hb_style_get_value(font_, HB_STYLE_TAG_SLANT_ANGLE); }

// Font tables are big-endian: bytes 01 F4 read as 500. The unsigned casts keep a byte of 0x80 or
// more from being sign-extended. A missing or too short table reads as 0, which callers cannot
// tell from a stored 0.
std::uint16_t Sfnt::TableWord(std::uint32_t tag, unsigned offset) const {
  hb_blob_t* table = hb_face_reference_table(face_, tag);
  unsigned length = 0;
  const char* data = hb_blob_get_data(table, &length);
  std::uint16_t word = 0;
  if (data && offset + 2 <= length) {
    word = static_cast<std::uint16_t>((static_cast<unsigned char>(data[offset]) << 8) |
                                      static_cast<unsigned char>(data[offset + 1]));
  }
  hb_blob_destroy(table);
  return word;
}

Sfnt::Box Sfnt::BoundingBox() const {
  // These words are signed: 0xFF38 is -200, not 65336. Offsets 36 to 42 hold xMin, yMin, xMax and
  // yMax.
  const auto at = [&](unsigned offset) { return Scaled(static_cast<std::int16_t>(TableWord(Tag("head"), offset))); };
  return {at(36), at(38), at(40), at(42)};
}

int Sfnt::StyleFlags() const {
  int flags = 0;
  // The field is 32 bits wide, so both of its words are tested.
  if (TableWord(Tag("post"), 12) || TableWord(Tag("post"), 14)) flags |= PDF_FD_FIXED_PITCH;  // isFixedPitch
  // The high byte is the class: 0x0805 gives 8, sans serif, so no flag. Classes 1 to 5 and 7 are
  // the serif ones.
  const int family_class = TableWord(Tag("OS/2"), 30) >> 8;
  if ((family_class >= 1 && family_class <= 5) || family_class == 7) flags |= PDF_FD_SERIF;
  if ((TableWord(Tag("head"), 44) & 2) || ItalicAngle() != 0) flags |= PDF_FD_ITALIC;  // macStyle italic
  return flags;
}

// 0 is the missing glyph, so it doubles as "the font has no such character".
std::uint32_t Sfnt::GlyphOf(std::uint32_t unicode) const {
  hb_codepoint_t gid = 0;
  return hb_font_get_nominal_glyph(font_, unicode, &gid) ? gid : 0;
}

std::map<std::uint32_t, std::uint32_t> Sfnt::CharactersOfGlyphs() const {
  std::map<std::uint32_t, std::uint32_t> characters;
  hb_set_t* unicodes = hb_set_create();
  hb_face_collect_unicodes(face_, unicodes);
  // The invalid value makes the first step land on the lowest member. As the set ascends and
  // `emplace` keeps the first entry, a glyph shared by U+0020 and U+00A0 maps to U+0020.
  for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(unicodes, &u);) {
    if (const std::uint32_t gid = GlyphOf(u)) characters.emplace(gid, u);  // The lowest comes first.
  }
  hb_set_destroy(unicodes);
  return characters;
}

std::string Sfnt::Subset(const std::vector<std::uint32_t>& glyphs, const std::vector<std::uint32_t>& unicodes) const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) throw Failure("out of memory");
  hb_set_t* glyph_set = hb_subset_input_glyph_set(input);
  // Glyph 0 is what a renderer shows for a missing character, so it is kept whether asked for or
  // not.
  hb_set_add(glyph_set, 0);
  for (const std::uint32_t gid : glyphs) hb_set_add(glyph_set, gid);
  hb_set_t* unicode_set = hb_subset_input_unicode_set(input);
  // Characters bring in the glyphs they map to, beyond those listed by number.
  for (const std::uint32_t u : unicodes) hb_set_add(unicode_set, u);
  // Glyphs keep their numbers, which the content shows them by. Text layout has been done: its tables go.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  // This set and the two above belong to `input` and go with it, so they are not destroyed
  // separately.
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "morx", "BASE", "JSTF", "DSIG", "VORG"}) {
    hb_set_add(dropped, hb_tag_from_string(tag, 4));
  }
  hb_face_t* subset = hb_subset_or_fail(face_, input);
  hb_subset_input_destroy(input);
  if (!subset) throw Failure("harfbuzz cannot subset the font");
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  // Copied out before the blob is released, since `data` points into it.
  std::string bytes(data ? data : "", data ? length : 0);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  if (bytes.empty()) throw Failure("harfbuzz made an empty subset of the font");
  return bytes;
}

}  // namespace quire::engine
