#include "kit/cut_item.h"

#include <cmath>

#include "runtime/bitmap.h"
#include "runtime/runtime.h"

namespace kit {

namespace {

// Image pixels not covered by the drawn content: transparent white.
constexpr uint32_t kClearWhite = 0x00FFFFFF;

bool finite(rt::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

struct Half {
    std::vector<rt::Point> vertices;
    rt::Rect box;
};

}  // namespace

CutItem::CutItem(std::shared_ptr<rt::Container> v, std::optional<std::vector<LineVo>> outline)
    : polygons(outline ? std::move(*outline) : std::vector<LineVo>{}), view(std::move(v)) {}

CutItemPtr CutItem::parseItem(std::shared_ptr<rt::Container> view) {
    auto item = std::make_shared<CutItem>(view);
    if (view) item->setPolygonsFromRect(view->getBounds(view.get()));
    return item;
}

CutItemPtr CutItem::createFromBmp(std::shared_ptr<rt::BitmapNode> image, const std::vector<rt::Point>& vertices,
                                  rt::Point position) {
    auto container = rt::make<rt::Container>();
    auto item = std::make_shared<CutItem>(container);
    item->setPolygonsFromVerticles(vertices);
    container->x = position.x;
    container->y = position.y;
    if (!image) return item;
    // The outline, filled black, masks the image: only its pixels inside the outline show.
    // A mask is given in the masked node's own space, so the outline is moved by the image's
    // offset in the container.
    std::vector<rt::Point> local;
    local.reserve(vertices.size());
    for (const auto& v : vertices) local.push_back({v.x - image->x, v.y - image->y});
    auto shape = rt::make<rt::Node>();
    shape->graphics.beginFill(0x000000, 1.0);
    shape->graphics.drawPolygon(local);
    shape->graphics.endFill();
    container->addChild(image);
    image->setMask(shape);
    return item;
}

void CutItem::setPolygonsFromVerticles(const std::vector<rt::Point>& vertices) {
    std::vector<LineVo> edges;
    edges.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) edges.emplace_back(vertices[i], vertices[(i + 1) % vertices.size()]);
    polygons = std::move(edges);
}

void CutItem::setPolygonsFromRect(const rt::Rect& r) {
    setPolygonsFromVerticles(
        {{r.left(), r.top()}, {r.right(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}});
}

std::vector<rt::Point> CutItem::vertices() const {
    std::vector<rt::Point> v;
    v.reserve(polygons.size());
    for (const auto& e : polygons) v.push_back(e.pt1());
    return v;
}

rt::Rect CutItem::getRect() const {
    if (polygons.empty()) return {};
    double l = polygons[0].minX(), t = polygons[0].minY(), r = polygons[0].maxX(), b = polygons[0].maxY();
    for (const auto& e : polygons) {
        l = std::min(l, e.minX());
        t = std::min(t, e.minY());
        r = std::max(r, e.maxX());
        b = std::max(b, e.maxY());
    }
    return {l, t, r - l, b - t};
}

rt::Rect CutItem::getRectFromVerticles(const std::vector<rt::Point>& vertices) {
    if (vertices.empty()) return {};
    double l = vertices[0].x, t = vertices[0].y, r = l, b = t;
    for (const auto& v : vertices) {
        l = std::min(l, v.x);
        t = std::min(t, v.y);
        r = std::max(r, v.x);
        b = std::max(b, v.y);
    }
    return {l, t, r - l, b - t};
}

std::optional<CutResult> CutItem::doCut(rt::Point p1, rt::Point p2) const {
    // A piece that is not shown in a container, or a line that is not a line, cuts nothing.
    if (!view || !view->parent() || !finite(p1) || !finite(p2)) return std::nullopt;
    const double det = view->concatenatedMatrix().determinant();
    if (!std::isfinite(det) || det == 0) return std::nullopt;  // no way back from the stage

    // 1. The cut line in the view's own space.
    const rt::Point a = view->globalToLocal(p1), b = view->globalToLocal(p2);
    if (!finite(a) || !finite(b)) return std::nullopt;
    const LineVo cut(a, b);

    // 2. The piece box.
    const rt::Rect box = getRect();
    if (!(box.width >= kMinSize) || !(box.height >= kMinSize)) return std::nullopt;

    // 3, 4. Exactly two crossings, in edge order.
    size_t edge[2] = {0, 0};
    rt::Point cross[2];
    int found = 0;
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (auto x = LineVo::getCrossPoint(cut, polygons[i])) {
            if (++found > 2) return std::nullopt;
            edge[found - 1] = i;
            cross[found - 1] = *x;
        }
    }
    if (found != 2) return std::nullopt;
    const size_t i0 = edge[0], i1 = edge[1];
    const rt::Point x0 = cross[0], x1 = cross[1];

    // 7, 12. The halves' outlines: half 1 holds vertex 0.
    const std::vector<rt::Point> verts = vertices();
    Half h1, h2;
    for (size_t i = 0; i <= i0; ++i) h1.vertices.push_back(verts[i]);
    h1.vertices.push_back(x0);
    h1.vertices.push_back(x1);
    for (size_t i = i1 + 1; i < verts.size(); ++i) h1.vertices.push_back(verts[i]);
    h2.vertices.push_back(x0);
    for (size_t i = i0 + 1; i <= i1; ++i) h2.vertices.push_back(verts[i]);
    h2.vertices.push_back(x1);

    // 8, 13. Size limits (checked before anything is drawn: a refused cut draws nothing).
    h1.box = getRectFromVerticles(h1.vertices);
    h2.box = getRectFromVerticles(h2.vertices);
    if (!(h1.box.width >= kMinSize) || !(h1.box.height >= kMinSize)) return std::nullopt;
    if (!(h2.box.width >= kMinSecondHalf) || !(h2.box.height >= kMinSecondHalf)) return std::nullopt;
    if (box.width > kMaxImageSide || box.height > kMaxImageSide) {
        rt::debug("CutItem: piece box " + rt::Trace::num(box.width) + " x " + rt::Trace::num(box.height) +
                  " is too large to draw; not cut");
        return std::nullopt;
    }

    // 5. The piece's content, drawn in its own space with the box's left-top at pixel (0, 0).
    rt::BitmapData image(static_cast<int>(box.width), static_cast<int>(box.height), true, kClearWhite);
    image.draw(*view, rt::Matrix::translation(-box.x, -box.y));

    // 6. The crossings, back on the stage.
    CutResult result;
    result.pt1 = view->localToGlobal(x0);
    result.pt2 = view->localToGlobal(x1);

    // 9 to 11, 14. Each half's image is copied out of the piece image under its box, shown at
    // the box's left-top, and the half placed at the piece's position plus its push.
    auto makeHalf = [&](const Half& h) {
        const int w = static_cast<int>(h.box.width), ht = static_cast<int>(h.box.height);
        auto data = std::make_shared<rt::BitmapData>(w, ht, true, kClearWhite);
        const rt::Rect src{std::round(h.box.x - box.x), std::round(h.box.y - box.y), double(w), double(ht)};
        data->copyPixels(image, src, {0, 0});
        auto bmp = rt::make<rt::BitmapNode>(data, true);
        bmp->x = h.box.x;
        bmp->y = h.box.y;
        const rt::Point push = cut.getNormalLineFarPt(h.vertices);
        return createFromBmp(bmp, h.vertices, {view->x + push.x, view->y + push.y});
    };
    result.item1 = makeHalf(h1);
    result.item2 = makeHalf(h2);
    return result;
}

}  // namespace kit
