#pragma once
#include <memory>

#include "levels/common/make_page.h"

// The layered roll page of level 07 (frame 5 of its root, after the slicing page): eight
// items are laid one by one on the sheet `zicai` from three tools that take turns, in the
// item order 1, 2, 3, 4, 3, 4, 1, 2; a press on the page rolls them up, a big sparkle closes
// the step, the roll `juan` leaves to the left and the level root moves one frame on.
//
// Each tool holds two items, `mc1` and `mc2`. A drop (filling drop onto `zicai`) takes the
// child that the tool's number field names: the press hides it, a miss shows it again. The
// tools leave without fading and wait at x 1080 to come in again.

namespace levels {

class LayeredRollPage : public MakePage {
public:
    static constexpr int kFrames = 53;
    static constexpr double kToolInX = 0;
    static constexpr double kToolOutX = -1050;
    static constexpr double kWaitX = 1080;  // where a tool that left waits to come in again
    static constexpr double kJuanOutX = -1550;

    LayeredRollPage();
    const char* className() const override { return "LayeredRollPage"; }

    // Which contents child (1: mc1, 2: mc2) the next drag of that tool takes.
    unsigned tool1Num = 1, tool2Num = 1, tool3Num = 1;

    // One-frame step; a node passed by a finished slide-out then waits at x 1080.
    void okFun(rt::Node* node = nullptr) override;
    void slideOutDone(rt::Node& node) override;

    void aaHandler(rt::Event& e);

    // The cursor frame (item kind) that a drag of tool `tool` (1 ... 3) shows.
    int itemOf(int tool) const;

private:
    // Opens the drop of tool `tool` (1 ... 3), taking its child `num` (1 or 2).
    void openDrop(int tool, unsigned num);
    void slideIn(int tool);
    void slideOut(const std::string& name, double x);
};

rt::NodePtr makeLayeredRollPage();

}  // namespace levels
