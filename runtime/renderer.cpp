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
using render_detail::isUsedAsMask;
using render_detail::masksAmong;
using render_detail::toCairo;
using render_detail::usable;

// The transform from a node's space to its outermost container's space.
Matrix chainToTop(const Node& n) {
    Matrix m = n.localMatrix();
    for (const Node* p = n.parent(); p; p = p->parent()) m = m.then(p->localMatrix());
    return m;
}

// Bounds of what drawing a subtree can touch, in the node's own space (visible parts only).
std::optional<Rect> paintBounds(const Node& n) {
    std::optional<Rect> out = n.selfBounds();
    if (auto t = dynamic_cast<const TextNode*>(&n))
        if (auto ink = render_detail::textPaintBounds(*t)) out = out ? out->united(*ink) : *ink;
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

// Clips to the device-pixel rectangle around a rectangle in user space.
void clipToDeviceBox(cairo_t* cr, const Rect& r) {
    double xs[4] = {r.x, r.right(), r.right(), r.x};
    double ys[4] = {r.y, r.y, r.bottom(), r.bottom()};
    double l = 1e300, t = 1e300, rr = -1e300, b = -1e300;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        l = std::min(l, xs[i]), rr = std::max(rr, xs[i]);
        t = std::min(t, ys[i]), b = std::max(b, ys[i]);
    }
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rr) || !std::isfinite(b)) return;
    l = std::floor(l) - 1, t = std::floor(t) - 1, rr = std::ceil(rr) + 1, b = std::ceil(b) + 1;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, l, t, rr - l, b - t);
    cairo_clip(cr);
    cairo_set_matrix(cr, &saved);
}

// Clips to a clip rectangle in user space: nothing of a subtree shows outside it. Unrotated,
// it is applied at whole device pixels, those whose centre it holds (the points a press
// reaches the subtree at), so that its edges are sharp and drawing a frame in parts cuts
// what it clips the same as drawing it whole.
void clipToRect(cairo_t* cr, const Rect& r) {
    cairo_new_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy == 0 && m.yx == 0) {
        double x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.bottom();
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        // The first and the last pixel edge past a centre inside.
        auto edge = [](double v) { return std::isfinite(v) ? std::clamp(std::ceil(v - 0.5), -1e8, 1e8) : 0.0; };
        double l = edge(std::min(x0, x1)), rr = edge(std::max(x0, x1));
        double t = edge(std::min(y0, y1)), b = edge(std::max(y0, y1));
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, l, t, rr - l, b - t);
        cairo_set_matrix(cr, &m);
    } else {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
}

// ---------------------------------------------------------------- drawing a subtree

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
        if (!usable(m)) {  // scaled to nothing (or broken numbers): nothing to see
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
        auto b = paintBounds(node);
        if (b && !b->isEmpty()) {
            clipToDeviceBox(cr, *b);
            cairo_push_group(cr);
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

// Whether the drawing of a node stays the same where a clip's left or right side cuts it
// (only the cut-off part goes). Cairo rasterises the pixel rows that an outline crosses the
// side in differently from the whole shape (and not only next to the side); glyphs and
// images are composited pixel by pixel, and so are filled rectangles without outline.
bool cutsCleanly(const Node& n, const Matrix& world) {
    DrawFn f = drawFnOf(n);
    if (f != kNodeDraw && f != kTextDraw && f != kBitmapDraw) return false;
    if (!axisAligned(world)) return n.graphics.empty() && f != kBitmapDraw;
    return n.graphics.onlyPlainRects();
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
        Matrix world;
        uint64_t content = 0, context = 0;
        bool fixedContent = true;  // false: drawn by a class whose drawing cannot be told
        PixelRect self, subtree;
        // Pixels that must be drawn whole in width wherever any of them is drawn: the node's
        // own box when a side of a clip cannot cut it cleanly, its mask's and its clip
        // rectangle's. Empty when it can be cut anywhere.
        PixelRect uncut;
        uint64_t seen = 0;
        std::vector<const Node*> order;  // drawn children, in drawing order
    };
    std::unordered_map<const Node*, Record> records;
    uint64_t frame = 0;
    bool drawn = false;  // the image holds the last frame of these records
    PixelRect screen;
    std::vector<PixelRect> damage;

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
    PixelRect walk(const Node& n, const Matrix& parentWorld, uint64_t parentContext, bool root) {
        double alpha = 1;
        Matrix world = parentWorld;
        if (!root) {
            if (!n.visible || !(n.alpha > 0)) return {};
            Matrix local = n.localMatrix();
            if (!usable(local)) return {};
            alpha = std::min(n.alpha, 1.0);
            world = local.then(parentWorld);
        }
        auto c = dynamic_cast<const Container*>(&n);
        bool group = alpha < 1 && c && !c->children().empty();
        uint64_t context = mix(mix(parentContext, alpha), uint64_t(group));
        if (const auto& clip = n.clipRect)
            context = mix(mix(mix(mix(context, clip->x), clip->y), clip->width), clip->height);
        if (const NodePtr& mask = n.mask()) context = maskKey(*mask, mix(context, maskPlacement(n, *mask)));

        std::optional<Rect> bounds = n.selfBounds();
        if (auto t = dynamic_cast<const TextNode*>(&n))
            if (auto ink = render_detail::textPaintBounds(*t)) bounds = bounds ? bounds->united(*ink) : *ink;
        PixelRect self = bounds && !bounds->isEmpty() ? deviceBox(world, *bounds) : PixelRect{};
        std::optional<uint64_t> content = contentKey(n);

        auto [it, fresh] = records.try_emplace(&n);
        Record& r = it->second;
        if (!fresh && r.node.expired()) {  // another node, now at the same address
            addDamage(r.self);
            r = Record{};
            fresh = true;
        }
        if (fresh) r.node = n.weak_from_this();
        bool changed = fresh || !content || !r.fixedContent || r.content != content.value_or(0) ||
                       r.context != context || !sameMatrix(r.world, world) || !(r.self == self);
        if (changed) {
            if (!fresh) addDamage(r.self);
            addDamage(self);
            r.uncut = cutsCleanly(n, world) ? PixelRect{} : self;
            if (const auto& clip = n.clipRect)
                if (!axisAligned(world)) r.uncut = unite(r.uncut, deviceBox(world, *clip));
            if (const NodePtr& mask = n.mask())
                if (auto b = mask->contentBoundsIn(maskPlacement(n, *mask).then(world)))
                    r.uncut = unite(r.uncut, deviceBox(Matrix{}, *b));
            r.world = world;
            r.content = content.value_or(0);
            r.fixedContent = content.has_value();
            r.context = context;
            r.self = self;
        }
        r.seen = frame;

        PixelRect subtree = self;
        if (c && !c->children().empty()) {
            // Records stay where they are while the walk below adds others.
            const auto masks = masksAmong(*c);
            std::vector<const Node*> now;
            now.reserve(c->children().size());
            for (const NodePtr& ch : c->children()) {
                if (!masks.empty() && isUsedAsMask(ch.get(), masks)) continue;
                now.push_back(ch.get());
                subtree = unite(subtree, walk(*ch, world, context, false));
            }
            if (!sameOrder(r.order, now)) {
                // Children drawn in another order: all of them may look different.
                addDamage(r.subtree);
                addDamage(subtree);
            }
            if (r.order != now) r.order = std::move(now);
        } else if (!r.order.empty()) {
            r.order.clear();
        }
        r.subtree = subtree;
        return subtree;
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

std::vector<const Node*> masksAmong(const Container& c) {
    std::vector<const Node*> masks;
    if (c.mask()) masks.push_back(c.mask().get());
    for (const NodePtr& ch : c.children())
        if (ch->mask()) masks.push_back(ch->mask().get());
    return masks;
}

void appendMaskPath(cairo_t* cr, const Node& n, const Matrix& m) {
    if (!usable(m)) return;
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

void renderNode(cairo_t* cr, const Node& node, bool applyOwnTransform) { paintNode(cr, node, applyOwnTransform, nullptr); }

std::shared_ptr<BitmapData> renderStage(const Node& stage, int width, int height, uint32_t background) {
    auto img = std::make_shared<BitmapData>(width, height, (background >> 24) != 0xFF, background);
    if (img->width() == 0 || img->height() == 0) return img;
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

    State& s = *state_;
    s.screen = screen;
    s.damage.clear();
    ++s.frame;
    s.walk(stage, Matrix{}, 0, true);
    s.sweep();
    if (!s.drawn) {
        s.damage.assign(1, screen);
        s.drawn = true;
    }
    if (s.damage.empty()) return changed_;

    std::sort(s.damage.begin(), s.damage.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    cairo_surface_t* surface = image_->surface();
    cairo_t* cr = cairo_create(surface);
    for (PixelRect& area : s.damage) {
        // Drawn across the columns that keep what reaches into it whole; what that adds beside
        // it is put back afterwards, or, when that is most of the width, drawn as well.
        PixelRect wide = s.drawnWidth(area);
        if (wide.w * 4 >= screen.w * 3) wide = area = {screen.x, area.y, screen.w, area.h};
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
