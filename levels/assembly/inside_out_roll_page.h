#pragma once
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The inside-out roll page of level 06 (its second page): the film is lifted onto the mat
// and laid (WrapFilmClip), the rice bowl is tapped, the rice is painted with the spatula
// (RiceSpreadClip), a wrapper is chosen by clicking one of the icons of `tool3` and confirmed
// with OK, three fillings are dropped on the wrapper `zicai`, and a press on the page rolls
// it up; at the end of the roll the level root moves on. The chosen wrapper is the page's
// (`zicaiType`) and stays out of the level's record (its looks stay 1); the level root's
// `sheetShown` takes it on so that the level's slicing and sauce pages draw the roll in it.

namespace levels {

// The film animation of page frame 3: plays from its frame 1 and, on its frame 36, stops and
// moves its page one frame on.
class WrapFilmClip : public rt::Clip {
public:
    static constexpr int kStepFrame = 36;
    WrapFilmClip();
    const char* className() const override { return "WrapFilmClip"; }
};

class InsideOutRollPage : public MakePage {
public:
    static constexpr int kFrames = 67;
    static constexpr double kLiftLine = 320;
    static constexpr double kToolInX = 0;
    static constexpr double kToolOutX = -1100;
    static constexpr double kWrapperToolX = -495;
    static constexpr double kOkSeconds = 0.8;
    static constexpr double kFadeSeconds = 0.8;
    static constexpr int kWrappers = 3;  // wrapper icons z1 ... z3; `zicai` has a frame for each

    InsideOutRollPage();
    const char* className() const override { return "InsideOutRollPage"; }

    double tool1_x = 0, tool1_y = 0;
    unsigned zicaiType = 0;

    // Handlers of the page.
    void downHandler(rt::Event& e);  // the first press of the painting step hides `hand`
    void toolHandler(rt::Event& e);  // a click on a wrapper icon of `tool3`
    void continueHandler();          // OK
    void aaHandler(rt::Event& e);    // the tap to roll

private:
    void slideIn(const std::string& tool, double x = kToolInX);
    void slideOut(const std::string& tool, double x = kToolOutX);
    void fillingDrop(const std::string& tool, int cursorFrame);
    OkButton ok_;
    bool handHidden_ = false;
};

rt::NodePtr makeInsideOutRollPage();

}  // namespace levels
