#pragma once
#include <memory>
#include <string>

#include "levels/common/clips.h"
#include "levels/common/make_page.h"
#include "levels/common/rice_mixing_looks.h"
#include "runtime/clip.h"
#include "runtime/clock.h"

// The rice mixing page (levels 02 ... 04 and 07 ... 10; "RiceMixingPage" on their tables): the
// bowl rises into place; the ingredient containers slide in one at a time and are each dragged
// into the bowl, where a pour empties them; then the paddle slides in and is tapped, and the
// rice is stirred by moving the pointer until the 20-step bar is full (20 moves a step); the
// paddle slides out, the big sparkle plays and the level root moves on.
//
// Each container takes four page frames (slide in, drag, pour, slide out), then the paddle
// five (in, tap, stir, out, sparkle): 4 containers make 21 frames, 5 (level 08) 25. What the
// levels play differently is their RiceMixingSettings: the containers and the order they
// come in, and the look (levels/common/rice_mixing_looks.h), which says what the page draws
// and how the looks are drawn: a new look per container, or one look shared by everything.

namespace levels {

inline constexpr int kMaxRiceContainers = 5;

struct RiceMixingSettings {
    RiceLook look = RiceLook::PerContainer;
    int containers = 4;
    // The containers' tool numbers in the order they come (1 rice, 2 vinegar, 3 sugar, 4 salt,
    // 6 sakura powder); the rice comes first.
    int tools[kMaxRiceContainers] = {1, 2, 3, 4};
    // The container (0-based turn) whose slide-in draws no new look and keeps the one before
    // (a look per container); -1 for none.
    int keepLook = -1;
};

// The rice mixing page of each level that has one, for its recipe entry to point at.
extern const RiceMixingSettings kRiceMixing02, kRiceMixing03, kRiceMixing04, kRiceMixing07, kRiceMixing08,
    kRiceMixing09, kRiceMixing10;

class RiceMixingPage : public MakePage {
public:
    static constexpr int kMovesPerStep = 20;    // pointer moves per bar step
    static constexpr int kSteps = 20;           // bar steps of the whole stirring
    static constexpr unsigned kIdleTicks = 20;  // frames without a move before `jiaoban` rests
    static constexpr int kSharedLooks = 6;      // the looks of the shared look
    static constexpr double kPaddleInX = -50;
    static constexpr double kToolOutX = -1200;
    static constexpr double kBowlRise = 200;

    explicit RiceMixingPage(const RiceMixingSettings& settings);
    const char* className() const override { return "RiceMixingPage"; }

    // The look drawn: the look of the container now in play (0 ... 2 for the first two, 0 ...
    // 1 later) or, shared, the page's one look (1 ... kSharedLooks).
    unsigned heziRandom = 0;
    // Home positions of the containers, taken when each becomes draggable.
    double tool1_x = 0, tool1_y = 0, tool2_x = 0, tool2_y = 0, tool3_x = 0, tool3_y = 0;
    double tool4_x = 0, tool4_y = 0, tool6_x = 0, tool6_y = 0;
    unsigned num = 0;      // pointer moves in the current bar step
    unsigned jshiNum = 0;  // bar steps done
    unsigned jiao = 0;     // frames since the last move (the stirring animation's idle counter)

    // The frame the variant groups show: heziRandom + 1 (a look per container) or heziRandom.
    int variantFrame() const;
    // Whether the bowl shows that frame too, instead of drawing a look of its own.
    bool bowlSharesLook() const { return settings_.look == RiceLook::Shared; }

    const RiceMixingSettings& settings() const { return settings_; }
    int containers() const { return settings_.containers; }
    // Frames of container k (1 ... containers): slide-in, drag, pour (waiting), slide-out.
    static int inFrame(int k) { return 4 * k - 3; }
    static int dragFrame(int k) { return 4 * k - 2; }
    static int pourFrame(int k) { return 4 * k - 1; }
    static int outFrame(int k) { return 4 * k; }
    int stirFrame() const { return 4 * containers() + 3; }
    bool stirring() const { return stirring_; }

    void tool1Out();
    void tfMoveHandler(rt::Event& e);
    void enterHandler();
    void shanOver(rt::Event& e);

private:
    void containerIn(int turn);
    void containerDrag(int turn);
    void containerPour(int turn);
    void containerOut(int turn);
    void stirStart();
    void stirEnd();
    int tool(int turn) const { return settings_.tools[turn]; }
    std::string toolName(int turn) const { return "tool" + std::to_string(tool(turn)); }
    void setHome(int tool, double x, double y);

    RiceMixingSettings settings_;
    const RiceLookArt& look_;
    bool stirring_ = false;
    rt::Clock::Id tick_ = 0;
};

rt::NodePtr makeRiceMixingPage(const RiceMixingSettings& settings);

// The rice mixing page above `from`, nearest first; nullptr when none.
const RiceMixingPage* riceMixingPageAbove(const rt::Node& from);

// ---------------------------------------------------------------- clips of both looks

// The bowl (frame k: look k): on its frame 1 it stops; under a page whose bowl shares the
// page's look it shows that look's frame, otherwise it draws its own look, wanRandom =
// floor(random x 3), and shows its second look when that is 0.
class MixingBowl : public rt::Clip {
public:
    explicit MixingBowl(std::shared_ptr<const rt::ClipDef> looks);
    const char* className() const override { return "MixingBowl"; }
    unsigned wanRandom = 0;
};

// A variant group: on its frame 1 it shows the look frame of the rice mixing page above it
// (variantFrame), and stops.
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
    explicit RicePourGroup(std::shared_ptr<const rt::ClipDef> looks) : VariantGroup(std::move(looks)) {}
    const char* className() const override { return "RicePourGroup"; }
};

// The rice container (frame 1 resting, frame 2 held): rests on frame 1; its children take no
// input.
class RiceTool : public rt::Clip {
public:
    explicit RiceTool(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "RiceTool"; }
};

// The rice pour, on the rice container's waiting frame (its def has the pour's 31 frames): at
// its last frame it stops and moves the page one frame on.
class RicePourClip : public PourClip {
public:
    explicit RicePourClip(std::shared_ptr<const rt::ClipDef> def);
    const char* className() const override { return "RicePourClip"; }
};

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
