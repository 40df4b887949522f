#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "levels/level01/item_drag.h"
#include "levels/level01/stir_step.h"
#include "runtime/clip.h"

// Level 01's make page 3: each ingredient is dragged into the pot, then stirred by moving a
// finger over the pot.

namespace levels::l01 {

class PourStirPage : public levels::MakePage {
public:
    PourStirPage();
    const char* className() const override { return "PourStirPage"; }
    StirStep stir;
    ItemDrag drag;
};

}  // namespace levels::l01
