/*
 * Builds and joins point lists in the caller's own coordinates, and strokes them as open lines.
 */
#include "kit/curves.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

std::vector<rt::Point> arcPoints(double cx, double cy, double rx, double ry, double a0, double a1, int steps) {
    // At least one step, so the division below is never by zero; 0 steps gives just the two ends.
    steps = std::max(1, steps);
    std::vector<rt::Point> pts;
    pts.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        double a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

void strokePath(rt::Graphics& g, const std::vector<rt::Point>& pts) {
    if (pts.empty()) return;
    g.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) g.lineTo(pts[i].x, pts[i].y);
}

// Points are kept as given: an end shared by two parts appears twice.
std::vector<rt::Point> joined(std::initializer_list<std::vector<rt::Point>> parts) {
    std::vector<rt::Point> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace kit
