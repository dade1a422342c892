// Readers and writers: cursors over a filter that they name by its handle, so that one whose filter has gone fails
// as a stale handle does.
#include <array>
#include <cstring>
#include <string>

#include "engine/core/trap.h"
#include "engine/filters/filter.h"

namespace quire::engine {
namespace {

// What readers and writers share: the handle of a filter and a running count of bytes. The filter
// is looked up anew for each operation and no pointer to it is kept, so a cursor may outlive its
// filter.
class Cursor : public Entity {
 public:
  explicit Cursor(VEZ_Filter filter) : filter(filter) {}

  // Every operation that needs the filter comes through here, so a cursor without one can exist
  // but fails on first use.
  Filter& Target() const {
    if (!filter.id) throw Failure("there is no filter to work on");
    return Lookup(filter);
  }

  VEZ_Filter filter;
  // Bytes moved through this cursor, not a position: seeking, peeking and attaching another filter
  // leave it as it is.
  std::int64_t count = 0;
};

class Reader final : public Cursor {
 public:
  using Cursor::Cursor;
};

class Writer final : public Cursor {
 public:
  using Cursor::Cursor;

  void Write(const void* bytes, std::size_t size) {
    Target().Write(static_cast<const std::uint8_t*>(bytes), size);
    // Reached only when the filter took the bytes; a write that throws leaves the count unchanged.
    count += static_cast<std::int64_t>(size);
  }
  void Write(const std::string& text) { Write(text.data(), text.size()); }
};

}  // namespace

// These specializations tie each handle type to its cursor class, so that `Lookup` of a reader's
// handle gives a `Reader`. They stand outside the unnamed namespace, because a specialization must
// be declared in a namespace that encloses its template, and before the first use that needs them.
template <>
struct HandleTraits<VEZ_FilterReader> {
  using Entity = Reader;
  static constexpr Kind kKind = Kind::kFilterReader;
  static constexpr const char* kName = "filter reader";
};
template <>
struct HandleTraits<VEZ_FilterWriter> {
  using Entity = Writer;
  static constexpr Kind kKind = Kind::kFilterWriter;
  static constexpr const char* kName = "filter writer";
};

namespace {

/// A filter to work on: the null one, or one that exists now.
VEZ_Filter Checked(VEZ_Filter filter) {
  // Called only for its failure on a stale handle; the filter that it finds is not kept.
  if (filter.id) Lookup(filter);
  return filter;
}

// Counts a byte that was got and passes the result through. A negative result means that no byte
// came: three bytes and then -1 leave the count at 3.
int Counted(Reader& reader, int byte) {
  if (byte >= 0) ++reader.count;
  return byte;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterReaderCreate(VEZ_Filter filter, VEZ_FilterReader* out) {
  // The filter is checked before the reader is made, so a stale handle registers nothing and
  // leaves `out` unwritten.
  return Trap(__func__, [&] { *out = Register<VEZ_FilterReader>(std::make_unique<Reader>(Checked(filter))); });
}

VEZ_Status VEZ_FilterReaderDestroy(VEZ_FilterReader reader) {
  // Only the cursor goes. It holds no more than a handle, so the filter stays and can be given to
  // another cursor.
  return Trap(__func__, [&] { Unregister(reader); });
}

VEZ_Status VEZ_FilterReaderAttachFilter(VEZ_FilterReader reader, VEZ_Filter filter) {
  return Trap(__func__, [&] {
    Reader& held = Lookup(reader);
    // The check runs before the assignment, so a stale handle leaves the old filter attached. A
    // null one detaches the reader.
    held.filter = Checked(filter);
  });
}

VEZ_Status VEZ_FilterReaderGetAttachedFilter(VEZ_FilterReader reader, VEZ_Filter* out) {
  // Goes through `Target`, so a reader with no filter fails here rather than answering a null
  // handle.
  return Trap(__func__, [&] { *out = VEZ_Filter{Lookup(reader).Target().handle}; });
}

VEZ_Status VEZ_FilterReaderGet(VEZ_FilterReader reader, int32_t* out) {
  return Trap(__func__, [&] {
    Reader& held = Lookup(reader);
    *out = Counted(held, held.Target().Get());
  });
}

VEZ_Status VEZ_FilterReaderPeek(VEZ_FilterReader reader, int32_t* out) {
  // Not passed through `Counted`, since the byte stays to be read and would otherwise count twice.
  return Trap(__func__, [&] { *out = Lookup(reader).Target().Peek(); });
}

VEZ_Status VEZ_FilterReaderRead(VEZ_FilterReader reader, uint8_t* buffer, int64_t size, int64_t* out) {
  return Trap(__func__, [&] {
    Reader& held = Lookup(reader);
    // Checked before the cast, which would turn -1 into an enormous unsigned size.
    if (size < 0) throw Failure("a size cannot be negative");
    if (size > 0 && !buffer) throw Failure("there is no buffer to read into");
    const auto done = static_cast<std::int64_t>(held.Target().Read(buffer, static_cast<std::size_t>(size)));
    // Counts what was read, which may be less than `size`.
    held.count += done;
    *out = done;
  });
}

VEZ_Status VEZ_FilterReaderCount(VEZ_FilterReader reader, int64_t* out) {
  // Needs no filter, so the count can still be had after the filter has gone.
  return Trap(__func__, [&] { *out = Lookup(reader).count; });
}

VEZ_Status VEZ_FilterReaderTell(VEZ_FilterReader reader, int64_t* out) {
  // The position belongs to the filter, so other cursors over the same filter move it too, and it
  // can differ from the count.
  return Trap(__func__, [&] { *out = Lookup(reader).Target().Tell(); });
}

VEZ_Status VEZ_FilterReaderSeek(VEZ_FilterReader reader, int64_t offset, int32_t origin) {
  return Trap(__func__, [&] { Lookup(reader).Target().Seek(offset, origin); });
}

VEZ_Status VEZ_FilterReaderFlush(VEZ_FilterReader reader) {
  return Trap(__func__, [&] { Lookup(reader).Target().Flush(); });
}

VEZ_Status VEZ_FilterReaderFlushAll(VEZ_FilterReader reader) {
  return Trap(__func__, [&] { Lookup(reader).Target().FlushAll(); });
}

VEZ_Status VEZ_FilterWriterCreate(VEZ_Filter filter, VEZ_FilterWriter* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_FilterWriter>(std::make_unique<Writer>(Checked(filter))); });
}

VEZ_Status VEZ_FilterWriterDestroy(VEZ_FilterWriter writer) {
  // Nothing is flushed here: a caller that needs the data passed on flushes first.
  return Trap(__func__, [&] { Unregister(writer); });
}

VEZ_Status VEZ_FilterWriterAttachFilter(VEZ_FilterWriter writer, VEZ_Filter filter) {
  return Trap(__func__, [&] {
    Writer& held = Lookup(writer);
    // The count runs on over the new filter; it does not start again from zero.
    held.filter = Checked(filter);
  });
}

VEZ_Status VEZ_FilterWriterGetAttachedFilter(VEZ_FilterWriter writer, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = VEZ_Filter{Lookup(writer).Target().handle}; });
}

VEZ_Status VEZ_FilterWriterWriteUChar(VEZ_FilterWriter writer, int32_t byte) {
  return Trap(__func__, [&] {
    Writer& held = Lookup(writer);
    // Checked before narrowing to eight bits, which would turn 256 into 0.
    if (byte < 0 || byte > 255) throw Failure("a byte is 0 to 255, not " + std::to_string(byte));
    const auto value = static_cast<std::uint8_t>(byte);
    held.Write(&value, 1);
  });
}

VEZ_Status VEZ_FilterWriterWriteInt32(VEZ_FilterWriter writer, int32_t value) {
  // Writes decimal text, not four binary bytes: -12 goes out as the three characters "-12" and
  // adds 3 to the count.
  return Trap(__func__, [&] { Lookup(writer).Write(std::to_string(value)); });
}

VEZ_Status VEZ_FilterWriterWriteInt64(VEZ_FilterWriter writer, int64_t value) {
  return Trap(__func__, [&] { Lookup(writer).Write(std::to_string(value)); });
}

VEZ_Status VEZ_FilterWriterWriteString(VEZ_FilterWriter writer, const char* text) {
  return Trap(__func__, [&] {
    Writer& held = Lookup(writer);
    if (!text) throw Failure("no text was given");
    // The text ends at its first zero byte, which is not written; data that may hold zeros needs
    // `VEZ_FilterWriterWriteBuffer`.
    held.Write(text, std::strlen(text));
  });
}

VEZ_Status VEZ_FilterWriterWriteLine(VEZ_FilterWriter writer, const char* text, int32_t eol) {
  return Trap(__func__, [&] {
    Writer& held = Lookup(writer);
    if (!text) throw Failure("no text was given");
    std::string line = text;
    // `eol` is the code of one character to add, such as 10 for a newline; 0 adds nothing.
    if (eol) line += static_cast<char>(eol);
    held.Write(line);
  });
}

VEZ_Status VEZ_FilterWriterWriteFilter(VEZ_FilterWriter writer, VEZ_FilterReader reader) {
  return Trap(__func__, [&] {
    Writer& to = Lookup(writer);
    Reader& from = Lookup(reader);
    // Compares the filters and not the cursors, so a reader and a writer over one filter are
    // caught before anything is read.
    if (&from.Target() == &to.Target()) throw Failure("a filter cannot be written into itself");
    std::array<std::uint8_t, kChunk> chunk;
    // Copies until a read gives nothing. Both filters are looked up again for each chunk, so one
    // that goes away meanwhile ends the copy with a failure.
    while (const std::size_t got = from.Target().Read(chunk.data(), chunk.size())) {
      // Counted before the write, because the bytes have left the source by then: if the write
      // fails, the reader's count includes this chunk and the writer's does not.
      from.count += static_cast<std::int64_t>(got);
      to.Write(chunk.data(), got);
    }
  });
}

VEZ_Status VEZ_FilterWriterWriteBuffer(VEZ_FilterWriter writer, const uint8_t* buffer, int64_t size, int64_t* out) {
  return Trap(__func__, [&] {
    Writer& held = Lookup(writer);
    if (size < 0) throw Failure("a size cannot be negative");
    // A null buffer is accepted with a size of 0, which writes nothing.
    if (size > 0 && !buffer) throw Failure("there is no buffer to write from");
    held.Write(buffer, static_cast<std::size_t>(size));
    *out = size;
  });
}

VEZ_Status VEZ_FilterWriterFlush(VEZ_FilterWriter writer) {
  // Over an encoder on an output filter, this passes on what is ready and leaves the stream open
  // for more.
  return Trap(__func__, [&] { Lookup(writer).Target().Flush(); });
}

VEZ_Status VEZ_FilterWriterFlushAll(VEZ_FilterWriter writer) {
  // Over an encoder on an output filter, this ends the encoded stream, and later writes to it are
  // refused. Use it when the data is complete.
  return Trap(__func__, [&] { Lookup(writer).Target().FlushAll(); });
}

VEZ_Status VEZ_FilterWriterCount(VEZ_FilterWriter writer, int64_t* out) {
  return Trap(__func__, [&] { *out = Lookup(writer).count; });
}

VEZ_Status VEZ_FilterWriterTell(VEZ_FilterWriter writer, int64_t* out) {
  return Trap(__func__, [&] { *out = Lookup(writer).Target().Tell(); });
}

VEZ_Status VEZ_FilterWriterSeek(VEZ_FilterWriter writer, int64_t offset, int32_t origin) {
  // Moves the filter itself, for every cursor over it; the encoders answer false to `CanSeek`.
  return Trap(__func__, [&] { Lookup(writer).Target().Seek(offset, origin); });
}

}  // extern "C"
