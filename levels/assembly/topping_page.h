#pragma once
#include <memory>
#include <string>

#include "levels/common/make_page.h"

// The topping page of levels 03 and 05: the level's three pieces are made one after another.
// For each piece the player scoops rice onto the board (`shaozi` from `tool1` onto `anban`),
// taps the rice into shape, on level 05 lays the item of the plate `tool2` on it, then pulls
// a topping icon cN out of the scrolling strip (pointer above page y 520) and drops it on the
// piece; OK writes N into the level root's piArr for that piece. A small sparkle closes each
// piece, and after the third the level root moves on to the sauce page.
//
//                        level 05                 level 03
//   frames per piece     10 (31 moves the root)   8 (25 moves the root)
//   steps                scoop, tap, plate, strip scoop, tap, strip
//   strip holder, limits tool3, -650 ... 0        tool2, -980 ... 0
//   cursor for cN        frame N + 1              frame N
//   topping shown as     the piece's layer cai    the piece's frame N + 2
//   OK parked at         -1350                    -1400

namespace levels {

enum class ToppingLevel { L03, L05 };
ToppingLevel toppingLevel(const std::string& module);

class ToppingPage : public MakePage {
public:
    static constexpr double kPullLine = 520;
    explicit ToppingPage(ToppingLevel level);
    const char* className() const override { return "ToppingPage"; }

    unsigned shousiId = 0;    // the piece being made, 0 ... 2
    unsigned shousiType = 0;  // the topping of the last drop on the piece
    ToppingLevel level() const { return level_; }
    int cycle() const { return level_ == ToppingLevel::L05 ? 10 : 8; }
    int lastFrame() const { return 3 * cycle() + 1; }
    double okParkY() const;
    int toppings() const;
    rt::Node* currentCai() const { return currentCai_.lock().get(); }

    void shousiHandler(rt::Event& e);
    void okHandler();

private:
    void frames05();
    void frames03();
    void pieceStart(int piece);             // b + 1
    void openScoop();                       // b + 2
    void showPiece(int piece, double x);    // b + 3
    void armShaping();                      // b + 4
    void openPlate();                       // level 05, b + 6
    void openStrip(int piece);              // the strip and OK
    void stripPress(rt::Node* pressed);
    void stripMove(rt::Event& e);
    void stripRelease(rt::Node* pressed, bool scrolled);
    std::string holderName() const { return level_ == ToppingLevel::L05 ? "tool3" : "tool2"; }
    rt::Node* iconPicture(rt::Node* icon) const;

    ToppingLevel level_;
    OkButton ok_;
    ScrollStrip strip_;
    std::weak_ptr<rt::Node> currentCai_;
    bool pulled_ = false;  // the cursor carries the pressed icon's topping
};

rt::NodePtr makeToppingPage(ToppingLevel level);

}  // namespace levels
