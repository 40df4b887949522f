/*
 * Draws the kitchen tools, vessels and work surfaces as flat vector shapes, straight into the
 * rt::Graphics that the caller passes in. Each function only adds drawing commands around a local
 * origin and keeps no state of its own between calls; some scale to a given width and height,
 * others have fixed coordinates. Parts are laid down back to front, so the order of the fills
 * decides what hides what. A line style stays in force over later fills until noLine, which is why
 * the calls alternate between outlined shapes and bare highlights. Speckles and grain get their
 * positions from a Scatter started with a fixed number or one made from the size.
 */
#include "levels/common/tool_art.h"

#include <algorithm>
#include <cmath>

#include "levels/common/art.h"

namespace levels::art {

using namespace palette;

namespace {

// The two tones alternate from slat to slat, picked by the parity of the slat's index in
// bambooMat.
constexpr uint32_t kBamboo[2] = {0xDCC584, 0xD0B672};
constexpr uint32_t kBambooLit = 0xEBDCA6;
constexpr uint32_t kBambooGap = 0x8A7140;
constexpr uint32_t kBambooString = 0x6A4E2A;
constexpr uint32_t kBoard = 0xEED6A8, kBoardFace = 0xF5E3C2, kBoardGrain = 0xE6CB98;
constexpr uint32_t kCap = 0xF6F2E8;
constexpr uint32_t kGlass = 0xE6EFEA;

// Blends two 0xRRGGBB colours channel by channel: t of 0 gives a, 1 gives b. A channel of 255
// mixed with black at 0.18 becomes 255 * 0.82 = 209.1, rounded to 209. The shifts rebuild only the
// low 24 bits, so anything above them in the inputs is dropped.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        const double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        // std::clamp needs its three arguments to be of one type, and lround returns long, hence
        // 0L and 255L.
        return static_cast<uint32_t>(std::clamp(std::lround(x), 0L, 255L));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

void bambooMat(rt::Graphics& g, double w, double h) {
    // Slats run along the mat's width; the pitch keeps about two dozen slats on a full mat.
    // Plain rectangles only: the mat lies under the work area, where much changes.
    const double pitch = std::clamp(h / 22, 10.0, 22.0);
    // For heights from 220 to 484 the pitch is h / 22 and the count comes to 21; outside that
    // range the pitch stops at 10 or 22 and the count changes instead. A height of 300 gives a
    // pitch of 13.6 and 292 / 13.6 = 21.4, cut to 21 slats. The floor of 2 keeps a very low mat
    // striped.
    const int slats = std::max(2, static_cast<int>((h - 8) / pitch));
    // The slats are centred as a block, so what the rounding down left over is shared between the
    // top and bottom edges.
    const double used = slats * pitch, top = -used / 2;
    g.noLine();
    g.beginFill(kBambooGap);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
    for (int i = 0; i < slats; ++i) {
        // Taking 1.5 off each side of a slat leaves 3 pixels between neighbours, where the gap
        // colour laid down first shows through.
        const double y = top + i * pitch + 1.5, sh = pitch - 3;
        g.beginFill(kBamboo[i % 2]);
        g.drawRect(-w / 2 + 5, y, w - 10, sh);
        g.endFill();
        g.beginFill(kBambooLit);
        // The minimum of 1.5 matters at the smallest pitch: a slat 7 high would otherwise get a
        // light of only 1.26.
        g.drawRect(-w / 2 + 10, y + sh * 0.2, w - 20, std::max(1.5, sh * 0.18));
        g.endFill();
    }
    // The binding strings across the slats.
    const double sw = std::max(2.0, pitch / 5);
    g.beginFill(kBambooString);
    for (double fx : {-0.38, -0.13, 0.13, 0.38}) g.drawRect(fx * w - sw / 2, -h / 2 + 3, sw, h - 6);
    g.endFill();
    rectOutline(g, -w / 2, -h / 2, w, h, 3, kInk);
}

void cuttingBoard(rt::Graphics& g, double w, double h) {
    // Plain rectangles only (it lies under the cutting, where much changes): the board, its
    // lighter face and the grain along it, its edge band and outline.
    g.noLine();
    g.beginFill(kBoard);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
    g.beginFill(kBoardFace);
    // The face is inset 12 at the top but leaves 18 at the bottom (h - 30 tall), which gives the
    // board its thicker front edge.
    g.drawRect(-w / 2 + 14, -h / 2 + 12, w - 28, h - 30);
    g.endFill();
    Scatter s(static_cast<uint32_t>(w + h));
    g.beginFill(kBoardGrain);
    for (int i = 0; i < 7; ++i) {
        // Each grain line stays in its own seventh of the height, between 0.1 and 0.9 of it, so
        // lines never touch or swap places on a board of normal height. With h at 320 a band is
        // 250 / 7 = 35.7 high and the first line falls between about -126 and -98.
        const double y = -h / 2 + 30 + (h - 70) * (i + s.between(0.1, 0.9)) / 7;
        // Each end is pulled in by up to 0.3 of the width, so for w at 800 a line is between 260
        // and 740 long and x1 stays right of x0.
        const double x0 = -w / 2 + 30 + s.between(0, w * 0.3), x1 = w / 2 - 30 - s.between(0, w * 0.3);
        g.drawRect(x0, y, x1 - x0, 3);
    }
    g.endFill();
    rectOutline(g, -w / 2, -h / 2, w, h, 4, kInk);
}

// The one alpha drives the whole sheet: at 0.5 the fill and edge are drawn at 0.5, the wide glints
// at 0.45 and the thin one at 0.35, so the film fades evenly.
void clingFilm(rt::Graphics& g, double w, double h, double alpha) {
    g.noLine();
    g.beginFill(0xE4F1FA, alpha);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
    // Light catching the folds of the film.
    g.lineStyle(5, 0xFFFFFF, alpha * 0.9);
    g.moveTo(-w * 0.42, -h * 0.30);
    g.lineTo(-w * 0.18, -h * 0.38);
    g.moveTo(w * 0.05, h * 0.32);
    g.lineTo(w * 0.36, h * 0.22);
    g.lineStyle(3, 0xFFFFFF, alpha * 0.7);
    g.moveTo(-w * 0.30, h * 0.10);
    g.lineTo(-w * 0.05, h * 0.02);
    g.noLine();
    g.lineStyle(2, 0xA9C4D6, alpha);
    // No fill is open here, so this adds only the edge line and does not tint the film a second
    // time.
    g.drawRect(-w / 2, -h / 2, w, h);
    g.noLine();
}

void filmBox(rt::Graphics& g, double w, double h) {
    // The long box with the film drawn out over its front edge.
    const double bh = h * 0.62;
    g.lineStyle(4, kInk);
    g.beginFill(0x5E9BD0);
    g.drawRoundRect(-w / 2, -h / 2 + (h - bh), w, bh, 10);
    g.endFill();
    g.beginFill(0xE4F1FA);
    // Reaches 16 below the top of the box and is painted after it, which makes the film seem to
    // come out over the front.
    g.drawRoundRect(-w / 2 + 10, -h / 2, w - 20, h - bh + 16, 8);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.8);
    g.drawRect(-w / 2 + 24, -h / 2 + 10, w * 0.4, 6);
    g.endFill();
    // The serrated edge the film is torn on.
    std::vector<rt::Point> teeth;
    const double ty = -h / 2 + (h - bh);
    // About one point every 18 pixels, at least 6 steps. A width of 180 gives 10 steps and 11
    // points, the odd ones 8 lower than the even ones.
    const int n = std::max(6, static_cast<int>(w / 18));
    for (int i = 0; i <= n; ++i) {
        const double x = -w / 2 + 6 + (w - 12) * i / n;
        teeth.push_back({x, ty + (i % 2 ? 8 : 0)});
    }
    // The points above run left to right, so the strip is closed along its top from right to left;
    // the other way round the outline would cross itself.
    teeth.push_back({w / 2 - 6, ty - 4});
    teeth.push_back({-w / 2 + 6, ty - 4});
    g.beginFill(kSteelShade);
    g.drawPolygon(teeth);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.85);
    g.drawRoundRect(-w * 0.28, ty + bh * 0.3, w * 0.56, bh * 0.36, 8);
    g.endFill();
}

// Fixed size, with the origin inside the blade: the handle reaches up to -150 and the tip down to
// 70, so a caller placing the knife by its tip has to allow for those 70.
void knife(rt::Graphics& g) {
    // The handle with its rivets.
    g.lineStyle(3, kInk);
    g.beginFill(0x5B3A22);
    g.drawRoundRect(-15, -150, 30, 78, 10);
    g.endFill();
    g.noLine();
    g.beginFill(0x7A5236);
    g.drawRoundRect(-9, -144, 7, 66, 3);
    g.endFill();
    g.beginFill(0xD8DDE0);
    g.drawCircle(0, -132, 4);
    g.drawCircle(0, -92, 4);
    g.endFill();
    // The bolster and the blade: a straight spine on the left, the edge curving to the tip.
    g.lineStyle(2, kInk);
    g.beginFill(kSteelShade);
    g.drawRect(-15, -74, 30, 10);
    g.endFill();
    g.lineStyle(3, 0x5E676E);
    g.beginFill(kSteel);
    g.drawPolygon({{-13, -64}, {13, -64}, {13, 22}, {10, 40}, {3, 56}, {-6, 66}, {-13, 70}});
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.8);
    g.drawPolygon({{7, -60}, {11, -60}, {11, 22}, {8, 38}, {4, 46}, {7, 22}});
    g.endFill();
    g.beginFill(0xB9C2C8);
    g.drawRect(-11, -60, 5, 118);
    g.endFill();
}

// dx and dy shift every part alike, which moves the paddle relative to the origin of the graphics
// it is drawn in.
void ricePaddle(rt::Graphics& g, double dx, double dy) {
    g.lineStyle(4, kInk);
    g.beginFill(kPaleWood);
    g.drawRoundRect(dx - 22, dy - 140, 44, 200, 20);
    g.drawEllipse(dx - 70, dy + 30, 140, 120);
    g.endFill();
    g.noLine();
    // One piece of wood: the neck joins the blade without a seam.
    g.beginFill(kPaleWood);
    // Covers the ink line that the top of the blade ellipse draws across the neck. It is 2
    // narrower than the handle on each side, so the handle's own outline survives.
    g.drawRect(dx - 20, dy + 20, 40, 30);
    g.endFill();
    g.beginFill(kPaleWoodShade);
    g.drawEllipse(dx - 52, dy + 52, 104, 84);
    g.endFill();
    g.beginFill(0xF3DDB4);
    g.drawRoundRect(dx - 12, dy - 128, 9, 150, 4);
    g.drawEllipse(dx - 40, dy + 62, 26, 50);
    g.endFill();
    g.beginFill(0xFFFFFF);
    g.drawEllipse(dx + 6, dy + 100, 12, 7);
    g.drawEllipse(dx + 20, dy + 84, 11, 6);
    g.endFill();
}

void tofuSkin(rt::Graphics& g, double w, double h, double cx, double cy) {
    const double r = std::min(w, h) * 0.12;
    g.lineStyle(4, kInk);
    g.beginFill(0xE2A23C);
    g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, r);
    g.endFill();
    g.noLine();
    g.beginFill(0xF0BE5A);
    g.drawRoundRect(cx - w / 2 + 10, cy - h / 2 + 10, w - 20, h * 0.3, r * 0.7);
    g.endFill();
    Scatter s(static_cast<uint32_t>(w * 3 + h));
    g.beginFill(0xB87A22);
    // One pore for every 2500 square pixels, held between 6 and 40: a skin of 200 by 150 gets 12.
    const int n = std::clamp(static_cast<int>(w * h / 2500), 6, 40);
    for (int i = 0; i < n; ++i) {
        const double pr = s.between(3, 7);
        // The position is the top left corner of a pore up to 11.2 by 7, hence the wider margins
        // on the right (20) and at the bottom (18); a pore ends at least 8.8 and 11 inside those
        // edges.
        g.drawEllipse(s.between(cx - w / 2 + 14, cx + w / 2 - 20), s.between(cy - h / 2 + 14, cy + h / 2 - 18),
                      pr * 1.6, pr);
    }
    g.endFill();
}

void paperBag(rt::Graphics& g, double w, double h) {
    g.lineStyle(4, kInk);
    g.beginFill(0xD8B482);
    g.drawPolygon({{-w * 0.42, -h * 0.36}, {w * 0.42, -h * 0.36}, {w / 2, h / 2}, {-w / 2, h / 2}});
    g.endFill();
    // The folded top.
    g.beginFill(0xC59C66);
    g.drawPolygon({{-w * 0.42, -h / 2}, {w * 0.42, -h / 2}, {w * 0.42, -h * 0.34}, {-w * 0.42, -h * 0.34}});
    g.endFill();
    g.lineStyle(3, kInk, 0.8);
    g.beginFill(0xFFFBF2);
    // Written as centre minus half the height: the label is centred at 0.08 h and runs from -0.10
    // h to 0.26 h.
    g.drawRoundRect(-w * 0.3, h * 0.08 - h * 0.18, w * 0.6, h * 0.36, 10);
    g.endFill();
    g.noLine();
}

void spatula(rt::Graphics& g, bool pressed) {
    g.lineStyle(3, kInk);
    g.beginFill(kHandle);
    g.drawRoundRect(-12, -160, 24, 118, 10);
    g.endFill();
    g.beginFill(kSteelShade);
    g.drawRect(-14, -50, 28, 14);
    g.endFill();
    g.lineStyle(4, kInk);
    g.beginFill(pressed ? 0xD9BE8C : kPaleWood);
    // Both states end at y 40; pressing lowers only the top edge, from -40 to -32, so the blade
    // looks squashed against the surface below it.
    g.drawRoundRect(-50, pressed ? -32 : -40, 100, pressed ? 72 : 80, 16);
    g.endFill();
    g.noLine();
    g.beginFill(0xF3DDB4);
    g.drawRoundRect(-40, pressed ? -26 : -32, 16, pressed ? 56 : 64, 7);
    g.endFill();
    // A few grains stick to the blade.
    g.beginFill(0xFFFFFF);
    g.drawEllipse(8, 16, 12, 7);
    g.drawEllipse(24, 4, 11, 6);
    g.drawEllipse(-6, 26, 11, 6);
    g.endFill();
}

void riceScoop(rt::Graphics& g, bool full) {
    g.lineStyle(4, kInk);
    g.beginFill(kPaleWood);
    g.drawRoundRect(-16, -190, 32, 146, 14);
    g.endFill();
    g.beginFill(kPaleWoodShade);
    g.drawEllipse(-70, -60, 140, 100);
    g.endFill();
    g.noLine();
    g.beginFill(0xB8955F);
    g.drawEllipse(-56, -50, 112, 70);
    g.endFill();
    g.beginFill(0xF3DDB4);
    g.drawRoundRect(-9, -180, 8, 120, 4);
    g.endFill();
    // Everything up to here is the empty scoop, shared by both states; the heap of rice goes on
    // top and hides most of the hollow.
    if (!full) return;
    g.lineStyle(3, 0xCFC6B0);
    g.beginFill(0xFFFDF6);
    g.drawEllipse(-60, -74, 120, 66);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF);
    Scatter s(3);
    for (int i = 0; i < 9; ++i) g.drawEllipse(s.between(-46, 30), s.between(-66, -26), 14, 8);
    g.endFill();
}

void spoon(rt::Graphics& g) {
    g.lineStyle(3, 0x5E676E);
    g.beginFill(kSteel);
    g.drawRoundRect(-7, -70, 14, 88, 7);
    g.drawEllipse(-25, 10, 50, 36);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.8);
    g.drawRoundRect(-3, -64, 4, 70, 2);
    g.drawEllipse(-16, 16, 14, 18);
    g.endFill();
}

void squeezeBottle(rt::Graphics& g, uint32_t rgb) {
    // The soft body, full of sauce, with a light down its side.
    g.lineStyle(4, kInk);
    g.beginFill(rgb);
    g.drawRoundRect(-62, -82, 124, 190, 36);
    g.endFill();
    g.noLine();
    // Deriving the shade from the sauce colour lets one drawing serve whatever colour is passed
    // in.
    g.beginFill(mix(rgb, 0x000000, 0.18));
    g.drawRoundRect(30, -66, 18, 156, 9);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.45);
    g.drawRoundRect(-48, -66, 16, 152, 8);
    g.endFill();
    // The label band low on the body, with a drop of the sauce on it.
    g.lineStyle(2, kInk, 0.6);
    g.beginFill(kTag);
    g.drawRect(-62, 34, 124, 50);
    g.endFill();
    g.noLine();
    g.lineStyle(2, kInk, 0.7);
    g.beginFill(rgb);
    g.drawPolygon({{0, 41}, {-12, 63}, {-9, 73}, {0, 78}, {9, 73}, {12, 63}});
    g.endFill();
    // The cap and the pointed nozzle.
    g.lineStyle(3, kInk);
    g.beginFill(kCap);
    g.drawRoundRect(-42, -106, 84, 30, 9);
    g.drawPolygon({{-15, -106}, {15, -106}, {5, -146}, {-5, -146}});
    g.endFill();
    g.noLine();
    g.beginFill(rgb);
    // Straddles the end of the nozzle at -146, so the sauce shows at its mouth.
    g.drawRect(-4, -150, 8, 8);
    g.endFill();
}

// The bottle upside down and smaller: body, cap and nozzle follow each other downwards with small
// overlaps, and the drop starts at 26, 4 below the nozzle's end at 22. The origin lies near the
// root of the nozzle, not in the middle of the body.
void squeezeBottlePouring(rt::Graphics& g, uint32_t rgb) {
    g.lineStyle(4, kInk);
    g.beginFill(rgb);
    g.drawRoundRect(-52, -150, 104, 124, 30);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.45);
    g.drawRoundRect(-40, -138, 13, 100, 6);
    g.endFill();
    g.lineStyle(2, kInk, 0.6);
    g.beginFill(kTag);
    g.drawRect(-52, -110, 104, 36);
    g.endFill();
    g.lineStyle(3, kInk);
    g.beginFill(kCap);
    g.drawRoundRect(-36, -30, 72, 24, 8);
    g.drawPolygon({{-12, -8}, {12, -8}, {4, 22}, {-4, 22}});
    g.endFill();
    // The drop on its way down.
    g.lineStyle(2, kInk, 0.8);
    g.beginFill(rgb);
    g.drawPolygon({{0, 26}, {-9, 40}, {-7, 48}, {0, 52}, {7, 48}, {9, 40}});
    g.endFill();
    g.noLine();
}

void liquidBottle(rt::Graphics& g, uint32_t liquid, uint32_t trim) {
    // Glass: a round-shouldered body and a neck; the liquid fills it to the shoulder.
    g.lineStyle(4, kInk);
    g.beginFill(kGlass);
    g.drawRoundRect(-20, -96, 40, 60, 8);
    g.drawRoundRect(-58, -58, 116, 136, 34);
    g.endFill();
    g.noLine();
    g.beginFill(kGlass);
    // Hides the body's top outline where the neck enters it, so neck and body read as one hollow.
    g.drawRect(-17, -60, 34, 12);
    g.endFill();
    g.beginFill(liquid);
    // Leaves 8 of bare glass at the sides and the bottom, which shows the thickness of the bottle.
    g.drawRoundRect(-50, -34, 100, 104, 26);
    g.endFill();
    g.beginFill(mix(liquid, 0xFFFFFF, 0.35));
    g.drawRect(-50, -34, 100, 8);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.6);
    g.drawRoundRect(-46, -48, 12, 100, 6);
    g.drawRoundRect(-14, -90, 7, 30, 3);
    g.endFill();
    // The label band and the cap, in the bottle's trim.
    g.lineStyle(2, kInk, 0.8);
    g.beginFill(trim);
    g.drawRect(-58, 4, 116, 42);
    g.endFill();
    g.noLine();
    g.beginFill(kTag);
    g.drawRoundRect(-40, 12, 80, 26, 6);
    g.endFill();
    g.lineStyle(3, kInk);
    g.beginFill(trim);
    g.drawRoundRect(-23, -114, 46, 24, 6);
    g.endFill();
    g.noLine();
}

void saltBox(rt::Graphics& g, uint32_t trim) {
    g.lineStyle(4, kInk);
    g.beginFill(0xFBFAF6);
    g.drawRoundRect(-60, -66, 120, 144, 10);
    g.endFill();
    // The lid with its metal spout.
    g.beginFill(0xE9E6DE);
    g.drawPolygon({{-60, -60}, {60, -60}, {50, -78}, {-50, -78}});
    g.endFill();
    g.lineStyle(2, kInk);
    g.beginFill(kSteel);
    g.drawRect(16, -80, 30, 12);
    g.endFill();
    g.noLine();
    g.beginFill(trim);
    // Stops 2 short of the box on each side, just where the inner half of its 4-pixel outline
    // begins.
    g.drawRect(-58, -18, 116, 50);
    g.endFill();
    // Crystals on the band and a small heap spilled by the box.
    g.beginFill(0xFFFFFF);
    for (int i = 0; i < 5; ++i) {
        // The crystals zigzag along the band, at y 12, -4, 12, -4, 12; with a half height of 7
        // they span -11 to 19 and stay inside the band's -18 to 32.
        const double x = -40 + i * 20, y = (i % 2) ? -4 : 12;
        g.drawPolygon({{x, y - 7}, {x + 6, y}, {x, y + 7}, {x - 6, y}});
    }
    g.endFill();
    g.beginFill(0xFFFFFF, 0.6);
    g.drawRoundRect(-50, -54, 10, 120, 5);
    g.endFill();
}

void sugarJar(rt::Graphics& g, uint32_t trim) {
    // A wide glass jar seen slightly from above, heaped with sugar.
    g.lineStyle(4, kInk);
    g.beginFill(kGlass);
    g.drawRoundRect(-78, -36, 156, 84, 26);
    g.endFill();
    g.lineStyle(3, kInk, 0.8);
    g.beginFill(0xFDFDFB);
    g.drawEllipse(-72, -58, 144, 46);
    g.endFill();
    g.noLine();
    g.beginFill(0xFDFDFB);
    // Has no outline and covers the lower rim line of the ellipse above, merging the heap with the
    // sugar in the jar.
    g.drawRoundRect(-70, -30, 140, 70, 22);
    g.endFill();
    g.lineStyle(2, kInk, 0.7);
    g.beginFill(trim);
    g.drawRect(-77, 16, 154, 18);
    g.endFill();
    g.noLine();
    // The sparkle of the crystals.
    g.beginFill(0xC9D1D8);
    Scatter s(11);
    for (int i = 0; i < 10; ++i) {
        const double x = s.between(-56, 56), y = s.between(-48, 14);
        g.drawPolygon({{x, y - 5}, {x + 4, y}, {x, y + 5}, {x - 4, y}});
    }
    g.endFill();
    g.beginFill(0xFFFFFF, 0.7);
    g.drawRoundRect(-68, -24, 10, 56, 5);
    g.endFill();
}

void powderJar(rt::Graphics& g, uint32_t rgb, uint32_t lid) {
    g.lineStyle(4, kInk);
    g.beginFill(kGlass);
    g.drawRoundRect(-56, -46, 112, 124, 22);
    g.endFill();
    g.noLine();
    g.beginFill(rgb);
    g.drawRoundRect(-48, -20, 96, 90, 18);
    g.endFill();
    // Flakes of the powder.
    g.beginFill(mix(rgb, 0xFFFFFF, 0.5));
    Scatter s(5);
    // The ranges allow for the largest radius: 38 + 6 = 44 stays inside the powder's half width of
    // 48, and 60 + 6 = 66 above its bottom at 70.
    for (int i = 0; i < 12; ++i) g.drawCircle(s.between(-38, 38), s.between(-12, 60), s.between(3, 6));
    g.endFill();
    g.beginFill(mix(rgb, 0x7A1F3A, 0.35));
    // Draws on from the same Scatter, so changing the number of pale flakes moves the dark ones
    // too.
    for (int i = 0; i < 8; ++i) g.drawCircle(s.between(-38, 38), s.between(-12, 60), s.between(2, 4));
    g.endFill();
    g.beginFill(0xFFFFFF, 0.55);
    g.drawRoundRect(-48, -38, 10, 100, 5);
    g.endFill();
    g.lineStyle(4, kInk);
    g.beginFill(lid);
    g.drawRoundRect(-50, -70, 100, 30, 10);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.35);
    g.drawRect(-42, -64, 84, 6);
    g.endFill();
}

void bowlFromAbove(rt::Graphics& g, double r, uint32_t glaze) {
    shadow(g, 10, 16, 2 * r + 10, 2 * r + 10);
    g.lineStyle(5, kInk);
    g.beginFill(glaze);
    g.drawCircle(0, 0, r);
    g.endFill();
    g.noLine();
    // The light on the rim (a crescent at the top left), then the pale inside, shaded where
    // the rim hides the light.
    g.beginFill(mix(glaze, 0xFFFFFF, 0.4));
    // Shifted by 0.05 r with a radius of 0.95 r, so it just touches the bowl's outline at the top
    // left and never passes it.
    g.drawCircle(-r * 0.03, -r * 0.04, r * 0.95);
    g.endFill();
    g.beginFill(glaze);
    // Shifted the other way, this covers the light circle except for the crescent. For r at 100
    // the light reaches 100 at the top left and the glaze 90.5; at the bottom right the glaze
    // reaches 95.5 and the light only 90.
    g.drawCircle(r * 0.015, r * 0.02, r * 0.93);
    g.endFill();
    g.lineStyle(3, mix(glaze, 0x000000, 0.3));
    g.beginFill(0xE9E1D1);
    g.drawCircle(0, 0, r * 0.86);
    g.endFill();
    g.noLine();
    g.beginFill(0xF8F3EA);
    // Its shift of about 0.078 r plus its radius of 0.78 r stays just under 0.86 r, so the darker
    // ring shows almost only at the bottom right.
    g.drawCircle(-r * 0.05, -r * 0.06, r * 0.78);
    g.endFill();
}

void sideBowl(rt::Graphics& g, double w, double h, uint32_t glaze) {
    const double rimH = h * 0.34, top = -h / 2;
    g.lineStyle(4, kInk);
    g.beginFill(glaze);
    // The walls start at half the rim's height, where the rim ellipse drawn next is widest, so
    // both meet at the same side points. For h at 100 the rim spans -50 to -16 and the walls start
    // at -33.
    g.drawPolygon({{-w / 2, top + rimH / 2},
                   {w / 2, top + rimH / 2},
                   {w * 0.36, h / 2 - 10},
                   {w * 0.22, h / 2},
                   {-w * 0.22, h / 2},
                   {-w * 0.36, h / 2 - 10}});
    g.endFill();
    g.beginFill(0xF4EEE2);
    g.drawEllipse(-w / 2, top, w, rimH);
    g.endFill();
    g.noLine();
    // A band round the bowl and the light on its side.
    g.beginFill(mix(glaze, 0xFFFFFF, 0.45));
    g.drawPolygon({{-w * 0.46, top + rimH * 0.9},
                   {w * 0.46, top + rimH * 0.9},
                   {w * 0.44, top + rimH * 1.2},
                   {-w * 0.44, top + rimH * 1.2}});
    g.endFill();
    g.beginFill(0xFFFFFF, 0.3);
    g.drawPolygon(
        {{-w * 0.40, top + rimH * 1.3}, {-w * 0.30, top + rimH * 1.3}, {-w * 0.20, h / 2 - 8}, {-w * 0.26, h / 2 - 8}});
    g.endFill();
}

void dish(rt::Graphics& g, double w, double h) {
    g.lineStyle(4, kInk);
    g.beginFill(0xF7F4EE);
    g.drawEllipse(-w / 2, -h / 2, w, h);
    g.endFill();
    g.noLine();
    g.lineStyle(3, 0x8FA9BF);
    // Drawn with no open fill, so it is a ring only and the plate inside it keeps its colour.
    g.drawEllipse(-w / 2 + 10, -h / 2 + 8, w - 20, h - 16);
    g.noLine();
    g.beginFill(0xEEE9DF);
    g.drawEllipse(-w * 0.36, -h * 0.32, w * 0.72, h * 0.64);
    g.endFill();
}

void tray(rt::Graphics& g, double w, double h) {
    const double r = std::min(w, h) * 0.14;
    g.lineStyle(4, kInk);
    g.beginFill(0x9A6B3E);
    g.drawRoundRect(-w / 2, -h / 2, w, h, r);
    g.endFill();
    g.noLine();
    g.beginFill(0xB07E4C);
    // The corner radius shrinks along with the inset, so the border keeps a similar thickness
    // round the corners.
    g.drawRoundRect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, r * 0.7);
    g.endFill();
    g.beginFill(0xBC8A57);
    g.drawRect(-w / 2 + 18, -h / 2 + 22, w - 36, 6);
    g.drawRect(-w / 2 + 18, h / 2 - 30, w - 36, 5);
    g.endFill();
}

}  // namespace levels::art
