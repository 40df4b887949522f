#include "tests/contrast_measure.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/bitmap.h"
#include "runtime/module.h"

namespace contrast {

namespace {

constexpr double kCoreCoverage = 0.5;  // share of the text's fullest ink that counts as its inside
constexpr double kTextShare = 0.9;     // the ratio a text's inside reaches for 90 % of its pixels
constexpr double kInTheOpen = 0.9;     // share of its own colour a text pixel shows in the open
constexpr double kSolid = 0.95;        // share of the art's fullest coverage of its solid pixels
constexpr double kOpen = 0.05;         // coverage share at most which a pixel lies outside it
constexpr int kBand = 4;               // pixels inside the edge that count for the art's contrast
constexpr double kOnTop = 8;           // channel difference within which art lies in the open
constexpr int kEdge = 2;               // pixels from the outside within which art pixels are its edge
constexpr int kPad = 2;                // pixels around the box, for smoothed edges

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

std::optional<PixelBox> boxOn(const rt::Stage& stage, const rt::Node& node) {
    const rt::Rect b = node.getBounds(&stage);
    if (!(b.width > 0) || !(b.height > 0) || !std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x)) - kPad);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y)) - kPad);
    const int x1 = std::min(stage.stageWidth, static_cast<int>(std::ceil(b.x + b.width)) + kPad);
    const int y1 = std::min(stage.stageHeight, static_cast<int>(std::ceil(b.y + b.height)) + kPad);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

// The stage over a box, as the screen shows it (white where nothing is drawn).
std::unique_ptr<rt::BitmapData> drawStage(rt::Stage& stage, const PixelBox& box) {
    auto img = std::make_unique<rt::BitmapData>(box.w, box.h, false, 0xFFFFFFFF);
    img->draw(stage, rt::Matrix::translation(-box.x, -box.y));
    return img;
}

// The stage over a box with the node hidden.
std::unique_ptr<rt::BitmapData> drawWithout(rt::Stage& stage, rt::Node& node, const PixelBox& box) {
    const bool was = node.visible;
    node.visible = false;
    auto img = drawStage(stage, box);
    node.visible = was;
    return img;
}

double channel(uint32_t rgb, int shift) { return static_cast<double>((rgb >> shift) & 0xFF); }
int maxChannel(uint32_t rgb) {
    return static_cast<int>(std::max({channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)}));
}
// The channel (its shift) in which two colours differ most.
int farthestChannel(uint32_t a, uint32_t b) {
    int best = 16;
    for (int shift : {8, 0})
        if (std::abs(channel(a, shift) - channel(b, shift)) > std::abs(channel(a, best) - channel(b, best)))
            best = shift;
    return best;
}

// The value that `share` of the values reach or exceed.
double reachedBy(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = (1 - share) * static_cast<double>(values.size() - 1);
    return values[static_cast<size_t>(std::floor(at))];
}

std::string moduleName(const rt::Node& n) {
    const rt::ModuleContext* m = rt::moduleOf(n);
    return m ? m->name() : "";
}

bool shown(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (!p->visible || !(p->alpha > 0)) return false;
    return true;
}

}  // namespace

double luminance(uint32_t rgb) {
    auto lin = [](uint32_t c) {
        const double v = static_cast<double>(c & 0xFF) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(rgb >> 16) + 0.7152 * lin(rgb >> 8) + 0.0722 * lin(rgb);
}

double ratio(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<Reading> text(rt::Stage& stage, rt::TextNode& node) {
    const auto box = boxOn(stage, node);
    if (!box) return std::nullopt;
    // The text's ink: where it draws alone, and how fully.
    rt::BitmapData ink(box->w, box->h, true, 0);
    ink.draw(node, node.concatenatedMatrix().then(rt::Matrix::translation(-box->x, -box->y)));
    uint32_t fullest = 0;
    for (int y = 0; y < box->h; ++y)
        for (int x = 0; x < box->w; ++x) fullest = std::max(fullest, ink.getPixel32(x, y) >> 24);
    if (fullest == 0) return std::nullopt;

    const auto drawn = drawStage(stage, *box);
    const auto behind = drawWithout(stage, node, *box);
    // The same text in a far colour (black or white): how much of the change reaches the
    // screen tells whether the text lies in the open there, or under something (opaque: no
    // change; a dimming layer, a fade: part of it).
    const uint32_t own = node.color & 0xFFFFFF;
    const uint32_t far = maxChannel(own) >= 128 ? 0x000000 : 0xFFFFFF;
    const int shift = farthestChannel(own, far);
    const double span = std::abs(channel(own, shift) - channel(far, shift));
    node.color = far | (node.color & 0xFF000000);
    const auto probe = drawStage(stage, *box);
    node.color = own | (node.color & 0xFF000000);

    std::vector<double> ratios;
    int inside = 0;
    for (int y = 0; y < box->h; ++y)
        for (int x = 0; x < box->w; ++x) {
            const double cover = static_cast<double>(ink.getPixel32(x, y) >> 24) / fullest;
            if (cover < kCoreCoverage) continue;
            ++inside;
            const uint32_t d = drawn->getPixel32(x, y), b = behind->getPixel32(x, y);
            const double reach = std::abs(channel(d, shift) - channel(probe->getPixel32(x, y), shift)) / (cover * span);
            if (reach < kInTheOpen) continue;
            // The text's colour as drawn here, from pixel = cover * text + (1 - cover) * behind.
            uint32_t seen = 0;
            for (int sh : {16, 8, 0}) {
                const double tc = std::clamp((channel(d, sh) - (1 - cover) * channel(b, sh)) / cover, 0.0, 255.0);
                seen |= static_cast<uint32_t>(std::lround(tc)) << sh;
            }
            ratios.push_back(ratio(seen, b));
        }
    if (ratios.size() < std::max<size_t>(4, static_cast<size_t>(inside) / 5)) return std::nullopt;
    Reading r;
    r.node = &node;
    r.text = node.text;
    r.module = moduleName(node);
    r.box = {double(box->x), double(box->y), double(box->w), double(box->h)};
    r.pixels = static_cast<int>(ratios.size());
    r.ratio = reachedBy(std::move(ratios), kTextShare);
    return r;
}

std::vector<Reading> texts(rt::Stage& stage) {
    std::vector<rt::TextNode*> found;
    std::function<void(rt::Node&)> walk = [&](rt::Node& n) {
        if (!n.visible || !(n.alpha > 0)) return;
        if (auto* t = dynamic_cast<rt::TextNode*>(&n)) {
            if (t->text.find_first_not_of(" \t\n") != std::string::npos) found.push_back(t);
        }
        if (auto* c = dynamic_cast<rt::Container*>(&n))
            for (size_t i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i));
    };
    walk(stage);
    std::vector<Reading> out;
    for (rt::TextNode* t : found)
        if (auto r = text(stage, *t)) out.push_back(std::move(*r));
    return out;
}

std::optional<Reading> art(rt::Stage& stage, rt::Node& node, double share) {
    if (!shown(node)) return std::nullopt;
    const auto box = boxOn(stage, node);
    if (!box) return std::nullopt;
    // Its shape: where and in what colours it draws alone.
    rt::BitmapData shape(box->w, box->h, true, 0);
    shape.draw(node, node.concatenatedMatrix().then(rt::Matrix::translation(-box->x, -box->y)));
    auto cover = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= box->w || y >= box->h ? 0 : shape.getPixel32(x, y) >> 24;
    };
    uint32_t fullest = 0;
    for (int y = 0; y < box->h; ++y)
        for (int x = 0; x < box->w; ++x) fullest = std::max(fullest, cover(x, y));
    if (fullest == 0) return std::nullopt;
    const double solid = kSolid * fullest, open = kOpen * fullest;
    double fade = 1;
    for (const rt::Node* p = &node; p; p = p->parent()) fade *= std::min(1.0, p->alpha);
    const auto drawn = drawStage(stage, *box);
    const auto behind = drawWithout(stage, node, *box);

    // Its solid pixels that lie in the open: drawn as the art laid over what is behind it
    // would show, so nothing covers them.
    std::vector<char> seen(static_cast<size_t>(box->w) * box->h, 0);
    int solidPixels = 0, openPixels = 0;
    for (int y = 0; y < box->h; ++y)
        for (int x = 0; x < box->w; ++x) {
            if (cover(x, y) < solid) continue;
            ++solidPixels;
            const uint32_t a = shape.getPixel32(x, y), d = drawn->getPixel32(x, y), b = behind->getPixel32(x, y);
            const double k = static_cast<double>(a >> 24) / 255.0 * fade;
            bool onTop = true;
            for (int sh : {16, 8, 0})
                onTop = onTop && std::abs(k * channel(a, sh) + (1 - k) * channel(b, sh) - channel(d, sh)) <= kOnTop;
            if (onTop) {
                seen[static_cast<size_t>(y) * box->w + x] = 1;
                ++openPixels;
            }
        }
    if (openPixels == 0 || openPixels < solidPixels / 5) return std::nullopt;
    auto isSeen = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < box->w && y < box->h && seen[static_cast<size_t>(y) * box->w + x];
    };

    // Its edge, where it meets the open background; at each edge pixel, the strongest contrast
    // that the art shows within kBand pixels (an outline, a halo and the body inside it) against
    // what lies behind the edge.
    std::vector<double> ratios;
    for (int y = 0; y < box->h; ++y)
        for (int x = 0; x < box->w; ++x) {
            if (!isSeen(x, y)) continue;
            bool edge = false;
            for (int dy = -kEdge; dy <= kEdge && !edge; ++dy)
                for (int dx = -kEdge; dx <= kEdge && !edge; ++dx) edge = cover(x + dx, y + dy) <= open;
            if (!edge) continue;
            const uint32_t b = behind->getPixel32(x, y) & 0xFFFFFF;
            double best = 1;
            for (int dy = -kBand; dy <= kBand; ++dy)
                for (int dx = -kBand; dx <= kBand; ++dx)
                    if (isSeen(x + dx, y + dy))
                        best = std::max(best, ratio(drawn->getPixel32(x + dx, y + dy) & 0xFFFFFF, b));
            ratios.push_back(best);
        }
    if (ratios.empty()) return std::nullopt;
    Reading r;
    r.node = &node;
    r.module = moduleName(node);
    r.box = {double(box->x), double(box->y), double(box->w), double(box->h)};
    r.pixels = static_cast<int>(ratios.size());
    r.ratio = reachedBy(std::move(ratios), share);
    return r;
}

}  // namespace contrast
