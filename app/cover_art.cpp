/*
 * Paints the cover's backdrop from vector shapes and gives two helpers for the text that stands on
 * it. The drawing functions put one motif each, at design coordinates, into the Graphics they are
 * handed; piece() gives a motif a node of its own, and shopFront() stacks these nodes under one
 * container that takes the presses. Within one Graphics the line style carries over from shape to
 * shape, which is why noLine() stands before shapes meant to have no outline. Nothing is kept
 * between calls.
 */
#include "app/cover_art.h"

#include <cmath>
#include <functional>
#include <vector>

#include "kit/curves.h"
#include "kit/shop_decor.h"

namespace game::cover {

namespace {

constexpr double kW = kit::kDesignWidth, kH = kit::kDesignHeight;
constexpr uint32_t kInk = kit::kShopInk;
using kit::arcPoints;

// Blends the two colours in flat strips, channel by channel, instead of using a gradient fill.
void sky(rt::Graphics& g) {
    const uint32_t top[3] = {0xF6, 0xC4, 0x7E}, bottom[3] = {0xFB, 0xEA, 0xCC};
    constexpr int strips = 14;
    for (int i = 0; i < strips; ++i) {
        auto mix = [&](int k) {
            // Dividing by strips - 1 lets the last strip reach the bottom colour: red goes from
            // 246 to 246 + 5 * 13 / 13 = 251. The subtraction is done in double because a channel
            // that falls would wrap in unsigned arithmetic.
            return static_cast<uint32_t>(top[k] + (double(bottom[k]) - top[k]) * i / (strips - 1));
        };
        g.beginFill(mix(0) << 16 | mix(1) << 8 | mix(2));
        // Strips lie 60 apart but are 61 high, so neighbours overlap and no seam shows. The last
        // one ends at 200 + 780 + 61 = 1041, just below the upper edge of the counter at 1040.
        g.drawRect(0, 200 + i * 60.0, kW, 61);
    }
    g.endFill();
}

void roof(rt::Graphics& g) {
    g.beginFill(0x4A5568);
    g.drawRect(0, 0, kW, 160);
    g.beginFill(0x566275);  // rows of tiles
    // Gives rows at 26, 70 and 114; the next, 158, fails the limit, so no row hangs over the
    // roof's lower edge at 160.
    for (double y = 26; y < 150; y += 44) g.drawRect(0, y, kW, 8);
    g.beginFill(0x6E4527);  // the eave board
    g.drawRect(0, 186, kW, 30);
    g.endFill();
}

void tileEnds(rt::Graphics& g) {
    g.lineStyle(4, 0x2B3240);
    g.beginFill(0x3C4555);  // tile ends along the eave
    // Radius 22 at a step of 46 leaves 2 units between the discs, which their outlines fill. They
    // reach from y 148 to 192, over the roof's edge and the top of the eave board, so this piece
    // has to be painted after roof().
    for (double x = 22; x < kW; x += 46) g.drawCircle(x, 170, 22);
    g.endFill();
    g.noLine();
}

// Takes the left edge of the post. The post starts at 214, 2 units inside the eave board, and ends
// at 1034, just short of the counter top.
void pillar(rt::Graphics& g, double x) {
    g.lineStyle(4, kInk);
    g.beginFill(0x6E4527);
    g.drawRect(x, 214, 60, 820);
    g.endFill();
    g.noLine();
    g.beginFill(0x86593A);
    g.drawRect(x + 10, 218, 8, 812);
    g.endFill();
}

void sign(rt::Graphics& g) {
    // Two cords from the eave, then the board: a dark frame round darker planks.
    g.lineStyle(6, kInk);
    // The cords run to 300, ten units past the board's upper edge, so the board painted after them
    // hides their ends.
    g.moveTo(250, 216);
    g.lineTo(250, 300);
    g.moveTo(830, 216);
    g.lineTo(830, 300);
    g.noLine();
    g.lineStyle(6, kInk);
    g.beginFill(0x7A4E2B);
    // The board's middle is (540, 470), and its height has to agree with kSignCentreY, where the
    // title is centred. The inner panel is 800 wide and leaves 40 units on each side of the widest
    // title, kSignTextWidth.
    g.drawRoundRect(110, 290, 860, 360, 36);
    g.beginFill(0x4A2E1A);
    g.drawRoundRect(140, 318, 800, 304, 22);
    g.endFill();
    g.noLine();
    g.beginFill(0x563620);
    for (double y : {360.0, 430.0, 520.0, 580.0}) g.drawRect(160, y, 760, 4);
    g.beginFill(0xE0A33A);  // nail heads
    for (double x : {136.0, 944.0})
        for (double y : {314.0, 626.0}) g.drawCircle(x, y, 9);
    g.endFill();
}

void noren(rt::Graphics& g) {
    constexpr double top = 690, bottom = 900, x0 = 230, span = 620;
    kit::drawNoren(g, x0, span, top, bottom, 4);
    // The crest across the middle slit: a white disc with a maki slice on it.
    const double cx = x0 + span / 2, cy = 790;
    g.lineStyle(4, kInk);
    g.beginFill(0xF4F1EA);
    // The disc spans y 724 to 856 and so stays inside the cloth, which hangs from 690 to 900.
    g.drawCircle(cx, cy, 66);
    g.beginFill(0x1E3B2A);
    g.drawCircle(cx, cy, 42);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFDF5);
    g.drawCircle(cx, cy, 30);
    g.beginFill(0xE74C3C);
    g.drawCircle(cx, cy, 13);
    g.endFill();
}

// Sake barrels wrapped in straw, stacked two and one, at the foot of the counter.
void barrels(rt::Graphics& g, double cx, double base) {
    constexpr double w = 150, h = 130;
    const rt::Point at[3] = {{cx - w / 2 - 4, base - h}, {cx + w / 2 + 4, base - h}, {cx, base - 2 * h + 6}};
    // Each point is the middle of a barrel's upper edge. The lower two stand 8 units apart, as
    // their centres are 79 from cx and half a barrel is 75; the upper one comes last because it
    // reaches 6 units down over them.
    for (const rt::Point& p : at) {
        g.lineStyle(4, kInk);
        g.beginFill(0xE9D9A8);
        g.drawRoundRect(p.x - w / 2, p.y, w, h, 26);
        g.endFill();
        g.noLine();
        g.beginFill(0xC8412F);  // the printed band
        // From 0.32 to 0.68 of the height, so the band is centred on the disc; the inset of 3
        // leaves the barrel's outline visible.
        g.drawRect(p.x - w / 2 + 3, p.y + h * 0.32, w - 6, h * 0.36);
        g.beginFill(0xF4F1EA);
        g.drawCircle(p.x, p.y + h / 2, 18);
        g.beginFill(0x8D7A4A);  // ropes
        g.drawRect(p.x - w / 2 + 3, p.y + 14, w - 6, 6);
        g.drawRect(p.x - w / 2 + 3, p.y + h - 20, w - 6, 6);
        g.endFill();
    }
}

// A potted bamboo: three stems with joints and leaves in a dark pot.
void bamboo(rt::Graphics& g, double cx, double base) {
    // Each pair holds a stem's offset from the pot's centre and its length.
    const double stems[3][2] = {{-34, 170}, {0, 200}, {36, 150}};
    for (const auto& s : stems) {
        const double x = cx + s[0], topY = base - 110 - s[1];
        g.lineStyle(4, kInk);
        g.beginFill(0x7DB343);
        g.drawRect(x - 12, topY, 24, s[1]);
        g.endFill();
        g.lineStyle(4, 0x4F7A26);
        // Joints stop at the pot's upper edge. The stem of length 170 starts at base - 280, so it
        // gets joints at base - 220 and base - 160, while base - 100 is past the limit.
        for (double y = topY + 60; y < base - 120; y += 60) {
            g.moveTo(x - 12, y);
            g.lineTo(x + 12, y);
        }
        g.lineStyle(3, kInk);
        g.beginFill(0x5E9A32);
        g.drawPolygon({{x + 10, topY + 20}, {x + 70, topY}, {x + 28, topY + 36}});
        g.drawPolygon({{x - 10, topY + 50}, {x - 66, topY + 34}, {x - 24, topY + 68}});
        g.endFill();
        g.noLine();
    }
    g.lineStyle(4, kInk);
    g.beginFill(0x2F3B4A);
    // The pot comes after the stems so that its rim, from base - 130 to base - 110, hides their
    // lower ends.
    g.drawPolygon({{cx - 90, base - 120}, {cx + 90, base - 120}, {cx + 70, base}, {cx - 70, base}});
    g.beginFill(0x44546A);
    g.drawRect(cx - 96, base - 130, 192, 20);
    g.endFill();
    g.noLine();
}

// A board of sushi on the counter: two maki slices, salmon and tuna nigiri, an egg nigiri
// with its nori band, wasabi and pink ginger.
void sushiBoard(rt::Graphics& g) {
    constexpr double top = 1010;
    g.noLine();
    g.beginFill(0x000000, 0.15);
    g.drawEllipse(200, top + 60, 680, 50);
    g.lineStyle(5, kInk);
    g.beginFill(0x7A4E2B);  // legs
    g.drawRect(260, top + 30, 40, 50);
    g.drawRect(780, top + 30, 40, 50);
    g.beginFill(0xD9A96B);  // the board
    // Painted after the legs, whose upper 10 units it covers.
    g.drawRoundRect(210, top - 10, 660, 50, 14);
    g.endFill();
    // Maki slices.
    for (double cx : {300.0, 400.0}) {
        g.lineStyle(5, kInk);
        g.beginFill(0x1E3B2A);
        // The slices end at top - 2, which is 8 units below the board's upper edge, so they appear
        // to stand on the board and not behind it.
        g.drawEllipse(cx - 46, top - 86, 92, 84);
        g.endFill();
        g.noLine();
        g.beginFill(0xFFFDF5);
        g.drawEllipse(cx - 34, top - 76, 68, 62);
        g.beginFill(0xF28C5A);
        g.drawEllipse(cx - 14, top - 58, 28, 26);
        g.beginFill(0x6FB04A);
        g.drawEllipse(cx + 4, top - 52, 12, 12);
        g.endFill();
    }
    // Nigiri: rice under a topping.
    struct Nigiri {
        // Horizontal middle of the piece; the rice, topping, stripes and band are all placed from
        // it.
        double cx;
        uint32_t topping;
        bool stripes;
        bool band;
    };
    for (const Nigiri& n : {Nigiri{520, 0xF28C5A, true, false}, Nigiri{650, 0xC8334A, false, false},
                            Nigiri{780, 0xF4C542, false, true}}) {
        g.lineStyle(5, kInk);
        g.beginFill(0xFFFDF5);
        g.drawRoundRect(n.cx - 56, top - 62, 112, 56, 26);
        g.beginFill(n.topping);
        // The topping is 8 units wider than the rice on each side and covers its upper 16 units,
        // so the rice has to be painted first.
        g.drawRoundRect(n.cx - 64, top - 92, 128, 46, 22);
        g.endFill();
        g.noLine();
        if (n.stripes) {
            g.beginFill(0xFCD3B8);
            for (double dx : {-30.0, 0.0, 30.0})
                g.drawPolygon({{n.cx + dx - 4, top - 88},
                               {n.cx + dx + 6, top - 88},
                               {n.cx + dx - 2, top - 50},
                               {n.cx + dx - 12, top - 50}});
            g.endFill();
        }
        if (n.band) {
            g.beginFill(0x1E3B2A);
            // Reaches from above the topping almost to the foot of the rice, so it must follow
            // both to look wrapped round them.
            g.drawRect(n.cx - 14, top - 94, 28, 90);
            g.endFill();
        }
    }
    // Wasabi and ginger at the board's left end.
    g.lineStyle(4, kInk);
    g.beginFill(0x8BC34A);
    g.drawEllipse(222, top - 40, 44, 32);
    g.beginFill(0xF8B4B8);
    g.drawEllipse(230, top - 62, 40, 26);
    g.endFill();
    g.noLine();
}

void counter(rt::Graphics& g) {
    constexpr double top = 1040;
    g.beginFill(0xE0B47E);  // the counter top
    g.drawRect(0, top, kW, 70);
    g.beginFill(0xEDC896);
    g.drawRect(0, top, kW, 6);
    g.beginFill(0x6E4527);  // its front, in planks
    // The height is taken from the canvas, so the front reaches the lower edge whatever kH is.
    g.drawRect(0, top + 70, kW, kH - top - 70);
    g.beginFill(0x5B3A21);
    // Each dark seam is 6 wide, and the light line of the next loop begins where it ends: 134 + 6
    // = 140. Both loops need the same step, or the pairs drift apart.
    for (double x = 134; x < kW; x += 135) g.drawRect(x, top + 70, 6, kH - top - 70);
    g.beginFill(0x7F5532);
    for (double x = 140; x < kW; x += 135) g.drawRect(x, top + 70, 3, kH - top - 70);
    g.beginFill(0x4A2E1A);
    g.drawRect(0, top + 70, kW, 14);
    g.drawRect(0, kH - 90, kW, 90);
    g.endFill();
}

// Calls draw once, at once, and does not keep it; the node holds the finished drawing.
rt::NodePtr piece(const std::function<void(rt::Graphics&)>& draw) {
    auto n = rt::make<rt::Node>();
    draw(n->graphics);
    n->mouseEnabled = false;
    return n;
}

}  // namespace

std::shared_ptr<rt::Node> shopFront() {
    auto front = rt::make<rt::Container>();
    // The whole canvas takes the presses that miss the buttons (an invisible fill).
    front->graphics.beginFill(0xFFFFFF, 0);
    front->graphics.drawRect(0, 0, kW, kH);
    front->graphics.endFill();
    using G = rt::Graphics;
    // The order of this list is the paint order. The sky goes first, the tile ends follow the roof
    // they overlap, and the sushi board follows the counter it stands on.
    const std::function<void(G&)> pieces[] = {
        sky,
        roof,
        counter,
        tileEnds,
        [](G& g) { pillar(g, 30); },
        [](G& g) { pillar(g, kW - 90); },
        sign,
        [](G& g) { kit::drawPaperLantern(g, 140, 216, 672, 160, 210); },
        [](G& g) { kit::drawPaperLantern(g, kW - 140, 216, 672, 160, 210); },
        noren,
        sushiBoard,
        [](G& g) { bamboo(g, 120, kH - 96); },
        [](G& g) { barrels(g, kW - 190, kH - 96); },
    };
    for (const auto& p : pieces) front->addChild(piece(p));
    // With the children left out, a press on any motif lands on the front itself, through its
    // invisible fill.
    front->mouseChildren = false;
    return front;
}

std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, double x, double y, bool bold,
                                    double wrap) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->bold = bold;
    t->align = rt::TextNode::Align::Center;
    t->wrapWidth = wrap;
    t->mouseEnabled = false;
    // Only a starting point for callers that pass the label on to centre().
    t->x = x;
    t->y = y;
    return t;
}

void centre(rt::TextNode& t, double cx, double cy) {
    auto b = t.selfBounds();
    t.x = cx - (b ? b->width / 2 + b->x : 0);
    t.y = cy - (b ? b->height / 2 + b->y : 0);
}

}  // namespace game::cover
