/*
 * Draws the shared shapes from rt::Graphics primitives and builds the two kinds of text node,
 * label and nameTag. The drawing functions keep one convention about line state: those without an
 * outline call noLine() first, and those with one call it last, so an outline does not leak into
 * whatever is drawn next. roundedOutline draws nothing and returns points for the caller to use.
 */
#include "levels/common/art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levels::art {

namespace {

constexpr double kTileW = 135, kTileH = 122, kGroutGap = 6;
constexpr double kEdgeH = 22;
constexpr int kPlanks = 8;

}  // namespace

void worktop(rt::Graphics& g, double w, double h) {
    using namespace palette;
    g.noLine();
    // The wall: grout behind two rows of tiles, the lower row set half a tile over.
    const double wallH = kWorktopTop - kEdgeH;
    g.beginFill(kGrout);
    g.drawRect(0, 0, w, wallH);
    g.endFill();
    g.beginFill(kTile);
    for (int row = 0; row * kTileH < wallH; ++row) {
        const double y = row * kTileH + kGroutGap / 2;
        // The wall is 250 high. Rows 0 and 1 start at y 3 and 125 with full tiles of 116; row 2
        // would start at 247, where 250 - 247 - 3 leaves no height, so the loop ends there.
        const double tileH = std::min(kTileH - kGroutGap, wallH - y - kGroutGap / 2);
        if (tileH <= 0) break;
        // Odd rows start at -67.5, and the clamping below cuts their first tile to 0 ... 64.5, so
        // nothing is drawn left of the canvas.
        for (double x = (row % 2) ? -kTileW / 2 : 0; x < w; x += kTileW) {
            const double l = std::max(0.0, x + kGroutGap / 2), r = std::min(w, x + kTileW - kGroutGap / 2);
            if (r > l) g.drawRect(l, y, r - l, tileH);
        }
    }
    g.endFill();
    // The back edge of the worktop, with its lit rim.
    g.beginFill(kEdge);
    g.drawRect(0, wallH, w, kEdgeH);
    g.endFill();
    g.beginFill(kWoodLight);
    g.drawRect(0, wallH + kEdgeH - 6, w, 6);
    g.endFill();
    // The planks: each its own shade, with grain streaks and one butt joint.
    const double top = kWorktopTop, plankH = (h - top) / kPlanks;
    constexpr uint32_t shades[3] = {kWood, 0xECD3AB, 0xE6CB9F};
    // The fixed seed gives the same grain at each drawing. The numbers are taken in sequence, so
    // one more or one fewer draw inside the loop changes all the streaks and joints after it.
    Scatter s(7);
    for (int i = 0; i < kPlanks; ++i) {
        const double y = top + i * plankH;
        g.beginFill(shades[i % 3]);
        g.drawRect(0, y, w, plankH);
        g.endFill();
        for (int k = 0; k < 7; ++k) {
            const double gx = s.between(-100, w), gw = s.between(160, 560);
            // Keeps a streak below the seam and inside its plank: with planks 100 high it starts
            // 12 to 84 down and ends before 91. The range needs planks higher than 28.
            const double gy = y + s.between(12, plankH - 16), gh = s.between(3, 7);
            g.beginFill(k % 3 == 0 ? kWoodLight : kWoodGrain);
            // Cuts the streak at both canvas edges. The width stays positive at the left, since
            // even a start of -100 with the shortest length of 160 leaves 60 visible.
            g.drawRect(std::max(0.0, gx), gy, std::min(w, gx + gw) - std::max(0.0, gx), gh);
            g.endFill();
        }
        g.beginFill(kWoodSeam);
        g.drawRect(0, y, w, 4);
        // The joints lie around 0.7 w on even planks and 0.3 w on odd ones, so on a canvas wider
        // than 600 the shift of up to 120 cannot bring neighbouring joints into line.
        const double joint = (i % 2 ? 0.3 : 0.7) * w + s.between(-120, 120);
        g.drawRect(joint, y, 4, plankH);
        g.endFill();
    }
}

void box(rt::Graphics& g, double w, double h, uint32_t rgb, double alpha) {
    g.noLine();
    g.beginFill(rgb, alpha);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
}

void panel(rt::Graphics& g, double w, double h, uint32_t rgb, uint32_t outline) {
    g.lineStyle(4, outline);
    g.beginFill(rgb);
    g.drawRoundRect(-w / 2, -h / 2, w, h, std::min(w, h) / 5);
    g.endFill();
    g.noLine();
}

std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->align = rt::TextNode::Align::Center;
    t->mouseEnabled = false;
    // Lifts the text so that its middle falls about on the origin, by 21.6 at size 36. A caller
    // that sets y replaces this offset.
    t->y = -size * 0.6;
    return t;
}

void star(rt::Graphics& g, double outer, double inner, uint32_t rgb, int points) {
    std::vector<rt::Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Starts at the top tip and alternates outer and inner corners; five tips make ten corners
        // 36 degrees apart.
        double a = -M_PI / 2 + i * M_PI / points;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    g.noLine();
    g.beginFill(rgb);
    g.drawPolygon(pts);
    g.endFill();
}

void footprint(rt::Graphics& g, double w, double h) {
    g.noLine();
    g.beginFill(0xFFFFFF, 0.0);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
}

void shadow(rt::Graphics& g, double cx, double cy, double w, double h) {
    g.noLine();
    g.beginFill(0x3A2410, 0.16);
    g.drawEllipse(cx - w / 2, cy - h / 2, w, h);
    g.endFill();
}

std::vector<rt::Point> roundedOutline(double cx, double cy, double w, double h, double exponent, int n) {
    std::vector<rt::Point> pts;
    pts.reserve(static_cast<size_t>(std::max(8, n)));
    // Exponent 2 gives e = 1, a plain ellipse. Exponent 4 gives e = 0.5, and the point at 45
    // degrees moves from 0.71 to 0.84 of the half width, towards the corner. Exponents under 0.5
    // count as 0.5.
    const double e = 2.0 / std::max(0.5, exponent);
    for (int i = 0; i < std::max(8, n); ++i) {
        const double a = 2 * M_PI * i / std::max(8, n);
        const double c = std::cos(a), s = std::sin(a);
        // The power is taken of the absolute value and the sign put back afterwards, because a
        // negative base with a fractional exponent yields NaN.
        const double x = std::copysign(std::pow(std::abs(c), e), c), y = std::copysign(std::pow(std::abs(s), e), s);
        pts.push_back({cx + x * w / 2, cy + y * h / 2});
    }
    return pts;
}

void card(rt::Graphics& g, double w, double h) {
    g.lineStyle(3, palette::kInk);
    g.beginFill(palette::kTag);
    g.drawRoundRect(-w / 2, -h / 2, w, h, std::min(w, h) * 0.12);
    g.endFill();
    g.noLine();
}

void rectOutline(rt::Graphics& g, double x, double y, double w, double h, double t, uint32_t rgb) {
    g.noLine();
    g.beginFill(rgb);
    g.drawRect(x, y, w, t);
    g.drawRect(x, y + h - t, w, t);
    // The side bars run between the top and bottom bars, so the corners are not painted twice; h
    // has to be at least 2 t.
    g.drawRect(x, y + t, t, h - 2 * t);
    g.drawRect(x + w - t, y + t, t, h - 2 * t);
    g.endFill();
}

void shelf(rt::Graphics& g, const rt::Rect& r) {
    g.noLine();
    g.beginFill(0x9A6B3E);
    g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
    g.beginFill(0xB88A58);
    g.drawRect(r.x + 4, r.y + 10, r.width - 8, r.height - 24);
    g.endFill();
    g.beginFill(0xC99A66);
    g.drawRect(r.x + 4, r.y + 10, r.width - 8, 6);
    g.endFill();
    // The frame is 4 thick and starts 2 outside `r`, so it covers 2 on either side of the shelf's
    // edge.
    rectOutline(g, r.x - 2, r.y - 2, r.width + 4, r.height + 4, 4, palette::kInk);
}

rt::NodePtr nameTag(const std::string& text, double y, double size) {
    auto holder = rt::make<rt::Container>();
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
    auto t = rt::make<rt::TextNode>(text, size, palette::kText);
    t->mouseEnabled = false;
    t->align = rt::TextNode::Align::Center;
    t->y = y - size * 0.6;
    // The tag fits the text (its laid-out box), with a margin.
    const rt::Rect box = t->selfBounds().value_or(rt::Rect{-size, 0, 2 * size, size * 1.2});
    const double padX = size * 0.4, padY = size * 0.12;
    holder->graphics.lineStyle(2, palette::kTagEdge);
    holder->graphics.beginFill(palette::kTag);
    // The box is in the text node's coordinates, so t->y is added to bring it into the holder's.
    // The tag is drawn in the holder's own graphics and the text is its child, which puts the text
    // on top.
    holder->graphics.drawRoundRect(box.x - padX, t->y + box.y - padY, box.width + 2 * padX, box.height + 2 * padY,
                                   size * 0.35);
    holder->graphics.endFill();
    holder->graphics.noLine();
    holder->addChild(t);
    return holder;
}

}  // namespace levels::art
