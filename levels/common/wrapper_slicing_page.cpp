/*
 * Lays out a page on which a roll slides in and is cut into seven slices, and drives it by scripts
 * on its frames. One shared definition of eight frames holds the roll, the slices, the hit zones,
 * the knife and the sparkle; the constructor hands it to the base class and adds the scripts. The
 * frame number is the shared state: it picks the zone to stroke and the slice to uncover. Frame 1
 * must run first, since it hides the slices that later frames show.
 */
#include "levels/common/wrapper_slicing_page.h"

#include <algorithm>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/plate_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels::first {

namespace {

constexpr double kWorkY = kSlicingWorkY;
constexpr double kSliceGap = 110;  // level 04's slices, centre to centre

// 7 * 110 / 700 gives 1.1; deriving it keeps the roll's segments in step with the slices when
// kSliceGap changes.
constexpr double kRollScale = 7 * kSliceGap / 700;  // the roll's seven segments are kSliceGap long
constexpr double kSliceScale = 0.88;

// The roll in each wrapper (frame N: wrapper N). Each cut takes one slice off its left end,
// where the slice then lies below it; the sixth cut takes the last two.
std::shared_ptr<const rt::ClipDef> rollDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kWrappers);
        for (int f = 1; f <= kWrappers; ++f) {
            d->place(
                "instanceRoll",
                [f]() -> rt::NodePtr {
                    return rt::make<SlicedArt>(4, f, kRollScale, 8, [](int frame) {
                        kit::SushiDrawing::Cut c;
                        c.pieces = 7;
                        // The first segment still on the roll: frame 1 gives 1, the whole roll;
                        // frame 6 gives 6, with two segments left; frames 7 and 8 give 8, past the
                        // last of the seven, so nothing is left.
                        c.fromSegment = std::clamp(frame, 1, 7) + (frame >= 7 ? 1 : 0);
                        return c;
                    });
                },
                f, f);
        }
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

std::shared_ptr<const rt::ClipDef> slicingDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        const int frames = 8;
        d->frames(frames);
        parts::addInputSurface(*d, frames);
        parts::stepCaption(*d, 1, texts::kSliceCircles, 1, frames);
        d->place("sushi",
                 [] {
                     auto c = rt::make<kit::StillClip>(rollDef());
                     c->mouseEnabled = false;
                     c->mouseChildren = false;
                     return c;
                 },
                 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
        for (int k = 1; k <= 7; ++k) {
            // Slice 4 stands at x 0, slices 1 and 7 at -330 and 330.
            d->place("ss" + std::to_string(k), [k] { return rt::make<SushiPieceClip>(kWrapperPiece, k, kSliceScale); },
                     1, frames, {1, (k - 4) * kSliceGap, kWorkY + 170, 1, 1, 0, 1});
        }
        // Zone j exists on frame j alone and lies midway between slices j and j + 1: zone 1 at
        // -275, between -330 and -220. Frame 7 has none, as no cut remains there.
        for (int j = 1; j <= 6; ++j)
            d->place("hit_mc1", [j] { return zonesAt((j - 3.5) * kSliceGap, 2, 150); }, j, j,
                     {1, 0, kWorkY, 1, 1, 0, 1});
        d->place("sb", [] { return parts::knife(); }, 1, frames, {1, 430, kWorkY - 150, 1, 1, 0, 1});
        d->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

void showPiNum(MakePage& page) {
    if (auto* roll = dynamic_cast<rt::Clip*>(page.getChildByName("sushi"))) levels::showFrame(*roll, levelPiNum(*roll));
}

}  // namespace

// ---------------------------------------------------------------- level 04

WrapperSlicingPage::WrapperSlicingPage() : KnifeStrokePage(slicingDef(), kLastCutFrame, 2) {
    addFrameScript(1, [this] {
        showPiNum(*this);
        stop();
        // The slices show one by one as they are cut.
        for (int k = 1; k <= 7; ++k)
            if (rt::Node* s = getChildByName("ss" + std::to_string(k))) s->visible = false;
        if (rt::Node* h = getChildByName("hit_mc1")) h->visible = false;
        slideRollIn(kStartX, [this] { comFun(); });
        armStroke();
    });
    addFrameScript(2, [this] {
        cutOff(1);
        showPiNum(*this);
    });
    // Reaching frame f means that cut f - 1 is done: frame 3 shows slice 2, frame 6 slice 5.
    for (int f = 3; f <= 6; ++f) addFrameScript(f, [this, f] { cutOff(f - 1); });
    addFrameScript(7, [this] {
        cutOff(6);
        cutOff(7);
    });
    addFrameScript(8, [this] { stepRoot(); });
}

// A slice that is not found is skipped, and the other slices still show.
void WrapperSlicingPage::cutOff(int piece) {
    auto* p = dynamic_cast<rt::Container*>(getChildByName("ss" + std::to_string(piece)));
    if (!p) return;
    p->visible = true;
    if (rt::Node* j = p->getChildByName("jiang")) j->visible = false;
}

// The hit zones of the roll show once it has arrived; strokes count before that.
void WrapperSlicingPage::comFun() {
    if (rt::Node* h = getChildByName("hit_mc1")) h->visible = true;
}

void WrapperSlicingPage::closeAfterLastCut() {
    if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) s->play();
}

rt::NodePtr makeWrapperSlicingPage() { return rt::make<WrapperSlicingPage>(); }

}  // namespace levels::first
