// Level 01's make page 7: slicing taps.
#include "levels/level01/slicing_tap_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/level01_page_parts.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {
constexpr int kMarks = 7;
constexpr double kRollY = -150, kRollW = 760, kRollH = 180;
constexpr double kPlateY = 300;

// Where cut c (1 ... 7) goes across the roll: eight even pieces.
double cutX(int c) { return -kRollW / 2 + kRollW * c / 8; }
// Where piece k (1 ... 7) lies once the roll is cut (the heel of the roll keeps the first place).
double pieceX(int k) { return -kRollW / 2 + kRollW * (k + 0.5) / 8; }

// The tray, with the knife on it until it is taken up.
rt::NodePtr knifeTray() {
    auto tray = std::static_pointer_cast<rt::Container>(trayArt());
    auto knife = art01::deco(art01::knife);
    knife->name = "knife";
    knife->rotation = 90;
    knife->x = 110;
    knife->y = 80;
    tray->addChild(knife);
    return tray;
}

// The plate the pieces go onto: frame k holds k - 1 of them.
std::shared_ptr<const rt::ClipDef> plateDef() {
    return art01::looks(kMarks + 1, [](int f) -> rt::NodePtr {
        return art01::deco([f](rt::Graphics& g) {
            g.lineStyle(6, 0x9AA7B0);
            g.beginFill(0xF8FBFC);
            g.drawEllipse(-400, -90, 800, 180);
            g.endFill();
            g.noLine();
            g.beginFill(0xE6EEF2);
            g.drawEllipse(-330, -60, 660, 120);
            g.endFill();
            for (int k = 0; k < f - 1; ++k) art01::makiFace(g, 40, -270 + 90.0 * k, -5);
        });
    });
}

Def slicingDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(11);
    backdrop(*d, 11);
    d->place(
        "aa_mc", [] { return knifeTray(); }, 1, 11, at(1, 0, kTrayY));
    d->place(
        "in1", [] { return rt::make<TrayInClip>(3); }, 1, 1, at(1, 0, 500));
    d->place(
        "board", [] { return levels::parts::cuttingBoard(); }, 1, 11, at(1, 0, kRollY));
    // The roll, one more cut drawn on each stroke's frame (the seventh cuts it into pieces).
    for (int cuts = 0; cuts < 7; ++cuts) {
        int from = cuts == 0 ? 1 : cuts + 2, to = cuts == 0 ? 2 : cuts + 2;
        d->place(
            "roll",
            [cuts] { return art01::deco([cuts](rt::Graphics& g) { art01::makiRoll(g, kRollW, kRollH, cuts); }); }, from,
            to, at(from, 0, kRollY));
    }
    // Once cut: the heel of the roll, and the seven pieces to tap onto the plate.
    d->place(
        "heel",
        [] { return art01::deco([](rt::Graphics& g) { art01::makiHeel(g, -kRollW / 2, kRollW / 8, kRollH); }); }, 9, 11,
        at(9, 0, kRollY));
    d->place(
        "hit_mc1",
        [] {
            auto c = rt::make<rt::Container>();
            auto hit = rt::make<rt::Node>();
            hit->name = "hit1";
            art01::keepBox(hit->graphics, 760, 80);
            c->addChild(hit);
            return c;
        },
        2, 8, at(2, 0, kRollY));
    // The swipe cue of each stroke, where its cut goes.
    for (int c = 1; c <= 7; ++c)
        levels::parts::stepCue(
            *d, c, [] { return levels::parts::cutHint(); }, {cutX(c), kRollY}, c + 1, c + 1);
    for (int k = 1; k <= kMarks; ++k) {
        d->place(
            "p" + std::to_string(k),
            [] {
                auto c = rt::make<rt::Container>();
                c->mouseChildren = false;
                art01::keepBox(c->graphics, 90, 90);
                art01::makiFace(c->graphics, 44);
                return std::static_pointer_cast<rt::Node>(c);
            },
            9, 10, at(9, pieceX(k), kRollY));
    }
    d->place(
        "rs_mc", [] { return rt::make<kit::StillClip>(plateDef()); }, 9, 11, at(9, 0, kPlateY));
    d->place(
        "adv10", [] { return rt::make<AdvanceClip>(50); }, 10, 10, at(10, 0, kPlateY));
    d->place(
        "bubbles", [] { return rt::make<TapAwayClip>(2); }, 1, 11, at(1, 390, -610));
    levels::parts::stepCaption(*d, 1, texts::kStepSliceRoll, 1, 1, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepSlice, 2, 8, {0, kCaptionY});
    levels::parts::stepCaption(*d, 3, texts::kStepPieces, 9, 11, {0, kCaptionY});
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
        // The knife leaves the tray for the player's hand.
        auto* tray = child<rt::Container>("aa_mc");
        if (rt::Node* knife = tray ? tray->getChildByName("knife") : nullptr) knife->visible = false;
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

// Takes a tap on one mark. Visibility is the sole record of what has been tapped: the mark is
// hidden, then the loop looks for the lowest numbered one still visible. Marks can be tapped in
// any order; if p3 goes first, the cue is put on p1 again.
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
    // Reached when no mark is visible: the cue has no target left, and the page moves on to frame
    // 10.
    hideTapCue();
    nextFrame();
}

}  // namespace levels::l01
