#pragma once
#include <array>
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The ingredient cutting page: three ingredients, one after
// another, each a SwipeCutClip under the instance name `cai`, slide in from x 950, are cut with
// five valid swipes each, and slide out to x -1600 while they fade; after the third the level
// root moves on. Each ingredient is a clip of its own (three frames each), so each arrives
// uncut and opaque; its sparkle `shan` (a SmallSparkleClip) moves the page from the waiting
// frame to the slide-out. The first ingredient's hand hint plays from the start; the later
// ones show it again on their waiting frames.
//
// The level's member (from its record) gives the ingredients, where they stop and stand, and
// whether the page has one frame more at the start, without an action (the page then plays on
// to its frame 2 and stops there; 11 frames in place of 10).

namespace levels {

struct IngredientCuttingMember {
    int offset = 0;                                   // 1: one leading frame
    std::array<double, 3> targets{-345, -345, -345};  // slide-in targets (x) of ingredients 1 ... 3
    std::array<int, 3> looks{1, 2, 3};                // the pictures of the ingredients (swipeCutArt)
    double caiY = -300;                               // page y of the ingredients (their picture's middle)
    bool firstOnLeadingFrame = false;                 // ingredient 1 stands already on the leading frame
    int frames() const { return 10 + offset; }
};

class IngredientCuttingPage : public MakePage {
public:
    static constexpr double kInX = 950;
    static constexpr double kOutX = -1600;

    explicit IngredientCuttingPage(IngredientCuttingMember member);
    const char* className() const override { return "IngredientCuttingPage"; }
    const IngredientCuttingMember& member() const { return member_; }

    // Frame of the slide-in of ingredient k (1 ... 3), of its waiting frame and its slide-out.
    int inFrame(int k) const { return 3 * k - 2 + member_.offset; }
    int waitFrame(int k) const { return inFrame(k) + 1; }
    int outFrame(int k) const { return inFrame(k) + 2; }
    int lastFrame() const { return member_.frames(); }

private:
    void caiIn(int k);
    void caiOut();
    IngredientCuttingMember member_;
};

rt::NodePtr makeIngredientCuttingPage(IngredientCuttingMember member);

}  // namespace levels
