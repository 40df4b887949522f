#pragma once
#include <memory>

#include "levels/common/make_page.h"

// The garnish page of level 03 (the level's last page). The three pieces come back on their
// plate with their toppings and sauces; the player taps the garnish `leaves` to step through
// its looks (the last wraps to the first); the hand on it shows from when it has come in until
// OK is pressed. OK, which comes in at the first tap, writes the
// look shown into the level root's leavesType; after the big sparkle the root hands the
// sushi over.

namespace levels::first {

class GarnishPage : public MakePage {
public:
    static constexpr double kSlide = 150;
    GarnishPage();
    const char* className() const override { return "GarnishPage"; }

    void leaveIn();
    void leaveInComplete();
    void clickHandler(rt::Event& e);
    void okHandler(rt::Event& e);
    void shanOver(rt::Event& e);

private:
    void arrive();
    bool done_ = false;
};

rt::NodePtr makeGarnishPage();

}  // namespace levels::first
