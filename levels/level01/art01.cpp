// The art of level 01 (art01.h).
#include "levels/level01/art01.h"

#include <algorithm>
#include <cmath>

#include "levels/common/art.h"
#include "levels/common/food_art.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/level01/texts01.h"

namespace levels::l01::art01 {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// ---------------------------------------------------------------- clip helpers

std::shared_ptr<rt::ClipDef> looks(int frames, const std::function<rt::NodePtr(int)>& look) {
    // Each frame gets its own "look" child, placed for that frame alone. The closure keeps a copy
    // of the look function, because the definition outlives this call. The result is not const, so
    // a caller can still place more on it.
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    for (int f = 1; f <= frames; ++f)
        d->place(
            "look", [look, f] { return look(f); }, f, f);
    return d;
}

// A progress bar whose frame is its value: three layers, back, fill and rim, of which only the
// fill changes from frame to frame.
std::shared_ptr<rt::ClipDef> bar(int frames, double w, double h, uint32_t rgb) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    d->place(
        "back",
        [w, h] {
            return deco([w, h](rt::Graphics& g) {
                g.beginFill(0xFFFDF6);
                g.drawRoundRect(-w / 2, -h / 2, w, h, h);
                g.endFill();
            });
        },
        1, frames);
    const double inset = 6;
    // The fill is drawn from x 0 to the right and placed at the bar's left end, so scaling it in x
    // makes it grow rightwards from there. With 10 frames it starts at a tenth of its width.
    d->place("fill",
             [w, h, rgb, inset] {
                 return deco([w, h, rgb, inset](rt::Graphics& g) {
                     g.beginFill(rgb);
                     g.drawRoundRect(0, -h / 2 + inset, w - 2 * inset, h - 2 * inset, h - 2 * inset);
                     g.endFill();
                     g.beginFill(0xFFFFFF, 0.35);
                     // The sheen keeps h / 4 clear at both ends of the fill, which is w - 12 wide.
                     g.drawRoundRect(h / 4, -h / 2 + inset + 3, w - 2 * inset - h / 2, (h - 2 * inset) / 3, h / 4);
                     g.endFill();
                 });
             },
             1, frames, {1, -w / 2 + inset, 0, 1.0 / frames, 1, 0, 1});
    // Full width on the last frame. The key names no child, so it stands directly after the fill's
    // own placement and before the rim's.
    d->key({frames, -w / 2 + inset, 0, 1, 1, 0, 1});
    // The rim comes last and covers the edge where fill and back meet. It is drawn 2 inside the
    // box, half its line's width, so the stroke does not reach beyond w x h.
    d->place(
        "rim",
        [w, h] {
            return deco([w, h](rt::Graphics& g) {
                g.lineStyle(4, kWoodDark);
                g.drawRoundRect(-w / 2 + 2, -h / 2 + 2, w - 4, h - 4, h - 4);
                g.noLine();
            });
        },
        1, frames);
    return d;
}

// The drawing runs once, here, and the function is not kept. The node takes no mouse input, so a
// decoration does not catch clicks meant for what lies under it.
rt::NodePtr deco(const std::function<void(rt::Graphics&)>& draw) {
    auto n = rt::make<rt::Node>();
    n->mouseEnabled = false;
    draw(n->graphics);
    return n;
}

rt::NodePtr label(const std::string& text, double y, double size, uint32_t rgb) {
    auto t = levels::art::label(text, size, rgb);
    // Added to the y that the shared label already has, not put in its place, so the label's own
    // offset is kept.
    t->y += y;
    return t;
}

rt::NodePtr tag(const std::string& text, double y, double size) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    auto t = levels::art::label(text, size, kInk);
    // A label without bounds gets an assumed box around its origin, so a plate is drawn all the
    // same: at size 40 it is 80 x 48.
    const rt::Rect b = t->selfBounds().value_or(rt::Rect{-size, -size * 0.6, 2 * size, size * 1.2});
    const double padX = size * 0.45, padY = size * 0.12;
    c->graphics.lineStyle(3, kWoodDark);
    c->graphics.beginFill(0xFFF8E8);
    // The plate is the text's box with padding on each side. The bounds are in the label's own
    // coordinates, hence t->y is added. For the 80 x 48 box at size 40 the padding is 18 and 4.8,
    // giving a plate of 116 x 57.6.
    c->graphics.drawRoundRect(b.x - padX, t->y + b.y - padY, b.width + 2 * padX, b.height + 2 * padY,
                              b.height + 2 * padY);
    c->graphics.endFill();
    c->graphics.noLine();
    c->addChild(t);
    c->y = y;
    return c;
}

// Draws a rectangle of alpha 0, which adds w x h to the drawing without showing. The line is
// switched off first, as a stroke left set would outline it.
void keepBox(rt::Graphics& g, double w, double h) {
    g.noLine();
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
}

// ---------------------------------------------------------------- shapes

std::vector<rt::Point> arc(double cx, double cy, double rx, double ry, double from, double to, int steps) {
    // Angles are in degrees and y grows downwards, so 0 to 180 runs from the right end through the
    // bottom to the left end. Both ends are included, making steps + 1 points; steps must be at
    // least 1, as it divides. With rx 66, ry 60 and 16 steps, point 8 is (0, 60).
    std::vector<rt::Point> pts;
    for (int i = 0; i <= steps; ++i) {
        double a = (from + (to - from) * i / steps) * kPi / 180;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

void riceGrains(rt::Graphics& g, double cx, double cy, double w, double h, int n, uint32_t rgb) {
    // Grains spread evenly over the ellipse (a sunflower pattern), each a small tilted oval.
    g.noLine();
    g.beginFill(rgb);
    for (int i = 0; i < n; ++i) {
        // The square root gives each grain an equal share of the area; a plain i / n would crowd
        // the middle. The half keeps the first grain off the centre and the last inside the edge:
        // for n = 14 the radii run from 0.19 to 0.98.
        double r = std::sqrt((i + 0.5) / n);
        // The golden angle in radians, about 137.5 degrees, so that successive grains do not line
        // up in spokes.
        double a = i * 2.39996;
        double x = cx + r * std::cos(a) * w / 2 * 0.9, y = cy + r * std::sin(a) * h / 2 * 0.9;
        double t = a * 1.7;
        // A grain has a fixed size whatever w and h are: it reaches at most 7 sideways and 6 up or
        // down from its centre. The area given must therefore leave that much room round the
        // centres, which stay within 0.45 of w and h.
        double dx = std::cos(t) * 7, dy = std::sin(t) * 3;
        g.drawPolygon({{x - dx, y - dy - 3}, {x + dx, y + dy - 3}, {x + dx, y + dy + 3}, {x - dx, y - dy + 3}});
    }
    g.endFill();
}

void tickBadge(rt::Graphics& g, double cx, double cy, double s) {
    g.lineStyle(3, 0xFFFFFF);
    g.beginFill(kTick);
    g.drawCircle(cx, cy, s / 2);
    g.endFill();
    // The tick's stroke grows with the badge, unlike the ring's fixed 3. For s = 100 the tick runs
    // from (-22, 0) through (-5, 17) to (24, -16), inside the radius of 50.
    g.lineStyle(s / 7, 0xFFFFFF);
    g.moveTo(cx - s * 0.22, cy);
    g.lineTo(cx - s * 0.05, cy + s * 0.17);
    g.lineTo(cx + s * 0.24, cy - s * 0.16);
    g.noLine();
}

void bubble(rt::Graphics& g, double r) {
    g.lineStyle(4, 0x7FB8D6, 0.9);
    g.beginFill(0xDDF1FB, 0.55);
    g.drawCircle(0, 0, r);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.9);
    // drawEllipse takes the top left corner and the size, not the centre. For r = 100 the
    // highlight covers x -55 to -10 and y -60 to -30, in the upper left of the bubble.
    g.drawEllipse(-r * 0.55, -r * 0.6, r * 0.45, r * 0.3);
    g.endFill();
}

// ---------------------------------------------------------------- the worktop

void tray(rt::Graphics& g) {
    g.lineStyle(6, kWoodDark);
    g.beginFill(kWood);
    g.drawRoundRect(-460, -40, 920, 230, 40);
    g.endFill();
    g.noLine();
    g.beginFill(kWoodLight, 0.7);
    g.drawRoundRect(-430, -20, 860, 30, 15);
    g.endFill();
    g.lineStyle(3, kWoodDark, 0.35);
    for (int k = 1; k <= 3; ++k) {
        // The grain lines lie at y 20, 70 and 120, between the light strip and the lower edge at
        // 190.
        g.moveTo(-420, -30 + 50.0 * k);
        g.lineTo(420, -30 + 50.0 * k);
    }
    g.noLine();
    // The two handles.
    g.beginFill(kWoodDark);
    g.drawRoundRect(-440, 60, 24, 70, 12);
    g.drawRoundRect(416, 60, 24, 70, 12);
    g.endFill();
}

// Paints from back to front: the body, the rim, the inside, then a shine. The rim's centre is the
// origin and the lowest point is at rimH / 2 + depth, so 400 and 110 reach down to y 310.
void bowl(rt::Graphics& g, double w, double rimH, double depth, uint32_t body, uint32_t inside) {
    g.lineStyle(6, kInk);
    g.beginFill(body);
    // Only the lower half of an ellipse is drawn; its straight top edge runs through the origin
    // and is hidden by the rim painted next.
    g.drawPolygon(arc(0, 0, w / 2, rimH / 2 + depth, 0, 180, 28));
    g.endFill();
    g.beginFill(0xF2EEE4);
    g.drawEllipse(-w / 2, -rimH / 2, w, rimH);
    g.endFill();
    g.noLine();
    g.beginFill(inside);
    // The inside leaves 26 of rim at the left and right, 18 at the back and 12 at the front. So w
    // must be more than 52 and rimH more than 30.
    g.drawEllipse(-w / 2 + 26, -rimH / 2 + 18, w - 52, rimH - 30);
    g.endFill();
    g.lineStyle(5, 0xFFFFFF, 0.45);
    // 120 to 150 degrees lies at the lower left of the body, and the smaller radii keep the shine
    // off the outline.
    std::vector<rt::Point> shine = arc(0, 0, w / 2 - 30, rimH / 2 + depth - 24, 120, 150, 6);
    g.moveTo(shine[0].x, shine[0].y);
    for (size_t i = 1; i < shine.size(); ++i) g.lineTo(shine[i].x, shine[i].y);
    g.noLine();
}

void pot(rt::Graphics& g) {
    // The body 600 wide from its rim at y -250 down to y 150, with handles; the opening.
    g.lineStyle(6, kPotDark);
    g.beginFill(kPot);
    // The two rim corners run left to right and the arc then goes on from right to left, so the
    // outline closes without crossing itself. The arc's centre at y 90 plus its height of 60 gives
    // the bottom at 150.
    std::vector<rt::Point> body = {{-300, -250}, {300, -250}};
    for (const rt::Point& p : arc(0, 90, 290, 60, 0, 180, 16)) body.push_back(p);
    g.drawPolygon(body);
    g.endFill();
    g.beginFill(kPotDark);
    g.drawRoundRect(-360, -200, 80, 40, 18);
    g.drawRoundRect(280, -200, 80, 40, 18);
    g.endFill();
    g.beginFill(0x6E8C99);
    // The rim is an ellipse centred on y -250, so it covers the body's straight top edge. The dark
    // opening after it leaves a band of the rim showing all round.
    g.drawEllipse(-300, -300, 600, 100);
    g.endFill();
    g.beginFill(0x263238);
    g.drawEllipse(-257, -297, 514, 94);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.16);
    g.drawRoundRect(-250, -190, 56, 300, 28);
    g.endFill();
}

void potFromAbove(rt::Graphics& g) {
    // Draws the pot as a wide bowl. bowl() ends with the line off, so the handles have no outline;
    // each laps 20 over the bowl's edge, which is at x -330 and 330.
    bowl(g, 660, 400, 110, kPot, 0x37474F);
    g.beginFill(kPotDark);
    g.drawRoundRect(-380, -20, 70, 40, 18);
    g.drawRoundRect(310, -20, 70, 40, 18);
    g.endFill();
}

void potLid(rt::Graphics& g) {
    g.lineStyle(6, kPotDark);
    g.beginFill(kMetal);
    // At 580 wide the lid covers the 514 of the opening drawn by pot() and stays inside its 600
    // rim.
    g.drawEllipse(-290, -55, 580, 110);
    g.endFill();
    g.beginFill(kMetalDark);
    // The knob reaches down to y -45, below the lid's top at -55, so no gap shows between them.
    g.drawRoundRect(-50, -90, 100, 45, 20);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawEllipse(-220, -38, 220, 36);
    g.endFill();
}

void bambooMat(rt::Graphics& g, double w, double h) {
    g.lineStyle(4, 0x7E8F3A);
    g.beginFill(0xC9D48A);
    g.drawRoundRect(-w / 2, -h / 2, w, h, 16);
    g.endFill();
    g.noLine();
    // Slats across, with the strings that bind them.
    const int slats = 14;
    for (int k = 0; k < slats; ++k) {
        // The slats share the height left by a margin of 8 at top and bottom. For h = 296 each has
        // a step of 20 and is 16 high, with a gap of 4. The step must stay above 4, so h above 72,
        // for a slat to have any height.
        double y = -h / 2 + 8 + (h - 16) * k / slats;
        g.beginFill(k % 2 ? 0xD8E29C : 0xBFCB7C);
        g.drawRoundRect(-w / 2 + 8, y, w - 16, (h - 16) / slats - 4, 6);
        g.endFill();
    }
    g.lineStyle(3, 0x8A6A3A, 0.7);
    // The strings are drawn after the slats so that they lie over them, one in the middle and one
    // a third of the width to either side.
    for (double x : {-w / 3, 0.0, w / 3}) {
        g.moveTo(x, -h / 2 + 4);
        g.lineTo(x, h / 2 - 4);
    }
    g.noLine();
}

void belt(rt::Graphics& g) {
    g.lineStyle(4, 0x263238);
    g.beginFill(0x546E7A);
    // The belt's top edge is at y 0, so the node's y is the surface that things stand on.
    g.drawRoundRect(-600, 0, 1200, 46, 20);
    g.endFill();
    g.noLine();
    g.beginFill(0x78909C);
    // Sixteen marks at a step of 75 run from x -580 to 585, and the nine wheels below from -540 to
    // 540, both inside the belt's 1200.
    for (int k = 0; k < 16; ++k) g.drawRect(-580 + 75.0 * k, 8, 40, 10);
    g.endFill();
    g.beginFill(0x37474F);
    for (int k = 0; k < 9; ++k) g.drawCircle(-540 + 135.0 * k, 36, 8);
    g.endFill();
}

// ---------------------------------------------------------------- containers and tools

const kit::Words& containerName(Container c) {
    // The container's enum value is the index here, so the names must keep the enum's order, with
    // one entry for each value; a value beyond the table would read past its end. Pointers are
    // held, so the reference returned is to the shared text itself.
    static const kit::Words* const names[] = {&texts::kRice,  &texts::kWater,  &texts::kVinegar, &texts::kSalt,
                                              &texts::kSugar, &texts::kSesame, &texts::kKelp,    &texts::kMirin};
    return *names[static_cast<int>(c)];
}

// Draws each container around the origin, reaching about 80 from it. Within a case the order
// matters: outlined bodies come first, then labels, marks and highlights over them.
void container(rt::Graphics& g, Container c) {
    switch (c) {
        case Container::RiceSack: {
            g.lineStyle(5, 0x8A6A3A);
            g.beginFill(0xEAD9B0);
            g.drawPolygon({{-55, -55}, {55, -55}, {70, 60}, {-70, 60}});
            g.endFill();
            g.beginFill(0xD9C48F);
            g.drawPolygon({{-55, -55}, {-30, -78}, {0, -62}, {30, -78}, {55, -55}});
            g.endFill();
            g.noLine();
            g.lineStyle(5, 0xB03A2E);
            g.moveTo(-50, -50);
            g.lineTo(50, -50);
            g.noLine();
            g.beginFill(0xFFFFFF);
            g.drawEllipse(-40, -20, 80, 50);
            g.endFill();
            // The grains fit the white patch of 80 x 50: centres within 31.5 sideways plus 7 for a
            // grain stay below 40.
            riceGrains(g, 0, 5, 70, 40, 14, 0xD8CDB0);
            break;
        }
        case Container::WaterJug: {
            g.lineStyle(5, 0x2F6F94);
            g.beginFill(kWater, 0.85);
            g.drawPolygon({{-45, -50}, {45, -50}, {60, 60}, {-60, 60}});
            g.endFill();
            g.noLine();
            g.lineStyle(10, 0x2F6F94);
            // The handle is a thick open line with no fill, so what lies behind the jug shows
            // through it.
            g.moveTo(58, -30);
            g.lineTo(80, -20);
            g.lineTo(78, 30);
            g.lineTo(60, 40);
            g.noLine();
            g.lineStyle(5, 0x2F6F94);
            g.beginFill(0xCFEFFB);
            g.drawPolygon({{-45, -50}, {45, -50}, {55, -70}, {-62, -70}, {-75, -58}});
            g.endFill();
            g.noLine();
            g.beginFill(kWaterDeep, 0.8);
            g.drawPolygon({{-52, 0}, {52, 0}, {58, 56}, {-58, 56}});
            g.endFill();
            g.beginFill(0xFFFFFF, 0.6);
            g.drawRoundRect(-36, -40, 14, 80, 7);
            g.endFill();
            break;
        }
        case Container::VinegarBottle: {
            g.lineStyle(5, 0x6D4C1F);
            g.beginFill(0xE8B75A);
            g.drawRoundRect(-42, -30, 84, 100, 22);
            g.endFill();
            g.beginFill(0xE8B75A);
            g.drawPolygon({{-20, -30}, {20, -30}, {14, -60}, {-14, -60}});
            g.endFill();
            g.beginFill(0xB03A2E);
            // The cap reaches down to y -56, over the neck's top at -60, and hides the seam.
            g.drawRoundRect(-16, -78, 32, 22, 6);
            g.endFill();
            g.noLine();
            g.beginFill(0xFFF6E0);
            g.drawRoundRect(-34, -4, 68, 46, 8);
            g.endFill();
            g.beginFill(0xB03A2E);
            g.drawCircle(0, 18, 12);
            g.endFill();
            break;
        }
        case Container::SaltShaker: {
            g.lineStyle(5, 0x4A5A66);
            g.beginFill(0xF5F7F8);
            g.drawRoundRect(-40, -40, 80, 105, 20);
            g.endFill();
            g.beginFill(kMetal);
            g.drawRoundRect(-42, -70, 84, 36, 14);
            g.endFill();
            g.noLine();
            g.beginFill(0x4A5A66);
            for (int k = -1; k <= 1; ++k) g.drawCircle(18.0 * k, -58, 4);
            g.endFill();
            g.beginFill(0x2E6DA4);
            g.drawRect(-40, 0, 80, 22);
            g.endFill();
            break;
        }
        case Container::Sugar:
        case Container::Sesame: {
            // Sugar and sesame share one bowl and differ in colours and in the shape of the
            // specks: squares for sugar, flat ovals for sesame.
            const bool sugar = c == Container::Sugar;
            g.lineStyle(5, 0x6D4C41);
            g.beginFill(sugar ? 0xE57373 : 0x8D6E63);
            g.drawPolygon(arc(0, 0, 66, 60, 0, 180, 16));
            g.endFill();
            g.beginFill(sugar ? 0xFFFFFF : 0xE9D9B4);
            g.drawEllipse(-66, -18, 132, 36);
            g.endFill();
            g.noLine();
            g.beginFill(sugar ? 0xE3E8EE : 0x5D4037);
            for (int k = 0; k < 14; ++k) {
                // The remainders scatter the specks without random numbers, so each drawing comes
                // out the same. For k = 3, 111 % 96 = 15 gives x -33 and 39 % 16 = 7 gives y -1.
                double x = -48 + (k * 37) % 96, y = -8 + (k * 13) % 16;
                if (sugar) g.drawRect(x, y, 7, 7);
                else g.drawEllipse(x, y, 9, 5);
            }
            g.endFill();
            break;
        }
        case Container::Kelp: {
            g.lineStyle(5, 0x2E4A1E);
            g.beginFill(0x4E7A34);
            g.drawPolygon({{-70, -30}, {-30, -50}, {20, -35}, {70, -48}, {62, 40}, {10, 52}, {-40, 38}, {-66, 50}});
            g.endFill();
            g.noLine();
            g.lineStyle(3, 0x9CC47A, 0.8);
            g.moveTo(-50, -10);
            g.lineTo(50, -18);
            g.moveTo(-45, 20);
            g.lineTo(45, 15);
            g.noLine();
            break;
        }
        case Container::Mirin: {
            g.lineStyle(5, 0x5D3A1A);
            g.beginFill(0xC98A3A);
            g.drawPolygon({{-24, -38}, {24, -38}, {46, 10}, {46, 66}, {-46, 66}, {-46, 10}});
            g.endFill();
            g.beginFill(0xC98A3A);
            // Neck and body overlap by 2, as do cap and neck, so the bottle has no gaps.
            g.drawRect(-12, -70, 24, 34);
            g.endFill();
            g.beginFill(0x5D3A1A);
            g.drawRect(-14, -80, 28, 12);
            g.endFill();
            g.noLine();
            g.beginFill(0xFFF3D6);
            g.drawRoundRect(-32, 16, 64, 36, 8);
            g.endFill();
            break;
        }
    }
}

void filmRoll(rt::Graphics& g, bool pulled) {
    // The pulled sheet is drawn first, so that the roll covers its top edge: the sheet starts at y
    // 10 and the roll reaches down to 30.
    if (pulled) {
        g.lineStyle(3, 0x9FBFD0, 0.9);
        g.beginFill(0xE9F6FC, 0.75);
        g.drawPolygon({{-90, 10}, {90, 10}, {120, 120}, {-120, 120}});
        g.endFill();
        g.noLine();
    }
    g.lineStyle(5, 0x5C7C8C);
    g.beginFill(0xDFF1F8);
    g.drawRoundRect(-110, -40, 220, 70, 34);
    g.endFill();
    g.beginFill(0x8FB0C0);
    // The end discs reach x -125 and 125, 15 beyond the roll on each side.
    g.drawEllipse(-125, -40, 34, 70);
    g.drawEllipse(91, -40, 34, 70);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.7);
    g.drawRoundRect(-80, -30, 150, 12, 6);
    g.endFill();
}

void strainer(rt::Graphics& g, double clean) {
    // The mix below needs a share from 0 to 1; beyond that a channel could leave 0 to 255 and
    // spill into its neighbours' bits.
    clean = std::clamp(clean, 0.0, 1.0);
    g.lineStyle(6, 0x8A6A3A);
    g.beginFill(0xD9B77E);
    g.drawEllipse(-90, -60, 180, 120);
    g.endFill();
    g.noLine();
    g.lineStyle(2, 0x8A6A3A, 0.6);
    for (int k = -3; k <= 3; ++k) {
        g.moveTo(-80, 22.0 * k * 0.6);
        g.lineTo(80, 22.0 * k * 0.6);
    }
    g.noLine();
    // Blends two colours channel by channel, from a at 0 to b at 1. The channels are signed ints,
    // so b may be darker than a: from 200 to 240 at 0.5 gives 220, from 240 to 200 the same.
    const auto mix = [clean](uint32_t a, uint32_t b) {
        auto ch = [&](int s) {
            int ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
            return static_cast<uint32_t>(std::lround(ca + (cb - ca) * clean)) << s;
        };
        return ch(16) | ch(8) | ch(0);
    };
    // The rice lies over the middle of the mesh. Its colour and that of its grains move together
    // from a dull tone to the plain rice colours as `clean` rises.
    g.beginFill(mix(0xD8D2C0, kRice));
    g.drawEllipse(-70, -44, 140, 88);
    g.endFill();
    riceGrains(g, 0, 0, 130, 80, 26, mix(0xB8AE94, kRiceShade));
}

void hand(rt::Graphics& g) {
    // An open hand seen from the back, the finger tips at the origin's top.
    g.lineStyle(5, 0x9A6240);
    g.beginFill(0xF6D1AE);
    g.drawRoundRect(-42, -10, 84, 80, 30);
    // The fingers reach down to y 5 and the palm starts at -10, so they join into one hand. Their
    // step of 21 leaves 3 between them.
    for (int k = 0; k < 4; ++k) g.drawRoundRect(-40 + 21.0 * k, -55, 18, 60, 9);
    g.drawPolygon({{-42, 30}, {-70, 0}, {-60, -10}, {-38, 10}});
    g.endFill();
    g.noLine();
}

void knife(rt::Graphics& g) {
    // The handle up, the blade down; the edge ends at the origin.
    g.lineStyle(4, 0x4A5A66);
    g.beginFill(0xE3E9ED);
    // With the tip at the origin, the node's position is the point that the knife touches.
    g.drawPolygon({{-22, -130}, {22, -130}, {22, -30}, {0, 0}, {-22, -40}});
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.8);
    g.drawPolygon({{-14, -125}, {-4, -125}, {-4, -45}, {-14, -50}});
    g.endFill();
    g.lineStyle(4, 0x3E2A18);
    g.beginFill(0x6B4A2A);
    g.drawRoundRect(-18, -225, 36, 95, 14);
    g.endFill();
    g.noLine();
    g.beginFill(0xD9C3A0);
    g.drawCircle(0, -200, 5);
    g.drawCircle(0, -160, 5);
    g.endFill();
}

void paddle(rt::Graphics& g, bool leftward) {
    // Only the handle's top moves with the side: its centre is at x 60, or at -60 when leftward.
    // The lower end stays at x -12 to 12.
    const double lean = leftward ? -1 : 1;
    g.lineStyle(5, 0x8A5A2A);
    g.beginFill(0xE0B070);
    g.drawPolygon({{-10 + 60 * lean, -170}, {10 + 60 * lean, -170}, {12, -30}, {-12, -30}});
    g.endFill();
    g.drawEllipse(-36, -40, 72, 80);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawEllipse(-20, -30, 20, 50);
    g.endFill();
}

void scissors(rt::Graphics& g) {
    g.lineStyle(4, 0x4A5A66);
    g.beginFill(0xDDE4E8);
    g.drawPolygon({{-6, 0}, {-30, -110}, {-14, -112}, {6, -10}});
    g.drawPolygon({{6, 0}, {30, -110}, {14, -112}, {-6, -10}});
    g.endFill();
    // The finger rings are strokes without a fill, so they stay open. The pivot is drawn last,
    // over the place where the blades cross.
    g.lineStyle(10, 0xE2574C);
    g.drawEllipse(-48, 10, 40, 50);
    g.drawEllipse(8, 10, 40, 50);
    g.noLine();
    g.beginFill(0x4A5A66);
    g.drawCircle(0, -2, 6);
    g.endFill();
}

// ---------------------------------------------------------------- food

void foodPiece(rt::Graphics& g, int look, double w, double h, double cx, double cy) {
    // The same food as on the other levels' boards.
    levels::art::ingredient(g, levels::ingredientLook(look).kind, w, h, cx, cy);
}

void beltPlate(rt::Graphics& g, double w, uint32_t rim) {
    g.lineStyle(4, 0x6E6E6E);
    g.beginFill(rim);
    g.drawEllipse(-w / 2, -w * 0.16, w, w * 0.34);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF);
    // The white top is centred on y 0 and the rim slightly lower, so more rim shows at the front.
    // For w = 200 the rim spans y -32 to 36 and the top -20 to 20, leaving 12 behind and 16 in
    // front.
    g.drawEllipse(-w * 0.38, -w * 0.1, w * 0.76, w * 0.2);
    g.endFill();
}

void nori(rt::Graphics& g, double w, double h, double cx, double cy) {
    g.lineStyle(4, 0x121E16);
    g.beginFill(kNori);
    g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, 10);
    g.endFill();
    g.noLine();
    g.lineStyle(2, kNoriLight, 0.7);
    for (int k = 1; k < 6; ++k) {
        // Five lines divide the sheet into six bands, and each falls by 4 to the right so that the
        // sheet looks less regular.
        double y = cy - h / 2 + h * k / 6;
        g.moveTo(cx - w / 2 + 12, y);
        g.lineTo(cx + w / 2 - 12, y + 4);
    }
    g.noLine();
}

void makiFace(rt::Graphics& g, double r, double cx, double cy) { makiEnd(g, r, r, cx, cy); }

// Paints seaweed, rice, grains and fillings in that order, each over the last. Separate radii let
// the same face serve as a round slice or as the narrow end of a roll seen at an angle.
void makiEnd(rt::Graphics& g, double rx, double ry, double cx, double cy) {
    g.lineStyle(3, 0x121E16);
    g.beginFill(kNori);
    g.drawEllipse(cx - rx, cy - ry, 2 * rx, 2 * ry);
    g.endFill();
    g.noLine();
    g.beginFill(kRice);
    // The rice takes 0.82 of each radius, so the seaweed band is 18 percent: 9 wide for a radius
    // of 50.
    g.drawEllipse(cx - rx * 0.82, cy - ry * 0.82, 1.64 * rx, 1.64 * ry);
    g.endFill();
    riceGrains(g, cx, cy, rx * 1.5, ry * 1.5, 10);
    // The fillings cut on the board: salmon, crab stick, cucumber.
    g.beginFill(levels::ingredientLook(5).rgb);
    g.drawEllipse(cx - rx * 0.42, cy - ry * 0.36, rx * 0.46, ry * 0.4);
    g.endFill();
    g.beginFill(levels::ingredientLook(3).rgb);
    g.drawEllipse(cx + 0.02 * rx, cy - ry * 0.3, rx * 0.4, ry * 0.34);
    g.endFill();
    g.beginFill(levels::ingredientLook(1).rgb);
    g.drawEllipse(cx - rx * 0.2, cy + ry * 0.08, rx * 0.42, ry * 0.34);
    g.endFill();
}

void makiHeel(rt::Graphics& g, double left, double length, double h) {
    g.lineStyle(5, 0x121E16);
    g.beginFill(kNori);
    g.drawRoundRect(left, -h / 2, length, h, h * 0.5);
    g.endFill();
    g.noLine();
    g.beginFill(kNoriLight, 0.8);
    // On a short piece the width left for the sheen could fall to nothing or below, so it is held
    // at 8 or more: h = 100 and length = 50 would give 5.
    g.drawRoundRect(left + h * 0.12, -h / 2 + 14, std::max(8.0, length - h * 0.45), 16, 8);
    g.endFill();
    const double rx = h * 0.2;
    // The cut face is at the right end, with its edge 2 inside the piece. For left 0, length 120
    // and h 100 its centre is at 98 and it spans 78 to 118.
    makiEnd(g, rx, h * 0.46, left + length - rx - 2, 0);
}

void makiRoll(rt::Graphics& g, double w, double h, int cuts) {
    const double l = -w / 2, t = -h / 2;
    g.lineStyle(5, 0x121E16);
    g.beginFill(kNori);
    g.drawRoundRect(l, t, w, h, h * 0.5);
    g.endFill();
    g.noLine();
    g.beginFill(kNoriLight, 0.8);
    g.drawRoundRect(l + h * 0.4, t + 14, w - h * 0.8, 16, 8);
    g.endFill();
    // The near end shows the rice and the fillings.
    makiEnd(g, h * 0.2, h * 0.46, l + h * 0.22, 0);
    g.lineStyle(6, kRice);
    for (int c = 1; c <= cuts; ++c) {
        // Cuts are counted from the left in eighths of the width: for w = 400 the first is at x
        // -150. Seven cuts make eight pieces, and 0 draws none.
        double x = l + w * c / 8;
        g.moveTo(x, t + 4);
        g.lineTo(x, t + h - 4);
    }
    g.noLine();
}

// Uses look 5, the one whose colour makiEnd() gives to its salmon filling.
void salmonStrip(rt::Graphics& g, double w, double h, double cx, double cy) { foodPiece(g, 5, w, h, cx, cy); }

// ---------------------------------------------------------------- buttons

std::shared_ptr<rt::Container> button(double w, double h, const std::string& text, uint32_t rgb) {
    auto c = rt::make<rt::Container>();
    // The label must not become the mouse target, so that a press on the text counts as one on the
    // button.
    c->mouseChildren = false;
    auto& g = c->graphics;
    g.beginFill(0x000000, 0.15);
    // The shadow belongs to the button's own drawing, so its bounds reach 4 further right and 8
    // further down than w x h.
    g.drawRoundRect(-w / 2 + 4, -h / 2 + 8, w, h, h * 0.45);
    g.endFill();
    g.lineStyle(5, 0x8A4B12);
    g.beginFill(rgb);
    g.drawRoundRect(-w / 2, -h / 2, w, h, h * 0.45);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawRoundRect(-w / 2 + 16, -h / 2 + 8, w - 32, h * 0.28, h * 0.14);
    g.endFill();
    // The text size is fixed at 40 and is not fitted to w, so the caller must make the button wide
    // enough for its text.
    c->addChild(label(text, 0, 40, kInk));
    return c;
}

}  // namespace levels::l01::art01
