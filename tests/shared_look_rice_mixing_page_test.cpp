// The first form of the rice mixing page (levels 02, 03, 04) through the runtime's pointer:
// the shared look, the container drags and pours, the stirring and the hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "levels/common/rice_mixing_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {

namespace {

using Page = levels::RiceMixingPage;
// Four containers: the stirring on frame 19.
constexpr int kStirFrame = 19;

struct RiceWorld : World {
    explicit RiceWorld(uint64_t seed = 7, const char* module = "02") : World(seed) {
        start(rootWith(module, 1, levels::recipePage(module, "RiceMixingPage")));
    }
    Page* rice() const { return page<Page>(); }
    rt::Clip* clip(const std::string& n) const { return child<rt::Clip>(n); }
    // Waits for container k's drag frame and drops it on the bowl.
    void pour(int k) {
        ASSERT_TRUE(untilFrame(Page::dragFrame(k), 120)) << "container " << k << " at frame " << frame();
        drag(centre("tool" + std::to_string(k)), centre("wan"));
        ASSERT_EQ(frame(), Page::pourFrame(k)) << "container " << k;
    }
    void toStirring() {
        for (int k = 1; k <= 4; ++k) {
            pour(k);
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(untilFrame(18, 200));
        // Pressed and released where it stands: no pointer move comes with it.
        press(centre("tool5"));
        rt.pointer().up();
        rt.step();
        ASSERT_EQ(frame(), kStirFrame);
    }
    void moves(int n) {
        for (int i = 0; i < n; ++i) moveTo(at(i % 2 ? 60 : -60, -300));
    }
};

// The look frame shown by a clip found by a path of instance names from the page.
int lookOf(World& w, std::initializer_list<const char*> path) {
    rt::Node* n = w.page();
    for (const char* name : path) {
        auto* c = dynamic_cast<rt::Container*>(n);
        n = c ? c->getChildByName(name) : nullptr;
    }
    auto* clip = dynamic_cast<rt::Clip*>(n);
    return clip ? clip->currentFrame() : -1;
}

}  // namespace

TEST(SharedLookRiceMixing, OneDrawnLookIsSharedByTheBowlTheContainersAndThePours) {
    std::set<unsigned> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        RiceWorld w(seed);
        unsigned look = w.rice()->heziRandom;
        ASSERT_GE(look, 1u);
        ASSERT_LE(look, 6u);
        seen.insert(look);
        EXPECT_EQ(lookOf(w, {"wan"}), static_cast<int>(look));
        EXPECT_EQ(lookOf(w, {"tool1", "wan"}), static_cast<int>(look));
    }
    EXPECT_EQ(seen.size(), 6u) << "every look comes up";
}

TEST(SharedLookRiceMixing, FourContainersPourInOrderThenStirringAndTheSparkleMoveTheRootOn) {
    RiceWorld w;
    auto* page = w.rice();
    const int look = static_cast<int>(page->heziRandom);
    // The bowl rises, then the rice container slides in.
    ASSERT_TRUE(w.untilFrame(Page::dragFrame(1), 90));
    EXPECT_DOUBLE_EQ(w.child("tool1")->x, 35);
    EXPECT_TRUE(w.child("tip_drag")->visible);
    const std::map<int, std::vector<const char*>> groups = {{1, {"ricePour"}}, {2, {"oilPour"}}, {4, {"saltPour"}}};
    const double targets[5] = {0, 35, -10, 70, -10};
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(w.untilFrame(Page::dragFrame(k), 120));
        EXPECT_DOUBLE_EQ(w.child("tool" + std::to_string(k))->x, targets[k]);
        if (k == 2) { EXPECT_EQ(lookOf(w, {"tool2", "aa"}), look); }
        if (k == 4) { EXPECT_EQ(lookOf(w, {"tool4", "box"}), look); }
        w.pour(k);
        EXPECT_FALSE(w.child("tool" + std::to_string(k))->visible) << "hidden while it pours";
        EXPECT_EQ(w.clip("rice")->currentFrame(), k + 1);
        if (auto g = groups.find(k); g != groups.end()) { EXPECT_EQ(lookOf(w, {g->second[0]}), look); }
        // The pour moves the page on exactly once.
        ASSERT_TRUE(w.untilFrame(Page::outFrame(k), 80));
        auto* tool = w.child<rt::Container>("tool" + std::to_string(k));
        EXPECT_TRUE(tool->visible);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(tool)->currentFrame(), 2) << "held look";
        if (k == 1) {
            auto* group = dynamic_cast<rt::Container*>(tool->getChildByName("wan"));
            EXPECT_FALSE(group->getChildByName("mc")->visible) << "the rice container leaves empty";
        }
        w.steps(20);
        EXPECT_LT(tool->x, 0);
        EXPECT_DOUBLE_EQ(tool->alpha, 1) << "containers leave without fading";
    }
    ASSERT_TRUE(w.untilFrame(18, 60));
    EXPECT_DOUBLE_EQ(w.child("tool5")->x, -50);
    w.tap(w.centre("tool5"));
    ASSERT_EQ(w.frame(), kStirFrame);
    EXPECT_FALSE(w.child("tool5")->visible);
    w.moves(400);
    EXPECT_EQ(w.frame(), 20);
    ASSERT_TRUE(w.untilFrame(21, 60));
    ASSERT_TRUE(w.untilRootFrame(2, 60));
    // The page has left: moves and ticks reach nothing of it.
    for (int i = 0; i < 30; ++i) w.moveTo({500.0 + i, 900});
    w.steps(30);
    EXPECT_EQ(w.root->currentFrame(), 2);
}

TEST(SharedLookRiceMixing, AMissReturnsTheContainerHomeHeldAndArmedAndATouchingDropCounts) {
    RiceWorld w;
    ASSERT_TRUE(w.untilFrame(Page::dragFrame(1), 90));
    auto* tool = w.child<rt::Clip>("tool1");
    const rt::Point home{tool->x, tool->y};
    for (int i = 0; i < 2; ++i) {
        w.drag(w.centre(*tool), w.at(-400, 600));
        EXPECT_EQ(w.frame(), Page::dragFrame(1));
        EXPECT_DOUBLE_EQ(tool->x, home.x);
        EXPECT_DOUBLE_EQ(tool->y, home.y);
        EXPECT_EQ(tool->currentFrame(), 2);
        EXPECT_FALSE(w.child("tip_drag")->visible) << "hidden at the release, and not shown again";
    }
    EXPECT_DOUBLE_EQ(w.rice()->tool1_x, 35);
    // Bounds that touch the bowl's count: the tool's top edge on the bowl's bottom edge,
    // straight below it.
    rt::Rect bowl = w.child("wan")->getBounds(nullptr);
    rt::Rect t = tool->getBounds(nullptr);
    rt::Point grab = t.center();
    double dy = bowl.bottom() - t.y;
    double dx = bowl.center().x - t.center().x;
    w.drag(grab, {grab.x + dx, grab.y + dy});
    EXPECT_EQ(w.frame(), Page::pourFrame(1));
    EXPECT_DOUBLE_EQ(tool->x, home.x) << "put back home at the hit";
}

TEST(SharedLookRiceMixing, PressesBeforeTheirStepDoNothing) {
    RiceWorld w;
    // The rice container while it slides in.
    ASSERT_TRUE(w.until([&] { return w.child("tool1")->x < 500; }, 60));
    ASSERT_EQ(w.frame(), 1);
    w.drag(w.centre("tool1"), w.centre("wan"));
    EXPECT_EQ(w.frame(), 1);
    for (int k = 1; k <= 4; ++k) w.pour(k);
    // The paddle while it slides in.
    ASSERT_TRUE(w.untilFrame(17, 200));
    w.steps(25);
    w.tap(w.centre("tool5"));
    EXPECT_EQ(w.frame(), 17);
    // Moves before stirring count nothing.
    w.moves(50);
    EXPECT_EQ(w.rice()->num, 0u);
    ASSERT_TRUE(w.untilFrame(18, 30));
    w.tap(w.centre("tool5"));
    EXPECT_EQ(w.frame(), kStirFrame);
    w.tap(w.centre("tool5"));
    EXPECT_EQ(w.frame(), kStirFrame) << "one tap only";
}

TEST(SharedLookRiceMixing, StirringCountsEveryMoveTheBarAndTheIdlePose) {
    RiceWorld w;
    w.toStirring();
    auto* page = w.rice();
    auto* bar = w.clip("jdt_mc");
    auto* stir = w.clip("jiaoban");
    auto* contents = w.clip("rice");
    ASSERT_TRUE(bar && stir && contents);
    EXPECT_EQ(contents->currentFrame(), 6);
    EXPECT_FALSE(contents->mouseChildren);
    rt::Node* gai = contents->getChildByName("rice_gai");
    EXPECT_DOUBLE_EQ(gai->alpha, 0);
    EXPECT_FALSE(stir->isPlaying());
    // Tiny moves count as much as wide ones.
    w.moveTo(w.at(0, -300));
    EXPECT_TRUE(stir->isPlaying());
    EXPECT_EQ(page->num, 1u);
    EXPECT_EQ(page->jiao, 1u);
    for (int i = 0; i < 38; ++i) w.moveTo(w.at(i % 2 ? 1 : 0, -300));
    EXPECT_EQ(bar->currentFrame(), 1) << "39 moves";
    w.moveTo(w.at(5, -300));
    EXPECT_EQ(bar->currentFrame(), 2) << "the 40th";
    EXPECT_EQ(page->jshiNum, 2u);
    // A pause: the animation goes back to its idle pose 19 ticks after the last move.
    w.steps(18);
    EXPECT_TRUE(stir->isPlaying());
    w.steps(1);
    EXPECT_FALSE(stir->isPlaying());
    EXPECT_EQ(stir->currentFrame(), 1);
    // The next move starts it again.
    w.moveTo(w.at(300, 500));
    EXPECT_TRUE(stir->isPlaying());
    EXPECT_EQ(page->num, 1u);
    w.moves(159);
    EXPECT_DOUBLE_EQ(gai->alpha, 1.0) << "200 moves";
    w.moves(199);
    EXPECT_EQ(w.frame(), kStirFrame);
    EXPECT_EQ(bar->currentFrame(), 19);
    w.moves(1);
    EXPECT_EQ(bar->currentFrame(), 20);
    EXPECT_EQ(w.frame(), 20) << "the 400th move ends stirring";
    EXPECT_NEAR(std::fmod(contents->getChildByName("rice")->rotation + 3600, 360), 40, 1e-9) << "turned 400 degrees";
    EXPECT_FALSE(w.child("zhuan")->visible);
    EXPECT_FALSE(stir->isPlaying());
    w.moves(30);
    EXPECT_EQ(page->jshiNum, 20u);
    EXPECT_EQ(page->num, 0u);
}

TEST(SharedLookRiceMixing, ARestartOnThisPageStartsItAfreshWithANewDraw) {
    RiceWorld w(3);
    w.pour(1);
    auto* first = w.rice();
    w.root->restart();
    w.rt.step();
    auto* again = w.rice();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_EQ(w.clip("rice")->currentFrame(), 1);
    EXPECT_EQ(lookOf(w, {"wan"}), static_cast<int>(again->heziRandom));
}

}  // namespace pages_test
