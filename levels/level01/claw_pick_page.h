#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "runtime/clip.h"

// Level 01's make page 2: the player taps the item on the belt that the target sign asks for,
// and the claw picks it. `ClawClip`: the claw; `ClawTargetSign`: the sign.

namespace levels::l01 {

class ClawClip : public rt::Clip {
public:
    static constexpr int kFrames = 40;
    ClawClip();
    const char* className() const override { return "ClawClip"; }
};
class ClawTargetSign : public rt::Clip {
public:
    ClawTargetSign();
    const char* className() const override { return "ClawTargetSign"; }
};
class ClawPickPage : public levels::MakePage {
public:
    ClawPickPage();
    const char* className() const override { return "ClawPickPage"; }
    double speedFlag = 10, disFlag = 400;
    int moveOkFlag = 0;
    void pHandler(rt::Event& e);
    void wwjHitHandler();
    void enterHandlerMove();
    void deleFun();

private:
    void frame1();
    uint64_t followTick_ = 0, hitTick_ = 0, moveTick_ = 0;
};

}  // namespace levels::l01
