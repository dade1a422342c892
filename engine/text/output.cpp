// A page's text as plain text and as XML, written from the arrays that reading built.
#include <cstdio>
#include <string_view>

#include "engine/text/extractor.h"

namespace quire::engine::text {
namespace {

// Turns the arrays of a page that has been read into a UTF-16 string, either as plain text or as
// XML, and changes nothing in the page. Both forms walk the lines in their stored order and reach
// a word's characters through its offset into the shared pool. Flows and paragraphs are not stored
// as objects: they show only where a line's number differs from that of the line before. The code
// relies on what the builder keeps: each line has a word, and each word a glyph.
std::u16string_view TextOf(const PageText& page, const Word& word) {
  return std::u16string_view(page.pool).substr(word.text, word.text_length);
}

/// A line's words, apart where the page puts a space between them.
void AppendLine(std::u16string& out, const PageText& page, const Line& line) {
  for (std::uint32_t i = line.first_word; i < line.first_word + line.word_count; ++i) {
    const Word& word = page.words[i];
    out += TextOf(page, word);
    // The builder clears this on a line's last word, so a line ends in its last character and not
    // in a space; `AsText` counts on that when it removes a hyphen.
    if (word.space_after) out += u' ';
  }
}

// Widens byte by byte without decoding, so it is only for ASCII.
void Append(std::u16string& out, std::string_view ascii) { out.append(ascii.begin(), ascii.end()); }

/// Up to two decimals, without trailing zeros.
void AppendNumber(std::u16string& out, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string_view text(buffer);
  if (text.find('.') != std::string_view::npos) {
    // 12.50 becomes "12.5"; 3.00 becomes "3." here and "3" on the next line. The search stops at
    // the point at the latest, so the zeros of 100 stay.
    text = text.substr(0, text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0";
  Append(out, text);
}

void AppendBox(std::u16string& out, const Box& box) {
  Append(out, " box=\"");
  AppendNumber(out, box.x1);
  Append(out, ", ");
  AppendNumber(out, box.y1);
  Append(out, ", ");
  AppendNumber(out, box.x2);
  Append(out, ", ");
  AppendNumber(out, box.y2);
  Append(out, "\"");
}

/// Text as character data or an attribute value: markup escaped, and what XML cannot hold (controls, lone
/// surrogates, the two non-characters of the plane) replaced.
void AppendEscaped(std::u16string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'&': Append(out, "&amp;"); continue;
      case u'<': Append(out, "&lt;"); continue;
      case u'>': Append(out, "&gt;"); continue;
      case u'"': Append(out, "&quot;"); continue;
      default: break;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out += c;
      // Steps over the low half as well, which the next round would otherwise take for a lone
      // surrogate and replace.
      out += text[++i];
    } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE) {
      out += u'\uFFFD';
    } else {
      out += c;
    }
  }
}

void AppendStyle(std::u16string& out, const Style& style) {
  Append(out, " style=\"font-family:");
  AppendEscaped(out, FontNameOf(style));
  Append(out, "; font-size:");
  AppendNumber(out, style.size);
  char color[24];
  // The mask keeps the number to six digits; the closing quote ends the attribute opened above.
  std::snprintf(color, sizeof color, "; color:#%06X\"", static_cast<unsigned>(style.color) & 0xFFFFFF);
  Append(out, color);
}

// The first glyph speaks for the whole word, though a change of font or colour alone starts no new
// word.
std::uint32_t StyleOfWord(const PageText& page, const Word& word) { return page.glyphs[word.first_glyph].style; }

}  // namespace

std::u16string AsText(const PageText& page, bool dehyphen) {
  std::u16string out;
  // Enough for the whole result: the NUL after each word in the pool pays for its space, and a
  // line adds at most two line breaks.
  out.reserve(page.pool.size() + page.lines.size() * 2);
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    const Line& line = page.lines[i];
    if (i > 0 && page.lines[i - 1].flow != line.flow) out += u'\n';
    AppendLine(out, page, line);
    // "exam-" followed by "ple" gives "example". A hyphen at the end of a flow stays, since the
    // next line does not continue it.
    const bool joined =
        dehyphen && line.ends_with_hyphen && i + 1 < page.lines.size() && page.lines[i + 1].flow == line.flow;
    if (joined) {
      out.pop_back();  // The hyphen, which is one unit: every hyphen is in the basic plane.
    } else {
      out += u'\n';
    }
  }
  return out;
}

std::u16string AsXML(const PageText& page, std::uint32_t flags) {
  std::u16string out;
  Append(out, "<Page num=\"");
  AppendNumber(out, page.page_number);
  Append(out, "\" crop_box=\"");
  AppendNumber(out, page.crop_box.x1);
  Append(out, ", ");
  AppendNumber(out, page.crop_box.y1);
  Append(out, ", ");
  AppendNumber(out, page.crop_box.x2);
  Append(out, ", ");
  AppendNumber(out, page.crop_box.y2);
  Append(out, "\" rotate=\"");
  AppendNumber(out, page.rotation);
  Append(out, "\">\n");
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    const Line& line = page.lines[i];
    const Line* before = i > 0 ? &page.lines[i - 1] : nullptr;
    const bool new_flow = !before || before->flow != line.flow;
    // A new flow forces a new paragraph, which keeps each Para inside one Flow; it also covers the
    // first line, where `before` is null and must not be read.
    const bool new_paragraph = new_flow || before->paragraph != line.paragraph;
    if (before && new_paragraph) Append(out, "</Para>\n");
    if (before && new_flow) Append(out, "</Flow>\n");
    if (new_flow) {
      Append(out, "<Flow id=\"");
      AppendNumber(out, line.flow);
      Append(out, "\">\n");
    }
    if (new_paragraph) {
      Append(out, "<Para id=\"");
      AppendNumber(out, line.paragraph);
      Append(out, "\">\n");
    }
    const std::uint32_t line_style = StyleOfWord(page, page.words[line.first_word]);
    Append(out, "<Line");
    if (flags & VEZ_e_output_bbox) AppendBox(out, line.box);
    if (flags & VEZ_e_output_style_info) AppendStyle(out, page.styles[line_style]);
    Append(out, ">");
    if (flags & VEZ_e_words_as_elements) {
      for (std::uint32_t w = line.first_word; w < line.first_word + line.word_count; ++w) {
        const Word& word = page.words[w];
        Append(out, "<Word");
        if (flags & VEZ_e_output_bbox) AppendBox(out, word.box);
        const std::uint32_t style = StyleOfWord(page, word);
        // Written only where the word differs from its line, whose style is that of its first
        // word.
        if ((flags & VEZ_e_output_style_info) && style != line_style) AppendStyle(out, page.styles[style]);
        Append(out, ">");
        AppendEscaped(out, TextOf(page, word));
        Append(out, "</Word>");
      }
    } else {
      // Gathered unescaped first, because `AppendLine` copies the words as they are.
      std::u16string text;
      AppendLine(text, page, line);
      AppendEscaped(out, text);
    }
    Append(out, "</Line>\n");
  }
  // The loop closes elements only when a later line opens new ones, so the last pair is still
  // open; a page without lines opened none.
  if (!page.lines.empty()) Append(out, "</Para>\n</Flow>\n");
  Append(out, "</Page>\n");
  return out;
}

}  // namespace quire::engine::text
