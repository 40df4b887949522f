// Level 01's make page 6: spread rice.
#include "levels/level01/spread_rice_page.h"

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
// Lays out sixteen frames: 1 to 5 for pressing, three rounds of three frames from 6 to 14 for
// laying the items, 15 for spreading the rice and 16 for the transition.
Def spreadDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(16);
    backdrop(*d, 16, 0xF9FBE7);
    d->place("mat", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x9CCC65);
        n->graphics.drawRect(-320, -420, 640, 460);
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }, 1, 16, at(1, 0, 0));
    // Covers x -200 to 200 and y -310 to -70 on the page. It stays through frame 14, the end of
    // the third round, and is gone when the spreading starts.
    d->place("hit_mc", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x33691E, 0.25);
        n->graphics.drawRect(-200, -120, 400, 240);
        n->graphics.endFill();
        return n;
    }, 1, 14, at(1, 0, -190));
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 5, at(1, 0, kTrayY));
    // One button serves frames 1 to 3; the scripts of frames 2 and 3 arm it again under different
    // keys.
    d->place("xmn_mc", [] { return pulsingButton(texts::tr(texts::kPress)); }, 1, 3, at(1, 0, 560));
    d->place("in1", [] { return rt::make<TrayInClip>(20); }, 1, 1, at(1, 0, 500));
    d->place("adv4", [] { return rt::make<TapSixClip>(); }, 4, 4, at(4, 0, -190));
    const kit::Words items[3] = {texts::kNori, texts::kRice, texts::kFish};
    for (int t = 0; t < 3; ++t) {
        // Rounds start at frames 6, 9 and 12. The rounds reuse the names aa_mc, xm_mc and jt_mc on
        // ranges that don't overlap, which lets one script serve the same position in all three. A
        // fourth item would need frames 15 to 17 and so a shift of everything after.
        int first = 6 + 3 * t;
        d->place("aa_mc", [] { return trayArt(0xBCAAA4); }, first, first + 2, at(first, 0, kTrayY));
        // The words are captured by value because the factory can run after this function has
        // returned, when the local items array no longer exists.
        d->place("xm_mc", [name = items[t]] {
            return std::static_pointer_cast<rt::Node>(rt::make<DragItem>(twoLooks(200, 160, 0xFFFFFF, 0xFFF9C4, texts::tr(name))));
        }, first, first + 2, at(first, 0, 780));
        // The arrow is placed on the middle frame of a round alone (7, 10 and 13), the frame on
        // which the drag is armed.
        d->place("jt_mc", [] { return arrowHint(); }, first + 1, first + 1, at(first + 1, 200, 700));
    }
    d->place("jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(100, 600, 40, 0x81C784)); }, 15, 16, at(15, 0, 300));
    // Frame 15 has no script in the constructor; this clip carries the spreading step.
    d->place("p", [] { return makeRiceSpread01(); }, 15, 15, at(15, 0, -190));
    d->place("deco", [] { return rt::make<InertDecor>(); }, 1, 16, at(1, 400, -800));
    levels::parts::stepCaption(*d, 1, texts::kStepPress, 1, 6, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepLay, 7, 14, {0, kCaptionY});
    levels::parts::stepCaption(*d, 3, texts::kStepSpread, 15, 16, {0, kCaptionY});
    return d;
}
}  // namespace

// Ties the scripts to the frame numbers of spreadDef(): the three lists below are the first,
// middle and last frames of the rounds, so they must follow any change to its 6 + 3 * t.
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
        if (Level01Root* r = rootOf(*this)) r->pickTool(9);
        armButton(*this, "xmn_mc", "xmnHandler111");
    });
    addFrameScript(4, [this] {
        if (Level01Root* r = rootOf(*this)) r->pickTool(8);
    });
    // Clears up after the pressing: the tool is parked and the first tray is sent off, since from
    // frame 6 a new tray is placed under the same name.
    addFrameScript(5, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        r->parkTool();
        r->zbNum = 1000;
        if (rt::Node* tray = getChildByName("aa_mc")) r->wpMoveFun1(*tray, 1000);
    });
    for (int f : {6, 9, 12}) {
        addFrameScript(f, [this] {
            slideTrayIn(*this, 1000);
        });
    }
    // The page stops before the drag is armed, so it rests on this frame while the item is being
    // moved. The one drag field is armed afresh for each of the three rounds.
    for (int f : {7, 10, 13}) {
        addFrameScript(f, [this] {
            if (Level01Root* r = rootOf(*this)) r->parkTool();
            stop();
            drag.arm(*this, false);
        });
    }
    // Closes a round by moving its tray; the next frame is the start of the following round or,
    // after 14, the rice.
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
