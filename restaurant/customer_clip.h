#pragma once
#include "kit/still_clip.h"

namespace game::eat {

inline constexpr int kCustomers = 4;

// The customer `role`: frames 1-4 for customers 1-4, each with `hit1` (drop zone) and `mc`
// (frame 1 idle, frame s + 1 the reaction to sauce s).
class CustomerClip : public kit::StillClip {
public:
    CustomerClip();
    const char* className() const override { return "CustomerClip"; }
};

}  // namespace game::eat
