// Level 01's make page 1: rinse rice.
#include "levels/level01/rinse_rice_page.h"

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
// Lays out nine frames: 1 to 5 for the Rinse button and the tray, 6 for the sway, 7 for the
// stirring, 8 for an AdvanceClip and 9 for the transition. The child names are a contract with the
// scripts below, which find children by string and skip a null result, so a name changed here
// alone switches its step off without an error.
Def rinseDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(9);
    backdrop(*d, 9, 0xE8F4F8);
    d->place("wan", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.lineStyle(6, 0x5D4037);
        n->graphics.beginFill(0xFFFFFF);
        n->graphics.drawEllipse(-320, -200, 640, 400);
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }, 1, 9, at(1, 0, -150));
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 9, at(1, 0, kTrayY));
    d->place("xmn_mc", [] { return pulsingButton(texts::tr(texts::kRinse)); }, 2, 2, at(2, 0, 560));
    d->place("in1", [] { return rt::make<TrayInClip>(20); }, 1, 1, at(1, 0, 500));
    d->place("adv3", [] { return rt::make<AdvanceClip>(20); }, 3, 3, at(3, 0, -150));
    // The sway: the bowl's item rinses while it is swayed to the side the hint points at.
    d->place("shui", [] {
        // Twenty frames of sideways ripple: x goes from -20 to 20 at frame 10 and back to -20 at
        // frame 20, so the last frame matches the first and a repeat shows no jump.
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(20);
        def->place("wave", [] {
            auto n = rt::make<rt::Node>();
            n->graphics.beginFill(0x81D4FA, 0.6);
            n->graphics.drawEllipse(-280, -60, 560, 120);
            n->graphics.endFill();
            n->mouseEnabled = false;
            return n;
        }, 1, 20, {1, -20, 0, 1, 1, 0, 1});
        def->key({10, 20, 0, 1, 1, 0, 1});
        def->key({20, -20, 0, 1, 1, 0, 1});
        auto c = rt::make<rt::Clip>(def);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 6, 6, at(6, 0, -110));
    d->place("hit_mc1", [] { return pressable(160, 300, 0xB3E5FC, "1"); }, 6, 6, at(6, -380, -150));
    d->place("hit_mc2", [] { return pressable(160, 300, 0xB3E5FC, "2"); }, 6, 6, at(6, 380, -150));
    // The item's current frame doubles as the progress counter of the sway: swayTick() steps it
    // from 1 to 30 and ends the step once the last frame is reached.
    d->place("mp_mc", [] {
        auto def = art01::numbered(30, 180, 140, "", {0xFFFDE7, 0xFFF9C4, 0xFFF59D});
        def->place("hit_mc", [] {
            auto n = rt::make<rt::Node>();
            // At alpha 0.01 the rectangle can hardly be seen, yet it gives swayTick() a fixed 180
            // x 140 area to test, whatever the item's current look draws.
            n->graphics.beginFill(0xFFFFFF, 0.01);
            n->graphics.drawRect(-90, -70, 180, 140);
            n->graphics.endFill();
            return n;
        }, 1, 30);
        auto c = rt::make<kit::StillClip>(def);
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 6, 6, at(6, 0, -150));
    // The halves of this clip decide which side counts: frames 1 to 40 show the left arrows and 41
    // to 80 the right ones. swayTick() compares the current frame with the same border, so the
    // ranges here and the 41 and 40 there must change together.
    d->place("pp2", [] {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(80);
        def->place("left", [] { return levels::art::label("◀ ◀ ◀", 60, 0x0277BD); }, 1, 40);
        def->place("right", [] { return levels::art::label("▶ ▶ ▶", 60, 0x0277BD); }, 41, 80);
        auto c = rt::make<rt::Clip>(def);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 6, 6, at(6, 0, -480));
    // Built with 30, the same number as the item's frames, because swayTick() moves both by one
    // frame at a time.
    d->place("jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(30, 600, 40, 0x4FC3F7)); }, 6, 6, at(6, 0, 200));
    stirChildren(*d, 7, 7, false, 0xFFFFFF, 0xFFF8E1);
    d->place("adv8", [] { return rt::make<AdvanceClip>(12); }, 8, 8, at(8, 0, -150));
    levels::parts::stepCaption(*d, 1, texts::kStepRinse, 1, 5, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepSway, 6, 6, {0, kCaptionY});
    levels::parts::stepCaption(*d, 3, texts::kStepRub, 7, 9, {0, kCaptionY});
    return d;
}
}  // namespace

// Frames 3 and 8 get no script here; the AdvanceClip placed on each of them stands in that spot
// instead.
RinseRicePage::RinseRicePage() : levels::MakePage(rinseDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1300);
        if (rt::Node* bowl = getChildByName("wan")) {
            // The placed y is read before the bowl is moved, so the tween ends exactly where the
            // layout put it: from -150 the bowl jumps to -250, then sinks back to -150 while it
            // fades in over one second.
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
    addFrameScript(4, [this] {
        Level01Root* r = rootOf(*this);
        rt::Node* tray = getChildByName("aa_mc");
        if (!r || !tray) return;
        r->zbNum = 1000;
        r->wpMoveFun1(*tray, 1000);
    });
    addFrameScript(5, [this] {
        slideTrayIn(*this);
    });
    addFrameScript(6, [this] { sway(); });
    // The stirring step is a field of the page, so it stays alive across the pointer events and
    // ticks that follow this call.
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

// Runs once per clock tick and moves the item and the bar one frame on while the item overlaps the
// side the arrows show. From frame 1 it takes 29 counted ticks to reach frame 30, and the tick
// after that closes the step.
void RinseRicePage::swayTick() {
    auto* item = child<rt::Clip>("mp_mc");
    auto* hint = child<rt::Clip>("pp2");
    if (!item) return;
    // The end is tested before the overlap, so the last look stays up until the next tick.
    if (item->currentFrame() >= item->totalFrames()) {
        if (auto* water = child<rt::Clip>("shui")) water->gotoAndStop(1);
        // Listener and tick are both taken down before the page moves on to the stirring on frame
        // 7, so neither goes on working after the sway. The return matters too: the item is placed
        // on frame 6 alone and must not be used after nextFrame().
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
    // Without the hint clip the value 1 makes the left side the one that counts.
    int pointsAt = hint ? hint->currentFrame() : 1;
    // The two frame conditions exclude each other, so a tick adds one step at most, even if the
    // item touched both sides. At hint frame 40 the left target counts, at 41 the right one.
    if (zone && side1 && levels::overlapTest(*zone, *side1) && pointsAt < 41) {
        item->nextFrame();
        if (bar) bar->nextFrame();
    }
    if (zone && side2 && levels::overlapTest(*zone, *side2) && pointsAt > 40) {
        item->nextFrame();
        if (bar) bar->nextFrame();
    }
}

}  // namespace levels::l01
