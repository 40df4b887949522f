#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The drag of an item into its target on level 01's pour and spread pages.

namespace levels::l01 {

// Drag of the item `xm_mc` into the target `hit_mc` (pour and spread pages).
struct ItemDrag {
    void arm(levels::MakePage& page, bool hoverLooks);
    levels::MakePage* page = nullptr;
    std::string upKey;
};

}  // namespace levels::l01
