#pragma once
#include <memory>

#include "levels/common/slicing_pages.h"

// The knife-stroke page of level 05, on its level table as "PlaceAndSlicePage" like the page
// of level 09 (slicing_pages.h): the item is lifted above page y 420 into place, then cut by
// three strokes over three zones; the big sparkle's "shanOver" moves the level root on.

namespace levels::first {

class ThreeZonePlaceAndSlicePage : public KnifeStrokePage {
public:
    static constexpr double kLiftLine = 420;
    static constexpr double kPlacedX = -47;
    static constexpr int kLastCutFrame = 6;
    // `type`: the sushi type whose fish block is cut.
    explicit ThreeZonePlaceAndSlicePage(unsigned type);
    const char* className() const override { return "PlaceAndSlicePage"; }
    double tool1_x = 0, tool1_y = 0;

    void shanOver(rt::Event& e);

protected:
    void closeAfterLastCut() override;
};

rt::NodePtr makeThreeZonePlaceAndSlicePage(unsigned type);

}  // namespace levels::first
