// The runtime refuses, with a debug line, what it cannot do safely, and says why.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "runtime/bitmap.h"
#include "runtime/graphics.h"
#include "runtime/renderer.h"
#include "runtime_test_support.h"

using namespace rt;
using rt_test::box;

// The node lives on the stack, so no shared pointer holds it. Each call must leave a debug line
// and do nothing else: the listener stays silent, the tween id is 0 and no drag begins.
TEST(ApiGuards, NodesNotHeldBySharedPointersAreRefusedClearly) {
    Runtime rt;
    Node loose;
    loose.name = "loose";
    int heard = 0;
    loose.addListener("ping", nullptr, "", [&](Event&) { ++heard; });
    EXPECT_NO_THROW(loose.dispatch("ping"));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(rt.log().contains("\"ping\" not sent: loose is not held by a shared pointer"));
    EXPECT_EQ(rt.tweens().to(loose, {.seconds = 1, .to = {.x = 10}}), 0u);
    EXPECT_TRUE(rt.log().contains("tween refused: loose"));
    loose.startDrag();
    EXPECT_TRUE(rt.log().contains("drag refused: loose"));
    EXPECT_EQ(rt.pointer().dragging(), nullptr);
}

TEST(ApiGuards, ListenHandsTheNodeToItsListenerWithoutKeepingItAlive) {
    Runtime rt;
    std::weak_ptr<Node> gone;
    int taps = 0;
    {
        auto b = box(10, 10, "b");
        b->listen<Node>(ev::MouseDown, [&](Node& self, Event&) {
            self.x += 1;
            ++taps;
        });
        rt.stage().addChild(b);
        rt.pointer().touchDown(5, 5);
        EXPECT_EQ(b->x, 1);
        rt.stage().removeChild(b.get());
        gone = b;
    }
    rt.step();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(gone.expired());
}

TEST(ApiGuards, HugeBitmapsAreRefused) {
    Runtime rt;
    // 32767 x 32767 is 1,073,676,289 pixels, over 4 GB at four bytes each. A refused bitmap ends
    // up 0 x 0.
    BitmapData huge(32767, 32767);
    EXPECT_EQ(huge.width(), 0);
    EXPECT_EQ(huge.height(), 0);
    EXPECT_TRUE(rt.log().contains("bitmap of 32767 x 32767 refused"));
    BitmapData screen(1080, 1920);
    EXPECT_EQ(screen.width(), 1080);
}

namespace {

// Shapes with numbers Cairo cannot draw are refused with a debug line naming the call (they
// would hang it, or leave its context answering no press); what is drawn beside them still
// shows and still takes presses.
TEST(ApiGuards, HugeAndBrokenShapesAreRefusedAndOthersStillTakePresses) {
    struct Bad {
        const char* call;
        std::function<void(Graphics&)> draw;
    };
    const Bad bad[] = {
        {"drawEllipse", [](Graphics& g) { g.drawEllipse(0, 0, 1e60, 10); }},
        {"drawCircle", [](Graphics& g) { g.drawCircle(0, 0, 1e100); }},
        {"drawCircle", [](Graphics& g) { g.drawCircle(0, 0, 1e20); }},
        {"drawRect", [](Graphics& g) { g.drawRect(NAN, 0, 10, 10); }},
        {"drawRect", [](Graphics& g) { g.drawRect(0, -2e7, 10, 10); }},
        {"drawRoundRect", [](Graphics& g) { g.drawRoundRect(0, 0, 10, 10, INFINITY); }},
        {"drawPolygon",
         [](Graphics& g) {
             g.drawPolygon({{0, 0}, {1e8, 0}, {0, 5}});
         }},
        {"lineStyle",
         [](Graphics& g) {
             g.endFill();
             g.lineStyle(1e14, 0xFF0000);
             g.moveTo(0, 0);
             g.lineTo(100, 100);
         }},
        {"moveTo",
         [](Graphics& g) {
             g.endFill();
             g.lineStyle(2, 0xFF0000);
             g.moveTo(1e30, 0);
             g.lineTo(100, 100);
         }},
    };
    for (const Bad& b : bad) {
        Runtime rt{{100, 100, 1}};
        auto n = make<Node>();
        n->graphics.beginFill(0xFF0000);
        b.draw(n->graphics);
        ASSERT_TRUE(n->graphics.empty()) << b.call;
        EXPECT_TRUE(rt.log().contains(std::string("Graphics::") + b.call + " refused")) << b.call;
    }
    // At the limit a shape is still kept.
    Graphics kept;
    kept.beginFill(0);
    kept.drawCircle(1e7, -1e7, 1e7);
    EXPECT_FALSE(kept.empty());

    // An ellipse too small to scale a circle to, pressed first, over a box pressed next.
    Runtime rt{{100, 100, 1}};
    auto target = rt_test::box(50, 50, "target");
    target->x = target->y = 10;
    rt.stage().addChild(target);
    auto speck = make<Node>();
    speck->graphics.beginFill(0xFF0000);
    speck->graphics.drawEllipse(20, 20, 1e-300, 1e-300);
    speck->graphics.drawEllipse(1e-10, 1e-10, 1e7, 1e-320);
    rt.stage().addChild(speck);
    EXPECT_FALSE(speck->hitTestPoint(20, 20, true));
    EXPECT_EQ(rt.pointer().targetAt({20, 20}), target.get());
    EXPECT_EQ(rt.pointer().targetAt({55, 55}), target.get());
    auto shot = renderStage(rt.stage(), 100, 100);
    EXPECT_EQ(shot->getPixel32(55, 55) & 0xFFFFFF, 0x336699u);
}

// A rectangle reaching however far beyond an image fills the part inside it.
TEST(ApiGuards, FillRectFarBeyondTheImageFillsItsPartInside) {
    const Rect rects[] = {
        {-2e9, 2, 4e9, 3}, {-1e300, -1e300, INFINITY, 1e300}, {3, -5e9, 2, 1e10}, {-1e12, 2, 1e12 + 5.4, 3}};
    for (const Rect& r : rects) {
        BitmapData img(10, 10, true, 0);
        img.fillRect(r, 0xFF112233);
        const bool finite = std::isfinite(r.width);
        EXPECT_EQ(img.getPixel32(4, 4), finite ? 0xFF112233u : 0u) << r.x << " " << r.width;
    }
    BitmapData img(10, 10, true, 0);
    img.fillRect({-1e12, 2, 1e12 + 5.4, 3}, 0xFF112233);  // ends at x 5
    EXPECT_EQ(img.getPixel32(4, 3), 0xFF112233u);
    EXPECT_EQ(img.getPixel32(5, 3), 0u);
    EXPECT_EQ(img.getPixel32(4, 5), 0u);
}

}  // namespace
