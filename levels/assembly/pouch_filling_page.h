#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The pouch filling page of level 10: two tofu pouches are filled with rice one after the
// other. An open pouch slides in, the rice container follows, the scoop is dragged from the
// container onto the pouch and plays; the filled pouch takes the open pouch's place and a
// small sparkle closes it. After the second pouch the level root moves on.

namespace levels {

class PouchFillingPage : public MakePage {
public:
    static constexpr int kFrames = 12;
    static constexpr double kStartX = 1050;
    static constexpr double kInX = 0;
    static constexpr double kOutX = -1050;
    // Where the scoop plays after a hit.
    static constexpr double kScoopX = 325, kScoopY = -245;

    PouchFillingPage();
    const char* className() const override { return "PouchFillingPage"; }

private:
    void openScoopDrop();
};

rt::NodePtr makePouchFillingPage();

}  // namespace levels
