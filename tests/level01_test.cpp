// Level 01 played through its root: the seven make pages on the page clip, the sauce step
// and the serving plate, and the hand-over of the finished sushi.
#include <gtest/gtest.h>

#include "level01_test_support.h"
#include "levels/common/board_cutting_page.h"

namespace level01_test {
namespace {

using namespace levels::l01;

::testing::AssertionResult playRinse(World& w) {
    // Each play helper returns its result instead of asserting, so the ASSERT_TRUE in the test
    // stops at the first step that stalls and prints that step's message.
    if (!w.untilFrame(2, 120)) return ::testing::AssertionFailure() << "rinse: tray never came in";
    w.tap("xmn_mc");
    if (!w.untilFrame(6, 200)) return ::testing::AssertionFailure() << "rinse: no sway, frame " << w.frame();
    // Sway: always to the side the hint points at.
    bool swayed = w.until(
        [&] {
            // Leaving frame 6 for any other frame ends the wait, so the check for frame 7 has to
            // follow it.
            if (w.frame() != 6) return true;
            auto* hint = w.child<rt::Clip>("pp2");
            // Hint frames up to 40 choose hit_mc1, and frames from 41 on choose hit_mc2, as does a
            // missing hint. The hint is read again on each pass, so the pointer changes side in
            // the same pass that sees frame 41.
            rt::Node* side = w.child(hint && hint->currentFrame() < 41 ? "hit_mc1" : "hit_mc2");
            if (side) w.move(World::centre(*side));
            return false;
        },
        400);
    if (!swayed || w.frame() != 7) return ::testing::AssertionFailure() << "rinse: sway did not end";
    rt::Node* bowl = w.child("p1");
    // One move per call lets the loop check the frame after each, so bowl is not used again once
    // the page has left frame 7.
    for (int i = 0; i < 400 && w.frame() == 7; ++i) w.stirOver(*bowl, 1);
    if (!w.untilPage(2, 200))
        return ::testing::AssertionFailure()
               << "rinse: no page 2; frame " << w.frame() << " page " << w.pageNumber() << " stage "
               << w.root->numCartoon << " zc " << w.root->transition()->currentFrame();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult playClaw(World& w) {
    for (int catchNo = 1; catchNo <= 7; ++catchNo) {
        bool caught = w.until(
            [&] {
                // Catch n counts as made once the page frame is past n, so catch 1 ends when frame
                // 2 is seen.
                if (w.frame() > catchNo) return true;
                auto* claw = w.child<rt::Clip>("wwj_mc");
                rt::Node* target = w.child("p" + std::to_string(w.root->okFlag));
                // A tap goes out only while the claw is on its frame 1 and the wanted node, p3
                // when okFlag is 3, is visible with x strictly between -250 and 350. The tap steps
                // one frame and until() steps another, so the limit of 1500 counts passes, not
                // frames.
                if (claw && target && claw->currentFrame() == 1 && target->visible && target->x > -250 &&
                    target->x < 350)
                    w.tap(*target);
                return false;
            },
            1500);
        if (!caught) return ::testing::AssertionFailure() << "claw: catch " << catchNo << " never made";
    }
    if (!w.untilPage(3, 200)) return ::testing::AssertionFailure() << "claw: no page 3";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult stir(World& w, int frame) {
    rt::Node* zone = w.child("hit2");
    if (!zone) return ::testing::AssertionFailure() << "no stirring zone";
    // Stirring ends when the page leaves the given frame, whichever frame comes next. The pour
    // page calls this on frame 17 and the tap page on frame 5.
    for (int i = 0; i < 600 && w.frame() == frame; ++i) w.stirOver(*zone, 1);
    if (w.frame() == frame) return ::testing::AssertionFailure() << "stirring did not end";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult playPour(World& w) {
    for (int turn : {2, 6, 10, 14}) {
        if (!w.untilFrame(turn, 200)) return ::testing::AssertionFailure() << "pour: no turn " << turn;
        // Both nodes are looked up after the turn's frame is reached, so the drag uses their
        // places at that moment and keeps no pointer from an earlier turn.
        w.drag(World::centre(*w.child("xm_mc")), World::centre(*w.child("hit_mc")));
    }
    if (!w.untilFrame(17, 200)) return ::testing::AssertionFailure() << "pour: no stir";
    if (auto r = stir(w, 17); !r) return r;
    if (!w.untilPage(4, 300)) return ::testing::AssertionFailure() << "pour: no page 4";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult playTap(World& w) {
    if (!w.untilFrame(2, 120)) return ::testing::AssertionFailure() << "tap: tray never came in";
    w.tap("xmn_mc");
    for (int k = 1; k <= 4; ++k) {
        w.tap("p" + std::to_string(k));
        // An item is done when its own clip shows frame 2. Waiting for each one in turn lets a
        // failure name the item that stuck.
        if (!w.until([&] { return w.child<rt::Clip>("p" + std::to_string(k))->currentFrame() == 2; }, 60))
            return ::testing::AssertionFailure() << "tap: item " << k << " not done";
    }
    if (!w.untilFrame(4, 10)) return ::testing::AssertionFailure() << "tap: no second button";
    w.tap("xmn_mc");
    if (!w.untilFrame(5, 10)) return ::testing::AssertionFailure() << "tap: no stir";
    if (auto r = stir(w, 5); !r) return r;
    if (!w.untilPage(5, 300)) return ::testing::AssertionFailure() << "tap: no page 5";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult playBoard(World& w) {
    using P = levels::BoardCuttingPage;
    for (int k = 1; k <= 3; ++k) {
        if (!w.untilFrame(P::dragFrame(k), 200)) return ::testing::AssertionFailure() << "board: no drag " << k;
        w.drag(World::centre(*w.child("tool" + std::to_string(k))), World::centre(*w.child("anban")));
        if (!w.untilFrame(P::cutFrame(k), 200)) return ::testing::AssertionFailure() << "board: no cutting " << k;
        // Eight strokes are the ceiling. The loop stops as soon as the page leaves the cutting
        // frame, so no spare stroke falls on the next step.
        for (int cut = 0; cut < 8 && w.frame() == P::cutFrame(k); ++cut) {
            rt::Rect r = w.child("cai")->getBounds(nullptr);
            // Each stroke starts 12% of the current width further right: the first at 15%, the
            // fifth at 63%, the eighth at 99%. It runs from 30 above the piece to 30 below, so it
            // crosses the full height.
            double x = r.x + r.width * (0.15 + 0.12 * cut);
            w.drag({x, r.top() - 30}, {x + 12, r.bottom() + 30}, 4);
            w.rt.run(12);
        }
        if (!w.untilFrame(P::cutFrame(k) + 1, 120))
            return ::testing::AssertionFailure() << "board: cutting " << k << " not done";
    }
    if (!w.untilPage(6, 200)) return ::testing::AssertionFailure() << "board: no page 6";
    return ::testing::AssertionSuccess();
}

// Zigzag over the rice target, then moves until the scan sees it covered.
void paint(World& w, const rt::Node& target) {
    rt::Rect r = target.getBounds(nullptr);
    // Rows are 50 apart and may pass the lower edge: for a height of 200 they lie 20, 70, 120, 170
    // and 220 below the top. The pointer is moved without ever being pressed.
    for (double y = r.top() + 20; y < r.bottom() + 40; y += 50) {
        w.move({r.left() - 60, y});
        w.rt.step();
        w.move({r.right() + 60, y});
        w.rt.step();
    }
}

::testing::AssertionResult playSpread(World& w) {
    if (!w.untilFrame(2, 120)) return ::testing::AssertionFailure() << "spread: tray never came in";
    w.tap("xmn_mc");
    // Two taps take the page from frame 2 to 4 with a single frame stepped after each, and the
    // check below allows no extra waiting.
    w.tap("xmn_mc");
    if (w.frame() != 4) return ::testing::AssertionFailure() << "spread: not on the tool 8 step";
    for (int i = 0; i < 6; ++i) w.tap("adv4");
    for (int turn : {7, 10, 13}) {
        if (!w.untilFrame(turn, 200)) return ::testing::AssertionFailure() << "spread: no turn " << turn;
        w.drag(World::centre(*w.child("xm_mc")), World::centre(*w.child("hit_mc")));
    }
    if (!w.untilFrame(15, 120)) return ::testing::AssertionFailure() << "spread: no rice spreading";
    auto* clip = w.child<rt::Container>("p");
    rt::Node* match = clip->child<rt::Container>("mo2_mc")->getChildByName("match_mc");
    paint(w, *match);
    // If the zigzag has already ended frame 15, this loop sends nothing and match is not touched
    // again.
    for (int i = 0; i < 60 && w.frame() == 15; ++i) {
        w.move(World::centre(*match));
        w.rt.step();
    }
    if (!w.untilPage(7, 120)) return ::testing::AssertionFailure() << "spread: no page 7, frame " << w.frame();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult playSlicing(World& w) {
    if (!w.untilFrame(2, 120)) return ::testing::AssertionFailure() << "slicing: tray never came in";
    for (int stroke = 0; stroke < 7; ++stroke) {
        rt::Node* zone = w.child<rt::Container>("hit_mc1")->getChildByName("hit1");
        rt::Rect r = zone->getBounds(nullptr);
        // The seven strokes fall at 15%, 25% and so on up to 75% of the zone's width, each
        // starting and ending 250 outside it.
        double x = r.x + r.width * (0.15 + 0.1 * stroke);
        w.drag({x, r.top() - 250}, {x, r.bottom() + 250}, 6);
    }
    // Every stroke has to advance the page by one frame, and 2 plus seven strokes gives 9. A
    // stroke that did not count shows up here.
    if (w.frame() != 9) return ::testing::AssertionFailure() << "slicing: not on the marks, frame " << w.frame();
    for (int k = 1; k <= 7; ++k) w.tap("p" + std::to_string(k));
    // The sauce step is frame 2 of the root, not of a page, so the root's own frame is watched.
    if (!w.until([&] { return w.root->currentFrame() == 2; }, 200))
        return ::testing::AssertionFailure() << "slicing: no sauce step";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult playSauce(World& w, const std::vector<int>& sauces) {
    w.rt.run(35);
    auto* ping = w.root->child<rt::Container>("ping");
    auto* plate = w.root->child<rt::Container>("p");
    for (size_t k = 0; k < sauces.size(); ++k) {
        // The value sauces[k] picks the node on ping, while k + 1 is the position on the plate:
        // with {1, 2, 3, 1} the fourth round taps p1 on ping, then p4 on the plate.
        w.tap(*ping->getChildByName("p" + std::to_string(sauces[k])));
        w.tap(*plate->getChildByName("p" + std::to_string(k + 1)));
    }
    rt::Node* ok = w.root->getChildByName("okBtn");
    if (!w.until([&] { return ok->y == 150; }, 60)) return ::testing::AssertionFailure() << "sauce: OK never came in";
    w.tap(*ok);
    if (!w.until([&] { return w.root->currentFrame() == 3; }, 120)) return ::testing::AssertionFailure() << "no plate";
    return ::testing::AssertionSuccess();
}

// The helpers must run in this order, because each one starts on the page or root frame that the
// one before it waited for.
TEST(Level01, PlaysFromTheRinseToTheHandOver) {
    World w;
    w.start();
    ASSERT_EQ(w.pageNumber(), 1);
    ASSERT_TRUE(playRinse(w));
    ASSERT_TRUE(playClaw(w));
    ASSERT_TRUE(playPour(w));
    ASSERT_TRUE(playTap(w));
    ASSERT_TRUE(playBoard(w));
    ASSERT_TRUE(playSpread(w));
    ASSERT_TRUE(playSlicing(w));
    ASSERT_TRUE(playSauce(w, {1, 2, 3, 1, 2, 3, 1}));
    w.rt.run(35);
    auto* plate = w.root->child<ServePlate>("servePlate");
    ASSERT_TRUE(plate);
    w.tap(*plate->getChildByName("p2n"));
    w.tap(*plate->getChildByName("p2n"));
    rt::Node* ok = w.root->getChildByName("okBtn");
    ASSERT_TRUE(w.until([&] { return ok->y == 150; }, 60));
    w.tap(*ok);
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 120));
    EXPECT_EQ(w.host->received, 1);
    // The host must receive the sauces in plate order, exactly as they were handed to playSauce.
    EXPECT_EQ(*w.host->jiang, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(*w.host->pi, std::vector<int>(7, 1));
    EXPECT_EQ(w.host->leavesType, 3u);
}

}  // namespace
}  // namespace level01_test
