#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "levels/level01/stir_step.h"
#include "runtime/clip.h"

// Level 01's make page 4: the player taps the button, then each item, and stirs.

namespace levels::l01 {

class TapStirPage : public levels::MakePage {
public:
    TapStirPage();
    const char* className() const override { return "TapStirPage"; }
    StirStep stir;
    void tap(rt::Event& e);
};

}  // namespace levels::l01
