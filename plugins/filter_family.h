// What the filter classes share: the pair {filter handle, owner flag} that each object holds and that the classes
// hand one another by address, its two contracts, and the members that every filter class has.
//
// A filter has one owner at most: a pair whose flag is set, or the chain that it is attached to. The flag moves
// and is never copied. A pair without the flag only names a filter that someone else owns; when that owner lets the
// filter go, the handle goes stale and every member of the pair fails by itself.
//
//   .contract = filters::HandOver(),   // Filter, StdFile: `SetData` takes the giver's flag
//   .contract = filters::Adopt(),      // MemoryFilter and the encoders: `SetData` keeps the pair of their own `New`
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins::filters {

using frame::Call;
using frame::ScriptObject;

struct Pair {
  VEZ_Filter filter;
  bool owner;
};
static_assert(offsetof(Pair, filter) == 0, "another class reads the handle as the first word of a pair");

/// The classes whose objects hold a pair, in the order in which a reader's `New` tests them.
inline constexpr const moa::Id* kFamily[] = {
    &ids::kFilter,       &ids::kStdFile,      &ids::kASCII85Encode, &ids::kFlateEncode,
    &ids::kMemoryFilter, &ids::kPDFImage2RGB, &ids::kPDFImage2RGBA,
};

inline bool IsFamily(const Call& call, int n) {
  for (const moa::Id* id : kFamily) {
    if (call.IsA(n, *id)) return true;
  }
  return false;
}

/// The pair of argument `n`, which must be an object of the family.
inline Pair& PairAt(const Call& call, int n) {
  if (!IsFamily(call, n)) Call::Refuse();
  return *static_cast<Pair*>(call.Pointer(n));
}

inline Pair& Own(const Call& call) { return call.wrapped<Pair>(); }

/// A pair with the handle of `from`, and its flag if it had it.
inline Pair HandOverFrom(Pair& from) { return {from.filter, std::exchange(from.owner, false)}; }

/// Destroys the filter if the pair owns it; the pair then holds none.
inline void Release(Pair& pair) {
  if (pair.owner && pair.filter.id) VEZ_FilterDestroy(pair.filter);
  pair.filter = {};
}

namespace contract {

inline void Free(ScriptObject& object) {
  if (!object.wrapped) return;
  auto* pair = static_cast<Pair*>(object.wrapped);
  Release(*pair);
  delete pair;
  object.wrapped = nullptr;
}

inline moa::Result TakeFlag(ScriptObject& object, void* data) {
  if (!data) return moa::kFailed;
  auto* fresh = new (std::nothrow) Pair{};
  if (!fresh) return moa::kOutOfMemory;
  *fresh = HandOverFrom(*static_cast<Pair*>(data));
  Free(object);
  object.wrapped = fresh;
  return moa::kOk;
}

inline moa::Result Keep(ScriptObject& object, void* data) {
  Free(object);
  object.wrapped = data;
  return moa::kOk;
}

inline void MakeEmpty(ScriptObject& object) { object.wrapped = new (std::nothrow) Pair{{}, true}; }

}  // namespace contract

/// `SetData` takes over the owner flag of the pair that it is given. `Filter` starts with an empty pair that
/// would own what it got; the other classes start with none.
constexpr frame::Contract HandOver(bool starts_empty = false) {
  return {.construct = starts_empty ? contract::MakeEmpty : nullptr,
          .destroy = contract::Free,
          .set_data = contract::TakeFlag};
}

/// `SetData` keeps the very pair that it is given: only the class's own `New` hands one, just allocated.
constexpr frame::Contract Adopt() { return {.destroy = contract::Free, .set_data = contract::Keep}; }

/// A new `Filter` object over `filter`, which owns it when `owner` is set; when the host makes none, an owned
/// filter is destroyed.
inline void HandFilter(const Call& call, VEZ_Filter filter, bool owner) {
  Pair made{filter, owner};
  call.Hand(ids::kFilter, &made);
  Release(made);
}

/// A new object of class `id` that keeps `pair`, just allocated with the filter that `create` made; when no object
/// kept it, the filter is destroyed.
inline void HandAdopted(const Call& call, const moa::Id& id, Pair* pair) {
  if (call.Offer(id, pair)) return;
  Release(*pair);
  delete pair;
}

/// A new object of an adopting class over the filter that `create(arguments..., out)` makes.
template <typename... Parameters, typename... Arguments>
void NewAdopted(const Call& call, const moa::Id& id, VEZ_Status (*create)(Parameters...), Arguments... arguments) {
  auto* pair = new Pair{{}, true};
  if (const VEZ_Status status = create(arguments..., &pair->filter)) {
    delete pair;
    vez::Check(status);
  }
  HandAdopted(call, id, pair);
}

/// An encoder's `New`: the input's flag goes to the encoder's chain only once the encoder exists.
template <auto create, const moa::Id& id, std::int32_t default_second>
void NewEncoder(Call& call) {
  Pair& input = PairAt(call, 1);
  const std::int32_t second = call.Integer(2, default_second);
  const std::int32_t buffer_size = call.Integer(3, 256);
  Pair given = HandOverFrom(input);
  try {
    NewAdopted(call, id, create, given.filter, second, buffer_size);
  } catch (...) {
    input.owner = given.owner;  // Nothing took the filter over: its owner keeps it.
    throw;
  }
}

// The members that every filter class has.

inline void View(Call& call, VEZ_Status (*ask)(VEZ_Filter, VEZ_Filter*)) {
  HandFilter(call, vez::Ask(ask, Own(call).filter), false);
}
inline void AttachedFilter(Call& call) { View(call, VEZ_FilterGetAttachedFilter); }
inline void SourceFilter(Call& call) { View(call, VEZ_FilterGetSourceFilter); }
inline void CreateInputIterator(Call& call) {
  HandFilter(call, vez::Ask(VEZ_FilterCreateInputIterator, Own(call).filter), true);
}
inline void ReleaseAttachedFilter(Call& call) {
  HandFilter(call, vez::Ask(VEZ_FilterReleaseAttachedFilter, Own(call).filter), true);
}

template <auto ask>
void Text(Call& call) {
  const char* text = vez::Ask(ask, Own(call).filter);
  call.AnswerNarrow(text ? text : "");
}

inline void Destroy(Call& call) { Release(Own(call)); }

/// Hands the argument's filter to this one's chain; when the library refuses, the argument keeps its flag.
inline void AttachFilter(Call& call) {
  Pair& given = PairAt(call, 1);
  const VEZ_Filter self = Own(call).filter;
  const Pair moved = HandOverFrom(given);
  if (const VEZ_Status status = VEZ_FilterAttachFilter(self, moved.filter)) {
    given.owner = moved.owner;
    vez::Check(status);
  }
}

inline void GetFilterReader(Call& call) { call.Hand(ids::kFilterReader, &Own(call)); }
inline void GetFilterWriter(Call& call) { call.Hand(ids::kFilterWriter, &Own(call)); }
/// The new `Filter` object takes this object's flag; this one keeps the handle.
inline void GetFilter(Call& call) { call.Hand(ids::kFilter, &Own(call)); }

/// The build-over contract of readers and writers: a cell holding a cursor over the filter of the pair that
/// `SetData` is given (none for address 0), which the pair keeps. A new object's cursor is over no filter.
template <typename Cursor, auto create, auto destroy>
constexpr frame::Contract BuildOver() {
  return {
      .construct =
          [](ScriptObject& object) {
            auto* cell = new (std::nothrow) Cursor{};
            if (cell && create(VEZ_Filter{}, cell) != 0) {
              delete cell;
              cell = nullptr;
            }
            object.wrapped = cell;
          },
      .destroy =
          [](ScriptObject& object) {
            auto* cell = static_cast<Cursor*>(object.wrapped);
            if (!cell) return;
            destroy(*cell);
            delete cell;
            object.wrapped = nullptr;
          },
      .set_data =
          [](ScriptObject& object, void* data) {
            const VEZ_Filter filter = data ? static_cast<const Pair*>(data)->filter : VEZ_Filter{};
            auto* fresh = new (std::nothrow) Cursor{};
            if (!fresh) return moa::kOutOfMemory;
            if (create(filter, fresh) != 0) {
              delete fresh;
              return moa::kFailed;
            }
            if (auto* old = static_cast<Cursor*>(object.wrapped)) {
              destroy(*old);
              delete old;
            }
            object.wrapped = fresh;
            return moa::kOk;
          },
  };
}

/// The filter that a cursor works on, as a `Filter` object that does not own it.
template <typename Cursor, auto ask>
void CursorFilter(Call& call) {
  HandFilter(call, vez::Ask(ask, call.wrapped<Cursor>()), false);
}

/// Attaches a cursor to the filter of argument 1, which must be an object of the family: the record of any other
/// class is no pair, and is refused with the cursor unchanged. The pair's owner flag stays as it was.
template <typename Cursor, auto attach>
void AttachCursor(Call& call) {
  vez::Do(attach, call.wrapped<Cursor>(), PairAt(call, 1).filter);
}

// The tables of the adopting classes. `MemoryFilter` adds a property and a handler of its own, so it writes its own.

inline constexpr frame::Property kAdoptingProperties[] = {
    {"FilterReader", frame::ViaHandler("GetFilterReader")},
    {"FilterWriter", frame::ViaHandler("GetFilterWriter")},
    {"Filter", frame::ViaHandler("GetFilter")},
    {"AttachedFilter", AttachedFilter},
    {"SourceFilter", SourceFilter},
    {"Name", Text<VEZ_FilterGetName>},
    {"DecodeName", Text<VEZ_FilterGetDecodeName>},
    {"Size", Get<VEZ_FilterSize>},
    {"Count", Get<VEZ_FilterCount>},
    {"CanSeek", Get<VEZ_FilterCanSeek>},
    {"IsInputFilter", Get<VEZ_FilterIsInputFilter>},
    {"Tell", Get<VEZ_FilterTell>},
    {"FilePath", Get<VEZ_FilterGetFilePath>},
    {"e_begin", frame::Constant(VEZ_e_begin)},
    {"e_end", frame::Constant(VEZ_e_end)},
    {"e_cur", frame::Constant(VEZ_e_cur)},
};

inline constexpr frame::Assignment kAdoptingAssignments[] = {
    {"AttachedFilter", "AttachFilter"},
    {"Count", "SetCount"},
};

/// The interface lines of what an encoder shares with the family, after the lines of its class and its `New`.
inline constexpr std::array<const char*, 23> kEncoderLines = {
    "CreateInputIterator():Filter",
    "Seek(offset:int, origin:enum ReferencePos):void",
    "FlushAll():void",
    "Flush():void",
    "SetStreamLength(bytes:uint):void",
    "ReleaseAttachedFilter():Filter",
    "Destroy():void",
    "-Filter:Filter",
    "-FilterReader:FilterReader",
    "-FilterWriter:FilterWriter",
    "+AttachedFilter:Filter",
    "-SourceFilter:Filter",
    "-DecodeName:STRING",
    "-Name:STRING",
    "-Size:uint",
    "+Count:uint",
    "-IsInputFilter:bool",
    "-CanSeek:bool",
    "-Tell:uint",
    "-FilePath:STRING",
    "-e_begin:enum ReferencePos",
    "-e_end:enum ReferencePos",
    "-e_cur:enum ReferencePos",
};

/// An encoder's handlers: those of every filter, and its `New`.
template <frame::Action New>
inline constexpr frame::Handler kEncoderHandlers[] = {
    {"GetFilterReader", GetFilterReader},
    {"GetFilterWriter", GetFilterWriter},
    {"GetFilter", GetFilter},
    {"New", New},
    {"CreateInputIterator", CreateInputIterator},
    {"Destroy", Destroy},
    {"Seek", Forward<VEZ_FilterSeek, 0, VEZ_e_cur>},
    {"FlushAll", Forward<VEZ_FilterFlushAll>},
    {"Flush", Forward<VEZ_FilterFlush>},
    {"SetStreamLength", Forward<VEZ_FilterSetStreamLength>},
    {"SetCount", Forward<VEZ_FilterSetCount>},
    {"AttachFilter", AttachFilter},
    {"ReleaseAttachedFilter", ReleaseAttachedFilter},
};

}  // namespace quire::plugins::filters
