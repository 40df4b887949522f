// Level 01 on screen where the finger last was is not where the step acts: a picked tool rests
// on what it acts on, the sway hint's arrow starts at the strainer, and the end of the cut roll
// shows its cut face.
#include <gtest/gtest.h>

#include "kit/gesture_cue.h"
#include "level01_test_support.h"
#include "levels/level01/art01.h"
#include "runtime/renderer.h"

namespace level01_test {
namespace {

void showPage(World& w, int page, int frame) {
    w.root->gameMc()->gotoAndStop(page);
    w.rt.step();
    w.page()->gotoAndStop(frame);
    w.rt.step();
}

TEST(Level01Tools, APickedToolRestsOnWhatItActsOnUntilTheFingerMoves) {
    struct Case {
        int page, frame;
        const char* on;
    };
    // Rubbing the rice (the palm on the rice), cutting the film (the scissors on its roll),
    // smoothing it (the palm on the film).
    for (Case c : {Case{1, 7, "p1"}, Case{6, 3, "xmn_mc"}, Case{6, 4, "adv4"}}) {
        World w;
        w.start();
        w.move({5, 5});  // far from all of them
        showPage(w, c.page, c.frame);
        rt::Node* cursor = w.root->toolCursor();
        rt::Node* target = w.child(c.on);
        ASSERT_TRUE(cursor && target) << c.on;
        ASSERT_NE(w.root->sbFlag, 0) << c.on;
        const rt::Point at = cursor->localToGlobal({0, 0});
        EXPECT_TRUE(target->getBounds(nullptr).contains(at)) << c.on << " at " << at.x << "," << at.y;
        w.move({300, 300});
        const rt::Point moved = cursor->localToGlobal({0, 0});
        EXPECT_NEAR(moved.x, 300, 1) << c.on;
        EXPECT_NEAR(moved.y, 300, 1) << c.on;
    }
}

TEST(Level01Tools, TheSwayArrowStartsAtTheStrainerAndGoesOnceItIsThere) {
    World w;
    w.start();
    showPage(w, 1, 6);
    auto* hint = w.child<rt::Clip>("pp2");
    rt::Node* strainer = w.child("mp_mc");
    ASSERT_TRUE(hint && strainer);
    hint->gotoAndStop(10);  // pointing left
    auto glide = [&] { return dynamic_cast<kit::GestureCue*>(hint->getChildByName("left")); };
    const double y = strainer->localToGlobal({0, 0}).y;
    for (double x : {0.0, -150.0}) {
        w.move(w.at(x, 0));
        w.rt.step();
        hint->gotoAndStop(10);
        ASSERT_TRUE(glide());
        EXPECT_TRUE(glide()->visible) << x;
        const rt::Point from = glide()->localToGlobal(glide()->from());
        EXPECT_NEAR(from.x, strainer->localToGlobal({0, 0}).x, 8) << x;
        EXPECT_NEAR(from.y, y, 1) << x;
    }
    // On the left side zone: the ring alone.
    w.move(w.at(-380, 0));
    w.rt.step();
    hint->gotoAndStop(10);
    EXPECT_FALSE(glide()->visible);
    EXPECT_TRUE(hint->getChildByName("ringLeft")->visible);
}

TEST(Level01Tools, TheEndOfTheCutRollShowsItsCutFace) {
    World w;
    w.start();
    showPage(w, 7, 9);
    rt::Node* heel = w.child("heel");
    ASSERT_TRUE(heel);
    const rt::Rect box = heel->getBounds(nullptr);
    auto shot = rt::renderStage(w.rt.stage(), 1080, 1920);
    // Across the heel's middle: the nori of its outer end, then the rice of the cut face.
    int rice = 0, nori = 0;
    const int y = static_cast<int>(box.center().y + box.height * 0.3);
    for (int x = static_cast<int>(box.left()) + 6; x < box.right() - 6; ++x) {
        const uint32_t c = shot->getPixel32(x, y) & 0xFFFFFF;
        if (c == levels::l01::art01::kRice) ++rice;
        if (c == levels::l01::art01::kNori) ++nori;
    }
    EXPECT_GT(rice, box.width / 5);
    EXPECT_GT(nori, 4);
}

}  // namespace
}  // namespace level01_test
