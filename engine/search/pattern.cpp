#include "engine/search/pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/strings.h"
#include "vez/search.h"

namespace quire::engine {
namespace {

// How much a match may cost before it fails: enough for any sane pattern over a page, and a few tenths of a second
// for one that backtracks without end.
constexpr std::uint32_t kMatchLimit = 2'000'000;
constexpr std::uint32_t kDepthLimit = 100'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;

/// What a word is made of: no such character may stand right before or after a whole word.
constexpr std::u16string_view kWordCharacter = u"[\\p{L}\\p{N}\\p{M}_]";

std::string MessageOf(int error) {
  PCRE2_UCHAR message[256];
  const int length = pcre2_get_error_message(error, message, sizeof message / sizeof *message);
  if (length < 0) return "error " + std::to_string(error);
  return Utf8(std::u16string_view(reinterpret_cast<const char16_t*>(message), static_cast<std::size_t>(length)));
}

/// A plain text as a regular expression that matches it alone.
std::u16string Literal(std::u16string_view text) {
  std::u16string out;
  for (const char16_t c : text) {
    const bool plain = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80;
    if (!plain && c >= 0x20) out += u'\\';  // A backslash before any other printable ASCII character means it.
    if (c < 0x20) {
      out += u"\\x{";
      out += static_cast<char16_t>(u"0123456789abcdef"[c >> 4]);
      out += static_cast<char16_t>(u"0123456789abcdef"[c & 15]);
      out += u'}';
    } else {
      out += c;
    }
  }
  return out;
}

struct FreeMatchData {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct FreeMatchContext {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

}  // namespace

struct Pattern::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

Pattern::Pattern(std::u16string_view text, std::int32_t mode) : code_(std::make_unique<Code>()) {
  std::u16string source = (mode & VEZ_e_reg_expression) ? std::u16string(text) : Literal(text);
  if (mode & VEZ_e_whole_word) {
    source =
        u"(?<!" + std::u16string(kWordCharacter) + u")(?:" + source + u")(?!" + std::u16string(kWordCharacter) + u")";
  }
  std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;
  if (!(mode & VEZ_e_case_sensitive)) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_->code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(), options, &error, &offset, nullptr);
  if (!code_->code) {
    throw Failure("the pattern cannot be used: " + MessageOf(error) +
                  ((mode & VEZ_e_reg_expression) && offset <= text.size()
                       ? " (at character " + std::to_string(offset + 1) + ")"
                       : ""));
  }
}

Pattern::~Pattern() = default;

std::vector<Span> Pattern::FindAll(std::u16string_view text) const {
  const std::unique_ptr<pcre2_match_data, FreeMatchData> data(
      pcre2_match_data_create_from_pattern(code_->code, nullptr));
  const std::unique_ptr<pcre2_match_context, FreeMatchContext> context(pcre2_match_context_create(nullptr));
  if (!data || !context) throw Failure("out of memory");
  pcre2_set_match_limit(context.get(), kMatchLimit);
  pcre2_set_depth_limit(context.get(), kDepthLimit);
  pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  std::vector<Span> found;
  for (std::size_t at = 0; at < text.size();) {
    const int result = pcre2_match(code_->code, subject, text.size(), at, PCRE2_NOTEMPTY, data.get(), context.get());
    if (result == PCRE2_ERROR_NOMATCH) break;
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT) {
      throw Failure("the pattern takes too long to match: " + MessageOf(result));
    }
    if (result < 0) throw Failure("the pattern cannot be matched: " + MessageOf(result));
    const PCRE2_SIZE* span = pcre2_get_ovector_pointer(data.get());
    if (span[1] > span[0]) {
      found.emplace_back(span[0], span[1]);
      at = span[1];
    } else {  // An assertion such as \K may give one that ends before it starts: go on past its start.
      at = std::max(at, static_cast<std::size_t>(span[0])) + 1;
      if (at < text.size() && (text[at] & 0xFC00) == 0xDC00) ++at;
    }
  }
  return found;
}

}  // namespace quire::engine
