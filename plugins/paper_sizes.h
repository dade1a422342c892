// The paper sizes that classes name by number: one list, whose position is each constant's value. A class makes its
// constants and the lines of its interface of it:
//
//   constexpr const char* kInterface[] = {"Name", QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_LINE)};
//   constexpr Property kProperties[] = {QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_CONSTANT)};
#pragma once

#include <string_view>

#include "frame/class.h"

// clang-format off
#define QUIRE_PAPER_SIZES(X) \
  X(e_custom) \
  X(e_letter) \
  X(e_letter_small) \
  X(e_tabloid) \
  X(e_ledger) \
  X(e_legal) \
  X(e_statement) \
  X(e_executive) \
  X(e_a3) \
  X(e_a4) \
  X(e_a4_small) \
  X(e_a5) \
  X(e_b4_jis) \
  X(e_b5_jis) \
  X(e_folio) \
  X(e_quarto) \
  X(e_10x14) \
  X(e_11x17) \
  X(e_note) \
  X(e_envelope_9) \
  X(e_envelope_10) \
  X(e_envelope_11) \
  X(e_envelope_12) \
  X(e_envelope_14) \
  X(e_c_size_sheet) \
  X(e_d_size_sheet) \
  X(e_e_size_sheet) \
  X(e_envelope_dl) \
  X(e_envelope_c5) \
  X(e_envelope_c3) \
  X(e_envelope_c4) \
  X(e_envelope_c6) \
  X(e_envelope_c65) \
  X(e_envelope_b4) \
  X(e_envelope_b5) \
  X(e_envelope_b6) \
  X(e_envelope_italy) \
  X(e_envelope_monarch) \
  X(e_6_3_quarters_envelope) \
  X(e_us_std_fanfold) \
  X(e_german_std_fanfold) \
  X(e_german_legal_fanfold) \
  X(e_b4_iso) \
  X(e_japanese_postcard) \
  X(e_9x11) \
  X(e_10x11) \
  X(e_15x11) \
  X(e_envelope_invite) \
  X(e_reserved_48) \
  X(e_reserved_49) \
  X(e_letter_extra) \
  X(e_legal_extra) \
  X(e_tabloid_extra) \
  X(e_a4_extra) \
  X(e_letter_transverse) \
  X(e_a4_transverse) \
  X(e_letter_extra_transverse) \
  X(e_supera_supera_a4) \
  X(e_Superb_Superb_a3) \
  X(e_letter_plus) \
  X(e_a4_plus) \
  X(e_a5_transverse) \
  X(e_b5_jis_transverse) \
  X(e_a3_extra) \
  X(e_a5_extra) \
  X(e_b5_iso_extra) \
  X(e_a2) \
  X(e_a3_transverse) \
  X(e_a3_extra_transverse) \
  X(e_japanese_double_postcard) \
  X(e_a6) \
  X(e_japanese_envelope_kaku_2) \
  X(e_japanese_envelope_kaku_3) \
  X(e_japanese_envelope_chou_3) \
  X(e_japanese_envelope_chou_4) \
  X(e_letter_rotated) \
  X(e_a3_rotated) \
  X(e_a4_rotated) \
  X(e_a5_rotated) \
  X(e_b4_jis_rotated) \
  X(e_b5_jis_rotated) \
  X(e_japanese_postcard_rotated) \
  X(e_double_japanese_postcard_rotated) \
  X(e_a6_rotated) \
  X(e_japanese_envelope_kaku_2_rotated) \
  X(e_japanese_envelope_kaku_3_rotated) \
  X(e_japanese_envelope_chou_3_rotated) \
  X(e_japanese_envelope_chou_4_rotated) \
  X(e_b6_jis) \
  X(e_b6_jis_rotated) \
  X(e_12x11) \
  X(e_japanese_envelope_you_4) \
  X(e_japanese_envelope_you_4_rotated) \
  X(e_prc_16k) \
  X(e_prc_32k) \
  X(e_prc_32k_big) \
  X(e_prc_envelop_1) \
  X(e_prc_envelop_2) \
  X(e_prc_envelop_3) \
  X(e_prc_envelop_4) \
  X(e_prc_envelop_5) \
  X(e_prc_envelop_6) \
  X(e_prc_envelop_7) \
  X(e_prc_envelop_8) \
  X(e_prc_envelop_9) \
  X(e_prc_envelop_10) \
  X(e_prc_16k_rotated) \
  X(e_prc_32k_rotated) \
  X(e_prc_32k_big__rotated) \
  X(e_prc_envelop_1_rotated) \
  X(e_prc_envelop_2_rotated) \
  X(e_prc_envelop_3_rotated) \
  X(e_prc_envelop_4_rotated) \
  X(e_prc_envelop_5_rotated) \
  X(e_prc_envelop_6_rotated) \
  X(e_prc_envelop_7_rotated) \
  X(e_prc_envelop_8_rotated) \
  X(e_prc_envelop_9_rotated) \
  X(e_prc_envelop_10_rotated)
// clang-format on

namespace quire::plugins {

// The `#` turns the bare name into a string, so `X(e_a4)` becomes `"e_a4",`. Its trailing comma
// separates the entries, and the one after the last entry is allowed in an initializer.
#define QUIRE_PAPER_SIZE_NAME(name) #name,
// Built from the same list as the constants, so a name's index here is the number that scripts
// see: `e_custom` is 0, `e_letter` 1, `e_a4` 9, `e_reserved_48` 48.
inline constexpr std::string_view kPaperSizeNames[] = {QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_NAME)};
#undef QUIRE_PAPER_SIZE_NAME

// Catches an entry added or dropped by accident, but not two that have changed places. A new entry
// belongs at the end, with this count raised: one put in the middle would shift the value of every
// name after it, and `PDFPrinterMode` stores these numbers in its dictionary.
static_assert(std::size(kPaperSizeNames) == 119);

/// The value of the paper-size constant `name`: its position in the list.
consteval int PaperSizeNumber(std::string_view name) {
  // A plain linear search is enough, since `consteval` makes the compiler run it and leaves just
  // the number in the program.
  for (std::size_t i = 0; i < std::size(kPaperSizeNames); ++i) {
    // The comparison is of whole names and heeds case, and the first match wins.
    if (kPaperSizeNames[i] == name) return static_cast<int>(i);
  }
  // Reaching a `throw` ends constant evaluation, so a misspelt name stops the build instead of
  // throwing at run time.
  throw "no such paper size";
}

}  // namespace quire::plugins

// Adjacent literals join, so `e_a4` gives `"-e_a4:enum PaperSize",`. The comma is part of the
// macro: a table goes straight on after the list without one of its own.
#define QUIRE_PAPER_SIZE_LINE(name) "-" #name ":enum PaperSize",
// For `e_a4` this is a property entry whose constant is 9. The names are qualified from the global
// namespace, so that the macro expands alike wherever a class uses it.
#define QUIRE_PAPER_SIZE_CONSTANT(name) {#name, ::quire::frame::Constant(::quire::plugins::PaperSizeNumber(#name))},
