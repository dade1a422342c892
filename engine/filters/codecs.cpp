// Codecs: Flate (zlib) and ASCII base-85, each way. A codec over an input filter reads from it and answers what it
// makes; over an output filter it writes what it makes into it. Either way it holds one chunk at a time.
#include <zlib.h>

#include <array>
#include <cstring>
#include <string>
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

class Flate final : public Codec {
 public:
  Flate(const Filter& over, bool encode, int level) : Codec(over), encode_(encode) {
    const int made = encode ? deflateInit(&stream_, level) : inflateInit(&stream_);
    if (made != Z_OK) throw Failure(made == Z_MEM_ERROR ? "out of memory" : "zlib cannot make the codec");
  }
  ~Flate() override {
    Finish();
    encode_ ? deflateEnd(&stream_) : inflateEnd(&stream_);
  }

  const char* Name() const override { return encode_ ? "FlateEncode" : "FlateDecode"; }
  const char* DecodeName() const override { return "FlateDecode"; }

 protected:
  void Transform(const std::uint8_t* in, std::size_t size, bool last, std::vector<std::uint8_t>& out) override {
    Run(in, size, last ? Z_FINISH : Z_NO_FLUSH, out);
  }
  void Sync(std::vector<std::uint8_t>& out) override { Run(nullptr, 0, Z_SYNC_FLUSH, out); }

 private:
  void Run(const std::uint8_t* in, std::size_t size, int flush, std::vector<std::uint8_t>& out) {
    if (!encode_ && done_) return;  // What follows the end of the data is not part of it.
    stream_.next_in = const_cast<Bytef*>(in);
    stream_.avail_in = static_cast<uInt>(size);
    do {
      const std::size_t before = out.size();
      out.resize(before + kChunk);
      stream_.next_out = out.data() + before;
      stream_.avail_out = static_cast<uInt>(kChunk);
      const int result = encode_ ? deflate(&stream_, flush) : inflate(&stream_, Z_NO_FLUSH);
      out.resize(before + kChunk - stream_.avail_out);
      if (result == Z_STREAM_END) {
        done_ = true;
        break;
      }
      if (result != Z_OK && result != Z_BUF_ERROR) {
        throw Failure(encode_ ? "zlib could not compress the data" : "the Flate data is damaged");
      }
    } while (stream_.avail_out == 0);
    if (!encode_ && flush == Z_FINISH && !done_) throw Failure("the Flate data ends too soon");
  }

  z_stream stream_{};
  bool encode_;
  bool done_ = false;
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

class ASCII85Decode final : public Codec {
 public:
  using Codec::Codec;
  ~ASCII85Decode() override { Finish(); }

  const char* Name() const override { return "ASCII85Decode"; }
  const char* DecodeName() const override { return "ASCII85Decode"; }

 protected:
  void Transform(const std::uint8_t* in, std::size_t size, bool last, std::vector<std::uint8_t>& out) override {
    for (std::size_t i = 0; i < size && !done_; ++i) {
      const std::uint8_t c = in[i];
      if (tilde_) {
        if (c != '>') throw Failure("the ASCII85 data is damaged: '~' without '>'");
        done_ = true;
      } else if (c == '~') {
        tilde_ = true;
      } else if (c == 'z' && held_ == 0) {
        out.insert(out.end(), 4, 0);
      } else if (c >= '!' && c <= 'u') {
        value_ = value_ * 85 + (c - '!');
        if (++held_ == 5) Emit(out, 4);
      } else if (!std::strchr(" \t\r\n\f", c) || c == 0) {
        throw Failure("the ASCII85 data is damaged: it holds a character that is no digit");
      }
    }
    if (!last || held_ == 0) return;
    if (held_ == 1) throw Failure("the ASCII85 data is damaged: it ends inside a group");
    const int bytes = held_ - 1;
    while (held_ < 5) {
      value_ = value_ * 85 + 84;
      ++held_;
    }
    Emit(out, bytes);
  }

 private:
  void Emit(std::vector<std::uint8_t>& out, int bytes) {
    if (value_ > 0xFFFFFFFFu) throw Failure("the ASCII85 data is damaged: a group is too large");
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value_ >> (24 - 8 * i)));
    value_ = 0;
    held_ = 0;
  }

  std::uint64_t value_ = 0;
  int held_ = 0;
  bool tilde_ = false;
  bool done_ = false;
};

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterCreateFlateEncode(VEZ_Filter input, int32_t level, int32_t buffer_size, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    if (level < -1 || level > 9) throw Failure("a compression level is -1 (the default) or 0 to 9");
    (void)buffer_size;  // Every codec passes its data on in chunks of its own.
    *out = AddOver(input, [&](const Filter& over) { return std::make_unique<Flate>(over, true, level); });
  });
}

VEZ_Status VEZ_FilterCreateFlateDecode(VEZ_Filter input, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    *out = AddOver(input, [&](const Filter& over) { return std::make_unique<Flate>(over, false, 0); });
  });
}

VEZ_Status VEZ_FilterCreateASCII85Encode(VEZ_Filter input, int32_t line_width, int32_t buffer_size, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    if (line_width < 0) throw Failure("a line width cannot be negative");
    (void)buffer_size;
    *out = AddOver(input, [&](const Filter& over) { return std::make_unique<ASCII85Encode>(over, line_width); });
  });
}

VEZ_Status VEZ_FilterCreateASCII85Decode(VEZ_Filter input, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    *out = AddOver(input, [&](const Filter& over) { return std::make_unique<ASCII85Decode>(over); });
  });
}

}  // extern "C"
