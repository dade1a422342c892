/* Colour spaces, shadings and pattern colours.
 *
 * Each is a handle of its own that the caller destroys; `Assign` makes one the copy of another. One over an object
 * of a document refers to that object, and fails once its document has gone. Colours are colour points of as many
 * colorants as their space has components. */
#ifndef VEZ_COLORS_H
#define VEZ_COLORS_H

#include "vez/filters.h"
#include "vez/values.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_ColorSpace);
VEZ_DECLARE_HANDLE(VEZ_Shading);
VEZ_DECLARE_HANDLE(VEZ_PatternColor);

/* Types of colour space. */
enum {
  VEZ_e_device_gray = 0,
  VEZ_e_device_rgb = 1,
  VEZ_e_device_cmyk = 2,
  VEZ_e_cal_gray = 3,
  VEZ_e_cal_rgb = 4,
  VEZ_e_lab = 5,
  VEZ_e_icc = 6,
  VEZ_e_indexed = 7,
  VEZ_e_pattern = 8,
  VEZ_e_separation = 9,
  VEZ_e_device_n = 10,
  VEZ_e_cs_null = 11
};

/* A colour space over a name or an array of a document; over the null object, a space of type `VEZ_e_cs_null`. */
VEZ_API VEZ_Status VEZ_ColorSpaceCreate(VEZ_Obj space, VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceCreateDeviceGray(VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceCreateDeviceRGB(VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceCreateDeviceCMYK(VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceCreatePattern(VEZ_ColorSpace* out);
/* A new ICCBased space in `doc` over the profile in a file, or in the bytes that `filter` gives; the space takes the
 * filter over once it is made (a failure leaves it the caller's). */
VEZ_API VEZ_Status VEZ_ColorSpaceCreateICCFromFile(VEZ_SDFDoc doc, VEZ_UString path, VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceCreateICCFromFilter(VEZ_SDFDoc doc, VEZ_Filter filter, VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceAssign(VEZ_ColorSpace to, VEZ_ColorSpace from);
VEZ_API VEZ_Status VEZ_ColorSpaceDestroy(VEZ_ColorSpace space);

VEZ_API VEZ_Status VEZ_ColorSpaceGetType(VEZ_ColorSpace space, int32_t* out);
VEZ_API VEZ_Status VEZ_ColorSpaceGetTypeFromObj(VEZ_Obj space, int32_t* out);
VEZ_API VEZ_Status VEZ_ColorSpaceGetSDFObj(VEZ_ColorSpace space, VEZ_Obj* out); /* null for a device space */
VEZ_API VEZ_Status VEZ_ColorSpaceGetComponentNum(VEZ_ColorSpace space, int32_t* out);
/* The alternate of an ICCBased, Separation or DeviceN space; the base of an Indexed space or of a Pattern space
 * with colourless patterns. A new handle; fails for a space without one. */
VEZ_API VEZ_Status VEZ_ColorSpaceGetAlternateColorSpace(VEZ_ColorSpace space, VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceGetBaseColorSpace(VEZ_ColorSpace space, VEZ_ColorSpace* out);
VEZ_API VEZ_Status VEZ_ColorSpaceGetHighVal(VEZ_ColorSpace space, int32_t* out); /* Indexed only */
/* Whether a Separation or DeviceN space names only the colorant None, or the colorant All. */
VEZ_API VEZ_Status VEZ_ColorSpaceIsNone(VEZ_ColorSpace space, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ColorSpaceIsAll(VEZ_ColorSpace space, VEZ_Bool* out);

/* The initial colour of the space, as a page starts with it. */
VEZ_API VEZ_Status VEZ_ColorSpaceInitColor(VEZ_ColorSpace space, VEZ_ColorPt* color);
/* A colour of the space converted, through ICC profiles where the space has one and colour management is on. */
VEZ_API VEZ_Status VEZ_ColorSpaceConvert2Gray(VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_ColorSpaceConvert2RGB(VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_ColorSpaceConvert2CMYK(VEZ_ColorSpace space, const VEZ_ColorPt* in, VEZ_ColorPt* out);
/* The colour of an Indexed space's entry, in its base space. */
VEZ_API VEZ_Status VEZ_ColorSpaceGetBaseColor(VEZ_ColorSpace space, int32_t index, VEZ_ColorPt* out);

/* Types of shading: the shading type of the dictionary less one. */
enum {
  VEZ_e_function_shading = 0,
  VEZ_e_axial_shading = 1,
  VEZ_e_radial_shading = 2,
  VEZ_e_free_gouraud_shading = 3,
  VEZ_e_lattice_gouraud_shading = 4,
  VEZ_e_coons_shading = 5,
  VEZ_e_tensor_shading = 6,
  VEZ_e_shading_null = 7
};

/* A shading over a shading dictionary or stream; over the null object, a shading of type `VEZ_e_shading_null`. */
VEZ_API VEZ_Status VEZ_ShadingCreate(VEZ_Obj shading, VEZ_Shading* out);
VEZ_API VEZ_Status VEZ_ShadingAssign(VEZ_Shading to, VEZ_Shading from);
VEZ_API VEZ_Status VEZ_ShadingDestroy(VEZ_Shading shading);
VEZ_API VEZ_Status VEZ_ShadingGetType(VEZ_Shading shading, int32_t* out);
VEZ_API VEZ_Status VEZ_ShadingGetTypeFromObj(VEZ_Obj shading, int32_t* out);
/* The colour, in the base colour space, of the parameter `t` (axial, radial and mesh shadings with a function), or
 * of the point (t1, t2) of a function shading. */
VEZ_API VEZ_Status VEZ_ShadingGetColor(VEZ_Shading shading, double t, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_ShadingGetColorForFunction(VEZ_Shading shading, double t1, double t2, VEZ_ColorPt* out);
/* A function shading's domain x0 x1 y0 y1; an axial or radial one's t0 t1, then 0 0. */
VEZ_API VEZ_Status VEZ_ShadingGetDomain(VEZ_Shading shading, double* t0, double* t1, double* t2, double* t3);
VEZ_API VEZ_Status VEZ_ShadingGetCoords(VEZ_Shading shading, double* x0, double* y0, double* x1, double* y1);
VEZ_API VEZ_Status VEZ_ShadingGetCoordsRadial(VEZ_Shading shading, double* x0, double* y0, double* r0, double* x1,
                                              double* y1, double* r1);
VEZ_API VEZ_Status VEZ_ShadingGetSDFObj(VEZ_Shading shading, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ShadingGetBaseColorSpace(VEZ_Shading shading, VEZ_ColorSpace* out); /* a new handle */
VEZ_API VEZ_Status VEZ_ShadingHasBBox(VEZ_Shading shading, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ShadingGetBBox(VEZ_Shading shading, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_ShadingHasBackground(VEZ_Shading shading, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ShadingGetBackground(VEZ_Shading shading, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_ShadingGetAntialias(VEZ_Shading shading, VEZ_Bool* out);
/* The parameter range t0 t1 of an axial or radial shading, or of a mesh shading's function. */
VEZ_API VEZ_Status VEZ_ShadingGetParamStart(VEZ_Shading shading, double* out);
VEZ_API VEZ_Status VEZ_ShadingGetParamEnd(VEZ_Shading shading, double* out);
VEZ_API VEZ_Status VEZ_ShadingIsExtendStart(VEZ_Shading shading, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ShadingIsExtendEnd(VEZ_Shading shading, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_ShadingGetMatrix(VEZ_Shading shading, VEZ_Matrix2D* out); /* identity when it has none */

/* Types of pattern, and of tiling. */
enum {
  VEZ_e_uncolored_tiling_pattern = 0,
  VEZ_e_colored_tiling_pattern = 1,
  VEZ_e_shading_pattern = 2,
  VEZ_e_pattern_null = 3
};
enum { VEZ_e_constant_spacing = 0, VEZ_e_no_distortion = 1, VEZ_e_constant_spacing_fast_fill = 2 };

/* A pattern over a pattern dictionary or stream; over the null object, a pattern of type `VEZ_e_pattern_null`. */
VEZ_API VEZ_Status VEZ_PatternColorCreate(VEZ_Obj pattern, VEZ_PatternColor* out);
VEZ_API VEZ_Status VEZ_PatternColorAssign(VEZ_PatternColor to, VEZ_PatternColor from);
VEZ_API VEZ_Status VEZ_PatternColorDestroy(VEZ_PatternColor pattern);
VEZ_API VEZ_Status VEZ_PatternColorGetSDFObj(VEZ_PatternColor pattern, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_PatternColorGetMatrix(VEZ_PatternColor pattern, VEZ_Matrix2D* out);
VEZ_API VEZ_Status VEZ_PatternColorGetShading(VEZ_PatternColor pattern, VEZ_Shading* out); /* a new handle */
/* The members of tiling patterns; a shading pattern fails them. */
VEZ_API VEZ_Status VEZ_PatternColorGetTilingType(VEZ_PatternColor pattern, int32_t* out);
VEZ_API VEZ_Status VEZ_PatternColorGetBBox(VEZ_PatternColor pattern, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_PatternColorGetXStep(VEZ_PatternColor pattern, double* out);
VEZ_API VEZ_Status VEZ_PatternColorGetYStep(VEZ_PatternColor pattern, double* out);

VEZ_END_DECLS

#endif
