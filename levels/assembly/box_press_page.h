#pragma once
#include <memory>

#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The box press page of level 11 (its first page): the mould slides in; rice, a first
// filling, rice again, a second and a third filling go in, each from its own container that
// slides in and out; the lid slides in and presses the layers; a tap on the mould lifts it
// off and shows the finished block, and a sparkle closes the step. The level root then moves
// on to the slicing page.

namespace levels {

// The lid: rests on its frame 1; played, it presses down and, on its frame 23, stops and
// moves its page one frame on.
class LidPressClip : public rt::Clip {
public:
    static constexpr int kStopFrame = 23;
    LidPressClip();
    const char* className() const override { return "LidPressClip"; }
};

class BoxPressPage : public MakePage {
public:
    static constexpr int kFrames = 23;
    static constexpr int kLayers = 5;  // rice, first filling, rice, second filling, third filling
    static constexpr double kMouldStartX = 1300;
    static constexpr double kMouldX = -7;
    static constexpr double kToolStartX = kToolEntryX;
    static constexpr double kToolInX = 0;
    static constexpr double kOutX = -1200;
    static constexpr double kLidStartX = 1275;
    static constexpr double kLidOutX = -1300;
    static constexpr double kBlockRise = 50;
    // Where the scoop plays after a hit.
    static constexpr double kScoopX = 283, kScoopY = -450;
    static constexpr int kScoopStopFrame = 12;  // a faster scoop than the usual one

    BoxPressPage();
    const char* className() const override { return "BoxPressPage"; }

    // The tap on the mould (armed on frame 20).
    void clickHandler(rt::Event& e);
    // End of the unmoulding tween of the block.
    void func();

private:
    void scoopDrop();
    // The filling of tool `tool` (2 ... 4), with the cursor on `cursorFrame`.
    void fillingDrop(int tool, int cursorFrame);
    void slideIn(const char* n, double x);
    void slideOut(const char* n, double x);
    void addLayer();
};

rt::NodePtr makeBoxPressPage();

}  // namespace levels
