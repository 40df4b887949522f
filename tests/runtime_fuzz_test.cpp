// A seeded, bounded fuzzer of the display runtime: random tree, timeline, tween, timer and
// pointer operations, some of them from inside listeners, frame actions and completions.
// The tree must stay sound after every operation; the sanitizer build catches the rest.
#include <gtest/gtest.h>

#include <random>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime_test_support.h"

using namespace rt;

namespace {

// run() applies random operations one by one and checks the tree after each. The callbacks that
// operations install capture this object and come back through nested(), so one operation can set
// off others in the middle of a tree change, a step or pointer input. Nodes are tracked weakly,
// with a random share also held strongly, so that some can die as soon as the tree lets go of them
// while others live on detached.
class Fuzz {
public:
    Fuzz(Runtime& rt, uint64_t seed) : rt_(rt), rng_(seed) {}

    void run(int ops) {
        for (int i = 0; i < ops; ++i) {
            op();
            checkTree();
            // A failed ASSERT only leaves checkTree(), so the loop asks for failures itself and
            // stops at the operation that broke the tree.
            if (::testing::Test::HasFailure()) return;
        }
    }

    // Masks may make loops of shared pointers (a node masked by its own container): the
    // page code that set them clears them at its end.
    void clearMasks() {
        rt_.stage().setMask(nullptr);
        for (auto& w : all_)
            if (auto n = w.lock()) n->setMask(nullptr);
    }

private:
    // The distribution includes both ends, so pick(4) gives 0 to 3; an empty range would be
    // undefined, hence 0 for n of 0 or less.
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double coord() { return std::uniform_real_distribution<double>(-20, 120)(rng_); }

    NodePtr anyNode() {
        // Dropping the dead entries first means that lock() on the chosen one cannot give null.
        std::erase_if(all_, [](const std::weak_ptr<Node>& w) { return w.expired(); });
        if (all_.empty() || pick(8) == 0) return rt_.stagePtr();
        return all_[pick(int(all_.size()))].lock();
    }
    std::shared_ptr<Container> anyContainer() {
        for (int tries = 0; tries < 4; ++tries)
            if (auto c = std::dynamic_pointer_cast<Container>(anyNode())) return c;
        return rt_.stagePtr();
    }
    std::shared_ptr<Clip> anyClip() {
        for (int tries = 0; tries < 6; ++tries)
            if (auto c = std::dynamic_pointer_cast<Clip>(anyNode())) return c;
        return nullptr;
    }

    NodePtr fresh() {
        NodePtr n;
        switch (pick(4)) {
            case 0: n = rt_test::box(5 + pick(40), 5 + pick(40)); break;
            case 1: n = make<Container>(); break;
            default: n = makeClip(); break;
        }
        n->x = coord();
        n->y = coord();
        all_.push_back(n);
        if (pick(3) == 0) held_.push_back(n);
        return n;
    }

    std::shared_ptr<Clip> makeClip() {
        auto def = std::make_shared<ClipDef>();
        def->frames(pick(6));  // zero frames too
        // The span starts at 1 to 3 and ends at 2 to 5, drawn apart, so it may end before it
        // starts (3 to 2) or run past a clip with fewer frames; the key on frame 5 may fall
        // outside too.
        if (pick(2))
            def->place("part", [this] { return trackChild(); }, 1 + pick(3), 2 + pick(4), {.x = 3})
                .key({.frame = 5, .x = 40});
        auto clip = make<Clip>(def);
        for (int f = 1; f <= 5; ++f)
            if (pick(3) == 0) clip->addFrameScript(f, [this] { nested(); });
        return clip;
    }
    NodePtr trackChild() {
        // A track child is a clip one time in three, and half of those clips place a child of
        // their own, so each level goes deeper with a chance of 1 in 6 and the nesting dies out.
        NodePtr n = pick(3) ? rt_test::box(10, 10) : makeClip();
        all_.push_back(n);
        return n;
    }

    // Another operation from inside a callback, a few levels deep at most.
    void nested() {
        // The count also tells op() that it is inside a callback: one fired by a step started at
        // the top runs its operation at depth 1, where case 23 does nothing, so steps do not nest.
        if (depth_ >= 3) return;
        ++depth_;
        op();
        --depth_;
    }

    void op() {
        switch (pick(24)) {
            case 0:
            case 1: anyContainer()->addChild(fresh()); break;
            case 2:
                // The node may be the container itself, one of its ancestors or the stage, so this
                // asks for loops that checkTree() must not find afterwards.
                if (auto n = anyNode()) anyContainer()->addChild(n);
                break;
            case 3:
                if (auto n = anyNode()) anyContainer()->addChildAt(n, size_t(pick(4)));
                break;
            case 4:
                if (auto n = anyNode(); n && n->parent()) n->parent()->removeChild(n.get());
                break;
            case 5:
                if (auto n = anyNode(); n && n != rt_.stagePtr()) n->destroy();
                break;
            case 6:
                if (auto c = anyContainer(); c->numChildren())
                    c->setChildIndex(c->getChildAt(pick(int(c->numChildren()))), size_t(pick(5)));
                break;
            case 7:
                if (auto n = anyNode()) n->setMask(pick(3) ? anyNode() : nullptr);
                break;
            case 8:
                if (auto n = anyNode()) {
                    n->rotation = pick(4) ? coord() : NAN;
                    n->scaleX = pick(6) ? 1 : 0;
                    if (pick(3) == 0) n->clipRect = pick(2) ? std::optional<Rect>(Rect{0, 0, 30, 30}) : std::nullopt;
                }
                break;
            case 9:
                // The frame asked for is 0 to 6, while these clips are given at most 5, so both
                // ends are overshot.
                if (auto c = anyClip()) c->gotoAndPlay(pick(7));
                break;
            case 10:
                if (auto c = anyClip()) c->gotoAndStop(pick(7));
                break;
            case 11:
                if (auto c = anyClip()) { pick(2) ? c->nextFrame() : c->prevFrame(); }
                break;
            case 12:
                if (auto c = anyClip()) c->restartFrame1();
                break;
            case 13:
                if (auto n = anyNode(); n && n != rt_.stagePtr())
                    rt_.tweens().to(
                        *n, {.seconds = pick(3) * 0.1, .to = {.x = coord()}, .onComplete = [this] { nested(); }});
                break;
            case 14:
                // The temporary from anyNode() lives until the end of the statement, so the raw
                // owner pointer is valid during the call.
                rt_.clock().delay(pick(2) ? anyNode().get() : nullptr, pick(3) * 30.0, [this] { nested(); });
                break;
            case 15:
                // The cap counts ticks ever added: a tick can call nested() in later steps and add
                // more ticks, so without it the work per step could keep growing.
                if (ticks_ < 6) {
                    ++ticks_;
                    rt_.clock().addTick(anyNode().get(), [this] {
                        if (pick(4) == 0) nested();
                    });
                }
                break;
            case 16:
                if (auto n = anyNode())
                    n->addListener(pick(2) ? ev::MouseOut : ev::MouseDown, nullptr, "", [this](Event&) { nested(); });
                break;
            case 17:
                if (auto n = anyNode())
                    n->addListener(pick(2) ? ev::MouseOver : ev::MouseMove, n.get(), "", [this](Event&) { nested(); });
                break;
            case 18: rt_.pointer().move(coord(), coord()); break;
            case 19: pick(2) ? rt_.pointer().down() : rt_.pointer().up(); break;
            case 20:
                if (auto n = anyNode()) { pick(2) ? n->startDrag(pick(2) != 0, Rect{0, 0, 50, 50}) : n->stopDrag(); }
                break;
            case 21:
                if (!held_.empty()) held_.erase(held_.begin() + pick(int(held_.size())));
                break;
            case 22:
                if (auto n = anyNode()) {
                    n->hitTestPoint(coord(), coord(), pick(2) != 0);
                    n->getBounds(anyNode().get());
                }
                break;
            case 23:
                if (depth_ == 0) {  // steps and drawing only from the top
                    rt_.step();
                    if (pick(8) == 0) renderStage(rt_.stage(), 40, 40);
                }
                break;
        }
    }

    // Every node's container lists it, every walk up ends, and every node on the stage is
    // reached from it.
    void checkTree() {
        for (auto& w : all_) {
            auto n = w.lock();
            if (!n) continue;
            int up = 0;
            for (const Node* p = n.get(); p->parent(); p = p->parent()) {
                ASSERT_TRUE(p->parent()->getChildIndex(p).has_value()) << "a container that does not list its child";
                // Without the bound a loop among parents would hang the walk rather than fail the
                // test.
                ASSERT_LT(++up, 10000) << "a loop in the tree";
            }
        }
    }

    Runtime& rt_;
    std::mt19937_64 rng_;
    std::vector<std::weak_ptr<Node>> all_;
    std::vector<NodePtr> held_;  // what page code keeps
    int depth_ = 0;
    int ticks_ = 0;
};

}  // namespace

TEST(RuntimeFuzz, RandomOperationsKeepTheTreeSound) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Runtime rt(RuntimeConfig{100, 100, seed});
        {
            Fuzz fuzz(rt, seed);
            fuzz.run(3000);
            // Timers and tweens still waiting get five more steps while the fuzzer they call into
            // exists.
            rt.run(5);
            fuzz.clearMasks();
        }
        rt.clock().clear();  // the fuzzer's callbacks must not outlive it
    }
}
