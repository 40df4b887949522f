#pragma once
#include <memory>

#include "levels/common/slicing_pages.h"

// The knife-stroke pages of levels 04 and 05, on the level tables as "SlicingPage" and
// "PlaceAndSlicePage" like the pages of levels 06 to 11 (slicing_pages.h).
//
//   WrapperSlicingPage (level 04): the roll in the wrapper chosen on the wrapper page slides in and
//   is cut into the seven slices ss1 ... ss7 by six strokes over two zones (cut k shows slice
//   k, the sixth slices 6 and 7); a small sparkle brings frame 8, which moves the level root on.
//   ThreeZonePlaceAndSlicePage (level 05): the item is lifted above page y 420 into place, then cut by
//   three strokes over three zones; the big sparkle's "shanOver" moves the level root on.

namespace levels::first {

class WrapperSlicingPage : public KnifeStrokePage {
public:
    static constexpr double kStartX = 1200;
    static constexpr int kLastCutFrame = 7;
    WrapperSlicingPage();
    const char* className() const override { return "SlicingPage"; }
    void comFun();

protected:
    void closeAfterLastCut() override;

private:
    // Slice `piece` has been cut off the roll: it shows, without its sauce layer.
    void cutOff(int piece);
};

class ThreeZonePlaceAndSlicePage : public KnifeStrokePage {
public:
    static constexpr double kLiftLine = 420;
    static constexpr double kPlacedX = -47;
    static constexpr int kLastCutFrame = 6;
    ThreeZonePlaceAndSlicePage();
    const char* className() const override { return "PlaceAndSlicePage"; }
    double tool1_x = 0, tool1_y = 0;

    void shanOver(rt::Event& e);

protected:
    void closeAfterLastCut() override;
};

rt::NodePtr makeWrapperSlicingPage();
rt::NodePtr makeThreeZonePlaceAndSlicePage();

}  // namespace levels::first
