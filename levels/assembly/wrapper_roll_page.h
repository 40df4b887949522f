#pragma once
#include <functional>
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The wrapper roll page of level 04: the wrapper is chosen on a scrolling strip of icons
// t1 ... tN (a tap without any pointer move) and confirmed with OK, which writes it into the
// level root's piNum; then a press on the rice bowl, the rice painted over the sheet (the
// painting clip on page frame 6 moves the page on when it is done), three fillings dropped
// onto the rice, and a press on the page rolls it: the page plays frames 18 to 57, shows the
// roll in the chosen wrapper and moves the level root on to the slicing page.

namespace levels {

class WrapperRollPage : public MakePage {
public:
    static constexpr double kStripBound = -266;
    // The clip on the painting frame (6): it moves the page one frame on when the rice is
    // painted.
    using PaintingFactory = std::function<rt::NodePtr()>;
    explicit WrapperRollPage(PaintingFactory painting);
    const char* className() const override { return "WrapperRollPage"; }

    bool canSelect = true;  // the press on the strip has not been followed by a pointer move

    void continueHandler();
    void downHandler(rt::Event& e);
    void aaHandler(rt::Event& e);

private:
    void chooseWrapper();
    void stripRelease();
    void fillingDrop(const std::string& tool, int cursorFrame);
    void slideIn(const std::string& n, double x);
    void slideOut(const std::string& n, double x);
    OkButton ok_;
    ScrollStrip strip_;
    rt::Point pressAt_{};
};

rt::NodePtr makeWrapperRollPage(WrapperRollPage::PaintingFactory painting);

// The end of a roll page's rice painting (its RiceSpreadClip `instanceSpread`), for the wrapper
// and inside-out roll pages: the painted line goes with the painting, so the page's rice bed
// `rice` (hidden while the rice is painted) takes its place at once, under the closing
// sparkle, and the hand hint `hand` goes with the step. Called on arrival on the painting
// frame; it watches the clip until its painting has started and ended, or the clip is gone.
void riceBedAfterPainting(MakePage& page, const std::string& rice);

}  // namespace levels
