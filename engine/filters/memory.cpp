// Memory: a buffer that is written, then read back once it has been made an input filter.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/trap.h"
#include "engine/filters/filter.h"

namespace quire::engine {
namespace {

/// A buffer size asked for is reserved up to this much; the buffer grows past it as it is written.
constexpr std::size_t kMostReserved = 16 << 20;

// Reading and writing share the one position `at_`, which never passes the end of `bytes_`.
class Memory final : public HeldBytes {
 public:
  Memory(std::vector<std::uint8_t> bytes, bool input) : HeldBytes(std::move(bytes), input) {}

  const char* Name() const override { return "MemoryFilter"; }
  void SetStreamLength(std::int64_t bytes) override {
    // A greater length is allowed too and fills up with zeros. With 10 bytes and `at_` at 7, a
    // length of 4 brings `at_` back to 4, which ReadSome's subtraction needs.
    bytes_.resize(static_cast<std::size_t>(bytes));
    at_ = std::min(at_, bytes_.size());
  }
  // Copies the bytes, so later writes to this filter do not show in the new one.
  std::unique_ptr<Filter> InputIterator() const override { return std::make_unique<Memory>(bytes_, true); }

  void MakeInput() {
    input_ = true;
    at_ = 0;
  }
  // Good until the bytes move: a write or a new length may reallocate them, and destroying the
  // filter frees them.
  std::uint8_t* Buffer() { return bytes_.data(); }
  void Reserve(std::size_t size) { bytes_.reserve(std::min(size, kMostReserved)); }

 protected:
  void WriteSome(const std::uint8_t* bytes, std::size_t size) override {
    // Writing after a seek back overwrites, and the buffer grows only by what passes its end: 5
    // bytes written at 8 of 10 make 13.
    if (at_ + size > bytes_.size()) bytes_.resize(at_ + size);
    std::memcpy(bytes_.data() + at_, bytes, size);
    at_ += size;
  }
};

Memory& MemoryOf(VEZ_Filter filter) {
  Filter& found = Lookup(filter);
  auto* memory = dynamic_cast<Memory*>(&found);
  if (!memory) throw Failure(std::string("the ") + found.Name() + " filter is no memory filter");
  return *memory;
}

}  // namespace

std::size_t HeldBytes::ReadSome(std::uint8_t* buffer, std::size_t size) {
  const std::size_t got = std::min(size, bytes_.size() - at_);
  std::memcpy(buffer, bytes_.data() + at_, got);
  at_ += got;
  return got;
}

void HeldBytes::SeekTo(std::int64_t offset, int origin) {
  const std::int64_t base = origin == VEZ_e_begin ? 0 : origin == VEZ_e_cur ? Position() : Size();
  const std::int64_t target = base + offset;
  // The end itself is a valid place to stand. With 10 bytes, -3 from the end gives 7, and 1 from
  // the end is refused.
  if (target < 0 || target > Size()) Refuse("cannot seek outside its data");
  at_ = static_cast<std::size_t>(target);
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterCreateMemoryFilter(int32_t buffer_size, VEZ_Bool is_input, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    if (buffer_size < 0) throw Failure("a buffer size cannot be negative");
    auto memory = std::make_unique<Memory>(std::vector<std::uint8_t>(), is_input != 0);
    memory->Reserve(static_cast<std::size_t>(buffer_size));
    *out = AddFilter(std::move(memory));
  });
}

VEZ_Status VEZ_FilterMemoryFilterSetAsInputFilter(VEZ_Filter filter) {
  return Trap(__func__, [&] { MemoryOf(filter).MakeInput(); });
}

VEZ_Status VEZ_FilterMemoryFilterGetBuffer(VEZ_Filter filter, uint8_t** out) {
  return Trap(__func__, [&] { *out = MemoryOf(filter).Buffer(); });
}

}  // extern "C"
