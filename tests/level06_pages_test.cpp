// Level 06 played through the runtime's pointer: the ingredient cutting page with its
// swipe-cut clips (levels 05 and 06), the inside-out roll page with the rice painting, and the
// whole level to the hand-over.
#include <gtest/gtest.h>

#include "kit/ex_cutter_controller.h"
#include "kit/gesture_cue.h"
#include "kit/look_table.h"
#include "levels/assembly/inside_out_roll_page.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/common/clips.h"
#include "levels/common/ingredient_cutting_page.h"
#include "levels/common/sauce_page.h"
#include "levels/common/slicing_pages.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/level01/level01.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"
#include "runtime/bitmap.h"

namespace level06_test {

using levels::IngredientCuttingPage;
using levels::InsideOutRollPage;
using levels::SwipeCutClip;
using pages_test::playSauces;
using pages_test::playSlicing;
using pages_test::World;

// Looked up anew at each call, because each ingredient comes as a clip of its own; null when the
// page has no such clip.
SwipeCutClip* cutClip(World& w) { return w.child<SwipeCutClip>("cai"); }

// A swipe across the ingredients' row, at page x (a steep swipe: it reaches far past the
// ingredient's top and bottom).
void swipeAt(World& w, double x) { w.drag(w.at(x - 10, -400), w.at(x + 10, -100), 4); }

// Waits for the clip to take swipes and to stand still at its target.
bool readyToCut(World& w) {
    // Both conditions matter: canCut is false during a cut's trail, while a clip that is still
    // sliding in may already take swipes, but not yet at the fixed page positions the tests use.
    return w.until([&] {
        auto* c = cutClip(w);
        return c && c->canCut && !rt::tweens().isTweening(*c);
    });
}

// The five swipes go down at x -200, -110, -20, 70 and 160. A failed check here leaves only this
// helper, so callers go on to their own checks.
void cutFive(World& w) {
    for (int cut = 0; cut < 5; ++cut) {
        ASSERT_TRUE(readyToCut(w)) << "cut " << cut;
        swipeAt(w, -200 + cut * 90);
        // A swipe that cuts clears canCut at once, whereas cutTimes rises only when the trail
        // ends; so this is the flag to read straight after the swipe.
        ASSERT_FALSE(cutClip(w)->canCut) << "cut " << cut << " did not cut";
    }
}

void playIngredientCutting(World& w) {
    ASSERT_TRUE(w.page<IngredientCuttingPage>());
    for (int k = 0; k < 3; ++k) {
        // The ingredients are cut on page frames 3, 6 and 9; the frames between belong to the
        // sparkle and to the change of ingredient.
        ASSERT_TRUE(w.untilFrame(3 + 3 * k)) << "ingredient " << k + 1;
        cutFive(w);
    }
}

// Sweeps the pointer over the rice area row by row (a frame per move) until the page leaves
// the painting frame.
void paintRice(World& w) {
    // One round is seven rows (y -420 to -120) of 13 moves, so at most 91 frames; the second and
    // fourth rounds run the rows from right to left. The frame is tested in every loop, so the
    // painting stops with the step.
    for (int round = 0; round < 4 && w.frame() == 6; ++round) {
        for (double y = -420; y <= -80 && w.frame() == 6; y += 50) {
            for (double x = -360; x <= 360 && w.frame() == 6; x += 60) {
                w.moveTo(w.at(round % 2 ? -x : x, y));
                w.steps(1);
            }
        }
    }
    // The painting may be complete while the sparkle still plays, so the page gets 120 frames to
    // leave. The result is dropped here; callers check the frame they need.
    w.until([&] { return w.frame() != 6; }, 120);
}

void playInsideOut(World& w) {
    ASSERT_TRUE(w.page<InsideOutRollPage>());
    ASSERT_TRUE(w.untilFrame(2));
    // Dropped well above the line at y 320, where the film is taken; the page is on the next frame
    // by the time the drag returns, without a wait.
    w.drag(w.centre("tool1"), w.at(0, -250));
    ASSERT_EQ(w.frame(), 3);
    ASSERT_TRUE(w.untilFrame(5));
    w.tap(w.centre("tool2"));
    ASSERT_EQ(w.frame(), 6);
    paintRice(w);
    ASSERT_EQ(w.frame(), 7);
    ASSERT_TRUE(w.untilFrame(9));
    auto* tray = w.child<rt::Container>("tool3");
    w.tap(World::centre(*tray->getChildByName("z2")));
    // OK slides in after a choice, and only at kOkShowY does its centre stay put for the tap.
    ASSERT_TRUE(w.until([&] { return w.child("okBtn")->y == levels::kOkShowY; }, 60));
    w.tap(w.centre("okBtn"));
    ASSERT_EQ(w.frame(), 10);
    for (int f : {12, 15, 18}) {
        ASSERT_TRUE(w.untilFrame(f));
        // The tool follows from the frame: 12 gives tool4, 15 gives tool5 and 18 gives tool6.
        w.drag(w.centre("tool" + std::to_string(4 + (f - 12) / 3)), w.centre("zicai"));
        ASSERT_EQ(w.frame(), f + 1);
    }
    ASSERT_TRUE(w.untilFrame(20));
    // The roll starts with a press on the page, and only from frame 20 on, hence the wait before
    // it.
    w.tap(w.at(0, 0));
}

// ---------------------------------------------------------------- the whole level

// How many pixels of the node's drawing (on a 1200 x 800 image around its origin) lie near
// the colour.
int pixelsNear(const rt::Node& n, uint32_t rgb) {
    rt::BitmapData img(1200, 800, true, 0);
    img.draw(n, rt::Matrix::translation(600, 400));
    int count = 0;
    for (int y = 0; y < 800; y += 2)
        for (int x = 0; x < 1200; x += 2) {
            const uint32_t c = img.getPixel32(x, y);
            if ((c >> 24) < 200) continue;
            auto near = [&](int shift) {
                return std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= 12;
            };
            if (near(16) && near(8) && near(0)) ++count;
        }
    return count;
}

TEST(Level06, PlaysFromCuttingToTheHandOver) {
    World w;
    w.start(levels::buildRecipeLevel("06"));
    ASSERT_EQ(w.root->recipe().module, "06");
    playIngredientCutting(w);
    ASSERT_TRUE(w.untilRootFrame(2));
    EXPECT_EQ(w.traced("sound 06 CutSound "), 15);
    playInsideOut(w);
    ASSERT_TRUE(w.untilRootFrame(3));
    // The roll and then its pieces are drawn in the soy sheet chosen, not in nori.
    const uint32_t soy = kit::wrapperLook(2).rgb, nori = kit::wrapperLook(1).rgb;
    EXPECT_GT(pixelsNear(*w.child("sushi"), soy), 40);
    EXPECT_EQ(pixelsNear(*w.child("sushi"), nori), 0);
    playSlicing(w);
    ASSERT_TRUE(w.untilRootFrame(4));
    EXPECT_GT(pixelsNear(*w.child("sushi"), soy), 40);
    EXPECT_EQ(pixelsNear(*w.child("sushi"), nori), 0);
    playSauces(w, {1, 2, 3, 1, 2, 3, 1});
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 90));
    EXPECT_EQ(w.host->received, 1);
    EXPECT_EQ(*w.host->jiang, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(*w.host->pi, (std::vector<int>(7, 1)));
    EXPECT_EQ(w.host->leavesType, 1u);
}

TEST(Level06, RestartFlashesAndStartsTheCuttingAfresh) {
    World w;
    w.start(levels::buildRecipeLevel("06"));
    ASSERT_TRUE(w.untilFrame(3));
    cutFive(w);
    w.root->restart();
    bool dark = false;
    // The flash is looked for among the stage's own children, by class name, and before the next
    // step, so it has to be there as soon as restart returns.
    for (const auto& c : w.rt.stage().children()) dark = dark || std::string(c->className()) == "DarkScene";
    EXPECT_TRUE(dark);
    w.steps(1);
    ASSERT_TRUE(w.page<IngredientCuttingPage>());
    // Cutting was under way on frame 3, so a frame of 2 or less shows a page begun anew and not
    // the old one carried on.
    EXPECT_LE(w.frame(), 2);
    EXPECT_EQ(cutClip(w)->cutTimes, 0u);
}

// ---------------------------------------------------------------- ingredient cutting

std::shared_ptr<levels::LevelRoot> cuttingRoot(const std::string& module) {
    return World::rootWith(module, 1, levels::recipePage(module, "IngredientCuttingPage"));
}

TEST(Level06Cutting, BothMembersSlideTheirIngredientsToTheirTargetsAndMoveTheRootOnceAtTheEnd) {
    struct Case {
        std::string module;
        std::vector<double> targets;
    };
    // The targets are the clip's x for ingredients 1 to 3; the two members share the first and
    // differ in the others.
    for (const Case& c : {Case{"05", {-345, -382, -230}}, Case{"06", {-345, -317, -314}}}) {
        SCOPED_TRACE(c.module);
        World w;
        w.start(cuttingRoot(c.module));
        // Weak, so that the test does not keep an old clip alive. For the first ingredient it is
        // empty and the comparison below only asks for a clip that is not null.
        std::weak_ptr<rt::Node> previous;
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(w.untilFrame(3 + 3 * k));
            auto* clip = cutClip(w);
            // Reaching the frame is meant to coincide with the end of the slide, so position and
            // alpha are compared exactly, with no further wait.
            EXPECT_EQ(clip->x, c.targets[static_cast<size_t>(k)]);
            EXPECT_EQ(clip->alpha, 1.0);
            EXPECT_EQ(clip->cutTimes, 0u) << "each ingredient arrives whole";
            EXPECT_NE(clip, previous.lock().get());
            previous = clip->ptr();
            cutFive(w);
            // The sparkle moves the page on: never the root.
            ASSERT_TRUE(w.untilFrame(4 + 3 * k));
            EXPECT_EQ(w.root->currentFrame(), 1);
        }
        ASSERT_TRUE(w.untilRootFrame(2, 60));
        // Sixty more frames give a late second move the time to show: the root must still be on 2.
        w.steps(60);
        EXPECT_EQ(w.root->currentFrame(), 2);
    }
}

TEST(Level06Cutting, TheFifthCutPlaysTheSparkleWhoseFrame27MovesThePage) {
    World w;
    w.start(cuttingRoot("06"));
    ASSERT_TRUE(w.untilFrame(3));
    auto* shan = w.child<levels::SmallSparkleClip>("shan");
    // Four cuts only, so that the state just before the fifth can be read. The wait in each pass
    // lets the trail before it end and be counted.
    for (int cut = 0; cut < 4; ++cut) {
        ASSERT_TRUE(readyToCut(w));
        swipeAt(w, -200 + cut * 90);
    }
    ASSERT_TRUE(readyToCut(w));
    // Read before the fifth swipe, to show that the first four leave the sparkle still.
    EXPECT_FALSE(shan->isPlaying());
    swipeAt(w, 200);
    auto* clip = cutClip(w);
    EXPECT_EQ(clip->cutTimes, 4u) << "counted when the trail ends";
    ASSERT_TRUE(w.until([&] { return clip->done(); }, 20));
    EXPECT_EQ(clip->cutTimes, 5u);
    EXPECT_TRUE(shan->isPlaying());
    // The end of the cutting starts the sparkle but does not itself move the page; that waits for
    // kStepFrame.
    EXPECT_EQ(w.frame(), 3);
    ASSERT_TRUE(w.until([&] { return shan->currentFrame() == levels::SmallSparkleClip::kStepFrame; }, 40));
    EXPECT_EQ(w.frame(), 4);
    // Done: further swipes do nothing.
    int sounds = w.traced("CutSound ");
    swipeAt(w, 0);
    EXPECT_EQ(w.traced("CutSound "), sounds);
}

TEST(Level06Cutting, SwipesThatDoNotCutAndSwipesDuringTheTrail) {
    World w;
    w.start(cuttingRoot("06"));
    ASSERT_TRUE(w.untilFrame(3));
    auto* clip = cutClip(w);
    ASSERT_TRUE(readyToCut(w));
    // A tap, and a swipe far beside the ingredient, cut nothing.
    w.tap(w.at(0, -250));
    // A real swipe in length, but its whole line lies left of and above the ingredient, so it
    // shows that place matters and not only movement.
    w.drag(w.at(-500, -900), w.at(-480, -700), 3);
    EXPECT_TRUE(clip->canCut);
    EXPECT_EQ(w.traced("CutSound "), 0);
    // A cut; a press during its trail is not recorded.
    w.press(w.at(-210, -400));
    w.rt.step();
    w.release(w.at(-190, -100));
    ASSERT_FALSE(clip->canCut);
    EXPECT_FALSE(w.child("handView")->visible) << "a valid cut hides the hand";
    w.press(w.at(500, -900));  // beside the ingredient, during the trail
    w.rt.step();
    // The second press is still held at this point; only the trail has ended, and so its release
    // comes when cuts are allowed again.
    ASSERT_TRUE(w.until([&] { return clip->canCut; }, 20));
    // Its release pairs with the earlier press (x -210), so this swipe cuts.
    w.release(w.at(100, -100));
    EXPECT_FALSE(clip->canCut);
    EXPECT_EQ(w.traced("CutSound "), 2);
}

TEST(Level06Cutting, ASwipeDuringTheSlideInCountsAndCrossingSeveralPiecesCountsOnce) {
    World w;
    w.start(cuttingRoot("06"));
    ASSERT_TRUE(w.untilFrame(2));
    auto* clip = cutClip(w);
    // The page is on frame 2 and the clip still on its way; x below 0 means that part of it is
    // already in view.
    ASSERT_TRUE(w.until([&] { return clip->x < 0; }, 30));
    ASSERT_TRUE(rt::tweens().isTweening(*clip));
    // Across the part of the picture already in view (its centre is 345 right of the clip).
    double px = clip->x + 345 - 100;
    // A single step keeps the drag short, since the ingredient goes on sliding under the pointer.
    w.drag(w.at(px - 10, -400), w.at(px + 10, -100), 1);
    EXPECT_FALSE(clip->canCut);
    ASSERT_TRUE(w.until([&] { return clip->canCut; }, 20));
    EXPECT_EQ(clip->cutTimes, 1u);
    ASSERT_TRUE(w.untilFrame(3));
    // Two vertical cuts made; a flat swipe now crosses both halves: one sound, one count.
    ASSERT_TRUE(readyToCut(w));
    swipeAt(w, 150);
    ASSERT_TRUE(readyToCut(w));
    // Two cuts leave at least three pieces, the starting point for the count after the flat swipe.
    size_t pieces = clip->contro->items().size();
    ASSERT_GE(pieces, 3u);
    int sounds = w.traced("CutSound ");
    w.drag(w.at(-400, -255), w.at(400, -245), 4);
    // Splitting one piece adds one item, so more than pieces + 1 proves that at least two were
    // split: from 3 pieces there must be 5 or more.
    EXPECT_GT(clip->contro->items().size(), pieces + 1);
    EXPECT_EQ(w.traced("CutSound "), sounds + 1);
    ASSERT_TRUE(readyToCut(w));
    // One during the slide, one at x 150 and the flat one: three swipes, however many pieces each
    // of them crossed.
    EXPECT_EQ(clip->cutTimes, 3u);
}

TEST(Level06Cutting, TheHandHintShowsAgainForTheNextIngredients) {
    World w;
    w.start(cuttingRoot("06"));
    ASSERT_TRUE(w.untilFrame(3));
    EXPECT_TRUE(w.child("handView")->visible);
    cutFive(w);
    EXPECT_FALSE(w.child("handView")->visible);
    // Frame 6 is the second ingredient's cutting frame; the hand hidden by the first cut has to be
    // back and moving by then.
    ASSERT_TRUE(w.untilFrame(6));
    auto* hand = w.child<rt::Clip>("handView");
    EXPECT_TRUE(hand->visible);
    EXPECT_TRUE(hand->isPlaying());
}

TEST(Level06Cutting, AClipLeftUnfinishedHearsNothingMore) {
    World w;
    w.start(cuttingRoot("06"));
    ASSERT_TRUE(w.untilFrame(3));
    // A weak pointer, so the test can tell whether the clip is gone without keeping it alive
    // itself.
    std::weak_ptr<rt::Node> old = cutClip(w)->ptr();
    w.root->restart();
    w.steps(2);
    int sounds = w.traced("CutSound ");
    w.drag(w.at(-600, -400), w.at(-580, -100), 2);  // where the old clip stood, if it stood anywhere
    auto o = old.lock();
    // The clip may have been freed or may still be held somewhere; in the second case it must at
    // least be disposed.
    EXPECT_TRUE(!o || o->disposed());
    EXPECT_EQ(w.traced("CutSound "), sounds);
}

// ---------------------------------------------------------------- inside-out roll

std::shared_ptr<levels::LevelRoot> rollRoot() {
    // Set up for root frame 2, the roll's place in the level, so the end of the page shows as root
    // frame 3.
    return World::rootWith("06", 2, [] { return levels::makeInsideOutRollPage(); });
}

TEST(InsideOutRoll, TheFilmGoesBackFromTheLineAndIsTakenAboveIt) {
    World w;
    w.start(rollRoot(), false, 2);
    auto* page = w.page<InsideOutRollPage>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(w.untilFrame(2));
    rt::Node* film = w.child("tool1");
    EXPECT_EQ(page->tool1_x, 0);
    EXPECT_TRUE(w.child("tip_drag")->visible);
    // Released with its y exactly on the line: back home.
    rt::Point c = w.centre("tool1");
    // The shift that brings the film's y to exactly 320. A film at y 500, say, is moved by -180.
    // The sideways 100 makes the return visible in x as well.
    double dy = 320 - film->y;
    w.drag(c, {c.x + 100, c.y + dy}, 3);
    // A y equal to the line does not count as above it, so the page stays where it was.
    EXPECT_EQ(w.frame(), 2);
    EXPECT_EQ(film->x, page->tool1_x);
    EXPECT_EQ(film->y, page->tool1_y);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    // Above the line: taken, and the film plays; it moves the page on once, on its frame 36.
    w.drag(w.centre("tool1"), w.at(0, -250), 3);
    ASSERT_EQ(w.frame(), 3);
    ASSERT_TRUE(w.child<levels::WrapFilmClip>("film"));
    // Held here, so that its last frame can be read after the page has let it go.
    auto anim = std::static_pointer_cast<levels::WrapFilmClip>(w.child("film")->ptr());
    EXPECT_TRUE(w.until([&] { return w.frame() == 4; }, 40));
    EXPECT_EQ(anim->currentFrame(), levels::WrapFilmClip::kStepFrame);
    // Forty frames more than cover another move by the film clip, if it made one.
    w.steps(40);
    EXPECT_EQ(w.frame(), 5) << "only the slide-in of the rice bowl moved it since";
}

// When the painting reaches its share, the rice bed stands where the rice was painted under
// the closing sparkle, and the hand hint is gone; the page waits for the sparkle.
TEST(InsideOutRoll, ThePaintedRiceStaysAndTheHandGoesWhenThePaintingEnds) {
    World w;
    w.start(rollRoot(), false, 2);
    ASSERT_TRUE(w.untilFrame(2));
    w.drag(w.centre("tool1"), w.at(0, -250), 3);
    ASSERT_TRUE(w.untilFrame(5));
    w.tap(w.centre("tool2"));
    ASSERT_EQ(w.frame(), 6);
    auto* spread = w.child<levels::RiceSpreadClip>("instanceSpread");
    ASSERT_TRUE(spread);
    w.steps(1);
    EXPECT_FALSE(w.child("instanceRice")->visible) << "no rice before it is painted";
    EXPECT_TRUE(w.child("hand")->visible);
    for (double y = -420; y <= -80 && spread->painting(); y += 50)
        for (double x = -360; x <= 360 && spread->painting(); x += 60) {
            w.moveTo(w.at(x, y));
            w.steps(1);
        }
    for (int k = 0; k < 20 && spread->painting(); ++k) {
        w.moveTo(w.at(k % 2 ? 100 : -100, -250));
        w.steps(1);
    }
    ASSERT_FALSE(spread->painting());
    w.steps(1);
    ASSERT_EQ(w.frame(), 6) << "the sparkle still plays";
    EXPECT_TRUE(w.child("instanceRice")->visible);
    EXPECT_FALSE(w.child("hand")->visible);
    ASSERT_TRUE(w.untilFrame(7, 90));
    EXPECT_TRUE(w.child("instanceRice")->visible);
}

// Brings a roll page to its wrapper choice (frame 9), painting the rice on the way.
void toWrapperChoice(World& w) {
    // The painting needs the film and the bowl first, so the steps are played in order. Frames 7
    // and 8 pass by themselves, and the wait for 9 covers them.
    ASSERT_TRUE(w.untilFrame(2));
    w.drag(w.centre("tool1"), w.at(0, -250), 3);
    ASSERT_TRUE(w.untilFrame(5));
    w.tap(w.centre("tool2"));
    ASSERT_EQ(w.frame(), 6);
    paintRice(w);
    ASSERT_TRUE(w.untilFrame(9));
}

// The gesture cues shown under a node.
void shownCues(const rt::Node& n, std::vector<const rt::Node*>& out) {
    if (!n.visible) return;
    if (dynamic_cast<const kit::GestureCue*>(&n)) out.push_back(&n);
    if (auto* c = dynamic_cast<const rt::Container*>(&n))
        for (const auto& ch : c->children()) shownCues(*ch, out);
}
std::vector<const rt::Node*> shownCues(const rt::Node& n) {
    std::vector<const rt::Node*> out;
    shownCues(n, out);
    return out;
}

TEST(InsideOutRoll, TheWrapperChoiceKeepsTheLastIconAndEndsWithOk) {
    World w;
    w.start(rollRoot(), false, 2);
    toWrapperChoice(w);
    auto* page = w.page<InsideOutRollPage>();
    auto* sheet = w.child<rt::Clip>("zicai");
    auto* tray = w.child<rt::Container>("tool3");
    rt::Node* ok = w.child("okBtn");
    EXPECT_FALSE(sheet->visible);
    EXPECT_EQ(ok->y, levels::kOkParkY);
    EXPECT_EQ(page->zicaiType, 0u);
    // A click on the tray between the icons chooses nothing.
    w.tap(w.at(-130, 470));
    EXPECT_EQ(page->zicaiType, 0u);
    EXPECT_EQ(ok->y, levels::kOkParkY);
    w.tap(World::centre(*tray->getChildByName("z1")));
    EXPECT_EQ(page->zicaiType, 1u);
    EXPECT_TRUE(sheet->visible);
    EXPECT_LT(sheet->alpha, 0.6);
    w.tap(World::centre(*tray->getChildByName("z3")));
    EXPECT_EQ(page->zicaiType, 3u);
    EXPECT_EQ(sheet->currentFrame(), 3);
    ASSERT_TRUE(w.until([&] { return ok->y == levels::kOkShowY; }, 40));
    EXPECT_EQ(sheet->alpha, 1.0);
    // OK is next: the only cue stands on it, none on the icons.
    std::vector<const rt::Node*> cues = shownCues(*page);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(cues[0]->getBounds(page).intersects(ok->getBounds(page)));
    EXPECT_FALSE(cues[0]->getBounds(page).intersects(tray->getBounds(page)));
    int clicks = w.traced("sound 06 ClickSound ");
    w.tap(w.centre("okBtn"));
    EXPECT_EQ(w.frame(), 10);
    w.steps(1);
    EXPECT_TRUE(shownCues(*page).empty()) << "the cue goes with the OK tap";
    EXPECT_GE(w.traced("sound 06 ClickSound "), clicks + 1);
    // Afterwards the icons choose nothing.
    w.tap(World::centre(*tray->getChildByName("z2")));
    EXPECT_EQ(page->zicaiType, 3u);
    w.steps(30);
    EXPECT_EQ(ok->y, levels::kOkParkY);
}

TEST(InsideOutRoll, FillingsDropOnTheWrapperAndTheRollShowsTheChosenWrapper) {
    World w;
    w.start(rollRoot(), false, 2);
    toWrapperChoice(w);
    auto* tray = w.child<rt::Container>("tool3");
    w.tap(World::centre(*tray->getChildByName("z2")));
    ASSERT_TRUE(w.until([&] { return w.child("okBtn")->y == levels::kOkShowY; }, 40));
    w.tap(w.centre("okBtn"));
    ASSERT_TRUE(w.untilFrame(12));
    // A miss beside the wrapper: the cursor is parked, the filling shows again.
    auto* tool = w.child<rt::Container>("tool4");
    // Released at x -450, beside the wrapper: the page must not move on, and the same filling is
    // dragged again in the loop below.
    w.drag(w.centre("tool4"), w.at(-450, 100), 3);
    EXPECT_EQ(w.frame(), 12);
    EXPECT_EQ(w.child("cai_mouse")->x, levels::kCursorParkX);
    EXPECT_TRUE(tool->getChildByName("mc")->visible);
    for (int f : {12, 15, 18}) {
        ASSERT_TRUE(w.untilFrame(f));
        w.drag(w.centre("tool" + std::to_string(4 + (f - 12) / 3)), w.centre("zicai"), 3);
        ASSERT_EQ(w.frame(), f + 1);
    }
    // A press before frame 20 does not roll.
    w.tap(w.at(0, 0));
    ASSERT_LT(w.frame(), 20);
    ASSERT_TRUE(w.untilFrame(20));
    // Ten idle frames show that the page holds on 20 until it is pressed and does not roll by
    // itself.
    w.steps(10);
    EXPECT_EQ(w.frame(), 20);
    w.tap(w.at(0, 0));
    EXPECT_EQ(w.frame(), 21);
    auto* sheet = w.child<rt::Clip>("zicai");
    // z2 was chosen, so the rolled sheet stands on frame 2 as well.
    EXPECT_EQ(sheet->currentFrame(), 2);
    w.tap(w.at(0, 0));  // during the roll: nothing
    ASSERT_TRUE(w.untilRootFrame(3, 60));
    // Wrapper 2 was chosen, yet the root's list keeps its seven ones.
    EXPECT_EQ(*w.root->piArr, (std::vector<int>(7, 1))) << "the choice stays on the page";
}

// ---------------------------------------------------------------- rice painting

// A page holding a painting clip whose target is a plain 100 x 100 square at (0, 0) ... (100,
// 100) of the page, the spatula and, for level 01's member, the progress bar.
struct PaintWorld {
    // First member, so the runtime outlives the page pointer declared after it.
    World w;
    std::shared_ptr<rt::Clip> page;
    levels::RiceSpreadClip* clip = nullptr;

    explicit PaintWorld(const levels::RiceSpreadMember& m) {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(3);
        def->place(
            "spread",
            [m] {
                auto d = std::make_shared<rt::ClipDef>();
                d->place(
                    "mo2_mc",
                    [] {
                        auto holder = rt::make<rt::Container>();
                        auto match = rt::make<rt::Container>();
                        match->name = "match_mc";
                        match->graphics.beginFill(0x000000);
                        match->graphics.drawRect(0, 0, 100, 100);
                        match->graphics.endFill();
                        holder->addChild(match);
                        auto layer = rt::make<rt::Container>();
                        layer->name = "draw_mc";
                        holder->addChild(layer);
                        auto mo = rt::make<rt::Clip>();
                        mo->name = "mo_mc";
                        holder->addChild(mo);
                        return holder;
                    },
                    1, 1);
                if (m.sparkle)
                    d->place(
                        "shan", [] { return rt::make<levels::BigSparkleClip>(); }, 1, 1);
                if (m.ownHand)
                    d->place(
                        "hand", [] { return rt::make<rt::Clip>(); }, 1, 1);
                return rt::make<levels::RiceSpreadClip>(d, m);
            },
            2, 2);
        def->place("chanzi", [] { return rt::make<rt::Node>(); }, 1, 3, {1, 2000, 0, 1, 1, 0, 1});
        auto bar = std::make_shared<rt::ClipDef>();
        bar->frames(100);
        def->place(
            "jdt_mc", [bar] { return rt::make<rt::Clip>(bar); }, 1, 3);
        page = rt::make<rt::Clip>(def);
        page->addFrameScript(1, [p = page.get()] { p->stop(); });
        page->x = 300;
        page->y = 400;
        w.rt.stage().addChild(page);
        w.rt.step();
        page->nextFrame();
        clip = dynamic_cast<levels::RiceSpreadClip*>(page->getChildByName("spread"));
    }
    rt::Container* layer() const {
        auto* holder = dynamic_cast<rt::Container*>(clip->getChildByName("mo2_mc"));
        return holder ? dynamic_cast<rt::Container*>(holder->getChildByName("draw_mc")) : nullptr;
    }
    // Paints a filled part of the target straight into the layer (columns 0 ... cols - 1).
    void paintColumns(int cols) {
        layer()->graphics.noLine();
        layer()->graphics.beginFill(0xFFFFFF);
        layer()->graphics.drawRect(0, 0, cols, 100);
        layer()->graphics.endFill();
    }
    void move(double pageX, double pageY) {
        rt::Point p = page->localToGlobal({pageX, pageY});
        w.rt.pointer().move(p.x, p.y);
    }
    int barFrame() const { return dynamic_cast<rt::Clip*>(page->getChildByName("jdt_mc"))->currentFrame(); }
};

TEST(RiceSpread, CoverageCountsPixelsWithAlpha16OrMore) {
    rt::Runtime rt;
    // Four pixels in a row, one per case; both bitmaps start out fully transparent.
    rt::BitmapData target(4, 1, true, 0x00FFFFFF), painted(4, 1, true, 0x00FFFFFF);
    target.setPixel32(0, 0, 0x0FFFFFFF);  // alpha 15: not a target pixel
    target.setPixel32(1, 0, 0x10FFFFFF);  // alpha 16
    target.setPixel32(2, 0, 0xFF000000);
    target.setPixel32(3, 0, 0xFF000000);
    painted.setPixel32(0, 0, 0xFFFFFFFF);
    painted.setPixel32(1, 0, 0x0FFFFFFF);  // alpha 15 covers nothing
    painted.setPixel32(2, 0, 0x10FFFFFF);
    painted.setPixel32(3, 0, 0xFFFFFFFF);
    // Pixels 1, 2 and 3 are the target. Pixel 0 is painted but lies outside it, pixel 1 is painted
    // too thinly, so 2 and 3 are left as covered.
    levels::Coverage c = levels::measureCoverage(target, painted);
    EXPECT_EQ(c.target, 3);
    EXPECT_EQ(c.covered, 2);
    EXPECT_TRUE(levels::countsAsPainted(0x10000000));
    EXPECT_FALSE(levels::countsAsPainted(0x0FFFFFFF));
}

TEST(RiceSpread, ScansComeAtMostEvery800MsAndAnyMovePaints) {
    PaintWorld p(levels::kRollRiceSpread);
    ASSERT_TRUE(p.clip && p.clip->painting());
    EXPECT_FALSE(p.clip->getChildByName("mo2_mc")->mouseEnabled);
    // 23 frames (766 ms) of moves: no scan.
    for (int i = 0; i < 23; ++i) {
        p.move(-50 + i, 50);
        p.w.steps(1);
    }
    EXPECT_EQ(p.clip->scans(), 0);
    EXPECT_FALSE(p.layer()->graphics.empty()) << "moves without a press paint";
    // The spatula follows the pointer.
    EXPECT_EQ(p.page->getChildByName("chanzi")->x, -50 + 22);
    p.move(0, 50);
    EXPECT_EQ(p.clip->scans(), 0);
    // The 24th frame completes the 800 ms, but time alone does not scan: the count rises with the
    // move that follows.
    p.w.steps(1);  // 800 ms
    p.move(1, 50);
    EXPECT_EQ(p.clip->scans(), 1);
    // A second move in the same frame is within the new interval and must not scan again.
    p.move(2, 50);
    EXPECT_EQ(p.clip->scans(), 1);
    // After a pause the first move scans at once.
    p.w.steps(40);
    p.move(3, 50);
    EXPECT_EQ(p.clip->scans(), 2);
}

TEST(RiceSpread, ExactlyTheThresholdDoesNotEndTheStepMoreDoesOnce) {
    PaintWorld p(levels::kRollRiceSpread);
    // Paint far outside first: nothing counts.
    p.move(-300, -300);
    p.move(-200, -300);
    // 25 frames are just over 800 ms, so the following move is sure to scan; the same pause comes
    // before each scan below.
    p.w.steps(25);
    p.move(-250, -300);
    ASSERT_EQ(p.clip->scans(), 1);
    EXPECT_EQ(p.clip->lastCoverage(), 0.0);
    p.paintColumns(95);  // exactly 0.95
    p.w.steps(25);
    // The moves stay far from the square, so they set off the scan without adding to the coverage.
    p.move(-260, -300);
    EXPECT_DOUBLE_EQ(p.clip->lastCoverage(), 0.95);
    EXPECT_TRUE(p.clip->painting());
    // One column more than the threshold: 0.96 is above 0.95, and this scan ends the painting.
    p.paintColumns(96);
    p.w.steps(25);
    p.move(-270, -300);
    EXPECT_FALSE(p.clip->painting());
    EXPECT_EQ(p.layer(), nullptr) << "the line is gone";
    auto* shan = dynamic_cast<levels::BigSparkleClip*>(p.clip->getChildByName("shan"));
    EXPECT_TRUE(shan->isPlaying());
    // With the painting over, neither time nor moves may scan again, and the page waits on frame 2
    // for the sparkle.
    int scans = p.clip->scans();
    p.w.steps(25);
    p.move(-280, -300);
    EXPECT_EQ(p.clip->scans(), scans);
    EXPECT_EQ(p.page->currentFrame(), 2);
    p.w.steps(40);
    EXPECT_EQ(p.page->currentFrame(), 3) << "the sparkle's end moves the page once";
}

TEST(RiceSpread, Level01ShowsTheShareOnTheBarAndMovesOnAtOnce) {
    PaintWorld p(levels::l01::kRiceSpread01);
    EXPECT_EQ(p.barFrame(), 1);
    // 1.5 % (150 pixels) shows frame 2; 1.4 % stays on frame 1.
    p.layer()->graphics.noLine();
    p.layer()->graphics.beginFill(0xFFFFFF);
    p.layer()->graphics.drawRect(0, 0, 1, 100);
    // 100 pixels from the column above and 40 here are 140 of 10,000; ten more below make 150, and
    // the bar's frame changes at the half.
    p.layer()->graphics.drawRect(1, 0, 1, 40);
    p.layer()->graphics.endFill();
    p.w.steps(25);
    p.move(-300, -300);
    EXPECT_EQ(p.barFrame(), 1);
    p.layer()->graphics.beginFill(0xFFFFFF);
    p.layer()->graphics.drawRect(1, 40, 1, 10);
    p.layer()->graphics.endFill();
    p.w.steps(25);
    p.move(-310, -300);
    EXPECT_EQ(p.barFrame(), 2);
    // At 98 % the bar shows 98 and the page still holds; the next column, 99 %, is the one that
    // ends the step for this member.
    p.paintColumns(98);
    p.w.steps(25);
    p.move(-320, -300);
    EXPECT_EQ(p.barFrame(), 98);
    EXPECT_EQ(p.page->currentFrame(), 2);
    p.paintColumns(99);
    p.w.steps(25);
    p.move(-330, -300);
    EXPECT_EQ(p.barFrame(), 99);
    // No frames are stepped between the last scan and this check: the page moves within the
    // pointer move itself, not after a sparkle.
    EXPECT_EQ(p.page->currentFrame(), 3);
}

}  // namespace level06_test
