#pragma once
#include "runtime/node.h"

// The restaurant's room: the wall behind the customers (beam, noren curtain, lantern, shelf
// with a lucky cat, wood panelling) and the counter in front of them (hinoki planks with
// their grain, tea cup, soy dish, chopsticks). Coordinates are the restaurant view's: origin
// at the top centre of the 1080 x 1920 design canvas.
//
// The room never changes. Its large areas are plain rectangles and its shapes with curves
// and outlines small nodes of their own, so that a changed part of a frame (a walking
// customer, a dragged piece) redraws only what it crosses, cut where it ends.
namespace game::eat {

inline constexpr double kCounterTop = 1150;  // view y of the counter's far edge
inline constexpr double kCounterLip = 46;    // height of the edge rail drawn over the customers
// The framed wave print on the right wall, below the order bubble and its cue.
inline constexpr rt::Rect kPrint{300, 690, 190, 150};

// The wall and the counter as one picture (takes no input).
rt::NodePtr makeShopRoom();
// The counter's far edge rail, drawn over the customer so that the customer stands behind
// the counter (plain rectangles; takes no input).
rt::NodePtr makeCounterEdge();

}  // namespace game::eat
