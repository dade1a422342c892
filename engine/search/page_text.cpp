/*
 * Flattens MuPDF's structured text of a page into one UTF-16 string for matching, and turns ranges
 * of that string back into areas and lines. Reading maps each character into the page's own space
 * and fills `text`, `lines` and `boxes` in step, so that one index means the same code unit in all
 * three; a line's number in turn indexes `directions`. The range methods work from these arrays
 * alone, after MuPDF's text has been dropped. A change that adds or removes a code unit must do so
 * in all three arrays.
 */
#include "engine/search/page_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/strings.h"
#include "engine/documents/content_size.h"

namespace quire::engine {
namespace {

/// Drops MuPDF's text of a page when it goes.
class HeldText {
 public:
  // Takes ownership of the text; copying is deleted because two holders would drop it twice.
  explicit HeldText(fz_stext_page* text) : text_(text) {}
  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;
  ~HeldText() { fz_drop_stext_page(Context(), text_); }

  fz_stext_page* get() const { return text_; }

 private:
  fz_stext_page* text_;
};

struct Read {
  fz_stext_page* text = nullptr;
  fz_matrix to_page{};  ///< From where MuPDF placed the text back to the page's own space.
};

// Hands the text over unowned, so the caller must hold it at once. The page is loaded before the
// `fz_try`, since a failed load leaves nothing to drop, and `fz_always` drops it on both ways out.
Read ReadText(Document& document, std::int32_t number) {
  return Mu([&](fz_context* ctx) {
    Read read;
    pdf_page* page = pdf_load_page(ctx, document.pdf, number - 1);
    fz_try(ctx) {
      CheckContentSize(ctx, page);
      fz_rect mediabox;
      fz_matrix ctm;
      pdf_page_transform(ctx, page, &mediabox, &ctm);
      // MuPDF's y runs downwards from the top. On an unrotated page 792 high with its origin at 0,
      // the inverse takes y = 92 back to 700.
      read.to_page = fz_invert_matrix(ctm);
      fz_stext_options options{};
      options.flags = FZ_STEXT_MEDIABOX_CLIP;  // What lies off the page is not seen, and is not found.
      read.text = fz_new_stext_page_from_page(ctx, &page->super, &options);
    }
    fz_always(ctx) fz_drop_page(ctx, &page->super);
    fz_catch(ctx) fz_rethrow(ctx);
    return read;
  });
}

// True for letters that have two cases, so a hyphen after a digit does not count as one that
// splits a word.
bool IsCased(int c) { return fz_tolower(c) != c || fz_toupper(c) != c; }
bool IsLower(int c) { return fz_toupper(c) != c; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000'; }

Quad QuadOf(const fz_quad& quad, const fz_matrix& to_page) {
  const fz_quad q = fz_transform_quad(quad, to_page);
  return {q.ll.x, q.ll.y, q.lr.x, q.lr.y, q.ur.x, q.ur.y, q.ul.x, q.ul.y};
}

}  // namespace

SearchText ReadPageText(Document& document, std::int32_t number) {
  const Read read = ReadText(document, number);
  const HeldText held(read.text);
  SearchText page;
  std::vector<std::array<double, 2>> directions;  // Of each line, on the page.
  for (fz_stext_block* block = held.get()->first_block; block; block = block->next) {
    // The union's text member holds lines only in a text block.
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
      // An empty line gets no number, so numbers and `directions` stay aligned.
      if (!line->first_char) continue;
      const auto index = static_cast<std::int32_t>(directions.size());
      // A direction is transformed as a vector, without the matrix's translation. Length 1 lets
      // `AreasOf` use it as an axis.
      const fz_point direction = fz_normalize_vector(fz_transform_vector(line->dir, read.to_page));
      directions.push_back({direction.x, direction.y});
      bool first = true;
      for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
        int c = ch->c;
        // Values that UTF-16 cannot encode become U+FFFD; a lone surrogate would make PCRE2 refuse
        // the whole text.
        if (c < 0 || c > 0x10FFFF || IsSurrogate(c)) c = 0xFFFD;
        if (first && !page.text.empty()) {
          const char16_t last = page.text.back();
          // When the hyphen is the only unit so far, a space serves as the one before it, which is
          // not cased, so the hyphen stays.
          const char16_t before = page.text.size() > 1 ? page.text[page.text.size() - 2] : u' ';
          if (IsHyphen(last) && IsCased(before) && IsLower(c)) {
            page.text.pop_back();  // "exam-" and "ple" read as "example".
            page.lines.pop_back();
            page.boxes.pop_back();
          } else if (!IsSpace(last)) {
            // "1990-" and "2000" become "1990- 2000". The -1 keeps this space, which has no box,
            // out of the areas.
            page.text += u' ';
            page.lines.push_back(-1);
            page.boxes.push_back({});
          }
        }
        first = false;
        const Quad box = QuadOf(ch->quad, read.to_page);
        if (c >= 0x10000) {
          // U+1F600 less 0x10000 is 0xF600: its high bits give 0xD83D and its low ten 0xDE00.
          page.text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
          page.text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
          page.lines.insert(page.lines.end(), 2, index);
          page.boxes.insert(page.boxes.end(), 2, box);
        } else {
          page.text += static_cast<char16_t>(c);
          page.lines.push_back(index);
          page.boxes.push_back(box);
        }
      }
    }
  }
  page.directions = std::move(directions);
  return page;
}

// `end` is exclusive and is cut to the text's length; an empty range gives no areas. A match
// across two lines gives two.
std::vector<Quad> SearchText::AreasOf(std::size_t start, std::size_t end) const {
  std::vector<Quad> areas;
  end = std::min(end, text.size());
  for (std::size_t i = start; i < end;) {
    if (lines[i] < 0) {
      ++i;
      continue;
    }
    const std::int32_t line = lines[i];
    const auto [dx, dy] = directions[static_cast<std::size_t>(line)];
    const double nx = -dy, ny = dx;  // Up the line, in a space whose y goes up.
    // The corners are projected on the line's axes, u along it and v up it, so slanted text gets a
    // tight box rather than an upright one.
    double u0 = std::numeric_limits<double>::infinity(), u1 = -u0, v0 = u0, v1 = -u0;
    for (; i < end && lines[i] == line; ++i) {
      for (std::size_t k = 0; k < 8; k += 2) {
        const double x = boxes[i][k], y = boxes[i][k + 1];
        u0 = std::min(u0, x * dx + y * dy);
        u1 = std::max(u1, x * dx + y * dy);
        v0 = std::min(v0, x * nx + y * ny);
        v1 = std::max(v1, x * nx + y * ny);
      }
    }
    // Turns axis values back into page coordinates. For text that runs up the page, direction (0,
    // 1), the point (u, v) becomes (-v, u).
    const auto at = [&, dx = dx, dy = dy](double u, double v) {
      return std::array<double, 2>{u * dx + v * nx, u * dy + v * ny};
    };
    const auto [x1, y1] = at(u0, v0);
    const auto [x2, y2] = at(u1, v0);
    const auto [x3, y3] = at(u1, v1);
    const auto [x4, y4] = at(u0, v1);
    areas.push_back({x1, y1, x2, y2, x3, y3, x4, y4});
  }
  return areas;
}

std::u16string SearchText::LinesAround(std::size_t start, std::size_t end) const {
  end = std::min(end, text.size());
  if (start >= end) return {};
  std::size_t from = start, to = end;
  // From the start of the first line with a character of the match to the end of the last.
  while (from < to && lines[from] < 0) ++from;
  while (to > from && lines[to - 1] < 0) --to;
  // A range of nothing but joining spaces belongs to no line and is returned as it is.
  if (from == to) return text.substr(start, end - start);
  // Widens to whole lines: in "ab cd", made of the lines "ab" and "cd", a match on "b" gives "ab",
  // and one on "b c" gives "ab cd".
  const std::int32_t first = lines[from], last = lines[to - 1];
  while (from > 0 && lines[from - 1] == first) --from;
  while (to < text.size() && lines[to] == last) ++to;
  return text.substr(from, to - from);
}

}  // namespace quire::engine
