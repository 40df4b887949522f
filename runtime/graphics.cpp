#include "runtime/graphics.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <string>

#include "runtime/runtime.h"

namespace rt {

namespace {

// Coordinates, sizes and line widths beyond this (in a node's own units) are refused: Cairo
// cannot hold them in its fixed-point numbers, spends seconds flattening such curves, or ends
// in an error state.
constexpr double kMaxCoordinate = 1e7;

// Whether every number is finite and within ±kMaxCoordinate; a debug line names the call
// that gave one that is not.
bool usable(const char* call, std::initializer_list<double> values) {
    for (double v : values) {
        if (std::isfinite(v) && std::abs(v) <= kMaxCoordinate) continue;
        if (Runtime::exists())
            debug(std::string("Graphics::") + call + " refused: a coordinate, size or width is not finite or beyond ±" +
                  Trace::num(kMaxCoordinate));
        return false;
    }
    return true;
}

thread_local double g_paintAlpha = 1.0;

// Clamping alone would let a NaN through, so non-finite values are replaced first.
double clamp01(double v, double fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, 0.0, 1.0);
}

// For 0xFF8000 the channels come out as 1, 128/255 and 0. The scope's opacity is multiplied in
// here, so it reaches fills and strokes alike.
void setSource(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha * g_paintAlpha);
}

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A 1×1 context for point-in-path tests: paths are built in local coordinates (identity
// transform), so the caller's point, already in local space, is tested directly. A context
// that has gone into an error state (it then answers no test) is made anew.
struct Scratch {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Scratch() { make(); }
    ~Scratch() { drop(); }
    void make() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr = cairo_create(surface);
    }
    void drop() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_t* ready() {
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            drop();
            make();
        }
        cairo_new_path(cr);
        return cr;
    }
};

Scratch& scratchContext() {
    thread_local Scratch s;
    return s;
}

cairo_t* scratch() { return scratchContext().ready(); }

// Signed area in screen coordinates: positive for the orientation of cairo_rectangle and
// cairo_arc (right, then down).
double signedArea(const std::vector<Point>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point& p = pts[i];
        const Point& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

}  // namespace

uint64_t nextContentVersion() {
    static std::atomic<uint64_t> next{0};
    // The first number handed out is 1, which leaves 0 to mean a drawing that has never changed.
    return ++next;
}

double paintAlpha() { return g_paintAlpha; }
// Scopes nest by multiplying: 0.5 inside 0.5 paints at 0.25. The old value is saved rather than
// divided back out, which also works for an alpha of 0.
PaintAlphaScope::PaintAlphaScope(double alpha) : saved_(g_paintAlpha) { g_paintAlpha = saved_ * clamp01(alpha, 1.0); }
PaintAlphaScope::~PaintAlphaScope() { g_paintAlpha = saved_; }

void Graphics::clear() {
    if (!shapes_.empty()) changed();
    shapes_.clear();
    curves_ = 0;
    lines_ = 0;
    style_ = {};
    penDown_ = false;
    pen_ = {};
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    style_.fill = true;
    style_.fillRgb = rgb & 0xFFFFFF;
    style_.fillAlpha = clamp01(alpha, 1.0);
    penDown_ = false;  // a fill starts a new outline at the pen
}

void Graphics::endFill() {
    style_.fill = false;
    penDown_ = false;
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    if (!usable("lineStyle", {thickness})) {
        noLine();
        return;
    }
    // Thickness 0 asks for the thinnest visible line.
    style_.lineWidth = thickness > 0 ? thickness : 1.0;
    style_.lineRgb = rgb & 0xFFFFFF;
    style_.lineAlpha = clamp01(alpha, 1.0);
    penDown_ = false;  // later segments carry the new style
}

void Graphics::noLine() {
    style_.lineWidth = 0;
    penDown_ = false;
}

void Graphics::add(Shape s) {
    penDown_ = false;
    if (!s.style.fill && s.style.lineWidth <= 0) return;  // nothing would show
    if (s.kind != Kind::Rect || s.style.lineWidth > 0) ++curves_;
    if (s.style.lineWidth > 0) ++lines_;
    shapes_.push_back(std::move(s));
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    if (!usable("drawRect", {x, y, w, h})) return;
    add({Kind::Rect, style_, {{x, y}, {w, h}}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    if (!usable("drawRoundRect", {x, y, w, h, radius})) return;
    add({Kind::RoundRect, style_, {{x, y}, {w, h}, {radius, 0}}});
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    if (!usable("drawEllipse", {x, y, w, h})) return;
    add({Kind::Ellipse, style_, {{x, y}, {w, h}}});
}

void Graphics::drawCircle(double cx, double cy, double r) {
    if (!usable("drawCircle", {cx, cy, r})) return;
    r = std::abs(r);
    add({Kind::Ellipse, style_, {{cx - r, cy - r}, {2 * r, 2 * r}}});
}

void Graphics::drawPolygon(const std::vector<Point>& pts) {
    if (pts.size() < 2) return;
    for (const Point& p : pts)
        if (!usable("drawPolygon", {p.x, p.y})) return;
    add({Kind::Polygon, style_, pts});
}

void Graphics::moveTo(double x, double y) {
    // A refused point leaves the pen nowhere: the next line starts from its own end.
    pen_ = usable("moveTo", {x, y}) ? Point{x, y} : Point{NAN, NAN};
    penDown_ = false;
}

void Graphics::lineTo(double x, double y) {
    Point p{x, y};
    if (!usable("lineTo", {x, y})) return;
    if (penDown_ && !shapes_.empty() && shapes_.back().kind == Kind::Polyline) {
        shapes_.back().pts.push_back(p);
        changed();
    } else if ((style_.fill || style_.lineWidth > 0) && finite(pen_)) {
        shapes_.push_back({Kind::Polyline, style_, {pen_, p}});
        ++curves_;
        if (style_.lineWidth > 0) ++lines_;
        penDown_ = true;
        changed();
    }
    pen_ = p;
}

void Graphics::path(cairo_t* cr, const Shape& s) const {
    // Fill outlines all run the same way round, so that a union of them (a mask) under the
    // winding rule has no holes where shapes overlap.
    auto normRect = [](const Shape& sh, double& x, double& y, double& w, double& h) {
        x = sh.pts[0].x, y = sh.pts[0].y, w = sh.pts[1].x, h = sh.pts[1].y;
        if (w < 0) x += w, w = -w;
        if (h < 0) y += h, h = -h;
    };
    switch (s.kind) {
        case Kind::Rect: {
            double x, y, w, h;
            normRect(s, x, y, w, h);
            cairo_rectangle(cr, x, y, w, h);
            break;
        }
        case Kind::RoundRect: {
            double x, y, w, h;
            normRect(s, x, y, w, h);
            double r = std::min({std::abs(s.pts[2].x), w / 2, h / 2});
            if (r <= 0) {
                cairo_rectangle(cr, x, y, w, h);
                break;
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
            cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case Kind::Ellipse: {
            double x, y, w, h;
            normRect(s, x, y, w, h);
            // Drawn as a circle under a scale: one so small that the transform to the device
            // cannot be inverted would put the context in an error state (drawing nothing more,
            // answering no hit test), so such an ellipse is flat too.
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            const double det = (m.xx * m.yy - m.yx * m.xy) * (w / 2) * (h / 2);
            if (w <= 0 || h <= 0 || !std::isnormal(det)) {
                // A flat ellipse is a line (it can still be stroked).
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + w, y + h);
                break;
            }
            cairo_save(cr);
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
            break;
        }
        case Kind::Polygon:
        case Kind::Polyline: {
            bool reverse = s.kind == Kind::Polygon && signedArea(s.pts) < 0;
            size_t n = s.pts.size();
            for (size_t i = 0; i < n; ++i) {
                const Point& p = s.pts[reverse ? n - 1 - i : i];
                if (i == 0) cairo_move_to(cr, p.x, p.y);
                else cairo_line_to(cr, p.x, p.y);
            }
            if (s.kind == Kind::Polygon) cairo_close_path(cr);
            break;
        }
    }
}

namespace {
void strokeSetup(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}
}  // namespace

void Graphics::render(cairo_t* cr) const {
    if (shapes_.empty()) return;
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const Shape& s : shapes_) {
        if (s.style.fill && s.style.fillAlpha > 0) {
            cairo_new_path(cr);
            path(cr, s);
            // Closes an open line for filling only; the stroke below rebuilds the path and leaves
            // the ends open.
            if (s.kind == Kind::Polyline) cairo_close_path(cr);
            setSource(cr, s.style.fillRgb, s.style.fillAlpha);
            cairo_fill(cr);
        }
        if (s.style.lineWidth > 0 && s.style.lineAlpha > 0) {
            // cairo_fill consumed the path, so it is built again. Stroking after filling puts the
            // outline on top of the fill's edge.
            cairo_new_path(cr);
            path(cr, s);
            strokeSetup(cr, s.style.lineWidth);
            setSource(cr, s.style.lineRgb, s.style.lineAlpha);
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Does not clear the existing path, so the outlines of several drawings can be gathered into one.
// Alpha is ignored: a fully transparent fill still adds its outline.
void Graphics::appendFillPath(cairo_t* cr) const {
    for (const Shape& s : shapes_) {
        if (!s.style.fill) continue;
        path(cr, s);
        if (s.kind == Kind::Polyline) cairo_close_path(cr);
    }
}

std::optional<Rect> Graphics::bounds() const {
    // A fresh drawing has both versions at 0 and an empty cache, so it correctly reports no bounds
    // without computing anything.
    if (boundsVersion_ == version_) return boundsCache_;
    std::optional<Rect> out;
    for (const Shape& s : shapes_) {
        double l, t, r, b;
        if (s.kind == Kind::Polygon || s.kind == Kind::Polyline) {
            l = r = s.pts[0].x;
            t = b = s.pts[0].y;
            for (const Point& p : s.pts) {
                l = std::min(l, p.x), r = std::max(r, p.x);
                t = std::min(t, p.y), b = std::max(b, p.y);
            }
        } else {
            double x = s.pts[0].x, y = s.pts[0].y, w = s.pts[1].x, h = s.pts[1].y;
            l = std::min(x, x + w), r = std::max(x, x + w);
            t = std::min(y, y + h), b = std::max(y, y + h);
        }
        if (s.style.lineWidth > 0) {
            // Half of the line lies outside the outline: a 10 by 10 rectangle at the origin with a
            // line of 4 has bounds from -2 to 12.
            double hw = s.style.lineWidth / 2;
            l -= hw, t -= hw, r += hw, b += hw;
        }
        Rect rc{l, t, r - l, b - t};
        out = out ? out->united(rc) : rc;
    }
    boundsVersion_ = version_;
    boundsCache_ = out;
    return out;
}

bool Graphics::hit(Point p) const {
    if (shapes_.empty() || !finite(p)) return false;
    // The bounds include the strokes, so this cheap test turns away distant points before any path
    // is built.
    if (auto b = bounds(); !b || !b->contains(p)) return false;
    cairo_t* cr = scratch();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const Shape& s : shapes_) {
        if (s.style.fill) {
            cairo_new_path(cr);
            path(cr, s);
            if (s.kind == Kind::Polyline) cairo_close_path(cr);
            if (cairo_in_fill(cr, p.x, p.y)) return true;
        }
        if (s.style.lineWidth > 0) {
            cairo_new_path(cr);
            path(cr, s);
            strokeSetup(cr, s.style.lineWidth);
            if (cairo_in_stroke(cr, p.x, p.y)) return true;
        }
    }
    cairo_new_path(cr);
    return false;
}

}  // namespace rt
