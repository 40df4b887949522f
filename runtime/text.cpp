// Text labels (Pango) and bitmap nodes: their drawing, bounds and hit areas.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

#include "runtime/bitmap.h"
#include "runtime/node.h"
#include "runtime/render_internal.h"
#include "runtime/renderer.h"

namespace rt {

namespace {

constexpr double kMaxFontSize = 2000;  // pixels; larger sizes are drawn at this size
// Font sizes are rounded to this step (pixels) before they reach the font description and the
// layout's key: every distinct size costs Pango and Cairo a font set-up kept for the whole
// run, so sizes that differ by less than the step (a tween, a computed fit) share one.
constexpr double kFontSizeStep = 1.0 / 8;
constexpr size_t kMaxCachedLayouts = 2048;
// Text images (the cache's total cap is in render_internal.h): a label whose image would be
// larger than kMaxTextImagePixels, or that is drawn scaled beyond kMaxTextImageScale, is
// drawn directly instead.
using render_detail::kMaxCachedTextPixels;
constexpr long kMaxTextImagePixels = 1L << 21;
constexpr double kMaxTextImageScale = 64;
constexpr double kMaxTextImageOffset = 1e7;  // device pixels
constexpr int kTextImageMargin = 1;          // device pixels of room around the paint bounds

// A laid-out text: where the layout is drawn from (`origin`, in the node's space) and its
// extents there.
struct Layout {
    PangoLayout* layout = nullptr;
    Point origin;
    Rect logical, ink;
    const std::string* key = nullptr;  // what the layout was made from (its cache key)
};

Rect paintBounds(const Layout& l) { return l.ink.isEmpty() ? l.logical : l.logical.united(l.ink); }

void setSourceColor(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// The layout drawn in the current user space, in a colour at an alpha: how text is rasterised.
void showLayout(cairo_t* cr, const Layout& l, uint32_t color, double alpha) {
    cairo_save(cr);
    setSourceColor(cr, color, alpha);
    cairo_move_to(cr, l.origin.x, l.origin.y);
    pango_cairo_show_layout(cr, l.layout);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// One Pango context with fixed settings (resolution, no hinting, no rounding of glyph
// positions, a fixed language), so that measuring gives the same numbers every run and the
// drawn text matches its measured extents under any transform. Layouts are cached by their
// inputs; the cache is dropped as a whole when it grows too large.
class TextEngine {
public:
    TextEngine() {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        ctx_ = pango_font_map_create_context(map);
        pango_cairo_context_set_resolution(ctx_, 96);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(ctx_, opts);
        cairo_font_options_destroy(opts);
        pango_context_set_round_glyph_positions(ctx_, FALSE);
        pango_context_set_language(ctx_, pango_language_from_string("en"));
        pango_context_set_base_dir(ctx_, PANGO_DIRECTION_LTR);
    }
    ~TextEngine() {
        clear();
        g_object_unref(ctx_);
    }
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    const Layout* get(const TextNode& t) {
        double size = t.fontSize;
        if (!(size > 0) || t.text.empty()) return nullptr;
        size = std::max(kFontSizeStep, std::round(std::min(size, kMaxFontSize) / kFontSizeStep) * kFontSizeStep);
        double wrap = std::isfinite(t.wrapWidth) && t.wrapWidth > 0 ? std::min(t.wrapWidth, 1e6) : 0;

        char head[96];
        double spacing = std::isfinite(t.letterSpacing) ? std::clamp(t.letterSpacing, -kMaxFontSize, kMaxFontSize) : 0;
        double leading = std::isfinite(t.leading) ? std::clamp(t.leading, -kMaxFontSize, kMaxFontSize) : 0;
        std::snprintf(head, sizeof head, "%.4f|%d|%.4f|%d|%.3f|%.3f|", size, int(t.bold), wrap, int(t.align), spacing,
                      leading);
        std::string key = head;
        key += t.fontFamily;
        key += '\x1f';
        key += t.text;
        if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
        if (cache_.size() >= kMaxCachedLayouts) clear();

        Layout out;
        out.layout = pango_layout_new(ctx_);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, t.fontFamily.c_str());
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_font_description_set_weight(desc, t.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(out.layout, desc);
        pango_font_description_free(desc);
        if (wrap > 0) {
            pango_layout_set_width(out.layout, int(wrap * PANGO_SCALE));
            pango_layout_set_wrap(out.layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_alignment(out.layout, t.align == TextNode::Align::Center  ? PANGO_ALIGN_CENTER
                                               : t.align == TextNode::Align::Right ? PANGO_ALIGN_RIGHT
                                                                                   : PANGO_ALIGN_LEFT);
        if (leading != 0) pango_layout_set_spacing(out.layout, int(leading * PANGO_SCALE));
        if (spacing != 0) {
            PangoAttrList* attrs = pango_attr_list_new();
            pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(spacing * PANGO_SCALE)));
            pango_layout_set_attributes(out.layout, attrs);
            pango_attr_list_unref(attrs);
        }
        // Broken UTF-8 shows as replacement characters rather than being refused.
        gchar* valid = g_utf8_make_valid(t.text.data(), gssize(t.text.size()));
        pango_layout_set_text(out.layout, valid, -1);
        g_free(valid);

        PangoRectangle ink, logical;
        pango_layout_get_extents(out.layout, &ink, &logical);
        auto toRect = [](const PangoRectangle& r) {
            return Rect{double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.width) / PANGO_SCALE,
                        double(r.height) / PANGO_SCALE};
        };
        out.ink = toRect(ink);
        out.logical = toRect(logical);
        if (wrap == 0) {
            // Without a wrap width the layout is as wide as its longest line and Pango aligns
            // the lines within it; the node's origin is then the centre (or the right end) of
            // that width.
            double anchor = t.align == TextNode::Align::Center  ? out.logical.x + out.logical.width / 2
                            : t.align == TextNode::Align::Right ? out.logical.x + out.logical.width
                                                                : 0;
            out.origin = {-anchor, 0};
            out.ink.x -= anchor;
            out.logical.x -= anchor;
        }
        auto it = cache_.emplace(std::move(key), out).first;
        it->second.key = &it->first;
        return &it->second;
    }

private:
    void clear() {
        for (auto& [k, l] : cache_) g_object_unref(l.layout);
        cache_.clear();
    }
    PangoContext* ctx_;
    std::unordered_map<std::string, Layout> cache_;
};

// Kept for the whole run: fonts and layouts stay reachable, and nothing is torn down while
// Pango's own caches may still refer to them at exit. Text is laid out on the main thread.
TextEngine& engine() {
    static TextEngine* e = new TextEngine;
    return *e;
}

// Images of drawn text, so that a label is rasterised once and then copied while it stays the
// same. An image is the glyphs' coverage (A8), made at the device scale the label is drawn
// at: it is keyed by the layout (text and style), the linear part of the transform to the
// device and the fractional part of its translation, so its glyphs land on the same
// subpixels as a direct draw; it is painted at the whole-pixel part of the translation, under
// the current clip, in the label's colour and alpha (so neither is part of the key). Every
// drawing of a label goes through here (frames drawn in parts or whole, offscreen draws), so
// they all paint the same pixels. Against a direct draw, a pixel may differ by one unit per
// channel. Transforms that cannot be inverted or scale too far, and images larger than
// kMaxTextImagePixels, are drawn directly. The least recently used images are dropped first
// once the total passes kMaxCachedTextPixels. Text is drawn on the main thread only.
class TextImages {
public:
    ~TextImages() { clear(); }

    // Paints the layout from its image; false where it must be drawn directly.
    bool draw(cairo_t* cr, const Layout& l, uint32_t color, double alpha) {
        if (!enabled_ || !l.key) return false;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double det = m.xx * m.yy - m.xy * m.yx;
        if (!(std::isfinite(det) && det != 0) || !(std::abs(m.x0) < kMaxTextImageOffset) ||
            !(std::abs(m.y0) < kMaxTextImageOffset))
            return false;
        for (double v : {m.xx, m.yx, m.xy, m.yy})
            if (!(std::abs(v) <= kMaxTextImageScale)) return false;
        const double wholeX = std::floor(m.x0), wholeY = std::floor(m.y0);
        cairo_matrix_t local = m;
        local.x0 -= wholeX;
        local.y0 -= wholeY;

        std::string key = *l.key;
        key += '\x1e';
        const double parts[] = {local.xx, local.yx, local.xy, local.yy, local.x0, local.y0};
        key.append(reinterpret_cast<const char*>(parts), sizeof parts);

        const Entry* e = nullptr;
        if (auto it = index_.find(key); it != index_.end()) {
            order_.splice(order_.begin(), order_, it->second);
            e = &*it->second;
            ++hits_;
        } else {
            e = make(std::move(key), l, local);
            if (!e) return false;
            ++misses_;
        }
        if (!e->surface) return true;  // nothing to paint
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        setSourceColor(cr, color, alpha);
        cairo_mask_surface(cr, e->surface, wholeX + e->x, wholeY + e->y);
        cairo_restore(cr);
        return true;
    }

    void setEnabled(bool on) { enabled_ = on; }
    render_detail::TextImageStats stats() const { return {long(order_.size()), pixels_, hits_, misses_}; }

private:
    struct Entry {
        std::string key;
        cairo_surface_t* surface = nullptr;  // the glyphs' coverage; null when they touch nothing
        int x = 0, y = 0, w = 0, h = 0;      // the image's place, from the whole-pixel origin
        long cost = 1;                       // what it holds in bytes: its pixels and its key
    };
    // What an entry holds beside its pixels: its key twice (the entry's and the index's) and
    // the list and index nodes. A label without ink has no image but still its key: a long
    // blank label costs what its text does.
    static long entryCost(long pixels, const std::string& key) { return pixels + 2 * long(key.size()) + 128; }

    const Entry* make(std::string key, const Layout& l, const cairo_matrix_t& m) {
        const Rect b = l.ink;  // all the glyphs touch; the margin holds their antialiasing
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (double cx : {b.x, b.x + b.width})
            for (double cy : {b.y, b.y + b.height}) {
                double dx = cx, dy = cy;
                cairo_matrix_transform_point(&m, &dx, &dy);
                x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
            }
        if (!(x1 - x0 < 1e6 && y1 - y0 < 1e6)) return nullptr;
        Entry e;
        e.key = std::move(key);
        e.x = int(std::floor(x0)) - kTextImageMargin;
        e.y = int(std::floor(y0)) - kTextImageMargin;
        e.w = int(std::ceil(x1)) + kTextImageMargin - e.x;
        e.h = int(std::ceil(y1)) + kTextImageMargin - e.y;
        const long area = long(e.w) * long(e.h);
        if (area > kMaxTextImagePixels) return nullptr;
        if (!b.isEmpty() && e.w > 0 && e.h > 0) {
            e.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, e.w, e.h);
            if (cairo_surface_status(e.surface) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(e.surface);
                return nullptr;
            }
            cairo_t* c = cairo_create(e.surface);
            cairo_matrix_t at = m;
            at.x0 -= e.x;
            at.y0 -= e.y;
            cairo_set_matrix(c, &at);
            showLayout(c, l, 0, 1);
            cairo_destroy(c);
            cairo_surface_flush(e.surface);
        }
        e.cost = entryCost(e.surface ? area : 0, e.key);
        while (!order_.empty() && pixels_ + e.cost > kMaxCachedTextPixels) drop(std::prev(order_.end()));
        pixels_ += e.cost;
        order_.push_front(std::move(e));
        index_.emplace(order_.front().key, order_.begin());
        return &order_.front();
    }

    void drop(std::list<Entry>::iterator it) {
        pixels_ -= it->cost;
        if (it->surface) cairo_surface_destroy(it->surface);
        index_.erase(it->key);
        order_.erase(it);
    }
    void clear() {
        while (!order_.empty()) drop(order_.begin());
    }

    bool enabled_ = true;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    long pixels_ = 0;
    uint64_t hits_ = 0, misses_ = 0;
};

TextImages& images() {
    static TextImages* t = new TextImages;
    return *t;
}

}  // namespace

namespace render_detail {
std::optional<Rect> textPaintBounds(const TextNode& t) {
    const Layout* l = engine().get(t);
    if (!l) return std::nullopt;
    return paintBounds(*l);
}
void setTextImagesEnabled(bool on) { images().setEnabled(on); }
TextImageStats textImageStats() { return images().stats(); }
}  // namespace render_detail

void warmUpText() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The font files a label loads: the Latin face, regular and bold, and the Chinese one.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
        cairo_t* cr = cairo_create(surface);
        for (const char* text : {"Sushi 123", "\u5bff\u53f8"}) {
            for (bool bold : {false, true}) {
                auto label = make<TextNode>();
                label->text = text;
                label->bold = bold;
                renderNode(cr, *label);
            }
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    });
}

void warmUpText(const Node& subtree) {
    if (auto* text = dynamic_cast<const TextNode*>(&subtree)) engine().get(*text);
    if (auto* container = dynamic_cast<const Container*>(&subtree))
        for (const NodePtr& child : container->children()) warmUpText(*child);
}

void TextNode::drawSelf(cairo_t* cr) const {
    graphics.render(cr);
    const Layout* l = engine().get(*this);
    if (!l) return;
    if (!images().draw(cr, *l, color, paintAlpha())) showLayout(cr, *l, color, paintAlpha());
}

std::optional<Rect> TextNode::selfBounds() const {
    std::optional<Rect> out = graphics.bounds();
    if (const Layout* l = engine().get(*this)) out = out ? out->united(l->logical) : l->logical;
    return out;
}

bool TextNode::hitSelf(Point local) const {
    if (graphics.hit(local)) return true;
    const Layout* l = engine().get(*this);
    return l && l->logical.contains(local);
}

void BitmapNode::drawSelf(cairo_t* cr) const {
    graphics.render(cr);
    if (!data || data->width() == 0 || data->height() == 0) return;
    cairo_surface_t* src = data->surface();
    cairo_surface_t* copy = nullptr;
    if (cairo_get_group_target(cr) == src) {
        // Drawing an image into itself: read from a snapshot.
        copy =
            cairo_surface_create_similar_image(src, cairo_image_surface_get_format(src), data->width(), data->height());
        cairo_t* c = cairo_create(copy);
        cairo_set_source_surface(c, src, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        src = copy;
    }
    if (!paintResampled(cr, src)) {
        cairo_save(cr);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_t* pat = cairo_get_source(cr);
        cairo_pattern_set_filter(pat, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, data->width(), data->height());
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, paintAlpha());
        cairo_restore(cr);
    }
    if (copy) cairo_surface_destroy(copy);
}

// Cairo resamples an image under a transform from where the surface drawn into starts (a
// layer, a part of a frame), in fixed-point steps: the same image comes out a unit off
// elsewhere. So an image under any transform other than a move by whole pixels is first
// resampled into an image of its own that starts at a whole pixel of the surface the frame
// is drawn on (the same for a part of a frame, a layer and the whole frame), and that image
// is composited at whole pixels. False when the transform is such a move (drawn directly),
// or the resampled image would be too large (then too).
bool BitmapNode::paintResampled(cairo_t* cr, cairo_surface_t* src) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0))
        return false;
    const double w = data->width(), h = data->height();
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double cx : {0.0, w})
        for (double cy : {0.0, h}) {
            double dx = cx, dy = cy;
            cairo_matrix_transform_point(&m, &dx, &dy);
            x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
        }
    // Within the surface the frame is drawn on (a layer's own surface is only part of it).
    cairo_surface_t* base = cairo_get_target(cr);
    if (cairo_surface_get_type(base) == CAIRO_SURFACE_TYPE_IMAGE) {
        x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0);
        x1 = std::min(x1, double(cairo_image_surface_get_width(base)));
        y1 = std::min(y1, double(cairo_image_surface_get_height(base)));
    }
    if (!(x1 > x0) || !(y1 > y0)) return true;  // nothing of it on the surface
    const double left = std::floor(x0), top = std::floor(y0);
    const double right = std::ceil(x1), bottom = std::ceil(y1);
    if ((right - left) * (bottom - top) > double(kMaxResampledPixels)) return false;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(right - left), int(bottom - top));
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return false;
    }
    cairo_t* c = cairo_create(img);
    cairo_matrix_t at = m;
    at.x0 -= left;
    at.y0 -= top;
    cairo_set_matrix(c, &at);
    cairo_set_source_surface(c, src, 0, 0);
    cairo_pattern_t* pat = cairo_get_source(c);
    cairo_pattern_set_filter(pat, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_rectangle(c, 0, 0, w, h);
    cairo_clip(c);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(img);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, img, left, top);
    cairo_paint_with_alpha(cr, paintAlpha());
    cairo_restore(cr);
    cairo_surface_destroy(img);
    return true;
}

std::optional<Rect> BitmapNode::selfBounds() const {
    std::optional<Rect> out = graphics.bounds();
    if (data && data->width() > 0 && data->height() > 0) out = out ? out->united(data->rect()) : data->rect();
    return out;
}

bool BitmapNode::hitSelf(Point local) const {
    if (data && data->width() > 0 && data->height() > 0 && data->rect().contains(local)) return true;
    return graphics.hit(local);
}

}  // namespace rt
