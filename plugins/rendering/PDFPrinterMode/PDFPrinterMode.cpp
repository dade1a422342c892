// The settings of one print job, kept in a dictionary of a set of objects that the object owns. Every setting is
// write-only: `PDFPrint` reads the dictionary when a job starts.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The dictionary first, as the printer reads it, then the set that owns it.
struct PrinterMode {
  VEZ_Obj dict;
  VEZ_ObjSet set;
};

void Make(PrinterMode& mode) {
  mode.set = vez::Ask(VEZ_ObjSetCreate);
  try {
    mode.dict = vez::Ask(VEZ_ObjSetCreateDict, mode.set);
  } catch (const vez::Common::Exception&) {
    VEZ_ObjSetDestroy(mode.set);
    throw;
  }
}

VEZ_Status Release(PrinterMode* mode) { return mode->set.id ? VEZ_ObjSetDestroy(mode->set) : 0; }

VEZ_Obj Dict(const Call& call) { return call.wrapped<PrinterMode>().dict; }

void Put(const Call& call, const char* key, double value) { vez::Ask(VEZ_ObjPutNumber, Dict(call), key, value); }
void PutFlag(const Call& call, const char* key, bool value) {
  vez::Ask(VEZ_ObjPutBool, Dict(call), key, static_cast<VEZ_Bool>(value));
}

/// A setting of one key: a flag, or an integer, from argument 1.
template <const char* key, bool fallback>
void SetFlag(Call& call) {
  PutFlag(call, key, call.Flag(1, fallback));
}
template <const char* key, int fallback = 0>
void SetInteger(Call& call) {
  Put(call, key, call.Integer(1, fallback));
}

constexpr char kAutoCenter[] = "AutoCenter", kAutoRotate[] = "AutoRotate", kCollation[] = "Collation",
               kCopyCount[] = "CopyCount", kDPI[] = "DPI", kDuplexing[] = "Duplexing", kOrientation[] = "Orientation",
               kPrintContent[] = "PrintContent", kOutputColor[] = "OutputColor", kOutputQuality[] = "OutputQuality",
               kOutputPageBorder[] = "OutputPageBorder", kScaleType[] = "ScaleType",
               kUseRle[] = "UseRleImageCompression";

/// (nup, pageOrder) names a layout; (x, y, pageOrder) a grid of x by y pages.
void SetNUp(Call& call) {
  if (call.count() <= 2) {
    Put(call, "NupType", call.Integer(1));
    return Put(call, "NUpPageOrder", call.Integer(2));
  }
  Put(call, "NupType", -1);
  Put(call, "NupX", call.Integer(1));
  Put(call, "NupY", call.Integer(2));
  Put(call, "NUpPageOrder", call.Integer(3));
}

void PutPaperRect(const Call& call, const VEZ_Rect& rect) {
  Put(call, "PaperSizeX1", vez::Ask(VEZ_RectGetX1, &rect));
  Put(call, "PaperSizeX2", vez::Ask(VEZ_RectGetX2, &rect));
  Put(call, "PaperSizeY1", vez::Ask(VEZ_RectGetY1, &rect));
  Put(call, "PaperSizeY2", vez::Ask(VEZ_RectGetY2, &rect));
  Put(call, "PaperSize", 0);
}

/// The paper by the form of the arguments: none (612 x 791), a rectangle, a paper-size constant, a width and
/// height, or three or four corners. An object that is not a rectangle is refused.
void SetPaperSize(Call& call) {
  const int count = call.count();
  if (count > 4) Call::Refuse();
  if (count == 0) return PutPaperRect(call, vez::Ask(VEZ_RectInit, 0., 0., 612., 791.));
  if (count == 1 && call.IsObject(1)) return PutPaperRect(call, Record<VEZ_Rect>(call, 1));
  if (count == 1 && call.Is(1, moa::ValueType::kInteger)) {
    const std::int32_t size = call.Integer(1);
    Put(call, "PaperSize", size);
    if (size == 0) return;
    for (const char* key : {"PaperSizeX1", "PaperSizeX2", "PaperSizeY1", "PaperSizeY2"}) Put(call, key, 0);
    return;
  }
  if (count <= 2) return PutPaperRect(call, vez::Ask(VEZ_RectInit, 0., 0., call.Number(1), call.Number(2)));
  PutPaperRect(call, vez::Ask(VEZ_RectInit, call.Number(1), call.Number(2), call.Number(3), call.Number(4)));
}

void SetScale(Call& call) {
  Put(call, "ScaleType", -1);
  Put(call, "ScaleValue", call.Number(1));
}

constexpr const char* kInterface[] = {
    "PDFPrinterMode",
    "SetNUp(nup:enum NUp, pageOrder:enum NUpPageOrder=e_PageOrder_LeftToRightThenTopToBottom):void",
    "SetNUp(x:int, y:int, pageOrder:enum NUpPageOrder=e_PageOrder_LeftToRightThenTopToBottom):void",
    "SetPaperSize():void",
    "SetPaperSize(size:PDFRect):void",
    "SetPaperSize(x1:FLOAT, y1:FLOAT):void",
    "SetPaperSize(x1:FLOAT, y1:FLOAT, x2:FLOAT, y2:FLOAT):void",
    "SetPaperSize(paperSize:enum PaperSize):void",
    "#AutoCenter:bool",
    "#AutoRotate:bool",
    "#Collation:bool",
    "#CopyCount:int",
    "#DPI:int",
    "#Duplexing:enum DuplexMode",
    "#Orientation:enum Orientation",
    "#OutputAnnot:enum PrintContentTypes",
    "#OutputColor:enum OutputColor",
    "#OutputQuality:enum OutputQuality",
    "#OutputPageBorder:bool",
    "#Scale:FLOAT",
    "#ScaleType:enum ScaleType",
    "#UseRleImageCompression:bool",
    "-e_custom:enum PaperSize",
    "-e_letter:enum PaperSize",
    "-e_letter_small:enum PaperSize",
    "-e_tabloid:enum PaperSize",
    "-e_ledger:enum PaperSize",
    "-e_legal:enum PaperSize",
    "-e_statement:enum PaperSize",
    "-e_executive:enum PaperSize",
    "-e_a3:enum PaperSize",
    "-e_a4:enum PaperSize",
    "-e_a4_small:enum PaperSize",
    "-e_a5:enum PaperSize",
    "-e_b4_jis:enum PaperSize",
    "-e_b5_jis:enum PaperSize",
    "-e_folio:enum PaperSize",
    "-e_quarto:enum PaperSize",
    "-e_10x14:enum PaperSize",
    "-e_11x17:enum PaperSize",
    "-e_note:enum PaperSize",
    "-e_envelope_9:enum PaperSize",
    "-e_envelope_10:enum PaperSize",
    "-e_envelope_11:enum PaperSize",
    "-e_envelope_12:enum PaperSize",
    "-e_envelope_14:enum PaperSize",
    "-e_c_size_sheet:enum PaperSize",
    "-e_d_size_sheet:enum PaperSize",
    "-e_e_size_sheet:enum PaperSize",
    "-e_envelope_dl:enum PaperSize",
    "-e_envelope_c5:enum PaperSize",
    "-e_envelope_c3:enum PaperSize",
    "-e_envelope_c4:enum PaperSize",
    "-e_envelope_c6:enum PaperSize",
    "-e_envelope_c65:enum PaperSize",
    "-e_envelope_b4:enum PaperSize",
    "-e_envelope_b5:enum PaperSize",
    "-e_envelope_b6:enum PaperSize",
    "-e_envelope_italy:enum PaperSize",
    "-e_envelope_monarch:enum PaperSize",
    "-e_6_3_quarters_envelope:enum PaperSize",
    "-e_us_std_fanfold:enum PaperSize",
    "-e_german_std_fanfold:enum PaperSize",
    "-e_german_legal_fanfold:enum PaperSize",
    "-e_b4_iso:enum PaperSize",
    "-e_japanese_postcard:enum PaperSize",
    "-e_9x11:enum PaperSize",
    "-e_10x11:enum PaperSize",
    "-e_15x11:enum PaperSize",
    "-e_envelope_invite:enum PaperSize",
    "-e_reserved_48:enum PaperSize",
    "-e_reserved_49:enum PaperSize",
    "-e_letter_extra:enum PaperSize",
    "-e_legal_extra:enum PaperSize",
    "-e_tabloid_extra:enum PaperSize",
    "-e_a4_extra:enum PaperSize",
    "-e_letter_transverse:enum PaperSize",
    "-e_a4_transverse:enum PaperSize",
    "-e_letter_extra_transverse:enum PaperSize",
    "-e_supera_supera_a4:enum PaperSize",
    "-e_Superb_Superb_a3:enum PaperSize",
    "-e_letter_plus:enum PaperSize",
    "-e_a4_plus:enum PaperSize",
    "-e_a5_transverse:enum PaperSize",
    "-e_b5_jis_transverse:enum PaperSize",
    "-e_a3_extra:enum PaperSize",
    "-e_a5_extra:enum PaperSize",
    "-e_b5_iso_extra:enum PaperSize",
    "-e_a2:enum PaperSize",
    "-e_a3_transverse:enum PaperSize",
    "-e_a3_extra_transverse:enum PaperSize",
    "-e_japanese_double_postcard:enum PaperSize",
    "-e_a6:enum PaperSize",
    "-e_japanese_envelope_kaku_2:enum PaperSize",
    "-e_japanese_envelope_kaku_3:enum PaperSize",
    "-e_japanese_envelope_chou_3:enum PaperSize",
    "-e_japanese_envelope_chou_4:enum PaperSize",
    "-e_letter_rotated:enum PaperSize",
    "-e_a3_rotated:enum PaperSize",
    "-e_a4_rotated:enum PaperSize",
    "-e_a5_rotated:enum PaperSize",
    "-e_b4_jis_rotated:enum PaperSize",
    "-e_b5_jis_rotated:enum PaperSize",
    "-e_japanese_postcard_rotated:enum PaperSize",
    "-e_double_japanese_postcard_rotated:enum PaperSize",
    "-e_a6_rotated:enum PaperSize",
    "-e_japanese_envelope_kaku_2_rotated:enum PaperSize",
    "-e_japanese_envelope_kaku_3_rotated:enum PaperSize",
    "-e_japanese_envelope_chou_3_rotated:enum PaperSize",
    "-e_japanese_envelope_chou_4_rotated:enum PaperSize",
    "-e_b6_jis:enum PaperSize",
    "-e_b6_jis_rotated:enum PaperSize",
    "-e_12x11:enum PaperSize",
    "-e_japanese_envelope_you_4:enum PaperSize",
    "-e_japanese_envelope_you_4_rotated:enum PaperSize",
    "-e_prc_16k:enum PaperSize",
    "-e_prc_32k:enum PaperSize",
    "-e_prc_32k_big:enum PaperSize",
    "-e_prc_envelop_1:enum PaperSize",
    "-e_prc_envelop_2:enum PaperSize",
    "-e_prc_envelop_3:enum PaperSize",
    "-e_prc_envelop_4:enum PaperSize",
    "-e_prc_envelop_5:enum PaperSize",
    "-e_prc_envelop_6:enum PaperSize",
    "-e_prc_envelop_7:enum PaperSize",
    "-e_prc_envelop_8:enum PaperSize",
    "-e_prc_envelop_9:enum PaperSize",
    "-e_prc_envelop_10:enum PaperSize",
    "-e_prc_16k_rotated:enum PaperSize",
    "-e_prc_32k_rotated:enum PaperSize",
    "-e_prc_32k_big__rotated:enum PaperSize",
    "-e_prc_envelop_1_rotated:enum PaperSize",
    "-e_prc_envelop_2_rotated:enum PaperSize",
    "-e_prc_envelop_3_rotated:enum PaperSize",
    "-e_prc_envelop_4_rotated:enum PaperSize",
    "-e_prc_envelop_5_rotated:enum PaperSize",
    "-e_prc_envelop_6_rotated:enum PaperSize",
    "-e_prc_envelop_7_rotated:enum PaperSize",
    "-e_prc_envelop_8_rotated:enum PaperSize",
    "-e_prc_envelop_9_rotated:enum PaperSize",
    "-e_prc_envelop_10_rotated:enum PaperSize",
    "-e_Duplex_Auto:enum DuplexMode",
    "-e_Duplex_None:enum DuplexMode",
    "-e_Duplex_LongSide:enum DuplexMode",
    "-e_Duplex_ShortSide:enum DuplexMode",
    "-e_OutputQuality_Draft:enum OutputQuality",
    "-e_OutputQuality_Low:enum OutputQuality",
    "-e_OutputQuality_Medium:enum OutputQuality",
    "-e_OutputQuality_High:enum OutputQuality",
    "-e_OutputColor_Color:enum OutputColor",
    "-e_OutputColor_Grayscale:enum OutputColor",
    "-e_OutputColor_Monochrome:enum OutputColor",
    "-e_Orientation_Portrait:enum Orientation",
    "-e_Orientation_Landscape:enum Orientation",
    "-e_ScaleType_None:enum ScaleType",
    "-e_ScaleType_FitToOutputPage:enum ScaleType",
    "-e_ScaleType_ReduceToOutputPage:enum ScaleType",
    "-e_NUp_1_1:enum NUp",
    "-e_NUp_2_1:enum NUp",
    "-e_NUp_2_2:enum NUp",
    "-e_NUp_3_2:enum NUp",
    "-e_NUp_3_3:enum NUp",
    "-e_NUp_4_4:enum NUp",
    "-e_PageOrder_LeftToRightThenTopToBottom:enum NUpPageOrder",
    "-e_PageOrder_RightToLeftThenTopToBottom:enum NUpPageOrder",
    "-e_PageOrder_TopToBottomThenLeftToRight:enum NUpPageOrder",
    "-e_PageOrder_BottomToTopThenLeftToRight:enum NUpPageOrder",
    "-e_PrintContent_DocumentOnly:enum PrintContentTypes",
    "-e_PrintContent_DocumentAndAnnotations:enum PrintContentTypes",
    "-e_PrintContent_DocumentAnnotationsAndComments:enum PrintContentTypes",
};

// clang-format off
constexpr Property kProperties[] = {
    {"e_custom", Constant(0)},
    {"e_letter", Constant(1)},
    {"e_letter_small", Constant(2)},
    {"e_tabloid", Constant(3)},
    {"e_ledger", Constant(4)},
    {"e_legal", Constant(5)},
    {"e_statement", Constant(6)},
    {"e_executive", Constant(7)},
    {"e_a3", Constant(8)},
    {"e_a4", Constant(9)},
    {"e_a4_small", Constant(10)},
    {"e_a5", Constant(11)},
    {"e_b4_jis", Constant(12)},
    {"e_b5_jis", Constant(13)},
    {"e_folio", Constant(14)},
    {"e_quarto", Constant(15)},
    {"e_10x14", Constant(16)},
    {"e_11x17", Constant(17)},
    {"e_note", Constant(18)},
    {"e_envelope_9", Constant(19)},
    {"e_envelope_10", Constant(20)},
    {"e_envelope_11", Constant(21)},
    {"e_envelope_12", Constant(22)},
    {"e_envelope_14", Constant(23)},
    {"e_c_size_sheet", Constant(24)},
    {"e_d_size_sheet", Constant(25)},
    {"e_e_size_sheet", Constant(26)},
    {"e_envelope_dl", Constant(27)},
    {"e_envelope_c5", Constant(28)},
    {"e_envelope_c3", Constant(29)},
    {"e_envelope_c4", Constant(30)},
    {"e_envelope_c6", Constant(31)},
    {"e_envelope_c65", Constant(32)},
    {"e_envelope_b4", Constant(33)},
    {"e_envelope_b5", Constant(34)},
    {"e_envelope_b6", Constant(35)},
    {"e_envelope_italy", Constant(36)},
    {"e_envelope_monarch", Constant(37)},
    {"e_6_3_quarters_envelope", Constant(38)},
    {"e_us_std_fanfold", Constant(39)},
    {"e_german_std_fanfold", Constant(40)},
    {"e_german_legal_fanfold", Constant(41)},
    {"e_b4_iso", Constant(42)},
    {"e_japanese_postcard", Constant(43)},
    {"e_9x11", Constant(44)},
    {"e_10x11", Constant(45)},
    {"e_15x11", Constant(46)},
    {"e_envelope_invite", Constant(47)},
    {"e_reserved_48", Constant(48)},
    {"e_reserved_49", Constant(49)},
    {"e_letter_extra", Constant(50)},
    {"e_legal_extra", Constant(51)},
    {"e_tabloid_extra", Constant(52)},
    {"e_a4_extra", Constant(53)},
    {"e_letter_transverse", Constant(54)},
    {"e_a4_transverse", Constant(55)},
    {"e_letter_extra_transverse", Constant(56)},
    {"e_supera_supera_a4", Constant(57)},
    {"e_Superb_Superb_a3", Constant(58)},
    {"e_letter_plus", Constant(59)},
    {"e_a4_plus", Constant(60)},
    {"e_a5_transverse", Constant(61)},
    {"e_b5_jis_transverse", Constant(62)},
    {"e_a3_extra", Constant(63)},
    {"e_a5_extra", Constant(64)},
    {"e_b5_iso_extra", Constant(65)},
    {"e_a2", Constant(66)},
    {"e_a3_transverse", Constant(67)},
    {"e_a3_extra_transverse", Constant(68)},
    {"e_japanese_double_postcard", Constant(69)},
    {"e_a6", Constant(70)},
    {"e_japanese_envelope_kaku_2", Constant(71)},
    {"e_japanese_envelope_kaku_3", Constant(72)},
    {"e_japanese_envelope_chou_3", Constant(73)},
    {"e_japanese_envelope_chou_4", Constant(74)},
    {"e_letter_rotated", Constant(75)},
    {"e_a3_rotated", Constant(76)},
    {"e_a4_rotated", Constant(77)},
    {"e_a5_rotated", Constant(78)},
    {"e_b4_jis_rotated", Constant(79)},
    {"e_b5_jis_rotated", Constant(80)},
    {"e_japanese_postcard_rotated", Constant(81)},
    {"e_double_japanese_postcard_rotated", Constant(82)},
    {"e_a6_rotated", Constant(83)},
    {"e_japanese_envelope_kaku_2_rotated", Constant(84)},
    {"e_japanese_envelope_kaku_3_rotated", Constant(85)},
    {"e_japanese_envelope_chou_3_rotated", Constant(86)},
    {"e_japanese_envelope_chou_4_rotated", Constant(87)},
    {"e_b6_jis", Constant(88)},
    {"e_b6_jis_rotated", Constant(89)},
    {"e_12x11", Constant(90)},
    {"e_japanese_envelope_you_4", Constant(91)},
    {"e_japanese_envelope_you_4_rotated", Constant(92)},
    {"e_prc_16k", Constant(93)},
    {"e_prc_32k", Constant(94)},
    {"e_prc_32k_big", Constant(95)},
    {"e_prc_envelop_1", Constant(96)},
    {"e_prc_envelop_2", Constant(97)},
    {"e_prc_envelop_3", Constant(98)},
    {"e_prc_envelop_4", Constant(99)},
    {"e_prc_envelop_5", Constant(100)},
    {"e_prc_envelop_6", Constant(101)},
    {"e_prc_envelop_7", Constant(102)},
    {"e_prc_envelop_8", Constant(103)},
    {"e_prc_envelop_9", Constant(104)},
    {"e_prc_envelop_10", Constant(105)},
    {"e_prc_16k_rotated", Constant(106)},
    {"e_prc_32k_rotated", Constant(107)},
    {"e_prc_32k_big__rotated", Constant(108)},
    {"e_prc_envelop_1_rotated", Constant(109)},
    {"e_prc_envelop_2_rotated", Constant(110)},
    {"e_prc_envelop_3_rotated", Constant(111)},
    {"e_prc_envelop_4_rotated", Constant(112)},
    {"e_prc_envelop_5_rotated", Constant(113)},
    {"e_prc_envelop_6_rotated", Constant(114)},
    {"e_prc_envelop_7_rotated", Constant(115)},
    {"e_prc_envelop_8_rotated", Constant(116)},
    {"e_prc_envelop_9_rotated", Constant(117)},
    {"e_prc_envelop_10_rotated", Constant(118)},
    {"e_Duplex_Auto", Constant(0)},
    {"e_Duplex_None", Constant(1)},
    {"e_Duplex_LongSide", Constant(2)},
    {"e_Duplex_ShortSide", Constant(3)},
    {"e_OutputQuality_Draft", Constant(-1)},
    {"e_OutputQuality_Low", Constant(-2)},
    {"e_OutputQuality_Medium", Constant(-3)},
    {"e_OutputQuality_High", Constant(-4)},
    {"e_OutputColor_Color", Constant(0)},
    {"e_OutputColor_Grayscale", Constant(1)},
    {"e_OutputColor_Monochrome", Constant(2)},
    {"e_Orientation_Portrait", Constant(0)},
    {"e_Orientation_Landscape", Constant(1)},
    {"e_ScaleType_None", Constant(0)},
    {"e_ScaleType_FitToOutputPage", Constant(1)},
    {"e_ScaleType_ReduceToOutputPage", Constant(2)},
    {"e_NUp_1_1", Constant(0)},
    {"e_NUp_2_1", Constant(1)},
    {"e_NUp_2_2", Constant(2)},
    {"e_NUp_3_2", Constant(3)},
    {"e_NUp_3_3", Constant(4)},
    {"e_NUp_4_4", Constant(5)},
    {"e_PageOrder_LeftToRightThenTopToBottom", Constant(0)},
    {"e_PageOrder_RightToLeftThenTopToBottom", Constant(1)},
    {"e_PageOrder_TopToBottomThenLeftToRight", Constant(2)},
    {"e_PageOrder_BottomToTopThenLeftToRight", Constant(3)},
    {"e_PrintContent_DocumentOnly", Constant(0)},
    {"e_PrintContent_DocumentAndAnnotations", Constant(1)},
    {"e_PrintContent_DocumentAnnotationsAndComments", Constant(2)},
};
// clang-format on

constexpr Assignment kAssignments[] = {
    {"AutoCenter", "SetAutoCenter"},
    {"AutoRotate", "SetAutoRotate"},
    {"Collation", "SetCollation"},
    {"CopyCount", "SetCopyCount"},
    {"DPI", "SetDPI"},
    {"Duplexing", "SetDuplexing"},
    {"Orientation", "SetOrientation"},
    {"OutputAnnot", "SetOutputAnnot"},
    {"OutputColor", "SetOutputColor"},
    {"OutputQuality", "SetOutputQuality"},
    {"OutputPageBorder", "SetOutputPageBorder"},
    {"Scale", "SetScale"},
    {"ScaleType", "SetScaleType"},
    {"UseRleImageCompression", "SetUseRleImageCompression"},
};

constexpr Handler kHandlers[] = {
    {"SetAutoCenter", SetFlag<kAutoCenter, true>},
    {"SetAutoRotate", SetFlag<kAutoRotate, true>},
    {"SetCollation", SetFlag<kCollation, true>},
    {"SetCopyCount", SetInteger<kCopyCount>},
    {"SetDPI", SetInteger<kDPI>},
    {"SetDuplexing", SetInteger<kDuplexing>},
    {"SetNUp", SetNUp},
    {"SetOrientation", SetInteger<kOrientation>},
    {"SetOutputAnnot", SetInteger<kPrintContent>},
    {"SetOutputColor", SetInteger<kOutputColor>},
    {"SetOutputQuality", SetInteger<kOutputQuality>},
    {"SetOutputPageBorder", SetFlag<kOutputPageBorder, false>},
    {"SetPaperSize", SetPaperSize},
    {"SetScale", SetScale},
    {"SetScaleType", SetInteger<kScaleType, 1>},
    {"SetUseRleImageCompression", SetFlag<kUseRle, true>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFPrinterMode",
    .id = ids::kPDFPrinterMode,
    .registration_id = "9306F2F0-67D3-48BF-B207-14EDCA465CFE",
    .contract = TakeOver<PrinterMode, Make, Release>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
