#include "engine/convert/sources.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/documents/support.h"
#include "vez/emf.h"
#include "vez/objects.h"

namespace quire::engine {
namespace {

std::vector<unsigned char> ReadWhole(const std::string& path) {
  if (path.empty()) throw Failure("no file name was given");
  return ReadFileBytes(path);
}

bool StartsWith(const std::vector<unsigned char>& bytes, std::string_view start, std::size_t at = 0) {
  return bytes.size() >= at + start.size() && std::memcmp(bytes.data() + at, start.data(), start.size()) == 0;
}

std::uint32_t Word(const std::vector<unsigned char>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

/// An EMF file starts with its header record: type 1, and the signature " EMF" at byte 40.
bool IsEmf(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 88 && Word(bytes, 0) == 1 && StartsWith(bytes, " EMF", 40);
}

/// A zip of fixed pages: an XPS package (an office document is a zip too, of other parts).
bool IsXpsPackage(const std::vector<unsigned char>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.find(".fpage") != std::string_view::npos && text.find(".fdseq") != std::string_view::npos;
}

/// Text: no NUL and no control character other than the spacing ones, in the first 64 KB.
bool IsText(const std::vector<unsigned char>& bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), 1 << 16);
  return std::none_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), [](unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1b;
  });
}

bool IsSvg(const std::vector<unsigned char>& bytes) {
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
  const std::size_t start = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return start != std::string_view::npos && head[start] == '<' && head.find("<svg") != std::string_view::npos;
}

struct Signature {
  std::string_view start;
  std::size_t at;
  const char* magic;
};

using namespace std::string_view_literals;  // Signatures hold NULs.

constexpr Signature kImages[] = {
    {"\x89PNG\r\n\x1a\n"sv, 0, "png"},
    {"\xff\xd8\xff"sv, 0, "jpg"},
    {"GIF87a"sv, 0, "gif"},
    {"GIF89a"sv, 0, "gif"},
    {"II*\0"sv, 0, "tif"},
    {"MM\0*"sv, 0, "tif"},
    {"\0\0\0\x0cjP  "sv, 0, "jpx"},
    {"\xff\x4f\xff\x51"sv, 0, "jpx"},
    {"\x97JB2\r\n\x1a\n"sv, 0, "jb2"},
    {"8BPS"sv, 0, "psd"},
};

/// A bitmap file: "BM", then the size of one of the headers that there are, at byte 14.
bool IsBmp(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 26 || !StartsWith(bytes, "BM")) return false;
  const std::uint32_t header = Word(bytes, 14);
  return header == 12 || header == 40 || header == 52 || header == 56 || header == 64 || header == 108 || header == 124;
}

void Recognise(InputFile& input) {
  const auto& bytes = input.bytes;
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
  if (IsEmf(bytes)) {
    input.format = Format::kEmf;
  } else if (head.find("%PDF-") != std::string_view::npos) {
    input = {std::move(input.path), std::move(input.bytes), Format::kPdf, "pdf"};
  } else if (StartsWith(bytes, "PK\3\4") && IsXpsPackage(bytes)) {
    input.format = Format::kXps;
    input.magic = "xps";
  } else if (const auto* image =
                 std::ranges::find_if(kImages, [&](const Signature& s) { return StartsWith(bytes, s.start, s.at); });
             image != std::end(kImages)) {
    input.format = Format::kImage;
    input.magic = image->magic;
  } else if (IsBmp(bytes)) {
    input.format = Format::kImage;
    input.magic = "bmp";
  } else if (IsSvg(bytes)) {
    input.format = Format::kSvg;
    input.magic = "svg";
  } else if (IsText(bytes)) {
    input.format = Format::kText;
    input.magic = "html";
  }
}

/// A text file as a page of HTML that keeps its lines and breaks those that are too long.
std::string TextAsHtml(const std::vector<unsigned char>& bytes) {
  std::string html =
      "<html><head><style>@page{margin:54pt}body{margin:0}pre{white-space:pre-wrap;font-family:monospace;font-size:"
      "10pt}</style>"
      "</head><body><pre>";
  std::size_t start = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  for (std::size_t i = start; i < bytes.size(); ++i) {
    switch (const char c = static_cast<char>(bytes[i])) {
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '&': html += "&amp;"; break;
      case '\r':  // A line ends with CR LF, LF or CR alone.
        if (i + 1 == bytes.size() || bytes[i + 1] != '\n') html += '\n';
        break;
      default: html += c;
    }
  }
  return html + "</pre></body></html>";
}

fz_document* OpenBytes(const unsigned char* data, std::size_t size, const char* magic, bool flowing) {
  return Mu([&](fz_context* ctx) {
    fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, data, size);
    fz_stream* stream = nullptr;
    fz_document* doc = nullptr;
    fz_var(stream);
    fz_var(doc);
    fz_try(ctx) {
      stream = fz_open_buffer(ctx, buffer);
      doc = fz_open_document_with_stream(ctx, magic, stream);
      // Letter paper, with text at 10 points, as a printer would set it.
      if (flowing) fz_layout_document(ctx, doc, 612, 792, 10);
      if (!fz_needs_password(ctx, doc) && fz_count_pages(ctx, doc) < 1) {
        fz_throw(ctx, FZ_ERROR_GENERIC, "it has no pages");
      }
    }
    fz_always(ctx) {
      fz_drop_stream(ctx, stream);
      fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) {
      fz_drop_document(ctx, doc);
      fz_rethrow(ctx);
    }
    return doc;
  });
}

}  // namespace

InputFile ReadInput(VEZ_UString path) {
  InputFile input;
  input.path = PathOf(path);
  input.bytes = ReadWhole(input.path);
  Recognise(input);
  return input;
}

SourceDocument::SourceDocument(const InputFile& input) {
  const std::string what = "cannot convert '" + input.path + "': ";
  try {
    switch (input.format) {
      case Format::kOther: throw Failure("it is in no format that converts without a printer driver");
      case Format::kEmf: {
        Rethrow(VEZ_PDFDocCreate(&drawn_));
        VEZ_UString name = NewString(Utf16(input.path));
        const VEZ_Status status = VEZ_ConvertFromEmf(drawn_, name);
        VEZ_UStringDestroy(name);
        Rethrow(status);
        doc_ = Mu([&](fz_context* ctx) { return fz_keep_document(ctx, &Lookup(drawn_).pdf->super); });
        break;
      }
      case Format::kText: {
        const std::string html = TextAsHtml(input.bytes);
        doc_ = OpenBytes(reinterpret_cast<const unsigned char*>(html.data()), html.size(), input.magic, true);
        break;
      }
      default: doc_ = OpenBytes(input.bytes.data(), input.bytes.size(), input.magic, false);
    }
    // A document whose user password is empty opens as readers open it; any other needs a password.
    if (Mu([&](fz_context* ctx) { return fz_needs_password(ctx, doc_) && !fz_authenticate_password(ctx, doc_, ""); })) {
      throw Failure("it is encrypted, and converting a file takes no password");
    }
  } catch (const Failure& failure) {
    Release();
    const std::string_view reason = failure.what();
    throw Failure(reason.starts_with("cannot ") ? std::string(reason) : what + std::string(reason));
  } catch (...) {
    Release();  // No destructor runs for what a constructor leaves half made.
    throw;
  }
}

SourceDocument::~SourceDocument() { Release(); }

void SourceDocument::Release() {
  fz_context* ctx = Context();
  if (doc_) ForgetContentSizes(pdf_document_from_fz_document(ctx, doc_));
  fz_try(ctx) { fz_drop_document(ctx, doc_); }
  fz_catch(ctx) {}  // Nothing can be done for a document that fails to go.
  doc_ = nullptr;
  if (drawn_.id) VEZ_PDFDocDestroy(drawn_);
  drawn_ = {};
}

}  // namespace quire::engine
