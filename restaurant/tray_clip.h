#pragma once
#include "kit/look_table.h"
#include "kit/still_clip.h"

namespace game::eat {

inline constexpr int kLeavesLooks = kit::kGarnishLooks;  // frames of the tray garnish

// The serving tray: frames 1-11 for the sushi types, each with its own `leaves` (the
// garnish: frame N the look table's garnish N where the type's level lets the player choose
// it, the type's own garnish on every frame otherwise, as kit::SushiDrawing::garnish draws
// it) and `sushi` (the pieces `ss1` ... in a row, drawn and sized for the type, and the point
// `mouth`).
class TrayClip : public kit::StillClip {
public:
    TrayClip();
    const char* className() const override { return "TrayClip"; }
};

}  // namespace game::eat
