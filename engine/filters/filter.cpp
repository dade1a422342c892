// What every filter does: its chain, its one byte of look-ahead, and the calls that any filter answers.
#include "engine/filters/filter.h"

#include <string>
#include <utility>

#include "engine/core/strings.h"
#include "engine/core/trap.h"

namespace quire::engine {

// Removing the handle destroys the attached filter, whose own destructor does the same for the
// next one down the chain.
Filter::~Filter() {
  if (attached) TheHandles().Remove(attached);
}

std::size_t Filter::Read(std::uint8_t* buffer, std::size_t size) {
  if (!input_) Refuse("is for writing, not reading");
  if (size == 0) return 0;
  std::size_t done = 0;
  // The byte that Peek took goes out first and was counted then: after one Peek, a Read of 4 takes
  // 3 more and brings count from 1 to 4.
  if (peeked_ >= 0) {
    buffer[done++] = static_cast<std::uint8_t>(peeked_);
    peeked_ = -1;
  }
  while (done < size) {
    const std::size_t got = ReadSome(buffer + done, size - done);
    // ReadSome may give less than it was asked for; only 0 means the end. So a result shorter than
    // `size` tells the caller that the data ended.
    if (got == 0) break;
    done += got;
    count += static_cast<std::int64_t>(got);
  }
  return done;
}

int Filter::Get() {
  std::uint8_t byte = 0;
  // Bytes come back as 0 to 255, so -1 cannot be mistaken for one.
  return Read(&byte, 1) == 1 ? byte : -1;
}

int Filter::Peek() {
  if (peeked_ < 0) peeked_ = Get();
  return peeked_;
}

void Filter::Write(const std::uint8_t* bytes, std::size_t size) {
  if (input_) Refuse("is for reading, not writing");
  if (size == 0) return;
  WriteSome(bytes, size);
  count += static_cast<std::int64_t>(size);
}

void Filter::FlushAll() {
  // This stage goes first: what it passes on has to reach the next stage before that one is
  // flushed.
  Flush();
  if (attached) Next().FlushAll();
}

std::int64_t Filter::Size() const { Refuse("has no size"); }

void Filter::Seek(std::int64_t offset, int origin) {
  // Must come before SeekTo, where File uses the origin as an array index.
  if (origin < VEZ_e_begin || origin > VEZ_e_end) throw Failure("the origin of a seek is 0, 1 or 2");
  if (!CanSeek()) Refuse("cannot seek");
  // A look-ahead byte has been read from the stream but not yet from the filter.
  if (origin == VEZ_e_cur && peeked_ >= 0) offset -= 1;
  // With 10 bytes read and one peeked, the stream stands at 11: a seek by 5 from the current place
  // goes on as 4 and ends at 15.
  peeked_ = -1;
  SeekTo(offset, origin);
}

void Filter::SetStreamLength(std::int64_t) { Refuse("has no stream length to set"); }

std::unique_ptr<Filter> Filter::InputIterator() const { Refuse("cannot read its data again"); }

Filter& Filter::Next() const {
  if (!attached) throw Failure(std::string("the ") + Name() + " filter has no filter attached to work over");
  return Lookup(VEZ_Filter{attached});
}

void Filter::Refuse(const char* what) const { throw Failure(std::string("the ") + Name() + " filter " + what); }

// Without an override a filter reads as already ended, while writing and seeking are refused.
std::size_t Filter::ReadSome(std::uint8_t*, std::size_t) { return 0; }
void Filter::WriteSome(const std::uint8_t*, std::size_t) { Refuse("cannot be written"); }
void Filter::SeekTo(std::int64_t, int) { Refuse("cannot seek"); }

VEZ_Filter AddFilter(std::unique_ptr<Filter> filter) {
  Filter* made = filter.get();
  const VEZ_Filter handle = Register<VEZ_Filter>(std::move(filter));
  // The id exists only once the filter is registered; Detach and VEZ_FilterGetSourceFilter hand it
  // out.
  made->handle = handle.id;
  return handle;
}

namespace {

/// Lets go of the filter that `filter` holds: the caller owns it from then on.
VEZ_Filter Detach(Filter& filter) {
  if (!filter.attached) throw Failure(std::string("the ") + filter.Name() + " filter has no attached filter");
  Filter& attached = Lookup(VEZ_Filter{filter.attached});
  // Both links go together: a stale `attached_to` would bar a new attachment, and a stale
  // `attached` would let this filter's destructor destroy the other.
  attached.attached_to = 0;
  filter.attached = 0;
  return VEZ_Filter{attached.handle};
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterDestroy(VEZ_Filter filter) {
  return Trap(__func__, [&] {
    // A handle that is gone already, perhaps with the chain that owned it, is no error.
    if (!TheHandles().Contains(filter.id, Kind::kFilter)) return;
    Filter& held = Lookup(filter);
    // The owner must forget this filter first, or it would go on to look up a handle that no
    // longer exists.
    if (held.attached_to && TheHandles().Contains(held.attached_to, Kind::kFilter)) {
      Lookup(VEZ_Filter{held.attached_to}).attached = 0;
    }
    TheHandles().Remove(filter.id);
  });
}

VEZ_Status VEZ_FilterAttachFilter(VEZ_Filter filter, VEZ_Filter attached) {
  return Trap(__func__, [&] {
    Filter& chain = Lookup(filter);
    Filter& stage = Lookup(attached);
    if (&chain == &stage) throw Failure("a filter cannot be attached to itself");
    // If A holds B, attaching A to B is refused: the walk from A finds B. The checks all come
    // before the two links are set, so a failure changes neither filter.
    for (std::uint32_t link = stage.attached; link; link = Lookup(VEZ_Filter{link}).attached) {
      if (link == filter.id) throw Failure("the filter is already in the chain of the other: it would make a circle");
    }
    if (stage.attached_to) throw Failure("the filter is attached to another already");
    if (chain.attached) throw Failure("the filter has an attached filter already: release it first");
    chain.attached = attached.id;
    stage.attached_to = filter.id;
  });
}

VEZ_Status VEZ_FilterGetAttachedFilter(VEZ_Filter filter, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    Filter& held = Lookup(filter);
    if (!held.attached) throw Failure(std::string("the ") + held.Name() + " filter has no attached filter");
    *out = VEZ_Filter{held.attached};
  });
}

VEZ_Status VEZ_FilterReleaseAttachedFilter(VEZ_Filter filter, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = Detach(Lookup(filter)); });
}

VEZ_Status VEZ_FilterGetSourceFilter(VEZ_Filter filter, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    // A filter with nothing attached is its own source.
    const Filter* stage = &Lookup(filter);
    while (stage->attached) stage = &Lookup(VEZ_Filter{stage->attached});
    *out = VEZ_Filter{stage->handle};
  });
}

VEZ_Status VEZ_FilterGetName(VEZ_Filter filter, const char** out) {
  return Trap(__func__, [&] { *out = Lookup(filter).Name(); });
}

VEZ_Status VEZ_FilterGetDecodeName(VEZ_Filter filter, const char** out) {
  return Trap(__func__, [&] { *out = Lookup(filter).DecodeName(); });
}

VEZ_Status VEZ_FilterSize(VEZ_Filter filter, int64_t* out) {
  return Trap(__func__, [&] { *out = Lookup(filter).Size(); });
}

VEZ_Status VEZ_FilterCount(VEZ_Filter filter, int64_t* out) {
  return Trap(__func__, [&] { *out = Lookup(filter).count; });
}

// For filters that do not override Position, this also moves what VEZ_FilterTell gives.
VEZ_Status VEZ_FilterSetCount(VEZ_Filter filter, int64_t count, int64_t* out) {
  return Trap(__func__, [&] {
    Filter& held = Lookup(filter);
    if (count < 0) throw Failure("a count cannot be negative");
    *out = std::exchange(held.count, count);
  });
}

VEZ_Status VEZ_FilterCanSeek(VEZ_Filter filter, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Lookup(filter).CanSeek(); });
}

VEZ_Status VEZ_FilterIsInputFilter(VEZ_Filter filter, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Lookup(filter).IsInput(); });
}

VEZ_Status VEZ_FilterTell(VEZ_Filter filter, int64_t* out) {
  return Trap(__func__, [&] { *out = Lookup(filter).Tell(); });
}

VEZ_Status VEZ_FilterSeek(VEZ_Filter filter, int64_t offset, int32_t origin) {
  return Trap(__func__, [&] { Lookup(filter).Seek(offset, origin); });
}

VEZ_Status VEZ_FilterGetFilePath(VEZ_Filter filter, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(Utf16(Lookup(filter).Path())); });
}

// The new filter gets a handle of its own and no place in the chain, so the caller has to destroy
// it.
VEZ_Status VEZ_FilterCreateInputIterator(VEZ_Filter filter, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = AddFilter(Lookup(filter).InputIterator()); });
}

VEZ_Status VEZ_FilterFlush(VEZ_Filter filter) {
  return Trap(__func__, [&] { Lookup(filter).Flush(); });
}

VEZ_Status VEZ_FilterFlushAll(VEZ_Filter filter) {
  return Trap(__func__, [&] { Lookup(filter).FlushAll(); });
}

VEZ_Status VEZ_FilterSetStreamLength(VEZ_Filter filter, int64_t bytes) {
  return Trap(__func__, [&] {
    // Refused here for all filters: Memory turns the length into an unsigned size, and File takes
    // a negative one for no limit.
    if (bytes < 0) throw Failure("a stream length cannot be negative");
    Lookup(filter).SetStreamLength(bytes);
  });
}

}  // extern "C"
