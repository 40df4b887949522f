#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "levels/level01/stir_step.h"
#include "runtime/clip.h"

// Level 01's make page 4: the player lifts the pot's lid (a button), taps each of four
// seasonings to add it, taps the button again and stirs. While the seasonings wait, the tap
// cue stands on the first one still to tap (not the one whose animation is running).

namespace levels::l01 {

class TapStirPage : public levels::MakePage {
public:
    TapStirPage();
    const char* className() const override { return "TapStirPage"; }
    StirStep stir;
    void tap(rt::Event& e);
    // Puts the tap cue on the next seasoning to tap (none when all are done).
    void cueNextItem();

private:
    uint64_t cueTick_ = 0;
};

}  // namespace levels::l01
