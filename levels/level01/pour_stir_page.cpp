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
// Builds the page's 19-frame timeline: frames 1 to 16 are four pouring turns of four frames each,
// and frames 17 to 19 are the stirring. The child names and frame ranges set here must agree with
// the frame scripts in the constructor, which look children up by name and act on fixed frame
// numbers.
Def pourDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(19);
    backdrop(*d, 19, 0xF1F8E9);
    d->place("pot", [] { return potArt(); }, 1, 19, at(1, 0, -150));
    d->place("hit_mc", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x37474F);
        n->graphics.drawEllipse(-260, -50, 520, 100);
        n->graphics.endFill();
        return n;
    }, 1, 19, at(1, 0, -400));
    // The checklist: frame k counts k - 1 pours made.
    d->place("ck_mc", [] {
        // Five looks cover zero to four pours, so frame 1 reads 0 and frame 5 reads 4.
        return rt::make<kit::StillClip>(art01::looks(5, [](int f) -> rt::NodePtr {
            auto c = art01::item(200, 90, 0xFFFFFF, std::string(texts::tr(texts::kDone)) + " " + std::to_string(f - 1), 26);
            c->mouseEnabled = false;
            return c;
        }));
    }, 1, 19, at(1, 300, -720));
    // Four turns, each with its own tray, item and arrow hint.
    const uint32_t trays[4] = {0xD7CCC8, 0xBCAAA4, 0xD7CCC8, 0xBCAAA4};
    const kit::Words items[4] = {texts::kRice, texts::kWater, texts::kVinegar, texts::kSalt};
    for (int t = 0; t < 4; ++t) {
        // Turns start on frames 1, 5, 9 and 13. For t = 2 the tray spans frames 9 to 12, while the
        // item and its arrow span only 10 and 11.
        int first = 1 + 4 * t;
        // The colour is captured by value because the factory outlives this function's local
        // array. Every turn reuses the name `aa_mc`, so one lookup finds whichever tray is
        // current.
        d->place("aa_mc", [c = trays[t]] { return trayArt(c); }, first, first + 3, at(first, 0, kTrayY));
        d->place("xm_mc", [name = items[t]] {
            return std::static_pointer_cast<rt::Node>(rt::make<DragItem>(twoLooks(200, 160, 0xFFFFFF, 0xFFF9C4, texts::tr(name))));
        }, first + 1, first + 2, at(first + 1, 0, 780));
        d->place("jt_mc", [] { return arrowHint(); }, first + 1, first + 2, at(first + 1, 200, 700));
    }
    d->place("in1", [] { return rt::make<TrayInClip>(8); }, 1, 1, at(1, 0, 500));
    // Each pour clip sits on the third frame of its turn, 1 + 4t + 2, and differs only in its
    // constructor argument.
    d->place("pour", [] { return rt::make<PourClip01>(35); }, 3, 3, at(3, 0, -400));
    d->place("pour", [] { return rt::make<PourClip01>(30); }, 7, 7, at(7, 0, -400));
    d->place("pour", [] { return rt::make<PourClip01>(32); }, 11, 11, at(11, 0, -400));
    d->place("pour", [] { return rt::make<PourClip01>(31); }, 15, 15, at(15, 0, -400));
    stirChildren(*d, 17, 19, true, 0xFFFFFF, 0xFFECB3);
    d->place("adv18", [] { return rt::make<AdvanceClip>(40); }, 18, 18, at(18, 0, -150));
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 1, 19, at(1, 0, -150));
    // Decoration: three bubbles that pop when pressed.
    d->place("bubbles", [] { return rt::make<TapAwayClip>(3); }, 1, 19, at(1, kBubblesX3, kBubblesY));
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
    // The second frame of each turn, the first on which `xm_mc` exists; the page stops here with
    // dragging armed. Without a root only the tool parking is skipped.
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
                // With no root or no tray, nothing moves and `zbNum` keeps its value.
                if (!r || !tray) return;
                r->zbNum = 1200;
                r->wpMoveFun1(*tray, 1200);
            });
        } else if (trayInFrame(f)) {
            addFrameScript(f, [this] {
                slideTrayIn(*this);
            });
        }
    }
    // Runs on the first frame that has the stirring children.
    addFrameScript(17, [this] { stir.start(*this, StirVariant::Pour); });
    addFrameScript(19, [this] { sparkleToTransition(*this); });
}

}  // namespace levels::l01
