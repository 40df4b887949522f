/*
 * Draws sushi with vector shapes: single pieces, their toppings and sauces, the long rolls and
 * blocks that get sliced, garnishes and a small picture of each type. The public methods look up
 * the type's SushiForm, switch on its shape, sliced form or garnish, and hand over to helpers that
 * paint back to front. Constants shared by frame, piece and sauce keep toppings and sauces
 * standing on the right body. Apart from the boxes cached in frame there is no changing state, and
 * the scatter is seeded, so the same arguments give the same drawing.
 */
#include "kit/sushi_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kit/look_table.h"
#include "kit/sushi_form.h"

namespace kit {

namespace {

using namespace food;

constexpr uint32_t kOutline = 0x3E2A1C;
constexpr uint32_t kGrain = 0xE6DCC6;
constexpr uint32_t kNori = 0x22331F;

// The shapes of the pieces, in piece units.
struct Slice {
    double rx, ry, depth;
};
constexpr Slice kMaki{54, 44, 22};
constexpr Slice kBigSlice{46, 41, 18};
constexpr Slice kSmall{42, 35, 20};
// A big slice with its outline is 2 * (46 + 2.6) = 97.2 wide, so at 97 apart neighbours just
// touch.
constexpr double kBigSliceGap = 97;  // the big roll's slices, centre to centre
constexpr double kOutlineW = 2.6;
constexpr double kSheetRing = 0.66;  // the sheet inside an inside-out slice, of its radius

// Rice grains: short round-ended strokes scattered over an ellipse, the same every time.
void grains(ArtPen& p, double cx, double cy, double rx, double ry, int count, unsigned seed) {
    // Unsigned overflow wraps by the language's rules, which makes this a repeatable generator:
    // the same seed puts the grains in the same places, so the rice does not jump when a piece
    // changes its look.
    unsigned v = seed * 2654435761u + 12345u;
    auto next = [&v] {
        v = v * 1664525u + 1013904223u;
        return ((v >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < count; ++i) {
        // The square root spreads grains evenly over the area instead of crowding the middle. With
        // d at most 0.88, half a grain's length (0.055) and half its width (0.0375) of the smaller
        // radius still end inside the ellipse, at 0.9725.
        const double a = next() * 2 * M_PI, d = std::sqrt(next()) * 0.88;
        const double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        const double turn = next() * M_PI;
        const double len = std::min(rx, ry) * 0.11;
        const double dx = std::cos(turn) * len / 2, dy = std::sin(turn) * len / 2;
        p.line(std::min(rx, ry) * 0.075, i % 4 == 0 ? 0xFFFFFF : kGrain);
        p.segment(x - dx, y - dy, x + dx, y + dy);
    }
    p.noLine();
}

// A soft shadow on the plate.
void shadow(ArtPen& p, double cx, double cy, double rx, double ry) {
    p.noLine();
    p.fill(0x000000, 0.14);
    p.ellipse(cx, cy, rx, ry);
}

// One filling seen in a slice, `size` across around (x, y).
void filling(ArtPen& p, double x, double y, double size, uint32_t rgb) {
    const double w = size, h = size * 0.82, r = size * 0.3;
    p.line(kOutlineW * 0.6, darker(rgb, 0.45), 0.8);
    // The marks are chosen by comparing the colour itself, so a colour doubles as the filling's
    // identity. One that matches none of the constants tested here gives a plain slab with a
    // gloss.
    if (rgb == kCrab) {
        // A crab stick: red skin over white meat.
        p.fill(0xFFF3EE);
        p.roundRect(x - w / 2, y - h / 2, w, h, r);
        p.noLine();
        p.fill(rgb);
        p.roundRect(x - w / 2, y - h / 2, w, h * 0.5, r);
    } else {
        p.fill(rgb);
        p.roundRect(x - w / 2, y - h / 2, w, h, r);
        p.noLine();
        if (rgb == kCucumber) {
            // Dark skin round a pale heart with seeds.
            p.fill(lighter(rgb, 0.5));
            p.roundRect(x - w * 0.32, y - h * 0.3, w * 0.64, h * 0.6, r * 0.6);
            p.fill(0xF1F8E9);
            p.circle(x - w * 0.1, y, size * 0.06);
            p.circle(x + w * 0.12, y + h * 0.05, size * 0.06);
        } else if (rgb == kSalmon) {
            p.line(size * 0.08, 0xFFFFFF, 0.6);
            p.segment(x - w * 0.2, y - h * 0.3, x + w * 0.05, y + h * 0.3);
            p.noLine();
        } else if (rgb == kAvocado) {
            p.fill(darker(rgb, 0.35));
            p.roundRect(x - w / 2, y + h * 0.2, w, h * 0.3, r * 0.5);
        }
    }
    p.noLine();
    p.fill(0xFFFFFF, 0.35);
    p.ellipse(x - w * 0.18, y - h * 0.22, w * 0.18, h * 0.1);
}

// The fillings at the heart of a slice: up to four, inside an ellipse of radius r.
void heart(ArtPen& p, double r, const uint32_t* fill, int count) {
    struct At {
        double x, y, size;
    };
    // Indexed by count, with offsets and sizes as fractions of r. Two fillings at r = 34.2 stand
    // at x = -13.7 and 13.7, each 24.6 across.
    static const std::vector<At> kAt[5] = {
        {},
        {{0, 0, 1.0}},
        {{-0.4, 0, 0.72}, {0.4, 0, 0.72}},
        {{-0.42, 0.24, 0.64}, {0.42, 0.24, 0.64}, {0, -0.38, 0.64}},
        {{-0.4, -0.32, 0.6}, {0.4, -0.32, 0.6}, {-0.4, 0.34, 0.6}, {0.4, 0.34, 0.6}},
    };
    count = std::clamp(count, 0, 4);
    for (int i = 0; i < count; ++i) {
        const At& a = kAt[count][static_cast<size_t>(i)];
        filling(p, a.x * r, a.y * r * 0.82, a.size * r, fill[i]);
    }
}

// A standing cylinder: its top face (an ellipse around the origin) in `top`, its side, down
// to `depth` below, in `side`, outlined as one shape, with a sheen down its side.
void cylinder(ArtPen& p, const Slice& s, uint32_t top, uint32_t side) {
    shadow(p, 3, s.depth + s.ry * 0.62, s.rx * 1.04, s.ry * 0.42);
    const double o = kOutlineW;
    p.noLine();
    // Order matters here: the dark silhouette, grown by the outline's width, goes down first and
    // the side covers all but its rim. The top face comes after the side and the sheen, because it
    // has to hide their straight upper edges.
    p.fill(kOutline);
    p.ellipse(0, 0, s.rx + o, s.ry + o);
    p.rect(-s.rx - o, 0, 2 * (s.rx + o), s.depth);
    p.ellipse(0, s.depth, s.rx + o, s.ry + o);
    p.fill(side);
    p.rect(-s.rx, 0, 2 * s.rx, s.depth);
    p.ellipse(0, s.depth, s.rx, s.ry);
    // The sheen: a lighter band down the left of the side.
    std::vector<rt::Point> band;
    for (double x : {-0.74, -0.52}) band.push_back({x * s.rx, 0});
    // The lower corners run back from right to left so that the polygon does not cross itself.
    // Each follows the curve of the bottom rim, 2 units above it: for kMaki at x = -0.52 that is
    // 22 + 44 * 0.854 - 2 = 57.6.
    for (double x : {-0.52, -0.74}) band.push_back({x * s.rx, s.depth + s.ry * std::sqrt(1 - x * x) - 2});
    p.fill(0xFFFFFF, 0.13);
    p.polygon(band);
    p.fill(top);
    p.ellipse(0, 0, s.rx, s.ry);
    // The edge between top and side.
    p.line(1.4, darker(side, 0.35), 0.6);
    p.polyline(ArtPen::arc(0, 0, s.rx, s.ry, 10, 170));
    p.noLine();
}

// A shine along the upper left of an ellipse's rim.
void rimShine(ArtPen& p, double rx, double ry) {
    p.line(2.2, 0xFFFFFF, 0.38);
    p.polyline(ArtPen::arc(0, 0, rx, ry, 195, 255));
    p.noLine();
}

uint32_t wrapperColour(const SushiForm& f, int look) {
    // The look number picks the wrapper for forms whose looks are wrappers; for the rest the
    // form's own wrapper stays, whatever look is passed.
    return wrapperLook(f.look == LookMeans::Wrapper ? look : f.wrapper).rgb;
}

// A slice of a roll: the wrapper round the rice round the fillings.
void makiSlice(ArtPen& p, const Slice& s, uint32_t wrapper, const uint32_t* fill, int count, unsigned seed) {
    cylinder(p, s, wrapper, mixColour(wrapper, kOutline, 0.3));
    // The wrapper's visible thickness, at least 5. For kMaki it is 54 * 0.12 = 6.48, which leaves
    // rice of radius 47.52; a lone filling then gets r = 35.6, several share 34.2.
    const double ring = std::max(5.0, s.rx * 0.12);
    p.fill(kRice);
    p.ellipse(0, 0, s.rx - ring, s.ry - ring);
    grains(p, 0, 0, s.rx - ring, s.ry - ring, 14, seed);
    heart(p, (s.rx - ring) * (count == 1 ? 0.75 : 0.72), fill, count);
    rimShine(p, s.rx - 2, s.ry - 2);
}

// Sesame seeds over an ellipse (the rice outside an inside-out roll).
void sesame(ArtPen& p, double cx, double cy, double rx, double ry, int count, unsigned seed) {
    unsigned v = seed * 40503u + 7u;
    auto next = [&v] {
        v = v * 1103515245u + 12345u;
        return ((v >> 8) & 0xFFFF) / 65535.0;
    };
    p.noLine();
    for (int i = 0; i < count; ++i) {
        const double a = next() * 2 * M_PI, d = 0.35 + 0.6 * next();
        p.fill(i % 3 == 0 ? 0x3A3A3A : 0xE8D49A);
        p.ellipse(cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, 2.6, 1.6);
    }
}

void insideOutSlice(ArtPen& p, const SushiForm& f, int look) {
    const Slice& s = kMaki;
    cylinder(p, s, kRice, darker(kRice, 0.1));
    grains(p, 0, 0, s.rx - 4, s.ry - 4, 12, 6);
    // Seeds on the side as well as on top.
    sesame(p, 0, s.depth * 0.8, s.rx * 0.95, s.ry * 0.55, 6, 3);
    const uint32_t sheet = wrapperColour(f, look);
    // The sheet's radius is 54 * 0.66 = 35.6 and the rice inside it is 5 less, leaving a ring 5
    // thick. frame() aims at the middle of this ring, so the two have to change together.
    const double rx = s.rx * kSheetRing, ry = s.ry * kSheetRing;
    p.line(1.6, darker(sheet, 0.4), 0.8);
    p.fill(sheet);
    p.ellipse(0, 0, rx, ry);
    p.noLine();
    p.fill(kRice);
    p.ellipse(0, 0, rx - 5, ry - 5);
    heart(p, (rx - 5) * 0.7, f.fillings.data(), f.fillingCount);
    sesame(p, 0, 0, s.rx - 2, s.ry - 2, 12, 9);
    rimShine(p, s.rx - 2, s.ry - 2);
}

void layeredSlice(ArtPen& p, const SushiForm& f) {
    const Slice& s = kMaki;
    cylinder(p, s, kNori, darker(kNori, 0.28));
    // Rings from the outside in: rice, a layer, rice, a layer ... round the heart.
    double rx = s.rx - 5, ry = s.ry - 5;
    // Each filling uses two steps, one of rice and one of its own, and 1.5 steps remain as the
    // core. With three fillings the step is 49 / 7.5 = 6.53 and the core's radius 9.8.
    const double step = rx / (2 * f.fillingCount + 1.5);
    for (int i = 0; i < f.fillingCount; ++i) {
        p.fill(kRice);
        p.ellipse(0, 0, rx, ry);
        if (i == 0) grains(p, 0, 0, rx, ry, 10, 11);
        rx -= step;
        ry -= step * s.ry / s.rx;
        p.line(1.2, darker(f.fillings[static_cast<size_t>(i)], 0.35), 0.7);
        p.fill(f.fillings[static_cast<size_t>(i)]);
        p.ellipse(0, 0, rx, ry);
        p.noLine();
        rx -= step;
        ry -= step * s.ry / s.rx;
    }
    p.fill(kRice);
    p.ellipse(0, 0, rx, ry);
    // The sheet rolled up through the layers.
    std::vector<rt::Point> spiral;
    for (int i = 0; i <= 60; ++i) {
        const double a = i * 0.26, k = 0.12 + 0.88 * i / 60.0;
        spiral.push_back({std::cos(a) * (s.rx - 6) * k, std::sin(a) * (s.ry - 6) * k});
    }
    p.line(2.4, kNori, 0.9);
    p.polyline(spiral);
    p.noLine();
    rimShine(p, s.rx - 2, s.ry - 2);
}

void bigRollSlices(ArtPen& p, const SushiForm& f) {
    for (int i = 0; i < 4; ++i) {
        // Centres fall at x = -145.5, -48.5, 48.5 and 145.5, the second and fourth 4 lower.
        // sauce() repeats this formula to put a sauce on each slice, so both have to agree.
        ArtPen at = p.at((i - 1.5) * kBigSliceGap, (i % 2) * 4.0);
        makiSlice(at, kBigSlice, wrapperLook(f.wrapper).rgb, f.fillings.data(), f.fillingCount, 20u + unsigned(i));
    }
}

void smallRoll(ArtPen& p, const SushiForm& f, int index) {
    // Wraps the place on the plate into 0 ... 2, also for zero and below: 1 and 4 give 0, while 0
    // gives 2. The form's first three fillings are read this way whatever its fillingCount.
    const int k = ((index - 1) % 3 + 3) % 3;
    makiSlice(p, kSmall, wrapperLook(f.wrapper).rgb, &f.fillings[static_cast<size_t>(k)], 1, 30u + unsigned(k));
}

// Nigiri: the rice mound (its topping is drawn over it at (0, -18)).
constexpr double kNigiriToppingY = -16;
constexpr double kNigiriToppingW = 124, kNigiriToppingH = 38;
void nigiriRice(ArtPen& p) {
    shadow(p, 3, 26, 58, 11);
    p.line(kOutlineW, kOutline);
    p.fill(kRice);
    p.roundRect(-50, -22, 100, 48, 24);
    p.noLine();
    p.fill(0x000000, 0.05);
    p.roundRect(-44, 10, 88, 12, 6);
    grains(p, 0, 4, 44, 17, 14, 40);
    // The topping's shadow on the rice.
    p.fill(0x000000, 0.08);
    p.roundRect(-52, -6, 104, 10, 5);
}

constexpr double kPouchSauceY = -38;

// A tofu pouch: the golden skin gathered round a mound of mixed rice.
void pouch(ArtPen& p, const SushiForm& f, int look) {
    shadow(p, 3, 36, 58, 11);
    const uint32_t skin = kTofu;
    p.line(kOutlineW, kOutline);
    p.fill(skin);
    p.roundRect(-54, -30, 108, 68, 30);
    p.noLine();
    p.fill(darker(skin, 0.18));
    p.roundRect(-48, 12, 96, 22, 11);
    // The skin's pores and folds.
    p.fill(darker(skin, 0.22), 0.5);
    // A fixed scatter made from remainders, so the pores look random but stand still: the second
    // lies at (3, 11), the third at (-30, -2).
    for (int i = 0; i < 9; ++i) p.ellipse(-34 + (i * 37) % 70, -6 + (i * 17) % 30, 2.4, 1.6);
    p.line(1.6, darker(skin, 0.35), 0.55);
    p.polyline(ArtPen::arc(-20, -30, 22, 46, 95, 150));
    p.polyline(ArtPen::arc(22, -30, 22, 46, 30, 85));
    p.noLine();
    p.fill(0xFFFFFF, 0.22);
    p.roundRect(-44, -20, 20, 36, 10);
    // The opening: the rim behind, the rice, the lip in front.
    p.line(1.8, kOutline);
    p.fill(darker(skin, 0.3));
    p.ellipse(0, -30, 47, 15);
    p.noLine();
    p.line(1.4, darker(kRice, 0.25));
    p.fill(kRice);
    p.ellipse(0, -36, 41, 17);
    p.noLine();
    grains(p, 0, -37, 37, 13, 10, 50);
    p.noLine();
    for (int i = 0; i < 7; ++i) {
        p.fill(f.fillings[static_cast<size_t>(i % 3)]);
        p.ellipse(-27 + i * 9, -40 + (i % 2) * 7, 3.6, 2.4);
    }
    // The look wraps like the other look numbers. An extra of 0 adds nothing to the rice, 1 lays
    // on a strip of egg and 2 a pair of green balls.
    const int extra = ((look - 1) % kPouchLooks + kPouchLooks) % kPouchLooks;
    if (extra == 1) {
        p.line(1, darker(kEgg, 0.35));
        p.fill(kEgg);
        p.roundRect(-14, -44, 28, 10, 4);
        p.noLine();
    } else if (extra == 2) {
        p.line(1, 0x33691E);
        p.fill(0x8BC34A);
        p.circle(-7, -40, 5);
        p.circle(6, -39, 5);
        p.noLine();
    }
    // Drawn last so that the lip covers the lower edge of the rice and whatever lies over it.
    p.line(6, skin);
    p.polyline(ArtPen::arc(0, -30, 46, 14, 15, 165));
    p.line(1.6, kOutline);
    p.polyline(ArtPen::arc(0, -30, 49, 17, 12, 168));
    p.noLine();
}

// A pressed block: its front shows the layers bottom to top, its top the last layer (the
// topping is laid on it as a layer of its own).
struct Block {
    // y grows downwards, so a negative dy slants the depth up and away; top and bottom bound the
    // front face.
    double l, r, top, bottom, dx, dy;  // front face and the depth's slant
};
constexpr Block kBlock{-54, 48, -12, 36, 14, -18};
void blockFaces(ArtPen& p, const SushiForm& f, const Block& b, bool shade) {
    const int n = std::max(1, f.fillingCount);
    const double band = (b.bottom - b.top) / n;
    // Side face (right), slanted back.
    for (int i = 0; i < n; ++i) {
        // Fillings are stored from the bottom up while i counts bands from the top, hence the
        // reversed index: of three layers, band 0 shows filling 2. In kBlock each of those bands
        // is (36 + 12) / 3 = 16 high.
        const uint32_t c = f.fillings[static_cast<size_t>(n - 1 - i)];
        const double y0 = b.top + i * band, y1 = y0 + band;
        p.fill(darker(c, 0.22));
        p.polygon({{b.r, y0}, {b.r + b.dx, y0 + b.dy}, {b.r + b.dx, y1 + b.dy}, {b.r, y1}});
    }
    // Front face.
    for (int i = 0; i < n; ++i) {
        const uint32_t c = f.fillings[static_cast<size_t>(n - 1 - i)];
        p.fill(c);
        // The extra 0.4 makes each band run under the next, so no hairline shows between them; at
        // the bottom the edge stroke covers it.
        p.rect(b.l, b.top + i * band, b.r - b.l, band + 0.4);
        if (c == kRice)
            grains(p, (b.l + b.r) / 2, b.top + (i + 0.5) * band, (b.r - b.l) * 0.45, band * 0.3, 5, 60u + unsigned(i));
    }
    // Top face.
    const uint32_t topColour = f.fillings[static_cast<size_t>(n - 1)];
    p.fill(lighter(topColour, 0.12));
    p.polygon({{b.l, b.top}, {b.r, b.top}, {b.r + b.dx, b.top + b.dy}, {b.l + b.dx, b.top + b.dy}});
    // Edges.
    p.noFill();
    p.line(kOutlineW * 0.8, kOutline);
    p.polyline({{b.l, b.top},
                {b.l, b.bottom},
                {b.r, b.bottom},
                {b.r + b.dx, b.bottom + b.dy},
                {b.r + b.dx, b.top + b.dy},
                {b.l + b.dx, b.top + b.dy},
                {b.l, b.top}});
    p.line(kOutlineW * 0.5, kOutline, 0.7);
    p.polyline({{b.l, b.top}, {b.r, b.top}, {b.r + b.dx, b.top + b.dy}});
    p.segment(b.r, b.top, b.r, b.bottom);
    p.noLine();
    // This light strip is for a single piece. blockRun passes false, otherwise each run of a cut
    // block would carry a strip of its own.
    if (shade) {
        p.fill(0xFFFFFF, 0.22);
        p.rect(b.l + 4, b.top + 3, 8, b.bottom - b.top - 6);
    }
}

void pressedPiece(ArtPen& p, const SushiForm& f) {
    shadow(p, 6, kBlock.bottom + 4, 62, 9);
    blockFaces(p, f, kBlock, true);
}
// The middle of the slanted top face, raised by 6: x = (-54 + 48 + 14) / 2 = 4 and y = -12 - 9 - 6
// = -27. sauce() and frame() both use this point.
constexpr rt::Point kBlockToppingAt{(kBlock.l + kBlock.r + kBlock.dx) / 2, kBlock.top + kBlock.dy / 2 - 6};
constexpr double kBlockToppingW = 112, kBlockToppingH = 26;

// ---- sauces

// A sauce is piped on in a zigzag with a drop at its middle (mayo, chili), or put on as a dab
// (wasabi: the sauce table says which).
void drizzle(ArtPen& p, double cx, double cy, double w, double h, uint32_t rgb) {
    std::vector<rt::Point> zig;
    // A zigzag has at least three segments; wider boxes get one for each full 14 units. A width of
    // 70 gives five segments and six points, 50 gives three.
    const int n = std::max(3, static_cast<int>(w / 14));
    for (int i = 0; i <= n; ++i) zig.push_back({cx - w / 2 + w * i / n, cy + ((i % 2) ? h / 2 : -h / 2)});
    const double lw = std::max(4.0, h * 0.42);
    p.line(lw + 2.4, darker(rgb, 0.45), 0.85);
    p.polyline(zig);
    p.line(lw, rgb);
    p.polyline(zig);
    p.line(1.3, 0xFFFFFF, 0.5);
    for (size_t i = 0; i + 1 < zig.size(); i += 2)
        p.segment(zig[i].x + 1.5, zig[i].y - lw * 0.15, zig[i + 1].x - 3, zig[i + 1].y - lw * 0.15);
    // The drop where the piping started, over the lines.
    p.line(1.4, darker(rgb, 0.45), 0.85);
    p.fill(rgb);
    p.ellipse(cx, cy, lw * 1.5, lw * 1.15);
    p.noLine();
    p.fill(0xFFFFFF, 0.55);
    p.ellipse(cx - lw * 0.5, cy - lw * 0.45, lw * 0.5, lw * 0.32);
}

void dab(ArtPen& p, double cx, double cy, double r, uint32_t rgb) {
    p.line(1.6, darker(rgb, 0.45));
    p.fill(darker(rgb, 0.12));
    p.ellipse(cx, cy + r * 0.15, r, r * 0.72);
    p.noLine();
    p.fill(rgb);
    p.ellipse(cx - r * 0.05, cy - r * 0.08, r * 0.75, r * 0.52);
    p.fill(lighter(rgb, 0.25));
    p.ellipse(cx - r * 0.1, cy - r * 0.3, r * 0.36, r * 0.24);
    p.fill(0xFFFFFF, 0.6);
    p.ellipse(cx - r * 0.3, cy - r * 0.28, r * 0.16, r * 0.1);
}

void sauceAt(ArtPen& p, int sauce, double cx, double cy, double w, double h, double r) {
    // w and h size the zigzag and r the dab. The sauce's own flag decides which of them is used,
    // so callers pass all three.
    const SauceLook& look = sauceLook(sauce);
    if (look.dab) dab(p, cx, cy, r, look.rgb);
    else drizzle(p, cx, cy, w, h, look.rgb);
}

// ---- what the slicing pages cut

constexpr double kRollLength = 700, kRollHeight = 150;
constexpr double kBlockLength = 700, kBlockHeight = 120;
constexpr double kFishLength = 420, kFishHeight = 110;

// A piece of roll lying along x from x0 to x1, its cut face (an upright ellipse) at x1.
void rollRun(ArtPen& p, double x0, double x1, double h, uint32_t skin, bool insideOut, uint32_t sheet,
             const uint32_t* fill, int count) {
    // The cut face is centred on x1, so it bulges rx past the run's end, 30 units for a roll 150
    // high, while the left end starts at x0. The side padding in slicedBox has to cover this
    // bulge.
    const double ry = h / 2, rx = h * 0.2;
    const double o = kOutlineW;
    shadow(p, (x0 + x1) / 2 + 6, ry * 0.92, (x1 - x0) / 2 + rx, ry * 0.2);
    p.noLine();
    p.fill(kOutline);
    p.ellipse(x0 + rx, 0, rx + o, ry + o);
    p.rect(x0 + rx, -ry - o, x1 - x0 - rx, h + 2 * o);
    p.ellipse(x1, 0, rx + o, ry + o);
    const uint32_t body = insideOut ? darker(kRice, 0.06) : skin;
    p.fill(body);
    p.ellipse(x0 + rx, 0, rx, ry);
    p.rect(x0 + rx, -ry, x1 - x0 - rx, h);
    // Shading: light along the top, shadow along the bottom.
    p.fill(0xFFFFFF, 0.2);
    p.rect(x0 + rx, -ry * 0.72, x1 - x0 - rx, ry * 0.26);
    p.fill(0x000000, 0.14);
    p.rect(x0 + rx, ry * 0.5, x1 - x0 - rx, ry * 0.42);
    if (insideOut) {
        // The seed follows from the run's left end, so parted runs get grains of their own. The
        // added constant keeps it positive, because converting a negative double such as -350 to
        // unsigned is undefined; for the sesame x0 has to stay above -1000.
        grains(p, (x0 + x1) / 2, 0, (x1 - x0) / 2, ry * 0.8, static_cast<int>((x1 - x0) / 14), unsigned(x0 + 3000));
        sesame(p, (x0 + x1) / 2, 0, (x1 - x0) / 2, ry * 0.8, static_cast<int>((x1 - x0) / 12), unsigned(x0 + 1000));
    } else {
        p.line(1.2, lighter(skin, 0.25), 0.3);
        for (double x = x0 + rx + 14; x < x1 - 6; x += 22) p.segment(x, -ry * 0.85, x, ry * 0.85);
        p.noLine();
    }
    // The cut face.
    p.fill(insideOut ? kRice : skin);
    p.ellipse(x1, 0, rx, ry);
    const double ring = insideOut ? 0 : std::max(4.0, rx * 0.16);
    p.fill(kRice);
    p.ellipse(x1, 0, rx - ring, ry - ring);
    grains(p, x1, 0, rx - ring, ry - ring, 6, unsigned(x1 + 2000));
    if (insideOut) {
        p.line(1.2, darker(sheet, 0.4), 0.8);
        p.fill(sheet);
        p.ellipse(x1, 0, rx * 0.62, ry * 0.62);
        p.noLine();
        p.fill(kRice);
        p.ellipse(x1, 0, rx * 0.5, ry * 0.5);
    }
    p.noLine();
    const double fr = (ry - ring) * 0.55;
    for (int i = 0; i < count; ++i) {
        // Fillings stand in a column, spread evenly from -0.55 to 0.55 of fr. A single one sits in
        // the centre, which also avoids dividing by count - 1 = 0. At h = 150 with a skin ring of
        // 4.8, three stand at about -21.2, 0 and 21.2.
        const double y = count == 1 ? 0 : -fr * 0.55 + fr * 1.1 * i / (count - 1);
        p.line(0.9, darker(fill[i], 0.45), 0.8);
        p.fill(fill[i]);
        p.ellipse(x1, y, rx * 0.42, fr * 0.5);
    }
    p.noLine();
    p.line(1.8, 0xFFFFFF, 0.35);
    p.polyline(ArtPen::arc(x1, 0, rx - 2, ry - 2, 200, 250));
    p.noLine();
}

void blockRun(ArtPen& p, const SushiForm& f, double x0, double x1) {
    const Block b{x0, x1, -kBlockHeight / 2 + 10, kBlockHeight / 2, 16, -20};
    shadow(p, (x0 + x1) / 2 + 8, b.bottom + 4, (x1 - x0) / 2 + 10, 8);
    blockFaces(p, f, b, false);
}

void fishRun(ArtPen& p, double x0, double x1) {
    shadow(p, (x0 + x1) / 2 + 4, kFishHeight / 2 + 4, (x1 - x0) / 2 + 4, 8);
    ArtPen at = p.at((x0 + x1) / 2, 0);
    // Each run is a whole slab of topping 1 stretched to its length, so a cut piece gets ends of
    // its own. The look passed to sliced() has no effect here.
    drawTopping(at, 1, x1 - x0, kFishHeight);
}

// Leaves and ginger under a picture's pieces.
void pinkGinger(ArtPen& p, double w, double h) {
    p.noLine();
    // Invisible, but it makes the gaps between the petals part of the garnish's shape.
    p.fill(kPinkGinger, 0.0);
    p.ellipse(0, 0, w / 2, h / 2);
    for (int i = 0; i < 6; ++i) {
        const double x = -w * 0.3 + i * w * 0.12, y = (i % 2 ? 0.12 : -0.1) * h;
        const double ang = -30 + i * 14;
        p.line(1.4, darker(kPinkGinger, 0.3), 0.9);
        p.fill(i % 2 ? kPinkGinger : lighter(kPinkGinger, 0.3), 0.95);
        p.polygon(ArtPen::leaf(x, y, w * 0.42, h * 0.62, ang));
        p.noLine();
        p.fill(0xFFFFFF, 0.35);
        p.polygon(ArtPen::leaf(x - w * 0.02, y - h * 0.06, w * 0.2, h * 0.16, ang));
    }
}

}  // namespace

// ---------------------------------------------------------------- pieces

SushiDrawing::Frame SushiDrawing::frame(unsigned type) {
    // The points filled in below come in the order sauce, topping, and a spot on the piece's
    // wrapper, skin or topping.
    const SushiForm& f = sushiForm(type);
    Frame out;
    switch (f.shape) {
        case PieceShape::Maki:
        // x = 50 falls within the wrapper's ring, which spans 47.5 to 54 on a maki slice and 49 to
        // 54 on a layered one.
        case PieceShape::Layered: out = {{}, {0, 0}, {0, 0}, {kMaki.rx - 4, 0}}; break;
        case PieceShape::InsideOut:  // the sheet's ring, up to the right, clear of the sauce
            // (0.64, -0.77) is a direction of length 1, scaled to the middle of the ring: radii of
            // 33.1 and 26.5 give about (21.2, -20.4).
            out = {{}, {0, 0}, {0, 0}, {0.64 * (kMaki.rx * kSheetRing - 2.5), -0.77 * (kMaki.ry * kSheetRing - 2.5)}};
            break;
        case PieceShape::SmallRoll: out = {{}, {0, 0}, {0, 0}, {kSmall.rx - 3, 0}}; break;
        case PieceShape::BigRollSlices:
            out = {{}, {-0.5 * kBigSliceGap, 4}, {0, 0}, {1.5 * kBigSliceGap + kBigSlice.rx - 3, 4}};
            break;
        case PieceShape::Nigiri:
            out = {{}, {0, kNigiriToppingY}, {0, kNigiriToppingY}, {kNigiriToppingW / 2 - 9, kNigiriToppingY + 6}};
            break;
        case PieceShape::Pouch: out = {{}, {0, kPouchSauceY}, {0, 0}, {-40, 4}}; break;
        case PieceShape::PressedBlock:
            out = {{},
                   kBlockToppingAt,
                   kBlockToppingAt,
                   {kBlockToppingAt.x + kBlockToppingW / 2 - 14, kBlockToppingAt.y + 6}};
            break;
    }
    // Just below the sauce's middle: the drop of a piped sauce and the heart of a dab, clear
    // of their shine.
    out.sauceAt.y += 2;
    // The box holds every look of the piece, its topping layer and every sauce.
    static std::optional<rt::Rect> boxes[12];
    // Types outside 1 ... 11 share the box of type 1, which keeps the index within the array; slot
    // 0 stays unused.
    const unsigned t = type >= 1 && type <= 11 ? type : 1;
    if (!boxes[t]) {
        // Measured once per type by drawing its looks, places and sauces into a scratch Graphics.
        // piece, toppingLayer and sauce must not call frame: the slot is filled after they return,
        // so that would recurse without end.
        rt::Graphics g;
        ArtPen pen(g);
        for (int look = 1; look <= looksOf(t); ++look)
            for (int index = 1; index <= 3; ++index) piece(pen, t, look, index);
        if (f.toppingLayer) {
            ArtPen top = pen.at(out.toppingAt.x, out.toppingAt.y);
            for (int look = 1; look <= looksOf(t); ++look) toppingLayer(top, t, look);
        }
        for (int s = 1; s <= kSauceLooks; ++s) sauce(pen, t, s);
        boxes[t] = g.bounds();
    }
    out.box = boxes[t].value_or(rt::Rect{});
    return out;
}

void SushiDrawing::piece(ArtPen& p, unsigned type, int look, int index) {
    const SushiForm& f = sushiForm(type);
    switch (f.shape) {
        case PieceShape::Maki:
            makiSlice(p, kMaki, wrapperColour(f, look), f.fillings.data(), f.fillingCount, type);
            break;
        case PieceShape::BigRollSlices: bigRollSlices(p, f); break;
        case PieceShape::InsideOut: insideOutSlice(p, f, look); break;
        case PieceShape::Layered: layeredSlice(p, f); break;
        case PieceShape::SmallRoll: smallRoll(p, f, index); break;
        case PieceShape::Nigiri:
            nigiriRice(p);
            // Types with a topping layer get bare rice here, and the caller lays toppingLayer on
            // at frame(type).toppingAt. For the others the look number is the topping's number.
            if (!f.toppingLayer) {
                ArtPen at = p.at(0, kNigiriToppingY);
                toppingLayer(at, type, look);
            }
            break;
        case PieceShape::Pouch: pouch(p, f, look); break;
        case PieceShape::PressedBlock: pressedPiece(p, f); break;
    }
    p.noLine();
    p.noFill();
}

void SushiDrawing::toppingLayer(ArtPen& p, unsigned type, int topping) {
    const SushiForm& f = sushiForm(type);
    // Drawn around the pen's origin, so the caller moves the pen to toppingAt first. Everything
    // but a pressed block gets the nigiri size.
    if (f.shape == PieceShape::PressedBlock) drawTopping(p, topping, kBlockToppingW, kBlockToppingH);
    else drawTopping(p, topping, kNigiriToppingW, kNigiriToppingH);
    p.noLine();
    p.noFill();
}

void SushiDrawing::sauce(ArtPen& p, unsigned type, int sauce) {
    // Zero means no sauce and has to be caught here, because sauceLook would wrap it to the last
    // sauce.
    if (sauce == 0) return;
    const SushiForm& f = sushiForm(type);
    switch (f.shape) {
        case PieceShape::Maki:
        case PieceShape::InsideOut:
        case PieceShape::Layered: sauceAt(p, sauce, 0, 0, 70, 16, 17); break;
        case PieceShape::SmallRoll: sauceAt(p, sauce, 0, 0, 50, 12, 13); break;
        case PieceShape::BigRollSlices:
            for (int i = 0; i < 4; ++i) sauceAt(p, sauce, (i - 1.5) * kBigSliceGap, (i % 2) * 4.0, 58, 14, 15);
            break;
        case PieceShape::Nigiri: sauceAt(p, sauce, 0, kNigiriToppingY, 78, 12, 15); break;
        case PieceShape::Pouch: sauceAt(p, sauce, 0, kPouchSauceY, 60, 10, 13); break;
        case PieceShape::PressedBlock: sauceAt(p, sauce, kBlockToppingAt.x, kBlockToppingAt.y, 76, 10, 13); break;
    }
    p.noLine();
    p.noFill();
}

// ---------------------------------------------------------------- what the slicing pages cut

rt::Point SushiDrawing::slicedSize(unsigned type) {
    switch (sushiForm(type).sliced) {
        case SlicedForm::PressedBlock: return {kBlockLength, kBlockHeight};
        case SlicedForm::FishBlock: return {kFishLength, kFishHeight};
        case SlicedForm::Roll:
        case SlicedForm::InsideOutRoll: return {kRollLength, kRollHeight};
        case SlicedForm::None: return {0, 0};
    }
    return {0, 0};
}

rt::Rect SushiDrawing::slicedBox(unsigned type, int pieces, double gap) {
    const rt::Point size = slicedSize(type);
    // Room for the widest shift to either side, whatever the gap's sign. A roll in 5 pieces with
    // gap 20 may move by 80, so with padX = 150 * 0.3 + 12 = 57 the box starts at -350 - 80 - 57 =
    // -487 and is 974 wide.
    const double spread = std::max(0, pieces - 1) * std::abs(gap);
    const double padX = size.y * 0.3 + 12, padY = 36;
    return {-size.x / 2 - spread - padX, -size.y / 2 - padY, size.x + 2 * spread + 2 * padX, size.y + 2 * padY};
}

void SushiDrawing::sliced(ArtPen& p, unsigned type, int look, const Cut& cut) {
    const SushiForm& f = sushiForm(type);
    const rt::Point size = slicedSize(type);
    const int n = std::max(1, cut.pieces);
    const int cuts = std::clamp(cut.cuts, 0, n - 1);
    const double seg = size.x / n;
    // Runs of segments that no cut parts yet, each moved right by the gaps of the cuts to its
    // left, the whole kept centred.
    for (int start = std::max(1, cut.fromSegment); start <= n;) {
        // Boundary j (between segments j and j + 1) is cut when j <= cuts.
        int end = start;
        while (end < n && end > cuts) ++end;
        // Five pieces, two cuts and gap 20 on a 700 roll: seg is 140 and the runs are 1, 2 and 3
        // to 5. Centred, they shift by -20, 0 and 20 and span -370 to -230, -210 to -70 and -50 to
        // 370. Uncentred, they shift by -40, -20 and 0, so the uncut rest stays put and the slices
        // move left.
        const int cutsLeft = std::min(start - 1, cuts);
        const double shift = cut.centred ? cutsLeft * cut.gap - cuts * cut.gap / 2 : -(cuts - cutsLeft) * cut.gap;
        const double x0 = -size.x / 2 + (start - 1) * seg + shift, x1 = -size.x / 2 + end * seg + shift;
        switch (f.sliced) {
            case SlicedForm::Roll: {
                // A form with a filling list for its long roll uses that one; otherwise the
                // fillings of its slices stand in, limited to three.
                const bool first = f.slicedFillingCount > 0;
                rollRun(p, x0, x1, size.y, wrapperColour(f, look), false, 0,
                        first ? f.slicedFillings.data() : f.fillings.data(),
                        first ? f.slicedFillingCount : std::min(f.fillingCount, 3));
                break;
            }
            case SlicedForm::InsideOutRoll:
                rollRun(p, x0, x1, size.y, kRice, true, wrapperColour(f, look), f.fillings.data(),
                        std::min(f.fillingCount, 3));
                break;
            case SlicedForm::PressedBlock: blockRun(p, f, x0, x1); break;
            case SlicedForm::FishBlock: fishRun(p, x0, x1); break;
            case SlicedForm::None: break;
        }
        // Runs go from left to right, so each paints over the bulging cut face of the one before
        // it when the gap is small.
        start = end + 1;
    }
    p.noLine();
    p.noFill();
}

// ---------------------------------------------------------------- picture and garnish

void SushiDrawing::garnish(ArtPen& p, unsigned type, int leavesType, double w, double h) {
    // leavesType counts for forms whose garnish is chosen; the other two draw a fixed garnish
    // whatever number comes in.
    switch (sushiForm(type).garnish) {
        case GarnishForm::Chosen: drawGarnish(p, leavesType, w, h); break;
        case GarnishForm::PinkGinger: pinkGinger(p, w, h); break;
        case GarnishForm::BambooLeaf: drawGarnish(p, 1, w, h); break;
    }
    p.noLine();
    p.noFill();
}

void SushiDrawing::picture(ArtPen& p, unsigned type) {
    const SushiForm& f = sushiForm(type);
    // A leaf beneath (the big roll's pink ginger beside it).
    if (f.garnish == GarnishForm::PinkGinger) {
        ArtPen g = p.at(-78, 20);
        pinkGinger(g, 110, 60);
    } else {
        ArtPen g = p.at(0, 20);
        drawGarnish(g, 1, 250, 110);
    }
    struct Place {
        double x, y, scale;
        int look, index;
    };
    // Places are listed from back to front, so the lower pieces overlap the upper ones.
    std::vector<Place> places;
    switch (f.shape) {
        case PieceShape::BigRollSlices:
            places = {{-14, -26, 0.95, 1, 1}, {70, -26, 0.95, 1, 2}, {28, 12, 0.95, 1, 3}};
            break;
        case PieceShape::SmallRoll: places = {{-52, -22, 0.9, 1, 1}, {52, -22, 0.9, 1, 2}, {0, 14, 0.9, 1, 3}}; break;
        case PieceShape::Nigiri: places = {{-54, -10, 0.78, 1, 1}, {54, 8, 0.78, type == 5 ? 5 : 2, 2}}; break;
        case PieceShape::Pouch: places = {{-46, -6, 0.82, 1, 1}, {48, 6, 0.82, 1, 2}}; break;
        case PieceShape::PressedBlock: places = {{-50, -6, 0.8, 1, 1}, {44, 8, 0.8, 2, 2}}; break;
        default: places = {{-44, -24, 0.8, 1, 1}, {44, -24, 0.8, 1, 2}, {0, 14, 0.8, 1, 3}}; break;
    }
    for (const Place& at : places) {
        ArtPen pen = p.at(at.x, at.y, at.scale);
        // piece() would lay out the whole row of four slices at each place, so single slices are
        // drawn instead. Their seeds 21 to 23 match the row's second to fourth slice.
        if (f.shape == PieceShape::BigRollSlices) {
            // Three of the big roll's slices.
            makiSlice(pen, kBigSlice, wrapperLook(f.wrapper).rgb, f.fillings.data(), f.fillingCount,
                      20u + unsigned(at.index));
            continue;
        }
        // With a separate topping layer the body keeps look 1 and the place's look goes to the
        // topping; otherwise the look belongs to the body.
        piece(pen, type, f.toppingLayer ? 1 : at.look, at.index);
        if (f.toppingLayer) {
            const Frame fr = frame(type);
            ArtPen top = pen.at(fr.toppingAt.x, fr.toppingAt.y);
            toppingLayer(top, type, at.look);
        }
    }
    p.noLine();
    p.noFill();
}

}  // namespace kit
