#pragma once
#include "kit/still_clip.h"

namespace game::eat {

// A picture of one sushi type per frame (the suggestion card's `shousi`).
class SushiPicture : public kit::StillClip {
public:
    SushiPicture();
    const char* className() const override { return "SushiPicture"; }
};

// Sushi type t, w wide: the type's picture (kit::SushiDrawing::picture: a few of its pieces
// on their garnish) with the type's menu name beneath it in the device's language (also the
// order bubble's and the menu's). `nameSize` is the name's font size.
rt::NodePtr sushiPictureArt(unsigned t, double w, double nameSize);

}  // namespace game::eat
