#pragma once
#include <array>
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The ingredient cutting page of levels 05 and 06 (their first page): three ingredients, one
// after another, slide in from the right, each a swipe-cut clip `cai` that takes five valid
// cuts and then plays the page's small sparkle `shan`; the sparkle moves the page from its
// waiting frame to the slide-out; after the third ingredient has left, the level root moves
// on. Frame 1 has no action (the page plays on to frame 2, where it stops).
//
//   frame 2, 5, 8   the ingredient clip is put at x 950 and slid in (x and alpha 0 on the way out)
//   frame 3, 6, 9   waiting frames; 6 and 9 show the hand hint again and play it from frame 1
//   frame 4, 7, 10  slide-out to x -1600 with a fade
//   frame 11        the level root moves one frame on

namespace levels {

struct IngredientCuttingMember {
    std::string module = "06";
    std::array<double, 3> inX{-345, -317, -314};  // slide-in targets of ingredients 1, 2, 3
};
// The member of "05" or "06" (level 06's for any other name).
IngredientCuttingMember ingredientCuttingMember(const std::string& module);

class IngredientCuttingPage : public MakePage {
public:
    static constexpr int kFrames = 11;
    static constexpr double kInStartX = 950;
    static constexpr double kOutX = -1600;
    static constexpr double kCaiY = -250;  // where the ingredients stand (page y)

    explicit IngredientCuttingPage(IngredientCuttingMember member);
    const char* className() const override { return "IngredientCuttingPage"; }
    const IngredientCuttingMember& member() const { return member_; }

private:
    void slideIn(int ingredient);
    void slideOut();
    IngredientCuttingMember member_;
};

rt::NodePtr makeIngredientCuttingPage(IngredientCuttingMember member);

}  // namespace levels
