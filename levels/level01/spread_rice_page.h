#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "levels/level01/item_drag.h"
#include "runtime/clip.h"

// Level 01's make page 6: the player pulls film out of its roll over the bamboo mat (a tap),
// cuts it (a tap with the scissors) and smooths it (six taps with the hand), drags the nori,
// the rice and the salmon onto the mat, then spreads the rice (the shared rice spread clip
// with level 01's member, `kRiceSpread01`).

namespace levels::l01 {

class SpreadRicePage : public levels::MakePage {
public:
    SpreadRicePage();
    const char* className() const override { return "SpreadRicePage"; }
    ItemDrag drag;
};

}  // namespace levels::l01
