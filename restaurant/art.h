#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/curves.h"
#include "runtime/clip.h"
#include "runtime/tween.h"

// The restaurant's drawing and animation helpers, laid out on the 1080 x 1920 design canvas.
// Positions are in the coordinates of the restaurant view, whose origin is the top centre of
// the canvas.
namespace game::eat {

// A node factory for rt::ClipDef::place, from any callable that makes a node.
template <class F>
std::function<rt::NodePtr()> factory(F f) {
    return std::function<rt::NodePtr()>(f);
}

// Tween targets.
inline rt::TweenProps toX(double v) {
    rt::TweenProps p;
    p.x = v;
    return p;
}
inline rt::TweenProps toY(double v) {
    rt::TweenProps p;
    p.y = v;
    return p;
}
inline rt::TweenProps toAlpha(double v) {
    rt::TweenProps p;
    p.alpha = v;
    return p;
}
inline rt::TweenProps toScale(double v) {
    rt::TweenProps p;
    p.scaleX = v;
    p.scaleY = v;
    return p;
}

// Arcs for the drawings (kit/curves.h).
using kit::arcPoints;
using kit::joined;
using kit::strokePath;

// Labels and buttons.
rt::NodePtr makeLabel(const std::string& text, double cx, double cy, double width, double size,
                      uint32_t rgb = 0x000000);
// A tappable button: a rounded box with a label, taking input as a whole.
std::shared_ptr<rt::Container> makeButton(const std::string& name, const std::string& text, double cx, double cy,
                                          double w, double h, uint32_t rgb);
// The name of the colour of a sushi type, for labels.
std::string sushiName(unsigned type);
uint32_t sushiColour(unsigned type);

}  // namespace game::eat
