// What a press reaches is what is drawn: pointer targeting and hitTestPoint follow the
// renderer through broken transforms, empty containers and every kind of mask.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime_test_support.h"

using namespace rt;
using rt_test::box;

namespace {

constexpr int kSide = 80;

NodePtr at(NodePtr n, double x, double y) {
    n->x = x;
    n->y = y;
    return n;
}

std::shared_ptr<Container> holding(std::vector<NodePtr> kids) {
    auto c = make<Container>();
    for (auto& k : kids) c->addChild(k);
    return c;
}

struct Scene {
    const char* what;
    std::function<NodePtr()> build;  // the node under test, put on an empty stage
};

}  // namespace

TEST(HitTest, PressesReachExactlyWhatIsDrawn) {
    const Scene scenes[] = {
        {"a plain box", [] { return at(box(40, 30), 20, 10); }},
        {"rotation not a number",
         [] {
             auto b = box(40, 40);
             b->rotation = std::nan("");
             return b;
         }},
        {"infinite scale inside a container",
         [] {
             auto b = box(40, 40);
             b->scaleX = INFINITY;
             return holding({b});
         }},
        {"a container mask with its shapes in children, one of them hidden",
         [] {
             auto mask = holding({at(box(20, 20), 10, 10), at(box(20, 20), 40, 40)});
             mask->getChildAt(1)->visible = false;
             auto c = holding({box(kSide, kSide)});
             c->setMask(mask);
             return c;
         }},
        {"a stroke-only mask",
         [] {
             auto mask = make<Node>();
             mask->graphics.lineStyle(8, 0);
             mask->graphics.drawRect(10, 10, 50, 50);
             auto c = holding({box(kSide, kSide)});
             c->setMask(mask);
             return c;
         }},
        {"a sibling mask reaching past the masked box",
         [] {
             auto masked = box(50, 50);
             auto mask = at(box(40, 40), 30, 30);
             auto c = holding({masked, mask});
             // The masked box spans 0 to 50 and the mask 30 to 70, so only 30 to 50 both ways is
             // left.
             masked->setMask(mask);
             return c;
         }},
        {"a clip rectangle on a rotated container over a mask",
         [] {
             auto inner = box(70, 70);
             inner->setMask(at(box(50, 50), 10, 10));
             auto c = holding({inner});
             // In the container's own space the mask leaves 10 to 60 both ways and the rectangle
             // cuts x at 40, so 10 to 40 by 10 to 60 remains to be rotated.
             c->clipRect = Rect{0, 0, 40, 70};
             c->x = 40;
             c->rotation = 90;
             return c;
         }},
        {"a masked node under a moved container",
         [] {
             auto inner = box(60, 60);
             auto mask = at(box(20, 20), 5, 5);
             inner->setMask(mask);
             auto c = holding({inner});
             c->x = 15;
             c->y = 10;
             // The mask is in no tree, so it sits in the inner box's space at 5 to 25 and moves
             // with it: on the stage x is 20 to 40 and y is 12.5 to 22.5 (10 + 5 * 0.5 to 10 + 25
             // * 0.5).
             c->scaleY = 0.5;
             return c;
         }},
    };
    // No scene says what should be visible: the rendered image is the reference, and both hit
    // paths must agree with it at each sampled pixel, even where a broken transform leaves nothing
    // drawn.
    for (const auto& s : scenes) {
        Runtime rt(RuntimeConfig{kSide, kSide});
        NodePtr n = s.build();
        rt.stage().addChild(n);
        auto img = renderStage(rt.stage(), kSide, kSide);
        auto* asContainer = dynamic_cast<Container*>(n.get());
        int wrongPress = 0, wrongShape = 0, drawnCount = 0;
        std::ostringstream first;
        for (int y = 0; y < kSide; y += 3) {
            for (int x = 0; x < kSide; x += 3) {
                const Point p{x + 0.5, y + 0.5};
                // The default background is opaque white, so any other colour counts as drawn,
                // faint edge pixels included; the boxes must not be white.
                const bool drawn = img->getPixel32(x, y) != 0xFFFFFFFF;
                Node* t = rt.pointer().targetAt(p);
                // A press may land on the node or on something below it, and only containers have
                // anything below.
                const bool pressed = t && (t == n.get() || (asContainer && asContainer->contains(t)));
                drawnCount += drawn;
                // The count goes up on mismatches only, as && stops early otherwise, and the
                // details are written just for the first one.
                if (pressed != drawn && !wrongPress++) first << " press at " << x << "," << y << " drawn=" << drawn;
                if (n->hitTestPoint(p.x, p.y, true) != drawn && !wrongShape++) first << " shape at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrongPress, 0) << s.what << first.str();
        EXPECT_EQ(wrongShape, 0) << s.what << first.str();
        // Agreement alone would also hold if nothing were drawn and nothing hit, so the simplest
        // scene has to show some pixels.
        if (std::string(s.what) == "a plain box") { EXPECT_GT(drawnCount, 0); }
    }
}

TEST(HitTest, EmptyContainersAndInvisibleAreas) {
    Runtime rt;
    auto empty = make<Container>();
    empty->x = 30;
    empty->y = 40;
    rt.stage().addChild(empty);
    EXPECT_FALSE(empty->hitTestPoint(30, 40));        // bounds: nothing there
    EXPECT_FALSE(empty->hitTestPoint(30, 40, true));  // shapes: nothing there
    // With mouseChildren off a container can be the target itself in place of its children, which
    // must not make an empty one pressable at its origin.
    empty->mouseChildren = false;
    EXPECT_EQ(rt.pointer().targetAt({30, 40}), nullptr);
    // A press area drawn at alpha 0 is not seen but takes presses, as it is meant to.
    auto area = box(20, 20);
    area->alpha = 0;
    rt.stage().addChild(area);
    EXPECT_EQ(rt.pointer().targetAt({10, 10}), area.get());
}
