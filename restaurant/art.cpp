/*
 * Looks up the name and colour of a sushi type and builds the centred labels and rounded buttons
 * of the restaurant, each placed by its middle.
 */
#include "restaurant/art.h"

#include <algorithm>

#include "restaurant/texts.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {

const uint32_t kTypeColours[kSushiTypes + 1] = {0x999999, 0xE8553E, 0xF2A541, 0x5DA271, 0x3E7CB1, 0xB04FA0,
                                                0xE07A9A, 0x8C6D46, 0x2F9C95, 0xC9C34A, 0x6F5BD3, 0xD94A4A};

}  // namespace

// Types past 11 fall back to entry 0, which also catches a negative number turned unsigned.
std::string sushiName(unsigned type) { return kit::Language::text(texts::kSushiNames[type <= kSushiTypes ? type : 0]); }
uint32_t sushiColour(unsigned type) { return type <= kSushiTypes ? kTypeColours[type] : kTypeColours[0]; }

rt::NodePtr makeLabel(const std::string& text, double cx, double cy, double width, double size, uint32_t rgb) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->align = rt::TextNode::Align::Center;
    t->wrapWidth = width;
    t->x = cx - width / 2;
    // About half a line's height, so a single line sits centred on cy; wrapped lines run on below.
    t->y = cy - size * 0.65;
    t->mouseEnabled = false;
    return t;
}

std::shared_ptr<rt::Container> makeButton(const std::string& name, const std::string& text, double cx, double cy,
                                          double w, double h, uint32_t rgb) {
    auto b = rt::make<rt::Container>();
    b->name = name;
    b->x = cx;
    b->y = cy;
    b->graphics.lineStyle(6, 0x5A3A22);
    b->graphics.beginFill(rgb);
    b->graphics.drawRoundRect(-w / 2, -h / 2, w, h, 30);
    b->graphics.endFill();
    // The label shrinks on low buttons: a height of 80 gives size 36, and from about 107 up it
    // stays at 48.
    b->addChild(makeLabel(text, 0, 0, w, std::min(48.0, h * 0.45), 0x3A2414));
    b->mouseChildren = false;
    return b;
}

}  // namespace game::eat
