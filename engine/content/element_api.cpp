// The C interface of elements and of their graphics states.
#include <algorithm>
#include <cmath>

#include "engine/colors/colors.h"
#include "engine/content/element.h"
#include "engine/content/model.h"
#include "engine/core/iterator.h"
#include "engine/core/trap.h"
#include "engine/fonts/font.h"
#include "engine/images/images.h"
#include "vez/filters.h"

namespace quire::engine {

using content::Element;

// An image element answers the XObject that it already holds. For an inline image, `pdf_add_image`
// makes a stream from the loaded image on the first call and `inline_stream` keeps it, so that
// later calls answer the same object. The pointer is borrowed: the element holds the reference,
// and a caller that outlives it must keep one of its own.
pdf_obj* ImageOf(VEZ_Element handle) {
  Element& element = ElementOf(handle);
  if (element.type == VEZ_e_image) return element.obj.get();
  if (element.type != VEZ_e_inline_image) throw Failure("the element is no image");
  if (!element.inline_stream) {
    // `pdf_add_image` answers a new reference, which `Adopt` takes over. The `Ref` constructor
    // would keep a second one, and the object would never be freed.
    element.inline_stream = content::Ref::Adopt(
        Mu([&](fz_context* ctx) { return pdf_add_image(ctx, element.document->pdf, element.image); }));
  }
  return element.inline_stream.get();
}

Document& DocumentOfElement(VEZ_Element element) { return *ElementOf(element).document; }

}  // namespace quire::engine

using namespace quire::engine;
using namespace quire::engine::content;

namespace {

/// The element of a handle, which must be of one of `types`.
Element& OfType(VEZ_Element handle, std::initializer_list<int> types, const char* what) {
  // A stale handle fails in `ElementOf` before its type is looked at. `what` ends the message, as
  // in "the element is no path".
  Element& element = ElementOf(handle);
  if (std::find(types.begin(), types.end(), element.type) == types.end()) {
    throw Failure(std::string("the element is no ") + what);
  }
  return element;
}

Element& PathOf(VEZ_Element handle) { return OfType(handle, {VEZ_e_path}, "path"); }
// The type alone is not enough here: `image` stays null when there is no loaded image behind the
// element. Callers may read `image` without a check of their own once this returns.
Element& ImageElementOf(VEZ_Element handle) {
  Element& element = OfType(handle, {VEZ_e_image, VEZ_e_inline_image}, "image");
  if (!element.image) throw Failure("the image could not be loaded");
  return element;
}
Element& TextOf(VEZ_Element handle) { return OfType(handle, {VEZ_e_text}, "text run"); }

// Works for inline images too, as `ImageOf` gives them a stream with a dictionary. The entry is
// borrowed from that dictionary, and null when the key is absent.
pdf_obj* ImageEntry(VEZ_Element handle, pdf_obj* key) {
  pdf_obj* image = ImageOf(handle);
  return Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, image, key); });
}

VEZ_Rect RectOf(const fz_rect& box) { return VEZ_Rect{box.x0, box.y0, box.x1, box.y1, {}, 0}; }

/// The box of `x0, y0, x1, y1` through `m`.
fz_rect Through(double x0, double y0, double x1, double y1, const Matrix& m) {
  fz_rect box = fz_empty_rect;
  // All four corners are needed once the matrix turns or skews. Turned by 45 degrees, the corners
  // (0,0) and (1,1) of the unit square land on one vertical line, and only the other two give the
  // box its width of about 1.41. The corners may come in any order, so a negative width or height
  // does no harm.
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
    m.Apply(x, y);
    box = fz_include_point_in_rect(box, fz_make_point(static_cast<float>(x), static_cast<float>(y)));
  }
  return box;
}

// Finds the box of an element in the space that its CTM leads to, by carrying the corners or
// points of its own space through the matrix. Answers false when there is no box to tell, and then
// `box` holds nothing of use. A shading without bounds calls this again with its clipping path.
bool BoxOf(const Element& element, fz_rect& box) {
  const Matrix ctm = element.gs ? element.gs->ctm : Matrix{};
  switch (element.type) {
    case VEZ_e_path: {
      box = fz_empty_rect;
      const Path& path = element.path;
      // The index of the next coordinate not yet used; each operator moves it on by as many as it
      // takes.
      std::size_t at = 0;
      for (const std::uint8_t op : path.ops) {
        const int n = content::CoordinatesOf(op);
        // Operators and coordinates are set by separate calls, so they need not agree. With a
        // moveto, a lineto and only 3 coordinates, the lineto starts at 2 and needs 4, so the path
        // has no box. An unknown operator ends the walk too, as nobody can tell how many
        // coordinates to pass over.
        if (n < 0 || at + static_cast<std::size_t>(n) > path.coords.size()) return false;
        if (op == VEZ_e_rect) {
          // A rectangle is stored as a corner with a width and a height, not as two corners: 10,
          // 20, 30, 40 reaches from (10,20) to (40,60).
          const double* r = &path.coords[at];
          box = fz_union_rect(box, Through(r[0], r[1], r[0] + r[2], r[1] + r[3], ctm));
        } else {
          // The control points of curves are taken in like end points. A curve stays within the
          // hull of its points, so the box may be larger than the curve but does not cut it.
          for (int i = 0; i < n; i += 2) {
            double x = path.coords[at + i], y = path.coords[at + i + 1];
            ctm.Apply(x, y);
            box = fz_include_point_in_rect(box, fz_make_point(static_cast<float>(x), static_cast<float>(y)));
          }
        }
        at += static_cast<std::size_t>(n);
      }
      if (element.stroke && !fz_is_empty_rect(box)) {
        // Half the line width lies on each side of the path. The root of the determinant is the
        // mean scale of the matrix: a width of 2 under a scale of 3 grows the box by 2 * 3 / 2 = 3
        // on every side.
        const float grow =
            static_cast<float>(element.gs->line_width * std::sqrt(std::fabs(ctm.a * ctm.d - ctm.b * ctm.c)) / 2);
        box = fz_expand_rect(box, grow);
      }
      // False only for a path without operators. A lone horizontal line has a box without height,
      // which MuPDF counts as empty, yet it is still found.
      return !fz_is_empty_rect(box) || path.ops.size();
    }
    case VEZ_e_text: {
      const GState& gs = *element.gs;
      const pdf_font_desc* font = gs.font_desc.get();
      // The font gives its ascent and descent in thousandths of the font size. Where it has none,
      // 0.8 and -0.2 stand in, so a run at size 12 without rise reaches from -2.4 to 9.6.
      const double ascent = font && font->ascent != 0 ? font->ascent / 1000 : 0.8;
      const double descent = font && font->descent != 0 ? font->descent / 1000 : -0.2;
      // Painted where the adjustment moved it.
      const double shift = -element.adjustment / 1000 * gs.font_size * gs.horizontal_scale / 100;
      box = Through(shift, descent * gs.font_size + gs.rise, shift + element.length, ascent * gs.font_size + gs.rise,
                    element.text_matrix * ctm);
      return true;
    }
    case VEZ_e_image:
    // PDF paints every image into the unit square of its user space, so the pixel size plays no
    // part.
    case VEZ_e_inline_image: box = Through(0, 0, 1, 1, ctm); return true;
    case VEZ_e_form: {
      pdf_obj* form = element.obj.get();
      const fz_rect bbox = Mu([&](fz_context* ctx) { return pdf_dict_get_rect(ctx, form, PDF_NAME(BBox)); });
      const Matrix matrix =
          Matrix::Of(Mu([&](fz_context* ctx) { return pdf_dict_get_matrix(ctx, form, PDF_NAME(Matrix)); }));
      // The BBox is in the form's own space, so the form's Matrix applies first and the CTM after
      // it. A form without a Matrix gets the identity from MuPDF.
      box = Through(bbox.x0, bbox.y0, bbox.x1, bbox.y1, matrix * ctm);
      return true;
    }
    case VEZ_e_shading: {
      pdf_obj* shading = element.obj.get();
      pdf_document* pdf = element.document->pdf;
      box = Mu([&](fz_context* ctx) {
        fz_shade* shade = pdf_load_shading(ctx, pdf, shading);
        fz_rect bound = fz_infinite_rect;
        // The shading was loaded for this call alone, so `fz_always` drops it whether or not the
        // bounding fails. After a failure `fz_rethrow` leaves the lambda, and `bound` is not used.
        fz_try(ctx) { bound = fz_bound_shade(ctx, shade, ctm.ToMu()); }
        fz_always(ctx) { fz_drop_shade(ctx, shade); }
        fz_catch(ctx) { fz_rethrow(ctx); }
        return bound;
      });
      if (!fz_is_infinite_rect(box)) return true;
      // It fills the clip: as far as the innermost clipping path goes.
      const Clip* clip = element.gs ? element.gs->clip.get() : nullptr;
      if (!clip) return false;
      // A path element made for this call carries the clip into the path case above. It gets the
      // matrix in force when the clip was added, as the CTM may have changed since. It is not
      // stroked, so its box does not grow. The parents of the clip are not intersected with it, so
      // the box can be larger than what is really painted.
      Element bounds;
      bounds.type = VEZ_e_path;
      bounds.path = clip->path;
      bounds.gs = std::make_shared<GState>();
      bounds.gs->ctm = clip->ctm;
      return BoxOf(bounds, box);
    }
    default: return false;
  }
}

/// The characters of a text run, with their places along it.
std::vector<VEZ_CharData> CharactersOf(const Element& element) {
  std::vector<VEZ_CharData> chars;
  // The Unicode text of the character is left behind here; `VEZ_ElementGetTextString` gives it for
  // the whole run.
  for (const Element::Character& c : element.Characters()) chars.push_back({c.code, c.bytes, c.x, c.y, c.offset, 0});
  return chars;
}

// A handle names an element rather than a state, so the state is looked up anew on each call.
// `OwnState` first parts it from other holders, so that a change reaches this element alone.
// Getters that come through here may make that copy too, with the same values in it.
GState& StateOf(VEZ_GState gs) { return Lookup(gs).element.OwnState(); }

}  // namespace

extern "C" {

// Every function of this interface does its work inside `Trap`, since no exception may cross into
// C. `__func__` is passed from outside the lambda, where it still names the function.
VEZ_Status VEZ_ElementGetType(VEZ_Element element, int32_t* out) {
  return Trap(__func__, [&] { *out = ElementOf(element).type; });
}

VEZ_Status VEZ_ElementGetGState(VEZ_Element handle, VEZ_GState* out) {
  return Trap(__func__, [&] {
    Element& element = ElementOf(handle);
    // The first call makes the handle and the element remembers it, so that later calls answer the
    // same one. Its entity keeps `reading` at 0, which tells `VEZ_GStateCopy` and
    // `VEZ_GStateDestroy` that the element owns the state. The handle goes with the pool.
    if (!element.gs_handle) {
      element.gs_handle = Register<VEZ_GState>(std::make_unique<GStateEntity>(element)).id;
    }
    *out = VEZ_GState{element.gs_handle};
  });
}

VEZ_Status VEZ_ElementGetCTM(VEZ_Element handle, VEZ_Matrix2D* out) {
  return Trap(__func__, [&] {
    const Element& element = ElementOf(handle);
    // An element without a state answers the identity.
    const Matrix m = element.gs ? element.gs->ctm : Matrix{};
    *out = VEZ_Matrix2D{m.a, m.b, m.c, m.d, m.e, m.f};
  });
}

VEZ_Status VEZ_ElementGetBBox(VEZ_Element handle, VEZ_Rect* out, VEZ_Bool* found) {
  return Trap(__func__, [&] {
    fz_rect box{};
    *found = BoxOf(ElementOf(handle), box);
    // `out` is left as it was when no box is found, so callers must look at `found` first.
    if (*found) *out = RectOf(box);
  });
}

VEZ_Status VEZ_ElementGetStructMCID(VEZ_Element element, int32_t* out) {
  // -1 is the value of an element that was given no MCID.
  return Trap(__func__, [&] { *out = ElementOf(element).mcid; });
}

VEZ_Status VEZ_ElementIsOCVisible(VEZ_Element element, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = ElementOf(element).oc_visible; });
}

VEZ_Status VEZ_ElementIsClippingPath(VEZ_Element element, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = PathOf(element).clip; });
}
VEZ_Status VEZ_ElementIsStroked(VEZ_Element element, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = PathOf(element).stroke; });
}
VEZ_Status VEZ_ElementIsFilled(VEZ_Element element, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = PathOf(element).fill; });
}
VEZ_Status VEZ_ElementIsWindingFill(VEZ_Element element, VEZ_Bool* out) {
  // The element stores the even-odd rule, so the answer is turned round here and in the clip
  // variant. A path whose flag was never set counts as winding.
  return Trap(__func__, [&] { *out = !PathOf(element).even_odd; });
}
VEZ_Status VEZ_ElementIsClipWindingFill(VEZ_Element element, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = !PathOf(element).clip_even_odd; });
}
VEZ_Status VEZ_ElementSetPathClip(VEZ_Element element, VEZ_Bool clip) {
  return Trap(__func__, [&] { PathOf(element).clip = clip != 0; });
}
VEZ_Status VEZ_ElementSetPathStroke(VEZ_Element element, VEZ_Bool stroke) {
  return Trap(__func__, [&] { PathOf(element).stroke = stroke != 0; });
}
VEZ_Status VEZ_ElementSetPathFill(VEZ_Element element, VEZ_Bool fill) {
  return Trap(__func__, [&] { PathOf(element).fill = fill != 0; });
}
VEZ_Status VEZ_ElementSetWindingFill(VEZ_Element element, VEZ_Bool winding) {
  return Trap(__func__, [&] { PathOf(element).even_odd = winding == 0; });
}
VEZ_Status VEZ_ElementSetClipWindingFill(VEZ_Element element, VEZ_Bool winding) {
  return Trap(__func__, [&] { PathOf(element).clip_even_odd = winding == 0; });
}

VEZ_Status VEZ_ElementGetPathTypesCount(VEZ_Element element, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(PathOf(element).path.ops.size()); });
}
VEZ_Status VEZ_ElementGetPathTypes(VEZ_Element element, const uint8_t** out) {
  // The pointer leads into the element's own vector. It holds until the operators are set again or
  // the element goes; the caller must not free it. The same goes for the points below.
  return Trap(__func__, [&] { *out = PathOf(element).path.ops.data(); });
}
VEZ_Status VEZ_ElementGetPointCount(VEZ_Element element, int32_t* out) {
  // Counts numbers, not points: a moveto and a lineto give 4, and so does a single rectangle.
  return Trap(__func__, [&] { *out = static_cast<int32_t>(PathOf(element).path.coords.size()); });
}
VEZ_Status VEZ_ElementGetPathPoints(VEZ_Element element, const double** out) {
  return Trap(__func__, [&] { *out = PathOf(element).path.coords.data(); });
}
VEZ_Status VEZ_ElementSetPathTypes(VEZ_Element element, const uint8_t* types, int32_t count) {
  return Trap(__func__, [&] {
    if (count < 0 || (count && !types)) throw Failure("no operators were given");
    Element& path = PathOf(element);
    path.path.ops.assign(types, types + count);
    // The clip made from the old path no longer fits the new one. Setting the coordinates drops it
    // for the same reason.
    path.applied_clip = nullptr;
  });
}
VEZ_Status VEZ_ElementSetPathPoints(VEZ_Element element, const double* points, int32_t count) {
  return Trap(__func__, [&] {
    if (count < 0 || (count && !points)) throw Failure("no coordinates were given");
    Element& path = PathOf(element);
    path.path.coords.assign(points, points + count);
    path.applied_clip = nullptr;
  });
}

VEZ_Status VEZ_ElementGetXObject(VEZ_Element handle, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // An inline image is refused, as the content holds its data and there is no XObject to name.
    Element& element = OfType(handle, {VEZ_e_image, VEZ_e_form}, "XObject");
    *out = HandleOf(*element.document, element.obj.get());
  });
}

VEZ_Status VEZ_ElementGetImageData(VEZ_Element handle, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    // Called for its checks alone: a wrong type or an image that was not loaded fails here, before
    // `ImageOf` could build a stream from it.
    ImageElementOf(handle);
    pdf_obj* image = ImageOf(handle);
    // JPX data gets its samples from a reader of its own; all other images go through the ordinary
    // stream decoding below.
    if (IsJpx(image)) {
      *out = JpxSamples(DocumentOfElement(handle), image);
      return;
    }
    // The C function reports failure by its status, which would be lost here without `Rethrow`.
    Rethrow(VEZ_ObjGetDecodedStream(HandleOf(DocumentOfElement(handle), image), out));
  });
}

VEZ_Status VEZ_ElementGetImageDataSize(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] {
    // Size and depth come from the image as MuPDF loaded it and not from the dictionary, here and
    // in the getters that follow.
    const fz_image* image = ImageElementOf(handle).image;
    *out = SampleBytes(image->w, image->h, image->n, image->bpc);
  });
}
VEZ_Status VEZ_ElementGetImageWidth(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] { *out = ImageElementOf(handle).image->w; });
}
VEZ_Status VEZ_ElementGetImageHeight(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] { *out = ImageElementOf(handle).image->h; });
}
VEZ_Status VEZ_ElementGetBitsPerComponent(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] { *out = ImageElementOf(handle).image->bpc; });
}
VEZ_Status VEZ_ElementGetComponentNum(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] { *out = ImageElementOf(handle).image->n; });
}
VEZ_Status VEZ_ElementIsImageMask(VEZ_Element handle, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = ImageElementOf(handle).image->imagemask; });
}
VEZ_Status VEZ_ElementIsImageInterpolate(VEZ_Element handle, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = ImageElementOf(handle).image->interpolate; });
}
VEZ_Status VEZ_ElementGetImageRenderingIntent(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] {
    Element& element = ImageElementOf(handle);
    pdf_obj* intent = ImageEntry(handle, PDF_NAME(Intent));
    // MuPDF answers an empty string, not null, for an entry that is absent or no name. The image's
    // own intent therefore wins, and the graphics state is asked only without one.
    const char* name = Mu([&](fz_context* ctx) { return pdf_to_name(ctx, intent); });
    *out = IntentNumber(*name ? name : element.gs->intent);
  });
}
VEZ_Status VEZ_ElementGetMask(VEZ_Element handle, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    ImageElementOf(handle);
    *out = HandleOf(DocumentOfElement(handle), ImageEntry(handle, PDF_NAME(Mask)));
  });
}
VEZ_Status VEZ_ElementGetDecodeArray(VEZ_Element handle, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    ImageElementOf(handle);
    *out = HandleOf(DocumentOfElement(handle), ImageEntry(handle, PDF_NAME(Decode)));
  });
}

VEZ_Status VEZ_ElementGetShading(VEZ_Element handle, VEZ_Shading* out) {
  return Trap(__func__, [&] {
    Element& element = OfType(handle, {VEZ_e_shading}, "shading");
    *out = NewShading(*element.document, element.obj.get());
  });
}

VEZ_Status VEZ_ElementGetMCTag(VEZ_Element handle, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Element& element = OfType(handle, {VEZ_e_marked_content_begin, VEZ_e_marked_content_point}, "marked content");
    // The element keeps its tag as plain text, so each call makes a new name object.
    pdf_obj* tag = Mu([&](fz_context* ctx) { return pdf_new_name(ctx, element.name.c_str()); });
    const Ref kept = Ref::Adopt(tag);  // The handle keeps a reference of its own.
    *out = HandleOf(*element.document, tag);
  });
}

VEZ_Status VEZ_ElementGetMCPropertyDict(VEZ_Element handle, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Element& element = OfType(handle, {VEZ_e_marked_content_begin, VEZ_e_marked_content_point}, "marked content");
    pdf_obj* properties = element.obj.get();
    // Properties are given either in place as a dictionary or by a name. For "/OC /MC0 BDC" the
    // object is the name MC0, which is then looked up under Properties in the resources that the
    // element was read with.
    if (Mu([&](fz_context* ctx) { return pdf_is_name(ctx, properties); })) {
      pdf_obj* resources = element.resources.get();
      properties = Mu([&](fz_context* ctx) {
        return pdf_dict_get(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Properties)), properties);
      });
    }
    *out = HandleOf(*element.document, properties);
  });
}

VEZ_Status VEZ_ElementGetTextString(VEZ_Element handle, VEZ_UString* out) {
  return Trap(__func__, [&] {
    const Element& element = ElementOf(handle);
    // Any other element gives an empty string instead of a failure. The size passed on counts
    // UTF-16 units, so a character above U+FFFF counts as two.
    const std::u16string text = element.type == VEZ_e_text ? element.Unicode() : std::u16string();
    VEZ_UString made{};
    Rethrow(VEZ_UStringCreateFromSubstring(reinterpret_cast<const uint16_t*>(text.data()),
                                           static_cast<int32_t>(text.size()), &made));
    *out = made;
  });
}
VEZ_Status VEZ_ElementGetTextData(VEZ_Element handle, const char** out) {
  // The bytes are codes in the font's encoding and may contain zeros, so the length must come from
  // `VEZ_ElementGetTextDataSize` and not from a search for the end. The pointer belongs to the
  // element.
  return Trap(__func__, [&] { *out = ElementOf(handle).text.c_str(); });
}
VEZ_Status VEZ_ElementGetTextDataSize(VEZ_Element handle, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(ElementOf(handle).text.size()); });
}
VEZ_Status VEZ_ElementGetTextLength(VEZ_Element handle, double* out) {
  return Trap(__func__, [&] { *out = TextOf(handle).length; });
}
VEZ_Status VEZ_ElementUpdateTextMetrics(VEZ_Element handle) {
  return Trap(__func__, [&] {
    Element& text = TextOf(handle);
    // The length is stored, and setters of the graphics state do not touch it. After a change to
    // the state that moves the characters, this call brings `VEZ_ElementGetTextLength` and the box
    // up to date.
    text.length = text.MeasureText();
  });
}
VEZ_Status VEZ_ElementHasTextMatrix(VEZ_Element handle, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = ElementOf(handle).has_text_matrix; });
}
VEZ_Status VEZ_ElementSetTextMatrixEntries(VEZ_Element handle, double a, double b, double c, double d, double h,
                                           double v) {
  return Trap(__func__, [&] {
    // A new line may carry a matrix as well as a run. The flag is set even for an identity matrix,
    // so that one set on purpose can be told from none.
    Element& element = OfType(handle, {VEZ_e_text, VEZ_e_text_new_line}, "text run");
    element.text_matrix = Matrix{a, b, c, d, h, v};
    element.has_text_matrix = true;
  });
}
VEZ_Status VEZ_ElementGetPosAdjustment(VEZ_Element handle, double* out) {
  return Trap(__func__, [&] { *out = ElementOf(handle).adjustment; });
}
VEZ_Status VEZ_ElementSetPosAdjustment(VEZ_Element handle, double adjustment) {
  // In thousandths of the font size, as the box calculation reads it; the stored length stays the
  // same.
  return Trap(__func__, [&] { TextOf(handle).adjustment = adjustment; });
}
VEZ_Status VEZ_ElementSetNewTextLineOffset(VEZ_Element handle, double dx, double dy) {
  return Trap(__func__, [&] {
    Element& element = OfType(handle, {VEZ_e_text_new_line}, "new line");
    element.dx = dx, element.dy = dy;
  });
}
VEZ_Status VEZ_ElementGetCharIterator(VEZ_Element handle, VEZ_Iterator* out) {
  return Trap(__func__, [&] {
    *out = Register<VEZ_Iterator>(std::make_unique<ListWalk<VEZ_CharData>>(CharactersOf(TextOf(handle)), 0));
  });
}

VEZ_Status VEZ_GStateSetTransform(VEZ_GState gs, double a, double b, double c, double d, double h, double v) {
  // Replaces the matrix; it is not multiplied with the one before.
  return Trap(__func__, [&] { StateOf(gs).ctm = Matrix{a, b, c, d, h, v}; });
}
VEZ_Status VEZ_GStateGetLineWidth(VEZ_GState gs, double* out) {
  return Trap(__func__, [&] { *out = StateOf(gs).line_width; });
}
VEZ_Status VEZ_GStateSetLineWidth(VEZ_GState gs, double width) {
  return Trap(__func__, [&] {
    // Written as a negation so that NaN is refused too, which `width < 0` would let through. The
    // check comes before `StateOf`, so a refused width changes nothing.
    if (!(width >= 0)) throw Failure("a line width cannot be negative");
    StateOf(gs).line_width = width;
  });
}
VEZ_Status VEZ_GStateSetFillRGB(VEZ_GState gs, double r, double g, double b) {
  // The whole colour is replaced, so that a colour space object or a pattern set earlier does not
  // linger beside the new components.
  return Trap(__func__, [&] { StateOf(gs).fill = Colour{"DeviceRGB", {}, {r, g, b}, {}, {}}; });
}
VEZ_Status VEZ_GStateSetStrokeRGB(VEZ_GState gs, double r, double g, double b) {
  return Trap(__func__, [&] { StateOf(gs).stroke = Colour{"DeviceRGB", {}, {r, g, b}, {}, {}}; });
}
VEZ_Status VEZ_GStateGetFont(VEZ_GState gs, VEZ_Font* out) {
  return Trap(__func__, [&] {
    // Reads the state without `StateOf`, so a shared one stays shared. Without a state or a font
    // the answer is an empty handle, not a failure.
    Element& element = Lookup(gs).element;
    pdf_obj* font = element.gs ? element.gs->font.get() : nullptr;
    *out = font ? FontHandleOf(*element.document, font) : VEZ_Font{};
  });
}
VEZ_Status VEZ_GStateGetFontSize(VEZ_GState gs, double* out) {
  return Trap(__func__, [&] { *out = StateOf(gs).font_size; });
}
VEZ_Status VEZ_GStateCopy(VEZ_GState gs, VEZ_GState* out) {
  return Trap(__func__, [&] {
    GStateEntity& state = Lookup(gs);
    // No new state is made: the copy is the same handle with one more holder, so a change through
    // either shows in both. A state that belongs to an element is not counted.
    if (state.reading) ++state.holders;
    *out = gs;
  });
}
VEZ_Status VEZ_GStateDestroy(VEZ_GState gs) {
  return Trap(__func__, [&] {
    // A handle that has already gone, with its last holder or its document, is passed over
    // quietly.
    if (!TheHandles().Contains(gs.id, Kind::kGState)) return;
    GStateEntity& state = Lookup(gs);
    // The reading takes its element, and so this state, with it.
    if (state.reading && --state.holders == 0) TheHandles().Remove(state.reading);
  });
}

}  // extern "C"
