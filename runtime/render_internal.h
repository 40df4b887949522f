#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/geom.h"

namespace rt {

class Container;
class Node;
class TextNode;

// Rendering helpers shared by the renderer, bitmaps, text and hit testing (which must follow
// exactly what drawing shows).
namespace render_detail {
// Ink and logical extents of a text label together, in its own space: what drawing it can touch.
std::optional<Rect> textPaintBounds(const TextNode& t);
// What the renderer takes a node's own drawing (drawSelf) to touch, in its own space: its
// selfBounds(), and for a label its ink as well. Drawing outside it is a fault of the class.
std::optional<Rect> ownPaintBounds(const Node& n);
// Whether a node's class has drawing of its own (overrides drawSelf), from state the renderer
// cannot see.
bool drawsItsOwn(const Node& n);
// A number that changes whenever what a node's drawSelf draws changes (the renderer's key);
// nullopt for a class with its own drawing that reports no drawVersion().
std::optional<uint64_t> ownDrawingKey(const Node& n);

// The cache of text images (text.cpp): labels are rasterised once per look and device scale
// and copied from then on. Switched off (benchmarks, comparisons with a direct draw), every
// label is drawn directly and the images made so far are kept for when it is switched on.
void setTextImagesEnabled(bool on);
constexpr long kMaxCachedTextPixels = 8L << 20;  // all images together (one byte a pixel)
struct TextImageStats {
    long images = 0, pixels = 0;
    uint64_t hits = 0, misses = 0;
};
TextImageStats textImageStats();

// Whether a transform can draw anything: finite numbers, and not singular, not even up to
// rounding. A placement through a node scaled to nothing can come out with a determinant
// that is only rounding error, tiny next to the products it is the difference of; Cairo
// refuses some of those ("invalid matrix"), and a context that has refused a matrix draws
// nothing more. Scaling alone never trips the relative test (its two products do not
// cancel); only a transform that squashes the plane into a line within the tolerance does.
constexpr double kSingularTolerance = 1e-9;
inline bool usable(const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(v)) return false;
    const double ad = m.a * m.d, bc = m.b * m.c, det = ad - bc;
    return std::isnormal(det) && std::abs(det) > kSingularTolerance * (std::abs(ad) + std::abs(bc));
}

inline Matrix fromCairo(const cairo_matrix_t& cm) { return {cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0}; }

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return cm;
}

// Whether a transform can be applied to a context: usable itself and, after the context's
// own, still usable (a product of two usable transforms can underflow or cancel).
inline bool placeable(cairo_t* cr, const Matrix& m) {
    if (!usable(m)) return false;
    cairo_matrix_t ctm, cm = toCairo(m), product;
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_multiply(&product, &cm, &ctm);
    return usable(fromCairo(product));
}

// The nodes among a container's children that serve as masks of the container or of a
// sibling: they shape what they mask and are neither drawn nor pressed themselves.
std::vector<const Node*> masksAmong(const Container& c);
inline bool isUsedAsMask(const Node* n, const std::vector<const Node*>& masks) {
    for (const Node* m : masks)
        if (m == n) return true;
    return false;
}

// Adds the filled outlines of a mask subtree (visible or not), under a transform into the
// current user space; the path stays in device space.
void appendMaskPath(cairo_t* cr, const Node& n, const Matrix& m);
}  // namespace render_detail

}  // namespace rt
