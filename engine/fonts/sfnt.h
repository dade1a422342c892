// What a TrueType (or OpenType) font file says of itself, read through harfbuzz: names, metrics, the glyph of each
// character and the characters of each glyph, and a subset of it.
#pragma once

#include <hb.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/context.h"

namespace quire::engine {

/// Whether `bytes` are a font collection (.ttc, .otc): several faces in one file, which share tables.
bool IsCollection(const std::string& bytes);
/// Face `index` of the font file `bytes` as a font file of its own, which a PDF can embed: for a collection, that
/// face's tables alone; a single font as it is. Fails for a face that the file does not have.
std::string SingleFace(const std::string& bytes, unsigned index);
/// The face of the collection `bytes` that a system names: the one whose `name` table is `name_table` (as the
/// system read it of the face it chose), else the first whose family or full name is `name`, in any language and
/// without regard to case. Fails when no face fits.
unsigned FaceNamed(const std::string& bytes, const std::string& name_table, const std::u16string& name);

/// A font file's face. Fails for bytes that hold no font.
class Sfnt {
 public:
  explicit Sfnt(const std::string& bytes);
  Sfnt(const Sfnt&) = delete;
  Sfnt& operator=(const Sfnt&) = delete;
  ~Sfnt();

  bool IsCFF() const;  ///< Its outlines are CFF (an OpenType "OTTO" file), not TrueType glyphs.
  unsigned GlyphCount() const;
  std::string PostScriptName() const;
  std::string FamilyName() const;
  /// In thousandths of the em.
  int Advance(std::uint32_t gid) const;
  int Ascent() const;
  int Descent() const;
  int CapHeight() const;
  double ItalicAngle() const;
  struct Box {
    int x1, y1, x2, y2;
  };
  Box BoundingBox() const;
  /// The descriptor's /Flags, but for symbolic or not, which the encoding decides.
  int StyleFlags() const;
  /// The glyph of a character; 0 when the font has none.
  std::uint32_t GlyphOf(std::uint32_t unicode) const;
  /// The character of each glyph that has one (the lowest, where several share a glyph).
  std::map<std::uint32_t, std::uint32_t> CharactersOfGlyphs() const;
  /// A copy that keeps only `glyphs`, at their numbers, and the characters `unicodes`; without hinting.
  std::string Subset(const std::vector<std::uint32_t>& glyphs, const std::vector<std::uint32_t>& unicodes) const;

 private:
  std::uint16_t TableWord(std::uint32_t tag, unsigned offset) const;
  int Scaled(int units) const;

  hb_blob_t* blob_;
  hb_face_t* face_;
  hb_font_t* font_;
  unsigned upem_;
};

}  // namespace quire::engine
