#pragma once
#include <cstdint>
#include <memory>

#include "kit/look_table.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The piece topping page: the pieces cut from the pressed block (the level's sushi type, from
// its record, gives their drawing and their number) slide in on their holder, a scrolling strip of topping icons slides
// in below them, and the player pulls toppings out of the strip onto the pieces, in any order and as often as wished.
// Once every piece has a topping, OK writes the toppings into the level root's piArr; a sparkle closes the step and the
// level root moves on to the sauce page.

namespace levels {

// The toppings of the page: icon cN of the strip, frame N of the cursor and of a piece's
// topping layer, and the look N that the level hands over.
inline constexpr int kPieceToppings = kit::kToppingLooks;
// The timeline of a piece's topping layer `cai` on this page and of the topping cursor (frame
// N: topping N, drawn as the topping of sushi type `type`, centred on the layer's origin); it
// rests where it is sent.
std::shared_ptr<const rt::ClipDef> pieceToppingLayerDef(unsigned type);

class PieceToppingPage : public MakePage {
public:
    static constexpr int kFrames = 3;
    static constexpr double kHolderStartX = 1155;
    static constexpr double kHolderX = 15;
    static constexpr double kStripInX = -542;
    static constexpr double kStripBound = -1680;
    static constexpr double kPullLine = 470;

    // `type`: the sushi type of the pressed block.
    explicit PieceToppingPage(unsigned type);
    const char* className() const override { return "PieceToppingPage"; }

    unsigned completeNum = 0;  // pieces that have a topping
    // The target of the last press on the strip holder (an icon, the strip or the holder).
    std::weak_ptr<rt::Node> currentCai;

    // The strip gesture.
    void tool1Down(rt::Node* pressed);
    void tool1Move(rt::Event& e);
    void tool1Up(rt::Node* pressed, bool scrolled);
    // One cue at a time: the pull hint from a topping in view up to the first piece without
    // one; once half the pieces have one and until the strip has been scrolled to its end, the
    // scroll cue the way more toppings lie in its place; neither once every piece has one.
    void cueNextPiece();
    void okHandler();

    // The topping that the cursor carries (0: none pulled in this press).
    int pulledTopping() const { return pulled_; }
    const OkButton& okButton() const { return ok_; }
    unsigned type() const { return type_; }
    int pieces() const { return pieces_; }

private:
    rt::Clip* pieceLayer(int k, const char* layer) const;

    OkButton ok_;
    ScrollStrip strip_;
    int pulled_ = 0;
    bool stripSeenToEnd_ = false;  // the strip has been scrolled to its end
    unsigned type_;
    int pieces_;
};

rt::NodePtr makePieceToppingPage(unsigned type);

}  // namespace levels
