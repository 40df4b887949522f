#pragma once
#include <optional>

#include "runtime/geom.h"

namespace rt {

class TextNode;

// Rendering helpers shared by bitmap.cpp and text.cpp.
namespace render_detail {
// Ink and logical extents of a text label together, in its own space: what drawing it can touch.
std::optional<Rect> textPaintBounds(const TextNode& t);
}  // namespace render_detail

}  // namespace rt
