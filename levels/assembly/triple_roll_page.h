#pragma once
#include <memory>
#include <string>

#include "levels/common/make_page.h"
#include "runtime/geom.h"

// The triple roll page of level 09 (frame 4 of its root, after the place-and-slice page):
// three small rolls, one per cycle of 42 page frames (2 to 43, 44 to 85, 86 to 127). In each
// cycle an item is taken from the stack `tool1` onto `mi1`, rice is scooped onto the sheet
// `zicai` and spread by four spatula hits on `mifan`, one filling (tool3, tool4, tool5 in
// turn) is laid on `mi1`, a press on the page rolls it up, the small sparkle moves the page
// on and the roll `shousi` leaves to the left. After the third roll the level root moves on.
//
// Slides come in opaque (a tool that left faded is made opaque first) and leave faded; a
// node that left waits at x 1050 to come in again.

namespace levels {

class TripleRollPage : public MakePage {
public:
    static constexpr int kFrames = 128;
    static constexpr int kCycle = 42;
    static constexpr int kSpatulaTaps = 4;  // each cycle's tap run, frames 8 ... 11 of the cycle
    static constexpr double kToolInX = 0;
    static constexpr double kToolOutX = -1000;
    static constexpr double kWaitX = 1050;
    static constexpr rt::Point kScoopSpot{205, -123};
    static constexpr rt::Point kSpatulaStart{160, -120};
    static constexpr int kHitsPerCycle = 4;

    TripleRollPage();
    const char* className() const override { return "TripleRollPage"; }

    // The slide-out's completion: one-frame step, then the node waits at x 1050.
    void outComplete(rt::Node& node);
    void slideOutDone(rt::Node& node) override { outComplete(node); }

    void puHandler(rt::Event& e);
    void aaHandler(rt::Event& e);

    // Spatula hits of the cycle in progress.
    int spatulaHits() const { return hits_; }

private:
    void cycle(int c);
    void stackDrop();
    void scoopDrop();
    void openSpatulaTaps();
    void closeSpatulaTaps();
    void fillingDrop(int tool, int cursorFrame);
    void slideIn(const std::string& name);
    void slideOut(const std::string& name);

    int hits_ = 0;
};

rt::NodePtr makeTripleRollPage();

}  // namespace levels
