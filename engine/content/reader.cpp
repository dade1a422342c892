// Readers: `Begin` parses the whole content at once into the first level; `FormBegin`, `PatternBegin` and
// `Type3FontBegin` parse what the current element leads to into a level inside it, which `End` closes.
#include "engine/content/reader.h"

#include "engine/core/iterator.h"
#include "engine/core/trap.h"
#include "engine/documents/reads.h"
#include "engine/render/optional_content.h"

namespace quire::engine::content {

// Walks the elements of a page's content through C functions, in step with a stack of levels. A
// reader holds only the number of a `Reading` in the handle table; the `Reading` holds the levels,
// each with its own pool and cursor. A begin function parses content fully and pushes a level,
// `Next` moves the cursor of the innermost one, and `End` pops it so that the outer one goes on
// where it stood. The nested begin functions start from the element `Next` answered last, so they
// need a begin and a `Next` before them. The change bits sit on the reader and are shared by all
// levels.
Reader::~Reader() { TheHandles().Remove(reading); }

// The number can outlive what it names, since a reading goes with its document. The table is
// therefore asked on each call, and no pointer is kept.
Reading& Reader::Current() const {
  if (!reading || !TheHandles().Contains(reading, Kind::kReading)) throw Failure("the reader reads nothing");
  return static_cast<Reading&>(TheHandles().Find(reading, Kind::kReading, "reading"));
}

namespace {

/// The changed attributes, one `int32_t` after the other.
class ChangesIterator final : public IteratorEntity {
 public:
  // Skipping at once keeps the rule that `at_` is a set bit or 64. Bits 0b10010 give 1, then 4,
  // then the end. A clone starts on a set bit or at 64, so it stays there.
  explicit ChangesIterator(std::uint64_t bits, std::int32_t at = 0) : bits_(bits), at_(at) { Skip(); }
  std::unique_ptr<IteratorEntity> Clone() const override { return std::make_unique<ChangesIterator>(bits_, at_); }
  bool HasNext() const override { return at_ < 64; }
  void Next() override {
    if (at_ < 64) ++at_;
    Skip();
  }
  // The pointer leads to the iterator's own position, so the value behind it changes with the
  // following `Next`.
  const void* Current() override {
    if (at_ >= 64) throw Failure("the iterator is past its end");
    return &at_;
  }

 private:
  // The bound is tested first because shifting a 64-bit value by 64 is undefined.
  void Skip() {
    while (at_ < 64 && !(bits_ >> at_ & 1)) ++at_;
  }
  std::uint64_t bits_;
  std::int32_t at_;
};

Reader& ReaderOf(VEZ_ElementReader reader) { return Lookup(reader); }

Level& Innermost(Reading& reading) {
  if (reading.levels.empty()) throw Failure("the reader reads nothing");
  return *reading.levels.back();
}

/// The element that `Next` answered last, or none.
Element* CurrentElement(Reading& reading) {
  Level& level = Innermost(reading);
  // `next` is one past the element answered last: after the first `Next` it is 1 and the element
  // is `pool[0]`. Zero means that `Next` has not answered yet.
  if (level.ended || level.next == 0) return nullptr;
  return &level.pool[level.next - 1];
}

Element& CurrentOf(Reading& reading, int type, const char* what) {
  Element* element = CurrentElement(reading);
  if (!element || element->type != type) throw Failure(std::string("the current element is no ") + what);
  return *element;
}

/// Reads `contents` with `resources` into a new level: begins the reading when there is none.
void BeginLevel(Reader& reader, Document& document, pdf_obj* contents, const Start& start, VEZ_OCGContext context) {
  // The page and stream begin functions reset the number first and so start a new reading; the
  // nested ones find it set and add to the same one.
  const bool first = reader.reading == 0;
  if (first) {
    auto reading = std::make_unique<Reading>(document);
    reading->context = context;
    reader.reading = TheHandles().Add(Kind::kReading, std::move(reading));
  }
  Reading& reading = reader.Current();
  // The level is filled apart and pushed only after parsing succeeds, so a failure inside a form
  // leaves the outer levels and their cursors as they were.
  auto level = std::make_unique<Level>();
  level->resources = start.resources;
  level->source = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, contents); });
  // A form or pattern that paints itself, at any depth, would be entered for ever.
  for (const auto& outer : reading.levels) {
    // Direct content has number 0 and cannot be told apart this way, so it is exempt. A first
    // level has nothing to compare with, so this cannot leave an empty reading behind.
    if (level->source != 0 && outer->source == level->source) throw Failure("the content paints itself");
  }
  try {
    const LayerStates layers(reading.context, document.pdf);
    Parse(document, contents, start, level->pool);
  } catch (...) {
    // Only a reading begun by this call is taken back; a nested failure must not end the one
    // around it.
    if (first) {
      TheHandles().Remove(reader.reading);
      reader.reading = 0;
    }
    throw;
  }
  reading.levels.push_back(std::move(level));
}

void EndReading(Reader& reader) {
  TheHandles().Remove(reader.reading);
  reader.reading = 0;
}

Matrix MatrixOf(pdf_obj* dict) {
  return Matrix::Of(Mu([&](fz_context* ctx) { return pdf_dict_get_matrix(ctx, dict, PDF_NAME(Matrix)); }));
}

/// The state that a form or pattern starts in: the element's, in the space given, clipped to `bbox`.
Start Inside(const Element& element, pdf_obj* resources, const Matrix& ctm, pdf_obj* bbox_owner) {
  Start start;
  // A copy, so that the changes below do not reach the element's own state.
  start.gs = element.gs ? *element.gs : GState{};
  start.gs.ctm = ctm;
  start.gs.extended.clear();  // Those of the page are in force already; the form's own come with its content.
  start.resources = Ref(resources ? resources : element.resources.get());
  start.mcid = element.mcid;
  start.oc_visible = element.oc_visible;
  if (bbox_owner) {
    const fz_rect box = Mu([&](fz_context* ctx) { return pdf_dict_get_rect(ctx, bbox_owner, PDF_NAME(BBox)); });
    // A missing or empty box adds no clip.
    if (!fz_is_empty_rect(box)) {
      // The rectangle is given as corner and size: a box from (10, 20) to (110, 70) becomes 10,
      // 20, 100, 50.
      Path path{{VEZ_e_rect}, {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}};
      // The new clip holds the one in force before it, and carries `ctm` because the box is in the
      // form's space.
      start.gs.clip = std::make_shared<Clip>(Clip{start.gs.clip, std::move(path), ctm, false});
    }
  }
  return start;
}

}  // namespace
}  // namespace quire::engine::content

using namespace quire::engine;
using namespace quire::engine::content;

extern "C" {

VEZ_Status VEZ_ElementReaderCreate(VEZ_ElementReader* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_ElementReader>(std::make_unique<Reader>()); });
}

VEZ_Status VEZ_ElementReaderDestroy(VEZ_ElementReader reader) {
  return Trap(__func__, [&] { Unregister(reader); });
}

VEZ_Status VEZ_ElementReaderBeginOnPage(VEZ_ElementReader handle, VEZ_Page page, VEZ_OCGContext context) {
  return Trap(__func__, [&] {
    Reader& reader = ReaderOf(handle);
    Page& found = Lookup(page);
    Document& document = OpenDocument(VEZ_PDFDoc{found.document.handle});
    // Done after the lookups, so a bad handle leaves the earlier reading in place. A failure in
    // parsing, however, leaves the reader with none.
    EndReading(reader);
    reader.changes = 0;
    Start start;
    start.resources =
        Ref(Mu([&](fz_context* ctx) { return pdf_dict_get_inheritable(ctx, found.dict, PDF_NAME(Resources)); }));
    BeginLevel(reader, document, Get(found.dict, PDF_NAME(Contents)), start, context);
  });
}

VEZ_Status VEZ_ElementReaderBegin(VEZ_ElementReader handle, VEZ_Obj stream, VEZ_Obj resources, VEZ_OCGContext context) {
  return Trap(__func__, [&] {
    Reader& reader = ReaderOf(handle);
    Document& document = DocumentOf(stream);
    pdf_obj* contents = ObjOf(stream);
    const bool readable =
        Mu([&](fz_context* ctx) { return pdf_is_stream(ctx, contents) || pdf_is_array(ctx, contents); });
    // Checked before the earlier reading is ended, so unsuitable content does not cost the caller
    // its place.
    if (!readable) throw Failure("content is a stream or an array of streams");
    EndReading(reader);
    reader.changes = 0;
    Start start;
    start.resources = Ref(resources.id ? ObjOf(resources) : Get(contents, PDF_NAME(Resources)));
    BeginLevel(reader, document, contents, start, context);
  });
}

VEZ_Status VEZ_ElementReaderNext(VEZ_ElementReader handle, VEZ_Element* out) {
  return Trap(__func__, [&] {
    Reader& reader = ReaderOf(handle);
    Level& level = Innermost(reader.Current());
    // The end is a success with an empty element, not a failure. It stays the answer until the
    // level is closed or a new reading begins.
    if (level.ended || level.next >= level.pool.size()) {
      level.ended = true;
      *out = VEZ_Element{};
      return;
    }
    Element& element = level.pool[level.next++];
    // Bits gather over successive calls: 0x1 and then 0x4 leave 0x5, until the list is cleared or
    // a new reading begins.
    reader.changes |= element.changes;
    *out = level.pool.HandleOf(element);
  });
}

VEZ_Status VEZ_ElementReaderCurrent(VEZ_ElementReader handle, VEZ_Element* out) {
  return Trap(__func__, [&] {
    Reading& reading = ReaderOf(handle).Current();
    Element* element = CurrentElement(reading);
    *out = element ? Innermost(reading).pool.HandleOf(*element) : VEZ_Element{};
  });
}

VEZ_Status VEZ_ElementReaderFormBegin(VEZ_ElementReader handle) {
  return Trap(__func__, [&] {
    Reader& reader = ReaderOf(handle);
    Reading& reading = reader.Current();
    Element& form = CurrentOf(reading, VEZ_e_form, "form");
    // The left matrix applies first: with a form matrix that moves by 10 and a `ctm` that doubles,
    // x = 0 lands at 20. The other order would give 10.
    const Matrix ctm = MatrixOf(form.obj.get()) * form.gs->ctm;
    Start start = Inside(form, Get(form.obj.get(), PDF_NAME(Resources)), ctm, form.obj.get());
    BeginLevel(reader, reading.document, form.obj.get(), start, reading.context);
  });
}

VEZ_Status VEZ_ElementReaderPatternBegin(VEZ_ElementReader handle, VEZ_Bool fill, VEZ_Bool reset_ctm) {
  return Trap(__func__, [&] {
    Reader& reader = ReaderOf(handle);
    Reading& reading = reader.Current();
    Element* element = CurrentElement(reading);
    if (!element || !element->gs) throw Failure("there is no current element");
    const Colour& colour = fill ? element->gs->fill : element->gs->stroke;
    pdf_obj* pattern = colour.pattern_obj.get();
    if (!pattern)
      throw Failure(fill ? "the element is not filled with a pattern" : "the element is not stroked with a pattern");
    const int type = Mu([&](fz_context* ctx) { return pdf_dict_get_int(ctx, pattern, PDF_NAME(PatternType)); });
    // Type 2 is a shading pattern, which has no content stream.
    if (type != 1) throw Failure("only a tiling pattern has content to read");
    // The element's `ctm` takes no part, as a pattern's matrix does not depend on the
    // transformation in force when it is used.
    const Matrix ctm = reset_ctm ? Matrix{} : MatrixOf(pattern);
    Start start = Inside(*element, Get(pattern, PDF_NAME(Resources)), ctm, nullptr);
    start.gs.clip = nullptr;  // A pattern cell is painted on its own.
    BeginLevel(reader, reading.document, pattern, start, reading.context);
  });
}

VEZ_Status VEZ_ElementReaderType3FontBegin(VEZ_ElementReader handle, const VEZ_CharData* character, VEZ_Obj resources) {
  return Trap(__func__, [&] {
    if (!character) throw Failure("no character was given");
    Reader& reader = ReaderOf(handle);
    Reading& reading = reader.Current();
    Element& text = CurrentOf(reading, VEZ_e_text, "text run");
    pdf_font_desc* font = text.gs->font_desc.get();
    // MuPDF keeps glyph procedures only for Type 3 fonts, so a null `t3procs` marks every other
    // kind.
    if (!font || !font->encoding || !font->font || !font->font->t3procs) {
      throw Failure("the text is not in a Type 3 font");
    }
    const int cid = pdf_lookup_cmap(font->encoding, character->char_code);
    const int glyph = Mu([&](fz_context* ctx) { return pdf_font_cid_to_gid(ctx, font, cid); });
    // The table has 256 slots, so the range is tested before it is indexed.
    if (glyph < 0 || glyph > 255 || !font->font->t3procs[glyph])
      throw Failure("the font has no glyph for the character");
    const GState& gs = *text.gs;
    // The horizontal scale is a percentage: size 12 at 50 gives 6 across and 12 up, with the rise
    // as the vertical offset.
    const Matrix size{gs.font_size * gs.horizontal_scale / 100, 0, 0, gs.font_size, 0, gs.rise};
    // From left to right: glyph space to text units, to the font size, to the character's place,
    // through the text matrix, then to the page. With a font matrix of 0.001 and size 12, 500
    // glyph units come to 6.
    const Matrix ctm = Matrix::Of(font->font->t3matrix) * size * Matrix::Translation(character->x, character->y) *
                       text.text_matrix * gs.ctm;
    // Resources are taken from the caller, else from the font; when both are missing, `Inside`
    // falls back on the element's.
    pdf_obj* own = resources.id ? ObjOf(resources) : Get(text.gs->font.get(), PDF_NAME(Resources));
    Start start = Inside(text, own, ctm, nullptr);
    // A glyph comes as a buffer and not as an object, so the level is built here and its `source`
    // stays 0.
    auto level = std::make_unique<Level>();
    level->resources = start.resources;
    ParseGlyph(reading.document, font->font->t3procs[glyph], start, level->pool);
    reading.levels.push_back(std::move(level));
  });
}

VEZ_Status VEZ_ElementReaderEnd(VEZ_ElementReader handle, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    Reader& reader = ReaderOf(handle);
    *out = reader.reading != 0 && TheHandles().Contains(reader.reading, Kind::kReading);
    // Nothing to close is answered with false and no failure, also when the reading went with its
    // document.
    if (!*out) return;
    Reading& reading = reader.Current();
    reading.levels.pop_back();
    // Closing the outermost level ends the reading, so a further `End` answers false.
    if (reading.levels.empty()) EndReading(reader);
  });
}

VEZ_Status VEZ_ElementReaderClearChangeList(VEZ_ElementReader handle) {
  return Trap(__func__, [&] { ReaderOf(handle).changes = 0; });
}

VEZ_Status VEZ_ElementReaderIsChanged(VEZ_ElementReader handle, int32_t attribute, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // The range is tested before the shift, which is undefined for a negative count or one of 64
    // and more; such attributes count as unchanged.
    const Reader& reader = ReaderOf(handle);
    *out = attribute >= 0 && attribute < 64 && (reader.changes >> attribute & 1);
  });
}

VEZ_Status VEZ_ElementReaderGetChangesIterator(VEZ_ElementReader handle, VEZ_Iterator* out) {
  // The iterator gets a copy of the bits, so reading on or clearing the list does not disturb it.
  return Trap(__func__,
              [&] { *out = Register<VEZ_Iterator>(std::make_unique<ChangesIterator>(ReaderOf(handle).changes)); });
}

}  // extern "C"

namespace {

/// A named resource of the content being read, by its category.
VEZ_Status LookUp(const char* function, VEZ_ElementReader handle, pdf_obj* category, const char* name, VEZ_Obj* out) {
  return Trap(function, [&] {
    Reading& reading = ReaderOf(handle).Current();
    // Only the innermost level's resources are searched, so the same name can give another object
    // inside a form.
    Level& level = Innermost(reading);
    pdf_obj* resources = level.resources.get();
    pdf_obj* found = Mu([&](fz_context* ctx) {
      return resources ? pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, category), name ? name : "") : nullptr;
    });
    *out = HandleOf(reading.document, found);
  });
}

}  // namespace

extern "C" {

VEZ_Status VEZ_ElementReaderGetFont(VEZ_ElementReader reader, const char* name, VEZ_Obj* out) {
  // `__func__` is passed on so that `Trap` gets the public function's name and not that of the
  // helper.
  return LookUp(__func__, reader, PDF_NAME(Font), name, out);
}
VEZ_Status VEZ_ElementReaderGetXObject(VEZ_ElementReader reader, const char* name, VEZ_Obj* out) {
  return LookUp(__func__, reader, PDF_NAME(XObject), name, out);
}
VEZ_Status VEZ_ElementReaderGetShading(VEZ_ElementReader reader, const char* name, VEZ_Obj* out) {
  return LookUp(__func__, reader, PDF_NAME(Shading), name, out);
}
VEZ_Status VEZ_ElementReaderGetColorSpace(VEZ_ElementReader reader, const char* name, VEZ_Obj* out) {
  return LookUp(__func__, reader, PDF_NAME(ColorSpace), name, out);
}
VEZ_Status VEZ_ElementReaderGetPattern(VEZ_ElementReader reader, const char* name, VEZ_Obj* out) {
  return LookUp(__func__, reader, PDF_NAME(Pattern), name, out);
}
VEZ_Status VEZ_ElementReaderGetExtGState(VEZ_ElementReader reader, const char* name, VEZ_Obj* out) {
  return LookUp(__func__, reader, PDF_NAME(ExtGState), name, out);
}

}  // extern "C"
