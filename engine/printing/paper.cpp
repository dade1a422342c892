// The paper table: every size as its standard gives it, in inches or millimetres, kept in points.
#include "engine/printing/paper.h"

#include <string>

#include "engine/core/context.h"

namespace quire::engine {
namespace {

constexpr Paper In(double width, double height) { return {width * 72, height * 72}; }
constexpr Paper Mm(double width, double height) { return {width * 72 / 25.4, height * 72 / 25.4}; }
constexpr Paper kNone = {0, 0};

// By number: the position of each constant in the printer mode's list, which the comments name.
constexpr Paper kPapers[kPaperSizeCount] = {
    kNone,             // e_custom
    In(8.5, 11),       // e_letter
    In(8.5, 11),       // e_letter_small
    In(11, 17),        // e_tabloid
    In(17, 11),        // e_ledger
    In(8.5, 14),       // e_legal
    In(5.5, 8.5),      // e_statement
    In(7.25, 10.5),    // e_executive
    Mm(297, 420),      // e_a3
    Mm(210, 297),      // e_a4
    Mm(210, 297),      // e_a4_small
    Mm(148, 210),      // e_a5
    Mm(257, 364),      // e_b4_jis
    Mm(182, 257),      // e_b5_jis
    In(8.5, 13),       // e_folio
    Mm(215, 275),      // e_quarto
    In(10, 14),        // e_10x14
    In(11, 17),        // e_11x17
    In(8.5, 11),       // e_note
    In(3.875, 8.875),  // e_envelope_9
    In(4.125, 9.5),    // e_envelope_10
    In(4.5, 10.375),   // e_envelope_11
    In(4.75, 11),      // e_envelope_12
    In(5, 11.5),       // e_envelope_14
    In(17, 22),        // e_c_size_sheet
    In(22, 34),        // e_d_size_sheet
    In(34, 44),        // e_e_size_sheet
    Mm(110, 220),      // e_envelope_dl
    Mm(162, 229),      // e_envelope_c5
    Mm(324, 458),      // e_envelope_c3
    Mm(229, 324),      // e_envelope_c4
    Mm(114, 162),      // e_envelope_c6
    Mm(114, 229),      // e_envelope_c65
    Mm(250, 353),      // e_envelope_b4
    Mm(176, 250),      // e_envelope_b5
    Mm(176, 125),      // e_envelope_b6
    Mm(110, 230),      // e_envelope_italy
    In(3.875, 7.5),    // e_envelope_monarch
    In(3.625, 6.5),    // e_6_3_quarters_envelope
    In(14.875, 11),    // e_us_std_fanfold
    In(8.5, 12),       // e_german_std_fanfold
    In(8.5, 13),       // e_german_legal_fanfold
    Mm(250, 353),      // e_b4_iso
    Mm(100, 148),      // e_japanese_postcard
    In(9, 11),         // e_9x11
    In(10, 11),        // e_10x11
    In(15, 11),        // e_15x11
    Mm(220, 220),      // e_envelope_invite
    kNone,             // e_reserved_48
    kNone,             // e_reserved_49
    In(9.5, 12),       // e_letter_extra
    In(9.5, 15),       // e_legal_extra
    In(11.69, 18),     // e_tabloid_extra
    Mm(236, 322),      // e_a4_extra
    In(8.5, 11),       // e_letter_transverse
    Mm(210, 297),      // e_a4_transverse
    In(9.5, 12),       // e_letter_extra_transverse
    Mm(227, 356),      // e_supera_supera_a4
    Mm(305, 487),      // e_Superb_Superb_a3
    In(8.5, 12.69),    // e_letter_plus
    Mm(210, 330),      // e_a4_plus
    Mm(148, 210),      // e_a5_transverse
    Mm(182, 257),      // e_b5_jis_transverse
    Mm(322, 445),      // e_a3_extra
    Mm(174, 235),      // e_a5_extra
    Mm(201, 276),      // e_b5_iso_extra
    Mm(420, 594),      // e_a2
    Mm(297, 420),      // e_a3_transverse
    Mm(322, 445),      // e_a3_extra_transverse
    Mm(200, 148),      // e_japanese_double_postcard
    Mm(105, 148),      // e_a6
    Mm(240, 332),      // e_japanese_envelope_kaku_2
    Mm(216, 277),      // e_japanese_envelope_kaku_3
    Mm(120, 235),      // e_japanese_envelope_chou_3
    Mm(90, 205),       // e_japanese_envelope_chou_4
    In(11, 8.5),       // e_letter_rotated
    Mm(420, 297),      // e_a3_rotated
    Mm(297, 210),      // e_a4_rotated
    Mm(210, 148),      // e_a5_rotated
    Mm(364, 257),      // e_b4_jis_rotated
    Mm(257, 182),      // e_b5_jis_rotated
    Mm(148, 100),      // e_japanese_postcard_rotated
    Mm(148, 200),      // e_double_japanese_postcard_rotated
    Mm(148, 105),      // e_a6_rotated
    Mm(332, 240),      // e_japanese_envelope_kaku_2_rotated
    Mm(277, 216),      // e_japanese_envelope_kaku_3_rotated
    Mm(235, 120),      // e_japanese_envelope_chou_3_rotated
    Mm(205, 90),       // e_japanese_envelope_chou_4_rotated
    Mm(128, 182),      // e_b6_jis
    Mm(182, 128),      // e_b6_jis_rotated
    In(12, 11),        // e_12x11
    Mm(105, 235),      // e_japanese_envelope_you_4
    Mm(235, 105),      // e_japanese_envelope_you_4_rotated
    Mm(146, 215),      // e_prc_16k
    Mm(97, 151),       // e_prc_32k
    Mm(97, 151),       // e_prc_32k_big
    Mm(102, 165),      // e_prc_envelop_1
    Mm(102, 176),      // e_prc_envelop_2
    Mm(125, 176),      // e_prc_envelop_3
    Mm(110, 208),      // e_prc_envelop_4
    Mm(110, 220),      // e_prc_envelop_5
    Mm(120, 230),      // e_prc_envelop_6
    Mm(160, 230),      // e_prc_envelop_7
    Mm(120, 309),      // e_prc_envelop_8
    Mm(229, 324),      // e_prc_envelop_9
    Mm(324, 458),      // e_prc_envelop_10
    Mm(215, 146),      // e_prc_16k_rotated
    Mm(151, 97),       // e_prc_32k_rotated
    Mm(151, 97),       // e_prc_32k_big__rotated
    Mm(165, 102),      // e_prc_envelop_1_rotated
    Mm(176, 102),      // e_prc_envelop_2_rotated
    Mm(176, 125),      // e_prc_envelop_3_rotated
    Mm(208, 110),      // e_prc_envelop_4_rotated
    Mm(220, 110),      // e_prc_envelop_5_rotated
    Mm(230, 120),      // e_prc_envelop_6_rotated
    Mm(230, 160),      // e_prc_envelop_7_rotated
    Mm(309, 120),      // e_prc_envelop_8_rotated
    Mm(324, 229),      // e_prc_envelop_9_rotated
    Mm(458, 324),      // e_prc_envelop_10_rotated
};

}  // namespace

Paper PaperOf(std::int32_t index) {
  if (index < 0 || index >= kPaperSizeCount) {
    throw Failure("there is no paper size " + std::to_string(index) + ": they run from 0 to " +
                  std::to_string(kPaperSizeCount - 1));
  }
  return kPapers[index];
}

}  // namespace quire::engine
