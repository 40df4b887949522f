// Level 01's make page 6: spread rice.
#include "levels/level01/spread_rice_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/level01_page_parts.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {
constexpr double kMatY = -190;

// The three things laid on the mat, in turn: the nori, the rice, the salmon.
void drawNoriItem(rt::Graphics& g) { art01::nori(g, 170, 110); }
void drawRiceItem(rt::Graphics& g) {
    art01::bowl(g, 160, 70, 50, 0xC0504D, art01::kRice);
    g.beginFill(art01::kRice);
    g.drawEllipse(-62, -40, 124, 50);
    g.endFill();
    art01::riceGrains(g, 0, -16, 110, 40, 16);
}
void drawSalmonItem(rt::Graphics& g) { art01::salmonStrip(g, 170, 60); }

// What lies on the mat so far, by the page's frame: the nori from the first drop on, the
// scoop of rice on it from the second (the painting step holds the scoop while the rice is
// spread), and once spread, the sheet covered with rice.
void drawLaid(rt::Graphics& g, int frame) {
    if (frame >= 8) art01::nori(g, kSheetW, kSheetH);
    if (frame >= 11 && frame <= 14) levels::art::riceHeap(g, 220, 120, 0, 0, 3);
    if (frame >= 16) levels::art::riceBed(g, kSheetW - 4, kSheetH - 4, 8, 0, 0, 3);
}
// The filling, over the rice (the painting step holds it while the rice is spread).
void drawFilling(rt::Graphics& g, int frame) {
    if (frame != 15) drawSheetFilling(g);
}

Def spreadDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(16);
    backdrop(*d, 16);
    d->place(
        "mat", [] { return art01::deco([](rt::Graphics& g) { art01::bambooMat(g, 640, 460); }); }, 1, 16,
        at(1, 0, kMatY));
    // The film on the mat, once it has been smoothed.
    d->place(
        "film",
        [] {
            return art01::deco([](rt::Graphics& g) {
                g.beginFill(0xEAF7FD, 0.45);
                g.drawRoundRect(-300, -210, 600, 420, 20);
                g.endFill();
                g.lineStyle(4, 0xFFFFFF, 0.7);
                g.moveTo(-240, -170);
                g.lineTo(-120, -190);
                g.noLine();
            });
        },
        5, 16, at(5, 0, kMatY));
    // Where each item goes: the sheet's place on the mat.
    d->place(
        "hit_mc",
        [] {
            return art01::deco([](rt::Graphics& g) {
                art01::keepBox(g, kSheetW, kSheetH);
                g.lineStyle(5, art01::kWoodDark, 0.55);
                for (int k = 0; k < 10; ++k) {
                    const double u0 = k / 10.0, u1 = u0 + 0.06;
                    g.moveTo(-200 + 400 * u0, -118);
                    g.lineTo(-200 + 400 * u1, -118);
                    g.moveTo(-200 + 400 * u0, 118);
                    g.lineTo(-200 + 400 * u1, 118);
                }
                for (int k = 0; k < 6; ++k) {
                    const double u0 = k / 6.0, u1 = u0 + 0.1;
                    g.moveTo(-198, -120 + 240 * u0);
                    g.lineTo(-198, -120 + 240 * u1);
                    g.moveTo(198, -120 + 240 * u0);
                    g.lineTo(198, -120 + 240 * u1);
                }
                g.noLine();
            });
        },
        1, 14, at(1, 0, kMatY));
    d->place(
        "laid",
        [] {
            return std::make_shared<levels::parts::PageFrameArt>(drawLaid, rt::Rect{-320, -230, 640, 460});
        },
        1, 16, at(1, 0, kMatY));
    d->place(
        "aa_mc", [] { return trayArt(); }, 1, 5, at(1, 0, kTrayY));
    // The film roll: tapped to pull the film out, tapped again (with the scissors) to cut it.
    auto roll = [](bool pulled) {
        return [pulled] {
            auto c = rt::make<rt::Container>();
            c->mouseChildren = false;
            c->addChild(art01::deco([pulled](rt::Graphics& g) { art01::filmRoll(g, pulled); }));
            c->addChild(art01::label(texts::tr(texts::kFilm), pulled ? 150 : 80, 26));
            return std::static_pointer_cast<rt::Node>(c);
        };
    };
    d->place("xmn_mc", roll(false), 2, 2, at(2, 0, 760));
    d->place("xmn_mc", roll(true), 3, 3, at(3, 0, 760));
    d->place(
        "in1", [] { return rt::make<TrayInClip>(20); }, 1, 1, at(1, 0, 500));
    d->place(
        "adv4", [] { return rt::make<TapSixClip>(); }, 4, 4, at(4, 0, kMatY));
    const std::function<void(rt::Graphics&)> draws[3] = {drawNoriItem, drawRiceItem, drawSalmonItem};
    const kit::Words* names[3] = {&texts::kNori, &texts::kCookedRice, &levels::ingredientLook(5).label};
    for (int t = 0; t < 3; ++t) {
        int first = 6 + 3 * t;
        d->place(
            "aa_mc", [] { return trayArt(); }, first, first + 2, at(first, 0, kTrayY));
        d->place(
            "xm_mc",
            [draw = draws[t], name = names[t]] {
                return std::static_pointer_cast<rt::Node>(
                    rt::make<DragItem>(itemLooks(200, 160, draw, name, SecondLook::Held, 95)));
            },
            first, first + 2, at(first, 0, 780));
        d->place(
            "jt_mc",
            [] {
                return arrowHint({0, kMatY - 780});
            },
            first + 1, first + 1, at(first + 1, 0, 780));
    }
    d->place(
        "jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(100, 600, 44, 0x81C784)); }, 15, 16, at(15, 0, 300));
    d->place(
        "p", [] { return makeRiceSpread01(); }, 15, 15, at(15, 0, kMatY));
    d->place(
        "filling",
        [] {
            return std::make_shared<levels::parts::PageFrameArt>(drawFilling, rt::Rect{-320, -230, 640, 460});
        },
        14, 16, at(14, 0, kMatY));
    d->place(
        "deco", [] { return rt::make<InertDecor>(); }, 1, 16, at(1, 420, 430));
    levels::parts::stepCaption(*d, 1, texts::kStepMat, 1, 1, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepFilm, 2, 2, {0, kCaptionY});
    levels::parts::stepCaption(*d, 3, texts::kStepCutFilm, 3, 3, {0, kCaptionY});
    levels::parts::stepCaption(*d, 4, texts::kStepSmooth, 4, 4, {0, kCaptionY});
    levels::parts::stepCaption(*d, 5, texts::kStepLay, 5, 14, {0, kCaptionY});
    levels::parts::stepCaption(*d, 6, texts::kStepSpread, 15, 16, {0, kCaptionY});
    return d;
}
}  // namespace

SpreadRicePage::SpreadRicePage() : levels::MakePage(spreadDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1000);
    });
    addFrameScript(2, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmnHandler");
    });
    addFrameScript(3, [this] {
        stop();
        // The scissors rest on the film roll they cut.
        if (Level01Root* r = rootOf(*this)) {
            if (rt::Node* roll = getChildByName("xmn_mc")) r->pickTool(9, roll->getBounds(nullptr).center());
            else r->pickTool(9);
        }
        armButton(*this, "xmn_mc", "xmnHandler111");
    });
    addFrameScript(4, [this] {
        // The smoothing hand rests on the film; the six taps: the cue stays on the film until
        // the sixth (the clip hides it then).
        rt::Node* film = getChildByName("adv4");
        if (Level01Root* r = rootOf(*this)) {
            if (film) r->pickTool(8, film->getBounds(nullptr).center());
            else r->pickTool(8);
        }
        if (film) showTapCue(*film);
    });
    addFrameScript(5, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        r->parkTool();
        r->zbNum = 1000;
        if (rt::Node* tray = getChildByName("aa_mc")) r->wpMoveFun1(*tray, 1000);
    });
    for (int f : {6, 9, 12}) {
        addFrameScript(f, [this] { slideTrayIn(*this, 1000); });
    }
    for (int f : {7, 10, 13}) {
        addFrameScript(f, [this] {
            if (Level01Root* r = rootOf(*this)) r->parkTool();
            stop();
            drag.arm(*this, false);
        });
    }
    for (int f : {8, 11, 14}) {
        addFrameScript(f, [this] {
            Level01Root* r = rootOf(*this);
            if (!r) return;
            r->zbNum = 1000;
            if (rt::Node* tray = getChildByName("aa_mc")) r->wpMoveFun1(*tray, 1000);
        });
    }
    addFrameScript(16, [this] { playTransition(*this); });
}

}  // namespace levels::l01
