/*
 * Holds the names and colours of toppings, wrappers and garnishes, and draws them, and sauces too,
 * as vector art scaled to a given width and height. An item number goes through pick, which wraps
 * it into its table, and the entry found supplies the base colour. For toppings and garnishes the
 * entry's position in the table also selects the marks to draw. The Graphics versions of those two
 * place an ArtPen at the centre, let the pen version draw around (0, 0), then close the fill and
 * line.
 */
#include "kit/look_table.h"

#include <algorithm>

namespace kit {

namespace {

// The order is fixed by drawTopping, whose case numbers are positions in this table: moving an
// entry gives it another topping's marks. Item numbers start at 1, so number 1 is case 0.
constexpr ItemLook kToppings[kToppingLooks] = {
    {"三文鱼", "Salmon", 0xFF8A65},  {"金枪鱼", "Tuna", 0x8E1F2F},  {"玉子", "Egg", 0xFFEDB3},
    {"牛油果", "Avocado", 0xC5E1A5}, {"鳗鱼", "Eel", 0x5D4037},     {"虾", "Shrimp", 0xF48FB1},
    {"海带", "Kelp", 0x26A69A},      {"紫苏", "Perilla", 0x7E57C2},
};

constexpr ItemLook kWrappers[kWrapperLooks] = {
    {"海苔", "Nori", 0x2E4A2E},       {"豆皮", "Soy sheet", 0xF2C6D0},  {"蛋皮", "Egg sheet", 0xF3E39A},
    {"黄瓜皮", "Cucumber", 0xB5D99C}, {"米纸", "Rice paper", 0xF0F0F0},
};

// drawGarnish picks its drawing by position here, so the order must match its cases.
constexpr ItemLook kGarnishes[kGarnishLooks] = {
    {"竹叶", "Bamboo leaf", 0x3F9B3A},
    {"紫苏叶", "Shiso leaf", 0x7BC043},
    {"松枝", "Pine sprig", 0x2E7D32},
    {"萝卜丝", "Radish", 0xA5D6A7},
};

// Maps a number counted from 1 to an entry, wrapping at both ends. With 8 entries, 1 and 9 give
// index 0. For 0, (0 - 1) % 8 is -1 in C++, and adding 8 gives index 7.
template <class T, int N>
const T& pick(const T (&table)[N], int n) {
    int i = (n - 1) % N;
    if (i < 0) i += N;
    return table[i];
}

}  // namespace

// The reference points into the table itself, not to a copy; drawTopping subtracts the table's
// start from its address to get the index.
const ItemLook& toppingLook(int n) { return pick(kToppings, n); }
const ItemLook& wrapperLook(int n) { return pick(kWrappers, n); }
const ItemLook& garnishLook(int n) { return pick(kGarnishes, n); }

void drawSauce(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    // A pale halo round a dark rim, so that a sauce reads on every topping: on a dark or a
    // like-coloured one the halo stands out, on a pale one the rim does. A gloss on top.
    const double halo = std::max(1.5, std::min(w, h) / 7);
    // Clears a line style the caller may have left on, which would otherwise outline the halo.
    g.noLine();
    g.beginFill(0xFFF8E8, 0.95);
    // The halo reaches outside the w by h box: a sauce of 140 x 70 gets 10 more on each side.
    g.drawEllipse(cx - w / 2 - halo, cy - h / 2 - halo, w + 2 * halo, h + 2 * halo);
    g.endFill();
    g.lineStyle(std::max(1.0, std::min(w, h) / 12), 0x3A2A1A, 0.85);
    g.beginFill(sauceLook(n).rgb);
    g.drawEllipse(cx - w / 2, cy - h / 2, w, h);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.55);
    // The gloss sits up and to the left of the centre, from -0.32w to -0.02w across and from
    // -0.36h to -0.12h down.
    g.drawEllipse(cx - w * 0.32, cy - h * 0.36, w * 0.3, h * 0.24);
    g.endFill();
}

void drawTopping(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    ArtPen pen(g, cx, cy);
    drawTopping(pen, n, w, h);
    // The pen version returns with its last fill still open, so it is ended here.
    g.endFill();
    g.noLine();
}

void drawTopping(ArtPen& p, int n, double w, double h) {
    const ItemLook& look = toppingLook(n);
    // The position comes from the entry found, not from n, so it is already wrapped: n = 9 draws
    // the marks of case 0.
    const int kind = static_cast<int>(&look - kToppings);
    // Line widths and the corner radius follow the shorter side. A slab of 100 x 50 has m = 50, lw
    // = 3, r = 22.5, l = -50 and t = -25; its marks then run from -32 to 32 across and from -20.2
    // to 20.2 down.
    const double m = std::min(w, h);
    const double lw = std::max(1.0, m * 0.06);
    const double r = m * 0.45;
    const double l = -w / 2, t = -h / 2;
    p.line(lw, darker(look.rgb, 0.45));
    p.fill(look.rgb);
    p.roundRect(l, t, w, h, r);
    p.noLine();
    // Marks stay inside the slab: clear of its rounded ends and of its outline.
    const double inL = l + r * 0.8, inR = -l - r * 0.8, inT = t + lw * 1.6, inB = -t - lw * 1.6;
    const double span = inR - inL;
    switch (kind) {
        case 0:    // salmon: white fat lines across
        case 1: {  // tuna: faint lighter lines
            const bool salmon = kind == 0;
            p.line(m * (salmon ? 0.09 : 0.07), 0xFFFFFF, salmon ? 0.6 : 0.18);
            // The loop includes both ends, so it draws stripes + 1 lines. At 100 x 50, 64 / 27.5
            // gives 2 stripes and three lines, starting at x = -38, -6 and 26; the clamping below
            // cuts the outer two to -32 and 32.
            const int stripes = std::max(2, static_cast<int>(span / (m * 0.55)));
            for (int i = 0; i <= stripes; ++i) {
                const double x = inL + span * i / stripes - m * 0.12;
                p.segment(std::max(inL, x), inT, std::min(inR, x + m * 0.3), inB);
            }
            break;
        }
        case 2:    // egg: layered, with a nori band
        case 4: {  // eel: glaze marks, with a nori band
            const bool egg = kind == 2;
            p.line(m * 0.05, darker(look.rgb, egg ? 0.18 : 0.35), egg ? 0.5 : 0.7);
            if (egg) {
                for (int i = 1; i <= 2; ++i) p.segment(inL, t + h * i / 3, inR, t + h * i / 3);
            } else {
                for (int i = 0; i < 4; ++i) {
                    const double x = inL + span * (i + 0.5) / 4;
                    p.segment(x - m * 0.12, inT, x + m * 0.12, inB);
                }
            }
            p.noLine();
            p.fill(0x22331F);
            // Drawn after the marks to cover those in the middle, and half a line width past the
            // slab at top and bottom so that it also crosses the outline.
            p.rect(-m * 0.16, t - lw * 0.5, m * 0.32, h + lw);
            p.fill(0x3E5A38, 0.8);
            p.rect(-m * 0.16, t - lw * 0.5, m * 0.07, h + lw);
            break;
        }
        case 3: {  // avocado: a darker skin edge and the lines of its slices
            p.fill(darker(look.rgb, 0.35));
            p.roundRect(l + r * 0.3, t, w - r * 0.6, h * 0.22, h * 0.11);
            p.line(m * 0.04, darker(look.rgb, 0.3), 0.6);
            // The slice lines start at 0.3h, below the skin edge, which ends at 0.22h.
            for (int i = 1; i < 5; ++i) p.segment(inL + span * i / 5, t + h * 0.3, inL + span * i / 5, inB);
            break;
        }
        case 5: {  // shrimp: red bands and a tail
            p.line(m * 0.14, 0xFF5A36, 0.75);
            // Bands take the middle of the first three quarters of the span only; the last quarter
            // is left for the tail.
            for (int i = 0; i < 3; ++i) {
                const double x = inL + span * (i + 0.5) / 4;
                p.segment(x, inT, x, inB);
            }
            p.noLine();
            p.fill(0xE53935);
            p.polygon({{inR - m * 0.1, 0}, {-l - lw, t + lw}, {-l - lw, -t - lw}});
            break;
        }
        case 6: {  // kelp: wavy light lines along it
            p.line(m * 0.05, lighter(look.rgb, 0.45), 0.7);
            for (int row = 0; row < 2; ++row) {
                std::vector<rt::Point> wave;
                const double y0 = t + h * (0.38 + 0.26 * row);
                // Even points lie 0.08h above the row's line and odd ones as far below, which
                // makes a zigzag of nine points.
                for (int i = 0; i <= 8; ++i) wave.push_back({inL + span * i / 8, y0 + ((i % 2) ? 1 : -1) * h * 0.08});
                p.polyline(wave);
            }
            break;
        }
        default: {  // perilla: a leaf's veins
            p.line(m * 0.05, lighter(look.rgb, 0.4), 0.8);
            p.segment(inL, 0, inR, 0);
            for (int i = 1; i < 5; ++i) {
                const double x = inL + span * i / 5;
                p.segment(x - m * 0.2, -h * 0.3, x, 0);
                p.segment(x - m * 0.2, h * 0.3, x, 0);
            }
            break;
        }
    }
    p.noLine();
    // The shine of a fresh slice.
    p.fill(0xFFFFFF, 0.35);
    // Comes last so that it lies over the marks of whichever topping was drawn.
    p.roundRect(l + r * 0.6, t + h * 0.14, w * 0.42, h * 0.16, h * 0.08);
}

void drawWrapper(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    g.lineStyle(5, 0x1B2A1B);
    g.beginFill(wrapperLook(n).rgb);
    // The corner radius is 0.4 of the shorter side: 20 for a wrapper of 100 x 50. The outline
    // stays 5 wide at every size.
    g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, std::min(w, h) / 2.5);
    g.endFill();
    g.noLine();
}

void drawGarnish(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    ArtPen pen(g, cx, cy);
    drawGarnish(pen, n, w, h);
    g.endFill();
    g.noLine();
}

void drawGarnish(ArtPen& p, int n, double w, double h) {
    const ItemLook& look = garnishLook(n);
    const int kind = static_cast<int>(&look - kGarnishes);
    const uint32_t rim = darker(look.rgb, 0.4);
    // An unseen fill over the whole box: a tap anywhere on the garnish reaches it.
    p.noLine();
    p.fill(look.rgb, 0.0);
    p.ellipse(0, 0, w / 2, h / 2);
    const double lw = std::max(1.0, h * 0.05);
    switch (kind) {
        case 0: {  // bamboo leaves: two long leaves crossing
            const double len = w * 0.92, wide = h * 0.55;
            for (int i = 0; i < 2; ++i) {
                const double cy = (i == 0 ? -0.12 : 0.12) * h, ang = i == 0 ? -8 : 6;
                // Set again for each leaf, because the midrib below changes the line style. The
                // second leaf overlaps the first, which is a little darker to keep them apart.
                p.line(lw, rim);
                p.fill(i == 0 ? darker(look.rgb, 0.1) : look.rgb);
                p.polygon(ArtPen::leaf(0, cy, len, wide, ang));
                p.line(lw * 0.8, lighter(look.rgb, 0.45), 0.9);
                const rt::Point a = ArtPen::leafPoint(0, cy, len, ang, 0.06),
                                b = ArtPen::leafPoint(0, cy, len, ang, 0.94);
                p.segment(a.x, a.y, b.x, b.y);
            }
            break;
        }
        case 1: {  // a shiso leaf: broad, with a toothed edge and veins
            std::vector<rt::Point> edge = ArtPen::leaf(0, 0, w * 0.9, h * 0.95, 0);
            // Pushes every second point outwards to form the teeth. Starting at 1 and stopping
            // before the last point leaves both ends of the outline where they are.
            for (size_t i = 1; i + 1 < edge.size(); i += 2) {
                edge[i].x += (edge[i].x - 0) * 0.04;
                edge[i].y += (edge[i].y > 0 ? 1 : -1) * h * 0.05;
            }
            p.line(lw, rim);
            p.fill(look.rgb);
            p.polygon(edge);
            p.line(lw * 0.8, lighter(look.rgb, 0.4), 0.9);
            p.segment(-w * 0.42, 0, w * 0.42, 0);
            for (int i = 0; i < 4; ++i) {
                const double x = -w * 0.25 + i * w * 0.16;
                p.segment(x, 0, x + w * 0.1, -h * 0.3);
                p.segment(x, 0, x + w * 0.1, h * 0.3);
            }
            break;
        }
        case 2: {  // a pine sprig: a twig with needles
            p.line(lw * 1.4, 0x6D4C41);
            p.segment(-w * 0.44, h * 0.25, w * 0.44, -h * 0.2);
            p.line(lw, look.rgb);
            for (int i = 0; i < 9; ++i) {
                const double u = -0.4 + i * 0.1;
                // Keeps the needle's root on the twig by following the same slope: u = 0 gives y =
                // 0.25h - 0.225h = 0.025h, the twig's middle.
                const double x = u * w, y = h * 0.25 - (u + 0.44) / 0.88 * h * 0.45;
                p.segment(x, y, x + w * 0.06, y - h * 0.36);
                p.segment(x, y, x + w * 0.08, y + h * 0.3);
            }
            break;
        }
        default: {  // shredded radish: a pale heap of fine strands
            p.fill(lighter(look.rgb, 0.55));
            p.ellipse(0, h * 0.12, w * 0.44, h * 0.34);
            for (int i = 0; i < 14; ++i) {
                const double x = -w * 0.36 + i * w * 0.052;
                // Heights repeat every three strands (-0.1h, 0.02h, 0.14h) while colours alternate
                // every two, so the pattern repeats only after six.
                const double y = h * ((i % 3) * 0.12 - 0.1);
                p.line(lw * 0.9, i % 2 ? 0xFFFFFF : lighter(look.rgb, 0.2), 0.95);
                p.segment(x, y + h * 0.2, x + w * 0.1, y - h * 0.22);
            }
            break;
        }
    }
    p.noLine();
    p.noFill();
}

}  // namespace kit
