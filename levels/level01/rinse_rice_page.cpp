// Level 01's make page 1: rinse rice.
#include "levels/level01/rinse_rice_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/gesture_cue.h"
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
constexpr double kBowlY = -150;
constexpr double kSideX = 380;  // the side zones of the sway, left and right of the bowl's middle
constexpr double kHintY = 480;  // the bowl's middle in the side hint (placed that far above it)
constexpr double kRingR = 115;  // the side hint's ring: round the strainer (180 across)
constexpr double kReaim = 12;   // how far the strainer moves before the hint's arrow is redrawn

// The sway's side zone: a splash ring where the strainer is swished to (its box is what the
// sway tests).
rt::NodePtr sideZone() {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    auto& g = c->graphics;
    art01::keepBox(g, 164, 304);
    g.lineStyle(5, art01::kWaterDeep, 0.55);
    g.beginFill(art01::kWater, 0.25);
    g.drawEllipse(-70, -60, 140, 120);
    g.endFill();
    g.noLine();
    return c;
}

// The side hint: frames 1 ... 40 point at side 1 (left), 41 ... 80 at side 2 (right): a
// glide cue from the strainer to that side's zone (placed 480 above the bowl's middle), and
// a ring on the zone.
rt::NodePtr sideHint() {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(80);
    for (int side = 0; side < 2; ++side) {
        const double dir = side == 0 ? -1 : 1;
        const int from = side == 0 ? 1 : 41, to = side == 0 ? 40 : 80;
        def->place(side == 0 ? "ringLeft" : "ringRight",
                   [] {
                       // Round the strainer once it is there, so that it reads over the water.
                       return art01::deco([](rt::Graphics& g) {
                           g.lineStyle(10, art01::kCue);
                           g.drawCircle(0, 0, kRingR);
                           g.noLine();
                       });
                   },
                   from, to, {from, dir * kSideX, kHintY, 0.8, 0.8, 0, 1});
        def->key({to, dir * kSideX, kHintY, 1.1, 1.1, 0, 1});
        def->place(
            side == 0 ? "left" : "right",
            [dir] {
                return std::static_pointer_cast<rt::Node>(kit::GestureCue::glide({0, kHintY}, {dir * kSideX, kHintY}));
            },
            from, to);
    }
    auto c = rt::make<rt::Clip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// The tray with the water jug on it (the rinse pours the jug into the bowl).
rt::NodePtr rinseTray() {
    auto tray = std::static_pointer_cast<rt::Container>(trayArt());
    auto jug = art01::deco([](rt::Graphics& g) { art01::container(g, art01::Container::WaterJug); });
    jug->name = "jug";
    jug->x = -300;
    jug->y = 60;
    tray->addChild(jug);
    return tray;
}

// The rinse: the jug tips its water into the bowl (20 frames).
std::shared_ptr<const rt::ClipDef> pourWaterDef() {
    auto def = std::make_shared<rt::ClipDef>();
    def->frames(20);
    def->place("jug",
               [] { return art01::deco([](rt::Graphics& g) { art01::container(g, art01::Container::WaterJug); }); }, 1,
               20, {1, 160, -300, 1, 1, 0, 1});
    def->key({6, 160, -300, 1, 1, -60, 1});
    def->key({20, 160, -300, 1, 1, -70, 1});
    def->place("stream",
               [] {
                   return art01::deco([](rt::Graphics& g) {
                       g.beginFill(art01::kWater, 0.9);
                       g.drawRoundRect(-16, 0, 32, 240, 16);
                       g.endFill();
                       g.beginFill(0xFFFFFF, 0.6);
                       g.drawRoundRect(-6, 10, 8, 200, 4);
                       g.endFill();
                   });
               },
               6, 20, {6, 95, -290, 1, 0.2, 0, 1});
    def->key({10, 95, -290, 1, 1, 0, 1});
    def->key({20, 95, -290, 1, 1, 0, 0.6});
    return def;
}

Def rinseDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(9);
    backdrop(*d, 9);
    // The bowl, with the rice in it until the stirring shows the rice itself.
    d->place(
        "wan",
        [] {
            auto c = rt::make<rt::Container>();
            c->mouseEnabled = false;
            c->mouseChildren = false;
            art01::bowl(c->graphics, 900, 400, 90);
            return c;
        },
        1, 9, at(1, 0, kBowlY));
    d->place(
        "rice",
        [] {
            return art01::deco([](rt::Graphics& g) {
                g.beginFill(0xE2DCCB);
                g.drawEllipse(-240, -120, 480, 240);
                g.endFill();
                art01::riceGrains(g, 0, 0, 470, 230, 80, 0xC9BFA4);
            });
        },
        1, 5, at(1, 0, kBowlY));
    d->place(
        "aa_mc", [] { return rinseTray(); }, 1, 9, at(1, 0, kTrayY));
    d->place(
        "xmn_mc", [] { return pulsingButton(texts::tr(texts::kRinse)); }, 2, 2, at(2, 0, 560));
    d->place(
        "in1", [] { return rt::make<TrayInClip>(20); }, 1, 1, at(1, 0, 500));
    d->place(
        "adv3", [] { return rt::make<AdvanceClip>(20, pourWaterDef()); }, 3, 3, at(3, 0, kBowlY));
    // The sway: the strainer of rice is swished in the water to the side the hint points at.
    d->place(
        "shui",
        [] {
            auto def = std::make_shared<rt::ClipDef>();
            def->frames(20);
            def->place("wave",
                       [] {
                           return art01::deco([](rt::Graphics& g) {
                               g.beginFill(art01::kWater, 0.75);
                               g.drawEllipse(-400, -160, 800, 320);
                               g.endFill();
                               g.lineStyle(4, 0xFFFFFF, 0.8);
                               for (int k = -2; k <= 2; ++k) {
                                   g.moveTo(-60 + 140.0 * k, -8);
                                   g.lineTo(-20 + 140.0 * k, -16);
                                   g.lineTo(20 + 140.0 * k, -8);
                               }
                               g.noLine();
                           });
                       },
                       1, 20, {1, -20, 0, 1, 1, 0, 1});
            def->key({10, 20, 0, 1, 1, 0, 1});
            def->key({20, -20, 0, 1, 1, 0, 1});
            auto c = rt::make<rt::Clip>(def);
            c->mouseEnabled = false;
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        },
        6, 6, at(6, 0, kBowlY));
    d->place(
        "hit_mc1", [] { return sideZone(); }, 6, 6, at(6, -kSideX, kBowlY));
    d->place(
        "hit_mc2", [] { return sideZone(); }, 6, 6, at(6, kSideX, kBowlY));
    d->place(
        "mp_mc",
        [] {
            auto def = art01::looks(30, [](int f) -> rt::NodePtr {
                return art01::deco([f](rt::Graphics& g) { art01::strainer(g, (f - 1) / 29.0); });
            });
            def->place(
                "hit_mc", [] { return art01::deco([](rt::Graphics& g) { art01::keepBox(g, 180, 140); }); }, 1, 30);
            // It follows the finger wherever on the page it moves, and takes no press itself.
            auto c = rt::make<kit::StillClip>(def);
            c->mouseEnabled = false;
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        },
        6, 6, at(6, 0, kBowlY));
    d->place(
        "pp2", [] { return sideHint(); }, 6, 6, at(6, 0, kBowlY - kHintY));
    d->place(
        "jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(30, 600, 44, 0x4FC3F7)); }, 6, 6, at(6, 0, 200));
    stirChildren(*d, 7, 7, false, true);
    d->place(
        "adv8", [] { return rt::make<AdvanceClip>(12); }, 8, 8, at(8, 0, kBowlY));
    levels::parts::stepCaption(*d, 1, texts::kStepWash, 1, 1, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepRinse, 2, 2, {0, kCaptionY});
    levels::parts::stepCaption(*d, 3, texts::kStepWash, 3, 5, {0, kCaptionY});
    levels::parts::stepCaption(*d, 4, texts::kStepSway, 6, 6, {0, kCaptionY});
    levels::parts::stepCaption(*d, 5, texts::kStepRub, 7, 7, {0, kCaptionY});
    levels::parts::stepCaption(*d, 6, texts::kStepWash, 8, 9, {0, kCaptionY});
    return d;
}
}  // namespace

RinseRicePage::RinseRicePage() : levels::MakePage(rinseDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1300);
        if (rt::Node* bowl = getChildByName("wan")) {
            double home = bowl->y;
            bowl->alpha = 0;
            bowl->y = home - 100;
            rt::TweenSpec s;
            s.seconds = 1;
            s.to.alpha = 1;
            s.to.y = home;
            s.owner = this;
            rt::tweens().to(*bowl, std::move(s));
        }
    });
    addFrameScript(2, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmn");
    });
    addFrameScript(3, [this] {
        // The jug is poured: it leaves the tray.
        auto* tray = child<rt::Container>("aa_mc");
        if (rt::Node* jug = tray ? tray->getChildByName("jug") : nullptr) jug->visible = false;
    });
    addFrameScript(4, [this] {
        Level01Root* r = rootOf(*this);
        rt::Node* tray = getChildByName("aa_mc");
        if (!r || !tray) return;
        r->zbNum = 1000;
        r->wpMoveFun1(*tray, 1000);
    });
    addFrameScript(5, [this] { slideTrayIn(*this); });
    addFrameScript(6, [this] { sway(); });
    addFrameScript(7, [this] { stir.start(*this, StirVariant::Rinse); });
    addFrameScript(9, [this] { playTransition(*this); });
}

// Starts the sway: the pointer listener moves the item, while a separate clock tick measures
// progress. Holding the finger still over the right side therefore keeps counting, as no new move
// event is needed.
void RinseRicePage::sway() {
    if (auto* bar = child<rt::Clip>("jdt_mc")) bar->gotoAndStop(1);
    // Just x follows the pointer; y keeps its placed value, so the item slides along the line
    // between the two side targets.
    addListener(rt::ev::MouseMove, this, "sway", [this](rt::Event&) {
        if (rt::Node* item = getChildByName("mp_mc")) item->x = pointer().x;
    });
    swayTick_ = rt::clock().addTick(this, [this] { swayTick(); });
}

void RinseRicePage::swayTick() {
    auto* item = child<rt::Clip>("mp_mc");
    auto* hint = child<rt::Clip>("pp2");
    if (!item) return;
    if (item->currentFrame() >= item->totalFrames()) {
        if (auto* water = child<rt::Clip>("shui")) water->gotoAndStop(1);
        removeListener(rt::ev::MouseMove, this, "sway");
        rt::clock().cancel(swayTick_);
        swayTick_ = 0;
        nextFrame();
        return;
    }
    rt::Node* zone = item->getChildByName("hit_mc");
    rt::Node* side1 = getChildByName("hit_mc1");
    rt::Node* side2 = getChildByName("hit_mc2");
    auto* bar = child<rt::Clip>("jdt_mc");
    int pointsAt = hint ? hint->currentFrame() : 1;
    if (zone && side1 && levels::overlapTest(*zone, *side1) && pointsAt < 41) {
        item->nextFrame();
        if (bar) bar->nextFrame();
    }
    const bool onLeft = zone && side1 && levels::overlapTest(*zone, *side1);
    const bool onRight = zone && side2 && levels::overlapTest(*zone, *side2);
    if (onRight && pointsAt > 40) {
        item->nextFrame();
        if (bar) bar->nextFrame();
    }
    // The hint's arrow goes from the strainer, wherever it has been swung, to the side it
    // points at; while the strainer is there, the side's ring alone shows.
    const bool left = pointsAt < 41;
    if (auto* glide = hint ? dynamic_cast<kit::GestureCue*>(hint->getChildByName(left ? "left" : "right")) : nullptr) {
        const bool there = left ? onLeft : onRight;
        glide->visible = !there;
        const rt::Point from{item->x, kHintY}, to{(left ? -1 : 1) * kSideX, kHintY};
        if (!there && std::abs(glide->from().x - from.x) >= kReaim) glide->aim(from, to);
    }
}

}  // namespace levels::l01
