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

// Whether a transform can draw anything (not scaled to nothing, no broken numbers).
inline bool usable(const Matrix& m) {
    double det = m.determinant();
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return cm;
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
