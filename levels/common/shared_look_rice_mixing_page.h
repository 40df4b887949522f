#pragma once
#include <memory>
#include <string>

#include "levels/common/clips.h"
#include "levels/common/rice_mixing_page.h"
#include "runtime/clock.h"

// The rice mixing page of levels 02, 03 and 04 (21 frames; on the level table as
// "RiceMixingPage", like the page of levels 07 to 10). The bowl rises into
// place; the rice container and three seasoning containers slide in one after another and
// are each dragged into the bowl, where a pour empties them; the paddle slides in and is
// tapped, and the rice is stirred by pointer moves until the 20-step bar is full; the paddle
// slides out, the big sparkle plays and the level root moves on.
//
// One look, heziRandom = 1 ... 6, is drawn on frame 1 and shared by the bowl, the containers'
// variant groups and the pours (each shows its frame heziRandom).
//
// Containers and their pours (the containers after the rice are the page's own choice):
//   tool1  rice     RiceTool, child `wan` a RiceBowlGroup holding the rice `mc`;
//                   pour: a RicePourGroup whose looks hold a RicePourClip (31 frames)
//   tool2  vinegar  OilTool holding an OilBottleGroup;
//                   pour: an OilPourGroup whose odd looks hold an OilPourClipA (62 frames), even
//                   looks an OilPourClipB (63)
//   tool3  sugar    a box with a SpoonClip; pour: a SugarPourClip (30) in a holder on the page
//   tool4  salt     a box holding a SaltBoxGroup; pour: a SaltPourGroup whose looks hold a
//                   BoxPourClip (31), a SeasoningPourClipA (29) or a SeasoningPourClipB (32)

namespace levels {

class SharedLookRiceMixingPage : public MakePage, public RiceLookSource {
public:
    static constexpr int kFrames = 21;
    static constexpr int kStirFrame = 19;
    static constexpr int kMovesPerStep = 20;
    static constexpr int kSteps = 20;
    static constexpr unsigned kIdleTicks = 20;
    static constexpr double kBowlRise = 200;
    static constexpr double kToolOutX = -1200;
    // Slide-in targets (x) of tool1 ... tool5.
    static constexpr double kToolInX[6] = {0, 35, -10, 70, -10, -50};

    SharedLookRiceMixingPage();
    const char* className() const override { return "RiceMixingPage"; }

    unsigned heziRandom = 1;  // the page's look, 1 ... 6
    double tool1_x = 0, tool1_y = 0, tool2_x = 0, tool2_y = 0, tool3_x = 0, tool3_y = 0, tool4_x = 0, tool4_y = 0;
    unsigned num = 0;      // moves counted in the current step of stirring
    unsigned jshiNum = 0;  // steps of stirring done
    unsigned jiao = 0;     // idle counter of the stirring animation

    // The groups and the bowl show frame heziRandom.
    int variantFrame() const override { return static_cast<int>(heziRandom); }
    bool bowlSharesLook() const override { return true; }

    // Frames of container k (1 ... 4): slide-in, drag, pour (waiting), slide-out.
    static int inFrame(int k) { return 4 * k - 3; }
    static int dragFrame(int k) { return 4 * k - 2; }
    static int pourFrame(int k) { return 4 * k - 1; }
    static int outFrame(int k) { return 4 * k; }

    void tool1Out();
    void tfMoveHandler(rt::Event& e);
    void enterHandler();
    void shanOver(rt::Event& e);
    bool stirring() const { return stirring_; }

private:
    void frame1();
    void containerIn(int k);
    void containerDrag(int k);
    void containerPour(int k);
    void containerOut(int k);
    void stirStart();
    void stirEnd();
    void setHome(int k, double x, double y);

    bool stirring_ = false;
    rt::Clock::Id tick_ = 0;
};

rt::NodePtr makeSharedLookRiceMixingPage();

// ---------------------------------------------------------------- the clips of the page
// Variant groups: on frame 1 each shows frame heziRandom of the page above it and stops.

// Inside the rice container: the bowl's look, with the rice `mc` in it.
class RiceBowlGroup : public VariantGroup {
public:
    RiceBowlGroup();
    const char* className() const override { return "RiceBowlGroup"; }
};
// Inside the salt container.
class SaltBoxGroup : public VariantGroup {
public:
    SaltBoxGroup();
    const char* className() const override { return "SaltBoxGroup"; }
};
// On the salt's waiting frame; its looks hold the salt pours.
class SaltPourGroup : public VariantGroup {
public:
    SaltPourGroup();
    const char* className() const override { return "SaltPourGroup"; }
};

// Pour clips: each plays from its frame 1, and on its last frame stops and moves the page on.
class BoxPourClip : public PourClip {
public:
    static constexpr int kFrames = 31;
    BoxPourClip();
    const char* className() const override { return "BoxPourClip"; }
};
class SeasoningPourClipA : public PourClip {
public:
    static constexpr int kFrames = 29;
    SeasoningPourClipA();
    const char* className() const override { return "SeasoningPourClipA"; }
};
class SeasoningPourClipB : public PourClip {
public:
    static constexpr int kFrames = 32;
    SeasoningPourClipB();
    const char* className() const override { return "SeasoningPourClipB"; }
};
class SugarPourClip : public PourClip {
public:
    static constexpr int kFrames = 30;
    SugarPourClip();
    const char* className() const override { return "SugarPourClip"; }
};
class OilPourClipA : public PourClip {
public:
    static constexpr int kFrames = 62;
    OilPourClipA();
    const char* className() const override { return "OilPourClipA"; }
};
class OilPourClipB : public PourClip {
public:
    static constexpr int kFrames = 63;
    OilPourClipB();
    const char* className() const override { return "OilPourClipB"; }
};

// The oil (vinegar) container: rests on frame 1 (frame 2 is its held look); its children take
// no pointer input.
class OilTool : public rt::Clip {
public:
    explicit OilTool(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "OilTool"; }
};
// The sugar spoon: its children take no pointer input; it does not stop itself.
class SpoonClip : public rt::Clip {
public:
    SpoonClip();
    const char* className() const override { return "SpoonClip"; }
};

}  // namespace levels
