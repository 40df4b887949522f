/*
 * Maps shapes from the pen's units to Graphics coordinates and issues them on the shared Graphics.
 * The outlined ellipse and the polyline switch the fill off for their stroke, then restore it from
 * the pen's own record. The arc and leaf helpers return unmapped points, to be passed to polygon
 * or polyline, which map them once.
 */
#include "kit/art_pen.h"

#include <algorithm>
#include <cmath>

namespace kit {

void ArtPen::rect(double x, double y, double w, double h) {
    rt::Point p = map(x, y);
    g_.drawRect(p.x, p.y, w * s_, h * s_);
}

void ArtPen::roundRect(double x, double y, double w, double h, double radius) {
    rt::Point p = map(x, y);
    g_.drawRoundRect(p.x, p.y, w * s_, h * s_, radius * s_);
}

// Without a line this is a single ellipse call. With one, the fill goes down first without an
// outline, then the polygon is stroked over it without a fill.
void ArtPen::ellipse(double cx, double cy, double rx, double ry) {
    rt::Point p = map(cx - rx, cy - ry);
    if (lineW_ <= 0) {
        g_.drawEllipse(p.x, p.y, 2 * rx * s_, 2 * ry * s_);
        return;
    }
    g_.noLine();
    if (filling_) g_.drawEllipse(p.x, p.y, 2 * rx * s_, 2 * ry * s_);
    // A scaled radius of 100 gives 40 sides; small ellipses get 24 and large ones stop at 96.
    const int sides = std::clamp(static_cast<int>(std::max(rx, ry) * s_ / 2.5), 24, 96);
    std::vector<rt::Point> outline;
    outline.reserve(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        outline.push_back(map(cx + rx * std::cos(a), cy + ry * std::sin(a)));
    }
    g_.endFill();
    // lineW_ already includes the pen's scale, so it goes straight to the Graphics; line() would
    // scale it again.
    g_.lineStyle(lineW_, lineRgb_, lineAlpha_);
    g_.drawPolygon(outline);
    if (filling_) g_.beginFill(fillRgb_, fillAlpha_);
}

void ArtPen::polygon(const std::vector<rt::Point>& pts) {
    std::vector<rt::Point> out;
    out.reserve(pts.size());
    for (const rt::Point& q : pts) out.push_back(map(q.x, q.y));
    g_.drawPolygon(out);
}

void ArtPen::polyline(const std::vector<rt::Point>& pts) {
    // A single point has no segment to stroke; nothing is drawn and the styles stay as they were.
    if (pts.size() < 2) return;
    g_.endFill();
    rt::Point first = map(pts[0].x, pts[0].y);
    g_.moveTo(first.x, first.y);
    for (size_t i = 1; i < pts.size(); ++i) {
        rt::Point p = map(pts[i].x, pts[i].y);
        g_.lineTo(p.x, p.y);
    }
    // The next shape starts a shape of its own.
    g_.moveTo(first.x, first.y);
    if (filling_) g_.beginFill(fillRgb_, fillAlpha_);
}

std::vector<rt::Point> ArtPen::arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    const double span = std::abs(a1 - a0) * M_PI / 180.0;
    // A quarter circle of radius 60 spans about 94 units, giving 15 steps and 16 points, both ends
    // included. The pen's scale plays no part in the count.
    const int steps = std::clamp(static_cast<int>(span * std::max(rx, ry) / 6.0), 4, 64);
    std::vector<rt::Point> pts;
    pts.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * M_PI / 180.0;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

std::vector<rt::Point> ArtPen::leaf(double cx, double cy, double length, double width, double angle) {
    const double a = angle * M_PI / 180.0, c = std::cos(a), sn = std::sin(a);
    constexpr int kSteps = 10;
    std::vector<rt::Point> pts;
    pts.reserve(2 * kSteps);
    for (int side : {1, -1}) {
        for (int i = 0; i < kSteps; ++i) {
            // One side runs t from 0 to 0.9, the other from 1 back to 0.1, so each tip appears
            // once among the 20 points and the outline runs round in order. The leaf is widest at
            // t 0.5, half the width to each side.
            const double t = side > 0 ? double(i) / kSteps : 1.0 - double(i) / kSteps;
            const double u = (t - 0.5) * length;
            const double v = side * std::sin(t * M_PI) * width / 2;
            pts.push_back({cx + u * c - v * sn, cy + u * sn + v * c});
        }
    }
    return pts;
}

rt::Point ArtPen::leafPoint(double cx, double cy, double length, double angle, double along) {
    const double a = angle * M_PI / 180.0;
    // 0.5 is the centre (cx, cy); values outside 0 to 1 land beyond the tips.
    const double u = (along - 0.5) * length;
    return {cx + u * std::cos(a), cy + u * std::sin(a)};
}

// Each channel is mixed and rounded on its own: black towards white at 0.5 gives 127.5, rounded to
// 0x80. Clamping t keeps a channel from spilling into its neighbour.
uint32_t mixColour(uint32_t rgb, uint32_t toward, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (rgb >> shift) & 0xFF, b = (toward >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

}  // namespace kit
