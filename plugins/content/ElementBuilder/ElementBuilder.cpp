// Makes new page-content elements, each handed to a new `Element`. Its cell holds the builder, which it owns; the
// elements stay the builder's.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Makes elements through one library builder and wraps them for the script. Handlers that answer
// an element pass a lambda with the library call to `Made` or `MadeFirst`, which differ in whether
// the script's object comes after or before that call. Where a name has several argument lists,
// `call.count()` picks the library call. Paths take several calls: `PathBegin`, then segments such
// as `MoveTo` and `LineTo`, which answer nothing and gather in the builder, then `PathEnd`, which
// answers the whole path as one element.
VEZ_ElementBuilder This(const Call& call) { return call.wrapped<VEZ_ElementBuilder>(); }

/// A font of our own, made from argument `n`'s for the length of the call.
class Font {
 public:
  // Starts from a font made on the null object and assigns the given font to it, so that the
  // destructor ends our font and not the one the script's object holds.
  Font(const Call& call, int n) {
    const VEZ_Font given = call.HandleAt<VEZ_Font>(n);
    vez::Do(VEZ_FontCreateFromObj, VEZ_Obj{}, &font_);
    // A destructor does not run for an object whose constructor throws, so the new font is
    // destroyed by hand before `Check` raises the error.
    if (const VEZ_Status status = VEZ_FontAssign(font_, given)) {
      VEZ_FontDestroy(font_);
      vez::Check(status);
    }
  }
  // A copy would hold the same handle, and the font would be destroyed twice.
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font() { VEZ_FontDestroy(font_); }
  // The handle is lent: it is good only while this `Font` lives.
  VEZ_Font get() const { return font_; }

 private:
  VEZ_Font font_{};
};

/// The library's element, made by `make`, handed to a new `Element`.
template <typename Make>
void Made(Call& call, Make make) {
  // The library goes first, so when it fails no script object has been made. `Hand` may take the
  // address of a local because `Element` has the copy contract.
  const VEZ_Element element = make();
  call.Hand(ids::kElement, &element);
}

/// The same, but the `Element` is made first.
template <typename Make>
void MadeFirst(Call& call, Make make) {
  VEZ_Element element{};
  // A failure to make the script's object comes before the builder is asked, so the builder has
  // not changed by then. `element` lives outside the lambda because its address is returned.
  call.HandMade(ids::kElement, [&] {
    element = make();
    return &element;
  });
}

/// (img), (img, matrix) or (img, x, y, hscale, vscale).
void CreateImage(Call& call) {
  MadeFirst(call, [&] {
    // Other counts, such as 0, 3 or 4, are refused. This happens inside the lambda, so after the
    // `Element` was made.
    switch (call.count()) {
      case 1: return vez::Ask(VEZ_ElementBuilderCreateImage, This(call), call.HandleAt<VEZ_Image>(1));
      case 2: {
        // Read in a statement of its own because C++ leaves the order of function arguments open:
        // a wrong image is now found before a wrong matrix.
        const VEZ_Image image = call.HandleAt<VEZ_Image>(1);
        return vez::Ask(VEZ_ElementBuilderCreateImageFromMatrix, This(call), image, &Record<VEZ_Matrix2D>(call, 2));
      }
      case 5:
        return vez::Ask(VEZ_ElementBuilderCreateImageScaled, This(call), call.HandleAt<VEZ_Image>(1), call.Number(2),
                        call.Number(3), call.Number(4), call.Number(5));
      default: Call::Refuse();
    }
  });
}

// For library calls that take the builder alone, with the order of `MadeFirst`.
template <auto function>
void CreateFirst(Call& call) {
  MadeFirst(call, [&] { return vez::Ask(function, This(call)); });
}

// The same kind of call with the order of `Made`.
template <auto function>
void Create(Call& call) {
  Made(call, [&] { return vez::Ask(function, This(call)); });
}

void CreateShading(Call& call) {
  // Read ahead of `MadeFirst`, so a wrong argument is refused before an `Element` is made.
  const VEZ_Shading shading = call.HandleAt<VEZ_Shading>(1);
  MadeFirst(call, [&] { return vez::Ask(VEZ_ElementBuilderCreateShading, This(call), shading); });
}

void CreateFormObj(Call& call) {
  const VEZ_Obj form = call.HandleAt<VEZ_Obj>(1);
  MadeFirst(call, [&] { return vez::Ask(VEZ_ElementBuilderCreateFormFromStream, This(call), form); });
}

/// (page) or (page, doc): the form goes into `doc` when there is one.
void CreateForm(Call& call) {
  const VEZ_Page given = call.HandleAt<VEZ_Page>(1);
  const VEZ_SDFDoc doc = call.OptionalHandleAt<VEZ_SDFDoc>(2);
  MadeFirst(call, [&] {
    const VEZ_Page page = vez::Ask(VEZ_PageCopy, given);  // A page handle goes with its document: nothing to free.
    // A null `doc` has id 0, so `CreateForm(page)` takes the second branch.
    return doc.id ? vez::Ask(VEZ_ElementBuilderCreateFormFromDoc, This(call), page, doc)
                  : vez::Ask(VEZ_ElementBuilderCreateFormFromPage, This(call), page);
  });
}

/// (data) in the last font, or (data, font, size).
void CreateTextRun(Call& call) {
  // Two arguments are refused: a font needs its size. The test precedes `Made`, so the builder is
  // untouched.
  if (call.count() != 1 && call.count() != 3) Call::Refuse();
  Made(call, [&] {
    const std::string text = call.Narrow(1);
    if (call.count() == 1) return vez::Ask(VEZ_ElementBuilderCreateNewTextRun, This(call), text.c_str());
    // A named local, so the font lasts through the library call and ends as the lambda returns,
    // before `Made` hands the element over.
    const Font font(call, 2);
    return vez::Ask(VEZ_ElementBuilderCreateTextRun, This(call), text.c_str(), font.get(), call.Number(3));
  });
}

/// The text up to its first NUL, counted with a terminator, which shows nothing.
void CreateUnicodeTextRun(Call& call) {
  Made(call, [&] {
    std::u16string text = call.Wide(1);
    // A text of five units with a NUL in third place shrinks to 2 and is passed with a count of 3.
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    // Taken after the resize, since changing a string can invalidate this pointer. `c_str`
    // guarantees the terminator that the count includes.
    const auto* units = reinterpret_cast<const uint16_t*>(text.c_str());
    return vez::Ask(VEZ_ElementBuilderCreateUnicodeTextRun, This(call), units, static_cast<int32_t>(text.size() + 1));
  });
}

/// () or (font, size = 32).
void CreateTextBegin(Call& call) {
  Made(call, [&] {
    if (call.count() == 0) return vez::Ask(VEZ_ElementBuilderCreateTextBegin, This(call));
    const Font font(call, 1);
    // `CreateTextBegin(font)` has no second argument and gets size 32.
    return vez::Ask(VEZ_ElementBuilderCreateTextBeginWithFont, This(call), font.get(), call.Number(2, 32.0));
  });
}

/// () or (dx, dy).
void CreateTextNewLine(Call& call) {
  Made(call, [&] {
    // `()` and `(0, 0)` are different library calls; the count decides, not the values.
    if (call.count() == 0) return vez::Ask(VEZ_ElementBuilderCreateTextNewLine, This(call));
    return vez::Ask(VEZ_ElementBuilderCreateTextNewLineWithOffset, This(call), call.Number(1), call.Number(2));
  });
}

// Answers a finished element, while the forwarded `Rect` answers nothing and adds to the current
// path. `Forward` could not serve here, as `binding.h` has no `Answer` for `VEZ_Element`.
void CreateRect(Call& call) {
  Made(call, [&] {
    return vez::Ask(VEZ_ElementBuilderCreateRect, This(call), call.Number(1), call.Number(2), call.Number(3),
                    call.Number(4));
  });
}

void CreateEllipse(Call& call) {
  Made(call, [&] {
    return vez::Ask(VEZ_ElementBuilderCreateEllipse, This(call), call.Number(1), call.Number(2), call.Number(3),
                    call.Number(4));
  });
}

// Without an argument the library gets the null graphics state; the call is not refused.
void Reset(Call& call) { vez::Do(VEZ_ElementBuilderReset, This(call), call.OptionalHandleAt<VEZ_GState>(1)); }

// Overloads have a line for each form but share one entry in `kHandlers`: the three `CreateImage`
// lines all lead to one function.
constexpr const char* kInterface[] = {
    "ElementBuilder",
    "Reset(gs:GState):void",
    "CreateImage(img:Image):Element",
    "CreateImage(img:Image, mtx:PDFMatrix2D):Element",
    "CreateImage(img:Image, x:FLOAT, y:FLOAT, hscale:FLOAT, vscale:FLOAT):Element",
    "CreateGroupBegin():Element",
    "CreateGroupEnd():Element",
    "CreateShading(sh:Shading):Element",
    "CreateFormObj(form:SDFObj):Element",
    "CreateForm(page:Page, doc:PDFDoc=NULL):Element",
    "CreateTextBegin(font:PDFFont, size:FLOAT=32):Element",
    "CreateTextBegin():Element",
    "CreateTextEnd():Element",
    "CreateTextNewLine():Element",
    "CreateTextNewLine(dx:FLOAT, dy:FLOAT):Element",
    "CreateRect(x:FLOAT, y:FLOAT, width:FLOAT, height:FLOAT):Element",
    "CreateEllipse( cx:FLOAT, cy:FLOAT, rx:FLOAT, ty:FLOAT):Element",
    "CreateUnicodeTextRun(data:STRING):Element",
    "CreateTextRun(data:STRING):Element",
    "CreateTextRun(data:STRING, font:PDFFont, sz:FLOAT):Element",
    "MoveTo(x:FLOAT, y:FLOAT):void",
    "LineTo(x:FLOAT, y:FLOAT):void",
    "CurveTo(cx1:FLOAT, cy1:FLOAT, cx2:FLOAT, cy2:FLOAT, x2:FLOAT, y2:FLOAT):void",
    "ArcTo1(x:FLOAT, y:FLOAT, width:FLOAT, height:FLOAT, start:FLOAT, extent:FLOAT):void",
    "ArcTo2(xr:FLOAT, yr:FLOAT, rx:FLOAT, isLargeArc:BOOL, sweep:BOOL, endX:FLOAT, endY:FLOAT):void",
    "Ellipse(cx:FLOAT, cy:FLOAT, rx:FLOAT, ry:FLOAT):void",
    "Rect(x:FLOAT, y:FLOAT, width:FLOAT, height:FLOAT):void",
    "ClosePath():void",
    "Destroy():void",
    "PathBegin():void",
    "PathEnd():Element",
};

// Path segments use `Forward` because they answer nothing; `PathEnd` uses `Create` because it
// answers an element.
constexpr Handler kHandlers[] = {
    {"Reset", Reset},
    {"CreateImage", CreateImage},
    {"CreateGroupBegin", CreateFirst<VEZ_ElementBuilderCreateGroupBegin>},
    {"CreateGroupEnd", CreateFirst<VEZ_ElementBuilderCreateGroupEnd>},
    {"CreateShading", CreateShading},
    {"CreateFormObj", CreateFormObj},
    {"CreateForm", CreateForm},
    {"CreateTextRun", CreateTextRun},
    {"CreateUnicodeTextRun", CreateUnicodeTextRun},
    {"CreateTextBegin", CreateTextBegin},
    {"CreateTextEnd", Create<VEZ_ElementBuilderCreateTextEnd>},
    {"CreateTextNewLine", CreateTextNewLine},
    {"CreateRect", CreateRect},
    {"CreateEllipse", CreateEllipse},
    {"PathBegin", Forward<VEZ_ElementBuilderPathBegin>},
    {"PathEnd", Create<VEZ_ElementBuilderPathEnd>},
    {"MoveTo", Forward<VEZ_ElementBuilderMoveTo>},
    {"LineTo", Forward<VEZ_ElementBuilderLineTo>},
    {"CurveTo", Forward<VEZ_ElementBuilderCurveTo>},
    {"ArcTo1", Forward<VEZ_ElementBuilderArcTo>},
    {"ArcTo2", Forward<VEZ_ElementBuilderArcTo2>},
    {"Ellipse", Forward<VEZ_ElementBuilderEllipse>},
    {"Rect", Forward<VEZ_ElementBuilderRect>},
    {"Destroy", DestroyHeld<VEZ_ElementBuilder, VEZ_ElementBuilderDestroy>},
    {"ClosePath", Forward<VEZ_ElementBuilderClosePath>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// `TakeOver` pairs the create call with the destroy call. A script's `Destroy` leaves a null
// handle in the cell, so the builder is not destroyed again with its object.
const Class kThisClass = {
    .name = "ElementBuilder",
    .id = ids::kElementBuilder,
    .registration_id = "4764D9AF-233A-4D9D-9B3F-1D28A03240A7",
    .contract = TakeOver<VEZ_ElementBuilder, VEZ_ElementBuilderCreate, VEZ_ElementBuilderDestroy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
