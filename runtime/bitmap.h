#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/geom.h"
#include "runtime/graphics.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace rt {

class Node;

// An offscreen 32-bit ARGB image. The pixel memory of a dropped large image is kept (up to a
// bound) for the next one that fits, so that images made and dropped again and again (a cut's
// piece and halves) reuse pages already mapped instead of faulting in fresh ones. Pixel values read and written here
// are straight (not premultiplied) 0xAARRGGBB. An image of more than 4096 × 4096 pixels is refused with a debug line
// and stays empty (0 × 0).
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
    // visibility are not applied; its children's are). The renderer does it (renderer.cpp).
    void draw(const Node& node, const Matrix& m = {});
    // Copies a rectangle of pixels (alpha included) to a point; parts outside are clipped.
    void copyPixels(const BitmapData& src, const Rect& srcRect, Point dest);
    bool writePng(const std::string& path) const;
    // Fraction of pixels that differ from the first pixel (a cheap "is it blank" test).
    double nonUniformFraction() const;

    // Code that draws into the surface itself calls changed() when done, so that the
    // renderer sees the new pixels.
    cairo_surface_t* surface() const { return surface_; }
    void changed() { version_ = nextContentVersion(); }
    // Changes whenever the pixels change.
    uint64_t version() const { return version_; }

private:
    void refuseOverCap(int width, int height);  // an image over the pixel cap becomes 0 × 0

    int width_, height_;
    bool transparent_;
    cairo_surface_t* surface_;
    uint64_t version_;
};

}  // namespace rt
