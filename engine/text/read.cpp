// Reading a page's text. MuPDF's structured-text device gathers the characters into blocks and lines; a device of
// ours stands before it and holds back the text that the flags drop. The characters are then brought back into
// the page's own space, cut to the clip, rid of overprinted duplicates and split into words.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/core/strings.h"
#include "engine/documents/content_size.h"
#include "engine/text/extractor.h"

namespace quire::engine::text {
namespace {

// The filtering device. It is MuPDF's kind of object: a C struct that MuPDF allocates, zeroed, and frees.

struct Filter {
  fz_device super;
  fz_device* target;
  std::uint32_t flags;
  fz_rect page;  ///< The page's bounds, as the devices see them.
};

Filter& Of(fz_device* device) { return *reinterpret_cast<Filter*>(device); }

/// Whether the flags hold this text back: hidden text is clipped away, fully transparent or off the page.
bool HeldBack(fz_context* ctx, fz_device* device, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
              float alpha) {
  const Filter& filter = Of(device);
  if (!(filter.flags & VEZ_e_remove_hidden_text)) return false;
  if (alpha <= 0) return true;
  fz_rect area = fz_intersect_rect(fz_bound_text(ctx, text, stroke, ctm), filter.page);
  if (device->container_len > 0) area = fz_intersect_rect(area, device->container[device->container_len - 1].scissor);
  return fz_is_empty_rect(area);
}

void FillText(fz_context* ctx, fz_device* device, const fz_text* text, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  if (HeldBack(ctx, device, text, nullptr, ctm, alpha)) return;
  fz_fill_text(ctx, Of(device).target, text, ctm, space, color, alpha, params);
}

void StrokeText(fz_context* ctx, fz_device* device, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  if (HeldBack(ctx, device, text, stroke, ctm, alpha)) return;
  fz_stroke_text(ctx, Of(device).target, text, stroke, ctm, space, color, alpha, params);
}

// Text that only clips is text all the same; it reaches the target as painted text, so that the target's clips
// need no undoing.

const float kBlack[] = {0};

void ClipText(fz_context* ctx, fz_device* device, const fz_text* text, fz_matrix ctm, fz_rect) {
  if (HeldBack(ctx, device, text, nullptr, ctm, 1)) return;
  fz_fill_text(ctx, Of(device).target, text, ctm, fz_device_gray(ctx), kBlack, 1, fz_default_color_params);
}

void ClipStrokeText(fz_context* ctx, fz_device* device, const fz_text* text, const fz_stroke_state* stroke,
                    fz_matrix ctm, fz_rect) {
  if (HeldBack(ctx, device, text, stroke, ctm, 1)) return;
  fz_stroke_text(ctx, Of(device).target, text, stroke, ctm, fz_device_gray(ctx), kBlack, 1, fz_default_color_params);
}

/// Text in the invisible rendering mode.
void IgnoreText(fz_context* ctx, fz_device* device, const fz_text* text, fz_matrix ctm) {
  if (Of(device).flags & VEZ_e_no_invisible_text) return;
  if (HeldBack(ctx, device, text, nullptr, ctm, 1)) return;
  fz_ignore_text(ctx, Of(device).target, text, ctm);
}

// Clips are kept by MuPDF's own stack of containers, which `HeldBack` reads; they need nothing more here.
void ClipPath(fz_context*, fz_device*, const fz_path*, int, fz_matrix, fz_rect) {}
void ClipStrokePath(fz_context*, fz_device*, const fz_path*, const fz_stroke_state*, fz_matrix, fz_rect) {}
void ClipImageMask(fz_context*, fz_device*, fz_image*, fz_matrix, fz_rect) {}
void PopClip(fz_context*, fz_device*) {}

fz_device* NewFilter(fz_context* ctx, fz_device* target, std::uint32_t flags, fz_rect page) {
  Filter* filter = fz_new_derived_device(ctx, Filter);
  filter->super.fill_text = FillText;
  filter->super.stroke_text = StrokeText;
  filter->super.clip_text = ClipText;
  filter->super.clip_stroke_text = ClipStrokeText;
  filter->super.ignore_text = IgnoreText;
  filter->super.clip_path = ClipPath;
  filter->super.clip_stroke_path = ClipStrokePath;
  filter->super.clip_image_mask = ClipImageMask;
  filter->super.pop_clip = PopClip;
  filter->target = target;
  filter->flags = flags;
  filter->page = page;
  return &filter->super;
}

struct Analysed {
  fz_stext_page* stext = nullptr;
  fz_matrix ctm = fz_identity;  ///< From the page's space to the devices'.
  fz_rect bounds = fz_empty_rect;
};

/// Runs the page, annotations included, through the filter into new structured text.
Analysed Analyse(const Page& page, int index, std::uint32_t flags) {
  return Mu([&](fz_context* ctx) {
    Analysed analysed;
    pdf_page* loaded = nullptr;
    fz_device* collector = nullptr;
    fz_device* filter = nullptr;
    fz_var(loaded);
    fz_var(collector);
    fz_var(filter);
    fz_var(analysed);
    fz_try(ctx) {
      loaded = pdf_load_page(ctx, page.document.pdf, index);
      CheckContentSize(ctx, loaded);
      fz_rect mediabox;
      pdf_page_transform(ctx, loaded, &mediabox, &analysed.ctm);
      analysed.bounds = fz_bound_page(ctx, &loaded->super);
      analysed.stext = fz_new_stext_page(ctx, analysed.bounds);
      fz_stext_options options{};
      if (flags & VEZ_e_no_ligature_exp) options.flags |= FZ_STEXT_PRESERVE_LIGATURES;
      collector = fz_new_stext_device(ctx, analysed.stext, &options);
      filter = NewFilter(ctx, collector, flags, analysed.bounds);
      fz_run_page(ctx, &loaded->super, filter, fz_identity, nullptr);
      fz_close_device(ctx, filter);
      fz_close_device(ctx, collector);
    }
    fz_always(ctx) {
      fz_drop_device(ctx, filter);
      fz_drop_device(ctx, collector);
      fz_drop_page(ctx, reinterpret_cast<fz_page*>(loaded));
    }
    fz_catch(ctx) {
      fz_drop_stext_page(ctx, analysed.stext);
      fz_rethrow(ctx);
    }
    return analysed;
  });
}

// From the devices' space back into the page's, in doubles.

struct Inverse {
  double a, b, c, d, e, f;

  explicit Inverse(fz_matrix m) {
    const double det = double(m.a) * m.d - double(m.b) * m.c;
    const double k = det == 0 ? 0 : 1 / det;
    a = m.d * k, b = -m.b * k, c = -m.c * k, d = m.a * k;
    e = -(m.e * a + m.f * c), f = -(m.e * b + m.f * d);
  }

  Box operator()(const fz_quad& q) const {
    const fz_point corners[] = {q.ll, q.lr, q.ul, q.ur};
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const fz_point& p : corners) {
      const double x = p.x * a + p.y * c + e, y = p.x * b + p.y * d + f;
      box.Add({x, y, x, y});
    }
    return box;
  }
  Box operator()(const fz_rect& r) const { return (*this)(fz_quad_from_rect(r)); }
};

/// Control characters too: they separate words, and no word's text holds one (nor a NUL).
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c < 0x20;
}

bool IsPunctuation(char32_t c) {
  if (c < 0x80) return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || c >= '{';
  return c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 || c == 0xB7 || c == 0xBB || c == 0xBF ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003) ||
         (c >= 0x3008 && c <= 0x3011);
}

bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && !IsSpace(c) && !IsPunctuation(c));
}

void AppendUtf16(std::u16string& to, char32_t c) {
  if (c >= 0x10000 && c <= 0x10FFFF) {
    c -= 0x10000;
    to.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    to.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else if (c == 0 || c > 0x10FFFF || IsSurrogate(c)) {
    to.push_back(u'\uFFFD');  // A word's text ends at its NUL, and holds no lone half of a pair.
  } else {
    to.push_back(static_cast<char16_t>(c));
  }
}

/// Glyphs already kept, by character, size and place: a glyph painted again within a tenth of its size of one of
/// them (overprinted to look bold) is a duplicate. An open-addressed table of grid cells twice that reach wide,
/// so that a glyph's neighbours lie in at most four of them.
class Duplicates {
 public:
  /// Room for `count` glyphs, so that the table need not grow.
  void Expect(std::size_t count) {
    std::size_t size = 1024;
    while (size < 2 * count) size *= 2;
    if (size > slots_.size()) Resize(size);
  }

  bool Seen(const fz_stext_char& ch) {
    const double reach = std::max(0.1 * ch.size, 0.05);
    const double gx = ch.origin.x / (2 * reach), gy = ch.origin.y / (2 * reach);
    const auto cx = static_cast<std::int64_t>(std::floor(gx)), cy = static_cast<std::int64_t>(std::floor(gy));
    const std::int64_t nx = gx - cx < 0.5 ? cx - 1 : cx + 1, ny = gy - cy < 0.5 ? cy - 1 : cy + 1;
    const Kept glyph{0, ch.c, static_cast<std::int32_t>(std::lround(ch.size * 8)), ch.origin.x, ch.origin.y};
    for (const std::int64_t x : {cx, nx}) {
      for (const std::int64_t y : {cy, ny}) {
        const std::uint64_t key = KeyOf(glyph, x, y);
        if (Marked(key) && Holds(key, glyph, reach)) return true;
      }
    }
    const std::uint64_t key = KeyOf(glyph, cx, cy);
    marks_[(key >> 7) % kMarks] = true;
    Insert(key, glyph);
    return false;
  }

 private:
  struct Kept {
    std::uint64_t key;  ///< 0 for an empty slot.
    int c;
    std::int32_t size;
    float x, y;
  };

  static std::uint64_t KeyOf(const Kept& glyph, std::int64_t cx, std::int64_t cy) {
    std::uint64_t key = std::uint64_t(glyph.c) * 0x9E3779B97F4A7C15ull;
    key ^= (key >> 29) + std::uint64_t(glyph.size) * 0xC2B2AE3D27D4EB4Full;
    key ^= (key >> 31) + std::uint64_t(cx) * 0x165667B19E3779F9ull;
    key ^= (key >> 27) + std::uint64_t(cy) * 0x27D4EB2F165667C5ull;
    key ^= key >> 33;
    return key | 1;
  }

  bool Holds(std::uint64_t key, const Kept& glyph, double reach) const {
    if (slots_.empty()) return false;
    for (std::size_t i = (key >> 1) & mask_;; i = (i + 1) & mask_) {
      const Kept& slot = slots_[i];
      if (slot.key == 0) return false;
      if (slot.key == key && slot.c == glyph.c && slot.size == glyph.size && std::abs(slot.x - glyph.x) < reach &&
          std::abs(slot.y - glyph.y) < reach) {
        return true;
      }
    }
  }

  void Insert(std::uint64_t key, Kept glyph) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    glyph.key = key;
    std::size_t i = (key >> 1) & mask_;
    while (slots_[i].key != 0) i = (i + 1) & mask_;
    slots_[i] = glyph;
    ++count_;
  }

  void Grow() { Resize(std::max<std::size_t>(1024, slots_.size() * 2)); }

  void Resize(std::size_t size) {
    std::vector<Kept> old(size);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Kept& glyph : old) {
      if (glyph.key == 0) continue;
      std::size_t i = (glyph.key >> 1) & mask_;
      while (slots_[i].key != 0) i = (i + 1) & mask_;
      slots_[i] = glyph;
    }
  }

  /// Whether a cell may hold a glyph: a small table that stays in the cache, and answers most questions.
  bool Marked(std::uint64_t key) const { return marks_[(key >> 7) % kMarks]; }

  static constexpr std::size_t kMarks = 1 << 16;
  std::bitset<kMarks> marks_;
  std::vector<Kept> slots_;
  std::size_t mask_ = 0, count_ = 0;
};

/// Builds the arrays of lines, words and glyphs from the structured text.
class Builder {
 public:
  Builder(PageText& out, const Analysed& analysed, const VEZ_Rect* clip, std::uint32_t flags,
          const std::unordered_map<const fz_font*, FontInfo>& fonts)
      : out_(out), inverse_(analysed.ctm), flags_(flags), fonts_(fonts) {
    if (clip) {
      clip_ = {std::min(clip->x1, clip->x2), std::min(clip->y1, clip->y2), std::max(clip->x1, clip->x2),
               std::max(clip->y1, clip->y2)};
    }
  }

  /// Makes room for the glyphs of `stext`, which are counted for that.
  void Expect(const fz_stext_page* stext) {
    std::size_t count = 0;
    for (const fz_stext_block* block = stext->first_block; block; block = block->next) {
      if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
      for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
        for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next) ++count;
      }
    }
    out_.glyphs.reserve(count);
    out_.pool.reserve(count + count / 4);
    if (!(flags_ & VEZ_e_no_dup_remove)) duplicates_.Expect(count);
  }

  void Block(const fz_stext_block& block) {
    const std::size_t before = out_.lines.size();
    bool paragraph_open = false;
    double last_bottom = 0, last_height = 0;
    const fz_stext_line* last = nullptr;  // The one that the last line made here began with.
    for (const fz_stext_line* line = block.u.t.first_line; line; line = line->next) {
      const std::size_t count = out_.lines.size();
      Line(*line);
      if (out_.lines.size() == count) continue;
      if (last && out_.lines.size() - 1 > before && Continues(*last, *line)) {
        Join();
        last = line;
        continue;
      }
      last = line;
      // A new paragraph after a gap of more than a line's height, as the devices see the page.
      const double top = line->bbox.y0, height = line->bbox.y1 - line->bbox.y0;
      if (paragraph_open && top - last_bottom > std::max(last_height, height)) ++paragraph_;
      paragraph_open = true;
      last_bottom = line->bbox.y1, last_height = height;
      out_.lines.back().paragraph = paragraph_;
    }
    if (out_.lines.size() == before) return;
    // A flow goes on down a column: a block that starts beside the last one, or above it, starts another.
    const fz_rect box = block.bbox;
    if (!first_block_ && (box.x0 >= last_block_.x1 || box.x1 <= last_block_.x0 || box.y1 <= last_block_.y0)) {
      ++flow_;
    }
    first_block_ = false;
    last_block_ = box;
    for (std::size_t i = before; i < out_.lines.size(); ++i) out_.lines[i].flow = flow_;
    ++paragraph_;
  }

 private:
  /// Whether `next` goes on along the baseline of `line`, to its right: MuPDF cuts a line where a gap is wide or
  /// the text was painted in pieces.
  static bool Continues(const fz_stext_line& line, const fz_stext_line& next) {
    if (line.wmode || next.wmode || std::abs(line.dir.y) > 1e-3 || std::abs(next.dir.y) > 1e-3 || line.dir.x <= 0 ||
        next.dir.x <= 0) {
      return false;
    }
    const fz_stext_char* first = line.first_char;
    const fz_stext_char* next_first = next.first_char;
    const double size = std::max(first->size, next_first->size);
    return std::abs(first->origin.y - next_first->origin.y) < 0.2 * size && next.bbox.x0 >= line.bbox.x1 - 0.1 * size;
  }

  /// Joins the last line made to the one before it, a space apart.
  void Join() {
    const text::Line next = out_.lines.back();
    out_.lines.pop_back();
    text::Line& line = out_.lines.back();
    out_.words[line.first_word + line.word_count - 1].space_after = true;
    line.word_count += next.word_count;
    line.box.Add(next.box);
    line.ends_with_hyphen = next.ends_with_hyphen;
    line.simple = line.simple && next.simple;
  }

  void Line(const fz_stext_line& line) {
    text::Line made;
    made.first_word = static_cast<std::uint32_t>(out_.words.size());
    made.simple = line.wmode == 0 && line.dir.x > 0 && std::abs(line.dir.y) < 1e-3;
    bool open = false;  // A word is being built.
    char32_t last = 0, before_last = 0;
    const fz_stext_char* previous = nullptr;  // The last glyph kept.
    for (const fz_stext_char* ch = line.first_char; ch; ch = ch->next) {
      const char32_t c = static_cast<char32_t>(ch->c);
      if (IsSpace(c)) {
        if (open) out_.words.back().space_after = true;
        open = false;
        last = ' ';
        continue;
      }
      const Box box = inverse_(QuadOf(*ch));
      if (clip_ && !Holds(*clip_, box)) continue;
      if (!(flags_ & VEZ_e_no_dup_remove) && duplicates_.Seen(*ch)) continue;
      const bool alone = (flags_ & VEZ_e_punct_break) && IsPunctuation(c);
      if (!open || alone || (previous && Shifts(line, *previous, *ch))) StartWord();
      AddGlyph(c, box, StyleOf(*ch));
      open = !alone;
      previous = ch;
      before_last = last;
      last = c;
    }
    made.word_count = static_cast<std::uint32_t>(out_.words.size()) - made.first_word;
    if (made.word_count == 0) return;
    made.ends_with_hyphen = IsHyphen(last) && IsLetter(before_last);
    made.box = out_.words[made.first_word].box;
    for (std::uint32_t i = made.first_word; i < out_.words.size(); ++i) {
      Word& word = out_.words[i];
      made.box.Add(word.box);
      word.text = static_cast<std::uint32_t>(out_.pool.size());
      for (std::uint32_t g = word.first_glyph; g < word.first_glyph + word.glyph_count; ++g) {
        AppendUtf16(out_.pool, out_.glyphs[g].c);
      }
      word.text_length = static_cast<std::uint32_t>(out_.pool.size()) - word.text;
      out_.pool.push_back(u'\0');
    }
    out_.words.back().space_after = false;
    out_.lines.push_back(made);
  }

  /// Whether `ch` leaves the size or the baseline of the glyph before it, as an index or an exponent does: it then
  /// starts a word of its own, with no space before it.
  static bool Shifts(const fz_stext_line& line, const fz_stext_char& previous, const fz_stext_char& ch) {
    const double size = std::max(previous.size, ch.size);
    const double across =
        (ch.origin.x - previous.origin.x) * line.dir.y - (ch.origin.y - previous.origin.y) * line.dir.x;
    return std::abs(ch.size - previous.size) > 0.1 * size || std::abs(across) > 0.1 * size;
  }

  /// The glyph's quadrilateral, from its baseline up and down as far as its font's dictionary says, where it
  /// says: MuPDF's reaches as far as the font program's.
  fz_quad QuadOf(const fz_stext_char& ch) {
    auto [found, added] = extents_.try_emplace(ch.font);
    Extent& extent = found->second;
    if (added) {
      const auto info = fonts_.find(ch.font);
      Mu([&](fz_context* ctx) {
        extent.ascent = fz_font_ascender(ctx, ch.font);
        extent.descent = fz_font_descender(ctx, ch.font);
      });
      if (info != fonts_.end() && info->second.has_extent && extent.ascent > extent.descent) {
        extent.known = true;
        extent.wanted_ascent = info->second.ascent, extent.wanted_descent = info->second.descent;
      }
    }
    if (!extent.known) return ch.quad;
    const fz_quad& q = ch.quad;
    const double span = extent.ascent - extent.descent;
    const double ux = (q.ul.x - q.ll.x) / span, uy = (q.ul.y - q.ll.y) / span;  // Up, per unit of text space.
    const double bx = q.ll.x - ux * extent.descent, by = q.ll.y - uy * extent.descent;
    const double ax = q.lr.x - q.ll.x, ay = q.lr.y - q.ll.y;  // Along the baseline.
    const auto at = [](double x, double y) { return fz_make_point(static_cast<float>(x), static_cast<float>(y)); };
    const double up = extent.wanted_ascent, down = extent.wanted_descent;
    return {at(bx + ux * down, by + uy * down), at(bx + ux * down + ax, by + uy * down + ay),
            at(bx + ux * up, by + uy * up), at(bx + ux * up + ax, by + uy * up + ay)};
  }

  static bool Holds(const Box& clip, const Box& box) {
    const double x = (box.x1 + box.x2) / 2, y = (box.y1 + box.y2) / 2;
    return x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2;
  }

  void StartWord() {
    Word word;
    word.first_glyph = static_cast<std::uint32_t>(out_.glyphs.size());
    out_.words.push_back(word);
  }

  void AddGlyph(char32_t c, const Box& box, std::uint32_t style) {
    Word& word = out_.words.back();
    if (word.glyph_count == 0) {
      word.box = box;
    } else {
      word.box.Add(box);
    }
    ++word.glyph_count;
    out_.glyphs.push_back({c, box, style});
  }

  std::uint32_t StyleOf(const fz_stext_char& ch) {
    const auto size = static_cast<std::int64_t>(std::lround(ch.size * 100));
    const StyleKey key{ch.font, size, ch.color};
    if (key == last_key_) return last_style_;
    auto [found, added] = styles_.try_emplace(key, static_cast<std::uint32_t>(out_.styles.size()));
    if (added) out_.styles.push_back({ch.font, ch.size, ch.color});
    last_key_ = key;
    last_style_ = found->second;
    return found->second;
  }

  struct StyleKey {
    const fz_font* font = nullptr;
    std::int64_t size = -1;
    int color = 0;
    bool operator==(const StyleKey&) const = default;
  };
  struct StyleHash {
    std::size_t operator()(const StyleKey& key) const {
      return std::hash<const void*>()(key.font) ^ (std::size_t(key.size) * 31) ^ (std::size_t(key.color) * 131);
    }
  };

  struct Extent {
    bool known = false;
    double ascent = 0, descent = 0;                ///< MuPDF's.
    double wanted_ascent = 0, wanted_descent = 0;  ///< The font dictionary's.
  };

  PageText& out_;
  Inverse inverse_;
  std::uint32_t flags_;
  const std::unordered_map<const fz_font*, FontInfo>& fonts_;
  std::unordered_map<const fz_font*, Extent> extents_;
  std::optional<Box> clip_;
  Duplicates duplicates_;
  std::unordered_map<StyleKey, std::uint32_t, StyleHash> styles_;
  StyleKey last_key_;
  std::uint32_t last_style_ = 0;
  std::uint32_t flow_ = 0, paragraph_ = 0;
  bool first_block_ = true;
  fz_rect last_block_ = fz_empty_rect;
};

}  // namespace

void Read(Extractor& extractor, VEZ_Page handle, const VEZ_Rect* clip, std::uint32_t flags) {
  const Page& page = Lookup(handle);
  extractor.Reset();  // Whatever happens, what was read before is gone.
  OpenDocument(VEZ_PDFDoc{page.document.handle});
  const int index = page.Index();
  const Analysed analysed = Analyse(page, index, flags);
  extractor.stext = analysed.stext;
  extractor.document = VEZ_PDFDoc{page.document.handle};
  extractor.page_handle = handle;
  PageText& out = extractor.page;
  out.page_number = index + 1;
  out.rotation = page.QuarterTurns() * 90;
  const Inverse inverse(analysed.ctm);
  out.crop_box = inverse(analysed.bounds);
  FindFonts(extractor, page);
  Builder builder(out, analysed, clip, flags, extractor.fonts);
  builder.Expect(analysed.stext);
  for (const fz_stext_block* block = analysed.stext->first_block; block; block = block->next) {
    if (block->type == FZ_STEXT_BLOCK_TEXT) builder.Block(*block);
  }
}

}  // namespace quire::engine::text
