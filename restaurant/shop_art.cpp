#include "restaurant/shop_art.h"

#include <cmath>

#include "kit/design_canvas.h"
#include "kit/shop_decor.h"
#include "restaurant/art.h"

namespace game::eat {

namespace {

constexpr double kLeft = -kit::kDesignWidth / 2, kWidth = kit::kDesignWidth;
constexpr uint32_t kInk = 0x3B2418;  // outlines

// ---------------------------------------------------------------- the wall

void drawWall(rt::Graphics& g) {
    g.noLine();
    g.beginFill(0xF1E0BF);  // plaster
    g.drawRect(kLeft, 0, kWidth, kCounterTop);
    g.beginFill(0xE5CFA6);  // the shade under the beam
    g.drawRect(kLeft, 56, kWidth, 24);
    // Beam across the top.
    g.beginFill(0x5B3A21);
    g.drawRect(kLeft, 0, kWidth, 56);
    g.beginFill(0x7B5233);
    g.drawRect(kLeft, 44, kWidth, 8);
    // Pillars at the sides.
    for (double x : {kLeft, -kLeft - 40}) {
        g.beginFill(0x6E4527);
        g.drawRect(x, 0, 40, kCounterTop);
        g.beginFill(0x86593A);
        g.drawRect(x + 8, 0, 6, kCounterTop);
    }
    // Wood panelling below the rail.
    g.beginFill(0xB07B48);
    g.drawRect(kLeft + 40, 900, kWidth - 80, kCounterTop - 900);
    g.beginFill(0x9A6A3C);
    for (double x = kLeft + 40 + 118; x < -kLeft - 60; x += 118) g.drawRect(x, 918, 6, kCounterTop - 918);
    g.beginFill(0xC08A55);
    for (double x = kLeft + 40 + 124; x < -kLeft - 60; x += 118) g.drawRect(x, 918, 3, kCounterTop - 918);
    g.beginFill(0x6E4527);
    g.drawRect(kLeft + 40, 890, kWidth - 80, 28);
    g.beginFill(0x86593A);
    g.drawRect(kLeft + 40, 890, kWidth - 80, 6);
    g.endFill();
}

// The noren under the beam, with a red sun across its middle slit.
void drawShopNoren(rt::Graphics& g) {
    constexpr double top = 60, bottom = 236, x0 = -490, span = 980;
    kit::drawNoren(g, x0, span, top, bottom, 6);
    g.beginFill(0xC8412F);
    g.drawCircle(0, 138, 50);
    g.endFill();
    g.beginFill(0xF1E0BF);  // the slit through the sun
    g.drawRect(-5, 92, 10, 96);
    g.endFill();
}

// A beckoning cat of white china: body, head, ears, the raised paw, a red collar and a bell.
void drawLuckyCat(rt::Graphics& g, double cx, double base) {
    g.lineStyle(4, kInk);
    g.beginFill(0xFFFDF7);
    g.drawEllipse(cx - 46, base - 84, 92, 84);                                             // body
    g.drawPolygon({{cx - 40, base - 150}, {cx - 36, base - 186}, {cx - 12, base - 162}});  // ears
    g.drawPolygon({{cx + 40, base - 150}, {cx + 36, base - 186}, {cx + 12, base - 162}});
    g.drawEllipse(cx - 48, base - 172, 96, 82);        // head
    g.drawRoundRect(cx + 34, base - 196, 30, 70, 15);  // the raised paw
    g.endFill();
    g.noLine();
    g.beginFill(0xF3A6A0);
    g.drawPolygon({{cx - 36, base - 176}, {cx - 34, base - 160}, {cx - 22, base - 164}});
    g.drawPolygon({{cx + 36, base - 176}, {cx + 34, base - 160}, {cx + 22, base - 164}});
    g.beginFill(kInk);
    g.drawEllipse(cx - 26, base - 140, 10, 12);
    g.drawEllipse(cx + 16, base - 140, 10, 12);
    g.endFill();
    g.lineStyle(3, kInk);
    strokePath(g, arcPoints(cx - 6, base - 122, 6, 5, 0, 180, 6));
    strokePath(g, arcPoints(cx + 6, base - 122, 6, 5, 0, 180, 6));
    g.noLine();
    g.beginFill(0xC8412F);  // collar
    g.drawRoundRect(cx - 40, base - 96, 80, 14, 7);
    g.lineStyle(3, kInk);
    g.beginFill(0xF2C037);  // bell
    g.drawCircle(cx, base - 80, 12);
    g.endFill();
    g.noLine();
}

// The shelf on the left wall: a board on two brackets with a sake bottle, two cups and the
// lucky cat.
void drawShelf(rt::Graphics& g) {
    constexpr double x0 = -496, x1 = -210, board = 860;
    g.lineStyle(3, kInk);
    g.beginFill(0x7A4E2B);
    g.drawPolygon({{x0 + 30, board + 18}, {x0 + 54, board + 18}, {x0 + 30, board + 60}});
    g.drawPolygon({{x1 - 30, board + 18}, {x1 - 54, board + 18}, {x1 - 30, board + 60}});
    g.drawRect(x0, board, x1 - x0, 18);
    g.endFill();
    // Sake bottle: white china with a blue band.
    const double bx = x0 + 58;
    g.lineStyle(4, kInk);
    g.beginFill(0xF7F3EA);
    g.drawPolygon(joined({{{bx - 12, board - 150}, {bx + 12, board - 150}},
                          arcPoints(bx, board - 60, 38, 60, -60, 90, 10),
                          arcPoints(bx, board - 60, 38, 60, 90, 240, 10)}));
    g.endFill();
    g.noLine();
    g.beginFill(0x3F5E9C);
    g.drawRect(bx - 30, board - 78, 60, 20);
    g.endFill();
    // Cups.
    for (auto [cx, rgb] : {std::pair{x0 + 130.0, 0x8FA77Au}, std::pair{x0 + 176.0, 0xC98F6Au}}) {
        g.lineStyle(4, kInk);
        g.beginFill(rgb);
        g.drawPolygon({{cx - 20, board - 44}, {cx + 20, board - 44}, {cx + 16, board}, {cx - 16, board}});
        g.endFill();
        g.noLine();
    }
    drawLuckyCat(g, x1 - 52, board);
}

// A wave print in a wooden frame on the right wall.
void drawPrint(rt::Graphics& g) {
    constexpr double x = kPrint.x, y = kPrint.y, w = kPrint.width, h = kPrint.height;
    g.lineStyle(4, kInk);
    g.beginFill(0x5B3A21);
    g.drawRect(x, y, w, h);
    g.beginFill(0xF6EEDC);
    g.drawRect(x + 14, y + 14, w - 28, h - 28);
    g.endFill();
    g.noLine();
    g.beginFill(0xC8412F);
    g.drawCircle(x + w - 50, y + 48, 18);  // the sun
    g.beginFill(0x3F6FA8);                 // a wave curling left over the sea
    g.drawPolygon(joined({{{x + 14, y + h - 14}},
                          arcPoints(x + 80, y + h - 40, 60, 46, 180, 330, 12),
                          arcPoints(x + 110, y + h - 64, 20, 16, 330, 150, 8),
                          {{x + w - 14, y + h - 40}, {x + w - 14, y + h - 14}}}));
    g.beginFill(0xFFFFFF);
    for (int i = 0; i < 4; ++i) g.drawCircle(x + 36 + i * 16, y + h - 80 - i * 6, 6);
    g.endFill();
}

// ---------------------------------------------------------------- the counter

void drawCounter(rt::Graphics& g) {
    constexpr double top = kCounterTop, bottom = kit::kDesignHeight, front = bottom - 64;
    g.noLine();
    g.beginFill(0xE0B47E);  // hinoki top
    g.drawRect(kLeft, top, kWidth, front - top);
    // Plank seams and the grain along them, as thin strips of lighter and darker wood.
    const double planks[] = {top, 1392, 1640, front};
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int p = 0; p + 1 < 4; ++p) {
        double y0 = planks[p], y1 = planks[p + 1];
        for (double y = y0 + 18; y < y1 - 10; y += 14 + next() % 14) {
            double len = 160 + next() % 420, x = kLeft + double(next() % 1080) - 120;
            g.beginFill((next() & 1) ? 0xCFA06A : 0xEAC292);
            g.drawRect(x, y, len, 2 + next() % 3);
        }
        if (p > 0) {
            g.beginFill(0xB8864F);
            g.drawRect(kLeft, y0 - 2, kWidth, 4);
            g.beginFill(0xEDC896);
            g.drawRect(kLeft, y0 + 2, kWidth, 2);
        }
    }
    // The front edge toward the cook.
    g.beginFill(0x8E5E33);
    g.drawRect(kLeft, front, kWidth, bottom - front);
    g.beginFill(0xA8743F);
    g.drawRect(kLeft, front, kWidth, 8);
    g.beginFill(0x7A4E2B);
    g.drawRect(kLeft, front + 36, kWidth, 4);
    g.endFill();
}

// A knot in the wood.
void drawKnot(rt::Graphics& g) {
    g.lineStyle(3, 0xC4925C);
    g.beginFill(0xD6A56E);
    g.drawEllipse(-470, 1560, 70, 26);
    g.endFill();
    g.noLine();
}

// A tea cup, a soy dish and chopsticks on their rest: things a sushi counter holds, at its
// corners, away from the tray and the coins.
void drawTeaCup(rt::Graphics& g) {
    constexpr double cx = 440, base = 1800;
    g.noLine();
    g.beginFill(0x000000, 0.12);
    g.drawEllipse(cx - 58, base - 14, 116, 28);
    g.lineStyle(4, kInk);
    g.beginFill(0x5E7F6E);
    g.drawPolygon(
        joined({{{cx - 46, base - 120}, {cx + 46, base - 120}}, arcPoints(cx, base - 14, 40, 14, 0, 180, 10)}));
    g.beginFill(0xA9C3B4);
    g.drawEllipse(cx - 46, base - 130, 92, 22);
    g.endFill();
    g.noLine();
    g.beginFill(0xE8E2D2);
    g.drawRect(cx - 44, base - 84, 88, 12);
    g.beginFill(0x9C7A3C);  // tea
    g.drawEllipse(cx - 38, base - 126, 76, 14);
    g.endFill();
}

void drawSoyDish(rt::Graphics& g) {
    constexpr double dx = -430, dy = 1770;
    g.beginFill(0x000000, 0.12);
    g.drawEllipse(dx - 74, dy - 20, 148, 52);
    g.lineStyle(4, kInk);
    g.beginFill(0xFAF7F0);
    g.drawEllipse(dx - 70, dy - 30, 140, 56);
    g.endFill();
    g.noLine();
    g.beginFill(0x4A2416);
    g.drawEllipse(dx - 46, dy - 18, 92, 32);
    g.beginFill(0x7A4030);
    g.drawEllipse(dx - 30, dy - 14, 30, 10);
    g.endFill();
}

void drawChopsticks(rt::Graphics& g) {
    constexpr double rx = -290, ry = 1820;
    g.lineStyle(4, kInk);
    g.beginFill(0x9CB8C9);
    g.drawRoundRect(rx - 26, ry - 12, 52, 24, 12);
    g.beginFill(0x7B4B2A);
    g.drawPolygon({{rx - 150, ry - 2}, {rx + 150, ry - 34}, {rx + 152, ry - 24}, {rx - 148, ry + 8}});
    g.drawPolygon({{rx - 146, ry + 14}, {rx + 154, ry - 14}, {rx + 156, ry - 4}, {rx - 144, ry + 24}});
    g.endFill();
    g.noLine();
}

// One piece of the room: a node that draws itself once and takes no input.
rt::NodePtr piece(void (*draw)(rt::Graphics&)) {
    auto n = rt::make<rt::Node>();
    draw(n->graphics);
    n->mouseEnabled = false;
    return n;
}

void drawLanternHere(rt::Graphics& g) { kit::drawPaperLantern(g, -400, 80, 270, 150, 200); }

}  // namespace

rt::NodePtr makeShopRoom() {
    auto room = rt::make<rt::Container>();
    room->name = "room";
    // The large areas are plain rectangles (a changed part of a frame cuts them anywhere);
    // the shapes with curves and outlines are small pieces of their own, so that a change
    // beside one redraws only its columns, not the room's whole width.
    for (auto draw : {drawWall, drawCounter, drawShopNoren, drawLanternHere, drawShelf, drawPrint, drawKnot, drawTeaCup,
                      drawSoyDish, drawChopsticks})
        room->addChild(piece(draw));
    room->mouseEnabled = false;
    room->mouseChildren = false;
    return room;
}

rt::NodePtr makeCounterEdge() {
    auto n = rt::make<rt::Node>();
    n->name = "counterEdge";
    auto& g = n->graphics;
    g.beginFill(0x6E4527);
    g.drawRect(kLeft, kCounterTop, kWidth, kCounterLip);
    g.beginFill(0x9A6A3C);
    g.drawRect(kLeft, kCounterTop, kWidth, 8);
    g.beginFill(0x5B3A21);
    g.drawRect(kLeft, kCounterTop + kCounterLip - 6, kWidth, 6);
    g.beginFill(0x000000, 0.12);  // its shadow on the counter top
    g.drawRect(kLeft, kCounterTop + kCounterLip, kWidth, 14);
    g.endFill();
    n->mouseEnabled = false;
    return n;
}

}  // namespace game::eat
