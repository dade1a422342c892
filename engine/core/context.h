// MuPDF's context, and the one way to call MuPDF: a failure there, which is a `longjmp`, becomes a `Failure` here.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace quire::engine {

/// Why a library call failed, as the caller is told.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Records and results are addressed by the caller; a null address is a failure, never a crash.
template <typename Record>
Record& Need(Record* record, const char* what) {
  if (!record) throw Failure(std::string("no ") + what + " was given");
  return *record;
}

/// The process's one MuPDF context, made when first needed. The host calls the library from one thread.
fz_context* Context();

/// Runs `step(ctx)`, which may call MuPDF and must hold nothing with a destructor: a MuPDF error skips
/// destructors. Answers what `step` answers; throws `Failure` with MuPDF's message.
template <typename Step>
auto Mu(Step step) {
  fz_context* ctx = Context();
  using Answer = std::invoke_result_t<Step, fz_context*>;
  if constexpr (std::is_void_v<Answer>) {
    bool failed = false;
    fz_try(ctx) { step(ctx); }
    fz_catch(ctx) { failed = true; }
    if (failed) throw Failure(fz_caught_message(ctx));
  } else {
    Answer answer{};
    bool failed = false;
    fz_try(ctx) { answer = step(ctx); }
    fz_catch(ctx) { failed = true; }
    if (failed) throw Failure(fz_caught_message(ctx));
    return answer;
  }
}

}  // namespace quire::engine
