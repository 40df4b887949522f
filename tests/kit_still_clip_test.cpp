#include <gtest/gtest.h>

#include "kit/still_clip.h"
#include "runtime/runtime.h"

namespace {

std::shared_ptr<const rt::ClipDef> fourFrames() {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(4);
    return def;
}

// Art on the stage rests where it is sent; played, it plays on like any clip (level 01's
// stirring paddle loops while the player stirs), and a subclass that rests again after
// playing does so with its own last-frame action.
TEST(StillClip, RestsWhereSentAndPlaysOnWhenPlayed) {
    rt::Runtime rt({540, 960});
    auto clip = rt::make<kit::StillClip>(fourFrames());
    rt.stage().addChild(clip);
    rt.run(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(3);
    rt.run(3);
    EXPECT_EQ(clip->currentFrame(), 3);

    clip->gotoAndPlay(2);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        rt.step();
        shown.push_back(clip->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 1, 2}));

    struct OneShot : kit::StillClip {
        OneShot() : kit::StillClip(fourFrames()) {
            addFrameScript(totalFrames(), [this] { gotoAndStop(1); });
        }
    };
    auto shot = rt::make<OneShot>();
    rt.stage().addChild(shot);
    rt.step();
    shot->play();
    rt.run(6);
    EXPECT_EQ(shot->currentFrame(), 1);
    EXPECT_FALSE(shot->isPlaying());
}

}  // namespace
