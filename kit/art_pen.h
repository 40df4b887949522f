#pragma once
#include <cstdint>
#include <vector>

#include "runtime/graphics.h"

// A node's Graphics seen through an offset and a uniform scale: the food drawings are made
// once in their own units around their own origin and drawn through a pen at any place and
// size (a piece on a plate, three pieces in a menu picture, a roll of seven slices), all into
// one Graphics. Line widths scale with the pen.
//
// Colours are 0xRRGGBB with a separate alpha, as in rt::Graphics. A fill or line set on the
// pen stays set until changed; `noFill` and `noLine` clear them. Pens made with `at` share
// the Graphics' style: a drawing sets the fill and line it needs before its shapes. Arcs and curves are drawn as
// polylines of enough points to look round at the sizes the game shows (about one point per
// 6 units of arc at scale 1).
//
// Limits: no rotation (a drawing that needs a tilted part gives its points itself), and
// nothing is clipped: each drawing keeps its parts inside its own outline.

namespace kit {

class ArtPen {
public:
    explicit ArtPen(rt::Graphics& g, double x = 0, double y = 0, double scale = 1) : g_(g), x_(x), y_(y), s_(scale) {}

    // A pen for a part drawn around (x, y) of this pen's units, `scale` times this pen's size.
    ArtPen at(double x, double y, double scale = 1) const { return ArtPen(g_, x_ + x * s_, y_ + y * s_, s_ * scale); }
    double scale() const { return s_; }
    // A point of this pen's units in the Graphics' coordinates.
    rt::Point map(double x, double y) const { return {x_ + x * s_, y_ + y * s_}; }

    void fill(uint32_t rgb, double alpha = 1.0) {
        g_.beginFill(rgb, alpha);
        filling_ = true;
        fillRgb_ = rgb;
        fillAlpha_ = alpha;
    }
    void noFill() {
        g_.endFill();
        filling_ = false;
    }
    void line(double width, uint32_t rgb, double alpha = 1.0) {
        g_.lineStyle(width * s_, rgb, alpha);
        lineW_ = width * s_;
        lineRgb_ = rgb;
        lineAlpha_ = alpha;
    }
    void noLine() {
        g_.noLine();
        lineW_ = 0;
    }

    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double radius);
    // An ellipse of radii rx, ry around (cx, cy). Its outline, when a line is set, is stroked
    // as a polygon of many sides: Cairo strokes a thin elliptical arc differently when the
    // frame renderer draws only some rows of it, and the polygon keeps a part identical to
    // the whole.
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    void polygon(const std::vector<rt::Point>& pts);
    // A stroked line through the points, drawn with the line style and never filled (the
    // pen's fill stays set for the shapes after it).
    void polyline(const std::vector<rt::Point>& pts);
    void segment(double x1, double y1, double x2, double y2) { polyline({{x1, y1}, {x2, y2}}); }

    // The points of an elliptical arc around (cx, cy) from angle a0 to a1 (degrees, 0 at the
    // right, growing clockwise on screen), in this pen's units.
    static std::vector<rt::Point> arc(double cx, double cy, double rx, double ry, double a0, double a1);
    // The outline of a leaf (a pointed lens) `length` long and `width` wide around (cx, cy),
    // its tip turned `angle` degrees clockwise from the right.
    static std::vector<rt::Point> leaf(double cx, double cy, double length, double width, double angle);
    // A point `along` of the way from the leaf's back tip to its front tip, on its midline.
    static rt::Point leafPoint(double cx, double cy, double length, double angle, double along);

private:
    rt::Graphics& g_;
    double x_, y_, s_;
    bool filling_ = false;
    double lineW_ = 0;
    uint32_t lineRgb_ = 0;
    double lineAlpha_ = 1;
    uint32_t fillRgb_ = 0;
    double fillAlpha_ = 1;
};

// A colour mixed towards another: t 0 keeps `rgb`, 1 gives `toward`.
uint32_t mixColour(uint32_t rgb, uint32_t toward, double t);
// Darker (t towards black) and lighter (t towards white) forms of a colour.
inline uint32_t darker(uint32_t rgb, double t) { return mixColour(rgb, 0x000000, t); }
inline uint32_t lighter(uint32_t rgb, double t) { return mixColour(rgb, 0xFFFFFF, t); }

}  // namespace kit
