/*
 * Paints the lantern and the noren with plain fills and strokes, back to front, so that caps and
 * rod hide the edges beneath them. Both functions keep no state and end with the line style off.
 */
#include "kit/shop_decor.h"

#include <cmath>

#include "kit/curves.h"

namespace kit {

void drawPaperLantern(rt::Graphics& g, double cx, double cordTop, double top, double width, double height) {
    const double capW = width * 0.6, capH = 30;
    g.lineStyle(4, kShopInk);
    g.moveTo(cx, cordTop);
    g.lineTo(cx, top);
    g.beginFill(0xD84A3A);
    g.drawEllipse(cx - width / 2, top + capH * 0.6, width, height);
    g.endFill();
    g.noLine();
    g.beginFill(0xF07C5C, 0.7);  // the glow on its side
    g.drawEllipse(cx - width / 2 + width * 0.17, top + capH * 0.6 + height * 0.15, width * 0.22, height * 0.6);
    g.endFill();
    g.lineStyle(3, 0xA83226);  // ribs
    for (int i = 1; i <= 5; ++i) {
        double yy = top + capH * 0.6 + height * i / 6;
        // Half the chord of the paper's ellipse at this height: with width 120 the first rib gets
        // 60 * 0.745 = 44.7, the middle one the full 60.
        double half = width / 2 * std::sqrt(1 - std::pow(2.0 * i / 6 - 1, 2));
        g.moveTo(cx - half + 4, yy);
        g.lineTo(cx + half - 4, yy);
    }
    g.lineStyle(3, kShopInk);
    g.beginFill(0x2B2420);  // caps
    g.drawRoundRect(cx - capW / 2, top, capW, capH, 8);
    // Both caps overlap the paper by 12, since it runs from top + 18 to top + height + 18.
    g.drawRoundRect(cx - capW / 2, top + height + capH * 0.2, capW, capH, 8);
    g.endFill();
    g.noLine();
    const double tassel = top + height + capH * 1.2;
    g.beginFill(0xE0A33A);
    g.drawPolygon({{cx - 6, tassel}, {cx + 6, tassel}, {cx + 14, tassel + 50}, {cx - 14, tassel + 50}});
    g.endFill();
}

void drawNoren(rt::Graphics& g, double x0, double width, double top, double bottom, int panels) {
    constexpr double gap = 10;
    // Guards the division below; a width of 430 with 4 panels gives (430 - 30) / 4 = 100 each.
    if (panels < 1) panels = 1;
    const double w = (width - gap * (panels - 1)) / panels;
    for (int i = 0; i < panels; ++i) {
        double x = x0 + i * (w + gap);
        g.lineStyle(3, 0x1E3154);
        g.beginFill(0x2F4B7C);
        g.drawRect(x, top, w, bottom - top);
        g.endFill();
        g.noLine();
        // Waves: rows of white half circles along the hem, each with a hollow.
        g.beginFill(0xF4F1EA);
        // The last crest can reach almost 8 past its panel, which still falls inside the gap of
        // 10.
        for (double wx = x + 16; wx < x + w - 8; wx += 32)
            g.drawPolygon(joined(
                {arcPoints(wx, bottom - 14, 16, 16, 180, 360, 10), {{wx + 16, bottom - 2}, {wx - 16, bottom - 2}}}));
        g.beginFill(0x2F4B7C);
        for (double wx = x + 16; wx < x + w - 8; wx += 32)
            g.drawPolygon(
                joined({arcPoints(wx, bottom - 8, 9, 9, 180, 360, 8), {{wx + 9, bottom - 2}, {wx - 9, bottom - 2}}}));
        g.endFill();
    }
    g.lineStyle(3, kShopInk);
    g.beginFill(0x9C7650);  // the rod
    g.drawRoundRect(x0 - 20, top - 10, width + 40, 16, 8);
    g.endFill();
    g.noLine();
}

}  // namespace kit
