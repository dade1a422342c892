#include "engine/documents/content_size.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

namespace quire::engine {
namespace {

constexpr int kFormDepth = 32;       ///< How deep forms inside forms are followed.
constexpr int kFormsCounted = 4096;  ///< How many forms of one page are counted, the same one reached twice included.
constexpr std::size_t kRemembered = 4096;  ///< How many measured streams are remembered, of all documents.
/// How many times one page's content may paint forms, all together: a few forms that each paint the next twice
/// paint the last millions of times, small as they are, and keep a reader for minutes.
constexpr std::size_t kPaintsBound = std::size_t{1} << 17;

/// What a stream's inflated size follows from. The dictionary and an updated stream's data are held while the
/// size is remembered, so that no other stream can take their addresses.
struct Source {
  pdf_document* document = nullptr;
  pdf_obj* dict = nullptr;
  fz_buffer* data = nullptr;  ///< An updated stream's bytes; null for one read from the file.
  std::int64_t offset = 0;    ///< Where the file holds it.
  std::int64_t length = 0;
  pdf_obj* filter = nullptr;
  int filters = 0;
  pdf_obj* parameters = nullptr;

  bool operator==(const Source&) const = default;
};

struct Measured {
  Source source;
  std::size_t size = 0;
  bool scanned = false;  ///< Whether `paints` has been counted.
  /// How many times the stream paints each XObject, by its name in the resources: its `Do` operators.
  std::unordered_map<std::string, std::size_t> paints;
  /// A page's streams are read as one: a `Do` that opens a stream paints the name that closes the one before.
  bool opens_with_do = false;
  char closing_name[128] = "";  ///< The name that the stream ends with, if its last token is one.
};

void Drop(fz_context* ctx, const Source& source) {
  pdf_drop_obj(ctx, source.dict);
  fz_drop_buffer(ctx, source.data);
}

/// The streams measured so far, by dictionary, which lets go of what it holds at the end.
struct Streams : std::unordered_map<pdf_obj*, Measured> {
  ~Streams() {
    for (const auto& [dict, measured] : *this) Drop(Context(), measured.source);
  }
};

/// Reading content measures each stream once, however many readers come to it, until it changes.
Streams& Remembered() {
  static Streams remembered;
  return remembered;
}

/// What `stream`, an indirect stream, inflates to follows from now; its dictionary is null for a direct one.
Source SourceOf(fz_context* ctx, pdf_obj* stream) {
  Source source;
  const int number = pdf_to_num(ctx, stream);
  source.document = pdf_get_bound_document(ctx, stream);
  if (!number || !source.document) return source;
  const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, source.document, number);
  source.dict = pdf_resolve_indirect(ctx, stream);
  source.data = entry->stm_buf;
  source.offset = entry->stm_ofs;
  source.length = pdf_to_int64(ctx, pdf_dict_get(ctx, source.dict, PDF_NAME(Length)));
  source.filter = pdf_dict_get(ctx, source.dict, PDF_NAME(Filter));
  source.filters = pdf_array_len(ctx, source.filter);
  source.parameters = pdf_dict_get(ctx, source.dict, PDF_NAME(DecodeParms));
  return source;
}

/// What `stream` inflates to, read up to just past the bound; a stream that breaks counts what it gave.
std::size_t Measure(fz_context* ctx, pdf_obj* stream) {
  std::size_t size = 0;
  fz_stream* in = nullptr;
  fz_var(in);
  fz_var(size);
  fz_try(ctx) {
    in = pdf_open_stream(ctx, stream);
    for (std::size_t step = 0; size <= kContentBound && (step = fz_skip(ctx, in, std::size_t{1} << 20)) > 0;) {
      size += step;
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, in); }
  fz_catch(ctx) {}  // The reader meets the damage again, and bears it as it does.
  return size;
}

/// Counts the `Do` operators of `stream` into `measured`, by the name that each paints, with the name that closes
/// the stream and whether a `Do` opens it; damage ends the count.
void CountPaints(fz_context* ctx, pdf_obj* stream, Measured& measured) {
  fz_stream* in = nullptr;
  pdf_lexbuf buffer;
  pdf_lexbuf_init(ctx, &buffer, PDF_LEXBUF_SMALL);
  char name[128] = "";  // The name just before, if the last token was one.
  fz_var(in);
  fz_try(ctx) {
    in = pdf_open_stream(ctx, stream);
    bool first = true;
    for (pdf_token token; (token = pdf_lex(ctx, in, &buffer)) != PDF_TOK_EOF; first = false) {
      const bool paint = token == PDF_TOK_KEYWORD && !std::strcmp(buffer.scratch, "Do");
      if (paint && first) measured.opens_with_do = true;
      if (paint && *name) {
        try {
          ++measured.paints[name];
        } catch (const std::bad_alloc&) {
          break;
        }
      }
      if (token == PDF_TOK_NAME) {
        fz_strlcpy(name, buffer.scratch, sizeof name);
      } else {
        *name = 0;
      }
    }
    fz_strlcpy(measured.closing_name, name, sizeof measured.closing_name);
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, in);
    pdf_lexbuf_fin(ctx, &buffer);
  }
  fz_catch(ctx) {}  // What was counted stands; the reader meets the damage as it does.
}

/// What is known of `stream` as it stands: measured once, and its paints counted when first asked for. Null for a
/// direct stream, and for one that could not be remembered.
Measured* Remember(fz_context* ctx, pdf_obj* stream) {
  const Source source = SourceOf(ctx, stream);
  if (!source.dict) return nullptr;
  auto& remembered = Remembered();
  if (const auto found = remembered.find(source.dict); found != remembered.end()) {
    if (found->second.source == source) return &found->second;
    Drop(ctx, found->second.source);
    remembered.erase(found);
  }
  const std::size_t size = Measure(ctx, stream);
  if (remembered.size() >= kRemembered) {
    for (const auto& [dict, measured] : remembered) Drop(ctx, measured.source);
    remembered.clear();
  }
  Measured* made = nullptr;
  try {
    made = &remembered.emplace(source.dict, Measured{source, size}).first->second;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  pdf_keep_obj(ctx, source.dict);
  fz_keep_buffer(ctx, source.data);
  return made;
}

/// `Measure`, once for each stream as it stands.
std::size_t Inflated(fz_context* ctx, pdf_obj* stream) {
  const Measured* measured = Remember(ctx, stream);
  return measured ? measured->size : Measure(ctx, stream);
}

/// How many times `contents` (a stream, or an array of them) paints the XObject named `name`, counted once for
/// each stream as it stands. A stream that cannot be remembered counts as painting it once.
std::size_t PaintsOf(fz_context* ctx, pdf_obj* contents, const char* name) {
  std::size_t paints = 0;
  const bool listed = pdf_is_array(ctx, contents);
  char closing[128] = "";  // The name that closes the stream just before, which a `Do` that opens the next paints.
  for (int i = 0, count = listed ? pdf_array_len(ctx, contents) : 1; i < count; ++i) {
    pdf_obj* stream = listed ? pdf_array_get(ctx, contents, i) : contents;
    if (!pdf_is_stream(ctx, stream)) continue;
    Measured* measured = Remember(ctx, stream);
    if (!measured) {
      ++paints;
      *closing = 0;
      continue;
    }
    if (!measured->scanned) {
      measured->scanned = true;
      if (measured->size <= kContentBound) CountPaints(ctx, stream, *measured);
    }
    if (const auto found = measured->paints.find(name); found != measured->paints.end()) paints += found->second;
    if (measured->opens_with_do && *closing && !std::strcmp(closing, name)) ++paints;
    fz_strlcpy(closing, measured->closing_name, sizeof closing);
  }
  return paints;
}

/// What the content of one page adds up to: the streams counted so far, as they inflate, and the forms painted.
struct Tally {
  std::uint64_t size = 0;
  std::uint64_t paints = 0;
  int forms = 0;
};

/// Adds what `stream` inflates to.
void Add(fz_context* ctx, pdf_obj* stream, Tally& tally) {
  tally.size += Inflated(ctx, stream);
  if (tally.size > kContentBound) {
    fz_throw(ctx, FZ_ERROR_GENERIC, "the content inflates past %d MB, beyond any sound page",
             static_cast<int>(kContentBound >> 20));
  }
}

/// Adds the forms and tiling patterns that `resources` names, and theirs in turn, for content that `painter` (a
/// stream or an array of them) paints `times` over: a form as often as it is painted, a pattern once each time; a
/// form that paints itself once.
void AddPainted(fz_context* ctx, pdf_obj* resources, pdf_obj* painter, std::uint64_t times, pdf_cycle_list* up,
                int depth, Tally& tally) {
  if (depth > kFormDepth) return;
  for (pdf_obj* kind : {PDF_NAME(XObject), PDF_NAME(Pattern)}) {
    pdf_obj* named = pdf_dict_get(ctx, resources, kind);
    for (int i = 0, count = pdf_dict_len(ctx, named); i < count && tally.forms < kFormsCounted; ++i) {
      pdf_obj* form = pdf_dict_get_val(ctx, named, i);
      const bool pattern = kind == PDF_NAME(Pattern);
      const bool painted = pattern ? pdf_dict_get_int(ctx, form, PDF_NAME(PatternType)) == 1
                                   : pdf_name_eq(ctx, pdf_dict_get(ctx, form, PDF_NAME(Subtype)), PDF_NAME(Form));
      pdf_cycle_list here;
      if (!painted || !pdf_is_stream(ctx, form) || pdf_cycle(ctx, &here, up, form)) continue;
      // A form that the resources name counts once at the least, painted or not: a count of its `Do`s can miss
      // one that the lexing does not see (inside an inline image's bytes, say), never one too many.
      const std::uint64_t paints = std::max<std::uint64_t>(
          1, pattern ? 1 : PaintsOf(ctx, painter, pdf_to_name(ctx, pdf_dict_get_key(ctx, named, i))));
      // Each factor stays within a bound checked here, so that no product overflows.
      const std::uint64_t now = std::min<std::uint64_t>(times * paints, kPaintsBound + 1);
      ++tally.forms;
      tally.paints += now;
      if (tally.paints > kPaintsBound) {
        fz_throw(ctx, FZ_ERROR_GENERIC, "the content paints its forms more than %d times, beyond any sound page",
                 static_cast<int>(kPaintsBound));
      }
      tally.size += std::min<std::uint64_t>(Inflated(ctx, form), kContentBound + 1) * now;
      if (tally.size > kContentBound) {
        fz_throw(ctx, FZ_ERROR_GENERIC, "the content inflates past %d MB, beyond any sound page",
                 static_cast<int>(kContentBound >> 20));
      }
      // A form without resources of its own paints from those of what paints it, as the interpreter reads it.
      pdf_obj* own = pdf_dict_get(ctx, form, PDF_NAME(Resources));
      AddPainted(ctx, own ? own : resources, form, now, &here, depth + 1, tally);
    }
  }
}

/// Adds the streams of `contents`, a stream or an array of them.
void AddContents(fz_context* ctx, pdf_obj* contents, Tally& tally) {
  const bool listed = pdf_is_array(ctx, contents);
  for (int i = 0, count = listed ? pdf_array_len(ctx, contents) : 1; i < count; ++i) {
    pdf_obj* stream = listed ? pdf_array_get(ctx, contents, i) : contents;
    if (pdf_is_stream(ctx, stream)) Add(ctx, stream, tally);
  }
}

/// Adds a form and what it paints.
void AddForm(fz_context* ctx, pdf_obj* form, Tally& tally) {
  if (!pdf_is_stream(ctx, form)) return;
  Add(ctx, form, tally);
  AddPainted(ctx, pdf_dict_get(ctx, form, PDF_NAME(Resources)), form, 1, nullptr, 1, tally);
}

/// Adds the normal appearances of the page's annotations, each state of each, as drawing and reading run them.
void AddAppearances(fz_context* ctx, pdf_obj* page, Tally& tally) {
  pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
  for (int i = 0, count = pdf_array_len(ctx, annots); i < count && tally.forms < kFormsCounted; ++i) {
    pdf_obj* normal = pdf_dict_getl(ctx, pdf_array_get(ctx, annots, i), PDF_NAME(AP), PDF_NAME(N), nullptr);
    if (pdf_is_stream(ctx, normal)) {
      ++tally.forms;
      AddForm(ctx, normal, tally);
      continue;
    }
    for (int j = 0, states = pdf_dict_len(ctx, normal); j < states && tally.forms < kFormsCounted; ++j) {
      ++tally.forms;
      AddForm(ctx, pdf_dict_get_val(ctx, normal, j), tally);
    }
  }
}

}  // namespace

void ForgetContentSizes(pdf_document* pdf) {
  if (!pdf) return;
  fz_context* ctx = Context();
  auto& remembered = Remembered();
  for (auto at = remembered.begin(); at != remembered.end();) {
    if (at->second.source.document != pdf) {
      ++at;
      continue;
    }
    Drop(ctx, at->second.source);
    at = remembered.erase(at);
  }
}

void CheckContentSize(fz_context* ctx, fz_page* page) {
  if (pdf_page* pdf = pdf_page_from_fz_page(ctx, page)) CheckContentSize(ctx, pdf);
}

void CheckContentSize(fz_context* ctx, pdf_obj* contents) {
  Tally tally;
  AddContents(ctx, contents, tally);
}

void CheckContentSize(fz_context* ctx, pdf_obj* contents, pdf_obj* resources) {
  Tally tally;
  AddContents(ctx, contents, tally);
  AddPainted(ctx, resources, contents, 1, nullptr, 0, tally);
}

void CheckContentSize(fz_context* ctx, pdf_page* page) {
  Tally tally;
  pdf_obj* contents = pdf_dict_get(ctx, page->obj, PDF_NAME(Contents));
  AddContents(ctx, contents, tally);
  AddPainted(ctx, pdf_dict_get_inheritable(ctx, page->obj, PDF_NAME(Resources)), contents, 1, nullptr, 0, tally);
  AddAppearances(ctx, page->obj, tally);
}

}  // namespace quire::engine
