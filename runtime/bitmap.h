#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/geom.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace rt {

class Node;

// An offscreen 32-bit ARGB image. Pixel values read and written here are straight
// (not premultiplied) 0xAARRGGBB. An image of more than 4096 × 4096 pixels is refused with a
// debug line and stays empty (0 × 0).
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0x00000000);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }

    uint32_t getPixel32(int x, int y) const;  // 0 outside the image
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rect& r, uint32_t argb);
    // Draws a node's subtree into the image under a transform (the node's own transform and
    // visibility are not applied; its children's are).
    void draw(const Node& node, const Matrix& m = {});
    // Copies a rectangle of pixels (alpha included) to a point; parts outside are clipped.
    void copyPixels(const BitmapData& src, const Rect& srcRect, Point dest);
    bool writePng(const std::string& path) const;
    // Fraction of pixels that differ from the first pixel (a cheap "is it blank" test).
    double nonUniformFraction() const;

    cairo_surface_t* surface() const { return surface_; }

private:
    int width_, height_;
    bool transparent_;
    cairo_surface_t* surface_;
};

// Draws a node and its visible descendants into a Cairo context already set to the node's
// parent space.
void renderNode(cairo_t* cr, const Node& node, bool applyOwnTransform = true);
// Where a node's mask stands, as a transform from the mask's space to the node's own space.
// A mask inside a display tree is placed by its own containers (a mask that is a sibling of
// the node masks in their container's space); a mask outside any tree is placed by its own
// transform in the node's space.
Matrix maskPlacement(const Node& masked, const Node& mask);
// Renders the stage into an image of the screen's size (opaque, white background).
std::shared_ptr<BitmapData> renderStage(const Node& stage, int width, int height, uint32_t background = 0xFFFFFFFF);

}  // namespace rt
