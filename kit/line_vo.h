#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/geom.h"

namespace kit {

// A straight segment of the swipe cutter together with the equation of its line: an edge of
// a piece's outline, or the cut line of a swipe. Coordinates are those of the piece's own
// space; everything is fixed by the constructor.
//
// Vertical rule: ends that differ in x by less than 1 make a vertical segment; its `k` is NaN
// and its `b` is the x of `pt1` (not the mean of both ends). Coinciding ends are vertical.
class LineVo {
public:
    LineVo(rt::Point first, rt::Point second);

    const rt::Point& pt1() const { return pt1_; }
    const rt::Point& pt2() const { return pt2_; }
    double k() const { return k_; }  // NaN when vertical
    double b() const { return b_; }  // y at x = 0, or the x of a vertical line
    double minX() const { return minX_; }
    double maxX() const { return maxX_; }
    double minY() const { return minY_; }
    double maxY() const { return maxY_; }
    bool isVertical() const { return vertical_; }

    // The crossing point of two segments (the cut line first), or none. Parallel segments
    // (slopes within 0.001) and two vertical segments never cross, even where they overlap.
    static std::optional<rt::Point> getCrossPoint(const LineVo& a, const LineVo& b);
    // k * x + b; NaN on a vertical segment.
    double getY(double x) const;
    // Inside the segment's box widened by 0.001 on every side (the box only, not the line).
    bool isPtOnLine(rt::Point p) const;
    rt::Rect getRectangle() const;
    std::string toString() const;
    // On the segment's infinite line, within 0.001 in slope and intercept.
    bool isContainPt(rt::Point p) const;
    // A vector of length 10, perpendicular to this line, pointing from the line towards the
    // first vertex that is not on it (the last vertex when all are).
    rt::Point getNormalLineFarPt(const std::vector<rt::Point>& vertices) const;

private:
    rt::Point pt1_, pt2_;
    double k_, b_;
    double minX_, maxX_, minY_, maxY_;
    bool vertical_;
};

}  // namespace kit
