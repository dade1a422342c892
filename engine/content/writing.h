// Writers: what a writer is writing, and the writer that holds it. Content is laid out in levels that a `Q` undoes:
// a clipping path at a level of its own (its path in the writer's space, so that the transformations inside need
// not be undone), and inside the innermost one a group of elements that share a CTM, which starts from the default
// state. A clip that a path element sets holds for the elements after it until the group around it or the content
// ends, as in any content; only an element read from content, whose state says which clips were in force where it
// was read, undoes those that other read elements set. The resources that elements name are copied into those of
// what is written, from another document as well.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/model.h"

namespace quire::engine::content {

enum class Target { kNone, kPage, kStream, kDocument };

/// The same object, in the terms of one document: the same number, or the same direct object.
bool Same(pdf_obj* a, pdf_obj* b);

/// What a writer is writing; it goes with the document written into.
class Writing final : public Entity {
 public:
  Writing(Document& document, Target target) : document(document), target(target) { owner = document.handle; }
  ~Writing() override {
    for (auto& [source, map] : grafts_) pdf_drop_graft_map(Context(), map);
  }

  Document& document;
  Target target;
  Ref page, stream, resources, stored;
  int placement = VEZ_e_overlay;
  bool compress = true;
  int open_below = 0;  ///< Saves that an overlay's page content leaves open.
  std::string out;
  bool wrapped = false;  ///< In a `q` of the page's coordinate system.

  void Write(const Element& element);
  void WriteOne(const Element& element);
  void WriteString(const char* text) {
    out += text;
    out += '\n';
    known_.reset();
    position_known_ = false;
  }
  /// Stores what is written so far; with `finish`, after closing everything that is open.
  void Store(bool finish);

 private:
  /// A level that `Q` undoes: a group that an element began, the clip of an element's state, or a clip that a path
  /// element set (read from content, or built).
  enum class Kind { kGroup, kState, kSetByRead, kSetByBuilt };
  struct Level {
    std::shared_ptr<const Clip> clip;
    Kind kind = Kind::kGroup;
  };
  /// Where the levels that `element` may undo begin.
  std::size_t FloorFor(const Element& element) const;

  std::string Use(pdf_obj* category, const Element& element, pdf_obj* obj, const std::string& preferred,
                  const char* prefix);
  pdf_obj* InTarget(const Element& element, pdf_obj* obj);
  void Layers(pdf_document* source, pdf_obj* from, pdf_obj* copied);

  void Place(const Element& element);
  void OpenGroup(const Matrix& ctm);
  void CloseGroup();
  void CloseText();
  void Reopen() {
    const Matrix ctm = group_ctm_;
    CloseGroup();
    OpenGroup(ctm);
  }
  void Extended(const Element& element);
  void Fill(const Element& element) { Colour(element, false); }
  void Stroke(const Element& element) { Colour(element, true); }
  void Colour(const Element& element, bool stroke);
  void LineState(const Element& element);
  void TextState(const Element& element, bool font_needed = true);
  void PathSegments(const Path& path, const Matrix* through);
  void WritePath(const Element& element);
  void WriteText(const Element& element);
  void WriteInline(const Element& element);
  void WriteMarked(const Element& element);
  /// Whether attribute `a` is written with the value that `same` says, and remembers that it will be.
  bool Needs(int attribute, bool same) {
    const bool needs = !known_[attribute] || !same;
    known_[attribute] = true;
    return needs;
  }

  /// Begins a text object, whose text position starts at the origin.
  void BeginText() {
    out += "BT\n";
    in_text_ = true;
    text_matrix_ = line_matrix_ = Matrix{};
    position_known_ = true;
  }

  std::vector<Level> levels_;
  bool group_open_ = false, in_text_ = false;
  // Where the next text goes, as the content written so far puts it: a run that starts there needs no `Tm`, and
  // the reader then places it with its own widths, as it placed the content that we read.
  Matrix text_matrix_, line_matrix_;
  bool position_known_ = false;
  Matrix group_ctm_;
  GState written_;
  std::bitset<64> known_;
  std::vector<content::Extended> extended_;
  std::map<std::tuple<pdf_obj*, pdf_document*, std::uintptr_t>, std::string> names_;
  std::map<pdf_document*, pdf_graft_map*> grafts_;
  int counter_ = 0;
};

class Writer final : public Entity {
 public:
  ~Writer() override { TheHandles().Remove(writing); }
  Writing& Current() const {
    if (!writing || !TheHandles().Contains(writing, Kind::kWriting)) throw Failure("the writer has not begun");
    return static_cast<Writing&>(TheHandles().Find(writing, Kind::kWriting, "writing"));
  }
  std::uint32_t writing = 0;
};

}  // namespace quire::engine::content

namespace quire::engine {

template <>
struct HandleTraits<VEZ_ElementWriter> {
  using Entity = content::Writer;
  static constexpr Kind kKind = Kind::kElementWriter;
  static constexpr const char* kName = "element writer";
};

}  // namespace quire::engine
