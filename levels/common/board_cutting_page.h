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
// Level 04 shows it as its second make page; level 01 as page 5 of its make-pages clip, with
// other slide targets, a click at each press on a tool and its page transition at the end.

namespace levels {

class BoardCuttingPage;

struct BoardCuttingMember {
    std::array<double, 3> toolTargets{30, 30, 30};  // slide-in targets (x) of tool1 ... tool3
    std::array<int, 3> looks{1, 6, 7};              // the ingredient pictures (swipeCutArt)
    // Before a press on a tool starts the drag (level 01: its click); none: nothing.
    std::function<void(BoardCuttingPage&)> onToolPress;
    // Frame 16 (level 04: nothing given, the level root moves on).
    std::function<void(BoardCuttingPage&)> onEnd;
};
// Level 04's member (also for any unknown name).
BoardCuttingMember boardCuttingMember04();
// Level 01's member. `click` plays level 01's click (its root's soundHandler); without it the
// level's click effect plays. `transition` brings the next page (level 01's page transition);
// without it the page plays the module root's `zc_mc` from its frame 2.
BoardCuttingMember boardCuttingMember01(std::function<void(BoardCuttingPage&)> click = {},
                                        std::function<void(BoardCuttingPage&)> transition = {});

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
