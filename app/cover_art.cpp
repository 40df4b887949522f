/*
 * Makes and places text for the cover: build a label first, then centre it, as the shift depends
 * on the measured bounds.
 */
#include "app/cover_art.h"

namespace game::cover {

std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, double x, double y,
                                    bool bold, double wrap) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->bold = bold;
    t->align = rt::TextNode::Align::Center;
    t->wrapWidth = wrap;
    t->mouseEnabled = false;
    t->x = x;
    t->y = y;
    return t;
}

void centre(rt::TextNode& t, double cx, double cy) {
    auto b = t.selfBounds();
    // Bounds from 0 with width 200 and cx 540 give x 440; without bounds the origin goes to the
    // centre.
    t.x = cx - (b ? b->width / 2 + b->x : 0);
    t.y = cy - (b ? b->height / 2 + b->y : 0);
}

}  // namespace game::cover
