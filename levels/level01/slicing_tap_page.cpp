// Level 01's make page 7: slicing taps.
#include "levels/level01/slicing_tap_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "kit/sushi_drawing.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/level01_page_parts.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {
Def slicingDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(11);
    backdrop(*d, 11, 0xFBE9E7);
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 11, at(1, 0, kTrayY));
    d->place("in1", [] { return rt::make<TrayInClip>(3); }, 1, 1, at(1, 0, 500));
    // The roll, one more cut drawn on each stroke's frame.
    for (int cuts = 0; cuts <= 7; ++cuts) {
        int from = cuts == 0 ? 1 : cuts + 2, to = cuts == 0 ? 2 : (cuts == 7 ? 11 : cuts + 2);
        d->place("roll", [cuts] {
            // The roll of type 1 (kit::SushiDrawing), seven pieces: six strokes part them,
            // the seventh spreads them out.
            return kit::SushiClips::art([cuts](kit::ArtPen& p) {
                kit::ArtPen at = p.at(0, 0, 760.0 / 700);
                kit::SushiDrawing::sliced(at, 1, 1, {7, std::min(cuts, 6), 1, cuts == 7 ? 30.0 : 14.0, true});
            });
        }, from, to, at(from, 0, -150));
    }
    d->place("hit_mc1", [] {
        auto c = rt::make<rt::Container>();
        auto hit = rt::make<rt::Node>();
        hit->name = "hit1";
        hit->graphics.beginFill(0xFFFFFF, 0.01);
        hit->graphics.drawRect(-380, -40, 760, 80);
        hit->graphics.endFill();
        c->addChild(hit);
        return c;
    }, 2, 8, at(2, 0, -150));
    for (int k = 1; k <= 7; ++k) {
        d->place("p" + std::to_string(k), [] { return pressable(90, 90, 0xFFE082, "×"); }, 9, 10,
                 at(9, -360.0 + 120.0 * (k - 1), 200));
    }
    d->place("rs_mc", [] { return rt::make<kit::StillClip>(art01::bar(8, 600, 40, 0xFFB74D)); }, 9, 11, at(9, 0, 350));
    d->place("adv10", [] { return rt::make<AdvanceClip>(50); }, 10, 10, at(10, 0, -150));
    d->place("bubbles", [] { return rt::make<TapAwayClip>(2); }, 1, 11, at(1, kBubblesX2, kBubblesY));
    levels::parts::stepCaption(*d, 1, texts::kStepSlice, 1, 8, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepPieces, 9, 11, {0, kCaptionY});
    return d;
}
}  // namespace

SlicingTapPage::SlicingTapPage() : levels::MakePage(slicingDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1000);
    });
    addFrameScript(2, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        r->pickTool(5);
        r->armKnifeStroke();
    });
    addFrameScript(9, [this] {
        Level01Root* r = rootOf(*this);
        if (r) {
            r->parkTool();
            r->disarmKnifeStroke();
        }
        stop();
        for (int k = 1; k <= 7; ++k) {
            auto* mark = getChildByName("p" + std::to_string(k));
            if (!mark) continue;
            if (auto* clip = dynamic_cast<rt::Clip*>(mark)) clip->gotoAndStop(1);
            mark->addEventListener(rt::ev::MouseDown, this, &SlicingTapPage::xmnHandler);
        }
        if (rt::Node* first = getChildByName("p1")) showTapCue(*first);
    });
    addFrameScript(11, [this] { playTransition(*this); });
}

void SlicingTapPage::xmnHandler(rt::Event& e) {
    auto* mark = dynamic_cast<rt::Node*>(e.currentTarget);
    if (!mark) return;
    if (Level01Root* r = rootOf(*this)) r->soundHandler();
    mark->scaleX = mark->scaleY = 1;
    mark->visible = false;
    if (auto* bar = child<rt::Clip>("rs_mc")) bar->nextFrame();
    for (int k = 1; k <= 7; ++k) {
        rt::Node* m = getChildByName("p" + std::to_string(k));
        if (m && m->visible) {
            showTapCue(*m);
            return;
        }
    }
    hideTapCue();
    nextFrame();
}

}  // namespace levels::l01
