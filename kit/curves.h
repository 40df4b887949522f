#pragma once
#include <initializer_list>
#include <vector>

#include "runtime/geom.h"
#include "runtime/graphics.h"

// Curves for code-drawn art. The runtime's Graphics draws rectangles, ellipses and
// straight-edged polygons and lines; these give the points of arcs for them.
namespace kit {

// Points of an elliptic arc round (cx, cy) from angle a0 to a1 (degrees, clockwise on screen
// from the +x axis, so 90 is straight down), both ends included, `steps` segments.
std::vector<rt::Point> arcPoints(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 18);
// A line through the points in the current line style (round caps and joins).
void strokePath(rt::Graphics& g, const std::vector<rt::Point>& pts);
// Joins point lists into one outline (polygons made of arcs and straight runs).
std::vector<rt::Point> joined(std::initializer_list<std::vector<rt::Point>> parts);

}  // namespace kit
