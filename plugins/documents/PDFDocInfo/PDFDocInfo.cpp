// The information dictionary of a document: its texts, its dates and the objects behind them. The cell holds a
// document-information handle, which `SetData` copies; `new` holds the null one.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The first form that fits: the dictionary itself, another object to copy; else one over nothing. The library
/// reads the dictionary before the new object is asked for.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    const VEZ_PDFDocInfo info = vez::Ask(VEZ_PDFDocInfoCreate, call.HandleAt<VEZ_Obj>(1));
    return call.Hand(ids::kPDFDocInfo, &info);
  }
  if (call.IsA(1, ids::kPDFDocInfo)) return call.Hand(ids::kPDFDocInfo, call.Pointer(1));
  call.HandNew(ids::kPDFDocInfo);
}

constexpr const char* kInterface[] = {
    "PDFDocInfo",
    "New():PDFDocInfo",
    "New(tr:SDFObj):PDFDocInfo",
    "New(tr:PDFDocInfo):PDFDocInfo",
    "+Title:STRING",
    "+Author:STRING",
    "+Subject:STRING",
    "+Keywords:STRING",
    "+Creator:STRING",
    "+Producer:STRING",
    "-SDFObj:SDFObj",
    "+ModDate:PDFDate",
    "+CreationDate:PDFDate",
    "-TitleObj:SDFObj",
    "-AuthorObj:SDFObj",
    "-SubjectObj:SDFObj",
    "-KeywordsObj:SDFObj",
    "-CreatorObj:SDFObj",
    "-ProducerObj:SDFObj",
};

constexpr Property kProperties[] = {
    {"Title", Get<VEZ_PDFDocInfoGetTitle>},
    {"Author", Get<VEZ_PDFDocInfoGetAuthor>},
    {"Subject", Get<VEZ_PDFDocInfoGetSubject>},
    {"Keywords", Get<VEZ_PDFDocInfoGetKeywords>},
    {"Creator", Get<VEZ_PDFDocInfoGetCreator>},
    {"Producer", Get<VEZ_PDFDocInfoGetProducer>},
    {"SDFObj", Get<VEZ_PDFDocInfoGetSDFObj>},
    {"ModDate", Get<VEZ_PDFDocInfoGetModDate>},
    {"CreationDate", Get<VEZ_PDFDocInfoGetCreationDate>},
    {"TitleObj", Get<VEZ_PDFDocInfoGetTitleObj>},
    {"AuthorObj", Get<VEZ_PDFDocInfoGetAuthorObj>},
    {"SubjectObj", Get<VEZ_PDFDocInfoGetSubjectObj>},
    {"KeywordsObj", Get<VEZ_PDFDocInfoGetKeywordsObj>},
    {"CreatorObj", Get<VEZ_PDFDocInfoGetCreatorObj>},
    {"ProducerObj", Get<VEZ_PDFDocInfoGetProducerObj>},
};

constexpr Assignment kAssignments[] = {
    {"Title", "SetTitle"},     {"Author", "SetAuthor"},
    {"Subject", "SetSubject"}, {"Keywords", "SetKeywords"},
    {"Creator", "SetCreator"}, {"Producer", "SetProducer"},
    {"ModDate", "SetModDate"}, {"CreationDate", "SetCreationDate"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetTitle", Forward<VEZ_PDFDocInfoSetTitle>},
    {"SetAuthor", Forward<VEZ_PDFDocInfoSetAuthor>},
    {"SetSubject", Forward<VEZ_PDFDocInfoSetSubject>},
    {"SetKeywords", Forward<VEZ_PDFDocInfoSetKeywords>},
    {"SetCreator", Forward<VEZ_PDFDocInfoSetCreator>},
    {"SetProducer", Forward<VEZ_PDFDocInfoSetProducer>},
    {"SetModDate", Forward<VEZ_PDFDocInfoSetModDate>},
    {"SetCreationDate", Forward<VEZ_PDFDocInfoSetCreationDate>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFDocInfo",
    .id = ids::kPDFDocInfo,
    .registration_id = "977291AF-C047-4F23-83F1-22BFFFE8F25D",
    .contract = Copy<VEZ_PDFDocInfo, nullptr, VEZ_PDFDocInfoCopy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
