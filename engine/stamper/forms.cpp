// The form XObject of a stamp, made once in the destination document for every page that gets it.
#include <algorithm>
#include <string>

#include "engine/content/reader.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/documents/support.h"
#include "engine/fonts/font.h"
#include "engine/fonts/fonts_model.h"
#include "engine/fonts/text.h"
#include "engine/stamper/stamper.h"
#include "engine/values/values.h"
#include "vez/fonts.h"

namespace quire::engine {
namespace {

/// Text is laid out at this size in its form, and scaled from there.
constexpr double kTextSize = 100;

// The loop variable is unsigned so that a byte of 0x80 or more cannot index `kDigits` below zero.
// The bytes 0A FF give <0AFF>, and no bytes give <>. As hex digits, no byte of the text needs
// escaping in the content stream.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "<";
  for (const unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out + ">";
}

// The count of components picks the operator: one gives "g", three give "rg" and any other count
// "k", so a CMYK colour must come with its four.
std::string FillColor(const std::vector<double>& color) {
  std::string out;
  for (const double c : color) out += ContentNumber(std::clamp(c, 0., 1.)) + " ";
  return out + (color.size() == 1 ? "g" : color.size() == 3 ? "rg" : "k");
}

/// A new form of `content` over `box`, with `resources` (kept by the form).
pdf_obj* NewForm(Document& document, fz_rect box, pdf_obj* resources, const std::string& content,
                 fz_matrix matrix = fz_identity) {
  return Mu([&](fz_context* ctx) {
    // The buffer is dropped whether or not the form is made, and `form` is returned only after the
    // fz_ blocks, since leaving fz_try by a return would unbalance MuPDF's exception stack. The
    // caller owns the reference returned.
    fz_buffer* buffer =
        fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()), content.size());
    pdf_obj* form = nullptr;
    fz_try(ctx) { form = pdf_new_xobject(ctx, document.pdf, box, matrix, resources, buffer); }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return form;
  });
}

/// Resources holding `obj` as the one entry of the category `kind`, named `name`.
pdf_obj* ResourcesOf(Document& document, pdf_obj* kind, const char* name, pdf_obj* obj) {
  return Mu([&](fz_context* ctx) {
    pdf_obj* resources = pdf_new_dict(ctx, document.pdf, 1);
    // The dictionary takes its own reference to `obj`, so the caller still has to drop the one it
    // holds. `resources` is dropped here only on failure; otherwise it passes to the caller.
    fz_try(ctx) { pdf_dict_puts(ctx, pdf_dict_put_dict(ctx, resources, kind, 1), name, obj); }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, resources);
      fz_rethrow(ctx);
    }
    return resources;
  });
}

/// `obj` of `source` as an object of `document`: itself, or a deep copy.
pdf_obj* Into(Document& document, Document& source, pdf_obj* obj) {
  // Both branches return a reference that the caller owns, so callers drop the result without
  // asking which one ran.
  if (&source == &document) return Mu([&](fz_context* ctx) { return pdf_keep_obj(ctx, obj); });
  return Mu([&](fz_context* ctx) { return pdf_graft_object(ctx, document.pdf, obj); });
}

/// The lines of `text`, which CR, LF or CR LF end.
std::vector<std::u32string> LinesOf(const std::u16string& text) {
  const std::u32string unicode = Utf32(text);
  // There is at least one line, even for empty text, and a break at the end opens an empty last
  // one: "a\r\nb\n" gives "a", "b" and "".
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    const char32_t c = unicode[i];
    // The CR of a CR LF is skipped and its LF ends the line, so the pair counts as one break.
    if (c == '\r' && i + 1 < unicode.size() && unicode[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

StampForm::~StampForm() { pdf_drop_obj(Context(), form); }

void MakeTextForm(Document& document, const StampSettings& settings, VEZ_Font font, const std::u16string& text,
                  StampForm& out) {
  if (text.empty()) throw Failure("there is no text to stamp");
  double ascent = 0;
  double descent = 0;
  Rethrow(VEZ_FontGetAscent(font, &ascent));
  Rethrow(VEZ_FontGetDescent(font, &descent));
  // Metrics that leave a line no height are replaced as a pair. 800 and -200 thousandths give a
  // line height of 100 * 1000 / 1000 = 100.
  if (ascent - descent <= 0) {
    ascent = 800;
    descent = -200;
  }
  const double line_height = kTextSize * (ascent - descent) / 1000;

  struct Line {
    std::string bytes;
    double width;
  };
  std::vector<Line> lines;
  double width = 0;
  for (const std::u32string& line : LinesOf(text)) {
    EncodedText encoded = EncodeText(font, line);
    // This throws before anything is added to the document, so text that cannot be encoded leaves
    // no stray objects there.
    if (!encoded.complete) throw Failure("the stamp's font has no glyph for some characters of the text");
    const double line_width = encoded.width * kTextSize / 1000;
    width = std::max(width, line_width);
    lines.push_back({std::move(encoded.bytes), line_width});
  }
  if (width <= 0) throw Failure("the text to stamp shows nothing");
  const double height = line_height * static_cast<double>(lines.size());

  std::string content = "BT\n/F1 " + ContentNumber(kTextSize) + " Tf\n" + FillColor(settings.color) + "\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The room left beside the line in the widest one goes after it when the alignment is
    // negative, before it when positive, and half to each side at zero.
    const double free = width - lines[i].width;
    const double x = settings.text_alignment < 0 ? 0 : settings.text_alignment > 0 ? free : free / 2;
    // The baseline, counted down from the top of the box. Two lines with ascent 800 and descent
    // -200 make a height of 200 and baselines at 120 and 20, so the last descent ends at 0.
    const double y = height - static_cast<double>(i) * line_height - kTextSize * ascent / 1000;
    content += "1 0 0 1 " + ContentNumber(x) + " " + ContentNumber(y) + " Tm " + Hex(lines[i].bytes) + " Tj\n";
  }
  content += "ET\n";

  Document& font_document = Lookup(font).document();
  // The font may belong to another document, whose objects this one cannot refer to. The reference
  // is ours and is dropped on both paths below, once `resources` has its own.
  pdf_obj* dict = Into(document, font_document, FontDictOf(font));
  pdf_obj* resources = nullptr;
  try {
    resources = ResourcesOf(document, PDF_NAME(Font), "F1", dict);
  } catch (...) {
    pdf_drop_obj(Context(), dict);
    throw;
  }
  pdf_drop_obj(Context(), dict);
  out.box = fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  // Brings the form, laid out at `kTextSize`, to a text size of 1.
  out.unit = 1 / kTextSize;
  try {
    // The assignment drops nothing, so `out` must come in without a form.
    out.form = NewForm(document, out.box, resources, content);
  } catch (...) {
    pdf_drop_obj(Context(), resources);
    throw;
  }
  pdf_drop_obj(Context(), resources);
}

// `image` must already belong to `document`, as it goes into the resources without a copy.
void MakeImageForm(Document& document, pdf_obj* image, StampForm& out) {
  const auto [width, height] = Mu([&](fz_context* ctx) {
    return std::pair{pdf_dict_get_int(ctx, image, PDF_NAME(Width)), pdf_dict_get_int(ctx, image, PDF_NAME(Height))};
  });
  if (width <= 0 || height <= 0) throw Failure("the image to stamp has no size");
  pdf_obj* resources = ResourcesOf(document, PDF_NAME(XObject), "Im1", image);
  // An image fills the unit square, so this matrix makes one pixel one unit of the form: 200 by
  // 100 pixels give a box of 200 by 100.
  const std::string content = ContentNumber(width) + " 0 0 " + ContentNumber(height) + " 0 0 cm /Im1 Do\n";
  out.box = fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  try {
    out.form = NewForm(document, out.box, resources, content);
  } catch (...) {
    pdf_drop_obj(Context(), resources);
    throw;
  }
  pdf_drop_obj(Context(), resources);
}

void MakePageForm(Document& document, Document& source, pdf_obj* page, StampForm& out) {
  // The page's content, all its streams in order, and its resources as they are now.
  std::string content;
  const Page& source_page = Lookup(PageHandleOf(source, page));
  const fz_rect box = FzRect(EffectiveBox(source_page, VEZ_e_crop));
  if (fz_is_empty_rect(box)) throw Failure("the page to stamp has no size");
  // Resources may come from a parent in the page tree. They are held because `Hold` below replaces
  // them with the copy made for `document`; a page with none leaves this null.
  HeldObj resources(
      Mu([&](fz_context* ctx) { return pdf_keep_obj(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources))); }));
  const HeldBuffer joined(Mu([&](fz_context* ctx) {
    pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
    // The size has to be checked before the streams are joined in memory.
    CheckContentSize(ctx, contents);
    return content::JoinContents(ctx, contents);
  }));
  content.assign(reinterpret_cast<const char*>(joined.bytes().data()), joined.bytes().size());
  if (resources.get()) resources.Hold(Into(document, source, resources.get()));
  // The form shows the page as it is seen, turned by its /Rotate.
  const int turns = source_page.QuarterTurns();
  // One turn of a box 0 0 600 800 maps it to 0 -600 800 0; moving it by its lower left corner then
  // gives 0 0 800 600. The same move brings a crop box that starts elsewhere to the origin.
  fz_matrix matrix = fz_rotate(-90.f * static_cast<float>(turns));
  const fz_rect seen = fz_transform_rect(box, matrix);
  matrix = fz_concat(matrix, fz_translate(-seen.x0, -seen.y0));
  out.box = fz_transform_rect(box, matrix);
  // The form takes the box before `matrix`, since a form's BBox is in its own space, while
  // `out.box` is the area it covers once turned.
  out.form = NewForm(document, box, resources.get(), content, matrix);
}

}  // namespace quire::engine
