#pragma once
#include "kit/still_clip.h"

namespace game::eat {

// A picture of one sushi type per frame (the suggestion card's `shousi`).
class SushiPicture : public kit::StillClip {
public:
    SushiPicture();
    const char* className() const override { return "SushiPicture"; }
};

// The art of sushi type t, w wide: rice, topping and the type number (also the order bubble's).
rt::NodePtr sushiPictureArt(unsigned t, double w);

}  // namespace game::eat
