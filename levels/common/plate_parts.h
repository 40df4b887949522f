#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kit/look_table.h"
#include "runtime/clip.h"

// Parts shared by the slicing, sauce and garnish pages of levels 02 to 05 (the plate
// pages) and by the assembly pages before them: the plate, the piece clips of levels 03 and 04, and the counts of looks that the pages offer.
//
// The counts agree with the restaurant's tray, which has eight piece looks and four garnish
// looks: topping strips offer toppings 1 ... 8 (level 03) and 1 ... 6 (level 05), the
// wrapper strip of level 04 offers wrappers 1 ... 5, and level 03's garnish has 4 looks.

namespace levels::first {

inline constexpr int kToppings03 = kit::kToppingLooks;
inline constexpr int kToppings05 = 6;
inline constexpr int kWrappers = kit::kWrapperLooks;
inline constexpr int kGarnishLooks = kit::kGarnishLooks;

// A plate `pan` of the given width, 300 high (decoration: it takes no pointer input).
rt::NodePtr plate(double width);

// A hint hand: the tap cue (parts::tapHint) pressing on its origin; it takes no pointer input.
rt::NodePtr pointingHand();
// Pans a node by `offset` and tweens it back to where it stands in 1 s (quadratic ease-out).

// Level 03's piece, the nigiri of kit::SushiDrawing at `scale`: frame N shows topping N
// (1 ... kToppings03), with a sauce layer `jiang`. It has no behaviour of its own: the page
// that shows it stops it on its look.
class LookPieceClip : public rt::Clip {
public:
    explicit LookPieceClip(double scale = 1);
    const char* className() const override { return "LookPieceClip"; }
};

// Level 04's piece (the slices of its slicing page and the pieces of its sauce page), the
// slice of kit::SushiDrawing at `scale`: frame N shows wrapper N. On its first frame it
// stops, takes presses as a whole and shows the wrapper number `piNum` of its level root,
// read once; its sauce layer `jiang` stands shown until a page hides it.
class WrapperPieceClip : public rt::Clip {
public:
    explicit WrapperPieceClip(double scale = 1);
    const char* className() const override { return "WrapperPieceClip"; }
};

// The wrapper number of the level root above `from` (levels 04), or 1 without one.
unsigned levelPiNum(const rt::Node& from);

// The slicing pages of levels 04 and 05: the page y of the work on the board and the hit
// zones of one stroke.
inline constexpr double kSlicingWorkY = -300;
// The zones of one cut along the vertical line at x: two (above and below) or three (with
// one in the middle), `reach` from the middle.
rt::NodePtr zonesAt(double x, int zones, double reach);
}  // namespace levels::first
