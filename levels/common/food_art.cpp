/*
 * Draws rice, ingredients, wrapper sheets and toppings as vector shapes, sized from the caller's
 * measures and centred on (cx, cy). Shapes are laid from back to front, so the order of the
 * drawing calls decides what covers what. Scattered parts take their places from a Scatter started
 * with a given or fixed seed, which ties the picture to its arguments; adding or reordering draws
 * from it changes the picture. The rice functions differ in their bed and share one routine for
 * the grains.
 */
#include "levels/common/food_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/look_table.h"
#include "levels/common/art.h"

namespace levels::art {

using palette::kInk;

namespace {

// The edge of rice, dark enough to read on a pale board or bowl.
constexpr uint32_t kRiceEdge = 0x8C7D62;

// A grain: a small oval of `len` x `wid` turned by `angle` (radians), as a polygon.
std::vector<rt::Point> grain(double x, double y, double len, double wid, double angle) {
    std::vector<rt::Point> pts;
    pts.reserve(8);
    const double c = std::cos(angle), s = std::sin(angle);
    // Eight points, 45 degrees apart, are set on an upright oval and then turned. With len 14, wid
    // 7 and angle 0 they reach 7 to either side of x and 3.5 above and below y.
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI * i / 4;
        const double u = std::cos(a) * len / 2, v = std::sin(a) * wid / 2;
        pts.push_back({x + u * c - v * s, y + u * s + v * c});
    }
    return pts;
}

// A point inside the ellipse w x h on (cx, cy), spread evenly over its area.
rt::Point inEllipse(Scatter& s, double w, double h, double cx, double cy) {
    // The square root keeps the spread even: the inner half of the radius holds a quarter of the
    // area, and a draw of 0.25 gives just r = 0.5. Without it the points would crowd in the
    // middle.
    const double r = std::sqrt(s.next()), a = 2 * M_PI * s.next();
    return {cx + r * std::cos(a) * w / 2, cy + r * std::sin(a) * h / 2};
}

// A point inside the rounded box w x h on (cx, cy), kept `margin` from its edge.
rt::Point inBox(Scatter& s, double w, double h, double margin, double cx, double cy) {
    // The margin must stay below half of the shorter side, or the limits change places.
    return {cx + s.between(-w / 2 + margin, w / 2 - margin), cy + s.between(-h / 2 + margin, h / 2 - margin)};
}

// Paints one grain at each point, half as wide as long, and leaves the line style off.
void grainsAt(rt::Graphics& g, const std::vector<rt::Point>& at, Scatter& s, double len) {
    // The angles are drawn once and kept, because shadow and grain have to be turned alike.
    std::vector<double> angles;
    angles.reserve(at.size());
    for (size_t i = 0; i < at.size(); ++i) angles.push_back(s.between(0, M_PI));
    g.noLine();
    // All shadows go down before the first white grain, so no shadow falls on a neighbouring
    // grain.
    g.beginFill(kRiceShade);
    for (size_t i = 0; i < at.size(); ++i) g.drawPolygon(grain(at[i].x + 1.5, at[i].y + 2, len, len * 0.5, angles[i]));
    g.endFill();
    g.beginFill(0xFFFFFF);
    for (size_t i = 0; i < at.size(); ++i) g.drawPolygon(grain(at[i].x, at[i].y, len, len * 0.5, angles[i]));
    g.endFill();
}

// One grain for each 3600 square units, from 5 to 90. A bed of 300 x 180 gets 15, one of 100 x 100
// is raised from 2 to 5, and from 324000 square units on the count stays at 90.
int grainCount(double w, double h) { return std::clamp(static_cast<int>(w * h / 3600), 5, 90); }

}  // namespace

void riceBed(rt::Graphics& g, double w, double h, double corner, double cx, double cy, uint32_t seed) {
    g.lineStyle(3, kRiceEdge);
    g.beginFill(kRiceColour);
    g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, corner);
    g.endFill();
    g.noLine();
    Scatter s(seed);
    // Grains grow with the shorter side within limits: a side of 90 gives a length of 10.
    const double len = std::clamp(std::min(w, h) / 9, 7.0, 16.0);
    std::vector<rt::Point> at;
    const int n = grainCount(w, h);
    // The margin is the larger of the grain length and 0.45 of the corner, which holds grains back
    // from the rounded corners. A corner of 60 gives 27, more than the longest grain of 16.
    for (int i = 0; i < n; ++i) at.push_back(inBox(s, w, h, std::max(len, corner * 0.45), cx, cy));
    grainsAt(g, at, s, len);
}

void riceDisc(rt::Graphics& g, double r, double cx, double cy, uint32_t seed) {
    g.lineStyle(3, kRiceEdge);
    g.beginFill(kRiceColour);
    g.drawCircle(cx, cy, r);
    g.endFill();
    g.noLine();
    Scatter s(seed);
    const double len = std::clamp(r / 11, 7.0, 16.0);
    std::vector<rt::Point> at;
    // A circle covers about 0.79 of its square, so three quarters of the square's count keep the
    // density of a bed. With r = 150 the square gives 25 and the disc 18.
    const int n = grainCount(2 * r, 2 * r) * 3 / 4;
    // The area is drawn in by a grain's length all round, which keeps the grains inside the edge.
    for (int i = 0; i < n; ++i) at.push_back(inEllipse(s, 2 * (r - len), 2 * (r - len), cx, cy));
    grainsAt(g, at, s, len);
}

void riceHeap(rt::Graphics& g, double w, double h, double cx, double cy, uint32_t seed) {
    g.noLine();
    g.beginFill(kRiceShade);
    // The shade ends at the full height while the pale heap above it covers only the upper 90
    // percent, so a darker rim shows below.
    g.drawEllipse(cx - w / 2, cy - h / 2 + h * 0.08, w, h * 0.92);
    g.endFill();
    g.lineStyle(3, kRiceEdge);
    g.beginFill(kRiceColour);
    g.drawEllipse(cx - w / 2, cy - h / 2, w, h * 0.9);
    g.endFill();
    g.noLine();
    Scatter s(seed);
    const double len = std::clamp(std::min(w, h) / 7, 6.0, 16.0);
    std::vector<rt::Point> at;
    const int n = grainCount(w, h);
    // The pale ellipse is 0.9 h high from the same top, which puts its centre 0.05 h above cy; the
    // grains follow that centre.
    for (int i = 0; i < n; ++i) at.push_back(inEllipse(s, w - 2 * len, h * 0.9 - 2 * len, cx, cy - h * 0.05));
    grainsAt(g, at, s, len);
}

// Loose grains without a bed, of fixed length 14. Their centres fill the whole ellipse, so a grain
// at the edge reaches past it.
void riceGrains(rt::Graphics& g, double w, double h, int count, double cx, double cy, uint32_t seed) {
    Scatter s(seed);
    std::vector<rt::Point> at;
    for (int i = 0; i < count; ++i) at.push_back(inEllipse(s, w, h, cx, cy));
    grainsAt(g, at, s, 14);
}

void flecks(rt::Graphics& g, uint32_t rgb, double w, double h, int count, double size, double cx, double cy,
            uint32_t seed) {
    Scatter s(seed);
    g.noLine();
    g.beginFill(rgb);
    for (int i = 0; i < count; ++i) {
        // Each fleck draws its place and then its angle, so a larger count adds flecks without
        // moving the earlier ones.
        const rt::Point p = inEllipse(s, w, h, cx, cy);
        g.drawPolygon(grain(p.x, p.y, size, size * 0.7, s.between(0, M_PI)));
    }
    g.endFill();
}

void ingredient(rt::Graphics& g, int kind, double w, double h, double cx, double cy) {
    // Brings any kind into 1 to kIngredientKinds: 0 becomes the last kind, and one past the last
    // becomes 1. The added kIngredientKinds is needed because % keeps the minus sign of a negative
    // number.
    const int k = ((kind - 1) % kIngredientKinds + kIngredientKinds) % kIngredientKinds + 1;
    const double l = cx - w / 2, t = cy - h / 2;
    // The outline grows with the height, from 2 to 5: a height of 66 gives 3.
    const double line = std::clamp(h / 22, 2.0, 5.0);
    switch (k) {
        case 1: {  // cucumber: dark ridged skin, a cut end showing the pale flesh and seeds
            g.lineStyle(line, kInk);
            g.beginFill(0x3D7A2A);
            g.drawRoundRect(l, t, w, h, h / 2);
            g.endFill();
            g.noLine();
            // The three ridges start at 0.18, 0.43 and 0.68 of the height and end before the cut
            // face.
            g.beginFill(0x5C9A3E);
            for (int i = 0; i < 3; ++i)
                g.drawRoundRect(l + h * 0.4, t + h * (0.18 + 0.25 * i), w - h * 1.1, h * 0.1, h * 0.05);
            g.endFill();
            g.beginFill(0x2C5E1E);
            // The fixed seed gives every cucumber of one size the same dots.
            Scatter s(17);
            for (int i = 0; i < 10; ++i)
                g.drawCircle(s.between(l + h * 0.5, l + w - h), s.between(t + h * 0.2, t + h * 0.8), h * 0.04);
            g.endFill();
            // The cut face comes after the skin so that it covers the right end, from 0.62 h to
            // 0.06 h before the edge.
            g.lineStyle(line * 0.7, 0x2C5E1E);
            g.beginFill(0xCFE6A3);
            g.drawEllipse(l + w - h * 0.62, t + h * 0.06, h * 0.56, h * 0.88);
            g.endFill();
            g.noLine();
            g.beginFill(0xEEF6D2);
            g.drawEllipse(l + w - h * 0.5, t + h * 0.3, h * 0.32, h * 0.4);
            g.endFill();
            break;
        }
        case 2: {  // egg roll: a golden block of thin layers, browned on top
            g.lineStyle(line, kInk);
            g.beginFill(0xF7CF45);
            g.drawRoundRect(l, t, w, h, h * 0.18);
            g.endFill();
            g.noLine();
            g.beginFill(0xD99A2B);
            g.drawRoundRect(l + 4, t + 3, w - 8, h * 0.16, h * 0.08);
            g.endFill();
            g.lineStyle(std::max(1.5, line * 0.6), 0xE2AE2E);
            for (int i = 1; i <= 3; ++i) {
                // The layers lie at 0.41, 0.60 and 0.79 of the height, each rising slightly to the
                // right.
                const double y = t + h * (0.22 + 0.19 * i);
                g.moveTo(l + h * 0.2, y);
                g.lineTo(l + w - h * 0.2, y - h * 0.03);
            }
            g.noLine();
            g.beginFill(0xFFE58A);
            g.drawRoundRect(l + h * 0.3, t + h * 0.26, w * 0.4, h * 0.09, h * 0.045);
            g.endFill();
            break;
        }
        case 3: {  // crab stick: white below, red-orange above, with fine lines along it
            g.lineStyle(line, kInk);
            g.beginFill(0xFFF6EE);
            g.drawRoundRect(l, t, w, h, h * 0.3);
            g.endFill();
            g.noLine();
            g.beginFill(0xE0452F);
            // Inset by one line width, so the red does not paint over the outline.
            g.drawRoundRect(l + line, t + line, w - 2 * line, h * 0.48, h * 0.26);
            g.endFill();
            g.beginFill(0xF07A5E);
            g.drawRect(l + h * 0.3, t + h * 0.42, w - h * 0.6, h * 0.1);
            g.endFill();
            g.lineStyle(std::max(1.5, line * 0.5), 0xF6D6CC);
            for (int i = 1; i <= 2; ++i) {
                const double y = t + h * (0.55 + 0.14 * i);
                g.moveTo(l + h * 0.3, y);
                g.lineTo(l + w - h * 0.3, y);
            }
            g.noLine();
            break;
        }
        case 4:    // tuna: a deep red block with pale sinew
        case 5: {  // salmon: an orange block with white bands of fat
            // Both fish share one drawing; only the colours and the thickness of the bands differ.
            const bool tuna = k == 4;
            g.lineStyle(line, kInk);
            g.beginFill(tuna ? 0xB52436 : 0xF7844F);
            g.drawRoundRect(l, t, w, h, h * 0.14);
            g.endFill();
            g.noLine();
            g.lineStyle(tuna ? h * 0.05 : h * 0.09, tuna ? 0xD9596A : 0xFFE1CF);
            for (int i = 0; i < 6; ++i) {
                // The first band starts 0.3 h from the left and the last 0.6 h from the right.
                // Each leans 0.45 h to the right, so the last ends 0.15 h inside the edge.
                const double x = l + h * 0.3 + (w - h * 0.9) * i / 5;
                g.moveTo(x, t + h * 0.12);
                g.lineTo(x + h * 0.45, t + h * 0.88);
            }
            g.noLine();
            g.beginFill(0xFFFFFF, 0.28);
            g.drawRoundRect(l + h * 0.2, t + h * 0.12, w - h * 0.4, h * 0.12, h * 0.06);
            g.endFill();
            break;
        }
        case 6: {  // avocado: a long wedge of pale flesh along its dark skin
            g.lineStyle(line, kInk);
            g.beginFill(0x36521C);
            g.drawRoundRect(l, t, w, h, h / 2);
            g.endFill();
            g.noLine();
            g.beginFill(0x9EC25A);
            // The flesh takes 0.74 of the height from the top, which leaves a thicker strip of
            // skin below than above.
            g.drawRoundRect(l + line * 1.5, t + line * 1.5, w - line * 3, h * 0.74, h * 0.37);
            g.endFill();
            g.beginFill(0xD8E79C);
            g.drawRoundRect(l + h * 0.25, t + h * 0.14, w - h * 0.5, h * 0.4, h * 0.2);
            g.endFill();
            break;
        }
        case 7: {  // carrot: orange, tapering to its tip, with rings across it and a green top
            const double mid = cy;
            g.lineStyle(line, kInk);
            g.beginFill(0x6FA83A);
            // The leaves come first: they reach 0.35 h inwards and the body starts at 0.25 h, so
            // it hides where they join.
            g.drawPolygon({{l + h * 0.35, mid}, {l, mid - h * 0.42}, {l + h * 0.2, mid}, {l, mid + h * 0.42}});
            g.endFill();
            g.beginFill(0xF28A1E);
            g.drawPolygon({{l + h * 0.25, t},
                           {l + w * 0.55, t + h * 0.08},
                           {l + w, mid - h * 0.06},
                           {l + w, mid + h * 0.06},
                           {l + w * 0.55, t + h * 0.92},
                           {l + h * 0.25, t + h}});
            g.endFill();
            g.lineStyle(std::max(1.5, line * 0.6), 0xC9680E);
            for (int i = 1; i <= 6; ++i) {
                // Dividing by 7 with i up to 6 keeps the last ring short of the slender tip.
                const double x = l + h * 0.3 + (w * 0.85 - h * 0.3) * i / 7;
                // Follows the taper: 0.5 h at the left end, falling to 0.1 h at the right. The
                // ring is drawn only on the part above the middle.
                const double half = h * 0.5 * (1 - 0.8 * (x - l) / w);
                g.moveTo(x, mid - half * 0.6);
                g.lineTo(x + 4, mid - half * 0.1);
            }
            g.noLine();
            g.beginFill(0xFFB868);
            g.drawRect(l + h * 0.4, t + h * 0.2, w * 0.4, h * 0.1);
            g.endFill();
            break;
        }
        default: {  // eel: a glazed brown fillet with the grill's marks
            g.lineStyle(line, kInk);
            g.beginFill(0x7A4222);
            g.drawRoundRect(l, t, w, h, h * 0.3);
            g.endFill();
            g.noLine();
            g.beginFill(0xB0703A);
            g.drawRoundRect(l + line, t + h * 0.62, w - 2 * line, h * 0.3, h * 0.15);
            g.endFill();
            g.lineStyle(h * 0.07, 0x4A2410);
            for (int i = 0; i < 6; ++i) {
                // Six marks, each leaning 0.3 h; the first starts 0.4 h from the left and the last
                // ends 0.4 h from the right.
                const double x = l + h * 0.4 + (w - h * 1.1) * i / 5;
                g.moveTo(x, t + h * 0.15);
                g.lineTo(x + h * 0.3, t + h * 0.55);
            }
            g.noLine();
            g.beginFill(0xFFFFFF, 0.32);
            g.drawRoundRect(l + h * 0.3, t + h * 0.1, w - h * 0.6, h * 0.1, h * 0.05);
            g.endFill();
            break;
        }
    }
}

void ingredientSticks(rt::Graphics& g, int kind, double w, double h, double cx, double cy) {
    // Three sticks step down and to the right around the centre. With h = 360 each is 100 high,
    // their centres are 105 apart and the bundle is 310 high; its width comes to 0.98 w, so it
    // stays inside the box.
    const double sh = h / 3.6;
    for (int i = 0; i < 3; ++i) {
        const double dx = (i - 1) * w * 0.06, dy = (i - 1) * sh * 1.05;
        ingredient(g, kind, w * 0.86, sh, cx + dx, cy + dy);
    }
}

void wrapperSheet(rt::Graphics& g, int wrapper, double w, double h, double corner, double cx, double cy) {
    const kit::ItemLook& look = kit::wrapperLook(wrapper);
    // The same wrap as for ingredients, so that any wrapper number finds a pattern below.
    const int k = ((wrapper - 1) % kit::kWrapperLooks + kit::kWrapperLooks) % kit::kWrapperLooks + 1;
    const double l = cx - w / 2, t = cy - h / 2;
    // A flat sheet (little rounding) is drawn in plain rectangles only, so that a changed
    // area over it cuts it anywhere; a rounded one (a roll) with its curves.
    const bool flat = corner <= 12;
    if (flat) {
        g.noLine();
        g.beginFill(look.rgb);
        g.drawRect(l, t, w, h);
        g.endFill();
    } else {
        g.lineStyle(3, kInk);
        g.beginFill(look.rgb);
        g.drawRoundRect(l, t, w, h, corner);
        g.endFill();
        g.noLine();
    }
    // The width is part of the seed: k = 1 at width 400 gives 497. A sheet redrawn at another
    // width therefore gets its marks in other places.
    Scatter s(static_cast<uint32_t>(k * 97 + w));
    // One mark for each 5000 square units, from 4 to 40; a sheet of 500 x 340 gets 34.
    const int n = std::clamp(static_cast<int>(w * h / 5000), 4, 40);
    // Keeps the marks clear of a roll's rounded ends: a corner of 60 on a height of 80 gives 40 *
    // 0.8 = 32.
    const double inset = flat ? 8 : std::min(corner, h / 2) * 0.8;
    // The result is a mark's left edge, so the right limit holds back 30 more for its length; y
    // does the same with 6 for its height.
    auto x = [&](double margin) { return s.between(l + inset + margin, l + w - inset - margin - 30); };
    auto y = [&](double margin) { return s.between(t + 8 + margin, t + h - 8 - margin - 6); };
    switch (k) {
        case 1:  // nori: pressed fibres
            g.beginFill(0x47684C, 0.8);
            for (int i = 0; i < n; ++i) g.drawRect(x(0), y(0), s.between(14, 34), std::max(1.5, h / 120));
            g.endFill();
            break;
        case 2:  // soy sheet: fine pores
            g.beginFill(0xDDA2B0);
            for (int i = 0; i < n * 2; ++i) {
                const double d = std::max(2.0, h / 60);
                g.drawRect(x(0), y(0), d, d);
            }
            g.endFill();
            break;
        case 3:  // egg sheet: browned spots (round: the one flat sheet drawn with curves)
            g.beginFill(0xDDB45A, 0.8);
            for (int i = 0; i < n; ++i) {
                const double r = s.between(4, 10) * std::max(0.4, h / 340);
                g.drawEllipse(x(0), y(0), 2.4 * r, 1.6 * r);
            }
            g.endFill();
            break;
        case 4:  // cucumber: long stripes of its skin
            g.beginFill(0x8DBF70);
            // The stripes are centred on the sixths of the height: each is h / 20 thick and starts
            // h / 40 above its sixth.
            for (int i = 1; i < 6; ++i) g.drawRect(l + inset, t + h * i / 6 - h / 40, w - 2 * inset, h / 20);
            g.endFill();
            break;
        default:  // rice paper: the woven grid showing through
            g.beginFill(0xD6D6D6);
            // Seven upright lines at the eighths and four level ones at the fifths, at least 1
            // thick and ending 4 inside the sheet.
            for (int i = 1; i < 8; ++i) g.drawRect(l + w * i / 8, t + 4, std::max(1.0, h / 200), h - 8);
            for (int i = 1; i < 5; ++i) g.drawRect(l + 4, t + h * i / 5, w - 8, std::max(1.0, h / 200));
            g.endFill();
            break;
    }
    // The edge of a flat sheet comes last, so that neither fill nor marks cover it; a roll got its
    // edge together with its fill.
    if (flat) rectOutline(g, l, t, w, h, 3, kInk);
}

void sesameSeeds(rt::Graphics& g, double w, double h, int count, double cx, double cy, uint32_t seed) {
    Scatter s(seed);
    std::vector<rt::Point> at;
    std::vector<double> angles;
    for (int i = 0; i < count; ++i) {
        at.push_back(inEllipse(s, w, h, cx, cy));
        angles.push_back(s.between(0, M_PI));
    }
    // A dark rim under each pale seed, so the seeds read on rice and on the worktop alike.
    g.noLine();
    // All rims are laid before the first pale seed, so where seeds overlap no rim cuts into a pale
    // face. Both passes use the kept angles.
    g.beginFill(0x5A3A1C);
    for (size_t i = 0; i < at.size(); ++i) g.drawPolygon(grain(at[i].x, at[i].y, 17, 10, angles[i]));
    g.endFill();
    g.beginFill(0xF2DDAA);
    for (size_t i = 0; i < at.size(); ++i) g.drawPolygon(grain(at[i].x - 0.5, at[i].y - 0.5, 12, 6, angles[i]));
    g.endFill();
}

void noriFlakes(rt::Graphics& g, double w, double h, int count, double cx, double cy, uint32_t seed) {
    Scatter s(seed);
    g.lineStyle(2, 0xA9C08F);
    g.beginFill(0x17301C);
    for (int i = 0; i < count; ++i) {
        const rt::Point p = inEllipse(s, w, h, cx, cy);
        const double a = s.between(0, M_PI), r = s.between(7, 12);
        const double c = std::cos(a), sn = std::sin(a);
        // A four-cornered scrap: two corners lie r from the middle along the angle, two about half
        // as far across it. The unequal factors make it irregular, and with r from 7 to 12 it is
        // 14 to 24 long.
        g.drawPolygon({{p.x + r * c, p.y + r * sn},
                       {p.x - r * 0.4 * sn, p.y + r * 0.6 * c},
                       {p.x - r * c, p.y - r * sn},
                       {p.x + r * 0.5 * sn, p.y - r * 0.5 * c}});
    }
    g.endFill();
    g.noLine();
}

void mushroomBits(rt::Graphics& g, double w, double h, int count, double cx, double cy, uint32_t seed) {
    Scatter s(seed);
    // The places are kept because caps and stems are painted in two passes. The sizes are fixed; w
    // and h only set the area they are spread over.
    std::vector<rt::Point> at;
    for (int i = 0; i < count; ++i) at.push_back(inEllipse(s, w, h, cx, cy));
    // Slices of shiitake: a dark cap over a pale stem.
    g.lineStyle(2, 0x3A2414);
    g.beginFill(0x6B4326);
    for (const rt::Point& p : at) g.drawEllipse(p.x - 12, p.y - 8, 24, 12);
    g.endFill();
    g.noLine();
    g.beginFill(0xE4CFA8);
    // The stem starts 1 below the point, inside the cap that ends at 4 below, and hangs down to 10
    // below.
    for (const rt::Point& p : at) g.drawRect(p.x - 4, p.y + 1, 8, 9);
    g.endFill();
}

}  // namespace levels::art
