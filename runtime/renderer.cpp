#include "runtime/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/graphics.h"
#include "runtime/node.h"
#include "runtime/render_internal.h"

namespace rt {

namespace {

using render_detail::appendMaskPath;
using render_detail::fromCairo;
using render_detail::isUsedAsMask;
using render_detail::masksAmong;
using render_detail::placeable;
using render_detail::toCairo;
using render_detail::usable;

// The farthest device coordinate a clip is given to Cairo at: its fixed-point numbers (24.8
// bits) hold about ±8.4 million, and differences of two of them must fit as well. Far beyond
// any image, so a clip clamped to it cuts nothing that shows.
constexpr double kClipReach = 1 << 21;

// The transform from a node's space to its outermost container's space.
Matrix chainToTop(const Node& n) {
    Matrix m = n.localMatrix();
    for (const Node* p = n.parent(); p; p = p->parent()) m = m.then(p->localMatrix());
    return m;
}

// Bounds of what drawing a subtree can touch, in the node's own space (visible parts only).
std::optional<Rect> paintBounds(const Node& n) {
    std::optional<Rect> out = render_detail::ownPaintBounds(n);
    if (auto c = dynamic_cast<const Container*>(&n)) {
        for (const NodePtr& ch : c->children()) {
            if (!ch->visible || !(ch->alpha > 0)) continue;
            Matrix m = ch->localMatrix();
            if (!usable(m)) continue;
            if (auto b = paintBounds(*ch)) {
                Rect r = m.applyRect(*b);
                out = out ? out->united(r) : r;
            }
        }
    }
    return out;
}

// The device pixels around a rectangle in user space, one more on every side: the box of an
// alpha group's layer. Empty when a corner is not a finite number.
PixelRect layerBox(const Matrix& toDevice, const Rect& r) {
    double l = 1e300, t = 1e300, rr = -1e300, b = -1e300;
    for (Point p : {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()}, Point{r.x, r.bottom()}}) {
        p = toDevice.apply(p);
        l = std::min(l, p.x), rr = std::max(rr, p.x);
        t = std::min(t, p.y), b = std::max(b, p.y);
    }
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rr) || !std::isfinite(b)) return {};
    auto reach = [](double v) { return int(std::clamp(v, -kClipReach, kClipReach)); };
    const int x0 = reach(std::floor(l) - 1), y0 = reach(std::floor(t) - 1);
    const int x1 = reach(std::ceil(rr) + 1), y1 = reach(std::ceil(b) + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clips to a layer box (layerBox).
void clipToLayerBox(cairo_t* cr, const Rect& r) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    const PixelRect box = layerBox(fromCairo(saved), r);
    if (box.empty()) return;
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    cairo_set_matrix(cr, &saved);
}

// The part of a convex polygon (device coordinates) within the square of the clip's reach.
std::vector<Point> withinReach(std::vector<Point> poly) {
    auto cut = [&poly](auto inside, auto cross) {
        std::vector<Point> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Point& p = poly[i];
            const Point& q = poly[(i + 1) % poly.size()];
            if (inside(p)) out.push_back(p);
            if (inside(p) != inside(q)) out.push_back(cross(p, q));
        }
        poly = std::move(out);
    };
    for (double side : {-kClipReach, kClipReach}) {
        cut([side](Point p) { return side < 0 ? p.x >= side : p.x <= side; },
            [side](Point p, Point q) {
                return Point{side, p.y + (q.y - p.y) * (side - p.x) / (q.x - p.x)};
            });
        cut([side](Point p) { return side < 0 ? p.y >= side : p.y <= side; },
            [side](Point p, Point q) {
                return Point{p.x + (q.x - p.x) * (side - p.y) / (q.y - p.y), side};
            });
    }
    return poly;
}

// Clips to a clip rectangle in user space: nothing of a subtree shows outside it. Unrotated,
// it is applied at whole device pixels, those whose centre it holds (the points a press
// reaches the subtree at), so that its edges are sharp and drawing a frame in parts cuts
// what it clips the same as drawing it whole. It is clipped as hit testing clips: one whose
// far edge is not beyond its near one, or with a NaN edge, holds nothing; an edge at an
// infinity (or beyond Cairo's range) stands at the clip's reach, far outside the image.
void clipToRect(cairo_t* cr, const Rect& r) {
    cairo_new_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.bottom();
    auto clipNothing = [cr] {
        cairo_new_path(cr);
        cairo_clip(cr);  // an empty path clips everything away
    };
    if (!(x1 > x0) || !(y1 > y0)) return clipNothing();
    cairo_identity_matrix(cr);
    if (m.xy == 0 && m.yx == 0) {
        // Each axis on its own (an infinite edge times a zero term would make NaN).
        auto edge = [](double v) {
            return std::clamp(std::ceil(std::clamp(v, -kClipReach, kClipReach) - 0.5), -kClipReach, kClipReach);
        };
        const double ax = edge(m.xx * x0 + m.x0), bx = edge(m.xx * x1 + m.x0);
        const double ay = edge(m.yy * y0 + m.y0), by = edge(m.yy * y1 + m.y0);
        if (std::isnan(ax) || std::isnan(bx) || std::isnan(ay) || std::isnan(by)) {
            cairo_set_matrix(cr, &m);
            return clipNothing();
        }
        const double l = std::min(ax, bx), rr = std::max(ax, bx), t = std::min(ay, by), b = std::max(ay, by);
        cairo_rectangle(cr, l, t, rr - l, b - t);
    } else {
        // Only the part of the rectangle that reaches the clip's square on the device: first
        // within the square's bounds in user space (finite, not far beyond), then cut to the
        // square itself on the device.
        const Matrix toDevice = fromCairo(m);
        const Rect reach = toDevice.inverted().applyRect({-kClipReach, -kClipReach, 2 * kClipReach, 2 * kClipReach});
        const double l = std::max(x0, reach.x), t = std::max(y0, reach.y);
        const double rr = std::min(x1, reach.right()), b = std::min(y1, reach.bottom());
        if (!(rr > l) || !(b > t)) {
            cairo_set_matrix(cr, &m);
            return clipNothing();
        }
        std::vector<Point> poly = withinReach(
            {toDevice.apply({l, t}), toDevice.apply({rr, t}), toDevice.apply({rr, b}), toDevice.apply({l, b})});
        for (size_t i = 0; i < poly.size(); ++i) {
            if (i == 0) cairo_move_to(cr, poly[i].x, poly[i].y);
            else cairo_line_to(cr, poly[i].x, poly[i].y);
        }
        cairo_close_path(cr);
    }
    cairo_set_matrix(cr, &m);
    cairo_clip(cr);
}

// ---------------------------------------------------------------- drawing a subtree

// Cairo composites the first drawing into a surface it knows to be clear (a new layer, a new
// transparent image) another way than later ones, rounding differently by a unit. What is
// drawn first differs between a part of a frame and the whole frame (the nodes outside the
// part are skipped), so every surface a frame is drawn into is taken as drawn into already.
void markDrawnInto(cairo_surface_t* s) { cairo_surface_mark_dirty(s); }

// Limits the drawing of a frame to one of its changed areas: subtrees whose drawing lies
// outside it are skipped.
class PaintCull {
public:
    virtual ~PaintCull() = default;
    virtual bool skips(const Node& n) const = 0;
};

void paintNode(cairo_t* cr, const Node& node, bool applyOwnTransform, const PaintCull* cull);

void drawContent(cairo_t* cr, const Node& node, const PaintCull* cull) {
    node.drawSelf(cr);
    auto c = dynamic_cast<const Container*>(&node);
    if (!c || c->children().empty()) return;
    // A node that serves as a mask of its container or of a sibling shapes them; it is not
    // drawn itself.
    const auto masks = masksAmong(*c);
    for (const NodePtr& ch : c->children()) {
        if (!masks.empty() && isUsedAsMask(ch.get(), masks)) continue;
        paintNode(cr, *ch, true, cull);
    }
}

void paintNode(cairo_t* cr, const Node& node, bool applyOwnTransform, const PaintCull* cull) {
    double alpha = 1;
    if (applyOwnTransform) {
        if (!node.visible || !(node.alpha > 0)) return;
        alpha = std::min(node.alpha, 1.0);
        if (cull && cull->skips(node)) return;
    }
    cairo_save(cr);
    if (applyOwnTransform) {
        Matrix m = node.localMatrix();
        if (!placeable(cr, m)) {  // scaled to nothing (or broken numbers): nothing to see
            cairo_restore(cr);
            return;
        }
        cairo_matrix_t cm = toCairo(m);
        cairo_transform(cr, &cm);
    }
    if (node.clipRect) clipToRect(cr, *node.clipRect);
    if (const NodePtr& mask = node.mask()) {
        cairo_new_path(cr);
        appendMaskPath(cr, *mask, maskPlacement(node, *mask));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);  // an empty mask shows nothing
    }
    auto c = dynamic_cast<const Container*>(&node);
    if (alpha < 1 && c && !c->children().empty()) {
        // One layer for the whole subtree, so that overlapping children are not doubled.
        // Its box is the same for a whole frame and a part: shapes are rasterised the same
        // within the same bounds.
        // Its box is the subtree's, on the screen: where the layer starts changes nothing in
        // it (shapes are placed at whole pixels, images resampled at the screen's own pixels,
        // see BitmapNode::drawSelf), but its sides cut the clips along outlines inside it
        // (masks, rotated clip rectangles), so a group whose box changes is drawn again
        // whole (FrameRenderer::State::walk).
        auto b = paintBounds(node);
        if (b && !b->isEmpty()) {
            clipToLayerBox(cr, *b);
            cairo_push_group(cr);
            markDrawnInto(cairo_get_group_target(cr));
            drawContent(cr, node, cull);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    } else if (alpha < 1) {
        PaintAlphaScope scope(alpha);
        drawContent(cr, node, cull);
    } else {
        drawContent(cr, node, cull);
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------- what a node draws

uint64_t mix(uint64_t h, uint64_t v) {
    // splitmix64 over the running value
    uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t mix(uint64_t h, double v) { return mix(h, std::bit_cast<uint64_t>(v)); }
uint64_t mix(uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
    return h;
}

// The drawing functions of the runtime's own node classes. A class of the game that draws
// its own content (overrides drawSelf) draws from state the renderer cannot see: it is
// drawn afresh every frame unless it reports a drawVersion().
using DrawFn = void (*)(const Node*, cairo_t*);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
DrawFn drawFnOf(const Node& n) { return (DrawFn)(n.*(&Node::drawSelf)); }
const DrawFn kNodeDraw = (DrawFn)(&Node::drawSelf);
const DrawFn kTextDraw = (DrawFn)(&TextNode::drawSelf);
const DrawFn kBitmapDraw = (DrawFn)(&BitmapNode::drawSelf);
#pragma GCC diagnostic pop
#else
// Without a way to find a node's drawing function, the runtime's classes are told by type.
DrawFn drawFnOf(const Node& n) {
    const auto& t = typeid(n);
    if (t == typeid(Node) || t == typeid(Container) || t == typeid(Clip) || t == typeid(Stage))
        return reinterpret_cast<DrawFn>(1);
    if (t == typeid(TextNode)) return reinterpret_cast<DrawFn>(2);
    if (t == typeid(BitmapNode)) return reinterpret_cast<DrawFn>(3);
    return nullptr;
}
const DrawFn kNodeDraw = reinterpret_cast<DrawFn>(1);
const DrawFn kTextDraw = reinterpret_cast<DrawFn>(2);
const DrawFn kBitmapDraw = reinterpret_cast<DrawFn>(3);
#endif

// A number that changes whenever what drawSelf draws changes; nullopt when it cannot be told.
std::optional<uint64_t> contentKey(const Node& n) {
    DrawFn f = drawFnOf(n);
    uint64_t h = n.graphics.version();
    if (f == kNodeDraw) return h;
    if (f == kTextDraw) {
        const auto& t = static_cast<const TextNode&>(n);
        h = mix(h, uint64_t(std::hash<std::string>{}(t.text)));
        h = mix(h, uint64_t(std::hash<std::string>{}(t.fontFamily)));
        h = mix(mix(mix(h, t.fontSize), t.wrapWidth), mix(t.letterSpacing, t.leading));
        return mix(h, uint64_t(t.color) | uint64_t(t.bold) << 32 | uint64_t(t.align) << 40);
    }
    if (f == kBitmapDraw) {
        const auto& b = static_cast<const BitmapNode&>(n);
        if (!b.data) return h;
        h = mix(h, uint64_t(reinterpret_cast<uintptr_t>(b.data.get())));
        return mix(mix(h, b.data->version()), uint64_t(b.smoothing));
    }
    if (auto v = n.drawVersion()) return mix(mix(h, *v), uint64_t(reinterpret_cast<uintptr_t>(f)));
    return std::nullopt;
}

// A mask's shape as a number: its outlines and where they stand.
uint64_t maskKey(const Node& n, uint64_t h) {
    h = mix(h, n.graphics.version());
    if (auto c = dynamic_cast<const Container*>(&n))
        for (const NodePtr& ch : c->children()) h = maskKey(*ch, mix(h, ch->localMatrix()));
    return h;
}

// Device pixels that drawing a rectangle under a transform can touch (antialiasing included).
PixelRect deviceBox(const Matrix& m, const Rect& r) {
    constexpr int kMargin = 2;
    Rect d = m.applyRect(r);
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.width) || !std::isfinite(d.height) ||
        d.width < 0 || d.height < 0)
        return {};
    constexpr double kFar = 1e8;
    double l = std::clamp(std::floor(d.x), -kFar, kFar) - kMargin;
    double t = std::clamp(std::floor(d.y), -kFar, kFar) - kMargin;
    double r2 = std::clamp(std::ceil(d.right()), -kFar, kFar) + kMargin;
    double b = std::clamp(std::ceil(d.bottom()), -kFar, kFar) + kMargin;
    return {int(l), int(t), int(r2 - l), int(b - t)};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), bt = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, bt - t};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    int r = std::min(a.x + a.w, b.x + b.w), bt = std::min(a.y + a.h, b.y + b.h);
    if (r <= l || bt <= t) return {};
    return {l, t, r - l, bt - t};
}

bool overlaps(const PixelRect& a, const PixelRect& b) { return !intersect(a, b).empty(); }

bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0; }

// How the drawing of a node stands being cut by the sides of an area (only the cut-off part
// going). Glyphs and images are composited pixel by pixel from images at whole pixels (an
// image under any transform is first resampled at the screen's pixels), and so are filled
// rectangles without outline: cut anywhere. Cairo rasterises the pixel rows in which a
// filled outline crosses a left or right side differently from the whole shape (not only
// next to the side), while a cut at the top or bottom of whole rows leaves it as it is.
// Strokes come out differently wherever a side cuts them (up to a hundred rows away, for
// thin ones): those are drawn whole. So are classes with their own drawing, which may draw
// either.
enum class Cut { Anywhere, RowsOnly, Never };

Cut cutOf(const Node& n, const Matrix& world) {
    DrawFn f = drawFnOf(n);
    if (f != kNodeDraw && f != kTextDraw && f != kBitmapDraw) return Cut::Never;
    if (n.graphics.hasLines()) return Cut::Never;
    if (!axisAligned(world)) return n.graphics.empty() ? Cut::Anywhere : Cut::RowsOnly;
    return n.graphics.onlyPlainRects() ? Cut::Anywhere : Cut::RowsOnly;
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool sameMatrix(const Matrix& m, const Matrix& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

}  // namespace

// ---------------------------------------------------------------- the frame renderer

// What each drawn node drew last frame, keyed by the node. A node that is no longer drawn
// (removed, hidden, inside something hidden) is found by its record not being visited.
struct FrameRenderer::State {
    struct Record {
        std::weak_ptr<const Node> node;  // tells a new node at a freed node's address apart
        uint64_t id = 0;                 // this record's own number, never reused
        uint64_t parent = 0;             // the number of the record of the container it was drawn in
        Matrix world;
        uint64_t content = 0, context = 0;
        bool fixedContent = true;  // false: drawn by a class whose drawing cannot be told
        PixelRect self, subtree;
        // Pixels that must be drawn whole in width wherever any of them is drawn: the node's
        // own box when only a top or bottom side can cut it (Cut::RowsOnly).
        PixelRect uncut;
        // Pixels that must be drawn whole wherever any of them is: the node's box when no
        // side can cut it (Cut::Never), its mask's and its rotated clip rectangle's.
        PixelRect whole;
        PixelRect layer;  // the layer box of an alpha group
        uint64_t seen = 0;
        std::vector<const Node*> order;  // drawn children, in drawing order
    };
    std::unordered_map<const Node*, Record> records;
    uint64_t frame = 0, lastId = 0;
    bool drawn = false;  // the image holds the last frame of these records
    PixelRect screen;
    std::vector<PixelRect> damage;
    std::vector<PixelRect> wholes;  // this frame's boxes of nodes drawn only whole

    // Adds changed pixels. Rectangles that overlap or nearly touch merge; past a few, the
    // two whose union adds the least area merge.
    void addDamage(const PixelRect& r) {
        constexpr int kGap = 16;
        constexpr size_t kMaxRects = 12;
        PixelRect a = intersect(r, screen);
        if (a.empty()) return;
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < damage.size(); ++i) {
                const PixelRect& d = damage[i];
                if (a.x <= d.x + d.w + kGap && d.x <= a.x + a.w + kGap && a.y <= d.y + d.h + kGap &&
                    d.y <= a.y + a.h + kGap) {
                    a = unite(a, d);
                    damage.erase(damage.begin() + long(i));
                    merged = true;
                    break;
                }
            }
        }
        damage.push_back(a);
        if (damage.size() <= kMaxRects) return;
        size_t bi = 0, bj = 1;
        long best = -1;
        for (size_t i = 0; i < damage.size(); ++i)
            for (size_t j = i + 1; j < damage.size(); ++j) {
                long extra = unite(damage[i], damage[j]).area() - damage[i].area() - damage[j].area();
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        PixelRect joined = unite(damage[bi], damage[bj]);
        damage.erase(damage.begin() + long(bj));
        damage.erase(damage.begin() + long(bi));
        addDamage(joined);  // may now touch others
    }

    // The columns an area is drawn across so that nothing in it is cut by a side: the area
    // widened to every box that must not be cut and reaches into it.
    PixelRect drawnWidth(const PixelRect& area) const {
        int l = area.x, r = area.x + area.w;
        for (const auto& [node, rec] : records)
            if (!rec.uncut.empty() && overlaps(rec.uncut, area))
                l = std::min(l, rec.uncut.x), r = std::max(r, rec.uncut.x + rec.uncut.w);
        return intersect({l, area.y, r - l, area.h}, screen);
    }

    // The pixels beside an area while it is drawn across a wider span.
    std::vector<uint32_t> sides;
    void copySides(cairo_surface_t* surface, const PixelRect& wide, const PixelRect& area, bool back) {
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const PixelRect parts[2] = {{wide.x, area.y, area.x - wide.x, area.h},
                                    {area.x + area.w, area.y, wide.x + wide.w - area.x - area.w, area.h}};
        if (!back) sides.clear();
        size_t at = 0;
        for (const PixelRect& p : parts) {
            if (p.empty()) continue;
            for (int y = p.y; y < p.y + p.h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride) + p.x;
                if (back) std::copy_n(sides.begin() + long(at), p.w, row);
                else sides.insert(sides.end(), row, row + p.w);
                at += size_t(p.w);
            }
        }
    }

    // Whether the children kept their drawing order (nodes may have come and gone).
    static bool sameOrder(const std::vector<const Node*>& before, const std::vector<const Node*>& now) {
        if (before == now) return true;
        std::unordered_map<const Node*, size_t> at;
        at.reserve(before.size());
        for (size_t i = 0; i < before.size(); ++i) at.emplace(before[i], i);
        size_t last = 0;
        bool first = true;
        for (const Node* n : now) {
            auto it = at.find(n);
            if (it == at.end()) continue;
            if (!first && it->second < last) return false;
            last = it->second;
            first = false;
        }
        return true;
    }

    // Compares what the subtree draws now with what it drew last frame, marks the changes
    // and returns the subtree's box.
    PixelRect walk(const Node& n, const Matrix& parentWorld, uint64_t parentContext, uint64_t parentId, bool root) {
        double alpha = 1;
        Matrix world = parentWorld;
        if (!root) {
            if (!n.visible || !(n.alpha > 0)) return {};
            Matrix local = n.localMatrix();
            if (!usable(local)) return {};
            alpha = std::min(n.alpha, 1.0);
            world = local.then(parentWorld);
            if (!usable(world)) return {};  // as drawing finds it (placeable)
        }
        auto c = dynamic_cast<const Container*>(&n);
        bool group = alpha < 1 && c && !c->children().empty();
        PixelRect layer;  // an alpha group's layer box, as paintNode clips it
        if (group)
            if (auto b = paintBounds(n); b && !b->isEmpty()) layer = layerBox(world, *b);
        uint64_t context = mix(mix(parentContext, alpha), uint64_t(group));
        if (const auto& clip = n.clipRect)
            context = mix(mix(mix(mix(context, clip->x), clip->y), clip->width), clip->height);
        if (const NodePtr& mask = n.mask()) context = maskKey(*mask, mix(context, maskPlacement(n, *mask)));

        std::optional<Rect> bounds = render_detail::ownPaintBounds(n);
        PixelRect self = bounds && !bounds->isEmpty() ? deviceBox(world, *bounds) : PixelRect{};
        std::optional<uint64_t> content = contentKey(n);

        auto [it, fresh] = records.try_emplace(&n);
        Record& r = it->second;
        if (!fresh && r.node.expired()) {  // another node, now at the same address
            addDamage(r.self);
            r = Record{};
            fresh = true;
        }
        if (fresh) {
            r.node = n.weak_from_this();
            r.id = ++lastId;
        }
        // Drawn in another container than last frame (removed and added elsewhere between two
        // frames): it stands elsewhere in the drawing order, whatever its place on the screen,
        // so its subtree's old and new boxes change.
        const bool moved = !fresh && r.parent != parentId;
        r.parent = parentId;
        // A layer with another box cuts what it holds elsewhere: all of it is drawn again.
        const bool relaid = !fresh && !(r.layer == layer);
        r.layer = layer;
        bool changed = fresh || !content || !r.fixedContent || r.content != content.value_or(0) ||
                       r.context != context || !sameMatrix(r.world, world) || !(r.self == self);
        if (changed) {
            if (!fresh) addDamage(r.self);
            addDamage(self);
            const Cut cut = cutOf(n, world);
            r.uncut = cut == Cut::RowsOnly ? self : PixelRect{};
            r.whole = cut == Cut::Never ? self : PixelRect{};
            // A clip along an outline (a mask, a rotated clip rectangle) is cut by any side of
            // an area into a shape of its own, rasterised apart from the whole one: it is
            // drawn whole.
            if (const auto& clip = n.clipRect)
                if (!axisAligned(world)) r.whole = unite(r.whole, deviceBox(world, *clip));
            if (const NodePtr& mask = n.mask())
                if (auto b = mask->contentBoundsIn(maskPlacement(n, *mask).then(world)))
                    r.whole = unite(r.whole, deviceBox(Matrix{}, *b));
            r.world = world;
            r.content = content.value_or(0);
            r.fixedContent = content.has_value();
            r.context = context;
            r.self = self;
        }
        r.seen = frame;
        if (!r.whole.empty()) wholes.push_back(r.whole);

        PixelRect subtree = self;
        if (c && !c->children().empty()) {
            // Records stay where they are while the walk below adds others.
            const auto masks = masksAmong(*c);
            std::vector<const Node*> now;
            now.reserve(c->children().size());
            for (const NodePtr& ch : c->children()) {
                if (!masks.empty() && isUsedAsMask(ch.get(), masks)) continue;
                now.push_back(ch.get());
                subtree = unite(subtree, walk(*ch, world, context, r.id, false));
            }
            if (moved || relaid || !sameOrder(r.order, now)) {
                // Children drawn in another order: all of them may look different.
                addDamage(r.subtree);
                addDamage(subtree);
            }
            if (r.order != now) r.order = std::move(now);
        } else {
            if (moved) {
                addDamage(r.subtree);
                addDamage(subtree);
            }
            if (!r.order.empty()) r.order.clear();
        }
        r.subtree = subtree;
        return subtree;
    }

    // Draws whole every box that must be (Record::whole) and that a changed area reaches: it
    // joins the changed areas, which may then reach others.
    void takeInWholes() {
        for (bool grew = true; grew;) {
            grew = false;
            for (const PixelRect& box : wholes) {
                const PixelRect w = intersect(box, screen);
                if (w.empty()) continue;
                bool reached = false, held = false;
                for (const PixelRect& d : damage) {
                    reached = reached || overlaps(d, w);
                    held = held || contains(d, w);
                }
                if (reached && !held) {
                    addDamage(w);
                    grew = true;
                }
            }
        }
    }

    // The changed areas as they are drawn: each takes in the boxes that must be drawn whole,
    // and one whose columns kept whole (drawnWidth) span most of the screen becomes its
    // whole-width band, which may then reach other boxes.
    void settleAreas() {
        for (bool again = true; again;) {
            takeInWholes();
            again = false;
            for (size_t i = 0; i < damage.size() && !again; ++i) {
                const PixelRect d = damage[i];
                if (d.w == screen.w || drawnWidth(d).w * 4 < screen.w * 3) continue;
                damage.erase(damage.begin() + long(i));
                addDamage({screen.x, d.y, screen.w, d.h});
                again = true;
            }
        }
    }

    // Forgets nodes not drawn this frame; what they drew changes.
    void sweep() {
        for (auto it = records.begin(); it != records.end();) {
            if (it->second.seen != frame) {
                addDamage(it->second.self);
                it = records.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

// Draws the subtrees that reach into one changed area.
class AreaCull : public PaintCull {
public:
    AreaCull(const FrameRenderer::State& s, const PixelRect& area) : s_(s), area_(area) {}
    bool skips(const Node& n) const override {
        auto it = s_.records.find(&n);
        return it != s_.records.end() && !overlaps(it->second.subtree, area_);
    }

private:
    const FrameRenderer::State& s_;
    PixelRect area_;
};

}  // namespace

namespace render_detail {

std::optional<Rect> ownPaintBounds(const Node& n) {
    std::optional<Rect> bounds = n.selfBounds();
    if (auto t = dynamic_cast<const TextNode*>(&n))
        if (auto ink = textPaintBounds(*t)) bounds = bounds ? bounds->united(*ink) : *ink;
    return bounds;
}

bool drawsItsOwn(const Node& n) {
    DrawFn f = drawFnOf(n);
    return f != kNodeDraw && f != kTextDraw && f != kBitmapDraw;
}

std::optional<uint64_t> ownDrawingKey(const Node& n) { return contentKey(n); }

std::vector<const Node*> masksAmong(const Container& c) {
    std::vector<const Node*> masks;
    if (c.mask()) masks.push_back(c.mask().get());
    for (const NodePtr& ch : c.children())
        if (ch->mask()) masks.push_back(ch->mask().get());
    return masks;
}

void appendMaskPath(cairo_t* cr, const Node& n, const Matrix& m) {
    if (!placeable(cr, m)) return;
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(m);
    cairo_transform(cr, &cm);
    n.graphics.appendFillPath(cr);
    cairo_restore(cr);  // the path stays, in device space
    if (auto c = dynamic_cast<const Container*>(&n))
        for (const NodePtr& ch : c->children()) appendMaskPath(cr, *ch, ch->localMatrix().then(m));
}

}  // namespace render_detail

Matrix maskPlacement(const Node& masked, const Node& mask) {
    if (!mask.parent()) return mask.localMatrix();
    return chainToTop(mask).then(chainToTop(masked).inverted());
}

void renderNode(cairo_t* cr, const Node& node, bool applyOwnTransform) {
    TreeDrawing drawing;
    paintNode(cr, node, applyOwnTransform, nullptr);
}

// BitmapData::draw: drawing a node into an image is the renderer's, so that the images
// themselves (bitmap.cpp) know nothing of drawing nodes.
void BitmapData::draw(const Node& node, const Matrix& m) {
    if (width_ == 0 || height_ == 0 || !render_detail::usable(m)) return;
    cairo_t* cr = cairo_create(surface_);
    cairo_matrix_t cm = render_detail::toCairo(m);
    cairo_set_matrix(cr, &cm);
    renderNode(cr, node, false);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    changed();
}

std::shared_ptr<BitmapData> renderStage(const Node& stage, int width, int height, uint32_t background) {
    auto img = std::make_shared<BitmapData>(width, height, (background >> 24) != 0xFF, background);
    if (img->width() == 0 || img->height() == 0) return img;
    markDrawnInto(img->surface());
    cairo_t* cr = cairo_create(img->surface());
    renderNode(cr, stage, false);
    cairo_destroy(cr);
    cairo_surface_flush(img->surface());
    return img;
}

FrameRenderer::FrameRenderer(int width, int height, uint32_t background)
    : state_(std::make_unique<State>()),
      image_(std::make_shared<BitmapData>(width, height, (background >> 24) != 0xFF, background)),
      background_(background) {
    warmUpText();
}

FrameRenderer::~FrameRenderer() = default;

int FrameRenderer::width() const { return image_->width(); }
int FrameRenderer::height() const { return image_->height(); }

void FrameRenderer::setFullRedraw(bool on) {
    fullRedraw_ = on;
    state_->records.clear();
    state_->drawn = false;
}

const std::vector<PixelRect>& FrameRenderer::render(const Node& stage) {
    changed_.clear();
    if (image_->width() == 0 || image_->height() == 0) return changed_;
    const PixelRect screen{0, 0, image_->width(), image_->height()};
    if (fullRedraw_) {
        image_->fillRect(image_->rect(), background_);
        cairo_t* cr = cairo_create(image_->surface());
        renderNode(cr, stage, false);
        cairo_destroy(cr);
        cairo_surface_flush(image_->surface());
        image_->changed();
        changed_.push_back(screen);
        return changed_;
    }

    TreeDrawing drawing;
    State& s = *state_;
    s.screen = screen;
    s.damage.clear();
    s.wholes.clear();
    ++s.frame;
    s.walk(stage, Matrix{}, 0, 0, true);
    s.sweep();
    if (!s.drawn) {
        s.damage.assign(1, screen);
        s.drawn = true;
    }
    s.settleAreas();
    if (s.damage.empty()) return changed_;

    std::sort(s.damage.begin(), s.damage.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    cairo_surface_t* surface = image_->surface();
    cairo_t* cr = cairo_create(surface);
    for (const PixelRect& area : s.damage) {
        // Drawn across the columns that keep what reaches into it whole; what that adds beside
        // it is put back afterwards (an area where that is most of the width has become its
        // whole-width band).
        const PixelRect wide = s.drawnWidth(area);
        const bool sides = !(wide == area);
        cairo_surface_flush(surface);
        if (sides) s.copySides(surface, wide, area, false);
        image_->fillRect(Rect{double(wide.x), double(wide.y), double(wide.w), double(wide.h)}, background_);
        cairo_save(cr);
        cairo_rectangle(cr, wide.x, wide.y, wide.w, wide.h);
        cairo_clip(cr);
        cairo_new_path(cr);
        AreaCull cull(s, area);
        paintNode(cr, stage, false, &cull);
        cairo_restore(cr);
        if (sides) {
            cairo_surface_flush(surface);
            s.copySides(surface, wide, area, true);
            cairo_surface_mark_dirty_rectangle(surface, wide.x, wide.y, wide.w, wide.h);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(image_->surface());
    image_->changed();
    changed_ = s.damage;
    return changed_;
}

}  // namespace rt
