#include "runtime/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/graphics.h"
#include "runtime/node.h"
#include "runtime/render_internal.h"

namespace rt {

namespace {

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

// Adds the filled outlines of a mask subtree (visible or not), under a transform into the
// current user space.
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

bool isUsedAsMask(const Node* n, const std::vector<const Node*>& masks) {
    return std::find(masks.begin(), masks.end(), n) != masks.end();
}

void drawContent(cairo_t* cr, const Node& node) {
    node.drawSelf(cr);
    auto c = dynamic_cast<const Container*>(&node);
    if (!c || c->children().empty()) return;
    // A node that serves as a mask of its container or of a sibling shapes them; it is not
    // drawn itself.
    std::vector<const Node*> masks;
    if (node.mask()) masks.push_back(node.mask().get());
    for (const NodePtr& ch : c->children())
        if (ch->mask()) masks.push_back(ch->mask().get());
    for (const NodePtr& ch : c->children()) {
        if (!masks.empty() && isUsedAsMask(ch.get(), masks)) continue;
        renderNode(cr, *ch, true);
    }
}

}  // namespace

Matrix maskPlacement(const Node& masked, const Node& mask) {
    if (!mask.parent()) return mask.localMatrix();
    return chainToTop(mask).then(chainToTop(masked).inverted());
}

void renderNode(cairo_t* cr, const Node& node, bool applyOwnTransform) {
    double alpha = 1;
    if (applyOwnTransform) {
        if (!node.visible || !(node.alpha > 0)) return;
        alpha = std::min(node.alpha, 1.0);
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
    if (const NodePtr& mask = node.mask()) {
        cairo_new_path(cr);
        appendMaskPath(cr, *mask, maskPlacement(node, *mask));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);  // an empty mask shows nothing
    }
    auto c = dynamic_cast<const Container*>(&node);
    if (alpha < 1 && c && !c->children().empty()) {
        // One layer for the whole subtree, so that overlapping children are not doubled.
        auto b = paintBounds(node);
        if (b && !b->isEmpty()) {
            clipToDeviceBox(cr, *b);
            cairo_push_group(cr);
            drawContent(cr, node);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    } else if (alpha < 1) {
        PaintAlphaScope scope(alpha);
        drawContent(cr, node);
    } else {
        drawContent(cr, node);
    }
    cairo_restore(cr);
}

std::shared_ptr<BitmapData> renderStage(const Node& stage, int width, int height, uint32_t background) {
    auto img = std::make_shared<BitmapData>(width, height, (background >> 24) != 0xFF, background);
    if (img->width() == 0 || img->height() == 0) return img;
    cairo_t* cr = cairo_create(img->surface());
    renderNode(cr, stage, false);
    cairo_destroy(cr);
    cairo_surface_flush(img->surface());
    return img;
}

struct FrameRenderer::State {};

FrameRenderer::FrameRenderer(int width, int height, uint32_t background)
    : image_(std::make_shared<BitmapData>(width, height, (background >> 24) != 0xFF, background)),
      background_(background) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::setFullRedraw(bool on) { fullRedraw_ = on; }

const std::vector<PixelRect>& FrameRenderer::render(const Node& stage) {
    changed_.clear();
    if (image_->width() == 0 || image_->height() == 0) return changed_;
    image_->fillRect(image_->rect(), background_);
    cairo_t* cr = cairo_create(image_->surface());
    renderNode(cr, stage, false);
    cairo_destroy(cr);
    cairo_surface_flush(image_->surface());
    changed_.push_back({0, 0, image_->width(), image_->height()});
    return changed_;
}

}  // namespace rt
