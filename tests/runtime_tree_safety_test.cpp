// The display tree stays sound when code keeps nodes past their containers or builds odd trees.
#include <gtest/gtest.h>

#include "runtime_test_support.h"

using namespace rt;
using rt_test::box;

TEST(TreeSafety, NodesThatOutliveTheirContainerAreLeftWithoutOne) {
    Runtime rt;
    NodePtr kept, mask, dragged;
    {
        auto holder = make<Container>();
        kept = box(10, 10, "kept");
        mask = box(10, 10, "mask");
        dragged = box(10, 10, "dragged");
        holder->addChild(kept);
        holder->addChild(mask);
        holder->addChild(dragged);
        kept->setMask(mask);  // a sibling mask
        rt.stage().addChild(holder);
        rt.pointer().move(5, 5);
        dragged->startDrag();
        holder->destroy();
    }
    rt.step();  // the container's memory goes here
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(mask->parent(), nullptr);
    EXPECT_FALSE(kept->onStage());
    EXPECT_EQ(kept->root(), kept.get());
    rt.pointer().move(50, 50);  // no drag of a node whose container went
    rt.stage().addChild(kept);  // and it can be used again
    EXPECT_TRUE(kept->onStage());
    EXPECT_EQ(dragged->x, 0);
    // Its mask, now outside any tree, is placed in its own space.
    EXPECT_EQ(rt.pointer().targetAt({5, 5}), kept.get());
}

TEST(TreeSafety, AddingAnAncestorAsAChildIsRefused) {
    Runtime rt;
    auto a = make<Container>();
    auto b = make<Container>();
    auto c = make<Container>();
    a->addChild(b);
    b->addChild(c);
    rt.stage().addChild(a);
    EXPECT_EQ(c->addChild(a), nullptr);
    EXPECT_EQ(a->addChild(a), nullptr);
    EXPECT_EQ(b->addChild(rt.stagePtr()), nullptr);
    // Nor does the stage go into a container outside it (its mask, say).
    auto outside = make<Container>();
    rt.stage().setMask(outside);
    EXPECT_EQ(outside->addChild(rt.stagePtr()), nullptr);
    EXPECT_EQ(rt.stage().parent(), nullptr);
    rt.stage().setMask(nullptr);
    EXPECT_TRUE(rt.log().contains("addChild refused"));
    // The tree is as it was: every walk up ends at the stage.
    EXPECT_EQ(c->stage(), &rt.stage());
    EXPECT_EQ(a->parent(), &rt.stage());
    EXPECT_EQ(a->numChildren(), 1u);
    EXPECT_EQ(c->numChildren(), 0u);
    // A node may still move within its own subtree's outside.
    EXPECT_NE(a->addChild(c), nullptr);
    EXPECT_EQ(c->parent(), a.get());
}
