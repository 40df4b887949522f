#pragma once
#include <memory>

#include "levels/common/make_page.h"

// The sauce page of level 02, whose sushi is one large roll (the level's last page). The
// player presses one of the bottles p1 ... p3 and taps the roll to give it that sauce; two
// hint hands lead the way (hand1 at the bottles, hand2 at the roll). OK, silent, closes the
// page with a big sparkle, after which the level root hands the sushi over. OK keeps
// listening after its tap: a second press restarts its retreat and the sparkle, and the
// sushi is still handed over once.

namespace levels::first {

class SingleSaucePage : public MakePage {
public:
    static constexpr double kSlide = 150;
    SingleSaucePage();
    const char* className() const override { return "SingleSaucePage"; }

    unsigned num = 0;  // the sauce of the bottle picked last; 0 until the first pick

    void jiangHandler(rt::Event& e);
    void moveHandler(rt::Event& e);
    void clickHandler(rt::Event& e);
    void continueHandler(rt::Event& e);
    void shanOver(rt::Event& e);

private:
    void arrive();
    bool confirmed_ = false;
    bool done_ = false;
};

rt::NodePtr makeSingleSaucePage();

}  // namespace levels::first
