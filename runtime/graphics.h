#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/geom.h"

typedef struct _cairo cairo_t;

namespace rt {

// Opacity that node drawing multiplies into its colours. The renderer raises it around a node
// without children drawn at an alpha below 1 (one layer: no offscreen group needed). It is 1
// outside rendering. Custom drawSelf implementations should honour it.
double paintAlpha();
class PaintAlphaScope {
public:
    explicit PaintAlphaScope(double alpha);
    ~PaintAlphaScope();
    PaintAlphaScope(const PaintAlphaScope&) = delete;
    PaintAlphaScope& operator=(const PaintAlphaScope&) = delete;

private:
    double saved_;
};

// A number never handed out before: content versions of drawings and images, so that two
// contents are the same when their versions are (copies share the version of their source).
uint64_t nextContentVersion();

// Vector drawing of one node: filled and stroked shapes in the node's own coordinates.
// Colours are 0xRRGGBB with a separate alpha. Lines have round caps and joins.
class Graphics {
public:
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1.0);
    void endFill();
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1.0);
    void noLine();

    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void drawCircle(double cx, double cy, double r);
    void drawPolygon(const std::vector<Point>& pts);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    bool empty() const { return shapes_.empty(); }
    // Whether every shape is a filled rectangle without an outline (a clip beside it cuts
    // it without changing how the rest of it is rasterised).
    bool onlyPlainRects() const { return curves_ == 0; }
    // Whether any shape has an outline (Cairo strokes it differently wherever a clip cuts it).
    bool hasLines() const { return lines_ > 0; }
    // Changes whenever the shapes change (the renderer redraws what changed).
    uint64_t version() const { return version_; }
    // Bounds of everything drawn (strokes included); nullopt when nothing is drawn.
    std::optional<Rect> bounds() const;
    // Whether a point in local coordinates lies on a fill or a stroke. A fill with alpha 0 counts.
    bool hit(Point p) const;
    void render(cairo_t* cr) const;
    // Adds the fill outlines as a path (for masks).
    void appendFillPath(cairo_t* cr) const;

private:
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Polyline };
    struct Style {
        bool fill = false;
        uint32_t fillRgb = 0;
        double fillAlpha = 1;
        double lineWidth = 0;  // 0: no stroke
        uint32_t lineRgb = 0;
        double lineAlpha = 1;
    };
    struct Shape {
        Kind kind;
        Style style;
        std::vector<Point> pts;  // rect: [origin, size]; round rect adds [radius, 0]
    };
    void add(Shape s);
    void changed() { version_ = nextContentVersion(); }
    void path(cairo_t* cr, const Shape& s) const;
    Style style_;
    std::vector<Shape> shapes_;
    size_t curves_ = 0;  // shapes other than filled rectangles without outline
    size_t lines_ = 0;   // shapes with an outline
    bool penDown_ = false;
    Point pen_{};
    uint64_t version_ = 0;                // 0: no shapes yet
    mutable uint64_t boundsVersion_ = 0;  // of boundsCache_
    mutable std::optional<Rect> boundsCache_;
};

}  // namespace rt
