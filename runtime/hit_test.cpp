/*
 * Finds whether drawn content lies under a stage point by walking the display tree from front to
 * back. enter rejects a node by visibility, transform, clip rectangle and mask, then hands the
 * point in the node's own space to within, which tries the children through enter before the
 * node's own shapes. The Mode passed down decides whether the pointer input switches count.
 * clippedAt is a separate walk that looks only at clip rectangles from the outermost node inwards.
 */
#include "runtime/hit_test.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/node.h"
#include "runtime/render_internal.h"
#include "runtime/renderer.h"

namespace rt {

namespace {

using render_detail::appendMaskPath;
using render_detail::isUsedAsMask;
using render_detail::masksAmong;
using render_detail::usable;

// Shape asks only whether content covers the point; Pointer also obeys mouseEnabled and
// mouseChildren.
enum class Mode { Shape, Pointer };

// One context per thread, used for path geometry and never for painting. cairo_create takes its
// own reference to the surface, so dropping ours here leaves it alive.
cairo_t* scratch() {
    static thread_local cairo_t* cr = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        return c;
    }();
    return cr;
}

// cairo_in_fill ignores the surface size, so a 1x1 surface serves for masks of any extent. The
// path is cleared before and after because the context is shared between calls.
bool maskCovers(const Node& mask, Point inMaskSpace) {
    if (!std::isfinite(inMaskSpace.x) || !std::isfinite(inMaskSpace.y)) return false;
    cairo_t* cr = scratch();
    cairo_new_path(cr);
    appendMaskPath(cr, mask, {});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    bool in = cairo_in_fill(cr, inMaskSpace.x, inMaskSpace.y);
    cairo_new_path(cr);
    return in;
}

const Node* enter(const Node& n, const Matrix& parentToStage, Point p, Mode mode);

// The children (topmost first), then the node's own shapes. `m` is the node's transform to
// the stage and `local` the point in its space.
const Node* within(const Node& n, const Matrix& m, Point local, Point p, Mode mode) {
    if (auto* c = dynamic_cast<const Container*>(&n)) {
        const auto& kids = c->children();
        const auto masks = masksAmong(*c);
        for (size_t i = kids.size(); i-- > 0;) {
            const Node& k = *kids[i];
            if (isUsedAsMask(&k, masks)) continue;
            // In Shape mode only null or not null matters to the callers, so the container answers
            // for its child; Pointer mode passes the innermost target up.
            if (const Node* t = enter(k, m, p, mode)) return mode == Mode::Shape ? &n : t;
        }
    }
    // Checked after the children, so a container with mouseEnabled off can still yield a child as
    // target.
    if ((mode == Mode::Shape || n.mouseEnabled) && n.hitSelf(local)) return &n;
    return nullptr;
}

const Node* enter(const Node& n, const Matrix& parentToStage, Point p, Mode mode) {
    if (!n.visible) return nullptr;
    const Matrix own = n.localMatrix();
    if (!usable(own)) return nullptr;
    const Matrix m = own.then(parentToStage);
    if (!usable(m)) return nullptr;
    const Point local = m.inverted().apply(p);
    if (n.clippedOut(local)) return nullptr;  // its clip rectangle cuts the point away
    if (const NodePtr& mask = n.mask()) {
        if (!maskCovers(*mask, maskPlacement(n, *mask).inverted().apply(local))) return nullptr;
    }
    if (mode == Mode::Pointer) {
        auto* c = dynamic_cast<const Container*>(&n);
        // The content is searched in Shape mode, so a child with mouseEnabled off still makes this
        // container the target.
        if (c && !c->mouseChildren) return n.mouseEnabled && within(n, m, local, p, Mode::Shape) ? &n : nullptr;
    }
    return within(n, m, local, p, mode);
}

Matrix toStage(const Node* n) { return n ? n->concatenatedMatrix() : Matrix{}; }

}  // namespace

bool clippedAt(const Node& n, Point stagePt) {
    std::vector<const Node*> chain;
    for (const Node* p = &n; p; p = p->parent()) chain.push_back(p);
    Matrix m;
    // From the outermost node down, so that m is complete for each node when its own clip is
    // tested.
    for (size_t i = chain.size(); i-- > 0;) {
        const Node& k = *chain[i];
        m = k.localMatrix().then(m);
        if (k.clipRect && usable(m) && k.clippedOut(m.inverted().apply(stagePt))) return true;
    }
    return false;
}

bool hitsShape(const Node& n, Point stagePt) {
    if (n.parent() && clippedAt(*n.parent(), stagePt)) return false;
    return enter(n, toStage(n.parent()), stagePt, Mode::Shape) != nullptr;
}

Node* pointerTargetAt(const Stage& stage, Point stagePt) {
    const Matrix m = stage.localMatrix();
    if (!usable(m)) return nullptr;
    const Node* t = within(stage, m, m.inverted().apply(stagePt), stagePt, Mode::Pointer);
    return t == &stage ? nullptr : const_cast<Node*>(t);
}

// Node's own hit test is this one, so that the nodes (node.cpp) need nothing of it.
bool Node::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (shapeFlag) return hitsShape(*this, {sx, sy});
    // What a clip rectangle hides from view cannot be hit either.
    if (clippedAt(*this, {sx, sy})) return false;
    auto b = contentBoundsIn(concatenatedMatrix());
    return b && b->contains({sx, sy});
}

}  // namespace rt
