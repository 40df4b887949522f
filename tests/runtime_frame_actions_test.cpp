// Frame actions and gotos between clips: each shown frame runs its action once and in order,
// loops of gotos end, and no clip is drawn before the action of the frame it shows.
#include <gtest/gtest.h>

#include "runtime_test_support.h"

using namespace rt;
using rt_test::box;

namespace {

using Log = std::vector<std::string>;

std::shared_ptr<ClipDef> frames(int n) {
    auto d = std::make_shared<ClipDef>();
    d->frames(n);
    return d;
}

// Logs "tag:frame" for every frame action it runs.
std::shared_ptr<Clip> logging(std::shared_ptr<const ClipDef> def, const std::string& tag, Log* log) {
    auto c = make<Clip>(std::move(def));
    c->name = tag;
    // Each action captures the tag and frame by value but the log as a raw pointer, so the
    // caller's Log has to be alive whenever a frame of this clip runs.
    for (int f = 1; f <= c->totalFrames(); ++f)
        c->addFrameScript(f, [log, tag, f] { log->push_back(tag + ":" + std::to_string(f)); });
    return c;
}

}  // namespace

TEST(FrameActions, GotoLoopsEndWithADebugLine) {
    struct Case {
        const char* what;
        std::function<void(Clip&)> wire;
    };
    const Case cases[] = {
        {"frame 1 goes to 2, frame 2 back to 1",
         [](Clip& c) {
             // The action holds the clip by reference: a shared pointer stored in the clip's own
             // script would keep the clip alive for good.
             c.addFrameScript(1, [&c] { c.gotoAndPlay(2); });
             c.addFrameScript(2, [&c] { c.gotoAndPlay(1); });
         }},
        {"frame 1 restarts frame 1", [](Clip& c) { c.addFrameScript(1, [&c] { c.restartFrame1(); }); }},
    };
    for (const auto& k : cases) {
        Runtime rt;
        auto clip = make<Clip>(frames(3));
        k.wire(*clip);
        rt.stage().addChild(clip);
        // That this call returns at all is part of the test: actions that kept running each other
        // through their gotos would not get out of the first step.
        rt.run(3);
        EXPECT_TRUE(rt.log().contains("nested")) << k.what;
        clip->destroy();
    }
}

TEST(FrameActions, AGotoIsTheClipsFrameOfTheStep) {
    // A's frame 2 sends the playing B to frame 10; B is before or after A on the stage.
    for (bool bFirst : {false, true}) {
        Runtime rt;
        Log log;
        auto a = logging(frames(20), "a", &log);
        auto b = logging(frames(20), "b", &log);
        // Setting an action on a frame that has one replaces it, which is why no expected log
        // below holds "a:2".
        a->addFrameScript(2, [&] { b->gotoAndPlay(10); });
        rt.stage().addChild(bFirst ? b : a);
        rt.stage().addChild(bFirst ? a : b);
        rt.step();  // both run frame 1
        log.clear();
        rt.step();
        EXPECT_EQ(b->currentFrame(), 10) << bFirst;
        // With B first, B has already run frame 2 when A sends it on, so both entries appear. With
        // A first, the goto comes before B's own advance and takes its place: frame 2 is skipped,
        // and B does not move on to 11 within the step.
        Log want = bFirst ? Log{"b:2", "b:10"} : Log{"b:10"};
        EXPECT_EQ(log, want) << bFirst;
        log.clear();
        rt.step();
        EXPECT_EQ(b->currentFrame(), 11);
        EXPECT_EQ(log, bFirst ? (Log{"b:11", "a:3"}) : (Log{"a:3", "b:11"}));
    }
}

TEST(FrameActions, AGotoOnANewChildRunsTheFrameItWasMadeOnFirst) {
    Runtime rt;
    Log log;
    auto def = std::make_shared<ClipDef>();
    def->frames(2).place(
        "kid", [&] { return logging(frames(5), "kid", &log); }, 1, 2);
    auto parent = logging(def, "parent", &log);
    parent->addFrameScript(1, [&] {
        log.push_back("parent:1");
        parent->stop();
        // The parent's action finds the kid already built on frame 1 but with its own first action
        // still waiting. The goto must not drop that action, so "kid:1" is logged before "kid:3".
        parent->child<Clip>("kid")->gotoAndStop(3);
    });
    rt.stage().addChild(parent);
    rt.step();
    EXPECT_EQ(log, (Log{"parent:1", "kid:1", "kid:3"}));
    EXPECT_EQ(parent->child<Clip>("kid")->currentFrame(), 3);
    // Off the stage nothing waits: a clip sent to a frame before it is added runs that one.
    log.clear();
    auto loose = logging(frames(5), "loose", &log);
    loose->gotoAndStop(4);
    EXPECT_EQ(log, (Log{"loose:4"}));
}

TEST(FrameActions, ClipsAddedDuringAStepRunTheirFirstActionInThatStep) {
    struct Case {
        const char* what;
        std::function<void(Runtime&, NodePtr)> add;
    };
    const Case cases[] = {
        {"delay", [](Runtime& rt, NodePtr c) { rt.clock().delay(nullptr, 0, [&rt, c] { rt.stage().addChild(c); }); }},
        {"tick",
         [](Runtime& rt, NodePtr c) {
             rt.clock().addTick(nullptr, [&rt, c] {
                 if (!c->parent()) rt.stage().addChild(c);
             });
         }},
        {"tween completion",
         [](Runtime& rt, NodePtr c) {
             auto mover = box(1, 1);
             rt.stage().addChild(mover);
             rt.tweens().to(*mover, {.seconds = 0, .to = {.x = 5}, .onComplete = [&rt, c] { rt.stage().addChild(c); }});
         }},
        {"another new clip's frame 1",
         [](Runtime& rt, NodePtr c) {
             auto first = make<Clip>(frames(1));
             // Two arrivals in one step: the delay adds the first clip, and that clip's frame 1
             // action then adds the clip under test.
             first->addFrameScript(1, [&rt, c] { rt.stage().addChild(c); });
             rt.clock().delay(nullptr, 0, [&rt, first] { rt.stage().addChild(first); });
         }},
    };
    for (const auto& k : cases) {
        Runtime rt;
        Log log;
        auto clip = logging(frames(3), "new", &log);
        // The action hides the frame's art; drawing it before the action shows it.
        auto art = box(50, 50);
        clip->addChild(art);
        clip->addFrameScript(1, [&, a = art.get()] {
            log.push_back("new:1");
            a->visible = false;
        });
        k.add(rt, clip);
        rt.step();
        // A single entry means the action ran once and the clip did not also advance to frame 2,
        // which would log "new:2".
        EXPECT_EQ(log, (Log{"new:1"})) << k.what;
        EXPECT_FALSE(clip->hasPendingAction()) << k.what;
        EXPECT_FALSE(art->visible) << k.what;
    }
}

TEST(FrameActions, ATimelineChildTakenByCodeIsNotEndedByItsOldClip) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    def->frames(3).place(
        "part", [] { return box(10, 10); }, 1, 2);
    auto clip = make<Clip>(def);
    clip->stop();
    auto other = make<Container>();
    rt.stage().addChild(clip);
    rt.stage().addChild(other);
    NodePtr part = clip->getChildByName("part")->ptr();
    other->addChild(part);
    int moves = 0;
    part->addListener(ev::MouseMove, nullptr, "", [&](Event&) { ++moves; });
    clip->gotoAndStop(3);  // the span ends
    EXPECT_FALSE(part->disposed());
    EXPECT_EQ(part->parent(), other.get());
    // The point is on the 10 by 10 box, so the count shows that the listener outlived both the
    // move to another container and the end of the span.
    rt.pointer().move(5, 5);
    EXPECT_EQ(moves, 1);
    // Back in the span the clip makes a fresh child of its own.
    clip->gotoAndStop(1);
    ASSERT_NE(clip->getChildByName("part"), nullptr);
    // The old part is still held here, so its address cannot have been reused and comparing
    // pointers really tells the two children apart.
    EXPECT_NE(clip->getChildByName("part"), part.get());
}

TEST(FrameActions, AClipWithoutFramesStaysOnFrameOne) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    def->frames(0);
    auto clip = make<Clip>(def);
    rt.stage().addChild(clip);
    rt.run(3);
    // Both calls aim outside the only frame, one past its end and one before its start, and must
    // leave the clip on frame 1.
    clip->gotoAndPlay(5);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 1);
}
