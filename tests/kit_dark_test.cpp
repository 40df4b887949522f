/*
 * Checks an overlay that blacks out the stage at once and then fades away over a fixed number of
 * frames. The fixture makes a module, takes the overlay that belongs to it and collects the two
 * events the overlay sends; step runs one frame and returns that frame's alpha and events. An
 * undisturbed run starts with dark, sends dark over on its first tick, shows four falling alphas,
 * and sends light over on tick 6, when the overlay leaves the stage.
 */
#include <gtest/gtest.h>

#include "kit/dark_scene.h"
#include "runtime/runtime.h"

using kit::DarkEvent;
using kit::DarkScene;

namespace {

class Fade : public ::testing::Test {
protected:
    Fade() : rt_({540, 960}) {
        rt_.modules().add("eat", [] { return rt::make<rt::Container>(); });
        rt_.modules().add("01", [] { return rt::make<rt::Container>(); });
        root = rt_.modules().create("eat");
        rt_.stage().addChild(root);
        overlay = &DarkScene::getInstanse(rt_.stage(), *root);
        overlay->addListener(DarkEvent::DARK_OVER, nullptr, "", [this](rt::Event&) { heard.push_back("dark over"); });
        overlay->addListener(DarkEvent::LIGHT_OVER, nullptr, "", [this](rt::Event&) { heard.push_back("light over"); });
    }
    bool onTop() {
        auto& s = rt_.stage();
        return s.numChildren() > 0 && s.getChildAt(s.numChildren() - 1) == overlay;
    }
    // One frame: its alpha while on the stage (-1 when off it) and the events heard in it.
    struct Frame {
        double alpha;
        std::vector<std::string> events;
        // Compares alpha exactly, so the overlay's values must equal the literals. Repeated
        // subtraction of 0.2 from 1 would give 0.6000000000000001 on the third tick and fail the
        // tests that compare whole frames.
        bool operator==(const Frame&) const = default;
    };
    Frame step() {
        // Cleared first, so the events returned belong to this frame alone.
        heard.clear();
        rt_.step();
        return {overlay->parent() ? overlay->alpha : -1, heard};
    }

    rt::Runtime rt_;
    rt::NodePtr root;
    DarkScene* overlay = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Fade, OneRunFrameByFrame) {
    auto scene = rt::make<rt::Node>();
    rt_.stage().addChild(scene);
    overlay->dark();
    EXPECT_TRUE(onTop());
    EXPECT_EQ(overlay->alpha, 1);
    EXPECT_EQ(overlay->getBounds(overlay), (rt::Rect{-300, 0, 3000, 4000}));
    // Tick n shows 1 - 0.2 * (n - 1), so tick 1 still holds full black. Tick 6 would show 0, and
    // the overlay is taken off instead.
    const std::vector<Frame> expected = {
        {1, {"dark over"}}, {0.8, {}}, {0.6, {}}, {0.4, {}}, {0.2, {}}, {-1, {"light over"}}, {-1, {}}, {-1, {}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        Frame f = step();
        EXPECT_EQ(f.events, expected[i].events);
        EXPECT_DOUBLE_EQ(f.alpha, expected[i].alpha);  // on the exact grid
    }
    EXPECT_FALSE(overlay->ticking());
    // The flag must be down again after a finished run, so that the next run sends its own dark
    // over.
    EXPECT_FALSE(overlay->alreadyDispatched());

    // a second run behaves the same
    overlay->dark();
    EXPECT_EQ(step(), (Frame{1, {"dark over"}}));
    rt_.run(4);
    EXPECT_EQ(step(), (Frame{-1, {"light over"}}));
}

TEST_F(Fade, CalledFromWorkBeforeTheTicksStillWaitsAFrame) {
    // Work that runs early in a frame (a load completion, a frame action) calls dark: that
    // frame shows full black too, and tick 1 is the next frame.
    rt_.post([this] { overlay->dark(); });
    EXPECT_EQ(step(), (Frame{1, {}}));
    EXPECT_EQ(step(), (Frame{1, {"dark over"}}));
    EXPECT_EQ(step(), (Frame{0.8, {}}));
}

TEST_F(Fade, SecondCallRestartsTheRunWithoutASecondDarkOver) {
    overlay->dark();
    step();
    step();
    step();  // alpha 0.6
    rt_.stage().addChild(rt::make<rt::Node>());
    // Neither argument counts: the speed stays 0.2, and the callback would fail the test if it
    // ran. The call lifts the overlay above the node just added.
    overlay->dark(0.5, [] { ADD_FAILURE() << "the callback is never called"; });
    EXPECT_TRUE(onTop());
    EXPECT_EQ(overlay->alpha, 1);
    EXPECT_EQ(overlay->speed(), 0.2);
    std::vector<Frame> got;
    for (int i = 0; i < 7; ++i) got.push_back(step());
    // Dark over is missing because the interrupted run had already sent it; light over comes once,
    // at the end of the new run.
    const std::vector<Frame> expected = {
        {1, {}}, {0.8, {}}, {0.6, {}}, {0.4, {}}, {0.2, {}}, {-1, {"light over"}}, {-1, {}},
    };
    EXPECT_EQ(got, expected);
}

TEST_F(Fade, BlocksTouchesWhileItStands) {
    auto button = rt::make<rt::Node>();
    button->graphics.beginFill(0x3366CC);
    button->graphics.drawRect(100, 100, 200, 100);
    button->graphics.endFill();
    rt_.stage().addChild(button);
    int taps = 0;
    button->addListener(rt::ev::MouseDown, nullptr, "", [&](rt::Event&) { ++taps; });

    overlay->dark();
    for (int tick = 0; tick < 6; ++tick) {  // the call's frame and ticks 1 to 5
        // The touch comes before the step, so the first pass tests the time between the call and
        // its first tick.
        rt_.pointer().touchDown(150, 150);
        rt_.pointer().touchUp(150, 150);
        EXPECT_EQ(rt_.pointer().targetAt({150, 150}), overlay);
        rt_.step();
    }
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(rt_.pointer().targetAt({150, 150}), button.get());  // gone on tick 6
    rt_.pointer().touchDown(150, 150);
    rt_.pointer().touchUp(150, 150);
    EXPECT_EQ(taps, 1);
}

TEST_F(Fade, OneOverlayPerModule) {
    auto child = rt::make<rt::Container>();
    static_cast<rt::Container*>(root.get())->addChild(child);
    // A node inside a module gets that module's overlay, and the form without a stage finds the
    // same one.
    EXPECT_EQ(&DarkScene::getInstanse(rt_.stage(), *child), overlay);
    EXPECT_EQ(&DarkScene::getInstanse(*root), overlay);

    auto level = rt_.modules().create("01");
    rt_.stage().addChild(level);
    DarkScene& other = DarkScene::getInstanse(rt_.stage(), *level);
    EXPECT_NE(&other, overlay);
    other.dark();
    EXPECT_EQ(other.parent(), &rt_.stage());
    EXPECT_EQ(overlay->parent(), nullptr);
}

TEST_F(Fade, ModuleOffTheStageDoesNothing) {
    static_cast<rt::Container&>(rt_.stage()).removeChild(root.get());
    // With the module off the stage the call just logs, so neither event follows; code waiting for
    // one of them would not be woken.
    overlay->dark();
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_FALSE(overlay->ticking());
    EXPECT_TRUE(rt_.log().contains("not on the stage"));
    rt_.run(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Fade, StageAloneStillGetsAnOverlay) {
    // With no module to go by, the stage gets an overlay of its own, the same one on a repeated
    // call.
    DarkScene& loose = DarkScene::getInstanse(rt_.stage());
    EXPECT_NE(&loose, overlay);
    EXPECT_EQ(&DarkScene::getInstanse(rt_.stage()), &loose);
    EXPECT_TRUE(rt_.log().contains("no module"));
    loose.dark();
    EXPECT_EQ(loose.parent(), &rt_.stage());
    rt_.run(6);
    EXPECT_EQ(loose.parent(), nullptr);
}

}  // namespace
