// Level 01's animation clips (advance, tray-in, tap-away, pour and item-done clips) and the
// stirring step that closes three of its make pages.
#include <cmath>

#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {

// A small pulsing mark that plays for `frames` frames.
std::shared_ptr<const rt::ClipDef> pulseDef(int frames, uint32_t rgb, double size) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    d->place("mark",
             [rgb, size] {
                 auto n = rt::make<rt::Node>();
                 levels::art::star(n->graphics, size, size * 0.45, rgb, 6);
                 n->mouseEnabled = false;
                 return n;
             },
             1, frames, {1, 0, 0, 0.3, 0.3, 0, 0.2});
    // The lower bound of 2 keeps this key after the one on frame 1: for a clip of 3 frames, 3 / 2
    // gives 1, so the middle key goes on frame 2 and the last on frame 3.
    d->key({std::max(2, frames / 2), 0, 0, 1, 1, 60, 0.9});
    d->key({std::max(2, frames), 0, 0, 0.6, 0.6, 120, 0.4});
    return d;
}

// The names are string literals, so the clip can hold the bare pointer for its whole life. A count
// without its own case falls back to the general name.
const char* advanceName(int n) {
    switch (n) {
        case 12: return "AdvanceAt12Clip";
        case 20: return "AdvanceAt20Clip";
        case 40: return "AdvanceAt40Clip";
        case 50: return "AdvanceAt50Clip";
        default: return "AdvanceClip";
    }
}

const char* trayInName(int n) {
    switch (n) {
        case 20: return "TrayInAt20Clip";
        case 3: return "TrayInAt3Clip";
        case 8: return "TrayInAt8Clip";
        default: return "TrayInClip";
    }
}

const char* pourName(int n) {
    switch (n) {
        case 35: return "PourClip35";
        case 30: return "PourClip30";
        case 32: return "PourClip32";
        case 31: return "PourClip31";
        default: return "PourClip";
    }
}

const char* tapAwayName(int n) {
    switch (n) {
        case 1: return "TapAwaySingle";
        case 2: return "TapAwayDuo";
        case 3: return "TapAwayTrio";
        default: return "TapAwayClip";
    }
}

// Steps the page that the root holds as current, looked up at the moment of the call, and not the
// parent of the clip. Without a root or a page nothing happens.
void stepCurrentPage(const rt::Node& from) {
    Level01Root* r = rootOf(from);
    if (rt::Clip* p = r ? r->page() : nullptr) p->nextFrame();
}

}  // namespace

// The script sits on frame n of whichever art is used, so art with fewer than n frames would never
// reach it and the page would stay where it is.
AdvanceClip::AdvanceClip(int n, std::shared_ptr<const rt::ClipDef> art)
    : rt::Clip(art ? std::move(art) : pulseDef(n, 0xFFD54F, 60)), cls_(advanceName(n)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(n, [this] {
        stop();
        stepCurrentPage(*this);
    });
}

TapSixClip::TapSixClip()
    : rt::Clip([] {
          // Built on the first construction and shared by the later ones, so nothing that belongs
          // to one clip may be stored in it.
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              def->frames(35);
              // The film over the mat with six air bubbles under it: each tap smooths one away;
              // then the last air escapes and the film shines.
              static const rt::Point spots[6] = {{-180, -100}, {150, -120}, {-40, 10},
                                                 {200, 90},    {-210, 120}, {60, -40}};
              // Look f shows 7 - f air bubbles: six on frame 1, one on frame 6 and none on frame
              // 7, whose look is held to frame 35 while the clip plays out.
              for (int f = 1; f <= 7; ++f) {
                  def->place(
                      "look",
                      [f] {
                          return art01::deco([f](rt::Graphics& g) {
                              g.beginFill(0xEAF7FD, 0.55);
                              g.drawRoundRect(-300, -210, 600, 420, 20);
                              g.endFill();
                              g.lineStyle(3, 0xFFFFFF, 0.8);
                              g.drawRoundRect(-300, -210, 600, 420, 20);
                              g.noLine();
                              for (int k = 0; k < 7 - f; ++k) {
                                  g.lineStyle(4, 0x9FC6D8, 0.9);
                                  g.beginFill(0xFFFFFF, 0.7);
                                  g.drawEllipse(spots[k].x - 38, spots[k].y - 26, 76, 52);
                                  g.endFill();
                                  g.noLine();
                              }
                          });
                      },
                      f, f == 7 ? 35 : f);
              }
              // The last air appears with the play-out on frame 8, then rises 160 units, grows
              // from half size to one and a half and fades to nothing by frame 35.
              def->place("bubble", [] { return art01::deco([](rt::Graphics& g) { art01::bubble(g, 30); }); }, 8, 35,
                         {8, 0, 0, 0.5, 0.5, 0, 1});
              def->key({35, 0, -160, 1.5, 1.5, 0, 0});
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    mouseChildren = false;
    // The clip waits here for the player; from now on a press moves it one frame, so six presses
    // take it from frame 1 to frame 7.
    addFrameScript(1, [this] {
        stop();
        addEventListener(rt::ev::MouseDown, this, &TapSixClip::pressHandler);
    });
    // These frames need no stop() of their own, as the clip was stopped on frame 1 and comes here
    // by the single steps of pressHandler().
    for (int f = 2; f <= 6; ++f)
        addFrameScript(f, [this] { addEventListener(rt::ev::MouseDown, this, &TapSixClip::pressHandler); });
    // The handler goes before play(), because a press during the play-out would otherwise still
    // call nextFrame() and disturb the run to frame 35.
    addFrameScript(7, [this] {
        removeEventListener(rt::ev::MouseDown, this, &TapSixClip::pressHandler);
        // It no longer answers: its page's tap cue goes.
        if (levels::MakePage* page = levels::enclosingPage(*this)) page->hideTapCue();
        play();
    });
    addFrameScript(35, [this] {
        stop();
        stepCurrentPage(*this);
    });
}

void TapSixClip::pressHandler(rt::Event&) { nextFrame(); }

TrayInClip::TrayInClip(int n) : rt::Clip(pulseDef(n, 0xFFF59D, 40)), cls_(trayInName(n)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(n, [this] {
        stop();
        Level01Root* r = rootOf(*this);
        rt::Clip* p = r ? r->page() : nullptr;
        rt::Node* tray = p ? p->getChildByName("aa_mc") : nullptr;
        // The target must be in zbNum before this frame runs, as parkTray() puts it there. The
        // root has a single zbNum, so parking another tray in between would change where this one
        // lands.
        if (tray) r->wpMoveFun(*tray, r->zbNum);
    });
}

TapAwayClip::TapAwayClip(int children)
    : rt::Clip([children] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(1);
          // The children stand 90 apart and centred on the clip: three have x -90, 0 and 90, two
          // have -45 and 45. Those with an even number are smaller and hang 30 lower.
          for (int k = 1; k <= children; ++k)
              def->place("p" + std::to_string(k),
                         [k] {
                             auto c = rt::make<rt::Container>();
                             c->mouseChildren = false;
                             art01::bubble(c->graphics, k % 2 ? 36 : 28);
                             return c;
                         },
                         1, 1, {1, -90.0 * (children - 1) / 2 + 90.0 * (k - 1), k % 2 ? 0.0 : 30.0, 1, 1, 0, 1});
          return std::shared_ptr<const rt::ClipDef>(def);
      }()),
      cls_(tapAwayName(children)) {
    addFrameScript(1, [this, children] {
        for (int k = 1; k <= children; ++k) {
            rt::Node* c = getChildByName("p" + std::to_string(k));
            if (!c) continue;
            // The press shrinks a child to scale 0 and leaves it in place, so setting the scale
            // back to 1 is enough to bring it back when frame 1 runs.
            c->scaleX = c->scaleY = 1;
            // The listener is kept by the child itself; a shared pointer in it would make the
            // child own itself and keep it alive for good.
            std::weak_ptr<rt::Node> w = c->ptr();
            c->addListener(rt::ev::MouseDown, this, "tapAway", [w, this](rt::Event&) {
                auto n = w.lock();
                if (!n) return;
                rt::TweenSpec s;
                s.seconds = 0.5;
                s.to.scaleX = 0;
                s.to.scaleY = 0;
                s.owner = this;  // the runtime's default ease (quadratic ease-out)
                rt::tweens().to(*n, std::move(s));
            });
        }
    });
}

InertDecor::InertDecor() : rt::Clip(pulseDef(30, 0xC5E1A5, 50)) {
    addFrameScript(1, [this] { levels::makeCursor(*this); });
}

PourClip01::PourClip01(int n, uint32_t rgb, bool grains)
    : rt::Clip([n, rgb, grains] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(n);
          // A stream (or grains) falling into the pot.
          def->place("stream",
                     [rgb, grains] {
                         return art01::deco([rgb, grains](rt::Graphics& g) {
                             if (grains) {
                                 g.lineStyle(2, 0x9E9E9E, 0.6);
                                 g.beginFill(rgb);
                                 // Stepping by 17 and wrapping at 48 scatters the grains without
                                 // random numbers: x is -24, -7, 10, then -21 for the fourth, as
                                 // 51 wraps to 3. The heights run from -200 to -18.
                                 for (int i = 0; i < 14; ++i) g.drawEllipse(-24 + (i * 17) % 48, -200 + i * 14, 10, 7);
                                 g.endFill();
                                 g.noLine();
                                 return;
                             }
                             g.beginFill(rgb, 0.9);
                             g.drawRoundRect(-18, -200, 36, 200, 18);
                             g.endFill();
                             g.beginFill(0xFFFFFF, 0.5);
                             g.drawRoundRect(-6, -190, 8, 170, 4);
                             g.endFill();
                         });
                     },
                     1, n, {1, 0, 0, 1, 0.1, 0, 1});
          // The drawing ends at y 0, the origin, so scaling leaves its lower end in place. From a
          // tenth of its height, 20 units, the stream grows to 200 by frame n while it fades to
          // 0.3.
          def->key({n, 0, 0, 1, 1, 0, 0.3});
          return std::shared_ptr<const rt::ClipDef>(def);
      }()),
      cls_(pourName(n)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(n, [this] {
        stop();
        Level01Root* r = rootOf(*this);
        rt::Clip* p = r ? r->page() : nullptr;
        auto* ck = p ? p->child<rt::Clip>("ck_mc") : nullptr;
        // Without a checklist the page does not move on either, so a page that uses this clip
        // needs a child named ck_mc.
        if (!ck) return;
        // The checklist steps before the page does, while the pointer just looked up still belongs
        // to the page's present frame.
        ck->nextFrame();
        p->nextFrame();
    });
}

namespace {
// A pinch of the seasoning rises out of the item towards the pot and is gone by the frame
// that marks the item done.
std::shared_ptr<const rt::ClipDef> pinchDef() {
    // One definition serves the item-done clips; it is built on first use.
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(20);
        d->place("pinch",
                 [] {
                     return art01::deco([](rt::Graphics& g) {
                         levels::art::star(g, 34, 14, 0xFFF59D, 5);
                         g.beginFill(0xFFFFFF, 0.9);
                         g.drawCircle(-30, 20, 9);
                         g.drawCircle(28, 14, 7);
                         g.endFill();
                     });
                 },
                 1, 20, {1, 0, -20, 0.5, 0.5, 0, 1});
        d->key({10, 0, -120, 1.1, 1.1, 90, 1});
        // The fade ends on the same constant that carries the frame script, so the pinch is
        // invisible when the clip stops there. The remaining frames up to 20 are not played.
        d->key({ItemDoneClip::kDoneFrame, 0, -200, 0.6, 0.6, 160, 0});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}
}  // namespace

ItemDoneClip::ItemDoneClip() : rt::Clip(pinchDef()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(kDoneFrame, [this] {
        stop();
        Level01Root* r = rootOf(*this);
        rt::Clip* p = r ? r->page() : nullptr;
        if (!p) return;
        // okFlag must hold the number of the tapped item, 1 to 4, until this frame runs; a number
        // with no matching child ends the script with nothing marked.
        auto* item = p->child<rt::Clip>("p" + std::to_string(r->okFlag));
        if (!item) return;
        item->gotoAndStop(2);
        // Frame 2 of an item is the record that it is done, so no separate count is kept. With
        // items 1, 2 and 4 already on frame 2, finishing item 3 lets the loop run through and the
        // page steps; a missing item counts as not done.
        for (int k = 1; k <= 4; ++k) {
            auto* it = p->child<rt::Clip>("p" + std::to_string(k));
            if (!it || it->currentFrame() != 2) return;
        }
        p->nextFrame();
    });
}

// ---------------------------------------------------------------- stir step

namespace {
// The zone's listeners are added in start() and removed in end() under these keys, so both places
// must use the same ones.
constexpr const char* kStirMove = "stirMove";
constexpr const char* kStirOut = "stirOut";
}  // namespace

// Sets a page up for stirring: progress back to stage 1, the tool in hand and the zone listening.
// The listeners and the tick hold a plain pointer to this step, so it must stay alive and at the
// same address while they are registered.
void StirStep::start(levels::MakePage& page, StirVariant v) {
    page_ = &page;
    v_ = v;
    running_ = true;
    Level01Root* r = rootOf(page);
    if (!r) return;
    const bool rinse = v == StirVariant::Rinse;
    if (!rinse) xFlag = 0;
    if (auto* bar = page.child<rt::Clip>("jdt_mc")) bar->gotoAndStop(1);
    // The stage number that motion() shows on both the contents and the bar; it starts at 1 to
    // agree with the frames set here.
    r->numCartoon = 1;
    if (auto* counter = page.child<rt::Clip>("cartoon_mc")) counter->gotoAndStop(1);
    auto* contents = page.child<rt::Clip>("p1");
    if (contents) {
        contents->gotoAndStop(1);
        contents->mouseChildren = false;
    }
    // Rinsing listens on the rice itself, while the other variants use the separate hit2 area,
    // which stirChildren() places when its zone argument is true.
    rt::Node* zone = rinse ? static_cast<rt::Node*>(contents) : page.getChildByName("hit2");
    // The hand (or the paddle) rests in what it stirs, in the near part of it, clear of the
    // circling cue's middle.
    if (zone) {
        const rt::Rect box = zone->getBounds(nullptr);
        // In a zone 360 high the tool stands 252 below the top edge, which is 72 below the middle.
        r->pickTool(rinse ? 2 : 6, {box.center().x, box.y + box.height * 0.7});
    } else {
        r->pickTool(rinse ? 2 : 6);
    }
    if (zone) {
        zone_ = zone->ptr();
        zone->addListener(rt::ev::MouseMove, &page, kStirMove, [this](rt::Event& e) { motion(e); });
        zone->addListener(rt::ev::MouseOut, &page, kStirOut, [this](rt::Event& e) { out(e); });
    }
    if (!rinse) {
        // The tick watches for pauses in the stirring. Rinsing has no swirl to bring to rest and
        // so needs none.
        tick_ = rt::clock().addTick(&page, [this] { tick(); });
        jiao = 0;
        numN = 0;
    }
}

void StirStep::motion(rt::Event&) {
    if (!running_ || !page_ || page_->disposed() || !levels::parts::shownOnScreen(*page_)) return;
    levels::MakePage& page = *page_;
    Level01Root* r = rootOf(page);
    if (!r) return;
    if (v_ != StirVariant::Rinse) {
        // The swirl is started from its rest frame alone; a movement while it runs leaves it going
        // instead of starting it over.
        if (auto* j = page.child<rt::Clip>("jiaoban"); j && j->currentFrame() == 1) j->play();
        jiao = 1;
        double x = r->globalToLocal(rt::runtime().pointer().position()).x;
        // Look 6 is for a movement of at least one unit to the left, look 7 for anything else.
        // With xFlag at 500, x 498 gives 6, while x 499.5 or 503 gives 7.
        r->pickTool(xFlag - x >= 1 ? 6 : 7);
        const unsigned period = v_ == StirVariant::Pour ? 20 : 10;
        if (numN % period == 0) {
            // One puff of six at random, on movements 0, 20, 40 and so on when pouring and on
            // every tenth otherwise. A draw of 0.5 gives floor(3) + 1, so a4 plays.
            int k = static_cast<int>(std::floor(rt::runtime().random().next() * 6)) + 1;
            if (auto* a = page.child<rt::Clip>("a" + std::to_string(k))) a->play();
        }
        ++numN;
        xFlag = static_cast<int>(std::trunc(x));
    }
    if (rt::Node* z = page.getChildByName("zhuan")) z->rotation += 4;
    if (auto* counter = page.child<rt::Clip>("cartoon_mc")) counter->play();
    auto* contents = page.child<rt::Clip>("p1");
    if (contents) levels::showFrame(*contents, r->numCartoon);
    if (auto* bar = page.child<rt::Clip>("jdt_mc")) levels::showFrame(*bar, r->numCartoon);
    // The contents decide the end, read back after they were set; a page without p1 would go on
    // being stirred.
    if (contents && contents->currentFrame() >= kStages) end();
}

void StirStep::out(rt::Event&) {
    if (!running_ || !page_ || page_->disposed()) return;
    // Leaving the zone halts the counter but does not touch numCartoon, so the stirring goes on
    // from the stage it had reached.
    if (auto* counter = page_->child<rt::Clip>("cartoon_mc")) counter->gotoAndStop(1);
}

void StirStep::tick() {
    if (!running_ || !page_ || page_->disposed()) return;
    ++jiao;
    // motion() sets jiao back to 1, so the swirl comes to rest after 19 ticks without movement.
    // Testing for exactly 20 makes this happen once in a pause.
    if (jiao == 20) {
        if (auto* j = page_->child<rt::Clip>("jiaoban")) j->gotoAndStop(1);
    }
}

void StirStep::end() {
    if (!running_ || !page_) return;
    // Cleared before anything else, so that a movement, a tick or a second call arriving from here
    // on returns at its guard.
    running_ = false;
    levels::MakePage& page = *page_;
    Level01Root* r = rootOf(page);
    if (v_ != StirVariant::Rinse) {
        if (tick_) rt::clock().cancel(tick_);
        tick_ = 0;
        if (auto* j = page.child<rt::Clip>("jiaoban")) j->gotoAndStop(1);
    }
    if (auto* counter = page.child<rt::Clip>("cartoon_mc")) counter->gotoAndStop(1);
    if (r) r->parkTool();
    // The stirring is done: its cue goes with the zone.
    if (rt::Node* z = page.getChildByName("zhuan")) z->visible = false;
    if (auto z = zone_.lock()) {
        z->removeListener(rt::ev::MouseMove, &page, kStirMove);
        z->removeListener(rt::ev::MouseOut, &page, kStirOut);
        // When rinsing the zone is the rice itself, which has to stay in view; hit2 is just an
        // input area and can go.
        if (v_ != StirVariant::Rinse) z->visible = false;
    }
    // Comes last, since the frame change may replace the children that the lines above still work
    // on.
    page.nextFrame();
}

}  // namespace levels::l01
