#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/look_table.h"
#include "levels/common/make_page.h"
#include "runtime/clip.h"

// The sauce page of levels 06 to 11 (the level's last page), the sushi piece on its plate and
// the sauce cursor. The player picks one of three bottles p1 ... p3, taps the pieces ss1 ...
// ssN to give each that sauce, may change bottles and re-sauce, and confirms with the OK
// button, which comes on only when every piece has a sauce. A big sparkle closes the page and
// the level root hands the finished sushi over.

namespace levels {

// The kinds of piece (by level).
enum class PieceKind { L05, L06, L07First, L07Second, L08, L09, L10, L11 };

// One piece on a sauce plate, drawn as its level's sushi (kit::SushiDrawing) at `scale`:
// `jiang` the sauce layer (frame k: sauce k); level 05's and 11's kind also `cai`, the
// topping layer; level 10's kind shows its look on its own frames. `index` is the piece's
// number on its plate (level 09's three thin rolls each have their own filling). On its
// first frame it switches pointer input off for its children, so a tap anywhere on it names
// the piece itself.
class SushiPieceClip : public rt::Clip {
public:
    static constexpr int kLooks = 3;
    // Frames of the topping layer `cai`: one per topping that a topping strip offers.
    static constexpr int kToppingLooks = kit::kToppingLooks;
    explicit SushiPieceClip(PieceKind kind, int index = 1, double scale = 1);
    const char* className() const override { return "SushiPieceClip"; }
    double initX = 0, initY = 0;
    PieceKind kind() const { return kind_; }

private:
    PieceKind kind_;
};

// Level 07's sauce cursor: rests on frame 1 and takes no pointer input, nor do its children.
// The other levels' cursors are of the same class.
class SauceCursorClip : public rt::Clip {
public:
    SauceCursorClip();
    const char* className() const override { return "SauceCursorClip"; }
};

struct SauceMember {
    int pieces = 5;
    PieceKind kind = PieceKind::L08;
    bool pickByMove = false;  // level 06: moving over a bottle picks it
    enum class Looks { None, PieceFrame, ToppingLayer } looks = Looks::None;
};
SauceMember sauceMember(const std::string& module);

class SaucePage : public MakePage {
public:
    static constexpr double kSlide = 100;
    explicit SaucePage(SauceMember member);
    const char* className() const override { return "SaucePage"; }

    unsigned num = 0;  // the sauce of the bottle picked last

    void jiangHandler(rt::Event& e);
    void moveHandler(rt::Event& e);
    void clickHandler(rt::Event& e);
    bool checkOK() const;
    void continueHandler(rt::Event& e);
    void shanOver(rt::Event& e);
    const SauceMember& member() const { return member_; }
    bool confirmed() const { return confirmed_; }

private:
    void arrive();
    rt::Container* plate() const { return dynamic_cast<rt::Container*>(getChildByName("sushi")); }
    rt::Container* bottles() const { return dynamic_cast<rt::Container*>(getChildByName("ping")); }
    SushiPieceClip* piece(int k) const;
    // The tap cue on the next piece without sauce, none once all have theirs.
    void cueNextPiece();
    SauceMember member_;
    bool confirmed_ = false;
    bool sent_ = false;
};

rt::NodePtr makeSaucePage(SauceMember member);

// What every sauce page places besides its plate and pieces: the bottles `ping`, the parked
// OK button `okBtn`, the sauce cursor `jiang` and the closing sparkle `shan` over the plate at
// page y `plateY`.
void placeSauceTools(rt::ClipDef& def, double plateY);
// How n pieces lie on a sauce plate: in one row, or seven in two rows (four behind, three in
// front); centre to centre, the pieces' size, and the plate's size around them.
struct PlateRow {
    int pieces = 1;
    double gap = 200, scale = 1;
    double plateW = 400, plateH = 300;
    // Where piece k (1 ... pieces) lies, around the plate's middle.
    rt::Point place(int k) const;
};
PlateRow plateRow(int pieces);
// The plate of that row, around the origin.
void drawSaucePlate(rt::Graphics& g, const PlateRow& row);

// The pick of a sauce bottle, shared by the sauce pages: `target`, one of the bottles p1 ... p3
// of `ping`, hides while the others show again, and the sauce cursor (when there is one) shows
// on that bottle's frame. Returns the bottle's number; none when the target is no bottle of
// `ping` (nothing changes then).
std::optional<unsigned> pickSauceBottle(rt::Container& ping, rt::Node& target, rt::Clip* cursor);
// The first of the pieces ss1 ... ssN of `plate` whose sauce layer `jiang` is hidden: where the
// sauce pages' tap cue stands (nullptr: every piece has its sauce).
rt::Node* firstUnsaucedPiece(const rt::Container& plate, int pieces);

}  // namespace levels
