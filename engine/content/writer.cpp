// Writers: each element is written with the operators that give it its graphics state, in the levels that
// writing.h describes, and the content is stored on the page, in the stream, or in a new stream.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/content/reader.h"
#include "engine/content/writing.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"

namespace quire::engine::content {
namespace {

/// Seven significant digits, what MuPDF's numbers hold: 579.599976 is written 579.6.
void AppendNumber(std::string& out, double value) {
  // A NaN or an infinity has no PDF number form, so it is written as 0.
  if (!std::isfinite(value)) value = 0;
  char text[64];
  const double magnitude = std::fabs(value);
  int decimals = 6;
  // One decimal goes for each power of ten reached: 579.599976 passes 10 and 100, which leaves 4
  // decimals, so "579.6000" is printed and then trimmed to "579.6". From 1000000 on none are left.
  for (double limit = 10; decimals > 0 && magnitude >= limit; limit *= 10) --decimals;
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  char* end = text + std::strlen(text);
  // The zeros are trimmed after a decimal point and nowhere else; without this test, 1000000,
  // printed with no decimals, would shrink to 1.
  if (std::strchr(text, '.')) {
    while (end > text && end[-1] == '0') *--end = 0;
    // A whole number loses its point too: 5 is printed as "5.000000", cut to "5." and then to "5".
    if (end > text && end[-1] == '.') *--end = 0;
  }
  // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0", which
  // becomes a plain zero.
  if (!std::strcmp(text, "-0")) std::strcpy(text, "0");
  out += text;
  out += ' ';
}

// Each number brings its own trailing space, so an operator can follow directly.
void AppendNumbers(std::string& out, std::initializer_list<double> values) {
  for (const double value : values) AppendNumber(out, value);
}

void AppendName(std::string& out, const std::string& name) {
  out += '/';
  for (const unsigned char c : name) {
    // White space, bytes outside printable ASCII, the PDF delimiters and '#' itself would end or
    // change the name, so they become '#' and two hex digits: "A B" is written "/A#20B". A zero
    // byte is caught by the first test, before strchr could match its terminator.
    if (c < 0x21 || c > 0x7E || std::strchr("()<>[]{}/%#", c)) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "#%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += ' ';
}

// Writes a literal string. Parentheses and backslashes are escaped because they delimit or escape;
// all bytes not listed go out raw, binary ones included.
void AppendString(std::string& out, const std::string& bytes) {
  out += '(';
  for (const char c : bytes) {
    switch (c) {
      case '(': out += "\\("; break;
      case ')': out += "\\)"; break;
      case '\\': out += "\\\\"; break;
      // A raw carriage return inside a literal string is read back as a line feed, so it has to be
      // escaped to survive.
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  out += ") ";
}

// Names that are written as they stand, without an entry in the resources: the device spaces,
// Pattern, and the short forms that inline images use.
bool IsDevice(const std::string& space) {
  return space == "DeviceGray" || space == "DeviceRGB" || space == "DeviceCMYK" || space == "Pattern" || space == "G" ||
         space == "RGB" || space == "CMYK";
}

// Each of the six entries may differ by less than 0.0001, which absorbs the rounding between a
// position that was computed here and one that was read.
bool Near(const Matrix& p, const Matrix& q) {
  const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-4; };
  return near(p.a, q.a) && near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d) && near(p.e, q.e) && near(p.f, q.f);
}

}  // namespace

// Does nothing outside a text object, so callers may use it before any operator that text does not
// allow.
void Writing::CloseText() {
  if (!in_text_) return;
  out += "ET\n";
  in_text_ = false;
}

// Ends the innermost q, the one that holds an element's CTM. The text object goes first, since
// BT/ET and q/Q must nest. The entries of levels_ are untouched: their own Q operators are written
// where they are popped.
void Writing::CloseGroup() {
  CloseText();
  if (!group_open_) return;
  out += "Q\n";
  group_open_ = false;
}

// Opens the innermost q, with a cm unless the matrix is the identity. The Q of the group before
// has dropped whatever that group set, so the record of written state starts again from the
// defaults, and the CTM is kept for Place to compare.
void Writing::OpenGroup(const Matrix& ctm) {
  out += "q ";
  if (!ctm.IsIdentity()) {
    AppendNumbers(out, {ctm.a, ctm.b, ctm.c, ctm.d, ctm.e, ctm.f});
    out += "cm";
  }
  out += '\n';
  group_open_ = true;
  group_ctm_ = ctm;
  written_ = GState{};
  known_.reset();
  extended_.clear();
}

// Writes the path's construction operators without painting. With a matrix, each point is mapped
// through it, which clip paths need because they are written outside any cm; with null, the
// coordinates go out as they are.
void Writing::PathSegments(const Path& path, const Matrix* through) {
  std::size_t at = 0;
  // The current point, already mapped. A quadratic curve needs it as its start, and the cubic
  // operators carry no start of their own.
  double x = 0, y = 0;
  const auto point = [&](std::size_t i) {
    double px = path.coords[i], py = path.coords[i + 1];
    if (through) through->Apply(px, py);
    return std::pair{px, py};
  };
  for (const std::uint8_t op : path.ops) {
    const int n = CoordinatesOf(op);
    if (n < 0) throw Failure("the path has an operator that is none: " + std::to_string(op));
    // Tested before the coordinates are read, since point() and the rectangle case index the array
    // directly.
    if (at + static_cast<std::size_t>(n) > path.coords.size()) {
      throw Failure("the path's operators need more coordinates than it has");
    }
    switch (op) {
      case VEZ_e_moveto:
      case VEZ_e_lineto: {
        std::tie(x, y) = point(at);
        AppendNumbers(out, {x, y});
        out += op == VEZ_e_moveto ? "m " : "l ";
        break;
      }
      case VEZ_e_cubicto: {
        const auto [x1, y1] = point(at);
        const auto [x2, y2] = point(at + 2);
        std::tie(x, y) = point(at + 4);
        AppendNumbers(out, {x1, y1, x2, y2, x, y});
        out += "c ";
        break;
      }
      case VEZ_e_conicto: {  // A quadratic curve, as the cubic that it is.
        const auto [cx, cy] = point(at);
        const auto [ex, ey] = point(at + 2);
        // Each cubic control point lies two thirds of the way from an end to the quadratic's
        // control point. From (0, 0) by (3, 3) to (6, 0) this writes "2 2 4 2 6 0 c".
        AppendNumbers(
            out, {x + 2 * (cx - x) / 3, y + 2 * (cy - y) / 3, ex + 2 * (cx - ex) / 3, ey + 2 * (cy - ey) / 3, ex, ey});
        out += "c ";
        x = ex, y = ey;
        break;
      }
      case VEZ_e_rect: {
        const double* r = &path.coords[at];
        // A rectangle stays one under scaling and translation, so "re" can be used with two mapped
        // corners; a mirroring matrix simply gives a negative width or height.
        if (!through || (through->b == 0 && through->c == 0)) {
          double x0 = r[0], y0 = r[1], x1 = r[0] + r[2], y1 = r[1] + r[3];
          if (through) through->Apply(x0, y0), through->Apply(x1, y1);
          AppendNumbers(out, {x0, y0, x1 - x0, y1 - y0});
          out += "re ";
          x = x0, y = y0;
        } else {
          // Under rotation or skew the result is no upright rectangle, so the four mapped corners
          // are joined by lines and closed.
          const double corners[4][2] = {
              {r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
          for (int i = 0; i < 4; ++i) {
            double px = corners[i][0], py = corners[i][1];
            through->Apply(px, py);
            AppendNumbers(out, {px, py});
            out += i == 0 ? "m " : "l ";
            // After "re" or a closed outline, the current point is the first corner, not the last
            // one drawn.
            if (i == 0) x = px, y = py;
          }
          out += "h ";
        }
        break;
      }
      case VEZ_e_closepath: out += "h "; break;
    }
    at += static_cast<std::size_t>(n);
  }
  // Coordinates left over mean that operators and coordinates do not belong together, so the path
  // is refused instead of being written in part.
  if (at != path.coords.size()) throw Failure("the path has more coordinates than its operators take");
}

// Gives the number of levels, counted from the outermost, that this element must leave standing.
// Groups and clips set by built elements bind every element, while a clip set by a read element
// binds the built ones alone. With levels state, group, state the result is 2, and the last level
// may still be closed.
std::size_t Writing::FloorFor(const Element& element) const {
  std::size_t floor = 0;
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const Kind kind = levels_[i].kind;
    if (kind == Kind::kGroup || kind == Kind::kSetByBuilt || (kind == Kind::kSetByRead && !element.read)) {
      floor = i + 1;
    }
  }
  return floor;
}

// Brings the open levels in line with the clips of the element's state and opens a group with its
// CTM. It runs before the element's other operators, because Q and a new q discard or hide what
// they would have set.
void Writing::Place(const Element& element) {
  if (in_text_) return;  // Inside a text object, nothing may change the CTM or the clip.
  // The clips of the element's state, outermost first, less those that levels it may not undo hold already.
  std::vector<std::shared_ptr<const Clip>> chain;
  for (auto clip = element.gs ? element.gs->clip : nullptr; clip; clip = clip->parent) chain.push_back(clip);
  std::reverse(chain.begin(), chain.end());
  const std::size_t floor = FloorFor(element);
  const auto below = levels_.begin() + static_cast<std::ptrdiff_t>(floor);
  // Clips are compared by pointer, not by shape. One that is held below the floor is in force
  // already, and writing it again would only add a needless level.
  std::erase_if(chain, [&](const std::shared_ptr<const Clip>& clip) {
    return std::any_of(levels_.begin(), below, [&](const Level& level) { return level.clip == clip; });
  });
  // Counts the levels above the floor that already hold the wanted clips in the same order. With
  // levels A, B and wanted clips A, C, one level is kept, B is closed and C is opened.
  std::size_t keep = floor, matched = 0;
  while (keep < levels_.size() && matched < chain.size() && levels_[keep].clip == chain[matched]) ++keep, ++matched;
  const Matrix ctm = element.gs ? element.gs->ctm : Matrix{};
  // Consecutive elements with the same clips and CTM share one group, so state already written
  // there need not be repeated.
  if (group_open_ && keep == levels_.size() && matched == chain.size() && group_ctm_ == ctm) return;
  CloseGroup();
  while (levels_.size() > keep) {
    out += "Q\n";
    levels_.pop_back();
  }
  for (std::size_t i = matched; i < chain.size(); ++i) {
    out += "q ";
    // A level is opened outside any group's cm, so the clip's own CTM has to be applied to its
    // points here.
    PathSegments(chain[i]->path, &chain[i]->ctm);
    out += chain[i]->even_odd ? "W* n\n" : "W n\n";
    levels_.push_back({chain[i], Kind::kState});
  }
  // The group opens even where the CTM is the identity, so that the element's colours and line
  // state end with its Q and do not leak into the level around it.
  OpenGroup(ctm);
}

// Applies the ExtGState dictionaries of the element's state in order. Such a dictionary has no
// operator that undoes it, so the ones in force must be a prefix of the wanted ones: after A, a
// wish for A and B writes B, while after A and B, a wish for A needs a fresh group. An element
// without a state keeps what is in force.
void Writing::Extended(const Element& element) {
  const std::vector<content::Extended>& wanted = element.gs ? element.gs->extended : extended_;
  bool prefix = extended_.size() <= wanted.size();
  for (std::size_t i = 0; prefix && i < extended_.size(); ++i) prefix = extended_[i] == wanted[i];
  if (!prefix) {
    if (in_text_) return;  // Cannot be undone inside text: the state stays as it is.
    Reopen();
  }
  if (extended_.size() == wanted.size()) return;
  for (std::size_t i = extended_.size(); i < wanted.size(); ++i) {
    AppendName(out, Use(PDF_NAME(ExtGState), element, wanted[i].obj.get(), wanted[i].name, "GS"));
    out += "gs\n";
  }
  extended_ = wanted;
  known_.reset();  // What they set is no longer what we wrote.
}

// Sets the fill or stroke colour if it is not in force yet. The element must have a graphics
// state, which is read here without a test.
void Writing::Colour(const Element& element, bool stroke) {
  const content::Colour& colour = stroke ? element.gs->stroke : element.gs->fill;
  content::Colour& written = stroke ? written_.stroke : written_.fill;
  if (!Needs(stroke ? VEZ_e_stroke_color : VEZ_e_fill_color, written == colour)) return;
  written = colour;
  const std::size_t n = colour.components.size();
  // The short operators set space and colour at once, but fit only a device space with its exact
  // count of components. DeviceRGB with 1, 0, 0 becomes "1 0 0 rg"; a wrong count falls through to
  // the general operators.
  if (colour.pattern.empty() && ((colour.space == "DeviceGray" && n == 1) || (colour.space == "DeviceRGB" && n == 3) ||
                                 (colour.space == "DeviceCMYK" && n == 4))) {
    for (const double c : colour.components) AppendNumber(out, c);
    out += n == 1 ? (stroke ? "G\n" : "g\n") : n == 3 ? (stroke ? "RG\n" : "rg\n") : (stroke ? "K\n" : "k\n");
    return;
  }
  const std::string space = IsDevice(colour.space)
                                ? colour.space
                                : Use(PDF_NAME(ColorSpace), element, colour.space_obj.get(), colour.space, "CS");
  AppendName(out, space);
  // The space comes before the components because choosing a space resets the colour to that
  // space's initial value.
  out += stroke ? "CS " : "cs ";
  for (const double c : colour.components) AppendNumber(out, c);
  // The pattern's name follows the components: an uncoloured tiling pattern takes its tint as
  // numbers before the name.
  if (!colour.pattern.empty()) {
    AppendName(out, Use(PDF_NAME(Pattern), element, colour.pattern_obj.get(), colour.pattern, "P"));
  }
  out += stroke ? "SCN\n" : "scn\n";
}

// Writes the line parameters that differ from those in force, then records them. Strokes need
// them, and so do forms, which inherit them from the state they are drawn in.
void Writing::LineState(const Element& element) {
  const GState& gs = *element.gs;
  if (Needs(VEZ_e_line_width, written_.line_width == gs.line_width)) AppendNumber(out, gs.line_width), out += "w ";
  if (Needs(VEZ_e_line_cap, written_.line_cap == gs.line_cap)) AppendNumber(out, gs.line_cap), out += "J ";
  if (Needs(VEZ_e_line_join, written_.line_join == gs.line_join)) AppendNumber(out, gs.line_join), out += "j ";
  if (Needs(VEZ_e_miter_limit, written_.miter_limit == gs.miter_limit)) AppendNumber(out, gs.miter_limit), out += "M ";
  // The array and the phase share one operator, so a change in either writes both. An empty array
  // gives "[ ] 0 d", a solid line.
  if (Needs(VEZ_e_dash_pattern, written_.dash == gs.dash && written_.dash_phase == gs.dash_phase)) {
    out += "[ ";
    for (const double d : gs.dash) AppendNumber(out, d);
    out += "] ";
    AppendNumber(out, gs.dash_phase);
    out += "d ";
  }
  // A negative flatness and an empty rendering intent stand for no value, and no operator is
  // written for them.
  if (gs.flatness >= 0 && Needs(VEZ_e_flatness, written_.flatness == gs.flatness))
    AppendNumber(out, gs.flatness), out += "i ";
  if (!gs.intent.empty() && Needs(VEZ_e_rendering_intent, written_.intent == gs.intent)) {
    AppendName(out, gs.intent), out += "ri ";
  }
  written_.line_width = gs.line_width, written_.line_cap = gs.line_cap, written_.line_join = gs.line_join;
  written_.miter_limit = gs.miter_limit, written_.dash = gs.dash, written_.dash_phase = gs.dash_phase;
  written_.flatness = gs.flatness, written_.intent = gs.intent;
}

// Writes the text parameters that differ from those in force. A run of text cannot be shown
// without a font, whereas a form may bring its own, so its caller passes false for font_needed.
void Writing::TextState(const Element& element, bool font_needed) {
  const GState& gs = *element.gs;
  if (!gs.font && font_needed) throw Failure("the text has no font");
  const auto number = [&](int attribute, double& written, double value, const char* op) {
    if (Needs(attribute, written == value)) AppendNumber(out, value), out += op;
    written = value;
  };
  number(VEZ_e_char_spacing, written_.char_spacing, gs.char_spacing, "Tc ");
  number(VEZ_e_word_spacing, written_.word_spacing, gs.word_spacing, "Tw ");
  number(VEZ_e_horizontal_scale, written_.horizontal_scale, gs.horizontal_scale, "Tz ");
  number(VEZ_e_leading, written_.leading, gs.leading, "TL ");
  number(VEZ_e_text_rise, written_.rise, gs.rise, "Ts ");
  if (Needs(VEZ_e_text_render_mode, written_.render_mode == gs.render_mode))
    AppendNumber(out, gs.render_mode), out += "Tr ";
  written_.render_mode = gs.render_mode;
  const bool same_font =
      Same(written_.font.get() ? written_.font.get() : nullptr, gs.font.get()) && written_.font_size == gs.font_size;
  // Font and size are set by one operator, so both must match for it to be left out. Where the
  // state has no font, the font recorded as written stays.
  if (gs.font && Needs(VEZ_e_font, same_font && written_.font)) {
    AppendName(out, Use(PDF_NAME(Font), element, gs.font.get(), gs.font_name, "F"));
    AppendNumber(out, gs.font_size);
    out += "Tf ";
    written_.font = gs.font, written_.font_size = gs.font_size;
  }
}

void Writing::WritePath(const Element& element) {
  // Check the geometry before anything is written.
  std::size_t needed = 0;
  for (const std::uint8_t op : element.path.ops) {
    const int n = CoordinatesOf(op);
    if (n < 0) throw Failure("the path has an operator that is none: " + std::to_string(op));
    needed += static_cast<std::size_t>(n);
  }
  if (needed != element.path.coords.size()) {
    throw Failure("the path's operators take " + std::to_string(needed) + " coordinates, and it has " +
                  std::to_string(element.path.coords.size()));
  }
  // An empty path that clips is let through, since clipping to nothing hides what follows.
  if (element.path.ops.empty() && !element.clip) return;  // Nothing to paint.
  CloseText();
  Place(element);
  if (element.clip) {
    // A clip stays in force after the path: it gets a level of its own, which the elements after it share until
    // the group or the content ends (or, for one read, until a read element's state no longer holds it).
    auto clip = element.applied_clip;
    // The clip that the reader recorded is reused while it still matches the path, because Place
    // recognises it by pointer in the states of later elements. If the path or its rule has been
    // changed, a new clip takes its place, with the state's clip as parent.
    if (!clip || clip->path != element.path || clip->even_odd != element.clip_even_odd) {
      clip = std::make_shared<Clip>(Clip{element.gs ? element.gs->clip : nullptr, element.path,
                                         element.gs ? element.gs->ctm : Matrix{}, element.clip_even_odd});
    }
    // The clip's q has to lie outside the element's group; set inside, the clip would end with
    // that group's Q.
    CloseGroup();
    out += "q ";
    PathSegments(clip->path, &clip->ctm);
    out += clip->even_odd ? "W* n\n" : "W n\n";
    levels_.push_back({clip, element.read ? Kind::kSetByRead : Kind::kSetByBuilt});
    OpenGroup(element.gs ? element.gs->ctm : Matrix{});
    // The path was used up by the clip operators, so an element that only clips is complete here.
    if (!element.fill && !element.stroke) return;
  }
  // The dictionaries come before colours and line state, since a dictionary may set some of the
  // same parameters. All of these come before the path, because PDF allows no state operators
  // between building a path and painting it.
  Extended(element);
  if (element.fill) Fill(element);
  if (element.stroke) {
    Stroke(element);
    LineState(element);
  }
  PathSegments(element.path, nullptr);
  if (element.fill && element.stroke) {
    out += element.even_odd ? "B*\n" : "B\n";
  } else if (element.fill) {
    out += element.even_odd ? "f*\n" : "f\n";
  } else if (element.stroke) {
    out += "S\n";
  } else {
    out += "n\n";
  }
}

// Shows one run, opening a text object if none is open. Inside an open one, the CTM and the clips
// stay those it was begun with.
void Writing::WriteText(const Element& element) {
  if (in_text_) {
    Extended(element);
  } else {
    Place(element);
    Extended(element);
    BeginText();
  }
  const int mode = element.gs->render_mode;
  // Modes 0, 2, 4 and 6 fill and modes 1, 2, 5 and 6 stroke; 3 and 7 paint nothing, so neither
  // colour is needed.
  if (mode != 1 && mode != 3 && mode != 5 && mode != 7) Fill(element);
  if (mode == 1 || mode == 2 || mode == 5 || mode == 6) {
    Stroke(element);
    LineState(element);
  }
  TextState(element);
  // Tm is left out where the run before ended at this position, so runs that follow one another
  // stay plain Tj operators.
  if (element.has_text_matrix && !(position_known_ && Near(element.text_matrix, text_matrix_))) {
    const Matrix& m = element.text_matrix;
    AppendNumbers(out, {m.a, m.b, m.c, m.d, m.e, m.f});
    out += "Tm ";
    text_matrix_ = line_matrix_ = m;
    position_known_ = true;
  }
  // The adjustment stands before the string in the TJ array, so it moves this run and not the next
  // one.
  if (element.adjustment != 0) {
    out += "[ ";
    AppendNumber(out, element.adjustment);
    AppendString(out, element.text);
    out += "] TJ\n";
  } else {
    AppendString(out, element.text);
    out += "Tj\n";
  }
  // Where the reader put the next run: moved by the adjustment, then by the run's advance.
  const GState& gs = *element.gs;
  const bool vertical = gs.font_desc.get() && gs.font_desc.get()->wmode;
  // The adjustment counts thousandths of the font size and moves backwards: 200 at size 10 gives
  // -2, and a horizontal scale of 50 makes that -1. The line matrix is not moved, because Td
  // starts from the beginning of the line.
  const double shift = -element.adjustment / 1000 * gs.font_size;
  text_matrix_ = (vertical ? Matrix::Translation(0, shift - element.length)
                           : Matrix::Translation(shift * gs.horizontal_scale / 100 + element.length, 0)) *
                 text_matrix_;
}

// Writes the image with its data in the content itself. A colour space that is given by name is
// looked up in the element's own resources and entered in those of the target, where its name may
// differ.
void Writing::WriteInline(const Element& element) {
  if (!element.image) throw Failure("the inline image could not be loaded");
  std::string space = element.inline_space;
  if (!space.empty() && !IsDevice(space) && space != "Indexed" && space != "I") {
    pdf_obj* resources = element.resources.get();
    pdf_obj* obj = Mu([&](fz_context* ctx) {
      return pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), space.c_str());
    });
    space = Use(PDF_NAME(ColorSpace), element, obj, space, "CS");
  }
  // MuPDF's own serialiser writes the image back as inline data, its compression kept.
  const HeldBuffer written(Mu([](fz_context* ctx) { return fz_new_buffer(ctx, 1024); }));
  pdf_processor* proc = nullptr;
  fz_image* image = element.image;
  const char* name = space.empty() ? nullptr : space.c_str();
  Mu([&](fz_context* ctx) {
    fz_try(ctx) {
      proc = pdf_new_buffer_processor(ctx, written.get(), 0);
      proc->op_BI(ctx, proc, image, name);
      pdf_close_processor(ctx, proc);
    }
    fz_always(ctx) { pdf_drop_processor(ctx, proc); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  const auto bytes = written.bytes();
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  out += '\n';
}

// Writes a marked-content point or the start of a sequence. Without properties the operators are
// MP and BMC, with them DP and BDC. Properties may be a name, resolved through the element's
// resources, or a dictionary, which is written out in place.
void Writing::WriteMarked(const Element& element) {
  AppendName(out, element.name);
  pdf_obj* properties = element.obj.get();
  if (!properties) {
    out += element.type == VEZ_e_marked_content_point ? "MP\n" : "BMC\n";
    return;
  }
  if (Mu([&](fz_context* ctx) { return pdf_is_name(ctx, properties); })) {
    pdf_obj* resources = element.resources.get();
    pdf_obj* obj = Mu([&](fz_context* ctx) {
      return pdf_dict_get(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Properties)), properties);
    });
    const std::string name = Mu([&](fz_context* ctx) { return pdf_to_name(ctx, properties); });
    AppendName(out, Use(PDF_NAME(Properties), element, obj, name, "MC"));
  } else {
    // Adopt takes over the reference that InTarget returns, so it is released when the block ends.
    const Ref inline_dict = Ref::Adopt(InTarget(element, properties));
    pdf_obj* dict = inline_dict.get();
    char* text = nullptr;
    std::size_t length = 0;
    // Given no buffer, MuPDF allocates the text itself; it is freed below, after it has been
    // copied.
    text = Mu([&](fz_context* ctx) { return pdf_sprint_obj(ctx, nullptr, 0, &length, dict, 1, 0); });
    out.append(text, length);
    fz_free(Context(), text);
    out += ' ';
  }
  out += element.type == VEZ_e_marked_content_point ? "DP\n" : "BDC\n";
}

void Writing::Write(const Element& element) {
  // Nothing of an element that fails stays: its operators are written whole or not at all.
  const std::size_t size = out.size();
  // These copies are what the failure path restores. Place may have closed levels and groups
  // before a later step throws, and the record must agree with the operators that remain.
  const auto levels = levels_;
  const bool group_open = group_open_, in_text = in_text_;
  const Matrix group_ctm = group_ctm_;
  const GState written = written_;
  const auto known = known_;
  const auto extended = extended_;
  try {
    WriteOne(element);
  } catch (...) {
    out.resize(size);
    levels_ = levels, group_open_ = group_open, in_text_ = in_text, group_ctm_ = group_ctm;
    written_ = written, known_ = known, extended_ = extended;
    throw;
  }
}

void Writing::WriteOne(const Element& element) {
  switch (element.type) {
    case VEZ_e_path: return WritePath(element);
    case VEZ_e_text_begin:
      // Text objects cannot nest, so an open one ends before the next begins. Place must come
      // before BT, as it does nothing inside text.
      CloseText();
      Place(element);
      Extended(element);
      BeginText();
      return;
    case VEZ_e_text: return WriteText(element);
    case VEZ_e_text_new_line:
      if (!in_text_) return;  // A new line outside text places nothing.
      AppendNumbers(out, {element.dx, element.dy});
      out += "Td\n";
      // The offset counts from the start of the line, not from the end of the last run: from a
      // line at (72, 700), an offset of (0, -14) leads to (72, 686).
      line_matrix_ = Matrix::Translation(element.dx, element.dy) * line_matrix_;
      text_matrix_ = line_matrix_;
      return;
    case VEZ_e_text_end: return CloseText();
    case VEZ_e_image:
    case VEZ_e_form:
    case VEZ_e_shading: {
      CloseText();
      Place(element);
      Extended(element);
      // A stencil mask has no colours of its own and is painted in the fill colour; other images
      // do not need it.
      if (element.type == VEZ_e_image && element.image && element.image->imagemask) Fill(element);
      if (element.type == VEZ_e_form && element.gs) {  // A form starts in the whole state that it is drawn in.
        Fill(element), Stroke(element), LineState(element);
        TextState(element, false);
      }
      const bool shading = element.type == VEZ_e_shading;
      AppendName(out, Use(shading ? PDF_NAME(Shading) : PDF_NAME(XObject), element, element.obj.get(), element.name,
                          shading                      ? "Sh"
                          : element.type == VEZ_e_form ? "Fm"
                                                       : "Im"));
      out += shading ? "sh\n" : "Do\n";
      return;
    }
    case VEZ_e_inline_image:
      CloseText();
      Place(element);
      Extended(element);
      if (element.image && element.image->imagemask) Fill(element);
      return WriteInline(element);
    case VEZ_e_group_begin:
      // The element's group is closed first, so that the q of the new level nests in the levels
      // and not in that group.
      CloseGroup();
      out += "q\n";
      levels_.push_back({});
      return;
    case VEZ_e_group_end: {
      CloseGroup();
      // Searches for the innermost group, as clip levels may lie on top of it. With levels state,
      // group, state, state the floor is 2, and three levels are closed: both clips and the group
      // itself.
      std::size_t floor = levels_.size();
      while (floor > 0 && levels_[floor - 1].kind != Kind::kGroup) --floor;
      // CloseGroup has already run at this point; Write puts its effects back when it catches
      // this.
      if (floor == 0) throw Failure("no group has begun");
      while (levels_.size() >= floor) {
        out += "Q\n";
        levels_.pop_back();
      }
      return;
    }
    case VEZ_e_marked_content_begin:
    case VEZ_e_marked_content_point: return WriteMarked(element);
    case VEZ_e_marked_content_end: out += "EMC\n"; return;
    default: throw Failure("the element is of no kind that can be written");
  }
}

// Stores all that has been written so far. Each call rewrites the whole content, so it can run
// repeatedly. With finish, every open group and level is closed first; without it, they stay open
// for further elements.
void Writing::Store(bool finish) {
  std::string content;
  if (target == Target::kPage && placement == VEZ_e_overlay) {
    // Closes the saves that the old content leaves open, plus the "q" stream placed before it:
    // with two left open, three Q are written. They go into content and not into out, so a
    // repeated call does not pile them up.
    for (int i = 0; i <= open_below; ++i) content += "Q\n";
  }
  if (finish) {
    CloseGroup();
    while (!levels_.empty()) {
      out += "Q\n";
      levels_.pop_back();
    }
    // This Q belongs to the outermost q, the one with the page's coordinate system, so it comes
    // last.
    if (wrapped) out += "Q\n", wrapped = false;
  }
  content += out;
  const bool compressed = compress;
  pdf_document* pdf = document.pdf;
  pdf_obj* page_dict = page.get();
  // The first call to Store for a page or a document makes a new stream; later calls update that
  // one. For a stream target, the given object is updated from the start.
  pdf_obj* existing = stored ? stored.get() : stream.get();
  pdf_obj* all = resources.get();
  const Target kind = target;
  const int where = placement;
  pdf_obj* made = Mu([&](fz_context* ctx) {
    fz_buffer* bytes = nullptr;
    unsigned char* deflated = nullptr;
    pdf_obj* dict = nullptr;
    pdf_obj* result = nullptr;
    // MuPDF reports errors by longjmp, and fz_var keeps these variables' values intact for the
    // clean-up blocks.
    fz_var(bytes);
    fz_var(deflated);
    fz_var(dict);
    fz_var(result);
    fz_try(ctx) {
      bytes =
          fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()), content.size());
      if (compressed) {
        size_t length = 0;
        deflated = fz_new_deflated_data_from_buffer(ctx, &length, bytes, FZ_DEFLATE_DEFAULT);
        fz_drop_buffer(ctx, bytes);
        bytes = nullptr;
        bytes = fz_new_buffer_from_data(ctx, deflated, length);
        deflated = nullptr;  // The buffer's now.
      }
      if (existing) {
        if (compressed)
          pdf_dict_put(ctx, existing, PDF_NAME(Filter), PDF_NAME(FlateDecode));
        else
          pdf_dict_del(ctx, existing, PDF_NAME(Filter));
        // The old decode parameters described the data that is being replaced, and would mislead a
        // reader of the new data.
        pdf_dict_del(ctx, existing, PDF_NAME(DecodeParms));
        pdf_update_stream(ctx, pdf, existing, bytes, compressed);
        if (kind == Target::kStream && !pdf_dict_get(ctx, existing, PDF_NAME(Resources))) {
          pdf_dict_put(ctx, existing, PDF_NAME(Resources), all);
        }
        // Kept once more, so that both branches hand back a reference that the caller owns and
        // Adopt takes over.
        result = pdf_keep_obj(ctx, existing);
      } else {
        dict = pdf_new_dict(ctx, pdf, 2);
        if (compressed) pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
        if (kind == Target::kDocument) pdf_dict_put(ctx, dict, PDF_NAME(Resources), all);
        result = pdf_add_stream(ctx, pdf, bytes, dict, compressed);
        if (kind == Target::kPage) {
          pdf_obj* old = pdf_dict_get(ctx, page_dict, PDF_NAME(Contents));
          // A new array is filled in painting order: new then old for an underlay; "q", old, new
          // for an overlay; the new stream alone for a replacement.
          pdf_obj* contents = pdf_new_array(ctx, pdf, 4);
          fz_try(ctx) {
            if (where == VEZ_e_underlay) pdf_array_push(ctx, contents, result);
            if (where == VEZ_e_overlay) {
              // The save is a stream of its own, so the page's old streams stay unchanged.
              // Together with the Q operators at the head of the new content, it keeps their
              // graphics state away from the overlay.
              fz_buffer* save = fz_new_buffer_from_shared_data(ctx, reinterpret_cast<const unsigned char*>("q\n"), 2);
              fz_try(ctx) { pdf_array_push_drop(ctx, contents, pdf_add_stream(ctx, pdf, save, nullptr, 0)); }
              fz_always(ctx) { fz_drop_buffer(ctx, save); }
              fz_catch(ctx) { fz_rethrow(ctx); }
            }
            if (where != VEZ_e_replacement) {
              if (pdf_is_array(ctx, old)) {
                for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i)
                  pdf_array_push(ctx, contents, pdf_array_get(ctx, old, i));
              } else if (pdf_is_stream(ctx, old)) {
                pdf_array_push(ctx, contents, old);
              }
            }
            if (where != VEZ_e_underlay) pdf_array_push(ctx, contents, result);
            // A single entry, as in a replacement or an underlay on a page without content, is
            // stored directly rather than in an array.
            if (pdf_array_len(ctx, contents) == 1) {
              pdf_dict_put(ctx, page_dict, PDF_NAME(Contents), result);
            } else {
              pdf_dict_put(ctx, page_dict, PDF_NAME(Contents), contents);
            }
          }
          fz_always(ctx) { pdf_drop_obj(ctx, contents); }
          fz_catch(ctx) { fz_rethrow(ctx); }
        }
      }
    }
    fz_always(ctx) {
      fz_drop_buffer(ctx, bytes);
      fz_free(ctx, deflated);
      pdf_drop_obj(ctx, dict);
    }
    fz_catch(ctx) {
      // On failure, the reference that would have been returned is given up here; the block above
      // does not touch it.
      pdf_drop_obj(ctx, result);
      fz_rethrow(ctx);
    }
    return result;
  });
  stored = Ref::Adopt(made);
}

}  // namespace quire::engine::content

using namespace quire::engine;
using namespace quire::engine::content;

namespace {

Writer& WriterOf(VEZ_ElementWriter writer) { return Lookup(writer); }

/// Begins writing for `document`: ends what the writer wrote before, unstored.
Writing& BeginWriting(Writer& writer, Document& document, Target target) {
  TheHandles().Remove(writer.writing);
  // Cleared before the new one is made, so that a failure there does not leave the writer with the
  // handle of a writing that is gone.
  writer.writing = 0;
  writer.writing = TheHandles().Add(Kind::kWriting, std::make_unique<Writing>(document, target));
  return writer.Current();
}

/// The matrix from the page as it is shown (origin at the crop box's lower left, upright) to its default space.
Matrix ShownToDefault(const Page& page) {
  // With a crop box from (0, 0) to (612, 792) and one quarter turn, the shown point (10, 20) maps
  // to (592, 10). An unrotated page needs only the crop box's corner, which is the identity when
  // that corner is the origin.
  const VEZ_Rect crop = EffectiveBox(page, VEZ_e_crop);
  switch (page.QuarterTurns()) {
    case 1: return {0, 1, -1, 0, crop.x2, crop.y1};
    case 2: return {-1, 0, 0, -1, crop.x2, crop.y2};
    case 3: return {0, -1, 1, 0, crop.x1, crop.y2};
    default: return Matrix::Translation(crop.x1, crop.y1);
  }
}

}  // namespace

extern "C" {

VEZ_Status VEZ_ElementWriterCreate(VEZ_ElementWriter* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_ElementWriter>(std::make_unique<Writer>()); });
}

VEZ_Status VEZ_ElementWriterDestroy(VEZ_ElementWriter writer) {
  return Trap(__func__, [&] { Unregister(writer); });
}

VEZ_Status VEZ_ElementWriterBeginOnPage(VEZ_ElementWriter handle, VEZ_Page page, int32_t placement,
                                        VEZ_Bool page_coord_sys, VEZ_Bool compress) {
  return Trap(__func__, [&] {
    Writer& writer = WriterOf(handle);
    Page& found = Lookup(page);
    Document& document = OpenDocument(VEZ_PDFDoc{found.document.handle});
    // Checked before the page's dictionary is touched or the writer's earlier writing is dropped.
    if (placement < VEZ_e_underlay || placement > VEZ_e_replacement) {
      throw Failure("the placement is none of underlay (0), overlay (1) and replacement (2)");
    }
    pdf_obj* dict = found.dict;
    // The page gets resources of its own, where they were inherited.
    pdf_obj* resources = Mu([&](fz_context* ctx) {
      pdf_obj* own = pdf_dict_get(ctx, dict, PDF_NAME(Resources));
      if (pdf_is_dict(ctx, own)) return own;
      pdf_obj* inherited = pdf_dict_get_inheritable(ctx, dict, PDF_NAME(Resources));
      pdf_obj* made =
          pdf_is_dict(ctx, inherited) ? pdf_copy_dict(ctx, inherited) : pdf_new_dict(ctx, found.document.pdf, 4);
      // The page's dictionary takes over the reference, so the pointer returned is borrowed, just
      // like the one to the page's own resources.
      pdf_dict_put_drop(ctx, dict, PDF_NAME(Resources), made);
      return made;
    });
    // Counted on the old content while it is still the page's, for Store to close. It comes before
    // BeginWriting, so a failure here leaves the writer's earlier writing in place.
    const int open_below =
        placement == VEZ_e_overlay
            ? OpenSaves(document, Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, PDF_NAME(Contents)); }),
                        resources)
            : 0;
    Writing& writing = BeginWriting(writer, document, Target::kPage);
    writing.page = Ref(dict);
    writing.resources = Ref(resources);
    writing.placement = placement;
    writing.compress = compress != 0;
    writing.open_below = open_below;
    if (page_coord_sys) {
      const Matrix m = ShownToDefault(found);
      if (!m.IsIdentity()) {
        // This q and cm lie around all that is written later; wrapped tells Store to add the
        // matching Q at the end.
        writing.out += "q ";
        AppendNumbers(writing.out, {m.a, m.b, m.c, m.d, m.e, m.f});
        writing.out += "cm\n";
        writing.wrapped = true;
      }
    }
  });
}

VEZ_Status VEZ_ElementWriterBeginOnObj(VEZ_ElementWriter handle, VEZ_Obj stream, VEZ_Bool compress) {
  return Trap(__func__, [&] {
    Writer& writer = WriterOf(handle);
    Document& document = DocumentOf(stream);
    pdf_obj* obj = ObjOf(stream);
    pdf_obj* resources = Mu([&](fz_context* ctx) -> pdf_obj* {
      if (!pdf_is_stream(ctx, obj)) return nullptr;
      pdf_obj* own = pdf_dict_get(ctx, obj, PDF_NAME(Resources));
      if (pdf_is_dict(ctx, own)) return own;
      return pdf_dict_put_dict(ctx, obj, PDF_NAME(Resources), 4);
    });
    // Null means that the object was no stream. It is thrown here, outside the MuPDF call and
    // before the earlier writing is dropped.
    if (!resources) throw Failure("the object is no stream");
    Writing& writing = BeginWriting(writer, document, Target::kStream);
    writing.stream = Ref(obj);
    writing.resources = Ref(resources);
    writing.compress = compress != 0;
  });
}

VEZ_Status VEZ_ElementWriterBegin(VEZ_ElementWriter handle, VEZ_SDFDoc doc, VEZ_Bool compress) {
  return Trap(__func__, [&] {
    Writer& writer = WriterOf(handle);
    Document& document = OpenDocument(doc);
    pdf_document* pdf = document.pdf;
    // The new dictionary belongs to no object yet: Store puts it into the stream's dictionary when
    // it makes the stream.
    const Ref resources = Ref::Adopt(Mu([&](fz_context* ctx) { return pdf_new_dict(ctx, pdf, 4); }));
    Writing& writing = BeginWriting(writer, document, Target::kDocument);
    writing.resources = resources;
    writing.compress = compress != 0;
  });
}

VEZ_Status VEZ_ElementWriterWriteElement(VEZ_ElementWriter writer, VEZ_Element element) {
  return Trap(__func__, [&] {
    Writing& writing = WriterOf(writer).Current();
    writing.Write(ElementOf(element));
  });
}

VEZ_Status VEZ_ElementWriterWritePlacedElement(VEZ_ElementWriter writer, VEZ_Element element) {
  // Every element is placed by its own CTM already.
  return Trap(__func__, [&] { WriterOf(writer).Current().Write(ElementOf(element)); });
}

VEZ_Status VEZ_ElementWriterWriteString(VEZ_ElementWriter writer, const char* text) {
  // A null text is treated as an empty one.
  return Trap(__func__, [&] { WriterOf(writer).Current().WriteString(text ? text : ""); });
}

VEZ_Status VEZ_ElementWriterFlush(VEZ_ElementWriter writer) {
  // The content is stored with its groups and levels still open, and writing can go on; the next
  // call stores all of it again.
  return Trap(__func__, [&] { WriterOf(writer).Current().Store(false); });
}

VEZ_Status VEZ_ElementWriterEnd(VEZ_ElementWriter handle, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Writer& writer = WriterOf(handle);
    Writing& writing = writer.Current();
    writing.Store(true);
    // The handle is made before the writing is removed, since the document and the stored object
    // are reached through it. If Store throws, the writing stays with the writer.
    const VEZ_Obj made = HandleOf(writing.document, writing.stored.get());
    TheHandles().Remove(writer.writing);
    writer.writing = 0;
    *out = made;
  });
}

}  // extern "C"
