#include "levels/assembly/pouch_filling_page.h"

#include "kit/sushi_clips.h"
#include "kit/sushi_drawing.h"
#include "kit/sushi_form.h"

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
// The pouch is the served piece's drawing (kit::SushiDrawing) at this scale, its opening
// (piece units (0, -30)) at (kPouchArtX, kMouthY) of its origin.
constexpr unsigned kPouchType = 10;
constexpr double kPouchScale = 4.0;
constexpr double kMouthY = -125;
constexpr double kPieceMouthY = -30;
// The pouches filled so far wait beside the work, smaller, once they have left it.
constexpr double kDoneX = -360, kDoneY = 40, kDoneScale = 0.5;

// The open pouch: the same golden bag as the served one, its opening dark and empty.
void openPouch(kit::ArtPen& p) {
    constexpr uint32_t skin = kit::food::kTofu, ink = art::palette::kInk;
    constexpr uint32_t skinShade = 0xB4842C, pore = 0xA97B28, rim = 0x98702A, inside = 0x5A3A12;
    p.noLine();
    p.fill(0x000000, 0.14);
    p.ellipse(3, 36, 58, 11);
    p.line(2.6, ink);
    p.fill(skin);
    p.roundRect(-54, -30, 108, 68, 30);
    p.noLine();
    p.fill(skinShade);
    p.roundRect(-48, 12, 96, 22, 11);
    p.fill(pore, 0.5);
    for (int i = 0; i < 9; ++i) p.ellipse(-34 + (i * 37) % 70, -6 + (i * 17) % 30, 2.4, 1.6);
    p.fill(0xFFFFFF, 0.22);
    p.roundRect(-44, -20, 20, 36, 10);
    // The opening: the rim, the dark inside, the lip in front.
    p.line(1.8, ink);
    p.fill(rim);
    p.ellipse(0, -30, 47, 15);
    p.noLine();
    p.fill(inside);
    p.ellipse(0, -28, 40, 11);
    p.line(6, skin);
    p.polyline(kit::ArtPen::arc(0, -30, 46, 14, 15, 165));
    p.line(1.6, ink);
    p.polyline(kit::ArtPen::arc(0, -30, 49, 17, 12, 168));
    p.noLine();
}

rt::NodePtr pouch(bool filled, double scale = 1) {
    auto c = kit::SushiClips::art([filled, scale](kit::ArtPen& pen) {
        kit::ArtPen p = pen.at(kPouchArtX * scale, (kMouthY - kPieceMouthY * kPouchScale) * scale, kPouchScale * scale);
        // Filled, it is the pouch that is served: the mixed rice heaped in its opening.
        if (filled) kit::SushiDrawing::piece(p, kPouchType, 1);
        else openPouch(p);
    });
    c->mouseEnabled = false;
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
        // The first filled pouch, once it has left the work, waits beside it.
        def->place("instanceDone", [] { return pouch(true, kDoneScale); }, 7, N, {1, kDoneX, kDoneY, 1, 1, 0, 1});
        def->place("tool1", [] { return assembly_art::riceTool(true); }, 1, N,
                   {1, PouchFillingPage::kStartX, kToolY, 1, 1, 0, 1});
        const int stop = kRiceScoopStopFrame;
        def->place("shaozi", [stop] { return rt::make<RiceScoopClip>(stop, true); }, 1, N,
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
        // The filled pouch already stands at its final place from the placement, so hiding it is
        // enough until the scoop has played.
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
    // The two pouches change over in one frame and at one position, so neither a gap nor a double
    // pouch shows.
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
            // The open pouch was hidden at its inner position in frame 4; it goes back to the
            // start before it is shown and slid in again.
            c->x = kStartX;
            c->visible = true;
            c->alpha = 1;
            wpMoveFun1(*c, kInX);
        }
    });
    addFrameScript(8, [this] {
        auto* t = dynamic_cast<rt::Container*>(at("tool1"));
        if (!t) return;
        // The container left to the other side in frame 4, so it is set back to the right for its
        // second entry. Its `mc` child is made visible again in case the first round left it
        // hidden.
        t->x = kStartX;
        t->alpha = 1;
        if (rt::Node* mc = t->getChildByName("mc")) mc->visible = true;
        wpMoveFun1(*t, kInX);
    });
    addFrameScript(9, [this] { openScoopDrop(); });
    addFrameScript(10, [this] {
        if (rt::Node* c = at("cai")) c->visible = false;
        // The first filled pouch slid out in frame 6. It now stands in for the second one, so it
        // is put straight at the inner position, with no slide.
        if (rt::Node* d = at("doupi")) {
            d->x = kInX;
            d->alpha = 1;
            d->visible = true;
        }
        if (rt::Node* t = at("tool1")) wpMoveFun2(*t, kOutX);
    });
    addFrameScript(11, [this] {
        // The sparkle has run once already, so it is sent to frame 2 to start over instead of
        // playing on from where it came to rest.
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
