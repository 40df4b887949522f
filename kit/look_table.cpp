#include "kit/look_table.h"

#include <algorithm>

namespace kit {

namespace {

constexpr SauceLook kSauces[kSauceLooks] = {
    {"蛋黄酱", "Mayo", 0xF6D743},
    {"辣酱", "Chili", 0xD7301F},
    {"芥末", "Wasabi", 0x7CC142},
};

constexpr ItemLook kToppings[kToppingLooks] = {
    {"三文鱼", "Salmon", 0xFF8A65}, {"金枪鱼", "Tuna", 0x8E1F2F}, {"玉子", "Egg", 0xFFEDB3},
    {"牛油果", "Avocado", 0xC5E1A5}, {"鳗鱼", "Eel", 0x5D4037},  {"虾", "Shrimp", 0xF48FB1},
    {"海带", "Kelp", 0x26A69A},     {"紫苏", "Perilla", 0x7E57C2},
};

constexpr ItemLook kWrappers[kWrapperLooks] = {
    {"海苔", "Nori", 0x2E4A2E},       {"豆皮", "Soy sheet", 0xF2C6D0}, {"蛋皮", "Egg sheet", 0xF3E39A},
    {"黄瓜皮", "Cucumber", 0xB5D99C}, {"米纸", "Rice paper", 0xF0F0F0},
};

constexpr ItemLook kGarnishes[kGarnishLooks] = {
    {"竹叶", "Bamboo leaf", 0x3F9B3A},
    {"紫苏叶", "Shiso leaf", 0x7BC043},
    {"松枝", "Pine sprig", 0x2E7D32},
    {"萝卜丝", "Radish", 0xA5D6A7},
};

template <class T, int N> const T& pick(const T (&table)[N], int n) {
    int i = (n - 1) % N;
    if (i < 0) i += N;
    return table[i];
}

}  // namespace

const SauceLook& sauceLook(int n) { return pick(kSauces, n); }
const ItemLook& toppingLook(int n) { return pick(kToppings, n); }
const ItemLook& wrapperLook(int n) { return pick(kWrappers, n); }
const ItemLook& garnishLook(int n) { return pick(kGarnishes, n); }

void drawSauce(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    // A pale halo round a dark rim, so that a sauce reads on every topping: on a dark or a
    // like-coloured one the halo stands out, on a pale one the rim does. A gloss on top.
    const double halo = std::max(1.5, std::min(w, h) / 7);
    g.noLine();
    g.beginFill(0xFFF8E8, 0.95);
    g.drawEllipse(cx - w / 2 - halo, cy - h / 2 - halo, w + 2 * halo, h + 2 * halo);
    g.endFill();
    g.lineStyle(std::max(1.0, std::min(w, h) / 12), 0x3A2A1A, 0.85);
    g.beginFill(sauceLook(n).rgb);
    g.drawEllipse(cx - w / 2, cy - h / 2, w, h);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.55);
    g.drawEllipse(cx - w * 0.32, cy - h * 0.36, w * 0.3, h * 0.24);
    g.endFill();
}

void drawTopping(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    g.lineStyle(3, 0x5A3A1A, 0.6);
    g.beginFill(toppingLook(n).rgb);
    g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, std::min(w, h) / 2.5);
    g.endFill();
    g.noLine();
}

void drawWrapper(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    g.lineStyle(5, 0x1B2A1B);
    g.beginFill(wrapperLook(n).rgb);
    g.drawRoundRect(cx - w / 2, cy - h / 2, w, h, std::min(w, h) / 2.5);
    g.endFill();
    g.noLine();
}

void drawGarnish(rt::Graphics& g, int n, double w, double h, double cx, double cy) {
    const int leaves = static_cast<int>(&garnishLook(n) - kGarnishes) + 2;
    // Leaves of 0.6 w x 0.7 h that all overlap the centre, so the garnish is whole under a tap.
    const double leafW = w * 0.6, leafH = h * 0.7;
    const double step = leaves > 1 ? (w - leafW) / (leaves - 1) : 0;
    g.lineStyle(4, 0x1B5E20);
    g.beginFill(garnishLook(n).rgb);
    for (int i = 0; i < leaves; ++i) g.drawEllipse(cx - w / 2 + i * step, cy - h / 2 + (i % 2) * (h - leafH), leafW, leafH);
    g.endFill();
    g.noLine();
}

}  // namespace kit
