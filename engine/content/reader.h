// Readers: a page's or a form's content, parsed by MuPDF, as elements of our own model.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/model.h"

namespace quire::engine::content {

/// One content being read: a page's, or a form's, pattern's or glyph's inside it.
struct Level {
  Pool pool;
  Ref resources;
  int source = 0;  ///< The object number of the content read, 0 for direct content.
  std::size_t next = 0;
  bool ended = false;  ///< `Next` has answered the end.
};

/// What a reader is reading; it goes with the document.
class Reading final : public Entity {
 public:
  explicit Reading(Document& document) : document(document) { owner = document.handle; }
  Document& document;
  VEZ_OCGContext context{};
  std::vector<std::unique_ptr<Level>> levels;
};

class Reader final : public Entity {
 public:
  ~Reader() override;
  /// What it reads, or a `Failure` when it reads nothing.
  Reading& Current() const;
  std::uint32_t reading = 0;
  std::uint64_t changes = 0;
};

/// The state that content starts in, from the page's default space.
struct Start {
  GState gs;
  Ref resources;
  int mcid = -1;
  bool oc_visible = true;
};

/// Parses `contents` (a stream, or an array of them) into `pool`.
void Parse(Document& document, pdf_obj* contents, const Start& start, Pool& pool);
/// Parses a glyph's content.
void ParseGlyph(Document& document, fz_buffer* glyph, const Start& start, Pool& pool);

/// How many `q` the content leaves open at its end.
int OpenSaves(Document& document, pdf_obj* contents, pdf_obj* resources);

/// Inside `Mu`: a new buffer of the bytes of `contents` (a stream, or an array of them as a page's /Contents), each
/// stream followed by a line break; what is no stream is left out.
fz_buffer* JoinContents(fz_context* ctx, pdf_obj* contents);

}  // namespace quire::engine::content

namespace quire::engine {

template <>
struct HandleTraits<VEZ_ElementReader> {
  using Entity = content::Reader;
  static constexpr Kind kKind = Kind::kElementReader;
  static constexpr const char* kName = "element reader";
};

}  // namespace quire::engine
