#pragma once
#include "kit/look_table.h"
#include "kit/still_clip.h"

namespace game::eat {

inline constexpr int kPieceLooks = kit::kToppingLooks;  // frames of a tray piece

// One piece on the tray ("ss" + number): frames are its looks, child `jiang` its sauce layer
// (frames 1-3: sauces 1-3). Takes presses as a whole.
class SushiPiece : public kit::StillClip {
public:
    explicit SushiPiece(unsigned type);
    const char* className() const override { return "SushiPiece"; }
    double initX = 0, initY = 0;  // home position on the tray
};

}  // namespace game::eat
