/*
 * Exercises the runtime end to end from plain test code: clip timelines, events, pointer input,
 * geometry, the clock, tweens, module loading and the script driver. Each test makes its own
 * Runtime first, builds small nodes or clips, and moves time on only by stepping it, so nothing
 * happens between two steps unless the test calls for it. Thirty steps make 1000 ms, and the frame
 * counts in the time and tween tests rest on that. Results are read back from node state, counters
 * or logs filled by callbacks.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/driver.h"
#include "runtime/runtime.h"

using namespace rt;

namespace {

// Draws from its origin to the right and down, so x and y are its top left corner and the pointer
// tests can work out hits from them. An empty name leaves the node's name as it was made.
std::shared_ptr<Node> box(double w, double h, const std::string& name = "") {
    auto n = make<Node>();
    n->graphics.beginFill(0x336699);
    n->graphics.drawRect(0, 0, w, h);
    n->graphics.endFill();
    if (!name.empty()) n->name = name;
    return n;
}

// A clip that records its frame actions into a shared log.
class LoggingClip : public Clip {
public:
    // Gives every frame of the definition an action when the clip is made; the base class must
    // have the definition by then, as totalFrames() is read here. Capturing f by value lets each
    // action keep its own number, as in "kid:1".
    LoggingClip(std::shared_ptr<const ClipDef> def, std::string tag, std::vector<std::string>* log)
        : Clip(std::move(def)), tag_(std::move(tag)), log_(log) {
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this, f] { log_->push_back(tag_ + ":" + std::to_string(f)); });
    }

private:
    std::string tag_;
    // Not owned: the log has to outlive any frame action that may still run.
    std::vector<std::string>* log_;
};

}  // namespace

TEST(Timeline, SpansCreateFreshChildrenAndKeepThemInside) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    def->frames(5).place("a", [] { return box(10, 10); }, 2, 3, {.x = 5});
    auto clip = make<Clip>(def);
    // Stopped so that the frame changes below come only from the calls made here.
    clip->stop();
    rt.stage().addChild(clip);
    EXPECT_EQ(clip->getChildByName("a"), nullptr);
    clip->gotoAndStop(2);
    Node* first = clip->getChildByName("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 5);
    first->x = 99;  // state kept inside the span
    clip->nextFrame();
    EXPECT_EQ(clip->getChildByName("a"), first);
    // From frame 2 to 3 the clip stays inside the span, so the same node remains with its changed
    // x; the next call reaches frame 4 and drops it.
    EXPECT_EQ(first->x, 99);
    clip->nextFrame();
    EXPECT_EQ(clip->getChildByName("a"), nullptr);
    clip->gotoAndStop(3);
    ASSERT_NE(clip->getChildByName("a"), nullptr);
    EXPECT_EQ(clip->getChildByName("a")->x, 5);  // fresh child at its laid-out state
}

TEST(Timeline, KeyframesInterpolate) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    def->frames(5)
        .place("m", [] { return box(1, 1); }, 1, 5, {.x = 0, .alpha = 0})
        .key({.frame = 5, .x = 100, .alpha = 1});
    auto clip = make<Clip>(def);
    rt.stage().addChild(clip);
    // Frame 3 is (3 - 1) / (5 - 1) = half way between the placed state at frame 1 and the key at
    // frame 5, which gives x 50 and alpha 0.5.
    clip->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(clip->getChildByName("m")->x, 50);
    EXPECT_DOUBLE_EQ(clip->getChildByName("m")->alpha, 0.5);
}

TEST(Timeline, FrameActionsRunParentFirstAndNotAgainForTheShownFrame) {
    Runtime rt;
    std::vector<std::string> log;
    auto childDef = std::make_shared<ClipDef>();
    childDef->frames(2);
    auto def = std::make_shared<ClipDef>();
    def->frames(3).place(
        "kid", [&] { return make<LoggingClip>(childDef, "kid", &log); }, 2, 3);
    auto clip = make<LoggingClip>(def, "parent", &log);
    rt.stage().addChild(clip);
    rt.step();  // waiting frame 1 action runs
    EXPECT_EQ(log, (std::vector<std::string>{"parent:1"}));
    log.clear();
    // The jump runs both actions before it returns, with no step needed: the parent's for frame 2,
    // then that of the child the frame has just created.
    clip->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:2", "kid:1"}));
    log.clear();
    clip->gotoAndStop(2);  // the frame already shown runs nothing
    EXPECT_TRUE(log.empty());
    // The child's span begins at frame 2, so going back to frame 1 removes it and only the parent
    // logs.
    clip->restartFrame1();  // forced re-entry
    EXPECT_EQ(log, (std::vector<std::string>{"parent:1"}));
}

TEST(Timeline, PlayWrapsAndStepStopsAndClamps) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    def->frames(3).label("end", 3);
    auto clip = make<Clip>(def);
    rt.stage().addChild(clip);
    rt.step();  // a new clip first runs the action of the frame it shows
    EXPECT_EQ(clip->currentFrame(), 1);
    rt.run(3);
    EXPECT_EQ(clip->currentFrame(), 1);  // 1 -> 2 -> 3 -> 1
    EXPECT_TRUE(clip->isPlaying());
    // Stepping by hand also stops a playing clip, which is why isPlaying() turns false below.
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop("end");
    clip->nextFrame();  // last frame: nothing changes
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    // Frame numbers out of range go to the nearest end: 99 becomes 3 and -4 becomes 1.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(-4);
    // The only label starts at frame 3, so frame 1 has none.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "");
}

TEST(Timeline, ClipThatStopsItselfInAnAction) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    def->frames(10);
    auto clip = make<Clip>(def);
    // The action refers to the local pointer; a copy of it held by the clip's own action would
    // keep the clip alive through itself.
    clip->addFrameScript(4, [&] { clip->stop(); });
    rt.stage().addChild(clip);
    // The first step runs frame 1's action, the next three reach frame 4, and the other sixteen
    // must leave it there.
    rt.run(20);
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST(Lifetime, RemovingYourOwnClipInsideItsActionIsSafeAndEndsItsRegistrations) {
    Runtime rt;
    auto def = std::make_shared<ClipDef>();
    // The page lives on frame 1 only, so a single nextFrame() on the root removes it.
    def->frames(2).place(
        "page", [] { return make<Clip>(); }, 1, 1);
    auto root = make<Clip>(def);
    root->stop();
    rt.stage().addChild(root);
    auto* page = root->child<Clip>("page");
    ASSERT_NE(page, nullptr);
    int stageHeard = 0, ticks = 0, delays = 0, completions = 0;
    // From here the page is made owner of a stage listener, a tick, a delay and a tween of another
    // node. All of them must end with it, although none is attached to the page itself.
    rt.stage().addListener(ev::MouseDown, page, "", [&](Event&) { ++stageHeard; });
    rt.clock().addTick(page, [&] { ++ticks; });
    rt.clock().delay(page, 100, [&] { ++delays; });
    auto other = box(5, 5);
    rt.stage().addChild(other);
    // The tween moves a node that stays on the stage, so only its owner's removal can end it.
    rt.tweens().to(*other, {.seconds = 1, .to = {.x = 100}, .onComplete = [&] { ++completions; }, .owner = page});
    page->addListener("go", page, "", [&](Event&) {
        root->nextFrame();           // leaves the page's span: the page goes
        page->name = "still-valid";  // its memory stays until the end of the step
    });
    rt.step();
    EXPECT_EQ(ticks, 1);
    page->dispatch("go");
    // Read before any further step, since the page is a raw pointer whose memory is not kept
    // beyond that.
    EXPECT_TRUE(page->disposed());
    // Forty steps are about 1333 ms, enough for the 100 ms delay and the one second tween to have
    // finished had they survived.
    rt.run(40);
    rt.pointer().move(1, 1);
    rt.pointer().down();
    EXPECT_EQ(stageHeard, 0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(delays, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(other->x, 100);  // the tween ended with its owner where it stood
}

TEST(Events, SameListenerTwiceIsOneAndRemovalDuringDispatchIsSafe) {
    Runtime rt;
    struct L : Owner {
        int n = 0;
        void on(Event&) { ++n; }
    } l;
    // A bare dispatcher can stand on the stack, unlike a Node, whose dispatch is refused when no
    // shared pointer holds it.
    EventDispatcher d;
    d.addEventListener("x", &l, &L::on);
    // Same event, owner and method as the line above, so it adds nothing and l.n ends at 1, not 2.
    d.addEventListener("x", &l, &L::on);
    int second = 0;
    d.addListener("x", &l, "k", [&](Event&) {
        ++second;
        d.removeEventListener("x", &l, &L::on);
    });
    d.addListener("x", &l, "k2", [&](Event&) { d.removeListener("x", &l, "k"); });
    // The method runs first and counts 1, "k" counts 1 and removes the method, then "k2" removes
    // "k". Only "k2" is left for the second dispatch, so both counts stay.
    d.dispatch("x");
    EXPECT_EQ(l.n, 1);
    EXPECT_EQ(second, 1);
    d.dispatch("x");
    EXPECT_EQ(l.n, 1);
    EXPECT_EQ(second, 1);
}

TEST(Pointer, BubblesFromTheInnermostTargetAndHonoursBothSwitches) {
    Runtime rt;
    auto outer = make<Container>();
    outer->name = "outer";
    auto inner = make<Container>();
    inner->name = "inner";
    auto leaf = box(100, 100, "leaf");
    inner->addChild(leaf);
    outer->addChild(inner);
    rt.stage().addChild(outer);
    std::vector<std::string> heard;
    for (Node* n : {static_cast<Node*>(outer.get()), static_cast<Node*>(inner.get()), leaf.get(),
                    static_cast<Node*>(&rt.stage())}) {
        n->addListener(ev::MouseDown, n, "",
                       [&heard, n](Event& e) { heard.push_back(n->name + "<" + e.target->name); });
    }
    // Sets the pointer to 50, 50 as well as pressing; the later down() calls have no position and
    // press at the same place.
    rt.pointer().touchDown(50, 50);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf<leaf", "inner<leaf", "outer<leaf", "stage<leaf"}));
    rt.pointer().up();

    heard.clear();
    inner->mouseChildren = false;  // takes presses as a whole
    rt.pointer().down();
    EXPECT_EQ(heard.front(), "inner<inner");
    rt.pointer().up();

    heard.clear();
    inner->mouseChildren = true;
    // The two containers draw nothing of their own, so with the leaf out of play there is nothing
    // of theirs to hit.
    leaf->mouseEnabled = false;  // takes none itself: the press goes through to the stage
    rt.pointer().down();
    EXPECT_EQ(heard, (std::vector<std::string>{"stage<stage"}));
    rt.pointer().up();

    heard.clear();
    // Switched on again first, or the alpha check below would fail for the wrong reason.
    leaf->mouseEnabled = true;
    leaf->alpha = 0;  // alpha 0 still takes input; invisible does not
    rt.pointer().down();
    EXPECT_EQ(heard.front(), "leaf<leaf");
    rt.pointer().up();
    leaf->visible = false;
    heard.clear();
    rt.pointer().down();
    EXPECT_EQ(heard, (std::vector<std::string>{"stage<stage"}));
}

TEST(Pointer, TapNeedsPressAndReleaseOnTheSameVisibleNode) {
    Runtime rt;
    auto a = box(50, 50, "a");
    auto b = box(50, 50, "b");
    b->x = 100;
    rt.stage().addChild(a);
    rt.stage().addChild(b);
    int tapsA = 0;
    a->addListener(ev::Click, a.get(), "", [&](Event&) { ++tapsA; });
    rt.pointer().touchDown(10, 10);
    rt.pointer().touchUp(10, 10);
    EXPECT_EQ(tapsA, 1);
    rt.pointer().touchDown(10, 10);
    // The box b covers x 100 to 150, so this release lands on another node and neither press nor
    // release alone makes a click.
    rt.pointer().touchUp(110, 10);  // released elsewhere
    EXPECT_EQ(tapsA, 1);
    rt.pointer().touchDown(10, 10);
    a->addListener(ev::MouseDown, a.get(), "", [](Event&) {});
    // Hidden between press and release: the release at the same point must not count as a tap.
    a->visible = false;
    rt.pointer().touchUp(10, 10);
    EXPECT_EQ(tapsA, 1);
}

TEST(Pointer, OverAndOutFollowTheMoves) {
    Runtime rt;
    auto a = box(50, 50, "a");
    rt.stage().addChild(a);
    std::vector<std::string> seen;
    a->addListener(ev::MouseOver, a.get(), "", [&](Event&) { seen.push_back("over"); });
    a->addListener(ev::MouseOut, a.get(), "", [&](Event&) { seen.push_back("out"); });
    rt.pointer().move(10, 10);
    // Still inside the 50 wide box, so no second "over" is sent.
    rt.pointer().move(20, 20);
    rt.pointer().move(80, 80);
    EXPECT_EQ(seen, (std::vector<std::string>{"over", "out"}));
}

TEST(Geometry, BoundsAndHitTestsThroughScaledAndRotatedContainers) {
    Runtime rt;
    auto outer = make<Container>();
    outer->x = 100;
    outer->y = 50;
    outer->scaleX = outer->scaleY = 2;
    auto inner = make<Container>();
    inner->rotation = 90;
    auto leaf = box(10, 20);
    inner->addChild(leaf);
    outer->addChild(inner);
    rt.stage().addChild(outer);
    // rotated 90°: local (x, y) -> (-y, x); scaled by 2, moved by (100, 50)
    Rect b = leaf->getBounds(nullptr);
    // The 10 x 20 box turns into x -20..0, y 0..10, doubles to -40..0 and 0..20, and moves to
    // 60..100 and 50..70. The tolerance absorbs the rounding of the 90 degree turn.
    EXPECT_NEAR(b.x, 60, 1e-9);
    EXPECT_NEAR(b.y, 50, 1e-9);
    EXPECT_NEAR(b.width, 40, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    Rect inOuter = leaf->getBounds(outer.get());
    // Measured in the outer container's own space, so its scale and position do not count: only
    // the turn is applied.
    EXPECT_NEAR(inOuter.x, -20, 1e-9);
    EXPECT_NEAR(inOuter.width, 20, 1e-9);
    // (5, 10) turns to (-10, 5), doubles to (-20, 10) and moves to (80, 60); globalToLocal() has
    // to undo exactly this.
    Point g = leaf->localToGlobal({5, 10});
    EXPECT_NEAR(g.x, 80, 1e-9);
    EXPECT_NEAR(g.y, 60, 1e-9);
    Point back = leaf->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
    EXPECT_TRUE(leaf->hitTestPoint(80, 60, true));
    EXPECT_FALSE(leaf->hitTestPoint(110, 60, true));
    leaf->visible = false;
    EXPECT_NEAR(outer->getBounds(nullptr).width, 40, 1e-9);  // bounds count hidden content
    auto other = box(5, 5);
    other->x = 62;
    other->y = 52;
    rt.stage().addChild(other);
    // The other box, at 62..67 and 52..57, lies inside the leaf's stage bounds; that the leaf is
    // hidden by now does not matter to this test.
    EXPECT_TRUE(leaf->hitTestObject(*other));
    other->x = 200;
    EXPECT_FALSE(leaf->hitTestObject(*other));
}

TEST(Pointer, DragKeepsOffsetOrLocksAndStaysInBounds) {
    Runtime rt;
    auto n = box(10, 10);
    n->x = 100;
    n->y = 100;
    rt.stage().addChild(n);
    rt.pointer().touchDown(105, 105);
    // The press was 5, 5 into the box and that offset is kept: pointer x 155 puts the node at 150.
    // The rectangle limits the node's origin, not its drawn edges, so at x 200 the box reaches
    // 210.
    n->startDrag(false, Rect{0, 100, 200, 0});
    rt.pointer().move(155, 300);
    EXPECT_EQ(n->x, 150);
    EXPECT_EQ(n->y, 100);  // a zero-height rectangle keeps y
    rt.pointer().move(500, 0);
    EXPECT_EQ(n->x, 200);
    n->stopDrag();
    rt.pointer().move(20, 20);
    EXPECT_EQ(n->x, 200);
    // Locking puts the origin on the pointer at once, without waiting for a move, and the earlier
    // drag's rectangle no longer applies.
    n->startDrag(true);
    EXPECT_EQ(n->x, 20);
    EXPECT_EQ(n->y, 20);
}

TEST(Time, DelaysTicksAndTheClockFollowFrames) {
    Runtime rt;
    Owner owner;
    int fired = 0, ticks = 0;
    rt.clock().delay(&owner, 1000, [&] { ++fired; });
    // Adds 100 so that a delay which fired in spite of being cancelled could not be mistaken for
    // the other one.
    auto cancelled = rt.clock().delay(&owner, 500, [&] { fired += 100; });
    rt.clock().addTick(&owner, [&] { ++ticks; });
    rt.clock().cancel(cancelled);
    // One step short of 1000 ms: the delay must fire on the thirtieth step and not before.
    rt.run(29);
    EXPECT_EQ(fired, 0);
    rt.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(rt.clock().timer(), 1000);
}

TEST(Tweens, TakeoverStopsWithoutCompletionAndEasesEnd) {
    Runtime rt;
    auto n = box(1, 1);
    rt.stage().addChild(n);
    int first = 0, second = 0;
    rt.tweens().to(*n, {.seconds = 1, .to = {.x = 300}, .onComplete = [&] { ++first; }});
    rt.run(15);
    double mid = n->x;
    EXPECT_GT(mid, 0);
    // A new tween takes over the whole node, not just the properties it names: this one moves y,
    // yet the x tween ends. BackOut runs past its target on the way, so y is checked for landing
    // exactly on 10.
    rt.tweens().to(*n, {.seconds = 0.5, .to = {.y = 10}, .ease = Ease::BackOut, .onComplete = [&] { ++second; }});
    rt.run(15);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(n->x, mid);  // stopped where it stood
    EXPECT_DOUBLE_EQ(n->y, 10);
    // delayed tweens are taken over too
    rt.tweens().to(*n, {.seconds = 1, .to = {.x = 0}, .delay = 1, .onComplete = [&] { ++first; }});
    rt.tweens().to(*n, {.seconds = 1, .to = {.alpha = 0}, .ease = Ease::Linear});
    // Three seconds, longer than the two that the delayed tween would have needed to wait and run.
    rt.run(90);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(n->x, mid);
    EXPECT_DOUBLE_EQ(n->alpha, 0);
}

TEST(Tweens, DurationIsExactInFrames) {
    Runtime rt;
    auto n = box(1, 1);
    rt.stage().addChild(n);
    bool done = false;
    rt.tweens().to(*n, {.seconds = 0.2, .to = {.alpha = 0}, .onComplete = [&] { done = true; }});
    // 0.2 seconds are six frames, so five must leave the tween unfinished and the sixth complete
    // it.
    rt.run(5);
    EXPECT_FALSE(done);
    rt.step();
    EXPECT_TRUE(done);
}

TEST(Modules, LoadCompletesOnALaterFrameWithItsOwnContext) {
    Runtime rt;
    struct Counter {
        int n = 0;
    };
    rt.modules().add("A", [] { return make<Clip>(); });
    // The loaded root is never put on the stage, so this pointer is what keeps it, and its
    // context, for the checks below.
    NodePtr got;
    std::string err;
    rt.loader().load(
        "A", nullptr, [&](NodePtr r) { got = r; }, [&](const std::string& e) { err = e; });
    // The callback never runs inside load() itself, so callers can finish their own setup first.
    EXPECT_FALSE(got);
    rt.step();
    ASSERT_TRUE(got);
    ASSERT_NE(got->moduleContext(), nullptr);
    EXPECT_EQ(got->moduleContext()->name(), "A");
    got->moduleContext()->singleton<Counter>().n = 3;
    NodePtr other;
    rt.loader().load(
        "A", nullptr, [&](NodePtr r) { other = r; }, nullptr);
    rt.step();
    // The first load's counter was set to 3; a second load of the same module has to start from
    // its own at 0.
    EXPECT_EQ(other->moduleContext()->singleton<Counter>().n, 0);  // never one process-wide static
    // Either callback may be null; the failure too arrives on a later step, with the module's name
    // in its text.
    rt.loader().load("missing", nullptr, nullptr, [&](const std::string& e) { err = e; });
    rt.step();
    EXPECT_NE(err.find("missing"), std::string::npos);
}

TEST(Driver, ScriptTapsThroughRealHitTestingAndTraces) {
    Runtime rt;
    rt.modules().add("T", [] {
        auto root = make<Clip>();
        auto btn = box(100, 60, "btn");
        btn->x = 200;
        btn->y = 300;
        root->addChild(btn);
        // Holds a plain pointer, since a shared one stored in the button's own listener would keep
        // the button alive for good.
        btn->addListener(ev::Click, btn.get(), "", [b = btn.get()](Event&) {
            trace("pressed", {b->name});
            b->visible = false;
        });
        return root;
    });
    rt.loader().load(
        "T", nullptr, [&](NodePtr r) { rt.stage().addChild(r); }, nullptr);
    // Loading finishes on a step, hence the frames before the first lookup. The first tap hides
    // the button, which satisfies the "until" line and makes the last tap fail.
    std::istringstream script(
        "# comment\n"
        "frames 2\n"
        "dump T/**/btn\n"
        "tap T/btn\n"
        "until T/btn visible=0 1\n"
        "tap T/btn\n");
    std::ostringstream out;
    ScriptDriver d(rt, out);
    // The result 2 comes from that refused tap on a hidden node.
    EXPECT_EQ(d.run(script), 2);
    EXPECT_NE(out.str().find("1 loaded T"), std::string::npos);
    // The button sits directly under T, so "**" in a path also matches no levels at all.
    EXPECT_NE(out.str().find("T/**/btn class=Node frame=1/1 visible=1 x=200 y=300 alpha=1 scaleX=1 scaleY=1"),
              std::string::npos);
    EXPECT_NE(out.str().find("2 pressed btn"), std::string::npos);
    EXPECT_NE(out.str().find("script line 6: node \"T/btn\" is hidden"), std::string::npos);
}
