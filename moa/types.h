// The plain data that passes between a host and its plug-ins.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#ifdef _WIN32
#define MOA_CALL __stdcall
#define MOA_EXPORT extern "C"
#else
#define MOA_CALL
#define MOA_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace moa {

/// Layouts are fixed to the byte on the product's 32-bit target; elsewhere the same fields have their natural size.
inline constexpr bool kExactLayout = sizeof(void*) == 4;

using Result = std::uint32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kFailed = 0x80040001;
inline constexpr Result kOutOfMemory = 0x80040002;
inline constexpr Result kStillInUse = 0x80040003;
inline constexpr Result kNoSuchInterface = 0x80040004;
inline constexpr Result kNoSuchClass = 0x80040005;
inline constexpr Result kNoSuchProperty = 0x800407D5;
inline constexpr Result kNoSuchHandler = 0x800407DF;
inline constexpr Result kWrongArguments = 0x800407E5;
inline constexpr Result kNotSupported = 0x800407F1;

/// A script's integer: wide enough to carry an address.
using Integer = std::intptr_t;

/// A name, interned by the host without regard to case.
using Symbol = std::uint32_t;

enum class ValueType : std::int32_t {
  kVoid = 0,
  kInteger = 1,
  kSymbol = 2,
  kString = 3,
  kObject = 5,
  kFloat = 6,
  kList = 7,
  kPropList = 10,
  kColor = 18,
};

/// A script's value. Only the host reads its words; all zero is VOID.
struct Value {
  std::intptr_t tag = 0;
  std::intptr_t payload = 0;
};
static_assert(!kExactLayout || sizeof(Value) == 8);

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0, unused = 0;
};

/// One call of a handler or message. The caller owns the arguments and the result.
struct CallRecord {
  std::uint32_t reserved[2] = {};
  std::uint32_t selector = 0;  ///< A handler's symbol, or a message's number in the message table.
  Value result = {};
  std::int32_t argument_count = 0;  ///< Counts argument 0, the object itself.
  Value* arguments = nullptr;
};
static_assert(!kExactLayout || sizeof(CallRecord) == 28);

/// Identifies a class or an interface.
struct Id {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  constexpr Id() = default;

  /// From "69020FFB-255D-4E2C-9AF8-0DF1912A77D0".
  consteval Id(const char (&text)[37]) : data1(Hex(text, 8)), data2(Hex(text + 9, 4)), data3(Hex(text + 14, 4)) {
    for (int i = 0; i < 8; ++i) data4[i] = Hex(text + (i < 2 ? 19 : 20) + 2 * i, 2);
  }

  /// Word by word: the same as comparing the four 32-bit words.
  friend constexpr bool operator==(const Id& a, const Id& b) {
    using Words = std::array<std::uint64_t, 2>;
    const Words x = std::bit_cast<Words>(a), y = std::bit_cast<Words>(b);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
  }

 private:
  static constexpr std::uint32_t Hex(const char* digits, int count) {
    std::uint32_t number = 0;
    for (int i = 0; i < count; ++i) number = number * 16 + (digits[i] <= '9' ? digits[i] - '0' : digits[i] - 'A' + 10);
    return number;
  }
};
static_assert(sizeof(Id) == 16);

}  // namespace moa
