// Files: a filter over a C stream, which it opens by path (and then closes) or is given (and then leaves open).
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/filters/file_system.h"
#include "engine/filters/filter.h"

namespace quire::engine {
namespace {

// Indexed by the origin, which Filter::Seek has limited to VEZ_e_begin..VEZ_e_end, so the order
// must stay begin, current, end.
constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};

class File;

/// The file filters over streams that their callers opened, so that a stream's closing can be heard.
std::unordered_set<File*>& Borrowers() {
  // Never deleted, so a File that is destroyed during static destruction can still take itself
  // out.
  static auto* const files = new std::unordered_set<File*>;
  return *files;
}

class File final : public Filter {
 public:
  File(std::FILE* stream, int mode, std::string path, bool owned)
      : Filter(mode == VEZ_e_read_mode), stream_(stream), path_(std::move(path)), owned_(owned) {
    if (!owned_) Borrowers().insert(this);
  }
  ~File() override {
    if (!stream_) return;
    if (owned_) {
      std::fclose(stream_);
    } else {
      std::fflush(stream_);
      Borrowers().erase(this);
    }
  }

  // The flush needs an open stream, so this must run before the owner closes it. Afterwards
  // Stream() refuses instead of handing out a dangling pointer.
  void Forget(std::FILE* stream) {
    if (stream != stream_) return;
    std::fflush(stream_);
    stream_ = nullptr;
    Borrowers().erase(this);
  }

  const char* Name() const override { return "StdFile"; }
  std::string Path() const override { return path_; }
  bool CanSeek() const override { return true; }

  void Flush() override {
    // An input filter holds nothing back, and a lost stream does not matter to it: Stream() is not
    // even asked.
    if (!input_ && std::fflush(Stream()) != 0) Refuse("could not be written: the disk may be full");
  }
  // Seeks to the end and back, so the next read goes on where it was. The answer is the whole
  // file's size, whatever SetStreamLength has set.
  std::int64_t Size() const override {
    std::FILE* stream = Stream();
    if (!input_) std::fflush(stream);
    const std::int64_t here = TellFile(stream);
    if (here < 0 || !SeekFile(stream, 0, SEEK_END)) Refuse("cannot tell its size");
    const std::int64_t size = TellFile(stream);
    SeekFile(stream, here, SEEK_SET);
    return size;
  }
  void SetStreamLength(std::int64_t bytes) override {
    // Compared with the whole file, not with an earlier limit: on 1000 bytes, 400 may be followed
    // by 700 but not by 1001.
    if (!input_ || bytes > Size()) Refuse("can only shorten the stream that it reads");
    end_ = bytes;
  }
  // The new filter owns a stream of its own at the file's start, without this one's limit or
  // position. A filter over a given stream has no path and refuses.
  std::unique_ptr<Filter> InputIterator() const override {
    if (path_.empty()) Refuse("has no path to open again");
    std::FILE* again = OpenFile(path_, "rb");
    if (!again) throw Failure("cannot open '" + path_ + "' again for reading");
    return std::make_unique<File>(again, VEZ_e_read_mode, path_, true);
  }

 protected:
  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override {
    std::FILE* stream = Stream();
    if (end_ >= 0) {
      // With a limit of 400 and the stream at 390, a request for 64 bytes is cut to 10; at or past
      // the limit it is the end.
      const std::int64_t left = end_ - TellFile(stream);
      if (left <= 0) return 0;
      size = std::min<std::size_t>(size, static_cast<std::size_t>(left));
    }
    const std::size_t got = std::fread(buffer, 1, size, stream);
    // fread gives 0 for the end as well as for an error.
    if (got == 0 && std::ferror(stream)) Refuse("could not be read");
    return got;
  }
  void WriteSome(const std::uint8_t* bytes, std::size_t size) override {
    if (std::fwrite(bytes, 1, size, Stream()) != size) Refuse("could not be written: the disk may be full");
  }
  std::int64_t Position() const override { return TellFile(Stream()); }
  void SeekTo(std::int64_t offset, int origin) override {
    if (!SeekFile(Stream(), offset, kOrigins[origin])) Refuse("cannot seek there");
  }

 private:
  std::FILE* Stream() const {
    if (!stream_) Refuse("has lost its stream: it was closed");
    return stream_;
  }

  std::FILE* stream_;
  std::string path_;
  bool owned_;
  // Where reading ends, as an offset from the file's start; -1 while there is no limit.
  std::int64_t end_ = -1;
};

const char* ModeText(int mode) {
  switch (mode) {
    case VEZ_e_read_mode: return "rb";
    case VEZ_e_write_mode: return "wb";
    case VEZ_e_append_mode: return "ab";
    default: throw Failure("the mode of a file is 0 (read), 1 (write) or 2 (append)");
  }
}

// setvbuf has to come before any other operation on the stream. Sizes above 16777216 bytes are cut
// to that, and 0 or less keeps the library's own buffer.
void SetBuffer(std::FILE* stream, int32_t size) {
  if (size > 0) std::setvbuf(stream, nullptr, _IOFBF, static_cast<std::size_t>(std::min(size, 1 << 24)));
}

// Dots are resolved in the text alone, without following links: /a/b/../c.pdf becomes /a/c.pdf.
std::filesystem::path Normal(const std::u16string& text) {
  const std::filesystem::path path = FileSystemPath(Utf8(text));
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal();
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FilterCreateStdFileFromUString(VEZ_UString path, int32_t mode, int32_t buffer_size, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    const std::string name = PathOf(path);
    // The mode is checked before the file is opened, since opening for writing empties it.
    const char* text = ModeText(mode);
    if (name.empty()) throw Failure("a file needs a path");
    std::FILE* stream = OpenFile(name, text);
    if (!stream)
      throw Failure("cannot open '" + name + "'" + (mode == VEZ_e_read_mode ? ": there is no such file" : ""));
    SetBuffer(stream, buffer_size);
    auto file = std::make_unique<File>(stream, mode, name, true);
    *out = AddFilter(std::move(file));
  });
}

VEZ_Status VEZ_FilterCreateStdFileFromFile(void* stream, int32_t mode, int32_t buffer_size, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    ModeText(mode);
    if (!stream) throw Failure("there is no stream to make a file filter over");
    (void)buffer_size;  // The stream's owner chose its buffer when it opened it.
    *out = AddFilter(std::make_unique<File>(static_cast<std::FILE*>(stream), mode, std::string(), false));
  });
}

VEZ_Status VEZ_FilterStdFileForgetStream(void* stream) {
  return Trap(__func__, [&] {
    // Forget erases from the set, which would break a loop over the set itself; hence the copy.
    const std::unordered_set<File*> files = Borrowers();
    for (File* file : files) file->Forget(static_cast<std::FILE*>(stream));
  });
}

VEZ_Status VEZ_FilterStdFileFileSize(VEZ_Filter filter, int64_t* out) {
  return Trap(__func__, [&] {
    Filter& file = Lookup(filter);
    if (!dynamic_cast<File*>(&file)) throw Failure(std::string("the ") + file.Name() + " filter is no file");
    *out = file.Size();
  });
}

VEZ_Status VEZ_PathCompare(VEZ_UString first, VEZ_UString second, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const std::filesystem::path a = Normal(TextOf(first));
    const std::filesystem::path b = Normal(TextOf(second));
    std::error_code error;
    // Two names of one file, such as a link and its target, count as the same. When the file
    // system gives an error, the normalised paths are compared instead.
    const bool same = std::filesystem::equivalent(a, b, error);
    *out = error ? a == b : same;
  });
}

}  // extern "C"
