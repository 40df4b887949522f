// The host's screen fitting: the design canvas scaled to the screen and centred on it, the
// dark bands beside it or above and below it, and where a module root stands on it.
#include <cmath>

#include "app/rice_crafter_new.h"

namespace game {

void RiceCrafterNew::fitToScreen() {
    auto& sv = rt::services();
    // The stage is in screen pixels and never scaled by the runtime. The screen sides come
    // from the device's resolution: the width is always the smaller side.
    int w = sv.device.screenWidth, h = sv.device.screenHeight;
    if (w < h) {
        screenWidth_ = w;
        screenHight_ = h;
    } else {
        screenWidth_ = h;
        screenHight_ = w;
    }

    loading_ = LoadingMc::getInstance(screenWidth_, screenHight_);

    double ratio = screenHight_ > 0 ? static_cast<double>(screenWidth_) / screenHight_ : 0.5625;
    if (ratio > 0.5625) {
        scaleRate_ = screenHight_ / kit::kDesignHeight;
        canvasX_ = (screenWidth_ - kit::kDesignWidth * scaleRate_) / 2;
    } else {
        scaleRate_ = screenWidth_ / kit::kDesignWidth;
        canvasY_ = (screenHight_ - kit::kDesignHeight * scaleRate_) / 2;
    }
    ispad_ = !(ratio < 0.75);
    drawBands();
}

void RiceCrafterNew::drawBands() {
    // Whole pixels: a band reaches into the pixel row or column that the canvas only partly
    // covers, and the module drawn over it covers what it holds of that pixel.
    graphics.clear();
    mouseEnabled = false;  // a press in a band reaches nothing, as before
    const double cw = kit::kDesignWidth * scaleRate_, ch = kit::kDesignHeight * scaleRate_;
    graphics.beginFill(kBandColour);
    if (canvasX_ >= 0.5) {
        graphics.drawRect(0, 0, std::ceil(canvasX_), screenHight_);
        double right = std::floor(canvasX_ + cw);
        graphics.drawRect(right, 0, screenWidth_ - right, screenHight_);
    }
    if (canvasY_ >= 0.5) {
        graphics.drawRect(0, 0, screenWidth_, std::ceil(canvasY_));
        double bottom = std::floor(canvasY_ + ch);
        graphics.drawRect(0, bottom, screenWidth_, screenHight_ - bottom);
    }
    graphics.endFill();
}

void RiceCrafterNew::placeFirst(rt::Node& root) const {
    root.scaleX = root.scaleY = scaleRate_;
    root.x = canvasX_;
    root.y = canvasY_;
    // Whatever a module keeps outside its canvas (buttons parked above it, trays waiting
    // below it) is neither seen nor pressed in the bands beside or above and below it.
    root.clipRect = rt::Rect{0, 0, kit::kDesignWidth, kit::kDesignHeight};
}

}  // namespace game
