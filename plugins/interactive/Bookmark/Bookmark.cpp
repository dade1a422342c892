// A bookmark: an item of a document's outline. Its cell holds a bookmark handle, which `SetData` copies; `new`
// holds none. A walk past the end of the tree answers a bookmark that is not valid, never VOID.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {

namespace {

using namespace frame;

VEZ_Bookmark This(const Call& call) { return call.wrapped<VEZ_Bookmark>(); }

/// A string first adds a new bookmark of that title and answers it; anything else links the given bookmark.
template <auto add_new, auto add>
void Add(Call& call) {
  if (call.Is(1, moa::ValueType::kString)) {
    const VEZ_Bookmark made = vez::Ask(add_new, This(call), vez::UString(call.Wide(1)).get());
    return call.Hand(ids::kBookmark, &made);
  }
  vez::Do(add, This(call), vez::Ask(VEZ_BookmarkCopy, call.HandleAt<VEZ_Bookmark>(1)));
}

constexpr const char* kComponents[] = {"r", "g", "b"};

/// [#r: r, #g: g, #b: b].
void GetColor(Call& call) {
  double rgb[3] = {0.0, 0.0, 0.0};
  vez::Do(VEZ_BookmarkGetColor, This(call), &rgb[0], &rgb[1], &rgb[2]);
  const MoaUtils& utils = call.utils();
  moa::Value list{};
  utils.PropListNew(&list);
  utils.ValueRelease(&call.result());
  call.result() = list;
  for (int i = 0; i < 3; ++i) {
    moa::Value key{}, item{};
    utils.SymbolToValue(utils.Symbol(kComponents[i]), &key);
    utils.FloatToValue(rgb[i], &item);
    utils.PropListAdd(list, key, item);
    utils.ValueRelease(&key);
    utils.ValueRelease(&item);
  }
}

/// From a property list; a component that it lacks, and all three of anything else, are 0.0.
void SetColor(Call& call) {
  double rgb[3] = {0.0, 0.0, 0.0};
  if (call.Is(1, moa::ValueType::kPropList)) {
    const MoaUtils& utils = call.utils();
    for (int i = 0; i < 3; ++i) {
      moa::Value key{}, item{};
      utils.SymbolToValue(utils.Symbol(kComponents[i]), &key);
      if (utils.PropListGet(call.argument(1), key, &item) == moa::kOk) {
        const moa::ValueType type = utils.TypeOf(item);
        if (type == moa::ValueType::kFloat || type == moa::ValueType::kInteger) utils.ValueToFloat(item, &rgb[i]);
      }
      utils.ValueRelease(&key);
      utils.ValueRelease(&item);
    }
  }
  vez::Do(VEZ_BookmarkSetColor, This(call), rgb[0], rgb[1], rgb[2]);
}

constexpr const char* kInterface[] = {
    "Bookmark",
    "Create(in_doc:PDFDoc, in_title:STRING):Bookmark",
    "Find(in_title:STRING):Bookmark",
    "AddChild(in_title:STRING):Bookmark",
    "AddChild(in_bookmark:Bookmark):void",
    "AddNext(in_title:STRING):Bookmark",
    "AddNext(in_bookmark:Bookmark):void",
    "AddPrev(in_title:STRING):Bookmark",
    "AddPrev(in_bookmark:Bookmark):void",
    "Delete_():void",
    "Unlink():void",
    "RemoveAction():void",
    "SetOpen(in_open:bool=false):void",
    "-SDFObj:SDFObj",
    "+Color:LIST=[#r:FLOAT,#g:FLOAT,#b:FLOAT]",
    "+Flags:int",
    "+Action:Action",
    "-TitleObj:SDFObj",
    "+Title:STRING",
    "-OpenCount:int",
    "-IsOpen:bool",
    "-Indent:int",
    "-Next:Bookmark",
    "-Prev:Bookmark",
    "-FirstChild:Bookmark",
    "-LastChild:Bookmark",
    "-Parent:Bookmark",
    "-IsValid:bool",
    "-HasChildren:bool",
};

constexpr Property kProperties[] = {
    {"Title", Get<VEZ_BookmarkGetTitle>},
    {"SDFObj", Get<VEZ_BookmarkGetSDFObj>},
    {"TitleObj", Get<VEZ_BookmarkGetTitleObj>},
    {"Color", ViaHandler("GetColor")},
    {"Flags", Get<VEZ_BookmarkGetFlags>},
    {"Action", Get<VEZ_BookmarkGetAction>},
    {"Parent", Get<VEZ_BookmarkGetParent>},
    {"LastChild", Get<VEZ_BookmarkGetLastChild>},
    {"FirstChild", Get<VEZ_BookmarkGetFirstChild>},
    {"Prev", Get<VEZ_BookmarkGetPrev>},
    {"Next", Get<VEZ_BookmarkGetNext>},
    {"OpenCount", Get<VEZ_BookmarkGetOpenCount>},
    {"IsOpen", Get<VEZ_BookmarkIsOpen>},
    {"Indent", Get<VEZ_BookmarkGetIndent>},
    {"HasChildren", Get<VEZ_BookmarkHasChildren>},
    {"IsValid", Get<VEZ_BookmarkIsValid>},
};

constexpr Assignment kAssignments[] = {
    {"Color", "SetColor"},
    {"Flags", "SetFlags"},
    {"Action", "SetAction"},
    {"Title", "SetTitle"},
};

constexpr Handler kHandlers[] = {
    {"Create", Library<VEZ_BookmarkCreate>},
    {"Find", Forward<VEZ_BookmarkFind>},
    {"AddChild", Add<VEZ_BookmarkAddNewChild, VEZ_BookmarkAddChild>},
    {"AddNext", Add<VEZ_BookmarkAddNewNext, VEZ_BookmarkAddNext>},
    {"AddPrev", Add<VEZ_BookmarkAddNewPrev, VEZ_BookmarkAddPrev>},
    {"Delete_", Forward<VEZ_BookmarkDelete>},
    {"Unlink", Forward<VEZ_BookmarkUnlink>},
    {"SetOpen", Forward<VEZ_BookmarkSetOpen>},
    {"SetTitle", Forward<VEZ_BookmarkSetTitle>},
    {"SetAction", Forward<VEZ_BookmarkSetAction>},
    {"RemoveAction", Forward<VEZ_BookmarkRemoveAction>},
    {"SetFlags", Forward<VEZ_BookmarkSetFlags>},
    {"GetColor", GetColor},
    {"SetColor", SetColor},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Bookmark",
    .id = ids::kBookmark,
    .registration_id = "8C95300C-5EE2-48EB-B5CB-AEE820A7872E",
    .contract = WithoutCell(Copy<VEZ_Bookmark, nullptr, VEZ_BookmarkCopy>()),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
