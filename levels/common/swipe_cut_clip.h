#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/cut_item.h"
#include "kit/ex_cutter_controller.h"
#include "runtime/clip.h"

// One ingredient that cuts itself with swipes (instance `cai` of the cutting pages). It holds
// the picture `cai` and the knife trail `aline`, and its own cutter controller. From the
// moment it first shows it takes presses and releases anywhere on the display root as
// swipes; each swipe that cuts something is a valid cut (cut sound, trail along the swipe,
// the page's hand hint `handView` hidden). When the trail of the fifth valid cut ends it
// stops listening, lets its controller go and plays its container's sparkle `shan` from
// where it stands.

namespace levels {

// Placeholder look of an ingredient picture.
struct IngredientLook {
    std::string label;
    double width = 520, height = 120;
    uint32_t rgb = 0x7CB342, rim = 0x33691E;
};

// The timeline of a swipe-cut clip: the picture `cai` with its centre at (pictureX, 0) of
// the clip, its caption and the trail `aline`.
std::shared_ptr<const rt::ClipDef> swipeCutClipDef(const IngredientLook& look, double pictureX);

class SwipeCutClip : public rt::Clip {
public:
    static constexpr unsigned kValidCuts = 5;
    static constexpr double kTrailSeconds = 0.3;

    // The timeline must place a container `cai` (the picture) and a node `aline`.
    explicit SwipeCutClip(std::shared_ptr<const rt::ClipDef> def);
    ~SwipeCutClip() override;
    const char* className() const override { return "SwipeCutClip"; }

    unsigned cutTimes = 0;
    kit::CutItemPtr cuto;
    std::unique_ptr<kit::ExCutterController> contro;
    std::optional<rt::Point> point1, point2;  // the clip's coordinates
    bool canCut = false;

    // The cutting is over: five valid cuts, listeners gone.
    bool done() const { return done_; }

    void downHandler(rt::Event& e);
    void upHandler(rt::Event& e);
    void cutSuccHandler(rt::Event& e);
    void moveEnd();

    // Leaving the scene before the cutting is done ends the listening and the controller.
    void dispose() override;

private:
    void arm();
    void release();
    rt::Point pointerHere() const;
    bool armed_ = false;
    bool done_ = false;
};

}  // namespace levels
