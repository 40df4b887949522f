#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "kit/line_vo.h"
#include "runtime/geom.h"
#include "runtime/node.h"

namespace kit {

class CutItem;
using CutItemPtr = std::shared_ptr<CutItem>;

// What a successful cut gives: the two points where the cut line crosses the outline (stage
// coordinates) and the two halves, each a new piece that can be cut again.
struct CutResult {
    rt::Point pt1, pt2;
    CutItemPtr item1, item2;
};

// One cuttable piece: a display container showing it and its outline, a closed convex polygon
// of edges in the container's own coordinates (edge i runs from vertex i to vertex i + 1).
//
// doCut splits the piece along a line into two halves showing the piece's pixels inside their
// own outlines, each placed where that part was and pushed 10 units away from the cut. The
// piece itself is never changed; putting the halves on screen is the controller's job.
class CutItem {
public:
    explicit CutItem(std::shared_ptr<rt::Container> view, std::optional<std::vector<LineVo>> outline = std::nullopt);

    // A piece whose outline is the bounding box of the container's content in its own space.
    static CutItemPtr parseItem(std::shared_ptr<rt::Container> view);
    // A new container showing `image` masked by the polygon of `vertices` (container
    // coordinates), placed at `position`; the piece's outline is that polygon.
    static CutItemPtr createFromBmp(std::shared_ptr<rt::BitmapNode> image, const std::vector<rt::Point>& vertices,
                                    rt::Point position);

    void setPolygonsFromVerticles(const std::vector<rt::Point>& vertices);
    // Corners left-top, right-top, right-bottom, left-bottom: edge 0 is the top edge.
    void setPolygonsFromRect(const rt::Rect& r);

    // Cuts along the line from p1 to p2 (stage coordinates). None when the line does not cross
    // the outline exactly twice, the piece or a half is too small, or the piece cannot be cut
    // at all (no view, not in a container, a degenerate transform, a non-finite point).
    std::optional<CutResult> doCut(rt::Point p1, rt::Point p2) const;

    // The outline (replaced as a whole, never edited) and the container that shows the piece.
    // The piece never adds or removes its view; the controller does.
    std::vector<LineVo> polygons;
    std::shared_ptr<rt::Container> view;

    // The outline's vertices in order (vertex i is the first end of edge i).
    std::vector<rt::Point> vertices() const;

    // Size limits of a cut: the piece box and half 1 at least kMinSize wide and high, half 2
    // at least kMinSecondHalf.
    static constexpr double kMinSize = 5;
    static constexpr double kMinSecondHalf = 10;
    // Larger pieces are not drawn into an image (a guard against runaway content bounds).
    static constexpr double kMaxImageSide = 8192;

private:
    rt::Rect getRect() const;
    static rt::Rect getRectFromVerticles(const std::vector<rt::Point>& vertices);
};

}  // namespace kit
