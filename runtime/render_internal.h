#pragma once
#include <cairo.h>

#include <cmath>
#include <optional>

#include "runtime/geom.h"

namespace rt {

class TextNode;

// Rendering helpers shared by the renderer, bitmaps and text.
namespace render_detail {
// Ink and logical extents of a text label together, in its own space: what drawing it can touch.
std::optional<Rect> textPaintBounds(const TextNode& t);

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
}  // namespace render_detail

}  // namespace rt
