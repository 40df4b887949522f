// Pointer input keeps the nodes it reaches alive while their listeners change the tree.
#include <gtest/gtest.h>

#include "runtime_test_support.h"

using namespace rt;
using rt_test::box;

TEST(PointerSafety, OutListenerThatRemovesTheNextTargetAndMovesAgain) {
    Runtime rt;
    auto a = box(10, 10, "a");
    auto b = box(10, 10, "b");
    b->x = 20;
    rt.stage().addChild(a);
    rt.stage().addChild(b);
    std::weak_ptr<Node> bWeak = b;
    int bOver = 0, bMove = 0;
    b->addListener(ev::MouseOver, b.get(), "", [&](Event&) { ++bOver; });
    b->addListener(ev::MouseMove, b.get(), "", [&](Event&) { ++bMove; });
    Node* bRaw = b.get();
    b.reset();  // only the stage holds it now
    rt.pointer().move(5, 5);
    a->addListener(ev::MouseOut, a.get(), "", [&](Event&) {
        rt.stage().removeChild(bRaw);
        rt.pointer().move(100, 100);  // a nested input call
    });
    rt.pointer().move(25, 5);
    EXPECT_EQ(bMove, 1);
    EXPECT_EQ(bOver, 0);           // the pointer left before it could be over
    EXPECT_TRUE(bWeak.expired());  // released once the outer move was done
    EXPECT_EQ(rt.pointer().position(), (Point{100, 100}));
}

TEST(PointerSafety, PressAndReleaseListenersThatDestroyTheirTarget) {
    Runtime rt;
    auto page = make<Container>();
    rt.stage().addChild(page);
    int clicks = 0, stageUps = 0;
    auto make_button = [&] {
        auto btn = box(50, 50, "btn");
        page->addChild(btn);
        return btn.get();
    };
    Node* btn = make_button();
    btn->addListener(ev::MouseDown, btn, "", [&](Event&) {
        page->destroy();    // the whole page goes while its button is pressed
        rt.pointer().up();  // and the release arrives inside the press
    });
    btn->addListener(ev::Click, btn, "", [&](Event&) { ++clicks; });
    rt.stage().addListener(ev::MouseUp, nullptr, "", [&](Event&) { ++stageUps; });
    rt.pointer().touchDown(10, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(stageUps, 1);
    EXPECT_FALSE(rt.pointer().pressed());
}
