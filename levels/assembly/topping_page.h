#pragma once
#include <memory>
#include <string>

#include "kit/look_table.h"
#include "levels/assembly/rice_scoop_clip.h"
#include "levels/common/make_page.h"
#include "levels/common/placement.h"

// The topping page: the level's three pieces are made one after another. For each piece the
// player scoops rice onto the board (`shaozi` from `tool1` onto `anban`), taps the rice into
// shape, with the fish plate lays an item of the plate `tool2` on it, then pulls a topping icon
// cN out of the scrolling strip (pointer above page y 520) and drops it on the piece; OK writes
// N into the level root's piArr for that piece. A small sparkle closes each piece, and after
// the third the level root moves on to the sauce page. The level's `ToppingMember`, from its
// record, says how:
//
//                        with the fish plate       without
//   frames per piece     10 (31 moves the root)    8 (25 moves the root)
//   steps                scoop, tap, plate, strip  scoop, tap, strip
//   strip holder         tool3                     tool2
//   cursor for cN        frame N + 1 (1: the fish) frame N
//   topping shown as     the piece's layer cai     the piece's frame N + 2

namespace levels {

struct ToppingMember {
    bool fishPlate = false;
    int toppings = kit::kToppingLooks;  // icons c1 ... cN on the strip
    double pieceX = -200;               // where the piece is made (page x)
    double iconGap = 250;               // between the icons on the strip
    double stripBound = -980;           // how far the strip scrolls to the left
    double okParkY = kOkParkY;
    int scoopStop = kRiceScoopStopFrame;
    bool shapingClicks = false;    // the shaping tap plays the click
    bool iconLeavesStrip = false;  // the carried topping's picture leaves its icon until a miss
    SlideVariant slides;           // of the tools, the strip and the piece
    // Each piece ends with both leaving to the left: the piece to `pieceOutX` and then the strip
    // to `stripOutX`, or with `stripOutFirst` the other way round. The strip comes back for the
    // next piece from x `stripReturnX`.
    double pieceOutX = -1000, stripOutX = -1400;
    bool stripOutFirst = false;
    double stripReturnX = -50;
    int cycle() const { return fishPlate ? 10 : 8; }
};

class ToppingPage : public MakePage {
public:
    static constexpr double kPullLine = 520;
    explicit ToppingPage(ToppingMember member);
    const char* className() const override { return "ToppingPage"; }

    unsigned shousiId = 0;    // the piece being made, 0 ... 2
    unsigned shousiType = 0;  // the topping of the last drop on the piece
    const ToppingMember& member() const { return member_; }
    int cycle() const { return member_.cycle(); }
    int lastFrame() const { return 3 * cycle() + 1; }
    double okParkY() const { return member_.okParkY; }
    int toppings() const { return member_.toppings; }
    rt::Node* currentCai() const { return currentCai_.lock().get(); }

    void shousiHandler(rt::Event& e);
    void okHandler();

private:
    void pieceFrames(int piece);
    void pieceStart(int piece);           // b + 1
    void openScoop();                     // b + 2
    void showPiece(int piece, double x);  // b + 3
    void armShaping();                    // b + 4
    void openPlate();                     // with the fish plate, b + 6
    void openStrip(int piece);            // the strip and OK
    void stripPress(rt::Node* pressed);
    void stripMove(rt::Event& e);
    void stripRelease(rt::Node* pressed, bool scrolled);
    std::string holderName() const { return member_.fishPlate ? "tool3" : "tool2"; }
    rt::Node* iconPicture(const rt::Node* icon) const;
    // Shows or hides an icon's picture; a card without its picture shows its empty dish.
    void showIconPicture(rt::Node* icon, bool shown);

    ToppingMember member_;
    OkButton ok_;
    ScrollStrip strip_;
    std::weak_ptr<rt::Node> currentCai_;
    bool pulled_ = false;  // the cursor carries the pressed icon's topping
};

rt::NodePtr makeToppingPage(ToppingMember member);

}  // namespace levels
