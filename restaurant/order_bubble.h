#pragma once
#include "kit/still_clip.h"

namespace game::eat {

// The order bubble `order_mc`: frames 1-11 show sushi types 1-11, each as its picture with its
// menu name beneath.
class OrderBubble : public kit::StillClip {
public:
    OrderBubble();
    const char* className() const override { return "OrderBubble"; }
};

}  // namespace game::eat
