#pragma once
#include <cstdint>

#include "kit/art_pen.h"
#include "runtime/graphics.h"

// The looks that a piece of sushi carries from a recipe level to the restaurant's tray: its
// sauce (the `jiangNumArray` entries 1 ... 3), its topping or wrapper (the `piArr` entries)
// and the plate's garnish (`leavesType`). Every bottle, every sauce layer, every piece look
// and the tray draw them from here, so a number looks and is named the same on every page.
//
// Sauce 1 is the mild sauce (the customer laughs), 2 the chili (red), 3 the wasabi (green).
// Numbers outside a table's range wrap round into it (0 and below give the last look, as
// the frames of a clip would), so a stray number never reads past the table; callers that
// take numbers from records check their range and say so in the debug log.
//
// The drawings fill a box of w x h centred on (cx, cy) of the graphics they are given; they
// set their own fill and leave no line style behind.

namespace kit {

inline constexpr int kSauceLooks = 3;
inline constexpr int kToppingLooks = 8;
inline constexpr int kWrapperLooks = 5;
inline constexpr int kGarnishLooks = 4;

struct SauceLook {
    const char* nameZh;
    const char* nameEn;
    uint32_t rgb;
};

// A topping, a wrapper or a garnish: its names and its colour.
struct ItemLook {
    const char* nameZh;
    const char* nameEn;
    uint32_t rgb;
};

const SauceLook& sauceLook(int n);
const ItemLook& toppingLook(int n);
const ItemLook& wrapperLook(int n);
const ItemLook& garnishLook(int n);

// Sauce n: an ellipse of w x h with a dark rim in a pale halo (reaching a little past the
// box, so that it reads on any topping), and a gloss.
void drawSauce(rt::Graphics& g, int n, double w, double h, double cx = 0, double cy = 0);
// Topping n: a rounded slab of w x h with an outline, a highlight and the topping's own
// marks (the stripes of salmon and shrimp, the nori band of egg and eel, the veins of a leaf).
void drawTopping(rt::Graphics& g, int n, double w, double h, double cx = 0, double cy = 0);
void drawTopping(ArtPen& pen, int n, double w, double h);
// Wrapper n: a rounded sheet of w x h with a dark outline (a roll, a sliced piece's ring).
void drawWrapper(rt::Graphics& g, int n, double w, double h, double cx = 0, double cy = 0);
// Garnish n across w x h: bamboo leaves, a shiso leaf, a pine sprig, shredded radish. The
// whole box takes a tap (an unseen fill beneath), whatever the garnish's outline.
void drawGarnish(rt::Graphics& g, int n, double w, double h, double cx = 0, double cy = 0);
void drawGarnish(ArtPen& pen, int n, double w, double h);

}  // namespace kit
