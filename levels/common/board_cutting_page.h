#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The board cutting page (16 frames): for each of three ingredients a tool slides in from the
// right, the player drags the ingredient out of it (the cursor clip `cai_mouse` stands in for
// the tool's contents `mc`) onto the board `anban`, the empty tool slides out fading, and the
// ingredient, now lying on the board as a SwipeCutClip `cai`, is cut with five valid swipes;
// its sparkle moves the page on and the ingredient slides out fading. The swipe hint
// `handView` shows whenever an ingredient comes onto the board, until its first valid cut.
// Each ingredient takes
// five frames: tool in, drag, tool out, cutting, ingredient out. Frame 16 ends the page.
//
// The level's member says where the tools stop, what is cut, and what a press on a tool and the
// end do besides (level 01, which shows the page on its make-pages clip, clicks and plays its
// page transition; the member's defaults move the level root on).

namespace levels {

class BoardCuttingPage;

struct BoardCuttingMember {
    std::array<double, 3> toolTargets{30, 30, 30};  // slide-in targets (x) of tool1 ... tool3
    std::array<int, 3> looks{1, 6, 7};              // the ingredient pictures (swipeCutArt)
    // Before a press on a tool starts the drag; none: nothing.
    std::function<void(BoardCuttingPage&)> onToolPress;
    // Frame 16; none: the level root moves on.
    std::function<void(BoardCuttingPage&)> onEnd;
};

class BoardCuttingPage : public MakePage {
public:
    static constexpr int kFrames = 16;
    static constexpr double kToolOutX = -1200;
    static constexpr double kCaiOutX = -1200;
    // Layout (page coordinates): the board high in the middle, the tools low.
    static constexpr double kBoardX = 0, kBoardY = -350;
    static constexpr double kToolStartX = 1000, kToolY = 420;

    explicit BoardCuttingPage(BoardCuttingMember member);
    const char* className() const override { return "BoardCuttingPage"; }
    const BoardCuttingMember& member() const { return member_; }

    // The frames of ingredient k (1 ... 3).
    static int toolInFrame(int k) { return 5 * k - 4; }
    static int dragFrame(int k) { return 5 * k - 3; }
    static int toolOutFrame(int k) { return 5 * k - 2; }
    static int cutFrame(int k) { return 5 * k - 1; }
    static int caiOutFrame(int k) { return 5 * k; }

private:
    void toolIn(int k);
    void toolDrag(int k);
    void toolOut(int k);
    void caiOut();
    BoardCuttingMember member_;
};

rt::NodePtr makeBoardCuttingPage(BoardCuttingMember member);

}  // namespace levels
