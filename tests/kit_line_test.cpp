/*
 * Checks a two-point line value: its slope and intercept, its bounding rectangle, the crossing of
 * two segments, membership of its infinite line, and the push away from it. Most tests walk a
 * table of cases and name the current one with SCOPED_TRACE, so a failure inside the loop shows
 * which row broke. The tables sit close to the thresholds, so a changed tolerance shows up as a
 * failing row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/line_vo.h"

using kit::LineVo;
using rt::Point;

namespace {

// A line whose ends differ by less than 1 in x counts as vertical: 0.9 across is vertical, 1
// across has slope 50. A vertical has no slope, so k() and getY() give NaN, and b() holds an x
// instead of a y intercept.
TEST(LineVo, VerticalRuleUsesWidthOneAndFirstEnd) {
    struct Case {
        Point a, b;
        bool vertical;
        double k, b0;
    } cases[] = {
        {{0, 0}, {0.9, 50}, true, NAN, 0},    {{0, 0}, {1, 50}, false, 50, 0},
        {{7, 3}, {7.6, -20}, true, NAN, 7},                                    // b is pt1's x, not the mean
        {{7.6, -20}, {7, 3}, true, NAN, 7.6}, {{5, 5}, {5, 5}, true, NAN, 5},  // coinciding ends
        {{0, 10}, {100, 10}, false, 0, 10},   {{2, 4}, {6, 12}, false, 2, 0},
    };
    for (const auto& c : cases) {
        LineVo l(c.a, c.b);
        SCOPED_TRACE(l.toString());
        EXPECT_EQ(l.isVertical(), c.vertical);
        if (c.vertical) {
            EXPECT_TRUE(std::isnan(l.k()));
            EXPECT_TRUE(std::isnan(l.getY(3)));
        } else {
            EXPECT_DOUBLE_EQ(l.k(), c.k);
        }
        // For a sloped line b is the y at x = 0: (2,4) to (6,12) has slope 8 / 4 = 2, so b = 4 - 2
        // * 2 = 0.
        EXPECT_DOUBLE_EQ(l.b(), c.b0);
        EXPECT_EQ(l.pt1(), c.a);
        EXPECT_EQ(l.pt2(), c.b);
        // The rectangle has no negative sizes whatever the order of the ends: (7,3) to (7.6,-20)
        // starts at (7,-20) and is 23 high.
        EXPECT_EQ(l.getRectangle(), (rt::Rect{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::fabs(c.a.x - c.b.x),
                                              std::fabs(c.a.y - c.b.y)}));
    }
}

// Unlike isContainPt, a crossing must lie within both segments, give or take a small tolerance:
// 0.0009 short still counts, 0.002 short does not. Parallel lines yield no point even where they
// overlap. Slopes 0.1 and 0.0995 are parallel; 0.1 and 0.096 meet where 0.004 * x = 0.2, at x =
// 50.
TEST(LineVo, CrossPoints) {
    const LineVo edge({0, 10}, {100, 10});
    struct Case {
        const char* what;
        LineVo cut, other;
        bool crosses;
        Point at;
    } cases[] = {
        {"vertical-by-rule cut through a horizontal edge", LineVo({50, 0}, {50.5, 30}), edge, true, {50, 10}},
        {"cut ending just inside the tolerance", LineVo({50, 0}, {50, 10 - 0.0009}), edge, true, {50, 10}},
        {"cut ending twice the tolerance short", LineVo({50, 0}, {50, 10 - 0.002}), edge, false, {}},
        {"cut past the edge's end", LineVo({120, 0}, {120, 30}), edge, false, {}},
        {"two horizontal segments overlapping", LineVo({-10, 10}, {200, 10}), edge, false, {}},
        {"slopes closer than 0.001 count as parallel",
         LineVo({0, 0}, {100, 10}),
         LineVo({0, 0.02}, {100, 9.97}),
         false,
         {}},
        {"slopes further apart", LineVo({0, 0}, {100, 10}), LineVo({0, 0.2}, {100, 9.8}), true, {50, 5}},
        {"two vertical segments overlapping", LineVo({5, 0}, {5, 100}), LineVo({5, 20}, {5.5, 50}), false, {}},
        {"slanted lines", LineVo({0, 0}, {100, 100}), LineVo({0, 100}, {100, 0}), true, {50, 50}},
        {"vertical edge, slanted cut", LineVo({0, 0}, {100, 50}), LineVo({40, -100}, {40, 100}), true, {40, 20}},
        {"crossing outside the cut", LineVo({0, 0}, {10, 10}), LineVo({0, 100}, {100, 0}), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = LineVo::getCrossPoint(c.cut, c.other);
        ASSERT_EQ(p.has_value(), c.crosses);
        if (p) {
            // Rows without a crossing leave `at` as {}, so the point is compared only when there
            // is one.
            EXPECT_NEAR(p->x, c.at.x, 1e-9);
            EXPECT_NEAR(p->y, c.at.y, 1e-9);
        }
    }
}

TEST(LineVo, SharedCornerCrossesBothEdges) {
    const LineVo top({0, 0}, {100, 0}), right({100, 0}, {100, 60});
    // The cut has slope -1, so it is neither parallel to the flat top nor to the vertical right
    // edge, and the corner is an end of both.
    const LineVo cut({130, -30}, {70, 30});  // through the corner (100, 0)
    auto a = LineVo::getCrossPoint(cut, top), b = LineVo::getCrossPoint(cut, right);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->x, 100, 1e-9);
    EXPECT_NEAR(a->y, 0, 1e-9);
    EXPECT_NEAR(b->x, 100, 1e-9);
    EXPECT_NEAR(b->y, 0, 1e-9);
}

TEST(LineVo, ContainsPointsOnItsInfiniteLine) {
    struct Case {
        LineVo line;
        Point p;
        bool on;
    } cases[] = {
        {LineVo({0, 10}, {100, 10}), {500, 10}, true},
        {LineVo({0, 10}, {100, 10}), {500, 12}, false},
        {LineVo({0, 0}, {10, 10}), {-40, -40}, true},
        {LineVo({0, 0}, {10, 10}), {0.5, 0.5}, true},  // near pt1: probed against pt2
        {LineVo({0, 0}, {10, 10}), {3, 4}, false},
        {LineVo({10, 0}, {10, 50}), {10, 300}, true},
        {LineVo({10, 0}, {10, 50}), {10.01, 300}, false},
        {LineVo({10, 0}, {10, 50}), {10.5, 0.2}, false},  // vertical probe but its b is p's x
        {LineVo({0, 0}, {10, 10}), {0.2, 60}, false},     // one vertical, one not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toString() + " p=(" + std::to_string(c.p.x) + "," + std::to_string(c.p.y) + ")");
        EXPECT_EQ(c.line.isContainPt(c.p), c.on);
    }
}

TEST(LineVo, PushIsTenUnitsTowardsTheFirstVertexOffTheLine) {
    // Each component of a push of length 10 along a diagonal, about 7.07.
    const double r = 10 / std::sqrt(2.0);
    struct Case {
        LineVo line;
        std::vector<Point> vertices;
        Point push;
    } cases[] = {
        {LineVo({0, 10}, {100, 10}), {{40, 30}}, {0, 10}},
        {LineVo({0, 10}, {100, 10}), {{40, -5}}, {0, -10}},
        {LineVo({10, 0}, {10, 100}), {{0, 99}}, {-10, 0}},
        {LineVo({0, 0}, {50, 50}), {{0, 10}}, {-r, r}},
        // vertices on the line are skipped; the first one off it decides
        {LineVo({0, 10}, {100, 10}), {{20, 10}, {70, 10}, {40, -5}, {40, 30}}, {0, -10}},
        // a nearly flat line pushes straight along y
        {LineVo({0, 10}, {100, 10.005}), {{40, 30}}, {0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toString());
        Point p = c.line.getNormalLineFarPt(c.vertices);
        // The nearly flat row rises 0.005 over 100, so an exact normal would have an x of about
        // -0.0005. That is far outside 1e-9, so the row passes only if the push is snapped to the
        // y axis.
        EXPECT_NEAR(p.x, c.push.x, 1e-9);
        EXPECT_NEAR(p.y, c.push.y, 1e-9);
        EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
    }
}

}  // namespace
