#pragma once
#include <memory>
#include <string>
#include <vector>

#include "levels/common/clips.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The rice mixing page of levels 07 to 10 (second form): the ingredient containers slide in
// one at a time and are dragged into the bowl, where each pours; then the paddle comes in, is
// tapped, and the rice is stirred by moving the pointer until the 20-step bar is full. A big
// sparkle closes the page and the level root moves on.
//
// Levels 07, 09 and 10 use four containers (tool1 ... tool4, 21 frames); level 08 a fifth,
// tool6, coming fourth (tool1, tool2, tool3, tool6, tool4; 25 frames). Each container takes
// four page frames (slide in, drag, pour, slide out), then the paddle takes five (in, tap,
// stir, out, sparkle).

namespace levels {

struct RiceMixingForm {
    std::vector<int> tools;  // container tool numbers in the order they come
    // Containers (0-based turn) whose slide-in draws no new look and keeps the one before.
    std::vector<int> keepLook;
};
RiceMixingForm riceMixingFourContainers();
RiceMixingForm riceMixingFiveContainers();

// A page whose variant groups (and, in one form, its bowl) show the look that it drew.
// Both forms of the rice mixing page are such pages: the groups ask the nearest one above
// them.
class RiceLookSource {
public:
    virtual ~RiceLookSource() = default;
    // The frame that a variant group shows.
    virtual int variantFrame() const = 0;
    // Whether the bowl shows that frame too, instead of drawing a look of its own.
    virtual bool bowlSharesLook() const { return false; }
};
// The nearest page above `from` that draws the look; nullptr when none.
const RiceLookSource* riceLookSourceAbove(const rt::Node& from);

class RiceMixingPage : public MakePage, public RiceLookSource {
public:
    // Pointer moves per bar step, bar steps of the whole stirring.
    static constexpr int kMovesPerStep = 20;
    static constexpr int kSteps = 20;
    static constexpr double kToolInX = -50;
    static constexpr double kToolOutX = -1200;
    static constexpr double kBowlRise = 200;

    explicit RiceMixingPage(RiceMixingForm form);
    const char* className() const override { return "RiceMixingPage"; }

    // The look index of the container now in play (0 ... 2 for the first two, 0 ... 1 later).
    unsigned heziRandom = 0;
    // Home positions of the containers, by tool number (index 0 unused).
    double toolX[7] = {}, toolY[7] = {};
    unsigned num = 0;      // pointer moves since the last bar step
    unsigned jshiNum = 0;  // bar steps done

    // The groups show frame heziRandom + 1; the bowl draws its own look.
    int variantFrame() const override { return static_cast<int>(heziRandom) + 1; }

    int containers() const { return static_cast<int>(form_.tools.size()); }
    int stirFrame() const { return 4 * containers() + 3; }

    void tool1Out();
    void tfMoveHandler(rt::Event& e);
    void shanOverHandler(rt::Event& e);

private:
    void containerIn(int turn);
    void containerDrag(int turn);
    void containerPour(int turn);
    void containerOut(int turn);
    void paddleTap();
    void stirStart();
    std::string toolName(int turn) const { return "tool" + std::to_string(form_.tools[static_cast<size_t>(turn)]); }

    RiceMixingForm form_;
};

// The bowl: on its frame 1 it stops and draws its own look, wanRandom = floor(random x 3),
// and shows its second look when that is 0; under a page whose bowl shares the page's look
// it shows that look's frame instead.
class MixingBowl : public rt::Clip {
public:
    MixingBowl();
    // A bowl with other looks (frame k: look k).
    explicit MixingBowl(std::shared_ptr<const rt::ClipDef> looks);
    const char* className() const override { return "MixingBowl"; }
    unsigned wanRandom = 0;
};

// A variant group: on its frame 1 it shows the look frame of the rice mixing page above it
// (second form: heziRandom + 1), and stops.
class VariantGroup : public rt::Clip {
public:
    explicit VariantGroup(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "VariantGroup"; }
};
// The looks of a container (`aa`) and of its pour (frame k: look k).
class OilBottleGroup : public VariantGroup {
public:
    explicit OilBottleGroup(std::shared_ptr<const rt::ClipDef> looks) : VariantGroup(std::move(looks)) {}
    const char* className() const override { return "OilBottleGroup"; }
};
class OilPourGroup : public VariantGroup {
public:
    explicit OilPourGroup(std::shared_ptr<const rt::ClipDef> looks) : VariantGroup(std::move(looks)) {}
    const char* className() const override { return "OilPourGroup"; }
};
class RicePourGroup : public VariantGroup {
public:
    RicePourGroup();
    // With other looks (frame k: look k).
    explicit RicePourGroup(std::shared_ptr<const rt::ClipDef> looks) : VariantGroup(std::move(looks)) {}
    const char* className() const override { return "RicePourGroup"; }
};

// The rice container: rests on frame 1 (frame 2 is its held look); its children take no input.
class RiceTool : public rt::Clip {
public:
    RiceTool();
    // With other art (frame 1 resting, frame 2 held).
    explicit RiceTool(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "RiceTool"; }
};

// The rice pour, on the rice container's waiting frame: at its frame 31 it stops and moves
// the page one frame on.
class RicePourClip : public PourClip {
public:
    RicePourClip();
    // With other art; the def has the pour's 31 frames.
    explicit RicePourClip(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "RicePourClip"; }
};
// The sakura powder pour of level 08: at its frame 36 it stops and moves the page on.
class SakuraPowderPourClip : public PourClip {
public:
    SakuraPowderPourClip();
    const char* className() const override { return "SakuraPowderPourClip"; }
};

rt::NodePtr makeRiceMixingPage(RiceMixingForm form);

// Shared by both forms of the rice mixing page.
// The stirring bar `jdt_mc`: 20 frames, frame k filled k/20; it takes no input.
rt::NodePtr stirBar();
// The stirring hint `zhuan`: the kit's circling cue (kit/gesture_cue.h) round the bowl's
// middle, kStirCueRadiusX by kStirCueRadiusY; it takes no input.
inline constexpr double kStirCueRadiusX = 170, kStirCueRadiusY = 120;
rt::NodePtr stirArrow();
// Once the stirring has begun the stirring hint shows its arrow alone, which turns with each
// move: the finger is on the bowl, and a hand going round with the turning rice would cost
// every frame its drawing.
void holdStirCue(rt::Node& hint);
// One stirring move on the bowl's contents: the rice and its glaze turn a degree, the glaze
// shows a little more.
void turnStirredRice(rt::Clip& rice);

}  // namespace levels
