// The sauce plate's pieces and bottles (root frame 2) and the serving plate (frame 3).
#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {

// The pieces of the sauce step and the serving plate: the maki slice of type 1, 150 wide.
constexpr double kPieceScale01 = 1.3;

// Where the seven pieces lie on a plate: four above, three below.
rt::Point piecePlace(int k) {
    // Both rows are centred on x 0 with pieces 180 apart: k 1 to 4 gives x -270, -90, 90, 270, and
    // k 5 to 7 gives -180, 0, 180. The places are relative to the plate's own origin, the middle
    // of the dish.
    if (k <= 4) return {-270.0 + 180.0 * (k - 1), -70};
    return {-180.0 + 180.0 * (k - 5), 80};
}

}  // namespace

std::shared_ptr<rt::ClipDef> plateDef(bool servePlate) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(1);
    d->place(
        "dish",
        [servePlate] {
            auto n = rt::make<rt::Node>();
            n->graphics.lineStyle(6, 0x9AA7B0);
            n->graphics.beginFill(servePlate ? 0xE9F1F5 : 0xF8FBFC);
            n->graphics.drawEllipse(-460, -210, 920, 420);
            n->graphics.endFill();
            return n;
        },
        1, 1);
    for (int k = 1; k <= kPieces; ++k) {
        rt::Point at = piecePlace(k);
        // These names are a contract: the sauce step is set up with the piece prefix "p", and
        // ServePlate looks its pieces up by the same names.
        d->place("p" + std::to_string(k), [] { return rt::make<SushiPieceClip01>(); }, 1, 1,
                 {1, at.x, at.y, 1, 1, 0, 1});
    }
    return d;
}

// ---------------------------------------------------------------- sauce step pieces

SushiPieceClip01::SushiPieceClip01() : rt::Clip(kit::SushiClips::pieceDef({1, kPieceScale01, 1, 1})) {
    // The home place is read when frame 1 runs, not in the constructor: there the factory is still
    // making the clip, so the x and y given by the plate are not on it yet.
    addFrameScript(1, [this] {
        stop();
        initX = x;
        initY = y;
        mouseChildren = false;
    });
}

SauceBottle::SauceBottle(int sauce)
    : rt::Clip([sauce] {
          // Each bottle builds its own definition, because the look depends on `sauce`. The inner
          // lambda takes the number by value, as it can run after this constructor's argument is
          // gone.
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(1);
          def->place(
              "look", [sauce] { return levels::parts::sauceBottle(sauce); }, 1, 1);
          return std::shared_ptr<const rt::ClipDef>(def);
      }()) {
    mouseChildren = false;
    stop();
}

ServePlate::ServePlate()
    : rt::Clip([] {
          // Built once, at the first ServePlate, and shared by later ones, so nothing in it may
          // depend on one instance or on the root's state. That state is applied in the frame
          // script.
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              def->frames(1);
              def->place("p1", [] { return rt::make<kit::StillClip>(plateDef(true)); }, 1, 1, {1, 0, -120, 1, 1, 0, 1});
              // The garnish looks, in the restaurant tray's order.
              def->place("p2n",
                         [] {
                             return rt::make<kit::StillClip>(art01::looks(kGarnishLooks, [](int f) -> rt::NodePtr {
                                 auto n = rt::make<rt::Node>();
                                 kit::drawGarnish(n->graphics, f, 300, 100);
                                 return n;
                             }));
                         },
                         1, 1, {1, 0, 260, 1, 1, 0, 1});
              def->place("handView", [] { return levels::parts::tapHint(); }, 1, 1, {1, 0, 260, 1, 1, 0, 1});
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    addFrameScript(1, [this] {
        stop();
        Level01Root* r = rootOf(*this);
        auto* p2n = child<rt::Clip>("p2n");
        auto* p1 = child<rt::Clip>("p1");
        if (p2n) {
            p2n->mouseChildren = false;
            p2n->addEventListener(rt::ev::Click, this, &ServePlate::clickHanler);
        }
        // The plate and the garnish start 150 to the right and glide back to the x they were
        // placed at (150 to 0 here); the hint stays where it is.
        for (rt::Node* n : {static_cast<rt::Node*>(p1), static_cast<rt::Node*>(p2n)}) {
            if (!n) continue;
            double home = n->x;
            n->x = home + 150;
            rt::TweenSpec s;
            s.seconds = 1;
            s.to.x = home;
            s.owner = this;
            rt::tweens().to(*n, std::move(s));
        }
        // Without a root the slide and the garnish taps still work; only the sauces are left as
        // they are.
        if (!p1 || !r) return;
        const auto& sauces = *r->jiangNumArray;
        // Entry k belongs to piece k + 1: a 3 in entry 0 puts the `jiang` of `p1` on frame 3.
        // Entries with no matching piece are skipped.
        for (size_t k = 0; k < sauces.size(); ++k) {
            auto* piece = p1->child<rt::Clip>("p" + std::to_string(k + 1));
            auto* layer = piece ? piece->child<rt::Clip>("jiang") : nullptr;
            if (!layer) continue;
            if (sauces[k] < 1) {
                layer->visible = false;  // no sauce: nothing to show
                continue;
            }
            layer->visible = true;
            levels::showFrame(*layer, sauces[k]);
        }
    });
}

void ServePlate::clickHanler(rt::Event&) {
    Level01Root* r = rootOf(*this);
    auto* p2n = child<rt::Clip>("p2n");
    if (!p2n) return;
    if (r) r->soundHandler();
    // Steps through the looks in a ring: frame 1 goes to 2, and the last frame goes back to 1.
    int next = p2n->currentFrame() >= p2n->totalFrames() ? 1 : p2n->currentFrame() + 1;
    p2n->gotoAndStop(next);
    if (rt::Node* hand = getChildByName("handView")) hand->visible = false;
    // Read after the jump, so it holds the look now shown, which `sendSushiData` hands to the
    // host. With no tap it keeps the 1 set on root frame 1.
    if (r) r->caiType = p2n->currentFrame();
}

}  // namespace levels::l01
