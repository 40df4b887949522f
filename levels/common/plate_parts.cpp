/*
 * Builds the plate, the piece clips and the cut zones out of shared kit and page parts. A piece
 * clip keeps one look per frame, and the wrapper clip picks its frame from the level root above
 * it.
 */
#include "levels/common/plate_parts.h"

#include <algorithm>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/art.h"
#include "levels/common/level_root.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"

namespace levels::first {

rt::NodePtr plate(double width) {
    return parts::deco([width](rt::Graphics& g) {
        const double h = 300;
        g.lineStyle(6, 0x9FB3C8);
        g.beginFill(0xFFFFFF);
        // The box runs from y -130 to 170, so the plate sits 20 below its origin.
        g.drawEllipse(-width / 2, -h / 2 + 20, width, h);
        g.endFill();
        g.lineStyle(3, 0xDCE6EF);
        g.drawEllipse(-width / 2 + 26, -h / 2 + 44, width - 52, h - 48);
        g.noLine();
    });
}

rt::NodePtr pointingHand() { return parts::tapHint(); }

LookPieceClip::LookPieceClip(double scale) : rt::Clip(kit::SushiClips::pieceDef({3, scale, 1, kToppings03})) {}

unsigned levelPiNum(const rt::Node& from) {
    for (rt::Container* p = from.parent(); p; p = p->parent())
        if (auto* root = dynamic_cast<LevelRoot*>(p)) return root->piNum;
    return 1;
}

WrapperPieceClip::WrapperPieceClip(double scale) : rt::Clip(kit::SushiClips::pieceDef({4, scale, 1, kWrappers})) {
    // The look is read here because during construction the clip has no parent, and levelPiNum
    // would fall back to 1.
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
        levels::showFrame(*this, levelPiNum(*this));
    });
}

// The zones of one cut along the vertical line at x: two (above and below) or three (with
// one in the middle), `reach` from the middle.
rt::NodePtr zonesAt(double x, int zones, double reach) {
    // Any count other than 3 gives two zones; `reach` must be positive to keep the top-to-bottom
    // order.
    if (zones == 3) return parts::knifeCutZones(x, {-reach, 0, reach});
    return parts::knifeCutZones(x, {-reach, reach});
}

}  // namespace levels::first
