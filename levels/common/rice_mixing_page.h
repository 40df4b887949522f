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

class RiceMixingPage : public MakePage {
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
    rt::Node* at(const std::string& n) const { return getChildByName(n); }
    template <class T> T* as(const std::string& n) const { return dynamic_cast<T*>(getChildByName(n)); }
    std::string toolName(int turn) const { return "tool" + std::to_string(form_.tools[static_cast<size_t>(turn)]); }

    RiceMixingForm form_;
};

// The bowl: on its frame 1 it draws its own look, wanRandom = floor(random x 3), and shows
// its second look when that is 0.
class MixingBowl : public rt::Clip {
public:
    MixingBowl();
    const char* className() const override { return "MixingBowl"; }
    unsigned wanRandom = 0;
};

// A variant group: on its frame 1 it shows frame heziRandom + 1 of the rice mixing page above
// it, and stops.
class VariantGroup : public rt::Clip {
public:
    explicit VariantGroup(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "VariantGroup"; }
};
class OilBottleGroup : public VariantGroup {
public:
    explicit OilBottleGroup(uint32_t rgb);
    const char* className() const override { return "OilBottleGroup"; }
};
class OilPourGroup : public VariantGroup {
public:
    explicit OilPourGroup(uint32_t rgb);
    const char* className() const override { return "OilPourGroup"; }
};
class RicePourGroup : public VariantGroup {
public:
    RicePourGroup();
    const char* className() const override { return "RicePourGroup"; }
};

// The rice container: rests on frame 1 (frame 2 is its held look); its children take no input.
class RiceTool : public rt::Clip {
public:
    RiceTool();
    const char* className() const override { return "RiceTool"; }
};

// The rice pour, on the rice container's waiting frame: at its frame 31 it stops and moves
// the page one frame on.
class RicePourClip : public PourClip {
public:
    RicePourClip();
    const char* className() const override { return "RicePourClip"; }
};
// The sakura powder pour of level 08: at its frame 36 it stops and moves the page on.
class SakuraPowderPourClip : public PourClip {
public:
    SakuraPowderPourClip();
    const char* className() const override { return "SakuraPowderPourClip"; }
};

rt::NodePtr makeRiceMixingPage(RiceMixingForm form);

}  // namespace levels
