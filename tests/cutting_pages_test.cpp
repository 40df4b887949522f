// The ingredient cutting page (levels 02, 03, 05) and the board cutting page (levels 04 and
// 01) played through the runtime's pointer, and the factories of the pages by level.
#include <gtest/gtest.h>

#include "levels/common/board_cutting_page.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/level01/level01.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {

namespace {

// Five vertical swipes across a picture centred on page (x, y), each once the clip takes
// swipes again.
void cutFive(World& w, double x, double y) {
    for (int c = 0; c < 5; ++c) {
        auto* clip = w.child<levels::SwipeCutClip>("cai");
        ASSERT_TRUE(clip);
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // own checks. The wait is needed because a swipe made while canCut is false would not be
        // taken as a cut.
        ASSERT_TRUE(w.until([&] { return clip->canCut; }, 30)) << "cut " << c;
        // The swipes run left to right, 80 apart. Around x = 0 they start at -160, -80, 0, 80 and
        // 160, and each drifts 4 to the right on its way down.
        double cx = x - 160 + 80 * c;
        w.drag(w.at(cx, y - 140), w.at(cx + 4, y + 140), 3);
        // Printed only when the swipe did not register: the stage bounds of the pieces and the
        // start of the swipe, enough to tell whether it passed beside them.
        if (clip->canCut) {
            for (auto& it : clip->contro->items()) {
                auto r = it->view->getBounds(nullptr);
                std::cerr << r.x << "," << r.y << " " << r.width << "x" << r.height << " vis " << it->view->visible
                          << "\n";
            }
            std::cerr << "swipe stage " << w.at(cx, y - 140).x << "," << w.at(cx, y - 140).y << "\n";
        }
        // An accepted cut clears canCut at once, so a flag that is still set here means the swipe
        // missed.
        ASSERT_FALSE(clip->canCut) << "cut " << c << " was not valid";
    }
}

int rootFrameOf(World& w) { return w.root->currentFrame(); }

}  // namespace

// ---------------------------------------------------------------- ingredient cutting page

struct IngredientCase {
    const char* module;
    int frame;  // of the page on its level root
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IngredientCase. Without it a failing case is reported as raw bytes.
void PrintTo(const IngredientCase& c, std::ostream* os) { *os << "level " << c.module << " frame " << c.frame; }

class IngredientCutting : public ::testing::TestWithParam<IngredientCase> {};

TEST_P(IngredientCutting, ThreeIngredientsInCutOutThenTheRootMovesOnOnce) {
    const IngredientCase c = GetParam();
    World w;
    w.start(World::rootWith(c.module, c.frame, levels::recipePage(c.module, "IngredientCuttingPage")), false, c.frame);
    auto* page = w.page<levels::IngredientCuttingPage>();
    ASSERT_TRUE(page);
    // Frame count, targets and height are read from the page under test, so one body serves both
    // the ten-frame and the eleven-frame pages.
    const levels::IngredientCuttingMember member = page->member();
    EXPECT_EQ(page->totalFrames(), member.frames());
    // Level 05 plays its leading frame through and stops on the next.
    ASSERT_TRUE(w.untilFrame(page->inFrame(1), 3));
    // Three more steps on the same frame show that the page has really stopped there and was not
    // merely passing through.
    w.steps(3);
    EXPECT_EQ(w.frame(), page->inFrame(1)) << "the page stops while the ingredient slides in";
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(w.untilFrame(page->inFrame(k), 120)) << "ingredient " << k;
        auto* cai = w.child<levels::SwipeCutClip>("cai");
        ASSERT_TRUE(cai);
        EXPECT_EQ(cai->cutTimes, 0u) << "each ingredient arrives uncut";
        EXPECT_DOUBLE_EQ(cai->alpha, 1);
        ASSERT_TRUE(w.untilFrame(page->waitFrame(k), 40));
        // Ingredients count from 1 and targets from 0, so ingredient 3 reads targets[2]. The exact
        // comparison requires the slide to have finished by the wait frame.
        EXPECT_DOUBLE_EQ(cai->x, member.targets[static_cast<size_t>(k - 1)]);
        EXPECT_TRUE(w.child("handView")->visible) << "the hand hint shows for ingredient " << k;
        // The swipes are centred on page x 0, not on the clip's own x: the targets differ between
        // ingredients because they have to bring each picture to the middle.
        cutFive(w, 0, member.caiY);
        EXPECT_FALSE(w.child("handView")->visible);
        ASSERT_TRUE(w.untilFrame(page->outFrame(k), 60));
        // Sliding out: fading to x -1600; the next frame's ingredient is a new clip.
        w.steps(15);
        // cai still points at the clip that was just cut. The limits are loose because the clip is
        // only part of the way through its slide.
        EXPECT_LT(cai->x, -600);
        EXPECT_LT(cai->alpha, 1);
        EXPECT_EQ(rootFrameOf(w), c.frame);
    }
    ASSERT_TRUE(w.untilRootFrame(c.frame + 1, 60));
    // Waiting 60 frames after the root has moved gives a second, unwanted advance the time to show
    // up.
    w.steps(60);
    EXPECT_EQ(rootFrameOf(w), c.frame + 1) << "the root moves on exactly once";
    // Three ingredients with five cuts each give 15 sounds, so a cut that sounded twice or not at
    // all would change the total.
    EXPECT_EQ(w.traced("CutSound "), 15);
}

// The last argument builds the test name suffix, such as level02. GoogleTest accepts only letters,
// digits and underscores there and needs the names to be distinct, so two cases for one module
// would clash.
INSTANTIATE_TEST_SUITE_P(Members, IngredientCutting,
                         ::testing::Values(IngredientCase{"02", 2}, IngredientCase{"03", 2}, IngredientCase{"05", 1}),
                         [](const auto& info) { return std::string("level") + info.param.module; });

TEST(IngredientCuttingEdges, CutsDuringTheSlideInCountAndMissesLeaveThePageWaiting) {
    World w;
    w.start(World::rootWith("02", 2, levels::recipePage("02", "IngredientCuttingPage")), false, 2);
    auto* cai = w.child<levels::SwipeCutClip>("cai");
    ASSERT_TRUE(cai);
    // Early in the slide-in the picture is right of the middle: cut where it is now.
    w.steps(4);
    // The bounds are measured at this moment because the clip is moving. The swipe runs from 60
    // above the picture to 60 below it in a single step, before the slide carries the picture away
    // from the measured centre.
    rt::Rect r = cai->getChildByName("cai")->getBounds(nullptr);
    w.drag({r.center().x, r.y - 60}, {r.center().x + 2, r.bottom() + 60}, 1);
    EXPECT_EQ(w.traced("CutSound "), 1);
    // The cut leaves the page on its first frame, so cutting early neither skips nor ends the
    // slide-in.
    EXPECT_EQ(w.frame(), 1);
    w.steps(12);
    EXPECT_EQ(cai->cutTimes, 1u);
    // Swipes that cut nothing, for a long while: the page waits.
    ASSERT_TRUE(w.untilFrame(2, 40));
    // These ten swipes are nearly level, 20 down over 600 across, and pass far above the
    // ingredient. The count therefore has to stay at the one early cut.
    for (int i = 0; i < 10; ++i) w.drag(w.at(-300, -900), w.at(300, -880), 2);
    w.steps(300);
    EXPECT_EQ(w.frame(), 2);
    EXPECT_EQ(cai->cutTimes, 1u);
}

// ---------------------------------------------------------------- board cutting page

namespace {

struct BoardWorld : World {
    // The member is captured by value, so the factory keeps its own copy after the constructor
    // returns. The root is module 04's at frame 2 whichever member is given, so the level 01 tests
    // also run under the module name 04.
    explicit BoardWorld(levels::BoardCuttingMember m = {}) {
        start(rootWith("04", 2, [m] { return levels::makeBoardCuttingPage(m); }), false, 2);
    }
    levels::BoardCuttingPage* board() const { return page<levels::BoardCuttingPage>(); }
    rt::Node* tool(int k) const { return child("tool" + std::to_string(k)); }
    rt::Node* cursor() const { return child("cai_mouse"); }
    rt::Point boardCentre() const { return centre("anban"); }
    // Waits for the drag frame of ingredient k and drops it on the board.
    void dropOnBoard(int k) {
        ASSERT_TRUE(untilFrame(levels::BoardCuttingPage::dragFrame(k), 120)) << k;
        drag(centre(*tool(k)), boardCentre());
        // The frame is read straight after the drag with no further step, so the drop itself must
        // send the page to the tool's leaving frame.
        ASSERT_EQ(frame(), levels::BoardCuttingPage::toolOutFrame(k));
    }
};

}  // namespace

TEST(BoardCutting, Level04ThreeIngredientsDroppedAndCutThenTheRootMovesOn) {
    BoardWorld w;
    using P = levels::BoardCuttingPage;
    for (int k = 1; k <= 3; ++k) {
        w.dropOnBoard(k);
        auto* tool = dynamic_cast<rt::Container*>(w.tool(k));
        ASSERT_TRUE(tool);
        EXPECT_FALSE(tool->getChildByName("mc")->visible) << "the tool leaves empty";
        EXPECT_DOUBLE_EQ(w.cursor()->x, levels::kCursorParkX);
        ASSERT_TRUE(w.untilFrame(P::cutFrame(k), 40));
        // The clip is looked up again for each ingredient, and the zero count below shows that no
        // cuts carry over from the one before.
        auto* cai = w.child<levels::SwipeCutClip>("cai");
        ASSERT_TRUE(cai);
        EXPECT_EQ(cai->cutTimes, 0u);
        cutFive(w, P::kBoardX, P::kBoardY);
        ASSERT_TRUE(w.untilFrame(P::caiOutFrame(k), 40));
        w.steps(15);
        EXPECT_LT(cai->alpha, 1);
    }
    ASSERT_TRUE(w.untilRootFrame(3, 60));
    // Three ingredients of five cuts make 15. The search text includes the module, so only sounds
    // traced for 04 are counted.
    EXPECT_EQ(w.traced("sound 04 CutSound "), 15);
}

TEST(BoardCutting, MissesRepeatPressesDuringTheSlideInDoNothingAndADoneToolIsDeaf) {
    BoardWorld w;
    using P = levels::BoardCuttingPage;
    // Still sliding in: not listening yet.
    w.steps(5);
    // A complete drag onto the board, which would count on the drag frame, has to leave the page
    // on frame 1 here.
    w.drag(w.centre(*w.tool(1)), w.boardCentre());
    EXPECT_EQ(w.frame(), 1);
    ASSERT_TRUE(w.untilFrame(P::dragFrame(1), 60));
    auto* tool = dynamic_cast<rt::Container*>(w.tool(1));
    rt::Node* mc = tool->getChildByName("mc");
    EXPECT_TRUE(w.child("tip_drag")->visible);
    // Three rounds show that a miss restores the tool and parks the cursor, so that the next press
    // starts from the same state. Only the hint differs: it goes at the first press and stays
    // hidden.
    for (int i = 0; i < 3; ++i) {
        // Pressed: the contents go, the cursor shows ingredient 1 at the pointer.
        w.press(w.centre(*tool));
        w.rt.step();
        EXPECT_FALSE(mc->visible);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(w.cursor())->currentFrame(), 1);
        EXPECT_LT(w.cursor()->x, 1000);
        EXPECT_FALSE(w.child("tip_drag")->visible);
        // Released low on the page, away from the board.
        w.release(w.at(-400, 600));
        w.rt.step();
        EXPECT_EQ(w.frame(), P::dragFrame(1));
        EXPECT_TRUE(mc->visible);
        EXPECT_DOUBLE_EQ(w.cursor()->x, levels::kCursorParkX);
        EXPECT_FALSE(w.child("tip_drag")->visible) << "a miss does not bring the hint back";
    }
    // A drop that only touches the board at a corner counts: the cursor's top-left corner
    // just inside the board's bottom-right corner.
    rt::Rect b = w.child("anban")->getBounds(nullptr);
    w.press(w.centre(*tool));
    w.rt.step();
    rt::Rect cur = w.cursor()->getBounds(nullptr);
    // The offset from the cursor's top-left corner to the pointer is added back at the release.
    // With an offset of (30, 40) the release is at right + 28, bottom + 38: the pointer is outside
    // the board while the cursor's corner lies 2 inside it. The drop is thus judged by overlapping
    // bounds, not by the pointer.
    rt::Point grab = w.rt.pointer().position();
    double dx = grab.x - cur.x, dy = grab.y - cur.y;
    w.release({b.right() - 2 + dx, b.bottom() - 2 + dy});
    w.rt.step();
    EXPECT_EQ(w.frame(), P::toolOutFrame(1));
    // The used tool no longer reacts.
    w.press(w.centre(*tool));
    w.rt.step();
    EXPECT_DOUBLE_EQ(w.cursor()->x, levels::kCursorParkX);
    // The press is paired with a release even though the tool ignores it, so the pointer is not
    // left held down.
    w.release(w.centre(*tool));
}

TEST(BoardCutting, Level01ClicksAtEveryToolPressAndEndsWithItsHook) {
    int clicks = 0, transitions = 0;
    // Both hooks capture the counters by reference, so the counters must outlive the world that
    // runs the page. They are declared first and therefore destroyed last.
    auto m = levels::l01::boardCuttingMember([&](levels::BoardCuttingPage&) { ++clicks; },
                                             [&](levels::BoardCuttingPage&) { ++transitions; });
    EXPECT_EQ(m.toolTargets[2], -330);
    BoardWorld w(m);
    using P = levels::BoardCuttingPage;
    ASSERT_TRUE(w.untilFrame(P::dragFrame(1), 60));
    EXPECT_DOUBLE_EQ(w.tool(1)->x, -60);
    w.drag(w.centre(*w.tool(1)), w.at(-400, 600));  // a miss
    // The click belongs to the press and not to a successful drop, so the miss already counts one.
    // The three drops below bring the total to 4.
    EXPECT_EQ(clicks, 1);
    for (int k = 1; k <= 3; ++k) {
        w.dropOnBoard(k);
        ASSERT_TRUE(w.untilFrame(P::cutFrame(k), 40));
        cutFive(w, P::kBoardX, P::kBoardY);
    }
    EXPECT_EQ(clicks, 4);
    ASSERT_TRUE(w.untilFrame(P::kFrames, 120));
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(w.root->currentFrame(), 2) << "level 01's page leaves the moving on to its transition";
}

TEST(BoardCutting, Level01DefaultEndPlaysThePageTransitionOfTheModuleRoot) {
    auto m = levels::l01::boardCuttingMember();
    BoardWorld w(m);
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(3);
    auto zc = rt::make<rt::Clip>(def);
    zc->name = "zc_mc";
    // Stopped before it joins the root, so any movement seen below comes from the end hook.
    zc->stop();
    w.root->addChild(zc);
    // The hook is called directly instead of playing the page through. No runtime step follows, so
    // the clip must already be on frame 2 and playing when the call returns.
    m.onEnd(*w.board());
    EXPECT_EQ(zc->currentFrame(), 2);
    EXPECT_TRUE(zc->isPlaying());
}

}  // namespace pages_test

namespace pages_test {

TEST(CuttingPageFactories, EachLevelGetsItsMemberAndOtherPairsNone) {
    // The variable shares its name with the namespace. Lookup of a name before :: ignores
    // variables, so rt::NodePtr below still means the namespace.
    rt::Runtime rt({1080, 1920});
    auto make = [](const char* module, const char* page) -> rt::NodePtr {
        levels::PageFactory f = levels::recipePage(module, page);
        // A pair without a page yields an empty factory, which must not be called. Returning null
        // instead lets the cast give null and the ASSERT after it report the case.
        return f ? f() : nullptr;
    };
    for (const char* m : {"02", "03", "04"}) {
        auto rice = std::dynamic_pointer_cast<levels::RiceMixingPage>(make(m, "RiceMixingPage"));
        ASSERT_TRUE(rice) << m;
        EXPECT_EQ(rice->settings().look, levels::RiceLook::Shared) << m;
    }
    auto i05 = std::dynamic_pointer_cast<levels::IngredientCuttingPage>(make("05", "IngredientCuttingPage"));
    ASSERT_TRUE(i05);
    // Level 05 has one frame more than level 03's 10, which is the leading frame it plays through
    // before the first ingredient.
    EXPECT_EQ(i05->totalFrames(), 11);
    EXPECT_EQ(i05->member().targets[2], -230);
    auto i03 = std::dynamic_pointer_cast<levels::IngredientCuttingPage>(make("03", "IngredientCuttingPage"));
    ASSERT_TRUE(i03);
    EXPECT_EQ(i03->totalFrames(), 10);
    EXPECT_EQ(i03->member().targets[1], -317);
    EXPECT_TRUE(std::dynamic_pointer_cast<levels::BoardCuttingPage>(make("04", "BoardCuttingPage")));
    // Here the factory itself is tested, not a page made by it: an unknown pair has to be
    // recognisable before anything is built.
    EXPECT_FALSE(levels::recipePage("05", "RiceMixingPage"));
    auto i06 = std::dynamic_pointer_cast<levels::IngredientCuttingPage>(make("06", "IngredientCuttingPage"));
    ASSERT_TRUE(i06);
    EXPECT_EQ(i06->totalFrames(), 11);
    EXPECT_EQ(i06->member().caiY, -250);
    EXPECT_FALSE(levels::recipePage("02", "BoardCuttingPage"));
}

}  // namespace pages_test
