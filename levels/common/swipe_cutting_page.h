#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/cut_item.h"
#include "kit/ex_cutter_controller.h"
#include "levels/common/make_page.h"

// The swipe cutting page of levels 07 to 10: the level's ingredients slide in one after
// another and each takes six valid swipe cuts; after the sixth a sparkle, a one-second pause
// and the slide-out; after the last ingredient the level root moves on. One cutter controller
// holds the pieces of every ingredient of the page.

namespace levels {

struct SwipeCuttingMember {
    int ingredients = 3;  // the first of the page's three looks
    double inX = 0;       // slide-in target x of an ingredient clip
    double outX = -1200;  // slide-out target x
};

class SwipeCuttingPage : public MakePage {
public:
    static constexpr int kValidCuts = 6;
    // How far (display-root pixels along x, or along y for a vertical swipe) each end of a
    // swipe is pushed outward, so that a swipe starting or ending inside a picture still
    // crosses its outline twice.
    static constexpr double kPush = 200;
    static constexpr double kTrailSeconds = 0.3;
    static constexpr double kPauseMs = 1000;

    explicit SwipeCuttingPage(SwipeCuttingMember member);
    const char* className() const override { return "SwipeCuttingPage"; }

    unsigned caiNum = 1;
    unsigned cutTimes = 0;
    bool canCut = false;
    std::optional<rt::Point> point1, point2;  // page coordinates
    kit::CutItemPtr cuto1, cuto2, cuto3;
    std::unique_ptr<kit::ExCutterController> contro;

    const SwipeCuttingMember& member() const { return member_; }

    void caiIn();
    void caiOut();
    void readyHanlder();
    void outFun();
    void downHandler(rt::Event& e);
    void upHandler(rt::Event& e);
    void cutSuccHandler(rt::Event& e);
    void moveEnd();

    void slideInDone(rt::Node& node) override;
    void slideOutDone(rt::Node& node) override;

    // The cut line of a swipe from a to b (display-root coordinates): both ends pushed outward
    // along the line. None when the swipe has no direction (both ends at one point) or any
    // coordinate is not finite. A vertical swipe is pushed along y.
    static std::optional<std::pair<rt::Point, rt::Point>> cutLine(rt::Point a, rt::Point b);
    // The knife trail of a cut: shown along the swipe from a to b (coordinates of the trail's
    // container), it runs to b in `seconds` with a quadratic ease-out, then calls `done`. The
    // tween ends with `owner`.
    static void playTrail(rt::Node& trail, rt::Point a, rt::Point b, double seconds, const rt::Owner* owner,
                          std::function<void()> done);

private:
    void frame1();
    // The stroke cue across the widest piece of the ingredient being cut (the hand hint shows
    // only the first cut of the first ingredient).
    void showCutCue();
    SwipeCuttingMember member_;
    bool listening_ = false;
};

rt::NodePtr makeSwipeCuttingPage(SwipeCuttingMember member);

}  // namespace levels
