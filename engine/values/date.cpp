// Dates as a PDF writes them, "D:YYYYMMDDHHmmSSOHH'mm'", perhaps attached to a string object of a document.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Turns dates from PDF text into records and back, takes them from the system clock, and writes
// them into strings of a document. DateOf is lenient and leaves ranges unchecked, while DateText
// refuses what IsValid does not pass, so a bad date can be held but not written. VEZ_DateAttach
// reads a string object and keeps its handle in `attached`; VEZ_DateUpdate later writes the date
// to that handle, or to another one given, through ReplaceString.
static_assert(sizeof(VEZ_Date) == 16);

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must lie in 1 to 12, as it indexes the table; IsValid tests it before it calls this.
int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

/// Days since 1970-01-01 of a date of the Gregorian calendar.
long long DaysFromCivil(long long year, int month, int day) {
  // Counts years from March, which puts the leap day at the end of the year: January 1970 belongs
  // to 1969 here.
  year -= month <= 2;
  // Division rounds towards zero, so negative years are shifted to round down: -1 gives -400 / 400
  // = -1, not 0. `of_era` then stays within 0 to 399.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long of_era = year - era * 400;
  // The day within the year from 1 March, counted from 0. March is month 0 and January month 10,
  // so 1 January gives (1530 + 2) / 5 = 306.
  const long long of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
  // 400 years have 146097 days, and 719468 moves the zero from 1 March of year 0 to 1970-01-01.
  // That day itself has era 4, `of_era` 369 and `of_cycle` 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + of_cycle - 719468;
}

// Takes the fields as they stand, without regard to a time zone. The difference between local and
// universal fields of one instant is thus the zone's offset, as VEZ_DateSetCurrentTime uses it.
long long SecondsOf(const std::tm& time) {
  return DaysFromCivil(time.tm_year + 1900LL, time.tm_mon + 1, time.tm_mday) * 86400 + time.tm_hour * 3600LL +
         time.tm_min * 60LL + time.tm_sec;
}

/// Puts `fresh` in place of `old` wherever it stands in `container` or the direct objects within it, and answers
/// in how many places. Runs inside `Mu`.
int ReplaceWithin(fz_context* ctx, pdf_obj* container, pdf_obj* old, pdf_obj* fresh, int depth = 0) {
  // Bounds the recursion: containers nested deeper than this are not searched.
  if (depth > 100) return 0;
  int count = 0;
  const bool dict = pdf_is_dict(ctx, container);
  if (!dict && !pdf_is_array(ctx, container)) return 0;
  const int size = dict ? pdf_dict_len(ctx, container) : pdf_array_len(ctx, container);
  for (int i = 0; i < size; ++i) {
    pdf_obj* item = dict ? pdf_dict_get_val(ctx, container, i) : pdf_array_get(ctx, container, i);
    // Compares pointers, not contents: another string with the same text stays as it is.
    if (item == old) {
      if (dict) {
        // The key exists already, so its value is exchanged and the length that the loop runs to
        // still holds.
        pdf_dict_put(ctx, container, pdf_dict_get_key(ctx, container, i), fresh);
      } else {
        pdf_array_put(ctx, container, i, fresh);
      }
      ++count;
    } else if (!pdf_is_indirect(ctx, item)) {
      count += ReplaceWithin(ctx, item, old, fresh, depth + 1);
    }
  }
  return count;
}

/// Puts `text` where the string `target` stands; the handle names the new string from then on. An indirect string
/// keeps its number. MuPDF cannot change a direct string, so it is replaced in the dictionary or array that holds
/// it: first among those that the document has handed out, else among all.
void ReplaceString(VEZ_Obj target, const std::string& text) {
  Document& document = DocumentOf(target);
  pdf_obj* old = ObjOf(target);
  if (!Mu([&](fz_context* ctx) { return pdf_is_string(ctx, old); })) throw Failure("the object is no string");
  const HeldObj fresh(Mu([&](fz_context* ctx) { return pdf_new_string(ctx, text.data(), text.size()); }));
  // References go by number, so a new object under the old number reaches all of them without a
  // search. The handle needs no rebinding, as it still names the same reference.
  if (Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, old); })) {
    Mu([&](fz_context* ctx) { pdf_update_object(ctx, document.pdf, pdf_to_num(ctx, old), fresh.get()); });
    return;
  }

  // The trailer has no object number, so the pass over the numbers below would miss it.
  std::vector<pdf_obj*> holders{Mu([&](fz_context* ctx) { return pdf_trailer(ctx, document.pdf); })};
  for (const auto* table : {&document.objects, &document.direct_objects}) {
    for (const auto& [key, id] : *table) {
      // The tables may still list ids whose handles are gone; these are passed over.
      if (TheHandles().Contains(id, Kind::kObject)) holders.push_back(Lookup(VEZ_Obj{id}).obj);
    }
  }
  const int replaced = Mu([&](fz_context* ctx) {
    int count = 0;
    // All holders are visited, as the string may stand in more than one. Where one holder lies
    // within another, the second visit no longer finds `old`, so no place counts twice.
    for (pdf_obj* holder : holders) count += ReplaceWithin(ctx, pdf_resolve_indirect(ctx, holder), old, fresh.get());
    // `fz_try` rests on setjmp: a local changed within it and read after an error must be marked
    // so, or its value is undefined.
    fz_var(count);
    // Loading the whole document is costly, so this runs while nothing has been found and ends at
    // the first object that holds the string. Number 0 heads the list of free objects.
    for (int number = 1; !count && number < pdf_xref_len(ctx, document.pdf); ++number) {
      pdf_obj* loaded = nullptr;
      fz_var(loaded);
      fz_try(ctx) { loaded = pdf_load_object(ctx, document.pdf, number); }
      fz_catch(ctx) {}  // A damaged object holds nothing that could be ours.
      if (!loaded) continue;
      // The loaded object must be dropped even if the replacement throws, and the error is then
      // passed on.
      fz_try(ctx) { count += ReplaceWithin(ctx, loaded, old, fresh.get()); }
      fz_always(ctx) { pdf_drop_obj(ctx, loaded); }
      fz_catch(ctx) { fz_rethrow(ctx); }
    }
    return count;
  });
  if (!replaced) throw Failure("the string stands in no dictionary or array of the document");
  Rebind(target, fresh.get());
}

}  // namespace

bool IsValid(const VEZ_Date& date) {
  const auto within = [](int value, int low, int high) { return low <= value && value <= high; };
  // The month comes before DaysIn, which relies on it. The year is unsigned and needs just the
  // upper bound that keeps it to four digits. 2024-02-29 passes and 2023-02-29 does not. A `ut` of
  // 0 stands for a date without a zone.
  return date.year <= 9999 && within(date.month, 1, 12) && within(date.day, 1, DaysIn(date.year, date.month)) &&
         within(date.hour, 0, 23) && within(date.minute, 0, 59) && within(date.second, 0, 59) &&
         (date.ut == 0 || date.ut == '+' || date.ut == '-' || date.ut == 'Z') && within(date.ut_hour, 0, 23) &&
         within(date.ut_minutes, 0, 59);
}

// Needs four digits for the year; what is missing after them takes the lowest value, and what
// cannot be read is ignored. "D:202403" gives 2024-03-01, 00:00:00, with no zone. Ranges are left
// to IsValid: "D:20241399" is read as month 13, day 99.
VEZ_Date DateOf(std::string_view text) {
  std::string_view rest = text;
  if (rest.starts_with("D:")) rest.remove_prefix(2);
  // Takes exactly `count` digits off the front, or fails and leaves both `rest` and `value` alone.
  // The defaults below depend on that.
  const auto digits = [&rest](std::size_t count, int& value) {
    if (rest.size() < count) return false;
    int read = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (rest[i] < '0' || rest[i] > '9') return false;
      read = read * 10 + (rest[i] - '0');
    }
    value = read;
    rest.remove_prefix(count);
    return true;
  };
  int year = 0;
  if (!digits(4, year)) throw Failure("\"" + std::string(text) + "\" is no date");
  int month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // Stops at the first gap: a later component must not be read from digits that belong elsewhere.
  for (int* component : {&month, &day, &hour, &minute, &second}) {
    if (!digits(2, *component)) break;
  }
  VEZ_Date date{static_cast<uint16_t>(year), static_cast<int8_t>(month),  static_cast<int8_t>(day),
                static_cast<int8_t>(hour),   static_cast<int8_t>(minute), static_cast<int8_t>(second)};
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-' || rest[0] == 'Z')) {
    date.ut = rest[0];
    rest.remove_prefix(1);
    int ut_hour = 0, ut_minutes = 0;
    if (digits(2, ut_hour)) {
      // The apostrophe may be absent: "+05'30'" and "+0530" both give 5 and 30. Minutes that are
      // missing stay 0.
      if (rest.starts_with('\'')) rest.remove_prefix(1);
      digits(2, ut_minutes);
    }
    date.ut_hour = static_cast<int8_t>(ut_hour);
    date.ut_minutes = static_cast<int8_t>(ut_minutes);
  }
  return date;
}

std::string DateText(const VEZ_Date& date) {
  // Also bounds the length: with valid fields the text has at most 16 characters and 7 for the
  // zone, which fit in the buffer.
  if (!IsValid(date)) throw Failure("the date is not valid, and has no text");
  char text[32];
  int length = std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d", date.year, date.month, date.day,
                             date.hour, date.minute, date.second);
  if (date.ut == 'Z') {
    // The offset is written as zero, whatever the record holds in `ut_hour` and `ut_minutes`.
    length += std::snprintf(text + length, sizeof text - length, "Z00'00'");
  } else if (date.ut) {
    length +=
        std::snprintf(text + length, sizeof text - length, "%c%02d'%02d'", date.ut, date.ut_hour, date.ut_minutes);
  }
  return std::string(text, length);
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_DateInit(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                        VEZ_Date* out) {
  // The components are kept as they come, cut to their widths: `IsValid` says what they make.
  return Trap(__func__, [&] {
    // The members not named become zero: the date has no zone and is attached to no string,
    // whatever `out` held.
    Need(out, "date") = {static_cast<uint16_t>(year), static_cast<int8_t>(month),  static_cast<int8_t>(day),
                         static_cast<int8_t>(hour),   static_cast<int8_t>(minute), static_cast<int8_t>(second)};
  });
}

// The attachment is copied too, so VEZ_DateUpdate on either date writes to the same string.
VEZ_Status VEZ_DateAssign(VEZ_Date* to, const VEZ_Date* from) {
  return Trap(__func__, [&] { Need(to, "date") = Need(from, "date"); });
}

VEZ_Status VEZ_DateIsValid(const VEZ_Date* date, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = IsValid(Need(date, "date")); });
}

VEZ_Status VEZ_DateGetYear(const VEZ_Date* date, uint16_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").year; });
}

VEZ_Status VEZ_DateGetMonth(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").month; });
}

VEZ_Status VEZ_DateGetDay(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").day; });
}

VEZ_Status VEZ_DateGetHour(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").hour; });
}

VEZ_Status VEZ_DateGetMinute(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").minute; });
}

VEZ_Status VEZ_DateGetSecond(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").second; });
}

// The character as a number: 43 for '+', 45 for '-', 90 for 'Z', or 0 for none.
VEZ_Status VEZ_DateGetUT(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").ut; });
}

// Has no sign of its own; VEZ_DateGetUT tells the direction.
VEZ_Status VEZ_DateGetUTHour(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").ut_hour; });
}

VEZ_Status VEZ_DateGetUTMin(const VEZ_Date* date, int8_t* out) {
  return Trap(__func__, [&] { *out = Need(date, "date").ut_minutes; });
}

VEZ_Status VEZ_DateSetCurrentTime(VEZ_Date* date) {
  return Trap(__func__, [&] {
    VEZ_Date& now = Need(date, "date");
    const std::time_t clock = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // Both share one buffer: each is copied at once.
    const std::tm* read = std::localtime(&clock);
    if (!read) throw Failure("the clock gives no local time");
    const std::tm local = *read;
    read = std::gmtime(&clock);
    if (!read) throw Failure("the clock gives no universal time");
    // Whole dates are subtracted, so a local day that differs from the universal one does no harm.
    // 14:30 against 09:00 gives 19800 / 60 = 330, kept as '+', 5 and 30.
    const long long offset = (SecondsOf(local) - SecondsOf(*read)) / 60;  // In minutes east of UT.
    const long long distance = offset < 0 ? -offset : offset;
    // Written after both clock readings have succeeded, so a failure leaves the date as it was.
    // `attached` is not touched: VEZ_DateUpdate can then put the current time into the same
    // string.
    now.year = static_cast<uint16_t>(local.tm_year + 1900);
    now.month = static_cast<int8_t>(local.tm_mon + 1);
    now.day = static_cast<int8_t>(local.tm_mday);
    now.hour = static_cast<int8_t>(local.tm_hour);
    now.minute = static_cast<int8_t>(local.tm_min);
    now.second = static_cast<int8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // No leap second in a PDF.
    now.ut = offset > 0 ? '+' : offset < 0 ? '-' : 'Z';
    now.ut_hour = static_cast<int8_t>(distance / 60);
    now.ut_minutes = static_cast<int8_t>(distance % 60);
  });
}

VEZ_Status VEZ_DateAttach(VEZ_Date* date, VEZ_Obj string) {
  return Trap(__func__, [&] {
    VEZ_Date& attached = Need(date, "date");
    if (!string.id) throw Failure("there is no string to attach to");
    pdf_obj* obj = ObjOf(string);
    const char* text =
        Mu([&](fz_context* ctx) { return pdf_is_string(ctx, obj) ? pdf_to_text_string(ctx, obj) : nullptr; });
    if (!text) throw Failure("the object is no string");
    // Read into a record of its own: if the text is no date, the caller's date and its earlier
    // attachment remain.
    VEZ_Date read = DateOf(text);
    read.attached = string;
    attached = read;
  });
}

VEZ_Status VEZ_DateUpdate(VEZ_Date* date, VEZ_Obj string, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    VEZ_Date& written = Need(date, "date");
    // A string given here goes before the attached one, and does not become attached. With
    // neither, nothing is written and `out` is 0, which is no failure; the date is then not
    // checked either.
    const VEZ_Obj target = string.id ? string : written.attached;
    if (target.id) ReplaceString(target, DateText(written));
    *out = target.id != 0;
  });
}

}  // extern "C"
