// Members that are one library call each, declared by the call alone: the call's C signature says how each
// argument is read and what its answer becomes.
//
//   {"Rotation", Get<VEZ_PageGetRotation>},                // the page in this object's cell, answered as an integer
//   {"GetPageWidth", Forward<VEZ_PageGetPageWidth, 1>},    // argument 1 the box, 1 when missing
//
// The first parameter is this object's wrapped object: a handle in its cell, or the address of its record. The
// others are the script's arguments in order; a last parameter that points to something writable receives the
// answer. Defaults are given in order for the leading arguments; the rest default to zero.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "frame/call.h"
#include "frame/ids.h"
#include "vez/vez.hpp"

namespace quire::plugins {

using frame::Call;

/// The pieces of a table, joined in their order.
template <typename T, std::size_t... n>
constexpr std::array<T, (n + ...)> Join(const std::array<T, n>&... pieces) {
  return std::apply([](const auto&... items) { return std::array<T, (n + ...)>{items...}; }, std::tuple_cat(pieces...));
}

/// The class whose objects hold a record of type `T`, which an argument of that type must be.
template <typename T>
struct RecordClass;
template <>
struct RecordClass<VEZ_Rect> : std::integral_constant<const moa::Id*, &ids::kPDFRect> {};
template <>
struct RecordClass<VEZ_Matrix2D> : std::integral_constant<const moa::Id*, &ids::kPDFMatrix2D> {};
template <>
struct RecordClass<VEZ_QuadPoint> : std::integral_constant<const moa::Id*, &ids::kQuadPoint> {};
template <>
struct RecordClass<VEZ_ColorPt> : std::integral_constant<const moa::Id*, &ids::kColorPt> {};
template <>
struct RecordClass<VEZ_Date> : std::integral_constant<const moa::Id*, &ids::kPDFDate> {};
template <>
struct RecordClass<VEZ_Field> : std::integral_constant<const moa::Id*, &ids::kField> {};

/// The record of argument `n`, which must be an object of its class.
template <typename T>
const T& Record(const Call& call, int n) {
  return *static_cast<const T*>(call.Pointer(n, *RecordClass<T>::value));
}

/// The classes that we know: the suite's and the outside ones.
// clang-format off
inline constexpr const moa::Id* kKnownClasses[] = {
    &ids::kASCII85Encode, &ids::kAction, &ids::kAnnot, &ids::kAnnotCircle, &ids::kAnnotLink, &ids::kAnnotMarkup,
    &ids::kAnnotMovie, &ids::kAnnotPopup, &ids::kAnnotSquare, &ids::kAnnotTextMarkup, &ids::kAnnotWatermark,
    &ids::kBookmark, &ids::kCharIterator, &ids::kColorPt, &ids::kContentReplacer, &ids::kConvert, &ids::kDestination,
    &ids::kElement, &ids::kElementBuilder, &ids::kElementReader, &ids::kElementWriter, &ids::kFDFDoc, &ids::kFDFField,
    &ids::kFDFFieldIterator, &ids::kField, &ids::kFieldIterator, &ids::kFile, &ids::kFileSpec, &ids::kFilter,
    &ids::kFilterReader, &ids::kFilterWriter, &ids::kFlateEncode, &ids::kHTML2PDF, &ids::kHighlights,
    &ids::kImageSettings, &ids::kMemoryFilter, &ids::kMonoImageSettings, &ids::kObjSet, &ids::kOptimizerSettings,
    &ids::kPDFBitmapInfo, &ids::kPDFColorSpace, &ids::kPDFDC, &ids::kPDFDCEX, &ids::kPDFDate, &ids::kPDFDocInfo,
    &ids::kPDFDocViewPrefs, &ids::kPDFDraw, &ids::kPDFEngine, &ids::kPDFFont, &ids::kPDFImage, &ids::kPDFImage2RGB,
    &ids::kPDFImage2RGBA, &ids::kPDFLine, &ids::kPDFMatrix2D, &ids::kPDFPrint, &ids::kPDFPrinter,
    &ids::kPDFPrinterMode, &ids::kPDFRasterizer, &ids::kPDFStyle, &ids::kPDFWord, &ids::kPage, &ids::kPageIterator,
    &ids::kPageLabel, &ids::kPageSet, &ids::kPathData, &ids::kPatternColor, &ids::kQuadPoint, &ids::kSDFDoc,
    &ids::kSearchResult, &ids::kSecurityHandler, &ids::kShading, &ids::kStamper, &ids::kStdFile, &ids::kTOCSettings,
    &ids::kTextExtractor, &ids::kTextSearch, &ids::kWebPageSettings, &ids::kWebProxy, &ids::kSDFObj, &ids::kPDFDoc,
    &ids::kPDFBorderStyle, &ids::kGUID, &ids::kGState, &ids::kGSChangesIterator, &ids::kVEZ_FDFDoc, &ids::kHDC,
    &ids::kCharData, &ids::kFILE, &ids::kLOGFONT, &ids::kOCGContext, &ids::kTextSettings, &ids::kPDFRect,
    &ids::kPDFPoint, &ids::kSVGOutputOptions, &ids::kXPSOutputOptions, &ids::kXODOutputOptions};
// clang-format on

/// Whether argument `n` is an object of a class that we know, other than `wanted`: its `Pointer` then leads to no
/// record of `wanted`'s (often a smaller one), so that reading it as one would read out of bounds. Where the wanted
/// record has no class of the suite (a point, a LOGFONT, pixel bytes), such an object is refused, and one of a class
/// that we do not know is taken at its word.
inline bool IsOtherKnown(const Call& call, int n, const moa::Id& wanted) {
  const moa::Id* found = call.ClassOf(n);
  return found && *found != wanted &&
         std::ranges::any_of(kKnownClasses, [found](const moa::Id* id) { return *id == *found; });
}

/// Argument `n` as a point: an outside point, whose `Pointer` leads to its x and y, serves, and so does a rectangle,
/// by its first corner.
inline VEZ_Point PointAt(const Call& call, int n) {
  if (call.IsA(n, ids::kPDFRect)) {
    const auto& rect = *static_cast<const VEZ_Rect*>(call.Pointer(n));
    return {vez::Ask(VEZ_RectGetX1, &rect), vez::Ask(VEZ_RectGetY1, &rect)};
  }
  if (IsOtherKnown(call, n, ids::kPDFPoint)) Call::Refuse();
  return *static_cast<const VEZ_Point*>(call.Pointer(n));
}

template <typename T>
concept Handle = requires(T handle) {
  { handle.id } -> std::same_as<uint32_t&>;
}
&&sizeof(T) == 4;

namespace binding {

/// Gives back what `value` holds: a handle by value, a record by address.
template <auto destroy, typename T>
void Destroy(T& value) {
  if constexpr (Handle<T>) {
    destroy(value);
  } else {
    destroy(&value);
  }
}

}  // namespace binding

/// A text as the library takes it: up to its first NUL.
inline vez::UString UpToNul(std::u16string_view text) { return vez::UString(text.substr(0, text.find(u'\0'))); }

/// Argument `n` as a name to pass on (a file, a printer, a job): its text up to its first NUL, and the empty text
/// for anything but a string.
inline vez::UString TextAt(const Call& call, int n) {
  return UpToNul(call.Is(n, moa::ValueType::kString) ? call.Wide(n) : std::u16string());
}

/// How argument `n` is read as a parameter of type `T`: what `Read` answers holds it for the length of the call.
template <typename T>
struct Parameter;

template <typename T>
requires std::is_integral_v<T>
struct Parameter<T> {
  static T Read(const Call& call, int n, auto fallback) {
    if constexpr (std::is_same_v<T, VEZ_Bool>) {
      return call.Flag(n, fallback != 0);
    } else {
      return static_cast<T>(call.Integer(n, static_cast<std::int32_t>(fallback)));
    }
  }
  static T Pass(T value) { return value; }
};

template <>
struct Parameter<double> {
  static double Read(const Call& call, int n, auto fallback) { return call.Number(n, fallback); }
  static double Pass(double value) { return value; }
};

template <>
struct Parameter<const char*> {
  static std::string Read(const Call& call, int n, auto) { return call.Narrow(n); }
  static const char* Pass(const std::string& text) { return text.c_str(); }
};

template <>
struct Parameter<VEZ_UString> {
  static vez::UString Read(const Call& call, int n, auto) { return UpToNul(call.Wide(n)); }
  static VEZ_UString Pass(const vez::UString& text) { return text.get(); }
};

template <Handle T>
struct Parameter<T> {
  static T Read(const Call& call, int n, auto) { return call.HandleAt<T>(n); }
  static T Pass(T handle) { return handle; }
};

template <typename T>
struct Parameter<const T*> {
  static const T* Read(const Call& call, int n, auto) { return &Record<T>(call, n); }
  static const T* Pass(const T* record) { return record; }
};

/// A point: read by `PointAt`, and held for the length of the call.
template <>
struct Parameter<const VEZ_Point*> {
  static VEZ_Point Read(const Call& call, int n, auto) { return PointAt(call, n); }
  static const VEZ_Point* Pass(const VEZ_Point& point) { return &point; }
};

/// How the library's answer of type `T` becomes the result.
template <typename T>
struct Answer;

template <typename T>
requires std::is_integral_v<T>
struct Answer<T> {
  static void Give(const Call& call, T value) {
    if constexpr (std::is_same_v<T, VEZ_Bool>) {
      call.AnswerBool(value != 0);
    } else {
      call.Answer(static_cast<std::int64_t>(value));
    }
  }
};

template <>
struct Answer<double> {
  static void Give(const Call& call, double value) { call.Answer(value); }
};

template <>
struct Answer<VEZ_UString> {
  static void Give(const Call& call, VEZ_UString value) { call.AnswerWide(vez::UString::Adopt(value).view()); }
};

/// Answers of these types are new objects of the class that holds them; `Dispose` gives back the temporary
/// after the object has copied it.
template <const moa::Id& id, auto dispose = nullptr>
struct ObjectAnswer {
  static constexpr const moa::Id& kClass = id;
  template <typename T>
  static void Dispose(T& value) {
    if constexpr (!std::is_same_v<decltype(dispose), std::nullptr_t>) binding::Destroy<dispose>(value);
  }
};

template <>
struct Answer<VEZ_Obj> : ObjectAnswer<ids::kSDFObj> {};
template <>
struct Answer<VEZ_Rect> : ObjectAnswer<ids::kPDFRect> {};
template <>
struct Answer<VEZ_Matrix2D> : ObjectAnswer<ids::kPDFMatrix2D> {};
template <>
struct Answer<VEZ_Date> : ObjectAnswer<ids::kPDFDate> {};
template <>
struct Answer<VEZ_Page> : ObjectAnswer<ids::kPage> {};
template <>
struct Answer<VEZ_Annot> : ObjectAnswer<ids::kAnnot> {};
template <>
struct Answer<VEZ_ColorPt> : ObjectAnswer<ids::kColorPt, VEZ_ColorPtDestroy> {};
template <>
struct Answer<VEZ_BorderStyle> : ObjectAnswer<ids::kPDFBorderStyle, VEZ_AnnotBorderStyleDestroy> {};
template <>
struct Answer<VEZ_QuadPoint> : ObjectAnswer<ids::kQuadPoint> {};
template <>
struct Answer<VEZ_Action> : ObjectAnswer<ids::kAction> {};
template <>
struct Answer<VEZ_Destination> : ObjectAnswer<ids::kDestination> {};
template <>
struct Answer<VEZ_Bookmark> : ObjectAnswer<ids::kBookmark> {};
template <>
struct Answer<VEZ_FileSpec> : ObjectAnswer<ids::kFileSpec> {};
template <>
struct Answer<VEZ_FDFField> : ObjectAnswer<ids::kFDFField> {};
template <>
struct Answer<VEZ_TextLine> : ObjectAnswer<ids::kPDFLine> {};
template <>
struct Answer<VEZ_TextWord> : ObjectAnswer<ids::kPDFWord> {};
template <>
struct Answer<VEZ_TextStyle> : ObjectAnswer<ids::kPDFStyle> {};
template <>
struct Answer<VEZ_ColorSpace> : ObjectAnswer<ids::kPDFColorSpace, VEZ_ColorSpaceDestroy> {};
template <>
struct Answer<VEZ_Shading> : ObjectAnswer<ids::kShading, VEZ_ShadingDestroy> {};
template <>
struct Answer<VEZ_PatternColor> : ObjectAnswer<ids::kPatternColor, VEZ_PatternColorDestroy> {};
template <>
struct Answer<VEZ_Image> : ObjectAnswer<ids::kPDFImage> {};

template <typename T>
concept ObjectType = requires {
  Answer<T>::kClass;
};

namespace binding {

/// How a call's parameters divide: `kSelf` leading ones are the object's own (1 for a member, 0 for a library-wide
/// call), then the script's arguments, then perhaps the answer.
template <typename Function, std::size_t kSelf>
struct Signature;

template <typename... P, std::size_t kSelf>
struct Signature<VEZ_Status (*)(P...), kSelf> {
  using Parameters = std::tuple<P..., void>;  // The `void` keeps `Last` well-formed for a call without parameters.
  static constexpr std::size_t kCount = sizeof...(P);
  using Last = std::tuple_element_t<kCount == 0 ? 0 : kCount - 1, Parameters>;
  /// Whether the last parameter receives an answer: a writable pointer that is not the object's own.
  static constexpr bool kAnswers =
      kCount > kSelf&& std::is_pointer_v<Last> && !std::is_const_v<std::remove_pointer_t<Last>>;
  static constexpr std::size_t kInputs = kCount - kSelf - (kAnswers ? 1 : 0);
  using Answer = std::remove_pointer_t<Last>;
  template <std::size_t i>
  using Input = std::tuple_element_t<kSelf + i, Parameters>;
};

/// This object's wrapped object as the first parameter: the handle in its cell, or its record's address.
template <typename Self>
Self Wrapped(const Call& call) {
  if constexpr (std::is_pointer_v<Self>) {
    return &call.wrapped<std::remove_const_t<std::remove_pointer_t<Self>>>();
  } else {
    return call.wrapped<Self>();
  }
}

template <std::size_t i, auto... defaults>
constexpr auto DefaultAt() {
  if constexpr (i < sizeof...(defaults)) {
    return std::get<i>(std::tuple(defaults...));
  } else {
    return 0;
  }
}

template <typename T>
void Give(const Call& call, T answer) {
  if constexpr (ObjectType<T>) {
    call.Hand(Answer<T>::kClass, &answer);
    Answer<T>::Dispose(answer);
  } else {
    Answer<T>::Give(call, answer);
  }
}

/// Reads the inputs, makes the call (on this object's wrapped object when `kSelf` is 1), and answers what it
/// answers, if anything.
template <auto function, std::size_t kSelf, auto... defaults, std::size_t... i>
auto Invoke(const Call& call, std::index_sequence<i...>) {
  using S = Signature<decltype(function), kSelf>;
  auto inputs =
      std::make_tuple(Parameter<typename S::template Input<i>>::Read(call, i + 1, DefaultAt<i, defaults...>())...);
  const auto make = [&](auto... answer) {
    if constexpr (kSelf == 1) {
      using Self = std::tuple_element_t<0, typename S::Parameters>;
      return function(Wrapped<Self>(call), Parameter<typename S::template Input<i>>::Pass(std::get<i>(inputs))...,
                      answer...);
    } else {
      return function(Parameter<typename S::template Input<i>>::Pass(std::get<i>(inputs))..., answer...);
    }
  };
  if constexpr (S::kAnswers) {
    typename S::Answer answer{};
    vez::Check(make(&answer));
    return answer;
  } else {
    vez::Check(make());
  }
}

/// Makes the call and gives its answer, if any, as the result.
template <auto function, std::size_t kSelf, auto... defaults>
void Run(Call& call) {
  using S = Signature<decltype(function), kSelf>;
  static_assert(sizeof...(defaults) <= S::kInputs, "more defaults than arguments");
  if constexpr (S::kAnswers) {
    Give(call, Invoke<function, kSelf, defaults...>(call, std::make_index_sequence<S::kInputs>()));
  } else {
    Invoke<function, kSelf, defaults...>(call, std::make_index_sequence<S::kInputs>());
  }
}

}  // namespace binding

/// A handler of one library call: the call is made first, and its answer, if any, is the result.
template <auto function, auto... defaults>
void Forward(Call& call) {
  binding::Run<function, 1, defaults...>(call);
}

/// A member of one library-wide call, which takes no object: the script's arguments are all its parameters.
template <auto function, auto... defaults>
void Library(Call& call) {
  binding::Run<function, 0, defaults...>(call);
}

/// A property of one library call that takes only this object's wrapped object. An object answer is made before
/// the library is asked, as properties make them.
template <auto function>
void Get(Call& call) {
  using S = binding::Signature<decltype(function), 1>;
  static_assert(S::kAnswers && S::kInputs == 0, "a property's call takes the object and answers");
  using T = typename S::Answer;
  if constexpr (ObjectType<T>) {
    T answer{};
    call.HandMade(Answer<T>::kClass, [&] {
      answer = binding::Invoke<function, 1>(call, std::index_sequence<>());
      return &answer;
    });
    Answer<T>::Dispose(answer);
  } else {
    binding::Give(call, binding::Invoke<function, 1>(call, std::index_sequence<>()));
  }
}

/// A new object of class `id`, of the take-over contract, that owns `handle`. The handle is destroyed when no
/// object took it, also when handing it over fails.
template <auto destroy, Handle T>
void HandOver(const Call& call, const moa::Id& id, T handle) {
  struct Offered {
    T handle;
    bool taken = false;
    ~Offered() {
      if (!taken) destroy(handle);
    }
  } offered{handle};
  offered.taken = call.Offer(id, &offered.handle);
}

/// A new object of class `id`, of the copy contract, that copies `made`: a handle, or a record such as a field. What
/// `made` holds is given back afterwards whatever happens, also when handing it over fails.
template <auto destroy, typename T>
void HandCopy(const Call& call, const moa::Id& id, T made) {
  struct Temporary {
    T value;
    ~Temporary() { binding::Destroy<destroy>(value); }
  } temporary{made};
  call.Hand(id, &temporary.value);
}

/// `Destroy` of a class whose cell holds a handle that it owns: ends the library object early. The cell then holds
/// the null handle, which later members pass on as they find it and the destructor leaves alone.
template <typename T, auto destroy>
void DestroyHeld(Call& call) {
  T& cell = call.wrapped<T>();
  destroy(cell);
  cell = {};
}

}  // namespace quire::plugins
