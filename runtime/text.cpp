// Text labels (Pango) and bitmap nodes: their drawing, bounds and hit areas.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
constexpr size_t kMaxCachedLayouts = 2048;

// A laid-out text: where the layout is drawn from (`origin`, in the node's space) and its
// extents there.
struct Layout {
    PangoLayout* layout = nullptr;
    Point origin;
    Rect logical, ink;
};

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
        size = std::min(size, kMaxFontSize);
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
        return &cache_.emplace(std::move(key), out).first->second;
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

}  // namespace

namespace render_detail {
std::optional<Rect> textPaintBounds(const TextNode& t) {
    const Layout* l = engine().get(t);
    if (!l) return std::nullopt;
    if (l->ink.isEmpty()) return l->logical;
    return l->logical.united(l->ink);
}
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
    cairo_save(cr);
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          paintAlpha());
    cairo_move_to(cr, l->origin.x, l->origin.y);
    pango_cairo_show_layout(cr, l->layout);
    cairo_new_path(cr);
    cairo_restore(cr);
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
        copy = cairo_surface_create_similar_image(src, cairo_image_surface_get_format(src), data->width(),
                                                  data->height());
        cairo_t* c = cairo_create(copy);
        cairo_set_source_surface(c, src, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        src = copy;
    }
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
    if (copy) cairo_surface_destroy(copy);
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
