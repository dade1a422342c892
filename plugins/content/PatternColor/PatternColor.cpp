// A pattern colour: over a pattern dictionary or stream, or copied from another. Its cell holds a pattern handle
// that it owns; `SetData` copies, and a new object holds the pattern over no object.
#include "frame/contracts.h"
#include "plugins/content/colors.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// Over a dictionary, a copy of another pattern, or the pattern over no object for anything else.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    return HandCopy<VEZ_PatternColorDestroy>(call, ids::kPatternColor,
                                             vez::Ask(VEZ_PatternColorCreate, call.HandleAt<VEZ_Obj>(1)));
  }
  if (call.IsA(1, ids::kPatternColor)) return call.Hand(ids::kPatternColor, call.Pointer(1));
  call.HandNew(ids::kPatternColor);
}

constexpr const char* kInterface[] = {
    "PatternColor",
    "New():PatternColor",
    "New(pattern:SDFObj):PatternColor",
    "New(c:PatternColor):PatternColor",
    "Destroy():void",
    "-SDFObj:SDFObj",
    "-Matrix:PDFMatrix2D",
    "-Shading:Shading",
    "-TilingType:enum TilingType",
    "-BBox:PDFRect",
    "-XStep:FLOAT",
    "-YStep:FLOAT",
    "-e_uncolored_tiling_pattern:enum Type",
    "-e_colored_tiling_pattern:enum Type",
    "-e_shading:enum Type",
    "-e_null:enum Type",
    "-e_constant_spacing:enum TilingType",
    "-e_no_distortion:enum TilingType",
    "-e_constant_spacing_fast_fill:enum TilingType",
};

constexpr Property kProperties[] = {
    {"SDFObj", Get<VEZ_PatternColorGetSDFObj>},
    {"Matrix", Get<VEZ_PatternColorGetMatrix>},
    {"Shading", Get<VEZ_PatternColorGetShading>},
    {"TilingType", Get<VEZ_PatternColorGetTilingType>},
    {"BBox", Get<VEZ_PatternColorGetBBox>},
    {"XStep", Get<VEZ_PatternColorGetXStep>},
    {"YStep", Get<VEZ_PatternColorGetYStep>},
    {"e_uncolored_tiling_pattern", Constant(VEZ_e_uncolored_tiling_pattern)},
    {"e_colored_tiling_pattern", Constant(VEZ_e_colored_tiling_pattern)},
    {"e_shading", Constant(VEZ_e_shading_pattern)},
    {"e_null", Constant(VEZ_e_pattern_null)},
    {"e_constant_spacing", Constant(VEZ_e_constant_spacing)},
    {"e_no_distortion", Constant(VEZ_e_no_distortion)},
    {"e_constant_spacing_fast_fill", Constant(VEZ_e_constant_spacing_fast_fill)},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Destroy", DestroyHeld<VEZ_PatternColor, VEZ_PatternColorDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PatternColor",
    .id = ids::kPatternColor,
    .registration_id = "5ABB8ED1-7E65-48A3-926F-904A79FB0B6D",
    .contract =
        colors::CopyOwned<VEZ_PatternColor, VEZ_PatternColorCreate, VEZ_PatternColorAssign, VEZ_PatternColorDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
