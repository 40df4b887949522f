/*
 * Draws a rounded plate around its own origin with centred text, so a button is placed by its
 * middle; text size follows height, 150 giving 60.
 */
#include "app/cover_button.h"

#include "app/cover_art.h"

namespace game {

using cover::centre;
using cover::label;

CoverButton::CoverButton(const std::string& text, double width, double height, uint32_t rgb) {
    mouseChildren = false;
    graphics.beginFill(rgb);
    graphics.lineStyle(6, 0xFFFFFF);
    graphics.drawRoundRect(-width / 2, -height / 2, width, height, height / 2);
    graphics.endFill();
    auto t = label(text, height * 0.4, 0xFFFFFF, 0, 0, true);
    centre(*t, 0, 0);
    addChild(t);
}

}  // namespace game
