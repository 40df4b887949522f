#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/language.h"
#include "levels/assembly/rice_scoop_clip.h"
#include "levels/common/make_page.h"
#include "runtime/geom.h"

// The roll assembly page: the first tool is lifted into place, rice is scooped onto it and
// spread, the fillings are laid on, taps roll it up, a sparkle closes the step and the level
// root moves on. The five gestures (tool lift, scoop drop, spatula taps, filling drop, tap to
// roll) are this page's methods, for the other roll pages to reuse. What stands on which frame,
// and how the rice is spread and the roll made, is the level's `RollMember`, from its record.

namespace levels {

// How the rice is spread once it lies on the surface (from frame riceFrom + 3).
enum class RiceSpreading {
    TapOnRice,    // one tap on the rice, which takes the click
    SpatulaTaps,  // taps of the spatula cursor `chanzi`, which waits at `spatulaStart`
    SpatulaTool,  // the spatula tool `tool4` slides in and is pressed, then the spatula's taps
};

// How the roll is made.
enum class RollEnding {
    // A click anywhere on the frame before the roll shows; the whole roll fades in, and its
    // sparkle moves the level root on.
    FadeIn,
    // A press on the page rolls it up (the rolling may pause until the roll is pressed); the
    // sparkle, then the finished roll `juan` leaves and the level root moves on.
    RollUp,
};

// A level's settings of the roll assembly page.
struct RollMember {
    struct Caption {
        int from, to;
        const kit::Words* words;
    };
    int frames = 80;
    // The first lift, frames 1 and 2: `tool1`, the bamboo mat, or with `noriOnMat` a sheet of
    // nori laid on the mat that stands under the work area from the start (the rice then lies
    // on the nori, and the roll is rolled over the sheet with the mat). It is lifted over page
    // y `liftLine`; its hint plays from frame `liftHintFrame` (0: shown where it stands).
    bool noriOnMat = false;
    double liftLine = 270;
    int liftHintFrame = 0;
    // The rice: `tool2` over three frames from `riceFrom`; the scoop drops onto `scoopTarget`
    // (the surface, shown on frames targetFrom ... targetTo), plays at `scoopSpot` and stops on
    // its frame `scoopStop`.
    int riceFrom = 3;
    std::string scoopTarget = "mo";
    int targetFrom = 3, targetTo = 77;
    rt::Point scoopSpot{170, -200};
    int scoopStop = kRiceScoopStopFrame;
    // The rice being spread, `riceName` on frames mifanFrom ... mifanTo, and how.
    std::string riceName = "mifan";
    int mifanFrom = 6, mifanTo = 22;
    RiceSpreading spreading = RiceSpreading::SpatulaTaps;
    int spatulaTaps = 4;               // the taps the tap cue stands for
    rt::Point spatulaStart{46, -125};  // SpatulaTaps: where the spatula waits
    // A second lift on frames secondLift and secondLift + 1 (0: none): the cling film spreads
    // over the mat on the frame before the rice (its end moves the page on), and `tool3`, a
    // sheet of nori, is lifted over page y `secondLiftLine` onto it; the roll is then rolled
    // from that sheet.
    int secondLift = 0;
    double secondLiftLine = 270;
    // The fillings: tool number and first frame (three frames each), their hint from frame
    // `fillingHintFrame`.
    std::vector<std::pair<int, int>> fillings;
    int fillingHintFrame = 1;
    // The roll on frames rollFrom ... rollTo.
    int rollFrom = 22, rollTo = 77;
    RollEnding ending = RollEnding::RollUp;
    int rollPause = 0;  // RollUp: the frame the rolling stops on until the roll is pressed (0: none)
    int juanFrom = 78;  // RollUp: the finished roll `juan` from this frame to the last
    double juanOutX = -1150;
    // The caption of every step, frames from ... to.
    std::vector<Caption> captions;
};

class RollAssemblyPage : public MakePage {
public:
    static constexpr double kToolInX = 0;
    static constexpr double kToolOutX = -1000;

    explicit RollAssemblyPage(RollMember member);
    const char* className() const override { return "RollAssemblyPage"; }

    double tool1_x = 0, tool1_y = 0;
    double tool3_x = 0, tool3_y = 0;  // the second lifted tool
    const RollMember& member() const { return member_; }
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
    void spreadingFrames();
    void secondLiftFrames();
    void endingFrames();
    void slideIn(const std::string& tool, double x = kToolInX);
    void slideOut(const std::string& tool, double x = kToolOutX);

    RollMember member_;
    bool spatulaFrame1_ = false;
    int hits_ = 0;
};

rt::NodePtr makeRollAssemblyPage(RollMember member);

}  // namespace levels
