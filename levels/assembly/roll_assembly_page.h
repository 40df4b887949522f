#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/common/make_page.h"
#include "runtime/geom.h"

// The roll assembly page of levels 02, 07 and 08: the first tool is lifted into place, rice
// is scooped onto it and spread, the fillings are laid on, taps roll it up, a sparkle closes
// the step and the level root moves on. The five gestures (tool lift, scoop drop, spatula
// taps, filling drop, tap to roll) are this page's methods, for the other roll pages to reuse.

namespace levels {

enum class RollMember { L02, L07, L08 };
RollMember rollMember(const std::string& module);

class RollAssemblyPage : public MakePage {
public:
    static constexpr double kToolInX = 0;
    static constexpr double kToolOutX = -1000;

    explicit RollAssemblyPage(RollMember member);
    const char* className() const override { return "RollAssemblyPage"; }

    double tool1_x = 0, tool1_y = 0;
    double tool3_x = 0, tool3_y = 0;  // level 08's second lifted tool
    RollMember member() const { return member_; }
    // Hits of the spatula tap run so far.
    int spatulaHits() const { return hits_; }

    // ---- the gestures
    // Tool lift: the tool itself is dragged; a release with its y (page) below `threshold`
    // hides it, ends its presses and steps the page; otherwise it goes back home. The hint is
    // shown from `hintFrame` (0: shown where it stands, not restarted).
    Home toolLift(const std::string& tool, double threshold, int hintFrame);
    // Scoop drop: `shaozi` from the rice tool `tool2` onto `target`; a hit plays the scoop
    // from frame 2 at `spot`, and the scoop's stop frame steps the page.
    void scoopDrop(const std::string& target, rt::Point spot);
    // Spatula taps: clicks anywhere put `chanzi` at the pointer; one that leaves it over
    // `mifan` steps the page. `showFrame1` makes each click show the spatula's frame 1. The tap
    // cue stands on the rice for all `tapsDue` taps.
    void openSpatulaTaps(bool showFrame1, int tapsDue);
    void closeSpatulaTaps();
    // Filling drop: `cai_mouse` on frame `cursorFrame` from `tool` onto `mi1`.
    void fillingDrop(const std::string& tool, int cursorFrame, int hintFrame);
    // Tap to roll: one press on the page (or one click anywhere, `anywhere`), then `then`.
    void tapToRoll(bool anywhere, std::function<void()> then);

    void puHandler(rt::Event& e);

private:
    // The frames of the plan: the first lifted tool `tool1`'s two from `from` (it slides in and
    // waits to be lifted over page y `line`, remembering its home in tool1_x / tool1_y), the
    // rice tool's three from `from`, the fillings' three each
    // (tool number, first frame), the closing sparkle and the roll's exit from `from`.
    void liftFrames(int from, double line, int hintFrame);
    void riceFrames(int from, const std::string& target, rt::Point spot);
    void fillingFrames(const std::vector<std::pair<int, int>>& fillings, int hintFrame,
                       std::function<void()> beforeFirst = {});
    void closingFrames(int from, double rollOutX);
    void frames08();
    void frames07();
    void frames02();
    void slideIn(const std::string& tool, double x = kToolInX);
    void slideOut(const std::string& tool, double x = kToolOutX);

    RollMember member_;
    bool spatulaFrame1_ = false;
    int hits_ = 0;
};

rt::NodePtr makeRollAssemblyPage(RollMember member);

}  // namespace levels
