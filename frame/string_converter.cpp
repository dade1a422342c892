#include "frame/string_converter.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quire::frame {
namespace {

constexpr std::size_t kUnit = 4;  // Enough output for one input byte, in every pair of encodings that Quire uses.

void SetName(char (&field)[256], std::string_view name) {
  const std::size_t length = std::min(name.size(), sizeof field - 1);
  std::memcpy(field, name.data(), length);
  field[length] = '\0';
}

template <typename Text>
Text Convert(const char* to, const char* from, const void* input, std::size_t count) {
  StringConverter converter;
  converter.SetToCode(to);
  converter.SetFromCode(from);
  if (!converter.Open()) return {};
  converter.ConvertToOutput(input, count);
  using Unit = typename Text::value_type;
  return Text(reinterpret_cast<const Unit*>(converter.output()), converter.output_size() / sizeof(Unit));
}

}  // namespace

StringConverter::~StringConverter() {
  FreeOutput();
  Close();
}

void StringConverter::SetToCode(std::string_view name) { SetName(to_, name); }

void StringConverter::SetFromCode(std::string_view name) { SetName(from_, name); }

bool StringConverter::Open() {
  Close();
  handle_ = iconv_open(SystemEncodingName(to_), SystemEncodingName(from_));
  return handle_ != reinterpret_cast<iconv_t>(-1);
}

void StringConverter::ConvertToOutput(const void* input, std::size_t count) {
  FreeOutput();
  if (handle_ == reinterpret_cast<iconv_t>(-1)) return;
  const std::size_t capacity = count * kUnit;
  output_ = new char[capacity + kUnit];
  char* in = const_cast<char*>(static_cast<const char*>(input));
  char* out = output_;
  std::size_t in_left = count, out_left = capacity;
  iconv(handle_, nullptr, nullptr, &out, &out_left);  // A fresh start, whatever the last conversion left.
  iconv(handle_, &in, &in_left, &out, &out_left);
  iconv(handle_, nullptr, nullptr, &out, &out_left);
  output_size_ = capacity - out_left;
  std::memset(out, 0, kUnit);
}

void StringConverter::FreeOutput() {
  if (output_ != kEmpty) delete[] output_;
  output_ = const_cast<char*>(kEmpty);
  output_size_ = 0;
}

void StringConverter::Close() {
  if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  handle_ = reinterpret_cast<iconv_t>(-1);
}

// The callers leave the terminator out of the count, and find the text's end by its size instead: a text may hold
// a NUL of its own, and the converter terminates what it makes in any case.

std::string ToNarrow(const char* code, std::string_view text) {
  return Convert<std::string>(kNarrow, code, text.data(), text.size());
}

std::u16string ToWide(const char* code, std::string_view text) {
  return Convert<std::u16string>(kWide, code, text.data(), text.size());
}

std::string FromNarrow(const char* code, std::string_view text) {
  return Convert<std::string>(code, kNarrow, text.data(), text.size());
}

std::string FromWide(const char* code, std::u16string_view text) {
  return Convert<std::string>(code, kWide, text.data(), text.size() * sizeof(char16_t));
}

}  // namespace quire::frame
