// Level 01's make page 3: pour and stir.
#include "levels/level01/pour_stir_page.h"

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
using art01::Container;
constexpr Container kItems[4] = {Container::RiceSack, Container::WaterJug, Container::VinegarBottle,
                                 Container::SaltShaker};

// The checklist: the four containers in a row, each ticked once it is poured (frame k: k - 1
// pours made).
rt::NodePtr checklist() {
    return rt::make<kit::StillClip>(art01::looks(5, [](int f) -> rt::NodePtr {
        return art01::deco([f](rt::Graphics& g) {
            g.lineStyle(5, art01::kWoodDark);
            g.beginFill(0xFFF8E8);
            g.drawRoundRect(-330, -70, 660, 140, 28);
            g.endFill();
            g.noLine();
            for (int k = 0; k < 4; ++k) {
                const double x = -240 + 160.0 * k;
                g.beginFill(k < f - 1 ? 0xE8F5E9 : 0xF3EDE0);
                g.drawCircle(x, 0, 56);
                g.endFill();
                if (k < f - 1) art01::tickBadge(g, x + 40, -38, 40);
            }
        });
    }));
}

// A container's small picture on the checklist (drawn over its slot).
rt::NodePtr checklistIcons() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    for (int k = 0; k < 4; ++k) {
        auto icon = art01::deco([k](rt::Graphics& g) { art01::container(g, kItems[k]); });
        icon->scaleX = icon->scaleY = 0.55;
        icon->x = -240 + 160.0 * k;
        c->addChild(icon);
    }
    return c;
}

Def pourDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(19);
    backdrop(*d, 19);
    // The pot from the side while it is filled, from above while it is stirred.
    d->place(
        "pot", [] { return potArt(); }, 1, 16, at(1, 0, -150));
    d->place(
        "potTop", [] { return art01::deco(art01::potFromAbove); }, 17, 19, at(17, 0, -150));
    // The pot's opening (drawn with the pot), where the items are poured.
    d->place(
        "hit_mc", [] { return art01::deco([](rt::Graphics& g) { art01::keepBox(g, 520, 100); }); }, 1, 16,
        at(1, 0, -400));
    // What is in the pot so far, seen through its opening: the rice after the first pour,
    // under water after the second.
    d->place(
        "inPot",
        [] {
            return std::make_shared<levels::parts::PageFrameArt>(
                [](rt::Graphics& g, int frame) {
                    if (frame < 4) return;
                    g.beginFill(art01::kRiceShade);
                    g.drawEllipse(-230, -36, 460, 72);
                    g.endFill();
                    art01::riceGrains(g, 0, 0, 440, 60, 36, 0xCFC3A6);
                    if (frame < 8) return;
                    g.beginFill(art01::kWater, 0.55);
                    g.drawEllipse(-240, -40, 480, 80);
                    g.endFill();
                },
                rt::Rect{-240, -40, 480, 80});
        },
        1, 16, at(1, 0, -400));
    d->place(
        "ck_mc", [] { return checklist(); }, 1, 19, at(1, 0, 430));
    d->place(
        "ckIcons", [] { return checklistIcons(); }, 1, 19, at(1, 0, 430));
    // Four turns, each with its own tray, item and arrow hint.
    for (int t = 0; t < 4; ++t) {
        int first = 1 + 4 * t;
        d->place(
            "aa_mc", [] { return trayArt(); }, first, first + 3, at(first, 0, kTrayY));
        d->place(
            "xm_mc",
            [item = kItems[t]] {
                return std::static_pointer_cast<rt::Node>(rt::make<DragItem>(itemLooks(
                    200, 160, [item](rt::Graphics& g) { art01::container(g, item); }, &art01::containerName(item),
                    SecondLook::Held, 95)));
            },
            first + 1, first + 2, at(first + 1, 0, 780));
        d->place(
            "jt_mc",
            [] {
                return arrowHint({0, -400 - 780});
            },
            first + 1, first + 2, at(first + 1, 0, 780));
    }
    d->place(
        "in1", [] { return rt::make<TrayInClip>(8); }, 1, 1, at(1, 0, 500));
    d->place(
        "pour", [] { return rt::make<PourClip01>(35, art01::kRice, true); }, 3, 3, at(3, 0, -400));
    d->place(
        "pour", [] { return rt::make<PourClip01>(30, art01::kWater); }, 7, 7, at(7, 0, -400));
    d->place(
        "pour", [] { return rt::make<PourClip01>(32, 0xE8B75A); }, 11, 11, at(11, 0, -400));
    d->place(
        "pour", [] { return rt::make<PourClip01>(31, 0xFFFFFF, true); }, 15, 15, at(15, 0, -400));
    stirChildren(*d, 17, 19, true, false);
    d->place(
        "adv18", [] { return rt::make<AdvanceClip>(40); }, 18, 18, at(18, 0, -150));
    d->place(
        "shan", [] { return rt::make<levels::BigSparkleClip>(); }, 1, 19, at(1, 0, -150));
    // Decoration: three soap bubbles that pop when pressed.
    d->place(
        "bubbles", [] { return rt::make<TapAwayClip>(3); }, 1, 19, at(1, -400, -610));
    levels::parts::stepCaption(*d, 1, texts::kStepPour, 1, 16, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepStir, 17, 19, {0, kCaptionY});
    return d;
}

// Frames on which the tray goes down, and on which the next one comes up.
bool trayOutFrame(int f) { return f == 4 || f == 8 || f == 12 || f == 16; }
// Frame 1 is left out because the first tray has its own script and the `in1` clip.
bool trayInFrame(int f) { return f == 5 || f == 9 || f == 13; }
}  // namespace

PourStirPage::PourStirPage() : levels::MakePage(pourDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1200);
    });
    for (int f : {2, 6, 10, 14}) {
        addFrameScript(f, [this] {
            if (Level01Root* r = rootOf(*this)) r->parkTool();
            stop();
            drag.arm(*this, true);
        });
    }
    for (int f = 4; f <= 16; ++f) {
        if (trayOutFrame(f)) {
            addFrameScript(f, [this] {
                Level01Root* r = rootOf(*this);
                rt::Node* tray = getChildByName("aa_mc");
                if (!r || !tray) return;
                r->zbNum = 1200;
                r->wpMoveFun1(*tray, 1200);
            });
        } else if (trayInFrame(f)) {
            addFrameScript(f, [this] { slideTrayIn(*this); });
        }
    }
    addFrameScript(17, [this] { stir.start(*this, StirVariant::Pour); });
    addFrameScript(19, [this] { sparkleToTransition(*this); });
}

}  // namespace levels::l01
