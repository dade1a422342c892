// A date, perhaps attached to a string object of a document. Its `SetData` copies, attachment included.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDefault(VEZ_Date& date) { vez::Do(VEZ_DateInit, 2008, 1, 1, 0, 0, 0, &date); }

/// The first form that fits: a string object to attach to, a date to copy, six components; else the default. The
/// library reads the date before the new object is asked for.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    VEZ_Date date{};
    vez::Do(VEZ_DateAttach, &date, call.HandleAt<VEZ_Obj>(1));
    return call.Hand(ids::kPDFDate, &date);
  }
  if (call.IsA(1, ids::kPDFDate)) return call.Hand(ids::kPDFDate, call.Pointer(1));
  if (call.count() == 6) {
    // As they come: the library says what a month of 13 makes.
    const VEZ_Date date = vez::Ask(VEZ_DateInit, call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4),
                                   call.Integer(5), call.Integer(6));
    return call.Hand(ids::kPDFDate, &date);
  }
  call.HandNew(ids::kPDFDate);
}

/// Writes to the given object, or to the attached one when there is none.
void Update(Call& call) {
  call.AnswerBool(vez::Ask(VEZ_DateUpdate, &call.wrapped<VEZ_Date>(), call.OptionalHandleAt<VEZ_Obj>(1)));
}

constexpr const char* kInterface[] = {
    "PDFDate",
    "New():PDFDate",
    "New(obj:SDFObj):PDFDate",
    "New(c:PDFDate):PDFDate",
    "New(year:int, month:int, day:int, hour:int, minute:int, second:int):PDFDate",
    "SetCurrentTime():void",
    "Attach(obj:SDFObj):void",
    "Update(obj:SDFObj=NULL):bool",
    "-IsValid:bool",
    "-Year:int",
    "-Month:int",
    "-Day:int",
    "-Hour:int",
    "-Minute:int",
    "-Second:int",
    "-UT:int",
    "-UTHour:int",
    "-UTMin:int",
};

// The components are the library's 8-bit numbers, answered with their signs.
constexpr Property kProperties[] = {
    {"IsValid", Get<VEZ_DateIsValid>},  {"Year", Get<VEZ_DateGetYear>}, {"Month", Get<VEZ_DateGetMonth>},
    {"Day", Get<VEZ_DateGetDay>},       {"Hour", Get<VEZ_DateGetHour>}, {"Minute", Get<VEZ_DateGetMinute>},
    {"Second", Get<VEZ_DateGetSecond>}, {"UT", Get<VEZ_DateGetUT>},     {"UTHour", Get<VEZ_DateGetUTHour>},
    {"UTMin", Get<VEZ_DateGetUTMin>},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetCurrentTime", Forward<VEZ_DateSetCurrentTime>},
    {"Attach", Forward<VEZ_DateAttach>},
    {"Update", Update},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFDate",
    .id = ids::kPDFDate,
    .registration_id = "AD37E9B3-AC81-490F-8067-5BC66411C83E",
    .contract = Copy<VEZ_Date, MakeDefault, VEZ_DateAssign>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
