/* Rectangles, matrices, quadrilaterals, colour points and dates: records that callers own and the library fills.
 * Their sizes are part of the interface. */
#ifndef VEZ_VALUES_H
#define VEZ_VALUES_H

#include "vez/objects.h"

VEZ_BEGIN_DECLS

/* A rectangle, perhaps attached to an array of a document, which `Update` writes it back to. */
typedef struct VEZ_Rect {
  double x1, y1, x2, y2;
  VEZ_Obj attached;
  uint32_t reserved;
} VEZ_Rect;

/* The transformation x' = a x + c y + h, y' = b x + d y + v: the six numbers in the order of a PDF. */
typedef struct VEZ_Matrix2D {
  double a, b, c, d, h, v;
} VEZ_Matrix2D;

typedef struct VEZ_Point {
  double x, y;
} VEZ_Point;

typedef struct VEZ_QuadPoint {
  VEZ_Point p1, p2, p3, p4;
} VEZ_QuadPoint;

/* A colour of `count` colorants (at most 32): the first four inline, the rest in the library under `more`,
 * which `Assign` copies and `Destroy` releases. `Init` gives four; `Get` of an index beyond the count fails. */
typedef struct VEZ_ColorPt {
  uint32_t more;
  int32_t count;
  double c[4];
} VEZ_ColorPt;

/* A date as a PDF writes it, perhaps attached to a string object, which `Update` writes it back to. Components
 * are kept as given; `IsValid` says whether they make a date. */
typedef struct VEZ_Date {
  uint16_t year;
  int8_t month, day, hour, minute, second;
  int8_t ut, ut_hour, ut_minutes; /* ut: '+' or '-' of UT by ut_hour and ut_minutes, 'Z' for UT, 0 for unknown */
  uint8_t reserved[2];
  VEZ_Obj attached;
} VEZ_Date;

VEZ_API VEZ_Status VEZ_RectInit(double x1, double y1, double x2, double y2, VEZ_Rect* out);
VEZ_API VEZ_Status VEZ_RectAssign(VEZ_Rect* to, const VEZ_Rect* from);
/* Reads the four numbers of an array and stays attached to it. */
VEZ_API VEZ_Status VEZ_RectAttach(VEZ_Rect* rect, VEZ_Obj array);
/* Writes the four numbers to `array`, or to the attached one when null; answers whether it wrote. */
VEZ_API VEZ_Status VEZ_RectUpdate(VEZ_Rect* rect, VEZ_Obj array, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_RectSet(VEZ_Rect* rect, double x1, double y1, double x2, double y2);
VEZ_API VEZ_Status VEZ_RectGetX1(const VEZ_Rect* rect, double* out);
VEZ_API VEZ_Status VEZ_RectGetY1(const VEZ_Rect* rect, double* out);
VEZ_API VEZ_Status VEZ_RectGetX2(const VEZ_Rect* rect, double* out);
VEZ_API VEZ_Status VEZ_RectGetY2(const VEZ_Rect* rect, double* out);
VEZ_API VEZ_Status VEZ_RectSetX1(VEZ_Rect* rect, double x1);
VEZ_API VEZ_Status VEZ_RectSetY1(VEZ_Rect* rect, double y1);
VEZ_API VEZ_Status VEZ_RectSetX2(VEZ_Rect* rect, double x2);
VEZ_API VEZ_Status VEZ_RectSetY2(VEZ_Rect* rect, double y2);
/* Lengths, whichever way the corners lie. */
VEZ_API VEZ_Status VEZ_RectWidth(const VEZ_Rect* rect, double* out);
VEZ_API VEZ_Status VEZ_RectHeight(const VEZ_Rect* rect, double* out);
VEZ_API VEZ_Status VEZ_RectNormalize(VEZ_Rect* rect); /* x1 <= x2, y1 <= y2 */
/* Stores the common part of `a` and `b` in `rect` (all zero when there is none) and answers whether it has an
 * area. `rect` keeps its attachment and may be `a` or `b`. */
VEZ_API VEZ_Status VEZ_RectIntersectRect(VEZ_Rect* rect, const VEZ_Rect* a, const VEZ_Rect* b, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_RectContains(const VEZ_Rect* rect, double x, double y, VEZ_Bool* out); /* edges included */
VEZ_API VEZ_Status VEZ_RectInflate2(VEZ_Rect* rect, double x, double y); /* each side moves out by x or y */

VEZ_API VEZ_Status VEZ_Matrix2DSet(VEZ_Matrix2D* m, double a, double b, double c, double d, double h, double v);
VEZ_API VEZ_Status VEZ_Matrix2DCopy(const VEZ_Matrix2D* from, VEZ_Matrix2D* to);
/* m = n m, as the content operator cm does: n applies first. Translate and Scale concatenate the same way. */
VEZ_API VEZ_Status VEZ_Matrix2DConcat(VEZ_Matrix2D* m, double a, double b, double c, double d, double h, double v);
VEZ_API VEZ_Status VEZ_Matrix2DTranslate(VEZ_Matrix2D* m, double h, double v);
VEZ_API VEZ_Status VEZ_Matrix2DScale(VEZ_Matrix2D* m, double h, double v);
VEZ_API VEZ_Status VEZ_Matrix2DInverse(const VEZ_Matrix2D* m, VEZ_Matrix2D* out); /* fails when singular */
VEZ_API VEZ_Status VEZ_Matrix2DCreateZeroMatrix(VEZ_Matrix2D* out);
VEZ_API VEZ_Status VEZ_Matrix2DCreateIdentityMatrix(VEZ_Matrix2D* out);
VEZ_API VEZ_Status VEZ_Matrix2DCreateRotationMatrix(double angle, VEZ_Matrix2D* out); /* radians */

VEZ_API VEZ_Status VEZ_ColorPtInit(double x, double y, double z, double w, VEZ_ColorPt* out);
VEZ_API VEZ_Status VEZ_ColorPtAssign(VEZ_ColorPt* to, const VEZ_ColorPt* from);
VEZ_API VEZ_Status VEZ_ColorPtSet(VEZ_ColorPt* color, double x, double y, double z, double w);
VEZ_API VEZ_Status VEZ_ColorPtSetByIndex(VEZ_ColorPt* color, int32_t index, double value); /* grows the count */
VEZ_API VEZ_Status VEZ_ColorPtGet(const VEZ_ColorPt* color, int32_t index, double* out);
VEZ_API VEZ_Status VEZ_ColorPtSetColorantNum(VEZ_ColorPt* color, int32_t count);
/* Releases the colorants beyond the fourth; the rest stay. Harmless on a destroyed one. */
VEZ_API VEZ_Status VEZ_ColorPtDestroy(VEZ_ColorPt* color);

VEZ_API VEZ_Status VEZ_DateInit(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                                VEZ_Date* out);
VEZ_API VEZ_Status VEZ_DateAssign(VEZ_Date* to, const VEZ_Date* from);
VEZ_API VEZ_Status VEZ_DateIsValid(const VEZ_Date* date, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_DateGetYear(const VEZ_Date* date, uint16_t* out);
VEZ_API VEZ_Status VEZ_DateGetMonth(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetDay(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetHour(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetMinute(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetSecond(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetUT(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetUTHour(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateGetUTMin(const VEZ_Date* date, int8_t* out);
VEZ_API VEZ_Status VEZ_DateSetCurrentTime(VEZ_Date* date); /* the local time, with its offset from UT */
/* Reads the date from a string object ("D:YYYYMMDDHHmmSSOHH'mm'", of which any tail may be missing) and stays
 * attached to it. */
VEZ_API VEZ_Status VEZ_DateAttach(VEZ_Date* date, VEZ_Obj string);
/* Writes a valid date to `string`, or to the attached one when null, in that form; answers whether it wrote. A
 * direct string is replaced in the dictionary or array that holds it, and the date attached to it stays attached
 * to its successor. */
VEZ_API VEZ_Status VEZ_DateUpdate(VEZ_Date* date, VEZ_Obj string, VEZ_Bool* out);

VEZ_END_DECLS

#endif
