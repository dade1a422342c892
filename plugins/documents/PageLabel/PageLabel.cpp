// A page label: the style, prefix and start of a range of pages, and the label that it gives a page. Its record
// holds the label's dictionary and its pages, which `SetData` copies; `new` gives a label over no dictionary.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeNone(VEZ_PageLabel& label) { vez::Do(VEZ_PageLabelCreateFromObj, VEZ_Obj{}, -1, -1, &label); }

/// The first form that fits: a label dictionary with its pages, a label to copy; else a label over none.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    const VEZ_PageLabel label =
        vez::Ask(VEZ_PageLabelCreateFromObj, call.HandleAt<VEZ_Obj>(1), call.Integer(2, -1), call.Integer(3, -1));
    return call.Hand(ids::kPageLabel, &label);
  }
  if (call.IsA(1, ids::kPageLabel)) return call.Hand(ids::kPageLabel, call.Pointer(1));
  call.HandNew(ids::kPageLabel);
}

/// A new label dictionary of the document, either class of it.
void Create(Call& call) {
  if (!call.IsA(1, ids::kSDFDoc) && !call.IsA(1, ids::kPDFDoc)) Call::Refuse();
  const vez::UString prefix(call.Wide(3));
  const VEZ_PageLabel label =
      vez::Ask(VEZ_PageLabelCreate, call.HandleAt<VEZ_SDFDoc>(1), call.Integer(2), prefix.get(), call.Integer(4, 1));
  call.Hand(ids::kPageLabel, &label);
}

constexpr const char* kInterface[] = {
    "PageLabel",
    "New():PageLabel",
    "New(obj:SDFObj, first_page:int=-1, last_page:int=-1):PageLabel",
    "New(d:PageLabel):PageLabel",
    "Create(doc:SDFDoc, style:enum Style, prefix:STRING, start_at:int=1):PageLabel",
    "Create(doc:PDFDoc, style:enum Style, prefix:STRING, start_at:int=1):PageLabel",
    "-IsValid:bool",
    "-LabelTitle[page_num:int]:STRING",
    "+Style:enum Style",
    "+Prefix:STRING",
    "+Start:int",
    "-FirstPageNum:int",
    "-LastPageNum:int",
    "-SDFObj:SDFObj",
    "-e_decimal:enum Style",
    "-e_roman_uppercase:enum Style",
    "-e_roman_lowercase:enum Style",
    "-e_alphabetic_uppercase:enum Style",
    "-e_alphabetic_lowercase:enum Style",
    "-e_none:enum Style",
};

constexpr Property kProperties[] = {
    {"IsValid", Get<VEZ_PageLabelIsValid>},
    {"LabelTitle", ViaHandler("GetLabelTitle")},
    {"Style", Get<VEZ_PageLabelGetStyle>},
    {"Prefix", Get<VEZ_PageLabelGetPrefix>},
    {"Start", Get<VEZ_PageLabelGetStart>},
    {"FirstPageNum", Get<VEZ_PageLabelGetFirstPageNum>},
    {"LastPageNum", Get<VEZ_PageLabelGetLastPageNum>},
    {"SDFObj", Get<VEZ_PageLabelGetSDFObj>},
    {"e_decimal", Constant(VEZ_e_decimal)},
    {"e_roman_uppercase", Constant(VEZ_e_roman_uppercase)},
    {"e_roman_lowercase", Constant(VEZ_e_roman_lowercase)},
    {"e_alphabetic_uppercase", Constant(VEZ_e_alphabetic_uppercase)},
    {"e_alphabetic_lowercase", Constant(VEZ_e_alphabetic_lowercase)},
    {"e_none", Constant(VEZ_e_none)},
};

constexpr Assignment kAssignments[] = {
    {"Style", "SetStyle"},
    {"Prefix", "SetPrefix"},
    {"Start", "SetStart"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Create", Create},
    {"GetLabelTitle", Forward<VEZ_PageLabelGetLabelTitle, 1>},
    {"SetStyle", Forward<VEZ_PageLabelSetStyle>},
    {"SetPrefix", Forward<VEZ_PageLabelSetPrefix>},
    {"SetStart", Forward<VEZ_PageLabelSetStart>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PageLabel",
    .id = ids::kPageLabel,
    .registration_id = "A2A7C9F4-9997-44BD-BDB0-DEB75C52F8DB",
    .contract = Copy<VEZ_PageLabel, MakeNone, VEZ_PageLabelAssign>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
