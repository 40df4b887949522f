#pragma once
#include <memory>

#include "kit/language.h"
#include "levels/common/make_page.h"
#include "levels/common/sauce_step.h"
#include "levels/common/sushi_piece_clip.h"
#include "levels/common/texts.h"
#include "runtime/clip.h"

// The sauce page of levels 02 to 11 (each level's last page but level 03's, whose garnish
// page follows): the sauce step (levels/common/sauce_step.h) on a page of its own, with the
// pieces of the level on a plate, or level 02's one big roll. How each level shows and plays
// it is its SaucePageSettings; the table kSaucePage02 ... kSaucePage11 holds them, for the
// recipe entries to point at.
//
// The page's children: the plate group `sushi` with the pieces ss1 ... ssN in a row (seven in
// two rows, four behind three), or the roll; the plate `pan` beneath them where the level has
// one (otherwise the group draws its own plate); the roll's garnish `hua`; the bottles
// `ping`; the hint hands `hand1`, `hand2` where the level's cue is the hands; `okBtn`; the
// sauce cursor `jiang`, a SauceCursorClip; and the big sparkle `shan` over the plate.

namespace levels {

// Where the pieces lie: on the plate their group draws, or on a plate `pan` of its own
// beneath the group, which slides in with it.
enum class SaucePlate { WithGroup, Pan };

struct SaucePageSettings {
    const char* role = "SaucePage";              // className(): the page's name on its level table
    const kit::Words* caption = &texts::kSauce;  // the step's caption
    PieceSettings piece;                         // the pieces (for the roll: its type)
    SaucePlate plate = SaucePlate::WithGroup;
    double panWidth = 0;   // the width of `pan`; 0: as wide as the plate of the row
    bool garnish = false;  // the type's garnish `hua` beside the plate
    SauceSettings step;
};

// The sauce page of each level.
extern const SaucePageSettings kSaucePage02, kSaucePage03, kSaucePage04, kSaucePage05, kSaucePage06, kSaucePage07,
    kSaucePage08, kSaucePage09, kSaucePage10, kSaucePage11;

class SaucePage : public MakePage, public SauceStep {
public:
    explicit SaucePage(const SaucePageSettings& settings);
    const char* className() const override { return settings_.role; }
    const SaucePageSettings& settings() const { return settings_; }

protected:
    Record sauceRecord() override;
    void sauceHandOver() override { sendSushiData(); }

private:
    SaucePageSettings settings_;
    game::IntList shownLooks_ = game::makeList();
};

rt::NodePtr makeSaucePage(const SaucePageSettings& settings);

// The sauce cursor of the sauce pages: the bottle in hand, upside down over the pointer, a
// drop of its sauce at the nozzle (frame k: sauce k). It rests on frame 1 and takes no
// pointer input, nor do its children.
class SauceCursorClip : public rt::Clip {
public:
    SauceCursorClip();
    const char* className() const override { return "SauceCursorClip"; }
};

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
// A plate of w x h around the origin (the plates of the sauce and garnish pages).
void drawSaucePlate(rt::Graphics& g, double w, double h);

}  // namespace levels
