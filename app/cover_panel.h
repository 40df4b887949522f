#pragma once
#include "runtime/clip.h"

namespace game {

// The cover page: the start and more buttons slide and fade in.
class CoverPanel : public rt::Clip {
public:
    static constexpr double kStartY = 530, kMoreY = 520;        // where the buttons come to rest
    static constexpr double kStartFrom = 700, kMoreFrom = 660;  // where they are placed
    CoverPanel();
    const char* className() const override { return "CoverPanel"; }

private:
    void frame1();
    void startHandler(rt::Event&);
    void moreHandler(rt::Event&);
    void endFun();
};

}  // namespace game
