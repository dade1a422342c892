// The encoders: Flate (zlib) and ASCII base-85. An encoder over an input filter reads from it and answers what it
// makes; over an output filter it writes what it makes into it. Either way it holds one chunk at a time.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/trap.h"
#include "engine/filters/filter.h"

namespace quire::engine {
namespace {

class Codec : public Filter {
 public:
  explicit Codec(const Filter& over) : Filter(over.IsInput()) {}

  bool CanSeek() const override { return false; }

  void Flush() override {
    if (input_ || ended_) return;
    Sync(pending_);
    Pass();
    Next().Flush();
  }
  void FlushAll() override {
    if (!input_ && !ended_) {
      End();
      Pass();
    }
    if (attached) Next().FlushAll();
  }

 protected:
  /// Appends to `out` what `in` makes; `last` ends the stream.
  virtual void Transform(const std::uint8_t* in, std::size_t size, bool last, std::vector<std::uint8_t>& out) = 0;
  /// Makes what has been taken in so far available, without ending the stream.
  virtual void Sync(std::vector<std::uint8_t>&) {}

  /// Ends an output stream that nobody ended, so that what was written is not lost: for the destructors of the
  /// codecs, while their state is whole.
  void Finish() noexcept {
    if (input_ || ended_ || !attached || !TheHandles().Contains(attached, Kind::kFilter)) return;
    try {
      End();
      Pass();
      Next().Flush();
    } catch (const std::exception&) {
      // Going either way: what could not be written is lost with it.
    }
  }

  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override {
    while (taken_ == pending_.size()) {
      if (ended_) return 0;
      pending_.clear();
      taken_ = 0;
      const std::size_t got = Next().Read(chunk_.data(), chunk_.size());
      if (got == 0) {
        End();
      } else {
        Transform(chunk_.data(), got, false, pending_);
      }
    }
    const std::size_t given = std::min(size, pending_.size() - taken_);
    std::memcpy(buffer, pending_.data() + taken_, given);
    taken_ += given;
    return given;
  }

  void WriteSome(const std::uint8_t* bytes, std::size_t size) override {
    if (ended_) Refuse("has ended its stream: nothing can follow");
    for (std::size_t done = 0; done < size; done += kChunk) {
      Transform(bytes + done, std::min(kChunk, size - done), false, pending_);
      Pass();
    }
  }

 private:
  void End() {
    Transform(nullptr, 0, true, pending_);
    ended_ = true;
  }
  /// Writes what is pending into the attached filter.
  void Pass() {
    if (pending_.empty()) return;
    Next().Write(pending_.data(), pending_.size());
    pending_.clear();
  }

  std::vector<std::uint8_t> pending_;
  std::size_t taken_ = 0;
  bool ended_ = false;
  std::array<std::uint8_t, kChunk> chunk_{};
};

class FlateEncode final : public Codec {
 public:
  FlateEncode(const Filter& over, int level) : Codec(over) {
    const int made = deflateInit(&stream_, level);
    if (made != Z_OK) throw Failure(made == Z_MEM_ERROR ? "out of memory" : "zlib cannot make the codec");
  }
  ~FlateEncode() override {
    Finish();
    deflateEnd(&stream_);
  }

  const char* Name() const override { return "FlateEncode"; }
  const char* DecodeName() const override { return "FlateDecode"; }

 protected:
  void Transform(const std::uint8_t* in, std::size_t size, bool last, std::vector<std::uint8_t>& out) override {
    Run(in, size, last ? Z_FINISH : Z_NO_FLUSH, out);
  }
  void Sync(std::vector<std::uint8_t>& out) override { Run(nullptr, 0, Z_SYNC_FLUSH, out); }

 private:
  void Run(const std::uint8_t* in, std::size_t size, int flush, std::vector<std::uint8_t>& out) {
    stream_.next_in = const_cast<Bytef*>(in);
    stream_.avail_in = static_cast<uInt>(size);
    do {
      const std::size_t before = out.size();
      out.resize(before + kChunk);
      stream_.next_out = out.data() + before;
      stream_.avail_out = static_cast<uInt>(kChunk);
      const int result = deflate(&stream_, flush);
      out.resize(before + kChunk - stream_.avail_out);
      if (result == Z_STREAM_END) break;
      if (result != Z_OK && result != Z_BUF_ERROR) throw Failure("zlib could not compress the data");
    } while (stream_.avail_out == 0);
  }

  z_stream stream_{};
};

class ASCII85Encode final : public Codec {
 public:
  ASCII85Encode(const Filter& over, int line_width) : Codec(over), width_(line_width) {}
  ~ASCII85Encode() override { Finish(); }

  const char* Name() const override { return "ASCII85Encode"; }
  const char* DecodeName() const override { return "ASCII85Decode"; }

 protected:
  void Transform(const std::uint8_t* in, std::size_t size, bool last, std::vector<std::uint8_t>& out) override {
    for (std::size_t i = 0; i < size; ++i) {
      group_ = group_ << 8 | in[i];
      if (++held_ == 4) {
        Put(out, 5);
        group_ = 0;
        held_ = 0;
      }
    }
    if (!last) return;
    if (held_) {
      const int used = held_;
      group_ <<= 8 * (4 - held_);
      Put(out, used + 1);
    }
    Char(out, '~');
    Char(out, '>');
  }

 private:
  /// The first `count` digits of the group; a whole group of zeros is 'z'.
  void Put(std::vector<std::uint8_t>& out, int count) {
    if (count == 5 && group_ == 0) return Char(out, 'z');
    char digits[5];
    std::uint32_t value = group_;
    for (int i = 4; i >= 0; --i) {
      digits[i] = static_cast<char>('!' + value % 85);
      value /= 85;
    }
    for (int i = 0; i < count; ++i) Char(out, digits[i]);
  }
  void Char(std::vector<std::uint8_t>& out, char c) {
    if (width_ > 0 && column_ == width_) {
      out.push_back('\n');
      column_ = 0;
    }
    out.push_back(static_cast<std::uint8_t>(c));
    ++column_;
  }

  int width_;
  int column_ = 0;
  std::uint32_t group_ = 0;
  int held_ = 0;
};

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterCreateFlateEncode(VEZ_Filter input, int32_t level, int32_t buffer_size, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    if (level < -1 || level > 9) throw Failure("a compression level is -1 (the default) or 0 to 9");
    (void)buffer_size;  // Every codec passes its data on in chunks of its own.
    *out = AddOver(input, [&](const Filter& over) { return std::make_unique<FlateEncode>(over, level); });
  });
}

VEZ_Status VEZ_FilterCreateASCII85Encode(VEZ_Filter input, int32_t line_width, int32_t buffer_size, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    if (line_width < 0) throw Failure("a line width cannot be negative");
    (void)buffer_size;
    *out = AddOver(input, [&](const Filter& over) { return std::make_unique<ASCII85Encode>(over, line_width); });
  });
}

}  // extern "C"
