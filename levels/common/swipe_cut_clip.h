#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "kit/cut_item.h"
#include "kit/ex_cutter_controller.h"
#include "kit/language.h"
#include "runtime/clip.h"

// One ingredient that cuts itself with swipes (instance `cai` of the cutting pages): it holds
// the ingredient's picture `cai` and the knife trail `aline`. Every swipe anywhere on the
// screen, lengthened at both ends, goes to the clip's own cutter; a swipe that cuts something
// is a valid cut: the cut sound, the trail along the swipe, and the page's hand hint
// `handView` hidden. When the trail of the fifth valid cut has run, the clip stops listening
// and plays its page's sparkle `shan` (a SmallSparkleClip, which moves the page on).
//
// The clip is armed by its frame 1 action, the moment its page shows it (also while the page
// still slides it in). While the trail runs, presses and releases are not taken; a press not
// taken leaves the last recorded press in place, so a later release pairs with it.
//
// While the page's hand hint does not show (after the first cut, or where the page shows no
// hand for this ingredient) and a cut is still due, the clip shows its own stroke cue
// `instanceCutCue` across its widest piece, hidden again by each valid cut.
//
// Presses and releases count only while the clip is on screen: on the stage with itself and
// all its containers visible. A level parked by the host (hidden) therefore cuts nothing while
// the player is elsewhere. Everything the clip arms ends with the clip.

namespace levels {

// Makes the picture of one ingredient: a container drawn around its own origin.
using SwipeCutArt = std::function<std::shared_ptr<rt::Container>()>;

class SwipeCutClip : public rt::Clip {
public:
    static constexpr unsigned kValidCuts = 5;
    static constexpr double kTrailSeconds = 0.3;

    // The clip with the picture that `art` makes (instance `cai`, its origin at `at` of the
    // clip's coordinates), a knife trail and, when `name` is given, the node it makes at `at`
    // too (the ingredient's name): it is not part of the picture, so it is not cut.
    explicit SwipeCutClip(SwipeCutArt art, rt::Point at = {}, std::function<rt::NodePtr()> name = {});
    const char* className() const override { return "SwipeCutClip"; }

    unsigned cutTimes = 0;  // valid cuts whose trail has ended
    kit::CutItemPtr cuto;   // the piece made from `cai`
    std::unique_ptr<kit::ExCutterController> contro;
    std::optional<rt::Point> point1, point2;  // last recorded press, last release (clip coordinates)
    bool canCut = false;

    // Five valid cuts are done: the clip no longer listens.
    bool done() const { return done_; }
    // On the stage, and itself and every container visible.
    bool onScreen() const;

    void downHandler(rt::Event& e);
    void upHandler(rt::Event& e);
    void cutSuccHandler(rt::Event& e);
    void moveEnd();

private:
    void frame1();
    void stopListening();
    void showCutCue();
    std::weak_ptr<rt::Node> cutCue_;
    bool armed_ = false;
    bool done_ = false;
};

// The looks of the cut ingredients, 1 ... 8 (any other number wraps): the food drawn (its
// number in levels/common/food_art.h), its name, its size, its main colour (what a strip of
// it laid in a roll shows) and a darker one of its rim.
struct IngredientLook {
    int kind;
    kit::Words label;
    double w, h;
    uint32_t rgb, rim;
};
const IngredientLook& ingredientLook(int look);
// Draws the ingredient around the origin, w x h, as the food looks.
void drawIngredient(rt::Graphics& g, const IngredientLook& look);
// The ingredient's name on a tag whose top stands `gap` below the picture centred on the
// node's origin.
rt::NodePtr ingredientName(const IngredientLook& look, double gap = 24);

// The pictures of the ingredients (look 1 ... 8, any other number wraps): the food alone,
// centred on its origin.
SwipeCutArt swipeCutArt(int look);
// A SwipeCutClip showing look `look` centred on `at` of the clip's coordinates, its name
// on a tag below it.
std::shared_ptr<SwipeCutClip> makeSwipeCutClip(int look, rt::Point at = {});

}  // namespace levels
