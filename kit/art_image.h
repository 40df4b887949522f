#pragma once
#include <cstddef>

#include "runtime/node.h"

// Art drawn from an image of its shapes: a node whose detailed drawing (the sushi, with its
// rice grains, seeds and shine) is rasterised once at the scale and rotation it is drawn at,
// and then painted from that image, so that a frame that draws it again (a cursor passing
// over a plate of pieces, a piece dragged across the tray) pays one image paint instead of
// every shape.
//
// The image is kept per drawing (its Graphics version) and per linear part of the transform
// to the device, and painted at the whole device pixel nearest to where the shapes would
// stand: moving the node reuses it, scaling or turning it makes a new one. So the art may
// stand up to half a pixel from where the shapes themselves would be drawn; every drawing of
// it (a frame drawn in parts or whole, a snapshot) paints the same image at the same place.
// Drawn at a paint alpha below 1, or too large for an image (over kMaxImagePixels), the
// shapes are drawn directly. Images are dropped least recently used first past
// kMaxCachedPixels in all; one cache per process, used from the main thread only.
//
// Bounds, hits and the draw version are those of the shapes.

namespace kit {

class ArtImage : public rt::Node {
public:
    static constexpr size_t kMaxImagePixels = 1u << 21;
    static constexpr size_t kMaxCachedPixels = 6u << 20;

    explicit ArtImage(const rt::Graphics& shapes) : shapes_(shapes) { mouseEnabled = false; }
    const char* className() const override { return "ArtImage"; }
    const rt::Graphics& shapes() const { return shapes_; }

    void drawSelf(cairo_t* cr) const override { paint(cr, shapes_); }
    std::optional<rt::Rect> selfBounds() const override { return shapes_.bounds(); }
    bool hitSelf(rt::Point local) const override { return shapes_.hit(local); }
    std::optional<uint64_t> drawVersion() const override { return shapes_.version(); }

    // Draws shapes into a context as an ArtImage draws its own (for other art nodes that
    // draw from a Graphics of their own).
    static void paint(cairo_t* cr, const rt::Graphics& shapes);
    // Pixels held by the cache now (for tests).
    static size_t cachedPixels();

private:
    rt::Graphics shapes_;
};

}  // namespace kit
