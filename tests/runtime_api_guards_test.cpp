// The runtime refuses, with a debug line, what it cannot do safely, and says why.
#include <gtest/gtest.h>

#include "runtime/bitmap.h"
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
        // The listener gets its own node as self and so need not capture b. A captured shared
        // pointer would keep the node alive through its own listener, and gone would never expire.
        b->listen<Node>(ev::MouseDown, [&](Node& self, Event&) { self.x += 1; ++taps; });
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
