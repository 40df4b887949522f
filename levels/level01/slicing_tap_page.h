#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "runtime/clip.h"

// Level 01's make page 7: the knife is dragged down across the roll seven times (a swipe cue
// where each cut goes), then each piece is tapped onto the plate.

namespace levels::l01 {

class SlicingTapPage : public levels::MakePage {
public:
    SlicingTapPage();
    const char* className() const override { return "SlicingTapPage"; }
    void xmnHandler(rt::Event& e);
};

}  // namespace levels::l01
