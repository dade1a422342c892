// XFDF: the form data of an FDF document as XML. Read with MuPDF's parser, which knows no document type
// definitions and so resolves no entity but XML's own; written by hand, every text escaped.
//
// Carried both ways: the target file (<f href>), the identifier (<ids>), and the fields with their values, nested
// or named with dots, a field of several values as several <value>s. Values are read as text.
#include <charconv>
#include <cstdio>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/filters/replacement.h"
#include "engine/forms/access.h"
#include "engine/forms/fdf.h"
#include "engine/forms/fields.h"

namespace quire::engine {

using namespace forms;

std::string PDFFileNameOf(pdf_obj* fdf) {
  pdf_obj* file = Get(fdf, PDF_NAME(F));
  if (IsDict(file)) {
    pdf_obj* name = Get(file, PDF_NAME(UF));
    file = name ? name : Get(file, PDF_NAME(F));
  }
  return Text(file);
}

namespace {

/// The bytes of a string, as hexadecimal digits.
std::string Hex(pdf_obj* string) {
  std::size_t length = 0;
  const char* bytes = Mu([&](fz_context* ctx) { return pdf_to_string(ctx, string, &length); });
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(bytes[i]));
    out += pair;
  }
  return out;
}

/// The values of a field as text: one, or several for an array.
std::vector<std::string> ValuesOf(pdf_obj* value) {
  std::vector<std::string> values;
  if (IsArray(value)) {
    for (int i = 0, n = Length(value); i < n; ++i) values.push_back(ValueText(At(value, i)));
  } else if (value) {
    values.push_back(ValueText(value));
  }
  return values;
}

void WriteFields(pdf_obj* fields, std::string& out, int depth, std::unordered_set<int>& seen) {
  for (int i = 0, n = Length(fields); i < n; ++i) {
    pdf_obj* field = At(fields, i);
    if (!IsDict(field)) continue;
    if (const int number = Number(field); number && !seen.insert(number).second) continue;  // The tree loops.
    const std::string indent(2 * depth + 4, ' ');
    out += indent + "<field name=\"" + MarkupEscaped(PartOf(field)) + "\">\n";
    for (const std::string& value : ValuesOf(Get(field, PDF_NAME(V)))) {
      out += indent + "  <value>" + MarkupEscaped(value) + "</value>\n";
    }
    if (depth + 1 < kMaxFieldDepth) WriteFields(Get(field, PDF_NAME(Kids)), out, depth + 1, seen);
    out += indent + "</field>\n";
  }
}

std::string XFDFOf(pdf_obj* fdf) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n";
  if (const std::string file = PDFFileNameOf(fdf); !file.empty())
    out += "  <f href=\"" + MarkupEscaped(file) + "\"/>\n";
  pdf_obj* id = Get(fdf, PDF_NAME(ID));
  if (IsArray(id) && Length(id) == 2) {
    out += "  <ids original=\"" + Hex(At(id, 0)) + "\" modified=\"" + Hex(At(id, 1)) + "\"/>\n";
  }
  std::unordered_set<int> seen;
  out += "  <fields>\n";
  WriteFields(Get(fdf, PDF_NAME(Fields)), out, 0, seen);
  out += "  </fields>\n</xfdf>\n";
  return out;
}

/// The text inside an element, its children's included.
std::string TextIn(fz_xml* element) {
  std::string text;
  for (fz_xml* child = fz_xml_down(element); child; child = fz_xml_next(child)) {
    if (const char* part = fz_xml_text(child)) text += part;
  }
  return text;
}

/// A hexadecimal string as bytes; fails for one that is not, even in part: two digits make each byte, with no sign,
/// space or prefix.
std::string Unhex(const std::string& hex) {
  if (hex.size() % 2) throw Failure("an identifier in <ids> is no hexadecimal string");
  std::string bytes;
  for (const char* pair = hex.data(); pair != hex.data() + hex.size(); pair += 2) {
    unsigned char value = 0;
    const auto [end, error] = std::from_chars(pair, pair + 2, value, 16);
    if (error != std::errc() || end != pair + 2) throw Failure("an identifier in <ids> is no hexadecimal string");
    bytes += static_cast<char>(value);
  }
  return bytes;
}

/// A library string of our own, destroyed when it goes.
struct OwnedString {
  explicit OwnedString(VEZ_UString text) : text(text) {}
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
  ~OwnedString() { VEZ_UStringDestroy(text); }
  VEZ_UString text;
};

/// What an XFDF file holds, read out of the parsed tree before anything is made of it.
struct Read {
  std::string file, original, modified;
  bool has_ids = false;
  struct Field {
    std::string name;  ///< Its full name.
    std::vector<std::string> values;
    bool has_value = false;
  };
  std::vector<Field> fields;
};

void ReadFields(fz_xml* list, const std::string& prefix, Read& read, int depth) {
  if (depth >= kMaxFieldDepth) throw Failure("the XFDF file nests its fields too deep");
  for (fz_xml* item = fz_xml_down(list); item; item = fz_xml_next(item)) {
    if (!fz_xml_is_tag(item, "field")) continue;
    const char* name = fz_xml_att(item, "name");
    if (!name || !*name) throw Failure("a <field> of the XFDF file has no name");
    Read::Field field{prefix + name, {}, false};
    for (fz_xml* value = fz_xml_down(item); value; value = fz_xml_next(value)) {
      if (fz_xml_is_tag(value, "value")) {
        field.values.push_back(TextIn(value));
        field.has_value = true;
      }
    }
    read.fields.push_back(std::move(field));
    ReadFields(item, read.fields.back().name + ".", read, depth + 1);
  }
}

Read ReadXFDF(const std::string& path) {
  fz_context* ctx = Context();
  fz_xml* xml = Mu([&](fz_context* c) {
    fz_buffer* bytes = fz_read_file(c, path.c_str());
    fz_xml* parsed = nullptr;
    fz_try(c) parsed = fz_parse_xml(c, bytes, 1);
    fz_always(c) fz_drop_buffer(c, bytes);
    fz_catch(c) fz_rethrow(c);
    return parsed;
  });
  Read read;
  try {
    fz_xml* root = fz_xml_root(xml);
    if (!root || !fz_xml_is_tag(root, "xfdf")) throw Failure("'" + path + "' is no XFDF file: its root is no <xfdf>");
    for (fz_xml* item = fz_xml_down(root); item; item = fz_xml_next(item)) {
      if (fz_xml_is_tag(item, "f")) {
        if (const char* href = fz_xml_att(item, "href")) read.file = href;
      } else if (fz_xml_is_tag(item, "ids")) {
        const char* original = fz_xml_att(item, "original");
        const char* modified = fz_xml_att(item, "modified");
        if (original && modified) {
          read.original = Unhex(original);
          read.modified = Unhex(modified);
          read.has_ids = true;
        }
      } else if (fz_xml_is_tag(item, "fields")) {
        ReadFields(item, "", read, 0);
      }
    }
  } catch (...) {
    fz_drop_xml(ctx, xml);
    throw;
  }
  fz_drop_xml(ctx, xml);
  return read;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FDFDocCreateFromXFDF(VEZ_UString path, VEZ_FDFDoc* out) {
  return Trap(__func__, [&] {
    const Read read = ReadXFDF(PathOf(path));
    VEZ_FDFDoc doc{};
    Rethrow(VEZ_FDFDocCreate(&doc));
    try {
      Document& document = Lookup(doc);
      pdf_obj* fdf = Mu([&](fz_context* ctx) { return FDFDictOf(ctx, document.pdf); });
      Mu([&](fz_context* ctx) {
        if (!read.file.empty()) pdf_dict_put_text_string(ctx, fdf, PDF_NAME(F), read.file.c_str());
        if (read.has_ids) {
          pdf_obj* id = pdf_dict_put_array(ctx, fdf, PDF_NAME(ID), 2);
          pdf_array_push_string(ctx, id, read.original.data(), read.original.size());
          pdf_array_push_string(ctx, id, read.modified.data(), read.modified.size());
        }
      });
      FDFFieldIndex made;  // The document is new: every field in it is made here.
      for (const Read::Field& field : read.fields) {
        pdf_obj* dict = MakeFDFField(document, field.name, &made);
        if (!field.has_value) continue;
        Mu([&](fz_context* ctx) {
          if (field.values.size() == 1) {
            pdf_dict_put_text_string(ctx, dict, PDF_NAME(V), field.values[0].c_str());
          } else {
            pdf_obj* values = pdf_dict_put_array(ctx, dict, PDF_NAME(V), static_cast<int>(field.values.size()));
            for (const std::string& value : field.values) pdf_array_push_text_string(ctx, values, value.c_str());
          }
        });
      }
    } catch (...) {
      VEZ_FDFDocDestroy(doc);
      throw;
    }
    *out = doc;
  });
}

VEZ_Status VEZ_FDFDocSaveAsXFDF(VEZ_FDFDoc doc, VEZ_UString path) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(VEZ_PDFDoc{doc.id});
    const std::string target = PathOf(path);
    CheckTarget(target);
    pdf_obj* fdf = Mu([&](fz_context* ctx) { return FDFDictOf(ctx, document.pdf); });
    if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, fdf); }))
      throw Failure("the document has no FDF dictionary");
    const std::string text = XFDFOf(fdf);
    ReplaceFile(target, std::as_bytes(std::span(text.data(), text.size())));
  });
}
}  // extern "C"
