// A PDF document, for scripts to open, walk, change and save. Its cell holds the document's handle, which it owns:
// `SetData` takes over the document in the cell that it is given, and releasing the object closes its document.
#include <memory>
#include <unordered_map>
#include <utility>

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {

namespace {

using namespace frame;

VEZ_PDFDoc This(const Call& call) { return call.wrapped<VEZ_PDFDoc>(); }

/// Closes a document that was opened here, unless it has been handed on.
class Opened {
 public:
  explicit Opened(VEZ_PDFDoc doc) : doc_(doc) {}
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  ~Opened() {
    if (doc_.id) VEZ_PDFDocDestroy(doc_);
  }
  VEZ_PDFDoc get() const { return doc_; }
  /// Hands the document on: it is no longer closed here.
  VEZ_PDFDoc Release() { return std::exchange(doc_, {}); }

 private:
  VEZ_PDFDoc doc_;
};

/// A new `PDFDoc` over the file, opened with the password when one is given.
void New(Call& call) {
  const vez::UString path(call.Wide(1));
  Opened opened(vez::Ask(VEZ_PDFDocCreateFromFileUString, path.get()));
  if (call.Is(2, moa::ValueType::kString)) {
    if (!vez::Ask(VEZ_PDFDocInitStdSecurityHandler, opened.get(), call.Narrow(2).c_str())) {
      vez::Fail("the password does not open the document", "New");
    }
  }
  vez::Ask(VEZ_PDFDocGetPageCount, opened.get());  // An encrypted one says here that it wants its password.
  HandOver<VEZ_PDFDocDestroy>(call, ids::kPDFDoc, opened.Release());
}

void GetPageIterator(Call& call) {
  HandCopy<VEZ_IteratorDestroy>(call, ids::kPageIterator,
                                vez::Ask(VEZ_PDFDocGetPageIterator, This(call), call.Integer(1, 1)));
}

/// The form's fields: from the first, or from the field of the full name given.
void GetFieldIterator(Call& call) {
  const vez::UString name(call.Wide(1));
  const VEZ_Iterator fields = call.count() == 0 ? vez::Ask(VEZ_PDFDocGetFieldIteratorBegin, This(call))
                                                : vez::Ask(VEZ_PDFDocGetFieldIterator, This(call), name.get());
  HandCopy<VEZ_IteratorDestroy>(call, ids::kFieldIterator, fields);
}

/// 1 when saved, else 0 and the reason told.
void Save(Call& call) {
  const vez::UString path(call.Wide(1));
  const VEZ_Status status = VEZ_PDFDocSave(This(call), path.get(), static_cast<uint32_t>(call.Integer(2)));
  call.Answer(status == 0 ? 1 : 0);
}

/// A new `PageLabel`: the label of the range that holds the page.
void GetPageLabel(Call& call) {
  const VEZ_PageLabel label = vez::Ask(VEZ_PDFDocGetPageLabel, This(call), call.Integer(1, 1));
  call.Hand(ids::kPageLabel, &label);
}

/// Starts a range at the page with the label's style, prefix and start.
void SetPageLabel(Call& call) {
  const auto* label = static_cast<const VEZ_PageLabel*>(call.Pointer(2, ids::kPageLabel));
  vez::Do(VEZ_PDFDocSetPageLabel, This(call), call.Integer(1, 1), label);
}

/// An `SDFDoc` attached to this document. Its cell is one per document and lives as long as the plug-in, so the
/// `SDFDoc` stays safe after this object has gone: it then sees its document closed.
void GetSDFDoc(Call& call) {
  static std::unordered_map<uint32_t, std::unique_ptr<VEZ_SDFDoc>> cells;
  const VEZ_PDFDoc doc = This(call);
  auto& cell = cells[doc.id];
  if (!cell) cell = std::make_unique<VEZ_SDFDoc>(VEZ_SDFDoc{doc.id});
  call.Hand(ids::kSDFDoc, cell.get());
}

/// Closes the document; the object then holds none.
void Close(Call& call) {
  VEZ_PDFDoc& held = call.wrapped<VEZ_PDFDoc>();
  vez::Do(VEZ_PDFDocDestroy, held);
  held = {};
}

constexpr const char* kInterface[] = {
    "PDFDoc",
    "New(path:STRING, password:STRING):PDFDoc",
    "AddPage(width:FLOAT, height:FLOAT):Page",
    "Save(path:STRING, flags:INT):INT",
    "Close():void",
    "-PageCount:INT",
    "-Page[number:INT]:Page",
    "-PageIterator[from:INT=1]:PageIterator",
    "-Root:SDFObj",
    "-Info:SDFObj",
    "-SDFDoc:SDFDoc",
    "-FieldIterator[field_name:STRING]:FieldIterator",
    "-FirstBookmark:Bookmark",
    "+PageLabel[number:INT]:PageLabel",
};

constexpr Property kProperties[] = {
    {"PageCount", Get<VEZ_PDFDocGetPageCount>},
    {"Page", ViaHandler("GetPage")},
    {"PageIterator", ViaHandler("GetPageIterator")},
    {"Root", Get<VEZ_PDFDocGetRoot>},
    {"Info", Get<VEZ_PDFDocGetInfo>},
    {"SDFDoc", GetSDFDoc},
    {"PageLabel", ViaHandler("GetPageLabel")},
    {"FieldIterator", ViaHandler("GetFieldIterator")},
    {"FirstBookmark", Get<VEZ_PDFDocGetFirstBookmark>},
};

constexpr Assignment kAssignments[] = {
    {"PageLabel", "SetPageLabel"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"GetPage", Forward<VEZ_PDFDocGetPage, 1>},
    {"GetPageIterator", GetPageIterator},
    {"AddPage", Forward<VEZ_PDFDocAddPage>},
    {"Save", Save},
    {"Close", Close},
    {"GetPageLabel", GetPageLabel},
    {"SetPageLabel", SetPageLabel},
    {"GetFieldIterator", GetFieldIterator},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFDoc",
    .id = ids::kPDFDoc,
    .registration_id = "0BC7AB2C-D638-446E-AA0D-C35A536C6B7C",
    .contract = TakeOver<VEZ_PDFDoc, VEZ_PDFDocCreate, VEZ_PDFDocDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
