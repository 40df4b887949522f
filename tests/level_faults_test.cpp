// Level faults a player sees: hints hidden by the tap that opens their step, a spatula left on
// the rice, a scoop left over the work, slices shown before their cut, a parked level that
// still stirs and paints, and level 01's misplaced page, bar, checklist and bubbles.
#include <gtest/gtest.h>

#include <string>

#include "kit/look_table.h"
#include "kit/sushi_drawing.h"
#include "level01_test_support.h"
#include "levels/assembly/inside_out_roll_page.h"
#include "levels/assembly/mixed_rice_page.h"
#include "levels/assembly/rice_scoop_clip.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/wrapper_slicing_page.h"
#include "levels/level01/art01.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"

namespace level_faults_test {

using pages_test::World;

uint32_t rgbOf(uint32_t argb) { return argb & 0xFFFFFF; }

// Sweeps the pointer over the page area, a frame per move, while the page stays on `frame`.
void sweep(World& w, double top, double bottom, int frame) {
    for (int round = 0; round < 4 && w.frame() == frame; ++round)
        for (double y = top; y <= bottom && w.frame() == frame; y += 50)
            for (double x = -360; x <= 360 && w.frame() == frame; x += 60) {
                w.moveTo(w.at(round % 2 ? -x : x, y));
                w.steps(1);
            }
}

// Level 06's inside-out roll page up to its painting frame (6), opened by a tap on the bowl.
void toPainting06(World& w) {
    w.start(World::rootWith("06", 2, [] { return levels::makeInsideOutRollPage(); }), false, 2);
    ASSERT_TRUE(w.untilFrame(2));
    w.drag(w.centre("tool1"), w.at(0, -250), 3);
    ASSERT_TRUE(w.untilFrame(5));
    w.tap(w.centre("tool2"));
    ASSERT_EQ(w.frame(), 6);
}

// Level 04 on its wrapper roll page up to its painting frame (6).
void toPainting04(World& w) {
    w.start(levels::buildRecipeLevel("04"), false, 3);
    ASSERT_TRUE(w.untilFrame(2, 60));
    auto* icons = w.child<rt::Container>("tool1")->child<rt::Container>("icons");
    w.tap(World::centre(*icons->getChildByName("t2")));
    ASSERT_TRUE(w.until([&] { return w.child("okBtn")->y == levels::kOkShowY; }, 60));
    w.tap(w.centre("okBtn"));
    ASSERT_TRUE(w.untilFrame(5, 90));
    w.tap(w.centre("tool2"));
    ASSERT_EQ(w.frame(), 6);
}

// ---------------------------------------------------------------- hints and tools

TEST(LevelFaults, TheTapThatOpensThePaintingLeavesTheHandHintShown) {
    World w;
    toPainting06(w);
    rt::Node* hand = w.child("hand");
    ASSERT_TRUE(hand);
    EXPECT_TRUE(levels::parts::shownOnScreen(*hand));
    EXPECT_NE(hand->x, levels::kCursorParkX);
    // The first press of the painting hides it.
    w.tap(w.at(0, -250));
    EXPECT_FALSE(hand->visible);
    EXPECT_EQ(hand->x, levels::kCursorParkX);
}

TEST(LevelFaults, Level04ParksTheSpatulaWhenTheSpreadingEnds) {
    World w;
    toPainting04(w);
    sweep(w, -470, -130, 6);
    ASSERT_TRUE(w.untilFrame(8, 120)) << w.frame();
    EXPECT_EQ(w.child("chanzi")->x, levels::kCursorParkX);
}

TEST(LevelFaults, TheScoopRestsOnAnEmptyFrame) {
    World w;
    // The stop frames of the levels' scoops.
    for (int stop : {16, 15, 10, 14, 12}) {
        auto scoop = rt::make<levels::RiceScoopClip>(stop);
        w.rt.stage().addChild(scoop);
        w.rt.step();
        auto inkAt = [&](int frame) {
            scoop->gotoAndStop(frame);
            rt::BitmapData img(400, 400, true, 0x00FFFFFF);
            img.draw(*scoop, rt::Matrix::translation(200, 250));
            int ink = 0;
            for (int y = 0; y < 400; y += 2)
                for (int x = 0; x < 400; x += 2) ink += (img.getPixel32(x, y) >> 24) > 0;
            return ink;
        };
        EXPECT_GT(inkAt(2), 100) << "stop frame " << stop << ": the scoop shows while it scoops";
        EXPECT_EQ(inkAt(scoop->stopFrame()), 0) << "stop frame " << stop << ": nothing left at rest";
        w.rt.stage().removeChild(scoop.get());
    }
}

TEST(LevelFaults, Level04ShowsEachSliceOnceItsCutIsMade) {
    World w;
    w.start(World::rootWith("04", 4, [] { return levels::first::makeWrapperSlicingPage(); }));
    w.root->piNum = 3;
    w.root->gotoAndStop(4);
    w.rt.step();
    w.steps(70);  // the roll has slid in
    // The ring of a slice, seen on the screen: the wrapper's colour once the slice is cut (on
    // the slice's left, clear of the knife, which rests on the cut to its right).
    auto ringShown = [&](int k) {
        rt::Node* s = w.child("ss" + std::to_string(k));
        const kit::SushiDrawing::Frame f = kit::SushiDrawing::frame(4);
        const double scale = s->getBounds(s).width / f.box.width;
        rt::Point ring = s->localToGlobal({-f.toppingSpot.x * scale, f.toppingSpot.y * scale});
        auto img = rt::renderStage(w.rt.stage(), 1080, 1920);
        return rgbOf(img->getPixel32(int(ring.x), int(ring.y))) == kit::wrapperLook(3).rgb;
    };
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(ringShown(k)) << "slice " << k << " before any cut";
    auto zone = [&](const char* name) {
        return World::centre(*w.child<rt::Container>("hit_mc1")->getChildByName(name));
    };
    w.press(zone("hit1"));
    w.rt.step();
    w.moveTo(zone("hit1"));
    w.rt.step();
    w.moveTo(zone("hit2"));
    w.rt.step();
    w.release(zone("hit2"));
    w.rt.step();
    ASSERT_EQ(w.frame(), 2);
    EXPECT_TRUE(ringShown(1));
    EXPECT_FALSE(ringShown(2));
}

// ---------------------------------------------------------------- a parked level

TEST(LevelFaults, AParkedLevelNeitherStirsNorPaints) {
    {
        World w;
        w.start(World::rootWith("10", 3, [] { return levels::makeMixedRicePage(); }), false, 3);
        auto* page = w.page<levels::MixedRicePage>();
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(w.untilFrame(4 * k - 1)) << "topping " << k;
            w.drag(w.centre("tool" + std::to_string(k)), w.centre("mifan"));
            ASSERT_TRUE(w.untilFrame(4 * k + 2));
        }
        ASSERT_TRUE(page->stirring());
        w.root->visible = false;  // parked by the host: hidden and moved aside
        w.root->x = 20000;
        for (int i = 0; i < 400; ++i) w.moveTo({i % 2 ? 100.0 : 300.0, 500});
        EXPECT_TRUE(page->stirring());
        EXPECT_EQ(page->stirSteps(), 0);
    }
    {
        World w;
        toPainting06(w);
        rt::Node* spatula = w.child("chanzi");
        w.root->visible = false;
        const double sx = spatula->x, sy = spatula->y;
        sweep(w, -420, -80, 6);
        EXPECT_EQ(w.frame(), 6);
        EXPECT_EQ(spatula->x, sx);
        EXPECT_EQ(spatula->y, sy);
        // Shown again, the painting goes on.
        w.root->visible = true;
        sweep(w, -420, -80, 6);
        EXPECT_TRUE(w.until([&] { return w.frame() != 6; }, 120));
    }
}

// ---------------------------------------------------------------- level 01

namespace l01 = levels::l01;

void showPage(level01_test::World& w, int k) {
    w.root->gameMc()->gotoAndStop(k);
    w.rt.step();
}

TEST(LevelFaults, Level01BoardPageStandsWhereTemplatePagesStand) {
    level01_test::World w;
    w.start();
    showPage(w, l01::kBoardPage);
    rt::Clip* page = w.page();
    ASSERT_TRUE(page);
    const rt::Point origin = w.root->globalToLocal(page->localToGlobal({0, 0}));
    EXPECT_DOUBLE_EQ(origin.x, levels::kPageX);
    EXPECT_DOUBLE_EQ(origin.y, levels::kPageY);
    rt::Node* caption = page->getChildByName("instanceTitle1");  // the first step's caption
    ASSERT_TRUE(caption);
    EXPECT_GE(caption->getBounds(w.root.get()).y, 0) << "the caption is on the canvas";
}

TEST(LevelFaults, Level01SpreadBarFillsInAColourOfItsOwn) {
    level01_test::World w;
    w.start();
    showPage(w, 6);
    w.page()->gotoAndStop(15);
    w.rt.step();
    auto* bar = w.child<rt::Clip>("jdt_mc");
    ASSERT_TRUE(bar);
    bar->gotoAndStop(bar->totalFrames());
    w.rt.step();
    rt::BitmapData img(800, 100, true, 0x00FFFFFF);
    img.draw(*bar, rt::Matrix::translation(400, 50));
    EXPECT_NE(rgbOf(img.getPixel32(400, 50)), 0xFFFFFFu) << "the full bar";
}

// The text shown by a node's subtree (the first text node found).
TEST(LevelFaults, Level01PourChecklistCountsPoursMade) {
    level01_test::World w;
    w.start();
    showPage(w, 3);
    auto* ck = w.child<rt::Clip>("ck_mc");
    ASSERT_TRUE(ck);
    // Frame k: k - 1 pours made, each ticked on its slot (the green of its badge).
    auto ticked = [&] {
        auto img = rt::renderStage(w.rt.stage(), 1080, 1920);
        std::string marks;
        for (int k = 0; k < 4; ++k) {
            rt::Point p = ck->localToGlobal({-240 + 160.0 * k + 40, -50});
            marks += (img->getPixel32(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF) == l01::art01::kTick
                         ? 'x'
                         : '.';
        }
        return marks;
    };
    EXPECT_EQ(ticked(), "....");
    for (auto [frame, marks] : {std::pair{3, "xx.."}, std::pair{5, "xxxx"}}) {
        ck->gotoAndStop(frame);
        w.rt.step();
        EXPECT_EQ(ticked(), marks) << "frame " << frame;
    }
}

TEST(LevelFaults, Level01BubblesLieClearOfTheExitButton) {
    level01_test::World w;
    w.start();
    rt::Node* exit = w.root->getChildByName("exitBtn");
    ASSERT_TRUE(exit);
    for (int k : {3, 7}) {
        showPage(w, k);
        auto* bubbles = w.child<rt::Container>("bubbles");
        ASSERT_TRUE(bubbles) << "page " << k;
        for (const auto& b : bubbles->children()) {
            rt::Rect r = b->getBounds(nullptr);
            // The centre and points near the edges of each (round) bubble.
            for (double u : {0.2, 0.5, 0.8})
                for (double v : {0.5}) {
                    rt::Node* hit = w.rt.pointer().targetAt({r.x + r.width * u, r.y + r.height * v});
                    auto* bc = dynamic_cast<rt::Container*>(b.get());
                    EXPECT_TRUE(hit == b.get() || (hit && bc && bc->contains(hit)))
                        << "page " << k << " " << b->name << " at " << u << "," << v << " reaches "
                        << (hit ? hit->name : "nothing");
                }
        }
    }
}

}  // namespace level_faults_test
