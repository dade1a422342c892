// Moves text between a script object's character set and the library's narrow ("char") and wide ("wchar_t") ones.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quire::frame {

inline constexpr char kNarrow[] = "char";
inline constexpr char kWide[] = "wchar_t";

/// One conversion between two encodings, made on the stack of one call and never kept. Its output is always a
/// terminated text: the part that converted, where the input holds something that the target cannot say.
class StringConverter {
 public:
  StringConverter() = default;
  StringConverter(const StringConverter&) = delete;
  StringConverter& operator=(const StringConverter&) = delete;
  ~StringConverter();

  /// Names longer than 255 characters are cut there.
  void SetToCode(std::string_view name);
  void SetFromCode(std::string_view name);
  /// Whether the pair of encodings can be converted; a converter that did not open converts nothing.
  bool Open();

  /// Converts `count` bytes into the output, which replaces the one before.
  void ConvertToOutput(const void* input, std::size_t count);
  void FreeOutput();
  void Close();

  /// Terminated by as many zero bytes as the widest unit needs.
  const char* output() const { return output_; }
  /// In bytes, without the terminator.
  std::size_t output_size() const { return output_size_; }

 private:
  static constexpr std::size_t kNameSize = 256;

  iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
  char to_[kNameSize] = {};
  char from_[kNameSize] = {};
  char* output_ = const_cast<char*>(kEmpty);
  std::size_t output_size_ = 0;

  static constexpr char kEmpty[4] = {};
};

/// What the platform's conversion library calls an encoding that the library's interface names.
const char* SystemEncodingName(const char* name);

// The conversions that the frame and the classes make, each through a converter of its own.

/// Host text in `code` to the library's narrow text.
std::string ToNarrow(const char* code, std::string_view text);
/// Host text in `code` to the library's wide text.
std::u16string ToWide(const char* code, std::string_view text);
/// The library's narrow text to host text in `code`.
std::string FromNarrow(const char* code, std::string_view text);
/// The library's wide text to host text in `code`.
std::string FromWide(const char* code, std::u16string_view text);

}  // namespace quire::frame
