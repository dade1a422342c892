#include "engine/core/context.h"

#include <cstdlib>

#include "engine/settings/fonts.h"

namespace quire::engine {
namespace {

// MuPDF's own messages go into the failure that the caller sees, never to stderr.
void Quiet(void*, const char*) {}

fz_context* MakeContext() {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!ctx) std::abort();  // Nothing of the library can work without one.
  fz_set_error_callback(ctx, Quiet, nullptr);
  fz_set_warning_callback(ctx, Quiet, nullptr);
  fz_register_document_handlers(ctx);
  InstallFontSubstitution(ctx);  // fonts that documents do not embed: the settings', then the installed ones
  return ctx;
}

}  // namespace

fz_context* Context() {
  static fz_context* const ctx = MakeContext();
  return ctx;
}

}  // namespace quire::engine
