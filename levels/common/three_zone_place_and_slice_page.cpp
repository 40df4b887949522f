#include "levels/common/three_zone_place_and_slice_page.h"

#include <map>

#include "kit/sushi_clips.h"
#include "kit/sushi_drawing.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/plate_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels::first {

namespace {

// Shared by the board, the placed item, the zones and the sparkle, so they stay aligned when it
// changes.
constexpr double kWorkY = kSlicingWorkY;

// The fish block that the toppings are cut from: whole on its tool, cut on the board (one
// more cut on each page frame from frame 3 on, four slices in all).
rt::NodePtr item(unsigned type, bool whole) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    // The salmon fillet, named while it waits to be lifted.
    if (whole) {
        c->addChild(kit::SushiClips::art([type](kit::ArtPen& p) { kit::SushiDrawing::sliced(p, type, 1, {4, 0}); }));
        c->addChild(art::nameTag(texts::tr(texts::kSalmon), 104));
    } else {
        c->addChild(SlicedArt::cutFromFrame(type, 1, 4, 3, 1.0));
    }
    return c;
}

std::shared_ptr<const rt::ClipDef> placeAndSliceDef(unsigned type) {
    static std::map<unsigned, std::shared_ptr<const rt::ClipDef>> cache;
    auto& def = cache[type];
    if (!def)
        def = [type] {
            auto d = std::make_shared<rt::ClipDef>();
            const int frames = ThreeZonePlaceAndSlicePage::kLastCutFrame;
            d->frames(frames);
            parts::addInputSurface(*d, frames);
            parts::stepCaption(*d, 1, texts::kLiftAndSliceThree, 1, frames);
            d->place("instanceBoard", [] { return parts::workBoard(800, 320); }, 1, frames,
                     {1, ThreeZonePlaceAndSlicePage::kPlacedX, kWorkY, 1, 1, 0, 1});
            // The item, low in the tool area: a lift of 140 or more puts it above the line.
            d->place("tool1", [type] { return item(type, true); }, 1, 2, {1, 1050, 560, 1, 1, 0, 1});
            d->place("instancePlaced",
                     [type] {
                         auto c = item(type, false);
                         c->mouseEnabled = false;
                         return c;
                     },
                     3, frames, {1, ThreeZonePlaceAndSlicePage::kPlacedX, kWorkY, 1, 1, 0, 1});
            for (int j = 1; j <= 3; ++j)
                d->place("hit_mc1",
                         [j] { return zonesAt(ThreeZonePlaceAndSlicePage::kPlacedX - 210 + 105.0 * j, 3, 140); }, 2 + j,
                         2 + j, {1, 0, kWorkY, 1, 1, 0, 1});
            d->place("sb", [] { return parts::knife(); }, 1, frames, {1, 430, kWorkY - 150, 1, 1, 0, 1});
            d->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 420, 1, 1, 0, 1}).hidden();
            d->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
            return std::shared_ptr<const rt::ClipDef>(d);
        }();
    return def;
}

}  // namespace

ThreeZonePlaceAndSlicePage::ThreeZonePlaceAndSlicePage(unsigned type)
    : KnifeStrokePage(placeAndSliceDef(type), kLastCutFrame, 3) {
    addFrameScript(1, [this] {
        stop();
        if (rt::Node* t = getChildByName("tool1")) wpMoveFun1(*t, kPlacedX);
    });
    addFrameScript(2, [this] { armItemLift(kLiftLine, 2, tool1_x, tool1_y); });
    addFrameScript(3, [this] {
        stop();
        armStroke();
    });
}

// The sparkle announces once per play and is not played again, so the listener stays.
void ThreeZonePlaceAndSlicePage::closeAfterLastCut() {
    auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"));
    if (!s) return;
    // Listening starts before the sparkle plays, so its announcement cannot be missed.
    s->addEventListener(kShanOver, this, &ThreeZonePlaceAndSlicePage::shanOver);
    s->gotoAndPlay(2);
}

void ThreeZonePlaceAndSlicePage::shanOver(rt::Event&) { stepRoot(); }

rt::NodePtr makeThreeZonePlaceAndSlicePage(unsigned type) { return rt::make<ThreeZonePlaceAndSlicePage>(type); }

}  // namespace levels::first
