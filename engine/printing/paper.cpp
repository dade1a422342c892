// The paper table: every size as its standard gives it, in inches or millimetres, kept in points.
#include "engine/printing/paper.h"

#include <string>

#include "engine/core/context.h"

namespace quire::engine {
namespace {

constexpr Paper In(double width, double height) { return {width * 72, height * 72}; }
constexpr Paper Mm(double width, double height) { return {width * 72 / 25.4, height * 72 / 25.4}; }
constexpr Paper kNone = {0, 0};

// By number: the position of each name in the printer mode's list.
constexpr Paper kPapers[kPaperSizeCount] = {
    kNone,  // custom
    In(8.5, 11),
    In(8.5, 11),
    In(11, 17),  // letter, letter small, tabloid
    In(17, 11),
    In(8.5, 14),
    In(5.5, 8.5),  // ledger, legal, statement
    In(7.25, 10.5),
    Mm(297, 420),
    Mm(210, 297),  // executive, A3, A4
    Mm(210, 297),
    Mm(148, 210),
    Mm(257, 364),  // A4 small, A5, B4 (JIS)
    Mm(182, 257),
    In(8.5, 13),
    Mm(215, 275),  // B5 (JIS), folio, quarto
    In(10, 14),
    In(11, 17),
    In(8.5, 11),  // 10x14, 11x17, note
    In(3.875, 8.875),
    In(4.125, 9.5),
    In(4.5, 10.375),  // envelopes #9, #10, #11
    In(4.75, 11),
    In(5, 11.5),
    In(17, 22),  // envelopes #12, #14, C sheet
    In(22, 34),
    In(34, 44),
    Mm(110, 220),  // D sheet, E sheet, envelope DL
    Mm(162, 229),
    Mm(324, 458),
    Mm(229, 324),  // envelopes C5, C3, C4
    Mm(114, 162),
    Mm(114, 229),
    Mm(250, 353),  // envelopes C6, C65, B4
    Mm(176, 250),
    Mm(176, 125),
    Mm(110, 230),  // envelopes B5, B6, Italy
    In(3.875, 7.5),
    In(3.625, 6.5),
    In(14.875, 11),  // monarch, 6 3/4 envelope, US fanfold
    In(8.5, 12),
    In(8.5, 13),
    Mm(250, 353),  // German fanfolds, B4 (ISO)
    Mm(100, 148),
    In(9, 11),
    In(10, 11),  // Japanese postcard, 9x11, 10x11
    In(15, 11),
    Mm(220, 220),
    kNone,  // 15x11, envelope invite, reserved
    kNone,
    In(9.5, 12),
    In(9.5, 15),  // reserved, letter extra, legal extra
    In(11.69, 18),
    Mm(236, 322),
    In(8.5, 11),  // tabloid extra, A4 extra, letter transverse
    Mm(210, 297),
    In(9.5, 12),
    Mm(227, 356),  // A4 transverse, letter extra transverse, super A
    Mm(305, 487),
    In(8.5, 12.69),
    Mm(210, 330),  // super B, letter plus, A4 plus
    Mm(148, 210),
    Mm(182, 257),
    Mm(322, 445),  // A5 transverse, B5 (JIS) transverse, A3 extra
    Mm(174, 235),
    Mm(201, 276),
    Mm(420, 594),  // A5 extra, B5 (ISO) extra, A2
    Mm(297, 420),
    Mm(322, 445),
    Mm(200, 148),  // A3 transverse, A3 extra transverse, double postcard
    Mm(105, 148),
    Mm(240, 332),
    Mm(216, 277),  // A6, kaku #2, kaku #3
    Mm(120, 235),
    Mm(90, 205),
    In(11, 8.5),  // chou #3, chou #4, letter rotated
    Mm(420, 297),
    Mm(297, 210),
    Mm(210, 148),  // A3, A4, A5 rotated
    Mm(364, 257),
    Mm(257, 182),
    Mm(148, 100),  // B4, B5 (JIS), Japanese postcard rotated
    Mm(148, 200),
    Mm(148, 105),
    Mm(332, 240),  // double postcard, A6, kaku #2 rotated
    Mm(277, 216),
    Mm(235, 120),
    Mm(205, 90),  // kaku #3, chou #3, chou #4 rotated
    Mm(128, 182),
    Mm(182, 128),
    In(12, 11),  // B6 (JIS), rotated, 12x11
    Mm(105, 235),
    Mm(235, 105),
    Mm(146, 215),  // you #4, rotated, PRC 16K
    Mm(97, 151),
    Mm(97, 151),
    Mm(102, 165),  // PRC 32K, 32K big, envelope #1
    Mm(102, 176),
    Mm(125, 176),
    Mm(110, 208),  // PRC envelopes #2, #3, #4
    Mm(110, 220),
    Mm(120, 230),
    Mm(160, 230),  // PRC envelopes #5, #6, #7
    Mm(120, 309),
    Mm(229, 324),
    Mm(324, 458),  // PRC envelopes #8, #9, #10
    Mm(215, 146),
    Mm(151, 97),
    Mm(151, 97),  // PRC 16K, 32K, 32K big rotated
    Mm(165, 102),
    Mm(176, 102),
    Mm(176, 125),  // PRC envelopes #1, #2, #3 rotated
    Mm(208, 110),
    Mm(220, 110),
    Mm(230, 120),  // PRC envelopes #4, #5, #6 rotated
    Mm(230, 160),
    Mm(309, 120),
    Mm(324, 229),  // PRC envelopes #7, #8, #9 rotated
    Mm(458, 324),  // PRC envelope #10 rotated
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
