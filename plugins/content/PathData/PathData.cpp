// The geometry of a path element as a plain value: its operators and the flat list of their coordinates. It calls
// no library: `Element` fills one when `PathData` is read, and reads one back in `SetPathData`.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/content/path_data.h"

namespace quire::plugins {
namespace {

using namespace frame;

PathDataValue& This(const Call& call) { return call.wrapped<PathDataValue>(); }

void Result(const Call& call, moa::Value value) {
  call.utils().ValueRelease(&call.result());
  call.result() = value;
}

/// A new host list of `values`, each made by `make`.
template <typename T, typename Make>
void AnswerList(const Call& call, const std::vector<T>& values, Make make) {
  const MoaUtils& utils = call.utils();
  moa::Value list{};
  utils.ListNew(&list);
  Result(call, list);
  for (const T value : values) {
    moa::Value item{};
    make(utils, value, &item);
    utils.ListAppend(list, item);
    utils.ValueRelease(&item);
  }
}

/// Argument 1's items, each as `read` takes it (0 where it cannot); none when it is no list.
template <typename T, typename Read>
std::vector<T> ReadList(const Call& call, Read read) {
  std::vector<T> values;
  if (!call.Is(1, moa::ValueType::kList)) return values;
  const MoaUtils& utils = call.utils();
  const std::int32_t count = utils.ListCount(call.argument(1));
  values.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (std::int32_t i = 1; i <= count; ++i) {
    moa::Value item{};
    utils.ListGetAt(call.argument(1), i, &item);
    values.push_back(read(utils, item));
    utils.ValueRelease(&item);
  }
  return values;
}

void GetOperators(Call& call) {
  AnswerList(call, This(call).operators,
             [](const MoaUtils& utils, std::uint8_t op, moa::Value* item) { utils.IntegerToValue(op, item); });
}

void GetPoints(Call& call) {
  AnswerList(call, This(call).points,
             [](const MoaUtils& utils, double point, moa::Value* item) { utils.FloatToValue(point, item); });
}

/// Each kept to its low 8 bits: 258 is 2, -1 is 255.
void SetOperators(Call& call) {
  This(call).operators = ReadList<std::uint8_t>(call, [](const MoaUtils& utils, const moa::Value& item) {
    moa::Integer integer = 0;
    if (utils.ValueToInteger(item, &integer) != moa::kOk) integer = 0;
    return static_cast<std::uint8_t>(integer & 0xFF);
  });
}

void SetPoints(Call& call) {
  This(call).points = ReadList<double>(call, [](const MoaUtils& utils, const moa::Value& item) {
    double number = 0;
    if (utils.ValueToFloat(item, &number) != moa::kOk) number = 0;
    return number;
  });
}

void IsDefined(Call& call) { call.AnswerBool(This(call).defined); }

constexpr const char* kInterface[] = {
    "PathData",
    "+Points:LIST<FLOAT>",
    "+Operators:LIST<INT>",
    "-IsDefined:bool",
    "-e_moveto:PathSegmentType",
    "-e_lineto:PathSegmentType",
    "-e_cubicto:PathSegmentType",
    "-e_conicto:PathSegmentType",
    "-e_rect:PathSegmentType",
    "-e_closepath:PathSegmentType",
};

constexpr Property kProperties[] = {
    {"IsDefined", IsDefined},
    {"Points", ViaHandler("GetPoints")},
    {"Operators", ViaHandler("GetOperators")},
    {"e_moveto", Constant(VEZ_e_moveto)},
    {"e_lineto", Constant(VEZ_e_lineto)},
    {"e_cubicto", Constant(VEZ_e_cubicto)},
    {"e_conicto", Constant(VEZ_e_conicto)},
    {"e_rect", Constant(VEZ_e_rect)},
    {"e_closepath", Constant(VEZ_e_closepath)},
};

constexpr Assignment kAssignments[] = {
    {"Points", "SetPoints"},
    {"Operators", "SetOperators"},
};

constexpr Handler kHandlers[] = {
    {"GetOperators", GetOperators},
    {"SetOperators", SetOperators},
    {"GetPoints", GetPoints},
    {"SetPoints", SetPoints},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PathData",
    .id = ids::kPathData,
    .registration_id = "11664E41-9424-4C15-B6A9-F65F318157F0",
    .contract = Copy<PathDataValue>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
