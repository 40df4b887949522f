#pragma once
#include <memory>

#include "levels/common/slicing_pages.h"

// The knife-stroke page of level 04, on its level table as "SlicingPage" like the pages of
// levels 06 to 11 (slicing_pages.h): the roll in the wrapper chosen on the wrapper page slides
// in and is cut into the seven slices ss1 ... ss7 by six strokes over two zones (cut k shows
// slice k, the sixth slices 6 and 7); a small sparkle brings frame 8, which moves the level
// root on. Level 05's page is ThreeZonePlaceAndSlicePage (three_zone_place_and_slice_page.h).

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

rt::NodePtr makeWrapperSlicingPage();

}  // namespace levels::first
