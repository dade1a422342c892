// The text extractor: what one page's text becomes, built once per `Begin` and read from arrays after.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handles.h"
#include "engine/documents/model.h"
#include "vez/text.h"

namespace quire::engine::text {

/// A box in the page's own space: left, bottom, right, top.
struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  void Add(const Box& other) {
    x1 = std::min(x1, other.x1), y1 = std::min(y1, other.y1);
    x2 = std::max(x2, other.x2), y2 = std::max(y2, other.y2);
  }
};

/// A font at a size, in a colour. The font belongs to the extractor's structured text.
struct Style {
  fz_font* font = nullptr;
  double size = 0;
  int color = 0;  ///< 0xRRGGBB
};

struct Glyph {
  char32_t c = 0;
  Box box;
  std::uint32_t style = 0;
};

struct Word {
  std::uint32_t first_glyph = 0, glyph_count = 0;
  std::uint32_t text = 0, text_length = 0;  ///< Its UTF-16 text in the extractor's pool, NUL after it.
  Box box;
  bool space_after = false;  ///< The page puts a space between it and the next word of its line.
};

struct Line {
  std::uint32_t first_word = 0, word_count = 0;
  Box box;
  std::uint32_t flow = 0, paragraph = 0;
  bool ends_with_hyphen = false;
  bool simple = false;
};

/// One page's text, in reading order.
struct PageText {
  std::vector<Glyph> glyphs;
  std::vector<Word> words;
  std::vector<Line> lines;
  std::vector<Style> styles;
  std::u16string pool;  ///< Every word's text, each followed by a NUL.
  // Of the page, for the XML.
  std::int32_t page_number = 0, rotation = 0;
  Box crop_box;
};

/// What a font dictionary of the page says of its font.
struct FontInfo {
  int number = 0;  ///< The dictionary's object number; 0 for a direct one.
  /// How far the font reaches above and below its baseline, in text space, when its dictionary says.
  bool has_extent = false;
  double ascent = 0, descent = 0;
};

class Extractor final : public Entity {
 public:
  Extractor() = default;
  ~Extractor() override;

  /// Drops what was read, and makes every record of it stale.
  void Reset();

  std::uint32_t generation = 0;  ///< Changes with every `Begin`.
  PageText page;
  fz_stext_page* stext = nullptr;  ///< Owned: it holds the fonts of the styles.
  /// The page's document and page, by handle, so that a document closed since is noticed.
  VEZ_PDFDoc document{};
  VEZ_Page page_handle{};
  /// What the font dictionary of each font says, found among the page's resources.
  std::unordered_map<const fz_font*, FontInfo> fonts;
};

/// Reads `page` into `extractor`, replacing what it held.
void Read(Extractor& extractor, VEZ_Page page, const VEZ_Rect* clip, std::uint32_t flags);

std::u16string AsText(const PageText& page, bool dehyphen);
std::u16string AsXML(const PageText& page, std::uint32_t flags);

/// Notes what the font dictionaries of the page, and of the forms that it paints, say of their fonts.
void FindFonts(Extractor& extractor, const Page& page);

/// The font dictionary that a style's font came from, of the page's document; fails when none is found among the
/// page's resources.
VEZ_Obj FontOf(Extractor& extractor, const Style& style);
std::int32_t WeightOf(Extractor& extractor, const Style& style);
bool IsItalic(Extractor& extractor, const Style& style);
bool IsSerif(Extractor& extractor, const Style& style);
std::u16string FontNameOf(const Style& style);

}  // namespace quire::engine::text

namespace quire::engine {

template <>
struct HandleTraits<VEZ_TextExtractor> {
  using Entity = text::Extractor;
  static constexpr Kind kKind = Kind::kTextExtractor;
  static constexpr const char* kName = "text extractor";
};

}  // namespace quire::engine
