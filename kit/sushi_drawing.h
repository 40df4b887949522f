#pragma once
#include "kit/art_pen.h"
#include "runtime/geom.h"

// The one drawing of every sushi type (the table of what each is made of is
// kit/sushi_form.h): a served piece in its look, with its sauce and its topping layer; the
// roll, block or sheet that the type's slicing page cuts, with the cuts made so far; a
// picture of the type for the order bubble, the suggestion card and the menu; and the
// garnish of its tray. The level pages, level 01's sauce step and the restaurant all draw
// from here, so what is served is what was made.
//
// Pieces are drawn in piece units around the piece's origin: about 120 units wide for a
// single piece (the big roll's plate of slices about 390), through a pen that places and
// sizes them. A piece's sauce is drawn in the same units on top of it (a layer of its own on
// every page); a separate topping layer is drawn around its own origin, and stands at
// `frame(type).toppingAt` of the piece. Looks and sauces outside their ranges wrap round
// into them, as the look table's numbers do; sauce 0 draws nothing.
//
// Limits: plain fills and strokes only (rt::Graphics): shading, outlines and highlights are
// drawn as shapes of their own, and a drawing stays within its `frame(type).box`.

namespace kit {

class SushiDrawing {
public:
    struct Frame {
        rt::Rect box;           // the piece's bounds at scale 1 (shadow and outline included)
        rt::Point sauceAt;      // a point the sauce always covers
        rt::Point toppingAt;    // the centre of the topping (or the wrapper where the look is one)
        rt::Point toppingSpot;  // a point of the topping (or wrapper) that no sauce covers
    };
    static Frame frame(unsigned type);

    // One piece of the type in look `look`; `index` (1 ...) is the piece's place on the
    // plate, which chooses the filling of the three thin rolls. The topping is part of the
    // piece unless the type lays it on as a layer of its own.
    static void piece(ArtPen& pen, unsigned type, int look, int index = 1);
    // The type's topping layer with topping `topping`, centred on the pen's origin.
    static void toppingLayer(ArtPen& pen, unsigned type, int topping);
    // Sauce 1 ... 3 on a piece of the type.
    static void sauce(ArtPen& pen, unsigned type, int sauce);

    // What the slicing page cuts, lying along x around the origin: `pieces` segments of which
    // the first `cuts` boundaries (from the left) are cut through and pulled `gap` apart;
    // segments before `fromSegment` are already gone (taken away as slices). The part not
    // yet cut stays where the whole lay, so the next cut falls where it was marked, and the
    // cut pieces are pulled to the left; `centred` keeps the whole centred instead. `look` is
    // the piece look (the chosen wrapper of level 04). Types without a slicing page draw
    // nothing.
    struct Cut {
        int pieces = 1;
        int cuts = 0;
        int fromSegment = 1;
        double gap = 16;
        bool centred = false;
    };
    static void sliced(ArtPen& pen, unsigned type, int look, const Cut& cut);
    // The length and height of what the slicing page cuts, at scale 1, uncut: the
    // boundary between segments j and j + 1 of n lies at x = -length / 2 + length * j / n.
    static rt::Point slicedSize(unsigned type);
    // A box, at scale 1, that holds the drawing of `sliced` for any cuts with that gap.
    static rt::Rect slicedBox(unsigned type, int pieces, double gap);

    // The type's picture: a few of its pieces on a garnish, about 240 x 170 units.
    static void picture(ArtPen& pen, unsigned type);
    // The garnish of the type's tray in look `leavesType`, w x h units around the origin.
    static void garnish(ArtPen& pen, unsigned type, int leavesType, double w, double h);
};

}  // namespace kit
