#include <gtest/gtest.h>

#include "kit/gesture_cue.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

// Whether some pixel near a stage point has the cue's accent colour.
bool accentNear(const rt::BitmapData& img, rt::Point at, int reach = 6) {
    for (int y = int(at.y) - reach; y <= int(at.y) + reach; ++y)
        for (int x = int(at.x) - reach; x <= int(at.x) + reach; ++x)
            if ((img.getPixel32(x, y) & 0xFFFFFF) == kit::GestureCue::kAccent) return true;
    return false;
}

// A cue lies over what it points at without taking the press, and a glide cue's finger
// presses where the glide starts and lifts where it ends, also after a new aim.
TEST(GestureCue, PressesGoThroughAndTheFingerGoesTheWayItPoints) {
    rt::Runtime rt({540, 960});
    auto target = rt::make<rt::Node>();
    target->graphics.beginFill(0x336699);
    target->graphics.drawRect(200, 400, 140, 140);
    target->graphics.endFill();
    rt.stage().addChild(target);
    auto tap = kit::GestureCue::tap();
    tap->x = 270;
    tap->y = 470;
    rt.stage().addChild(tap);
    EXPECT_EQ(rt.pointer().targetAt({270, 470}), target.get()) << "a press on the cue reaches what lies under it";
    tap->gotoAndStop(kit::GestureCue::kPressedFrame);
    EXPECT_TRUE(accentNear(*rt::renderStage(rt.stage(), 540, 960), {270, 470})) << "the tap presses on its spot";
    tap->visible = false;

    auto glide = kit::GestureCue::glide({100, 800}, {100, 300});
    rt.stage().addChild(glide);
    glide->aim({400, 800}, {400, 200});
    EXPECT_EQ(glide->from().x, 400);
    EXPECT_EQ(glide->to().y, 200);
    glide->gotoAndStop(kit::GestureCue::kPressedFrame);
    auto pressed = rt::renderStage(rt.stage(), 540, 960);
    EXPECT_TRUE(accentNear(*pressed, {400, 800})) << "the finger presses where the glide starts";
    EXPECT_FALSE(accentNear(*pressed, {100, 550})) << "the old way is gone";
    glide->gotoAndStop(26);
    EXPECT_TRUE(accentNear(*rt::renderStage(rt.stage(), 540, 960), {400, 200}, 30)) << "it arrives where it points";
}

// Between two motions a cue rests: nothing of it changes, so nothing is drawn again.
TEST(GestureCue, RestsBetweenMotions) {
    rt::Runtime rt({540, 960});
    auto tap = kit::GestureCue::tap();
    tap->x = 150;
    tap->y = 300;
    auto glide = kit::GestureCue::glide({380, 800}, {380, 300});
    auto circle = kit::GestureCue::circle(150, 100);
    circle->x = 270;
    circle->y = 500;
    for (auto& c : {tap, glide, circle}) rt.stage().addChild(c);
    rt::FrameRenderer renderer(540, 960);
    int moving = 0, resting = 0;
    for (int f = 1; f <= 2 * kit::GestureCue::kFrames; ++f) {
        rt.step();
        const bool changed = !renderer.render(rt.stage()).empty();
        (changed ? moving : resting) += 1;
    }
    EXPECT_GE(resting, kit::GestureCue::kFrames * 2 / 3) << "rests for a good part of each cycle";
    EXPECT_GT(moving, 0);
}

}  // namespace
