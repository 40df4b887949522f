#include "levels/assembly/pouch_filling_page.h"

#include "levels/assembly/rice_scoop_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// The pouches stand with their origin at page y -280; their art lies to the right of the
// origin, so that the scoop's fixed spot (325, -245) falls into the opening of a pouch at x 0.
constexpr double kPouchY = -280;
constexpr double kPouchArtX = 150;
constexpr double kToolY = kToolRowY;

rt::NodePtr pouch(bool filled) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    auto& g = c->graphics;
    art::shadow(g, kPouchArtX + 10, 150, 420, 40);
    art::tofuSkin(g, 440, 300, kPouchArtX, 0);
    if (filled) {
        // Heaped with the mixed rice: white rice with its seaweed and sesame.
        art::riceHeap(g, 380, 110, kPouchArtX, -118, 9);
        art::noriFlakes(g, 300, 60, 6, kPouchArtX, -124, 5);
        art::sesameSeeds(g, 300, 60, 10, kPouchArtX, -124, 6);
    } else {
        // The open mouth of the pouch.
        g.lineStyle(4, art::palette::kInk);
        g.beginFill(0x7A4A10);
        g.drawEllipse(kPouchArtX - 190, -170, 380, 90);
        g.endFill();
        g.noLine();
        g.beginFill(0x5A340A);
        g.drawEllipse(kPouchArtX - 160, -158, 320, 56);
        g.endFill();
    }
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef() {
    static const std::shared_ptr<const rt::ClipDef> shared = [] {
        constexpr int N = PouchFillingPage::kFrames;
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(N);
        parts::stepCaption(*def, 1, texts::kPouch, 1, N);
        def->place("cai", [] { return pouch(false); }, 1, N, {1, PouchFillingPage::kStartX, kPouchY, 1, 1, 0, 1});
        def->place("doupi", [] { return pouch(true); }, 1, N, {1, PouchFillingPage::kInX, kPouchY, 1, 1, 0, 1});
        def->place("tool1", [] { return assembly_art::riceTool(); }, 1, N,
                   {1, PouchFillingPage::kStartX, kToolY, 1, 1, 0, 1});
        const int stop = kRiceScoopStopFrame;
        def->place("shaozi", [stop] { return rt::make<RiceScoopClip>(stop); }, 1, N,
                   {1, kCursorParkX, PouchFillingPage::kScoopY, 1, 1, 0, 1});
        def->place("tip_drag", [] { return parts::dragHint(); }, 1, N, {1, 0, 330, 1, 1, 0, 1}).hidden();
        def->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, N, {1, kPouchArtX, kPouchY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return shared;
}

}  // namespace

PouchFillingPage::PouchFillingPage() : MakePage(pageDef()) {
    // The first pouch: frames 1 to 6.
    addFrameScript(1, [this] {
        stop();
        hideHint(at("tip_drag"));
        if (rt::Node* d = at("doupi")) d->visible = false;
        if (rt::Node* c = at("cai")) {
            c->x = kStartX;
            wpMoveFun1(*c, kInX);
        }
    });
    addFrameScript(2, [this] {
        if (rt::Node* t = at("tool1")) wpMoveFun1(*t, kInX);
    });
    addFrameScript(3, [this] { openScoopDrop(); });
    addFrameScript(4, [this] {
        if (rt::Node* c = at("cai")) c->visible = false;
        if (rt::Node* d = at("doupi")) d->visible = true;
        if (rt::Node* t = at("tool1")) wpMoveFun2(*t, kOutX);
    });
    addFrameScript(5, [this] {
        if (auto* s = dynamic_cast<rt::Clip*>(at("shan"))) s->play();
    });
    addFrameScript(6, [this] {
        if (rt::Node* d = at("doupi")) wpMoveFun2(*d, kOutX);
    });
    // The second pouch: frames 7 to 11.
    addFrameScript(7, [this] {
        if (rt::Node* c = at("cai")) {
            c->x = kStartX;
            c->visible = true;
            c->alpha = 1;
            wpMoveFun1(*c, kInX);
        }
    });
    addFrameScript(8, [this] {
        auto* t = dynamic_cast<rt::Container*>(at("tool1"));
        if (!t) return;
        t->x = kStartX;
        t->alpha = 1;
        if (rt::Node* mc = t->getChildByName("mc")) mc->visible = true;
        wpMoveFun1(*t, kInX);
    });
    addFrameScript(9, [this] { openScoopDrop(); });
    addFrameScript(10, [this] {
        if (rt::Node* c = at("cai")) c->visible = false;
        if (rt::Node* d = at("doupi")) {
            d->x = kInX;
            d->alpha = 1;
            d->visible = true;
        }
        if (rt::Node* t = at("tool1")) wpMoveFun2(*t, kOutX);
    });
    addFrameScript(11, [this] {
        if (auto* s = dynamic_cast<rt::Clip*>(at("shan"))) s->gotoAndPlay(2);
    });
    // The second filled pouch stays where it stands while the level root moves on.
    addFrameScript(12, [this] { stepRoot(); });
}

void PouchFillingPage::openScoopDrop() {
    auto* tool = dynamic_cast<rt::Container*>(at("tool1"));
    auto* scoop = dynamic_cast<rt::Clip*>(at("shaozi"));
    rt::Node* target = at("cai");
    if (!tool || !scoop || !target) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = target;
    // Played at its fixed spot; its stop frame moves the page on.
    armCursorDrag(*tool, *scoop, 1, parts::overlapping(*scoop, *target),
                  playScoopAt(*scoop, rt::Point{kScoopX, kScoopY}), opts, 1);
}

rt::NodePtr makePouchFillingPage() { return rt::make<PouchFillingPage>(); }

}  // namespace levels
