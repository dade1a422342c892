// Making fonts in a document: the standard 14, Type 1 fonts from their files, and TrueType fonts, simple (Latin
// text) or composite (any script: codes are glyph numbers), from files or found by name.
//
// A TrueType font's dictionaries are written here from what harfbuzz reads of the file. A composite font gets a
// ToUnicode map, so that its text can be extracted; one embedded with subsetting is remembered with its whole file,
// for saving to cut anew.
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/fonts/font_objects.h"
#include "engine/fonts/fonts_model.h"
#include "engine/fonts/sfnt.h"

namespace quire::engine {
namespace {

/// Symbol and ZapfDingbats have their own built-in encodings; the others take the Latin text encoding.
bool HasOwnEncoding(int32_t type) { return type == VEZ_e_symbol || type == VEZ_e_zapf_dingbats; }

bool StartsWith(const std::string& bytes, std::string_view prefix) { return bytes.starts_with(prefix); }

/// A face (one font file of its own, as `SingleFace` gives it) that a PDF can embed as it is: TrueType outlines.
void CheckTrueType(const Sfnt& font) {
  if (font.IsCFF()) throw Failure("the font has CFF outlines, not TrueType ones: make it as a Type 1 font");
}

// The caller owns the descriptor that comes back and has to drop it. Without `embedded` the
// dictionary holds no font file, and readers must find the font themselves.
pdf_obj* AddDescriptor(pdf_document* doc, const Sfnt& font, const std::string& name, int flags,
                       const std::string* embedded) {
  const Sfnt::Box box = font.BoundingBox();
  // Made before fz_try, which MuPDF's errors leave by longjmp: a C++ object made inside would miss
  // its destructor.
  const std::string family = font.FamilyName();
  pdf_obj* file = embedded ? AddCompressedStream(doc, *embedded, true) : nullptr;
  return Mu([&](fz_context* ctx) {
    pdf_obj* descriptor = nullptr;
    // fz_var keeps the pointer's value readable after such a jump; without it fz_catch might drop
    // a stale one.
    fz_var(descriptor);
    fz_try(ctx) {
      descriptor = pdf_add_new_dict(ctx, doc, 12);
      pdf_dict_put(ctx, descriptor, PDF_NAME(Type), PDF_NAME(FontDescriptor));
      pdf_dict_put_name(ctx, descriptor, PDF_NAME(FontName), name.c_str());
      if (!family.empty()) pdf_dict_puts_drop(ctx, descriptor, "FontFamily", pdf_new_text_string(ctx, family.c_str()));
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(Flags), flags);
      pdf_dict_put_rect(ctx, descriptor, PDF_NAME(FontBBox),
                        fz_make_rect(static_cast<float>(box.x1), static_cast<float>(box.y1), static_cast<float>(box.x2),
                                     static_cast<float>(box.y2)));
      pdf_dict_put_real(ctx, descriptor, PDF_NAME(ItalicAngle), font.ItalicAngle());
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(Ascent), font.Ascent());
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(Descent), font.Descent());
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(CapHeight), font.CapHeight());
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(StemV), 80);  // Needed, and read by no one who has the file.
      if (file) pdf_dict_put(ctx, descriptor, PDF_NAME(FontFile2), file);
    }
    // The dictionary has a reference of its own, so this one goes in either case; null, when
    // nothing is embedded, is allowed.
    fz_always(ctx) { pdf_drop_obj(ctx, file); }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, descriptor);
      fz_rethrow(ctx);
    }
    return descriptor;
  });
}

/// Registers a new font of `document` over `dict` (which it takes), remembering its file for subsetting.
VEZ_Font Made(Document& document, pdf_obj* dict, bool composite, const std::string& name, const std::string* whole) {
  const HeldObj held(dict);
  if (whole) {
    // The number recorded is that of the dictionary given here: for a composite font the outer
    // Type0 one, not its CIDFont.
    const int number = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, dict); });
    FontsOf(document).subset.push_back({number, composite, name, *whole});
  }
  return NewFont(document, dict);
}

VEZ_Font AddTrueType(Document& document, const std::string& bytes, bool embed, bool subset) {
  const Sfnt font(bytes);
  // Comes before anything is added to the document, so a file that is refused leaves no objects
  // behind.
  CheckTrueType(font);
  const std::string name = font.PostScriptName();
  pdf_document* doc = document.pdf;
  pdf_obj* descriptor =
      AddDescriptor(doc, font, name, font.StyleFlags() | PDF_FD_NONSYMBOLIC, embed ? &bytes : nullptr);
  // The Latin text encoding: each code's character, and its glyph's width.
  std::array<int, 224> widths{};
  // Slot 0 belongs to code 32. 'A', code 65, goes to slot 33; code 128 goes through the table to
  // U+20AC, the euro sign, whose glyph gives slot 96.
  for (int code = 32; code < 256; ++code) {
    widths[code - 32] = font.Advance(font.GlyphOf(fz_unicode_from_windows_1252[code]));
  }
  pdf_obj* dict = Mu([&](fz_context* ctx) {
    pdf_obj* made = nullptr;
    fz_var(made);
    fz_try(ctx) {
      made = pdf_add_new_dict(ctx, doc, 8);
      pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(Font));
      pdf_dict_put(ctx, made, PDF_NAME(Subtype), PDF_NAME(TrueType));
      pdf_dict_put_name(ctx, made, PDF_NAME(BaseFont), name.c_str());
      pdf_dict_put(ctx, made, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
      // The bounds and the array belong together: 255 - 32 + 1 = 224 widths. A change to one needs
      // the others.
      pdf_dict_put_int(ctx, made, PDF_NAME(FirstChar), 32);
      pdf_dict_put_int(ctx, made, PDF_NAME(LastChar), 255);
      // The array belongs to the dictionary and is not to be dropped here.
      pdf_obj* array = pdf_dict_put_array(ctx, made, PDF_NAME(Widths), static_cast<int>(widths.size()));
      for (const int width : widths) pdf_array_push_int(ctx, array, width);
      pdf_dict_put(ctx, made, PDF_NAME(FontDescriptor), descriptor);
    }
    fz_always(ctx) { pdf_drop_obj(ctx, descriptor); }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, made);
      fz_rethrow(ctx);
    }
    return made;
  });
  // `subset` counts only together with `embed`: without a file in the document there is nothing to
  // cut down.
  return Made(document, dict, false, name, embed && subset ? &bytes : nullptr);
}

VEZ_Font AddCIDTrueType(Document& document, const std::string& bytes, bool embed, bool subset, const char* encoding) {
  // A null encoding means Identity-H, for horizontal writing; Identity-V is the vertical one. Both
  // read two-byte codes and take them as CIDs unchanged.
  const std::string_view cmap = encoding ? encoding : "Identity-H";
  if (cmap != "Identity-H" && cmap != "Identity-V") {
    throw Failure("the encoding '" + std::string(cmap) + "' is not available: Identity-H or Identity-V");
  }
  const Sfnt font(bytes);
  CheckTrueType(font);
  const std::string name = font.PostScriptName();
  const std::string cmap_name(cmap);
  pdf_document* doc = document.pdf;
  std::vector<std::uint32_t> gids(font.GlyphCount());
  // Lists every glyph from 0 to the last, since text in an identity encoding can select any of
  // them and needs its width.
  for (std::uint32_t gid = 0; gid < gids.size(); ++gid) gids[gid] = gid;
  const std::string to_unicode = ToUnicodeCMap(font.CharactersOfGlyphs());
  // Stands outside the try: when it throws, there is nothing yet to release.
  pdf_obj* widths = WidthsArray(doc, font, gids);
  // Null at first, so the handler below can drop it whichever step failed. `descriptor` is made
  // last and needs no drop there: when its making throws, there is none.
  pdf_obj* unicode_stream = nullptr;
  pdf_obj* descriptor = nullptr;
  try {
    unicode_stream = AddCompressedStream(doc, to_unicode, false);
    descriptor = AddDescriptor(doc, font, name, font.StyleFlags() | PDF_FD_SYMBOLIC, embed ? &bytes : nullptr);
  } catch (...) {
    pdf_drop_obj(Context(), widths);
    pdf_drop_obj(Context(), unicode_stream);
    throw;
  }
  pdf_obj* dict = Mu([&](fz_context* ctx) {
    pdf_obj* made = nullptr;
    pdf_obj* cid = nullptr;
    fz_var(made);
    fz_var(cid);
    fz_try(ctx) {
      cid = pdf_add_new_dict(ctx, doc, 8);
      pdf_dict_put(ctx, cid, PDF_NAME(Type), PDF_NAME(Font));
      pdf_dict_put(ctx, cid, PDF_NAME(Subtype), PDF_NAME(CIDFontType2));
      pdf_dict_put_name(ctx, cid, PDF_NAME(BaseFont), name.c_str());
      pdf_obj* info = pdf_dict_put_dict(ctx, cid, PDF_NAME(CIDSystemInfo), 3);
      pdf_dict_put_string(ctx, info, PDF_NAME(Registry), "Adobe", 5);
      pdf_dict_put_string(ctx, info, PDF_NAME(Ordering), "Identity", 8);
      pdf_dict_put_int(ctx, info, PDF_NAME(Supplement), 0);
      pdf_dict_put(ctx, cid, PDF_NAME(FontDescriptor), descriptor);
      pdf_dict_put_int(ctx, cid, PDF_NAME(DW), 1000);
      pdf_dict_put(ctx, cid, PDF_NAME(W), widths);
      // CIDs are glyph numbers here, so a code passes through unchanged: 0x0041 is CID 65 and
      // glyph 65.
      pdf_dict_put(ctx, cid, PDF_NAME(CIDToGIDMap), PDF_NAME(Identity));
      made = pdf_add_new_dict(ctx, doc, 6);
      pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(Font));
      pdf_dict_put(ctx, made, PDF_NAME(Subtype), PDF_NAME(Type0));
      pdf_dict_put_name(ctx, made, PDF_NAME(BaseFont), name.c_str());
      pdf_dict_put_name(ctx, made, PDF_NAME(Encoding), cmap_name.c_str());
      // The array goes into `made` first and is borrowed; pushing adds a reference to `cid`, whose
      // own is dropped below.
      pdf_array_push(ctx, pdf_dict_put_array(ctx, made, PDF_NAME(DescendantFonts), 1), cid);
      pdf_dict_put(ctx, made, PDF_NAME(ToUnicode), unicode_stream);
    }
    fz_always(ctx) {
      // Runs on success too: by then the dictionaries hold their own references to the four.
      // `made` is dropped only on failure, as it is the result.
      pdf_drop_obj(ctx, cid);
      pdf_drop_obj(ctx, widths);
      pdf_drop_obj(ctx, descriptor);
      pdf_drop_obj(ctx, unicode_stream);
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, made);
      fz_rethrow(ctx);
    }
    return made;
  });
  return Made(document, dict, true, name, embed && subset ? &bytes : nullptr);
}

/// A Type 1 font file as a PDF embeds it: a .pfb's segments joined, or a .pfa as it is, with the lengths of its
/// clear, encrypted and closing parts.
struct Type1File {
  std::string bytes;
  // The three lengths add up to the size of `bytes`, and become Length1, Length2 and Length3 of
  // the embedded stream.
  std::size_t clear = 0;
  std::size_t encrypted = 0;
  std::size_t closing = 0;
};

Type1File Type1FileOf(const std::string& file) {
  Type1File out;
  if (StartsWith(file, "\x80\x01")) {
    std::size_t at = 0;
    std::size_t lengths[3] = {};
    int part = 0;
    // A segment starts with 0x80, its kind and a four-byte length. Kind 3 marks the end of the
    // file, carries no length and stops the loop.
    while (at + 6 <= file.size() && static_cast<unsigned char>(file[at]) == 0x80 && file[at + 1] != 3) {
      // Little-endian: 34 12 00 00 is 0x1234, or 4660. The top byte is widened before its shift,
      // as 0x80 or more shifted by 24 does not fit in an int.
      const std::uint32_t length = static_cast<unsigned char>(file[at + 2]) |
                                   static_cast<unsigned char>(file[at + 3]) << 8 |
                                   static_cast<unsigned char>(file[at + 4]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 5])) << 24;
      // The loop's condition keeps `at` + 6 within the file, so the subtraction cannot wrap;
      // adding `length` to `at` instead could, where size_t has 32 bits.
      if (length > file.size() - at - 6) throw Failure("the .pfb file is cut short");
      const int kind = static_cast<unsigned char>(file[at + 1]);  // 1: text, 2: binary
      // The part only moves forward, and segments of one kind in a row add up: the kinds 1, 2, 2,
      // 1 fall into the parts 0, 1, 1, 2.
      if (kind == 2 && part == 0) part = 1;
      if (kind == 1 && part == 1) part = 2;
      out.bytes.append(file, at + 6, length);
      lengths[part] += length;
      at += 6 + length;
    }
    out.clear = lengths[0];
    out.encrypted = lengths[1];
    out.closing = lengths[2];
  } else {
    out.bytes = file;
    const std::size_t eexec = file.find("eexec");
    if (eexec == std::string::npos) throw Failure("the .pfa file has no encrypted part");
    // Steps over the five letters of eexec; the white space after it still counts as clear text.
    std::size_t start = eexec + 5;
    while (start < file.size() && (file[start] == '\r' || file[start] == '\n' || file[start] == ' ')) ++start;
    // Searched from the back, since the closing part stands last. Without the word, or when it
    // comes before the encrypted part, the end of the file serves.
    std::size_t end = file.rfind("cleartomark");
    if (end == std::string::npos || end < start) end = file.size();
    // The closing part: the run of zeros (and line ends) before cleartomark, and what follows.
    while (end > start && (file[end - 1] == '0' || file[end - 1] == '\r' || file[end - 1] == '\n')) --end;
    // With the encrypted part from 1000 to 31000 in a file of 31540 bytes, the lengths are 1000,
    // 30000 and 540.
    out.clear = start;
    out.encrypted = end - start;
    out.closing = file.size() - end;
  }
  if (out.clear == 0 || out.encrypted == 0) throw Failure("the Type 1 font file has no encrypted part");
  return out;
}

/// The font file stream of a Type 1 or CFF font, with the keys that its kind wants.
pdf_obj* AddType1Stream(pdf_document* doc, const std::string& bytes, const char*& key) {
  // A .pfb begins with 0x80 0x01 and a .pfa with %!. Whatever else arrives is taken as OpenType or
  // bare CFF; AddType1File has turned away other files before.
  if (StartsWith(bytes, "\x80\x01") || StartsWith(bytes, "%!")) {
    const Type1File file = Type1FileOf(bytes);
    // `key` goes back to the caller, which puts the stream into the descriptor under it.
    key = "FontFile";
    pdf_obj* stream = AddCompressedStream(doc, file.bytes, true);
    Mu([&](fz_context* ctx) {
      fz_try(ctx) {
        pdf_dict_put_int(ctx, stream, PDF_NAME(Length1), static_cast<int64_t>(file.clear));
        pdf_dict_put_int(ctx, stream, PDF_NAME(Length2), static_cast<int64_t>(file.encrypted));
        pdf_dict_put_int(ctx, stream, PDF_NAME(Length3), static_cast<int64_t>(file.closing));
      }
      fz_catch(ctx) {
        // The caller has not yet received the stream, so a failure must release it here.
        pdf_drop_obj(ctx, stream);
        fz_rethrow(ctx);
      }
    });
    return stream;
  }
  key = "FontFile3";
  pdf_obj* stream = AddCompressedStream(doc, bytes, false);
  // OTTO opens an OpenType file with CFF outlines, and the rest is bare CFF. Both go under
  // FontFile3, where the subtype tells readers which it is.
  pdf_obj* subtype = StartsWith(bytes, "OTTO") ? PDF_NAME(OpenType) : PDF_NAME(Type1C);
  Mu([&](fz_context* ctx) {
    fz_try(ctx) { pdf_dict_put(ctx, stream, PDF_NAME(Subtype), subtype); }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, stream);
      fz_rethrow(ctx);
    }
  });
  return stream;
}

/// The text after `key` in a Type 1 font's clear part: a name (`/FontName /Name`) or a string (`(...)`).
std::string Type1Entry(const std::string& bytes, std::string_view key, char open, std::string_view ends) {
  std::size_t at = bytes.find(key);
  if (at == std::string::npos) return {};
  // Starts after the key, or the key's own slash would be found. "/FontName /Foo def" gives "Foo",
  // and "/FamilyName (Foo Sans) readonly" gives "Foo Sans".
  at = bytes.find(open, at + key.size());
  // Past eexec the bytes are encrypted, so a match there means nothing. Without an eexec, find
  // gives npos and the limit drops away.
  if (at == std::string::npos || at > bytes.find("eexec")) return {};
  const std::size_t end = bytes.find_first_of(ends, at + 1);
  return end == std::string::npos ? std::string() : bytes.substr(at + 1, end - at - 1);
}

/// The first name of a bare CFF file's Name INDEX.
std::string CFFName(const std::string& bytes) {
  // Gives 0 beyond the end, so the offsets of a file cut short cannot lead to a read outside the
  // string.
  const auto byte = [&](std::size_t at) -> std::size_t {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
  };
  const std::size_t index = byte(2);  // the header's size
  const std::size_t count = byte(index) << 8 | byte(index + 1);
  const std::size_t size = byte(index + 2);  // of an offset
  if (count == 0 || size < 1 || size > 4) return {};
  // Offset i is where name i starts and offset i + 1 where it ends, so there is one more offset
  // than there are names.
  const auto offset = [&](std::size_t i) {
    std::size_t value = 0;
    for (std::size_t k = 0; k < size; ++k) value = value << 8 | byte(index + 3 + i * size + k);
    return value;
  };
  // With `index` 4, one name and offsets of 1 byte, the offsets stand at 7 and 8 and `data` is 8.
  // Offsets 1 and 4 then give bytes 9 to 11, a name of three letters.
  const std::size_t data = index + 3 + (count + 1) * size - 1;  // offsets count from 1
  const std::size_t first = data + offset(0), last = data + offset(1);
  if (first >= last || last > bytes.size()) return {};
  return bytes.substr(first, last - first);
}

/// What a Type 1 or CFF font's dictionaries are made of, as MuPDF reads the file.
struct Type1Metrics {
  std::string name;
  std::string family;
  int flags = PDF_FD_NONSYMBOLIC;
  // In ems, as MuPDF gives it, and multiplied by 1000 when it is written; the ascent, descent and
  // widths below are in thousandths already.
  fz_rect box{};
  float ascent = 0;
  float descent = 0;
  int widths[224] = {};
};

Type1Metrics MeasureType1(const std::string& bytes) {
  Type1Metrics metrics;
  // The PostScript name and the family, as the font program gives them.
  if (StartsWith(bytes, "OTTO")) {
    const Sfnt font(bytes);
    metrics.name = font.PostScriptName();
    metrics.family = font.FamilyName();
  } else if (bytes[0] == 1) {
    // Leaves `family` empty; unless a standard font supplies one, AddType1 then writes no
    // FontFamily.
    metrics.name = CFFName(bytes);
  } else {
    metrics.name = Type1Entry(bytes, "/FontName", '/', " \t\r\n/{}[]()<>");
    metrics.family = Type1Entry(bytes, "/FamilyName", '(', ")");
  }
  // A plain array, filled within fz_try and still valid after the font has been dropped. It serves
  // when the file's own data gave no name.
  char fallback[128] = {};
  Mu([&](fz_context* ctx) {
    fz_buffer* buffer =
        fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    fz_font* font = nullptr;
    fz_var(font);
    fz_try(ctx) {
      font = fz_new_font_from_buffer(ctx, nullptr, buffer, 0, 0);
      fz_strlcpy(fallback, fz_font_name(ctx, font), sizeof fallback);
      if (fz_font_is_serif(ctx, font)) metrics.flags |= PDF_FD_SERIF;
      if (fz_font_is_monospaced(ctx, font)) metrics.flags |= PDF_FD_FIXED_PITCH;
      if (fz_font_is_italic(ctx, font)) metrics.flags |= PDF_FD_ITALIC;
      metrics.box = fz_font_bbox(ctx, font);
      metrics.ascent = fz_font_ascender(ctx, font) * 1000;
      metrics.descent = fz_font_descender(ctx, font) * 1000;
      for (int code = 32; code < 256; ++code) {
        // Glyphs are found by the name that the Latin text encoding gives the code. An advance of
        // 0.278 becomes 278; cutting instead of rounding could give 277, as a float cannot hold
        // 0.278 exactly.
        const int gid = fz_encode_character_by_glyph_name(ctx, font, fz_glyph_name_from_win_ansi[code]);
        metrics.widths[code - 32] = static_cast<int>(std::lround(fz_advance_glyph(ctx, font, gid, 0) * 1000));
      }
    }
    fz_always(ctx) {
      fz_drop_font(ctx, font);
      fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  if (metrics.name.empty()) metrics.name = fallback;
  return metrics;
}

/// A simple Type 1 font from a Type 1 or CFF file; a standard font when `standard` names one (its metrics then
/// are the standard ones, and so is its encoding). A font of its own encoding (Symbol, ZapfDingbats) is given no
/// widths: readers know a standard font's.
VEZ_Font AddType1(Document& document, const std::string& bytes, bool embed, const StandardFont* standard,
                  bool own_encoding) {
  Type1Metrics metrics = MeasureType1(bytes);
  std::string name = standard ? standard->name : metrics.name;
  // Drops white space, control characters and delimiters, which a plain PostScript name cannot
  // hold: "My Font (Bold)" becomes "MyFontBold".
  std::erase_if(name, [](char c) { return c <= ' ' || c == '/' || c == '(' || c == ')'; });
  if (name.empty()) name = "Unnamed";
  if (standard) {
    // Named as the standard font, of its family ("Times" of "Times-Roman"), whoever drew the file.
    const std::string_view family(standard->name);
    // A name without a hyphen, such as Symbol, stays whole, since find then gives npos.
    metrics.family = family.substr(0, family.find('-'));
    // The box and the widths are left as measured from the file.
    metrics.flags = standard->flags;
    metrics.ascent = static_cast<float>(standard->ascent);
    metrics.descent = static_cast<float>(standard->descent);
  }
  // A descriptor is to have one of the two flags, not both, so one is cleared as the other is set.
  if (own_encoding) metrics.flags = (metrics.flags & ~PDF_FD_NONSYMBOLIC) | PDF_FD_SYMBOLIC;
  pdf_document* doc = document.pdf;
  const char* file_key = nullptr;
  pdf_obj* file = embed ? AddType1Stream(doc, bytes, file_key) : nullptr;
  pdf_obj* dict = Mu([&](fz_context* ctx) {
    pdf_obj* made = nullptr;
    pdf_obj* descriptor = nullptr;
    fz_var(made);
    fz_var(descriptor);
    fz_try(ctx) {
      descriptor = pdf_add_new_dict(ctx, doc, 10);
      pdf_dict_put(ctx, descriptor, PDF_NAME(Type), PDF_NAME(FontDescriptor));
      pdf_dict_put_name(ctx, descriptor, PDF_NAME(FontName), name.c_str());
      if (!metrics.family.empty()) {
        pdf_dict_puts_drop(ctx, descriptor, "FontFamily", pdf_new_text_string(ctx, metrics.family.c_str()));
      }
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(Flags), metrics.flags);
      pdf_dict_put_rect(
          ctx, descriptor, PDF_NAME(FontBBox),
          fz_make_rect(metrics.box.x0 * 1000, metrics.box.y0 * 1000, metrics.box.x1 * 1000, metrics.box.y1 * 1000));
      // The slant is not measured: an italic font is written as -12 degrees, negative because it
      // leans to the right.
      pdf_dict_put_real(ctx, descriptor, PDF_NAME(ItalicAngle), (metrics.flags & PDF_FD_ITALIC) ? -12 : 0);
      pdf_dict_put_real(ctx, descriptor, PDF_NAME(Ascent), metrics.ascent);
      pdf_dict_put_real(ctx, descriptor, PDF_NAME(Descent), metrics.descent);
      // No cap height is measured here, so the ascent takes its place.
      pdf_dict_put_real(ctx, descriptor, PDF_NAME(CapHeight), metrics.ascent);
      pdf_dict_put_int(ctx, descriptor, PDF_NAME(StemV), 80);
      if (file) pdf_dict_puts(ctx, descriptor, file_key, file);
      made = pdf_add_new_dict(ctx, doc, 8);
      pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(Font));
      pdf_dict_put(ctx, made, PDF_NAME(Subtype), PDF_NAME(Type1));
      pdf_dict_put_name(ctx, made, PDF_NAME(BaseFont), name.c_str());
      if (!own_encoding) {
        pdf_dict_put(ctx, made, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
        pdf_dict_put_int(ctx, made, PDF_NAME(FirstChar), 32);
        pdf_dict_put_int(ctx, made, PDF_NAME(LastChar), 255);
        pdf_obj* widths = pdf_dict_put_array(ctx, made, PDF_NAME(Widths), 224);
        for (const int width : metrics.widths) pdf_array_push_int(ctx, widths, width);
      }
      pdf_dict_put(ctx, made, PDF_NAME(FontDescriptor), descriptor);
    }
    fz_always(ctx) {
      pdf_drop_obj(ctx, descriptor);
      pdf_drop_obj(ctx, file);
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, made);
      fz_rethrow(ctx);
    }
    return made;
  });
  // No whole file is passed, so a Type 1 or CFF font is not remembered for subsetting.
  return Made(document, dict, false, {}, nullptr);
}

VEZ_Font AddType1File(Document& document, const std::string& bytes, bool embed) {
  const bool type1 = StartsWith(bytes, "\x80\x01") || StartsWith(bytes, "%!");
  // A bare CFF file begins with its version, 1 and 0. The size is tested first, so the bytes read
  // exist.
  const bool cff = StartsWith(bytes, "OTTO") || (bytes.size() > 4 && bytes[0] == 1 && bytes[1] == 0);
  if (!type1 && !cff) throw Failure("the file is no Type 1 font (.pfa, .pfb) or CFF font (.otf, .cff)");
  return AddType1(document, bytes, embed, nullptr, false);
}

VEZ_Font AddStandard(Document& document, int32_t type, bool embed) {
  const StandardFont& standard = StandardFontOf(type);
  if (embed) {
    // A font of the same metrics, which MuPDF carries.
    int length = 0;
    // The data stays MuPDF's and its length comes back through the pointer; the bytes are copied
    // into a string for AddType1.
    const unsigned char* data = Mu([&](fz_context* ctx) { return fz_lookup_base14_font(ctx, standard.name, &length); });
    if (!data) throw Failure(std::string("no font file of ") + standard.name + " is at hand to embed");
    return AddType1(document, std::string(reinterpret_cast<const char*>(data), length), true, &standard,
                    HasOwnEncoding(type));
  }
  pdf_obj* dict = Mu([&](fz_context* ctx) {
    // Made before fz_try and not changed within it, so fz_var is not needed. When this call throws
    // there is nothing to drop.
    pdf_obj* made = pdf_add_new_dict(ctx, document.pdf, 4);
    fz_try(ctx) {
      pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(Font));
      pdf_dict_put(ctx, made, PDF_NAME(Subtype), PDF_NAME(Type1));
      pdf_dict_put_name(ctx, made, PDF_NAME(BaseFont), standard.name);
      if (!HasOwnEncoding(type)) pdf_dict_put(ctx, made, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, made);
      fz_rethrow(ctx);
    }
    return made;
  });
  return Made(document, dict, false, {}, nullptr);
}

/// The font file at `path` as one face: a collection's (.ttc, .otc) first.
std::string ReadFile(VEZ_UString path) { return SingleFace(FontFileAt(PathOf(path)), 0); }

/// The installed font that a LOGFONT record names, as one face: the one of a collection that the system chose.
std::string ReadSystemFont(const void* logfont) {
  if (!logfont) throw Failure("no LOGFONT record is given");
  const SystemFont found = SystemFontFile(*static_cast<const VEZ_LogFont*>(logfont));
  return SingleFace(found.bytes, found.face);
}

}  // namespace

std::string FontFileAt(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FontCreate(VEZ_SDFDoc doc, int32_t type, VEZ_Font* out) {
  // The font is made before `out` is assigned, so a failure leaves `out` as it was.
  return Trap(__func__, [&] { *out = AddStandard(OpenDocument(doc), type, false); });
}

VEZ_Status VEZ_FontCreateAndEmbed(VEZ_SDFDoc doc, int32_t type, VEZ_Font* out) {
  return Trap(__func__, [&] { *out = AddStandard(OpenDocument(doc), type, true); });
}

VEZ_Status VEZ_FontCreateType1Font(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_Font* out) {
  return Trap(__func__, [&] {
    // The document is looked up first, so a bad handle is reported before a file is read.
    Document& document = OpenDocument(doc);
    *out = AddType1File(document, ReadFile(path), embed != 0);
  });
}

VEZ_Status VEZ_FontCreateTrueTypeFont(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_Bool subset,
                                      VEZ_Font* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = AddTrueType(document, ReadFile(path), embed != 0, subset != 0);
  });
}

// `logfont` must point to a VEZ_LogFont, as ReadSystemFont casts it to one; null is refused.
VEZ_Status VEZ_FontCreateTrueTypeFont2(VEZ_SDFDoc doc, const void* logfont, VEZ_Bool embed, VEZ_Bool subset,
                                       VEZ_Font* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = AddTrueType(document, ReadSystemFont(logfont), embed != 0, subset != 0);
  });
}

// An encoding other than null, Identity-H or Identity-V fails, though only after the font file has
// been read.
VEZ_Status VEZ_FontCreateCIDTrueTypeFont(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_Bool subset,
                                         const char* encoding, VEZ_Font* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = AddCIDTrueType(document, ReadFile(path), embed != 0, subset != 0, encoding);
  });
}

VEZ_Status VEZ_FontCreateCIDTrueTypeFont2(VEZ_SDFDoc doc, const void* logfont, VEZ_Bool embed, VEZ_Bool subset,
                                          const char* encoding, VEZ_Font* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = AddCIDTrueType(document, ReadSystemFont(logfont), embed != 0, subset != 0, encoding);
  });
}
}  // extern "C"
