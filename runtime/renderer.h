#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/geom.h"

typedef struct _cairo cairo_t;

namespace rt {

class Node;
class BitmapData;

// Draws a node and its visible descendants into a Cairo context already set to the node's
// parent space.
void renderNode(cairo_t* cr, const Node& node, bool applyOwnTransform = true);
// Where a node's mask stands, as a transform from the mask's space to the node's own space.
// A mask inside a display tree is placed by its own containers (a mask that is a sibling of
// the node masks in their container's space); a mask outside any tree is placed by its own
// transform in the node's space.
Matrix maskPlacement(const Node& masked, const Node& mask);
// Renders the stage whole into a new image of the screen's size (white background: opaque).
std::shared_ptr<BitmapData> renderStage(const Node& stage, int width, int height, uint32_t background = 0xFFFFFFFF);
// Lays out and draws a short Latin string (regular and bold) and a short Chinese one
// offscreen, once per process: the font set-up of the first text drawn (tens of ms) is paid
// here rather than by a frame. A FrameRenderer calls it when it is made.
void warmUpText();
// Lays out every text in a subtree, shown or hidden, so that the font set-up of each new
// size and face (about a millisecond each) and the layouts are ready before a frame shows
// them. Only fills caches: nothing in the tree changes.
void warmUpText(const Node& subtree);

// A whole-pixel rectangle of the screen.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0 : long(w) * h; }
    bool operator==(const PixelRect&) const = default;
};

// The frame renderer of a screen: keeps the last frame and draws each new one over it.
class FrameRenderer {
public:
    FrameRenderer(int width, int height, uint32_t background = 0xFFFFFFFF);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws every frame whole instead (for comparison and for tracking down a fault).
    void setFullRedraw(bool on);
    bool fullRedraw() const { return fullRedraw_; }

    // Brings the image up to date with the stage. Returns the rectangles that changed.
    const std::vector<PixelRect>& render(const Node& stage);
    const BitmapData& image() const { return *image_; }
    int width() const;
    int height() const;
    std::shared_ptr<BitmapData> imagePtr() const { return image_; }
    // What the last render() changed.
    const std::vector<PixelRect>& changed() const { return changed_; }

    struct State;  // what each node drew last frame

private:
    std::unique_ptr<State> state_;
    std::shared_ptr<BitmapData> image_;
    uint32_t background_;
    bool fullRedraw_ = false;
    std::vector<PixelRect> changed_;
};

}  // namespace rt
