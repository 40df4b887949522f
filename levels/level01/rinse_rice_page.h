#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "levels/level01/stir_step.h"
#include "runtime/clip.h"

// Level 01's make page 1: the player taps Rinse to wash the rice, then moves a finger over
// it to rub it (the page's stirring step).

namespace levels::l01 {

class RinseRicePage : public levels::MakePage {
public:
    RinseRicePage();
    const char* className() const override { return "RinseRicePage"; }
    StirStep stir;

private:
    void sway();
    void swayTick();
    uint64_t swayTick_ = 0;
};

}  // namespace levels::l01
