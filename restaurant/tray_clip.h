#pragma once
#include "kit/look_table.h"
#include "kit/still_clip.h"

namespace game::eat {

inline constexpr int kLeavesLooks = kit::kGarnishLooks;  // frames of the tray garnish

// The serving tray: frames 1-11 for the sushi types; `leaves` (garnish, all frames) and
// `sushi` (the pieces `ss1` ... and the point `mouth`).
class TrayClip : public kit::StillClip {
public:
    TrayClip();
    const char* className() const override { return "TrayClip"; }
};

}  // namespace game::eat
