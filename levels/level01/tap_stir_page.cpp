// Level 01's make page 4: tap and stir.
#include "levels/level01/tap_stir_page.h"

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
// Frame 1 stays empty and frames 2 to 9 each hold one animation. The n-th accepted tap shows frame
// n + 1, so four taps reach frame 5.
constexpr int kHolderFrames = 9;
using art01::Container;
// The order ties a seasoning to its child name: p1 takes index 0 (sugar) and p4 index 3 (mirin).
constexpr Container kItems[4] = {Container::Sugar, Container::Sesame, Container::Kelp, Container::Mirin};

Def tapDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(6);
    backdrop(*d, 6);
    // The pot from the side with its lid until Open lifts it; from above while it is stirred.
    d->place(
        "pot", [] { return potArt(); }, 1, 4, at(1, 0, -150));
    // The rice made on the page before, in the pot once the lid is off.
    d->place(
        "inPot",
        [] {
            return art01::deco([](rt::Graphics& g) {
                g.beginFill(art01::kRice);
                g.drawEllipse(-230, -36, 460, 72);
                g.endFill();
                art01::riceGrains(g, 0, 0, 440, 60, 36);
            });
        },
        3, 4, at(3, 0, -400));
    // The lid's last frame is 2 and the rice starts on 3, so leaving frame 2 is what opens the
    // pot.
    d->place(
        "lid", [] { return art01::deco(art01::potLid); }, 1, 2, at(1, 0, -410));
    d->place(
        "potTop", [] { return art01::deco(art01::potFromAbove); }, 5, 6, at(5, 0, -150));
    d->place(
        "aa_mc", [] { return trayArt(); }, 1, 6, at(1, 0, kTrayY));
    // Both buttons share this name on separate frames, so the scripts of frames 2 and 4 arm them
    // with the same lookup and differ only in the handler name.
    d->place(
        "xmn_mc", [] { return pulsingButton(texts::tr(texts::kOpen)); }, 2, 2, at(2, 0, 560));
    d->place(
        "xmn_mc", [] { return pulsingButton(texts::tr(texts::kStir)); }, 4, 4, at(4, 0, 560));
    d->place(
        "in1", [] { return rt::make<TrayInClip>(3); }, 1, 1, at(1, 0, 500));
    // The four stand 240 apart, centred on the page: x is -360, -120, 120 and 360.
    for (int k = 1; k <= 4; ++k) {
        d->place(
            "p" + std::to_string(k),
            [k] {
                const Container item = kItems[k - 1];
                return std::static_pointer_cast<rt::Node>(rt::make<TapItem>(itemLooks(
                    220, 240, [item](rt::Graphics& g) { art01::container(g, item); }, &art01::containerName(item),
                    SecondLook::Done, 118, 1.35)));
            },
            3, 4, at(3, -360.0 + 240.0 * (k - 1), 300));
    }
    // The tap animations: frame k + 1 holds the k-th accepted tap's animation.
    d->place(
        "cartoon_mc",
        [] {
            auto def = std::make_shared<rt::ClipDef>();
            def->frames(kHolderFrames);
            for (int f = 2; f <= kHolderFrames; ++f)
                def->place(
                    "done", [] { return rt::make<ItemDoneClip>(); }, f, f);
            auto c = rt::make<kit::StillClip>(def);
            // The holder is moved onto the tapped seasoning, so it must not take presses meant for
            // the items.
            c->mouseEnabled = false;
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        },
        3, 4, at(3, 0, 300));
    stirChildren(*d, 5, 6, true, false);
    d->place(
        "shan", [] { return rt::make<levels::BigSparkleClip>(); }, 1, 6, at(1, 0, -150));
    levels::parts::stepCaption(*d, 1, texts::kStepSeason, 1, 1, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepOpenLid, 2, 2, {0, kCaptionY});
    levels::parts::stepCaption(*d, 3, texts::kStepAddEach, 3, 3, {0, kCaptionY});
    levels::parts::stepCaption(*d, 4, texts::kStepStirButton, 4, 4, {0, kCaptionY});
    levels::parts::stepCaption(*d, 5, texts::kStepStir, 5, 5, {0, kCaptionY});
    levels::parts::stepCaption(*d, 6, texts::kStepSeason, 6, 6, {0, kCaptionY});
    return d;
}
}  // namespace

TapStirPage::TapStirPage() : levels::MakePage(tapDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1000);
    });
    addFrameScript(2, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmn");
    });
    addFrameScript(3, [this] {
        Level01Root* r = rootOf(*this);
        for (int k = 1; k <= 4; ++k) {
            auto* item = child<TapItem>("p" + std::to_string(k));
            if (!item) continue;
            // The number is what tap() stores in okFlag, and cueNextItem() compares it with k to
            // recognise the item being animated.
            item->n = k;
            item->gotoAndStop(1);
            if (r) {
                item->addEventListener(rt::ev::MouseOver, r, &Level01Root::mouseOverFun);
                item->addEventListener(rt::ev::MouseOut, r, &Level01Root::mouseOutFun);
            }
            item->addEventListener(rt::ev::MouseDown, this, &TapStirPage::tap);
        }
        // The count must restart here, since it picks the holder's frame: the first tap makes it 1
        // and shows frame 2.
        if (r) r->numFlag = 0;
        cueNextItem();
        // An item leaves its first frame without telling the page, so the cue is worked out again
        // on every tick. The tick cancels itself once the page is off frame 3, which keeps the cue
        // from coming back over the later steps.
        cueTick_ = rt::clock().addTick(this, [this] {
            if (currentFrame() != 3) {
                rt::clock().cancel(cueTick_);
                cueTick_ = 0;
                return;
            }
            cueNextItem();
        });
    });
    addFrameScript(4, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmn2");
    });
    addFrameScript(5, [this] { stir.start(*this, StirVariant::Tap); });
    addFrameScript(6, [this] { sparkleToTransition(*this); });
}

void TapStirPage::tap(rt::Event& e) {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    r->soundHandler();
    auto* item = dynamic_cast<TapItem*>(e.currentTarget);
    // An item past frame 1 is already done and is refused. The sound has played by then, so a
    // refused press is still heard.
    if (!item || item->currentFrame() != 1) return;
    ++r->numFlag;
    r->okFlag = item->n;
    auto* holder = child<rt::Clip>("cartoon_mc");
    if (!holder) return;
    // Item and holder are both children of the page, so the position carries over without
    // conversion.
    holder->x = item->x;
    holder->y = item->y;
    // Going through the empty frame first clears the previous animation. On the third accepted tap
    // the holder then moves on to frame 4.
    holder->gotoAndStop(1);
    levels::showFrame(*holder, r->numFlag + 1);
    cueNextItem();
}

// Scans p1 to p4 and cues the first item still on frame 1, whatever order the player taps in.
void TapStirPage::cueNextItem() {
    Level01Root* r = rootOf(*this);
    bool running = false;
    // On the holder's empty frame there is no "done" child, so nothing counts as running.
    if (auto* holder = child<rt::Clip>("cartoon_mc"))
        if (auto* anim = holder->child<rt::Clip>("done")) running = anim->currentFrame() < ItemDoneClip::kDoneFrame;
    for (int k = 1; k <= 4; ++k) {
        auto* item = child<TapItem>("p" + std::to_string(k));
        if (!item || item->currentFrame() != 1) continue;
        // With p1 just tapped, okFlag is 1 and p1 may still be on frame 1; skipping it puts the
        // cue on p2.
        if (running && r && r->okFlag == k) continue;  // its animation is on its way
        // This runs on every tick, so the cue is shown again only when its target changes.
        if (tapCueTarget() != item) showTapCue(*item);
        return;
    }
    // Reached when no item is left to cue, which includes the time the last one's animation is
    // still running.
    hideTapCue();
}

}  // namespace levels::l01
