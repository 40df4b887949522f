/*
 * Reduces a segment to slope, intercept and box once, then answers questions about crossings,
 * containment and push direction from those values. A sloped segment keeps y = k * x + b, while a
 * vertical one reuses b for its x, so code that reads b has to check the vertical flag first.
 * getCrossPoint intersects the infinite lines and lets the two boxes decide whether the point
 * counts. getNormalLineFarPt relies on isContainPt to find a vertex off the line.
 */
#include "kit/line_vo.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace kit {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kVerticalDx = 1.0;       // |dx| below this: vertical
constexpr double kBoxTolerance = 0.001;   // widening of a segment's box
constexpr double kLineTolerance = 0.001;  // slope and intercept match
constexpr double kFlatSlope = 0.0001;     // |k| below this: horizontal for the push
constexpr double kPush = 10.0;
}  // namespace

LineVo::LineVo(rt::Point first, rt::Point second) : pt1_(first), pt2_(second) {
    // Written as "not (>= 1)" so that a NaN difference also counts as vertical.
    vertical_ = !(std::fabs(pt2_.x - pt1_.x) >= kVerticalDx);
    if (vertical_) {
        k_ = kNaN;
        b_ = pt1_.x;
    } else {
        k_ = (pt2_.y - pt1_.y) / (pt2_.x - pt1_.x);
        b_ = pt1_.y - k_ * pt1_.x;
    }
    minX_ = std::min(pt1_.x, pt2_.x);
    maxX_ = std::max(pt1_.x, pt2_.x);
    minY_ = std::min(pt1_.y, pt2_.y);
    maxY_ = std::max(pt1_.y, pt2_.y);
}

std::optional<rt::Point> LineVo::getCrossPoint(const LineVo& a, const LineVo& b) {
    if (a.k_ == b.k_) return std::nullopt;  // NaN never equals NaN: two verticals go on
    if (!a.vertical_ && !b.vertical_ && std::fabs(a.k_ - b.k_) < kLineTolerance) return std::nullopt;
    rt::Point p;
    if (a.vertical_) {
        p = {a.b_, b.getY(a.b_)};  // NaN y when b is vertical too: never on both
    } else if (b.vertical_) {
        p = {b.b_, a.getY(b.b_)};
    } else {
        // Both equations are set equal: y = x and y = -x + 10 give x = 10 / 2 = 5, then y = 5. The
        // slope test above keeps the divisor from getting near zero.
        p.x = (b.b_ - a.b_) / (a.k_ - b.k_);
        p.y = a.k_ * p.x + a.b_;
    }
    if (a.isPtOnLine(p) && b.isPtOnLine(p)) return p;
    return std::nullopt;
}

double LineVo::getY(double x) const { return vertical_ ? kNaN : k_ * x + b_; }

bool LineVo::isPtOnLine(rt::Point p) const {
    return minX_ - kBoxTolerance <= p.x && p.x <= maxX_ + kBoxTolerance && minY_ - kBoxTolerance <= p.y &&
           p.y <= maxY_ + kBoxTolerance;
}

rt::Rect LineVo::getRectangle() const { return {minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }

std::string LineVo::toString() const {
    std::ostringstream s;
    s << "LineVo((" << pt1_.x << ", " << pt1_.y << ") - (" << pt2_.x << ", " << pt2_.y << "), k=" << k_ << ", b=" << b_
      << ")";
    return s.str();
}

bool LineVo::isContainPt(rt::Point p) const {
    double d = std::hypot(p.x - pt1_.x, p.y - pt1_.y);
    // A probe shorter than 1 would be classed as vertical whatever its direction, so a point that
    // close to pt1 is joined to pt2 instead.
    LineVo probe = d < 1 ? LineVo(p, pt2_) : LineVo(p, pt1_);
    if (vertical_ && probe.vertical_) return std::fabs(b_ - probe.b_) < kLineTolerance;
    if (!vertical_ && !probe.vertical_)
        return std::fabs(b_ - probe.b_) < kLineTolerance && std::fabs(k_ - probe.k_) < kLineTolerance;
    return false;
}

rt::Point LineVo::getNormalLineFarPt(const std::vector<rt::Point>& vertices) const {
    if (vertices.empty()) return {0, 0};
    rt::Point q = vertices.back();
    for (const auto& v : vertices) {
        if (!isContainPt(v)) {
            q = v;
            break;
        }
    }
    // The foot of the perpendicular from q. With k = 1, b = 0 and q = (0, 4): m = -1, c = 4, f =
    // (2, 2), and the result is about (-7.07, 7.07). Flat lines are handled apart because -1 / k
    // would grow without bound.
    rt::Point f;
    if (vertical_) {
        f = {b_, q.y};
    } else if (std::fabs(k_) < kFlatSlope) {
        f = {q.x, b_};
    } else {
        double m = -1.0 / k_;
        double c = q.y - m * q.x;
        f.x = (c - b_) / (k_ - m);
        f.y = m * f.x + c;
    }
    // If q and f coincide, atan2(0, 0) is 0 and the result is (10, 0).
    double theta = std::atan2(q.y - f.y, q.x - f.x);
    return {kPush * std::cos(theta), kPush * std::sin(theta)};
}

}  // namespace kit
