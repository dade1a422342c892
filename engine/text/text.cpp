// The C interface of text extraction. Lines, words and styles are records that name their extractor and its
// generation: each is checked against the extractor as it stands before anything of it is read.
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/text/extractor.h"

namespace quire::engine::text {

// Hands an extracted page to C callers as small records that hold places in the extractor's `page`
// instead of pointers. A line record holds its index, a word record its line and its place within
// that line, a style record its index among the page's styles. LineOf, WordOf and StyleOf turn a
// record back into data, going through Live first, and throw a Failure inside Trap when it no
// longer fits. Callers walk on from VEZ_TextExtractorGetFirstLine with the next-line and next-word
// calls, and ask the IsValid calls where to stop.
Extractor::~Extractor() { fz_drop_stext_page(Context(), stext); }

void Extractor::Reset() {
  // Records of the old page keep the former number, so Live refuses them from here on, even where
  // their index would fit the next page too.
  ++generation;
  page = {};
  fz_drop_stext_page(Context(), stext);
  // The destructor drops `stext` again: without this the same page would be dropped twice. MuPDF
  // takes a null here and does nothing.
  stext = nullptr;
  document = {};
  page_handle = {};
  fonts.clear();
}

namespace {

/// The extractor of a record, which must still hold the page that the record was made of.
Extractor& Live(VEZ_TextExtractor handle, std::uint32_t generation, const char* what) {
  // Asked before Lookup, so that the failure can speak of the record that the caller holds.
  if (!TheHandles().Contains(handle.id, Kind::kTextExtractor)) {
    throw Failure(std::string("the ") + what + " belongs to no text extractor, or its extractor has been destroyed");
  }
  Extractor& extractor = Lookup(handle);
  if (extractor.generation != generation) {
    throw Failure(std::string("the text extractor of the ") + what + " has begun another page since");
  }
  return extractor;
}

// Makes the two tests of Live but answers instead of throwing, for the IsValid calls, where a
// stale record is an ordinary case. The handle is tested first, so Lookup is not asked for one
// that is gone.
bool IsLive(VEZ_TextExtractor handle, std::uint32_t generation) {
  return TheHandles().Contains(handle.id, Kind::kTextExtractor) && Lookup(handle).generation == generation;
}

// The reference points into the extractor's `page` and lasts until that is reset. An index equal
// to the number of lines is what stepping past the last line gives: with 3 lines, a record of
// index 3 fails here.
const Line& LineOf(const VEZ_TextLine* line) {
  const Extractor& extractor = Live(line->extractor, line->generation, "line");
  if (line->index >= extractor.page.lines.size()) {
    throw Failure("there is no line " + std::to_string(line->index) + ": the page has " +
                  std::to_string(extractor.page.lines.size()));
  }
  return extractor.page.lines[line->index];
}

// A word's index counts within its line, while `page.words` runs through the whole page. With
// `first_word` 10 and `word_count` 4, index 3 is `words[13]`; index 4 is refused, although
// `words[14]` may well exist as a word of another line.
const Word& WordOf(const VEZ_TextWord* word) {
  const Extractor& extractor = Live(word->extractor, word->generation, "word");
  const auto& lines = extractor.page.lines;
  // The line must be tested first, since the second half reads `lines[word->line]`.
  if (word->line >= lines.size() || word->index >= lines[word->line].word_count) {
    throw Failure("there is no word " + std::to_string(word->index) + " in that line");
  }
  return extractor.page.words[lines[word->line].first_word + word->index];
}

// `index` is a place in `page.styles`, as a glyph's `style` holds it. It is checked by StyleOf
// when the record is used, not here.
VEZ_TextStyle StyleRecord(VEZ_TextExtractor handle, std::uint32_t generation, std::uint32_t index) {
  return {handle, generation, index};
}

// A style together with its extractor, which FontOf, WeightOf, IsItalic and IsSerif need beside
// it. Both are references into live data, so this must not outlast the call that made it.
struct FoundStyle {
  Extractor& extractor;
  const Style& style;
};

FoundStyle StyleOf(const VEZ_TextStyle* style) {
  Extractor& extractor = Live(style->extractor, style->generation, "style");
  if (style->index >= extractor.page.styles.size()) throw Failure("the style is not one of its extractor's");
  return {extractor, extractor.page.styles[style->index]};
}

// The word takes over the line's extractor and generation, and so goes stale along with it. The
// index is not checked: -1 turns into 4294967295, which the range tests of WordOf and
// VEZ_TextExtractorWordIsValid then turn down.
VEZ_TextWord WordRecord(const VEZ_TextLine* line, std::int32_t index) {
  return {line->extractor, line->generation, line->index, static_cast<std::uint32_t>(index), {}};
}

}  // namespace
}  // namespace quire::engine::text

using namespace quire::engine;
using namespace quire::engine::text;

extern "C" {

VEZ_Status VEZ_TextExtractorCreate(VEZ_TextExtractor* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_TextExtractor>(std::make_unique<Extractor>()); });
}

VEZ_Status VEZ_TextExtractorDestroy(VEZ_TextExtractor extractor) {
  return Trap(__func__, [&] { Unregister(extractor); });
}

VEZ_Status VEZ_TextExtractorBegin(VEZ_TextExtractor extractor, VEZ_Page page, const VEZ_Rect* clip, uint32_t flags) {
  return Trap(__func__, [&] { Read(Lookup(extractor), page, clip, flags); });
}

// Counts the words of the whole page; VEZ_TextExtractorLineGetNumWords counts those of one line.
VEZ_Status VEZ_TextExtractorGetWordCount(VEZ_TextExtractor extractor, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(Lookup(extractor).page.words.size()); });
}

VEZ_Status VEZ_TextExtractorGetNumLines(VEZ_TextExtractor extractor, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(Lookup(extractor).page.lines.size()); });
}

// Makes a record of index 0 without looking whether the page has a line. On an empty page that is
// no failure here: VEZ_TextExtractorLineIsValid answers false for it, so a loop that tests before
// it reads needs no special case.
VEZ_Status VEZ_TextExtractorGetFirstLine(VEZ_TextExtractor extractor, VEZ_TextLine* out) {
  return Trap(__func__, [&] { *out = {extractor, Lookup(extractor).generation, 0, {}}; });
}

VEZ_Status VEZ_TextExtractorGetAsText(VEZ_TextExtractor extractor, VEZ_Bool dehyphen, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(AsText(Lookup(extractor).page, dehyphen != 0)); });
}

VEZ_Status VEZ_TextExtractorGetAsXML(VEZ_TextExtractor extractor, uint32_t flags, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(AsXML(Lookup(extractor).page, flags)); });
}

// Lines.

VEZ_Status VEZ_TextExtractorLineCreate(VEZ_TextLine* out) {
  return Trap(__func__, [&] { *out = {}; });
}

VEZ_Status VEZ_TextExtractorLineIsValid(const VEZ_TextLine* line, VEZ_Bool* out) {
  // The same conditions as in LineOf, given as an answer. `&&` keeps Lookup from running for an
  // extractor that is gone.
  return Trap(__func__, [&] {
    *out = IsLive(line->extractor, line->generation) && line->index < Lookup(line->extractor).page.lines.size();
  });
}

VEZ_Status VEZ_TextExtractorLineEndsWithHyphen(const VEZ_TextLine* line, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = LineOf(line).ends_with_hyphen; });
}

VEZ_Status VEZ_TextExtractorLineGetNumWords(const VEZ_TextLine* line, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(LineOf(line).word_count); });
}

VEZ_Status VEZ_TextExtractorLineIsSimpleLine(const VEZ_TextLine* line, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = LineOf(line).simple; });
}

VEZ_Status VEZ_TextExtractorLineGetFlowID(const VEZ_TextLine* line, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(LineOf(line).flow); });
}

VEZ_Status VEZ_TextExtractorLineGetCurrentNum(const VEZ_TextLine* line, int32_t* out) {
  return Trap(__func__, [&] {
    // Called for its checks alone: a stale or out-of-range record must fail rather than report its
    // number. Lines count from 0.
    LineOf(line);
    *out = static_cast<int32_t>(line->index);
  });
}

VEZ_Status VEZ_TextExtractorLineGetParagraphID(const VEZ_TextLine* line, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(LineOf(line).paragraph); });
}

// A line has no style of its own: it answers with that of the first glyph of its first word,
// whatever follows. With `first_word` 10 and that word's `first_glyph` 52, it is the style of
// `glyphs[52]`. This relies on the line having a word and the word having a glyph.
VEZ_Status VEZ_TextExtractorLineGetStyle(const VEZ_TextLine* line, VEZ_TextStyle* out) {
  return Trap(__func__, [&] {
    const Line& found = LineOf(line);
    // LineOf has already checked handle and generation, so a plain Lookup is enough.
    const PageText& page = Lookup(line->extractor).page;
    *out = StyleRecord(line->extractor, line->generation, page.glyphs[page.words[found.first_word].first_glyph].style);
  });
}

// Steps from a line that must itself exist, but may land one past the last. With 3 lines, index 2
// leads to 3, which is not valid; asking for the line after that fails. A loop must therefore test
// the record before it steps on.
VEZ_Status VEZ_TextExtractorLineGetNextLine(const VEZ_TextLine* line, VEZ_TextLine* out) {
  return Trap(__func__, [&] {
    LineOf(line);
    *out = {line->extractor, line->generation, line->index + 1, {}};
  });
}

// For a line without words the record is still made, and is not valid.
VEZ_Status VEZ_TextExtractorLineGetFirstWord(const VEZ_TextLine* line, VEZ_TextWord* out) {
  return Trap(__func__, [&] {
    LineOf(line);
    *out = WordRecord(line, 0);
  });
}

VEZ_Status VEZ_TextExtractorLineGetWord(const VEZ_TextLine* line, int32_t index, VEZ_TextWord* out) {
  return Trap(__func__, [&] {
    LineOf(line);
    *out = WordRecord(line, index);  // Below 0 it is past the last, which is not valid.
  });
}

// Words.

VEZ_Status VEZ_TextExtractorWordCreate(VEZ_TextWord* out) {
  return Trap(__func__, [&] { *out = {}; });
}

VEZ_Status VEZ_TextExtractorWordIsValid(const VEZ_TextWord* word, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // A stale record is answered before its line is looked up: the lines now in the extractor, if
    // there still is one, belong to another page.
    if (!IsLive(word->extractor, word->generation)) {
      *out = 0;
      return;
    }
    const auto& lines = Lookup(word->extractor).page.lines;
    *out = word->line < lines.size() && word->index < lines[word->line].word_count;
  });
}

// This count is the limit for VEZ_TextExtractorWordGetCharStyle. The length of the word's text is
// kept apart from it, in `text_length`.
VEZ_Status VEZ_TextExtractorWordGetNumGlyphs(const VEZ_TextWord* word, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(WordOf(word).glyph_count); });
}

VEZ_Status VEZ_TextExtractorWordGetBBox(const VEZ_TextWord* word, double* x1, double* y1, double* x2, double* y2) {
  return Trap(__func__, [&] {
    const Box& box = WordOf(word).box;
    *x1 = box.x1, *y1 = box.y1, *x2 = box.x2, *y2 = box.y2;
  });
}

VEZ_Status VEZ_TextExtractorWordGetCurrentNum(const VEZ_TextWord* word, int32_t* out) {
  return Trap(__func__, [&] {
    WordOf(word);
    *out = static_cast<int32_t>(word->index);
  });
}

// Stays within the line: after the last word comes a record that is not valid, not the first word
// of the next line. `out` may be the same record as `word`, since the copy is made before the
// index moves.
VEZ_Status VEZ_TextExtractorWordGetNextWord(const VEZ_TextWord* word, VEZ_TextWord* out) {
  return Trap(__func__, [&] {
    WordOf(word);
    *out = *word;
    ++out->index;
  });
}

VEZ_Status VEZ_TextExtractorWordGetStringLen(const VEZ_TextWord* word, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(WordOf(word).text_length); });
}

// Gives a pointer into the extractor's own pool, not a copy: it holds while the pool stands
// unchanged, so a caller who needs the text past a Reset must copy it. The length comes from
// VEZ_TextExtractorWordGetStringLen.
VEZ_Status VEZ_TextExtractorWordGetString(const VEZ_TextWord* word, const uint16_t** out) {
  return Trap(__func__, [&] {
    const Word& found = WordOf(word);
    *out = reinterpret_cast<const uint16_t*>(Lookup(word->extractor).page.pool.c_str() + found.text);
  });
}

VEZ_Status VEZ_TextExtractorWordGetStyle(const VEZ_TextWord* word, VEZ_TextStyle* out) {
  return Trap(__func__, [&] {
    const Word& found = WordOf(word);
    *out = StyleRecord(word->extractor, word->generation, Lookup(word->extractor).page.glyphs[found.first_glyph].style);
  });
}

VEZ_Status VEZ_TextExtractorWordGetCharStyle(const VEZ_TextWord* word, int32_t index, VEZ_TextStyle* out) {
  return Trap(__func__, [&] {
    const Word& found = WordOf(word);
    // The index counts glyphs within the word, so it is held against `glyph_count`, not against
    // all glyphs of the page. In a word of 5 glyphs, 4 is the last; 5 would read beyond the word.
    if (index < 0 || static_cast<std::uint32_t>(index) >= found.glyph_count) {
      throw Failure("there is no character " + std::to_string(index) + " in a word of " +
                    std::to_string(found.glyph_count));
    }
    const auto& glyphs = Lookup(word->extractor).page.glyphs;
    *out = StyleRecord(word->extractor, word->generation, glyphs[found.first_glyph + index].style);
  });
}

// Styles.

VEZ_Status VEZ_TextExtractorStyleCreate(VEZ_TextStyle* out) {
  return Trap(__func__, [&] { *out = {}; });
}

// Neither side is checked, so a stale style can be copied; it fails once something is read through
// the copy.
VEZ_Status VEZ_TextExtractorStyleCopy(const VEZ_TextStyle* from, VEZ_TextStyle* to) {
  return Trap(__func__, [&] { *to = *from; });
}

VEZ_Status VEZ_TextExtractorStyleGetFont(const VEZ_TextStyle* style, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const FoundStyle found = StyleOf(style);
    *out = FontOf(found.extractor, found.style);
  });
}

VEZ_Status VEZ_TextExtractorStyleGetFontName(const VEZ_TextStyle* style, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(FontNameOf(StyleOf(style).style)); });
}

VEZ_Status VEZ_TextExtractorStyleGetFontSize(const VEZ_TextStyle* style, double* out) {
  return Trap(__func__, [&] { *out = StyleOf(style).style.size; });
}

VEZ_Status VEZ_TextExtractorStyleGetWeight(const VEZ_TextStyle* style, int32_t* out) {
  return Trap(__func__, [&] {
    // Keep the extractor and the style from one StyleOf call: the question is put to both
    // together.
    const FoundStyle found = StyleOf(style);
    *out = WeightOf(found.extractor, found.style);
  });
}

VEZ_Status VEZ_TextExtractorStyleIsItalic(const VEZ_TextStyle* style, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const FoundStyle found = StyleOf(style);
    *out = IsItalic(found.extractor, found.style);
  });
}

VEZ_Status VEZ_TextExtractorStyleIsSerif(const VEZ_TextStyle* style, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const FoundStyle found = StyleOf(style);
    *out = IsSerif(found.extractor, found.style);
  });
}

}  // extern "C"
