/*
 * Draws plain centred shapes into a caller's graphics or, for labels, makes a text node; each
 * shape sets its own line style and ends its own fill.
 */
#include "levels/common/art.h"

#include <cmath>
#include <vector>

namespace levels::art {

void box(rt::Graphics& g, double w, double h, uint32_t rgb, double alpha) {
    g.noLine();
    g.beginFill(rgb, alpha);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
}

void panel(rt::Graphics& g, double w, double h, uint32_t rgb, uint32_t outline) {
    g.lineStyle(4, outline);
    g.beginFill(rgb);
    // The corner follows the shorter side: 190 by 170 gives 34.
    g.drawRoundRect(-w / 2, -h / 2, w, h, std::min(w, h) / 5);
    g.endFill();
    g.noLine();
}

std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->align = rt::TextNode::Align::Center;
    t->mouseEnabled = false;
    t->y = -size * 0.6;
    return t;
}

void star(rt::Graphics& g, double outer, double inner, uint32_t rgb, int points) {
    std::vector<rt::Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Starts straight up and alternates tip and notch; five points give ten corners, 36
        // degrees apart.
        double a = -M_PI / 2 + i * M_PI / points;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    g.noLine();
    g.beginFill(rgb);
    g.drawPolygon(pts);
    g.endFill();
}

}  // namespace levels::art
