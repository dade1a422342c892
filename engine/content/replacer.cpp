// Replacers: registered replacements, carried out on a page by reading its content, changing the elements and
// writing them back in place of it.
//
// A template is looked for in the text of each text object, run after run, so that the brackets and the name may
// be split over runs and operators. The replacement takes the place of the template's bytes in the runs that held
// it (in their font, when it shows every character, else in one that does); the text after it on the same line
// moves along with it. A region's text runs and images are left out of the content, and the new text or image
// written after it.
#include <cmath>
#include <optional>

#include "engine/content/model.h"
#include "engine/content/reader.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/fonts/font.h"
#include "engine/fonts/text.h"

namespace quire::engine::content {
namespace {

struct Region {
  double x1, y1, x2, y2;
  std::u32string text;
  VEZ_Obj image{};  ///< Null for text.
};

}  // namespace

class Replacer final : public Entity {
 public:
  std::vector<Region> regions;
  std::vector<std::pair<std::u32string, std::u32string>> strings;  ///< Template (in brackets) and replacement.
};

}  // namespace quire::engine::content

namespace quire::engine {

template <>
struct HandleTraits<VEZ_ContentReplacer> {
  using Entity = content::Replacer;
  static constexpr Kind kKind = Kind::kContentReplacer;
  static constexpr const char* kName = "content replacer";
};

}  // namespace quire::engine

namespace quire::engine::content {
namespace {

std::u32string TextArgument(VEZ_UString text) { return text.id ? Utf32(TextOf(text)) : std::u32string(); }

/// Fails with `what`, and the library's reason, unless `status` is success.
void Require(VEZ_Status status, const char* what) {
  if (status) throw Failure(std::string(what) + ": " + VEZ_LastFailure());
}

/// A writer or reader handle, destroyed with this.
template <typename Handle, VEZ_Status (*destroy)(Handle)>
struct Held {
  Handle handle{};
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (handle.id) destroy(handle);
  }
};

/// A font to show new text in, as the writer and the element model need it.
struct NewFont {
  VEZ_Font handle{};
  Ref dict;
  FontRef desc;
};

/// One character of a run: where its bytes are, and what it stands for.
struct Char {
  std::size_t at;  ///< Of the element in the sequence.
  std::uint32_t offset, bytes;
  std::u32string unicode;
};

/// Where a point of the text space of `m`, moved `x` along the baseline, falls.
void Origin(const Matrix& m, double x, double& e, double& f) {
  e = x * m.a + m.e;
  f = x * m.b + m.f;
}

/// How far a run's position adjustment moves its start, in its text space.
double Shift(const Element& run) { return -run.adjustment / 1000 * run.gs->font_size * run.gs->horizontal_scale / 100; }

/// Whether the Latin text encoding of the standard fonts has every character of `text`, so that no font needs to be
/// made only to find that it does not.
bool IsLatin(std::u32string_view text) {
  static constexpr std::u32string_view kBeyond =
      U"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019\u201C"
      U"\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178";
  for (const char32_t c : text) {
    const bool latin = (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) || kBeyond.find(c) != kBeyond.npos;
    if (!latin) return false;
  }
  return true;
}

/// Carries out the replacements of one page.
class Job {
 public:
  Job(Document& document, Page& page) : document_(document), page_(page) {}

  void Read() {
    Start start;
    start.resources =
        Ref(Mu([&](fz_context* ctx) { return pdf_dict_get_inheritable(ctx, page_.dict, PDF_NAME(Resources)); }));
    pdf_obj* contents = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, page_.dict, PDF_NAME(Contents)); });
    Parse(document_, contents, start, read_);
    for (std::size_t i = 0; i < read_.size(); ++i) sequence_.push_back(&read_[i]);
  }

  void Replace(const std::u32string& pattern, const std::u32string& replacement) {
    for (std::size_t i = 0; i < sequence_.size(); ++i) {
      if (sequence_[i]->type != VEZ_e_text_begin) continue;
      std::size_t from = i + 1;
      while (const auto next = ReplaceFirst(from, pattern, replacement)) from = *next;
    }
  }

  void Clear(const Region& region) {
    std::erase_if(sequence_, [&](Element* element) {
      const int type = element->type;
      if (type != VEZ_e_text && type != VEZ_e_image && type != VEZ_e_inline_image) return false;
      VEZ_Rect box{};
      VEZ_Bool found = 0;
      Require(VEZ_ElementGetBBox(element->pool->HandleOf(*element), &box, &found), "an element has no box");
      constexpr double kSlack = 1;
      return found && box.x1 >= region.x1 - kSlack && box.y1 >= region.y1 - kSlack && box.x2 <= region.x2 + kSlack &&
             box.y2 <= region.y2 + kSlack;
    });
  }

  void Place(const Region& region) {
    if (region.image.id) return PlaceImage(region);
    if (!region.text.empty()) PlaceText(region);
  }

  void Write() {
    Held<VEZ_ElementWriter, VEZ_ElementWriterDestroy> writer;
    Require(VEZ_ElementWriterCreate(&writer.handle), "no writer could be made");
    Require(VEZ_ElementWriterBeginOnPage(writer.handle, VEZ_Page{page_handle}, VEZ_e_replacement, 0, 1),
            "the page cannot be written");
    for (Element* element : sequence_) {
      Require(VEZ_ElementWriterWriteElement(writer.handle, element->pool->HandleOf(*element)),
              "an element of the page could not be written");
    }
    VEZ_Obj stream{};
    Require(VEZ_ElementWriterEnd(writer.handle, &stream), "the page's content could not be stored");
  }

  std::uint32_t page_handle = 0;

 private:
  /// The characters of the text object's runs from `from` on, up to the object's end.
  std::vector<Char> Characters(std::size_t from) const {
    std::vector<Char> chars;
    for (std::size_t i = from; i < sequence_.size() && sequence_[i]->type != VEZ_e_text_end; ++i) {
      const Element& run = *sequence_[i];
      if (run.type != VEZ_e_text || !run.gs || !run.gs->font) continue;
      for (Element::Character& c : run.Characters()) chars.push_back({i, c.offset, c.bytes, std::move(c.unicode)});
    }
    return chars;
  }

  /// Replaces the first `pattern` of the text object from `from` on; where to look on, or nothing when there was
  /// none.
  std::optional<std::size_t> ReplaceFirst(std::size_t from, const std::u32string& pattern,
                                          const std::u32string& replacement) {
    const std::vector<Char> chars = Characters(from);
    std::u32string text;
    std::vector<std::size_t> owner;  // The character of each code point.
    for (std::size_t k = 0; k < chars.size(); ++k) {
      text += chars[k].unicode;
      owner.insert(owner.end(), chars[k].unicode.size(), k);
    }
    for (std::size_t found = text.find(pattern); found != std::u32string::npos; found = text.find(pattern, found + 1)) {
      const std::size_t last = found + pattern.size() - 1;
      // Only whole characters: a ligature half in the template is no match.
      if (found > 0 && owner[found - 1] == owner[found]) continue;
      if (last + 1 < owner.size() && owner[last + 1] == owner[last]) continue;
      return Splice(chars[owner[found]], chars[owner[last]], replacement);
    }
    return std::nullopt;
  }

  Element& Clone(const Element& from, std::string text) {
    auto element = std::make_unique<Element>();
    element->type = from.type, element->document = from.document, element->gs = from.gs;
    element->resources = from.resources, element->oc_visible = from.oc_visible, element->mcid = from.mcid;
    element->text = std::move(text), element->text_matrix = from.text_matrix;
    element->has_text_matrix = from.has_text_matrix, element->adjustment = from.adjustment;
    Element& made = made_.Add(std::move(element));
    made.length = made.MeasureText();
    return made;
  }

  /// Puts `replacement` where the characters from `first` to `last` were; answers where to look on.
  std::size_t Splice(const Char& first, const Char& last, const std::u32string& replacement) {
    const Element& start = *sequence_[first.at];
    const Element& end = *sequence_[last.at];
    const std::uint32_t end_offset = last.offset + last.bytes;

    // Where the template ended, before.
    double old_e = 0, old_f = 0;
    Origin(end.text_matrix, Shift(end) + Clone(end, end.text.substr(0, end_offset)).length, old_e, old_f);

    std::vector<Element*> pieces;
    Element& prefix = Clone(start, start.text.substr(0, first.offset));
    pieces.push_back(&prefix);
    double advance = Shift(start) + prefix.length;
    const VEZ_Font old_font = FontHandleOf(document_, start.gs->font.get());
    EncodedText encoded = EncodeText(old_font, replacement);
    if (encoded.complete) {
      prefix.text += encoded.bytes;
      prefix.length = prefix.MeasureText();
      advance = Shift(start) + prefix.length;
    } else {
      const NewFont& font = FontFor(replacement);
      Element& shown = Clone(start, EncodeText(font.handle, replacement).bytes);
      GState& gs = shown.OwnState();
      gs.font = font.dict, gs.font_desc = font.desc, gs.font_name.clear();
      shown.has_text_matrix = false, shown.adjustment = 0;
      shown.length = shown.MeasureText();
      pieces.push_back(&shown);
      advance += shown.length;
    }
    Element* suffix = nullptr;
    if (end_offset < end.text.size()) {
      suffix = &Clone(end, end.text.substr(end_offset));
      suffix->has_text_matrix = false, suffix->adjustment = 0;
    }

    // The rest of the line moves by as much as the text grew.
    double new_e = 0, new_f = 0;
    Origin(start.text_matrix, advance, new_e, new_f);
    const Matrix line = end.text_matrix;
    for (std::size_t i = last.at + 1; i < sequence_.size() && sequence_[i]->type != VEZ_e_text_end; ++i) {
      Element& run = *sequence_[i];
      if (run.type != VEZ_e_text || !run.has_text_matrix) continue;
      const Matrix& m = run.text_matrix;
      const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
      const bool same_line = near(m.a, line.a) && near(m.b, line.b) && near(m.c, line.c) && near(m.d, line.d) &&
                             std::fabs((m.e - old_e) * line.b - (m.f - old_f) * line.a) < 1e-2;
      if (!same_line) continue;
      Element& moved = Clone(run, run.text);
      moved.text_matrix.e += new_e - old_e, moved.text_matrix.f += new_f - old_f;
      sequence_[i] = &moved;
    }

    // The runs that held the template give way to the pieces; what lies between them (a new line) stays.
    std::vector<Element*> spliced(sequence_.begin(), sequence_.begin() + static_cast<std::ptrdiff_t>(first.at));
    spliced.insert(spliced.end(), pieces.begin(), pieces.end());
    for (std::size_t i = first.at + 1; i < last.at; ++i) {
      if (sequence_[i]->type != VEZ_e_text) spliced.push_back(sequence_[i]);
    }
    const std::size_t resume = spliced.size();
    if (suffix) spliced.push_back(suffix);
    spliced.insert(spliced.end(), sequence_.begin() + static_cast<std::ptrdiff_t>(last.at + 1), sequence_.end());
    sequence_ = std::move(spliced);
    return resume;
  }

  /// A font that shows all of `text`: the standard sans serif where it does, else a Unicode one found by name.
  const NewFont& FontFor(const std::u32string& text) {
    const auto make = [&](std::optional<NewFont>& slot, auto create) -> const NewFont& {
      if (!slot) {
        NewFont font;
        Require(create(font.handle), "no font could be made for the new text");
        font.dict = Ref(FontDictOf(font.handle));
        pdf_obj* dict = font.dict.get();
        pdf_font_desc* desc = Mu([&](fz_context* ctx) { return pdf_load_font(ctx, document_.pdf, nullptr, dict); });
        font.desc = FontRef(desc);
        pdf_drop_font(Context(), desc);
        slot = std::move(font);
      }
      return *slot;
    };
    const VEZ_SDFDoc doc{document_.handle};
    if (IsLatin(text)) {
      const NewFont& latin = make(latin_, [&](VEZ_Font& out) { return VEZ_FontCreate(doc, VEZ_e_helvetica, &out); });
      if (EncodeText(latin.handle, text).complete) return latin;
    }
    const NewFont& unicode = make(unicode_, [&](VEZ_Font& out) {
      VEZ_LogFont logfont{};
      logfont.weight = 400;
      const std::u16string face = u"DejaVu Sans";
      std::copy(face.begin(), face.end(), logfont.face_name);
      return VEZ_FontCreateCIDTrueTypeFont2(doc, &logfont, 1, 1, "Identity-H", &out);
    });
    const EncodedText encoded = EncodeText(unicode.handle, text);
    if (!encoded.complete) throw Failure("no font at hand shows every character of the replacement");
    return unicode;
  }

  Element& NewElement(int type, std::shared_ptr<GState> gs) {
    auto element = std::make_unique<Element>();
    element->type = type, element->document = &document_, element->gs = std::move(gs);
    return made_.Add(std::move(element));
  }

  void PlaceImage(const Region& region) {
    Document& source = DocumentOf(region.image);
    pdf_obj* image = ObjOf(region.image);
    double width = 0, height = 0;
    Mu([&](fz_context* ctx) {
      width = pdf_dict_get_int(ctx, image, PDF_NAME(Width));
      height = pdf_dict_get_int(ctx, image, PDF_NAME(Height));
    });
    if (width <= 0 || height <= 0) throw Failure("the replacement image has no size");
    // Fitted to the region, its proportions kept, in the middle of it.
    const double w = region.x2 - region.x1, h = region.y2 - region.y1;
    const double scale = std::min(w / width, h / height);
    auto gs = std::make_shared<GState>();
    gs->ctm = {
        width * scale, 0, 0, height * scale, region.x1 + (w - width * scale) / 2, region.y1 + (h - height * scale) / 2};
    Element& element = NewElement(VEZ_e_image, gs);
    element.document = &source;
    element.obj = Ref(image);
    sequence_.push_back(&element);
  }

  void PlaceText(const Region& region) {
    // Paragraphs at the line breaks (CR, LF or both), words at the spaces, each measured once.
    std::vector<std::vector<std::u32string>> paragraphs(1, std::vector<std::u32string>(1));
    std::u32string shown;
    for (std::size_t i = 0; i < region.text.size(); ++i) {
      const char32_t c = region.text[i];
      if (c == U'\r' || c == U'\n') {
        if (c == U'\r' && i + 1 < region.text.size() && region.text[i + 1] == U'\n') ++i;
        paragraphs.emplace_back(1);
      } else if (c == U' ' || c == U'\t') {
        paragraphs.back().emplace_back();
      } else {
        paragraphs.back().back() += c;
        shown += c;
      }
    }
    const NewFont& font = FontFor(shown);
    const double space = EncodeText(font.handle, U" ").width / 1000;
    const double width = region.x2 - region.x1, height = region.y2 - region.y1;
    // Lines broken at spaces to fit the width; the size shrinks until the lines fit the height.
    std::vector<std::vector<double>> widths;
    for (const auto& words : paragraphs) {
      auto& measured = widths.emplace_back();
      for (const auto& word : words) measured.push_back(EncodeText(font.handle, word).width / 1000);
    }
    std::vector<std::u32string> lines;
    double size = std::min(12.0, height);
    for (;; size -= 0.5) {
      lines.clear();
      for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        std::u32string line;
        double used = -1;  // No word yet.
        for (std::size_t w = 0; w < paragraphs[p].size(); ++w) {
          const double longer = used < 0 ? widths[p][w] : used + space + widths[p][w];
          if (used >= 0 && longer * size > width) {
            lines.push_back(std::move(line));
            line = paragraphs[p][w], used = widths[p][w];
          } else {
            if (used >= 0) line += U' ';
            line += paragraphs[p][w], used = longer;
          }
        }
        lines.push_back(std::move(line));
      }
      if (size <= 4 || static_cast<double>(lines.size()) * size * 1.2 <= height) break;
    }
    auto gs = std::make_shared<GState>();
    gs->font = font.dict, gs->font_desc = font.desc, gs->font_size = size;
    sequence_.push_back(&NewElement(VEZ_e_text_begin, gs));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Element& run = NewElement(VEZ_e_text, gs);
      run.text = EncodeText(font.handle, lines[i]).bytes;
      run.has_text_matrix = true;
      run.text_matrix = Matrix::Translation(region.x1, region.y2 - size * (0.9 + 1.2 * static_cast<double>(i)));
      run.length = run.MeasureText();
      sequence_.push_back(&run);
    }
    sequence_.push_back(&NewElement(VEZ_e_text_end, gs));
  }

  Document& document_;
  Page& page_;
  Pool read_, made_;
  std::vector<Element*> sequence_;
  std::optional<NewFont> latin_, unicode_;
};

Replacer& ReplacerOf(VEZ_ContentReplacer replacer) { return Lookup(replacer); }

Region RegionOf(const VEZ_Rect* rect) {
  if (!rect) throw Failure("no region was given");
  return {std::min(rect->x1, rect->x2),
          std::min(rect->y1, rect->y2),
          std::max(rect->x1, rect->x2),
          std::max(rect->y1, rect->y2),
          {},
          {}};
}

}  // namespace
}  // namespace quire::engine::content

using namespace quire::engine;
using namespace quire::engine::content;

extern "C" {

VEZ_Status VEZ_ContentReplacerCreate(VEZ_ContentReplacer* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_ContentReplacer>(std::make_unique<Replacer>()); });
}

VEZ_Status VEZ_ContentReplacerDestroy(VEZ_ContentReplacer replacer) {
  return Trap(__func__, [&] { Unregister(replacer); });
}

VEZ_Status VEZ_ContentReplacer_AddImage(VEZ_ContentReplacer replacer, const VEZ_Rect* region, VEZ_Obj image) {
  return Trap(__func__, [&] {
    Replacer& held = ReplacerOf(replacer);
    Region made = RegionOf(region);
    pdf_obj* obj = ObjOf(image);
    const bool is_image = Mu([&](fz_context* ctx) {
      return pdf_is_stream(ctx, obj) && pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Image));
    });
    if (!is_image) throw Failure("the replacement is no image XObject");
    made.image = image;
    held.regions.push_back(std::move(made));
  });
}

VEZ_Status VEZ_ContentReplacer_AddText(VEZ_ContentReplacer replacer, const VEZ_Rect* region, VEZ_UString text) {
  return Trap(__func__, [&] {
    Replacer& held = ReplacerOf(replacer);
    Region made = RegionOf(region);
    made.text = TextArgument(text);
    held.regions.push_back(std::move(made));
  });
}

VEZ_Status VEZ_ContentReplacer_AddString(VEZ_ContentReplacer replacer, VEZ_UString template_text,
                                         VEZ_UString replacement) {
  return Trap(__func__, [&] {
    Replacer& held = ReplacerOf(replacer);
    std::u32string pattern = U"[";
    pattern.append(TextArgument(template_text)).push_back(U']');
    held.strings.emplace_back(std::move(pattern), TextArgument(replacement));
  });
}

VEZ_Status VEZ_ContentReplacer_Process(VEZ_ContentReplacer replacer, VEZ_Page page) {
  return Trap(__func__, [&] {
    const Replacer& held = ReplacerOf(replacer);
    Page& found = Lookup(page);
    Document& document = OpenDocument(VEZ_PDFDoc{found.document.handle});
    Job job(document, found);
    job.page_handle = page.id;
    job.Read();
    for (const auto& [pattern, replacement] : held.strings) job.Replace(pattern, replacement);
    for (const Region& region : held.regions) job.Clear(region);
    for (const Region& region : held.regions) job.Place(region);
    job.Write();
  });
}

}  // extern "C"
