#pragma once
#include <array>
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The ingredient cutting page of levels 02, 03 and 05: three ingredients, one after another,
// each a SwipeCutClip under the instance name `cai`, slide in from x 950, are cut with five
// valid swipes each, and slide out to x -1600 while they fade; after the third the level root
// moves on. Each ingredient is a clip of its own (frames 1-3, 4-6, 7-9), so each arrives
// uncut and opaque; its sparkle `shan` (a SmallSparkleClip) moves the page from the waiting
// frame to the slide-out. Level 05's page has one frame more at the start, without an action:
// the page plays on to its frame 2 and stops there.
//
// (Level 06 has a page of its own with the same name, in ingredient_cutting_page.h; this one
// is the page of the first levels.)

namespace levels {

struct IngredientCuttingMember01 {
    int offset = 0;                            // level 05: 1 (one leading frame)
    std::array<double, 3> targets{-345, -345, -345};  // slide-in targets (x) of ingredients 1 ... 3
    std::array<int, 3> looks{1, 2, 3};         // the pictures of the ingredients (swipeCutArt)
    int frames() const { return 10 + offset; }
};
// The member of level "02", "03" or "05"; level 02's for any other name.
IngredientCuttingMember01 ingredientCuttingMember01(const std::string& module);

class IngredientCuttingPage01 : public MakePage {
public:
    static constexpr double kInX = 950;
    static constexpr double kOutX = -1600;
    // Page y of the ingredients (their picture's middle).
    static constexpr double kCaiY = -300;

    explicit IngredientCuttingPage01(IngredientCuttingMember01 member);
    const char* className() const override { return "IngredientCuttingPage"; }
    const IngredientCuttingMember01& member() const { return member_; }

    // Frame of the slide-in of ingredient k (1 ... 3), of its waiting frame and its slide-out.
    int inFrame(int k) const { return 3 * k - 2 + member_.offset; }
    int waitFrame(int k) const { return inFrame(k) + 1; }
    int outFrame(int k) const { return inFrame(k) + 2; }
    int lastFrame() const { return member_.frames(); }

private:
    void caiIn(int k);
    void caiOut();
    IngredientCuttingMember01 member_;
};

rt::NodePtr makeIngredientCuttingPage01(IngredientCuttingMember01 member);

}  // namespace levels
