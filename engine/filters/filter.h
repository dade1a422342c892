// Filters as the engine holds them: a stage of a chain that reads from, or writes to, the filter attached to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handles.h"
#include "vez/filters.h"

namespace quire::engine {

class Filter : public Entity {
 public:
  explicit Filter(bool input) : input_(input) {}
  /// Also the attached filter, which this one owns.
  ~Filter() override;

  bool IsInput() const { return input_; }
  virtual const char* Name() const = 0;
  virtual const char* DecodeName() const { return ""; }
  virtual std::string Path() const { return {}; }
  virtual bool CanSeek() const { return false; }

  /// Up to `size` bytes; 0 at the end.
  std::size_t Read(std::uint8_t* buffer, std::size_t size);
  /// The next byte, or -1 at the end; `Peek` leaves it to be read.
  int Get();
  int Peek();
  void Write(const std::uint8_t* bytes, std::size_t size);

  virtual void Flush() {}
  /// Ends what this stage holds back, then flushes the chain.
  virtual void FlushAll();
  virtual std::int64_t Size() const;
  std::int64_t Tell() const { return Position() - (peeked_ >= 0 ? 1 : 0); }
  void Seek(std::int64_t offset, int origin);
  virtual void SetStreamLength(std::int64_t bytes);
  virtual std::unique_ptr<Filter> InputIterator() const;

  std::int64_t count = 0;  ///< Bytes that passed.

  // The chain. `attached` is owned; `attached_to` is the filter that owns this one.
  std::uint32_t handle = 0;
  std::uint32_t attached = 0;
  std::uint32_t attached_to = 0;

 protected:
  /// The attached filter, which a codec needs.
  Filter& Next() const;
  [[noreturn]] void Refuse(const char* what) const;

  virtual std::size_t ReadSome(std::uint8_t* buffer, std::size_t size);
  virtual void WriteSome(const std::uint8_t* bytes, std::size_t size);
  virtual std::int64_t Position() const { return count; }
  virtual void SeekTo(std::int64_t offset, int origin);

  bool input_;

 private:
  int peeked_ = -1;
};

/// Bytes held in memory, read from where it stands, and sought within.
class HeldBytes : public Filter {
 public:
  HeldBytes(std::vector<std::uint8_t> bytes, bool input) : Filter(input), bytes_(std::move(bytes)) {}

  bool CanSeek() const override { return true; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

 protected:
  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override;
  std::int64_t Position() const override { return static_cast<std::int64_t>(at_); }
  void SeekTo(std::int64_t offset, int origin) override;

  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

template <>
struct HandleTraits<VEZ_Filter> {
  using Entity = Filter;
  static constexpr Kind kKind = Kind::kFilter;
  static constexpr const char* kName = "filter";
};

/// Registers a filter: its handle, which owns it from now on.
VEZ_Filter AddFilter(std::unique_ptr<Filter> filter);

/// Takes over `input` for a codec made over it: nothing changes when `make` fails.
template <typename Make>
VEZ_Filter AddOver(VEZ_Filter input, Make make) {
  Filter& source = Lookup(input);
  if (source.attached_to) throw Failure("the filter is attached to another already");
  const VEZ_Filter made = AddFilter(make(source));
  Filter& codec = Lookup(made);
  codec.attached = input.id;
  source.attached_to = made.id;
  return made;
}

/// Bytes as the codecs pass them on: each stage holds one chunk of this size at most.
inline constexpr std::size_t kChunk = 64 * 1024;

}  // namespace quire::engine
