// Level 01's root: the make pages clip and its transition, the tool cursor, the motion
// counter, the language art, the sauce step (frame 2) and the serving plate (frame 3).
#include <cmath>
#include <cstdlib>
#include <exception>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/art.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/texts01.h"
#include "runtime/module.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {

// Frame 2's sauce step: a press picks a bottle and the cursor jumps to the pointer; hand2
// stands on the next piece without sauce; the plate slides 200 in; OK comes down to 150 and
// clicks (while the sound is on); after the sparkle the root moves on to the serving plate.
levels::SauceSettings sauceStep01() {
    return {
    .form = levels::SauceForm::EachPiece,
    .pieces = kPieces,
    .plate = "p",
    .piecePrefix = "p",
    .pick = levels::SaucePick::Press,
    .cursorToPointer = true,
    .cue = levels::SauceCue::HandOnNextPiece,
    .slideBy = 200,
    .ok = {-400, -400, 1.0, true, false, 150},
    .end = levels::SauceEnd::NextFrame,
    };
}
// The pieces of the sauce step and the serving plate: the maki slice of type 1, 150 wide.
constexpr double kPieceScale01 = 1.3;

rt::Point rootPointer(const rt::Node& root) { return root.globalToLocal(rt::runtime().pointer().position()); }

// The sound toggle `music_mc`: frame 1 sound on, frame 2 off; it rests where it is shown.
std::shared_ptr<const rt::ClipDef> musicDef() {
    static auto d = art01::looks(2, [](int f) -> rt::NodePtr {
        auto c = rt::make<rt::Container>();
        auto& g = c->graphics;
        g.lineStyle(5, 0x2E6B1E);
        g.beginFill(f == 1 ? 0x9CCC65 : 0xCFD8DC);
        g.drawCircle(0, 0, 50);
        g.endFill();
        g.noLine();
        // A quaver: its head, stem and flag.
        g.beginFill(art01::kInk);
        g.drawEllipse(-30, 6, 34, 26);
        g.drawRect(-2, -32, 8, 56);
        g.drawPolygon({{6, -32}, {30, -16}, {26, -6}, {6, -18}});
        g.endFill();
        if (f == 2) {
            g.lineStyle(8, 0xC62828);
            g.moveTo(-34, -34);
            g.lineTo(34, 34);
            g.noLine();
        }
        return c;
    });
    return d;
}

std::shared_ptr<const rt::ClipDef> sauceLooks(double w, double h) {
    return art01::looks(3, [w, h](int f) -> rt::NodePtr {
        auto n = rt::make<rt::Node>();
        kit::drawSauce(n->graphics, f, w, h);
        n->mouseEnabled = false;
        return n;
    });
}

// Where the seven pieces lie on a plate: four above, three below.
rt::Point piecePlace(int k) {
    if (k <= 4) return {-270.0 + 180.0 * (k - 1), -70};
    return {-180.0 + 180.0 * (k - 5), 80};
}

std::shared_ptr<rt::ClipDef> plateDef(bool servePlate) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(1);
    d->place("dish", [servePlate] {
        auto n = rt::make<rt::Node>();
        n->graphics.lineStyle(6, 0x9AA7B0);
        n->graphics.beginFill(servePlate ? 0xE9F1F5 : 0xF8FBFC);
        n->graphics.drawEllipse(-460, -210, 920, 420);
        n->graphics.endFill();
        return n;
    }, 1, 1);
    for (int k = 1; k <= kPieces; ++k) {
        rt::Point at = piecePlace(k);
        d->place("p" + std::to_string(k), [] { return rt::make<SushiPieceClip01>(); }, 1, 1, {1, at.x, at.y, 1, 1, 0, 1});
    }
    return d;
}

}  // namespace

Level01Root* rootOf(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (auto* r = dynamic_cast<const Level01Root*>(p)) return const_cast<Level01Root*>(r);
    return nullptr;
}

// ---------------------------------------------------------------- MakePagesClip

MakePagesClip::MakePagesClip(std::vector<levels::PageFactory> pages) : rt::Clip([&pages] {
      auto d = std::make_shared<rt::ClipDef>();
      d->frames(kPages);
      for (int k = 1; k <= kPages; ++k) {
          levels::PageFactory f = k <= static_cast<int>(pages.size()) ? pages[k - 1] : levels::PageFactory();
          // Page 5 is a template page, laid out around the template levels' page origin.
          const double y = k == kBoardPage ? levels::kPageY - kGameY : 0;
          d->place("p", [f]() -> rt::NodePtr { return f ? f() : rt::make<rt::Clip>(); }, k, k, {k, 0, y, 1, 1, 0, 1});
      }
      return std::shared_ptr<const rt::ClipDef>(d);
  }()) {
    // It never plays by itself: every move is a one-frame step. (Stopped from the start, so
    // that no timeline tick can carry it past page 1 before the root's marker check runs.)
    stop();
    auto ad = [this](bool addAd, bool park, bool claw) {
        return [this, addAd, park, claw] {
            Level01Root* r = rootOf(*this);
            if (!r) return;
            if (addAd) r->dispatch("addAd");
            if (claw) r->okFlag = 1;
            if (park) {
                if (ToolCursor* c = r->toolCursor()) c->gotoAndStop(2);
            }
        };
    };
    addFrameScript(2, ad(true, true, true));
    addFrameScript(3, ad(false, true, false));
    addFrameScript(4, ad(true, true, false));
    addFrameScript(5, ad(true, true, false));
    addFrameScript(6, ad(false, true, false));
    addFrameScript(7, ad(true, false, false));
}

// ---------------------------------------------------------------- PageTransition

PageTransition::PageTransition() : rt::Clip([] {
      static auto d = [] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(kFrames);
          // A band of light that sweeps across the page (below the captions) while the pages
          // change.
          def->place("sweep", [] {
              auto n = rt::make<rt::Node>();
              n->graphics.beginFill(0xFFF8E0, 0.8);
              n->graphics.drawRect(-200, kGameY + kCaptionY + 60, 400, 1920 - (kGameY + kCaptionY + 60));
              n->graphics.endFill();
              n->mouseEnabled = false;
              return n;
          }, 2, kFrames, {2, -300, 0, 1, 1, 0, 0.2});
          def->key({4, 540, 0, 1, 1, 0, 0.8});
          def->key({kFrames, 1400, 0, 1, 1, 0, 0});
          return std::shared_ptr<const rt::ClipDef>(def);
      }();
      return d;
  }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(3, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        MakePagesClip* game = r->gameMc();
        if (game && game->currentFrame() < game->totalFrames()) game->nextFrame();
        else r->nextFrame();
    });
}

// ---------------------------------------------------------------- ToolCursor

ToolCursor::ToolCursor() : rt::Clip([] {
      static auto d = [] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(2);
          // Tool pictures: 2 the rinsing hand, 5 the knife, 6 and 7 the paddle leaning left and
          // right, 8 the smoothing hand, 9 the scissors; the others a hand.
          def->place("aa_mc", [] {
              auto c = rt::make<kit::StillClip>(art01::looks(kTools, [](int f) -> rt::NodePtr {
                  auto pic = art01::deco([f](rt::Graphics& g) {
                      switch (f) {
                          case 5: art01::knife(g); break;
                          case 6:
                          case 7: art01::paddle(g, f == 6); break;
                          case 9: art01::scissors(g); break;
                          default: art01::hand(g); break;
                      }
                  });
                  if (f != 8 && f != 9) return pic;
                  auto holder = rt::make<rt::Container>();
                  holder->mouseEnabled = false;
                  holder->mouseChildren = false;
                  pic->x = kTapToolOffset.x;
                  pic->y = kTapToolOffset.y;
                  holder->addChild(pic);
                  return holder;
              }));
              c->mouseEnabled = false;
              c->mouseChildren = false;
              return c;
          }, 1, 1);
          return std::shared_ptr<const rt::ClipDef>(def);
      }();
      return d;
  }()) {
    levels::makeCursor(*this);
    addFrameScript(1, [this] {
        Level01Root* r = rootOf(*this);
        auto* pic = child<rt::Clip>("aa_mc");
        if (pic) {
            int tool = r ? r->sbFlag : 0;
            pic->visible = tool != 0;
            levels::showFrame(*pic, tool == 0 ? 1 : tool);
        }
        levels::followPointer(*this);
        following_ = true;
        // While the host has the level parked the pointer is the player's elsewhere: the tool
        // stays where it was until the level shows again.
        if (!parkWatch_)
            parkWatch_ = rt::clock().addTick(this, [this] {
                const bool shown = levels::parts::shownOnScreen(*this);
                if (following_ && !shown) {
                    stopDrag();
                    following_ = false;
                } else if (!following_ && shown && currentFrame() == 1) {
                    levels::followPointer(*this);
                    following_ = true;
                }
            });
    });
    addFrameScript(2, [this] {
        stop();
        stopDrag();
        following_ = false;
        if (parkWatch_) rt::clock().cancel(parkWatch_);
        parkWatch_ = 0;
    });
}

// ---------------------------------------------------------------- MotionCounter

MotionCounter::MotionCounter() : rt::Clip([] {
      static auto d = [] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(6);
          return std::shared_ptr<const rt::ClipDef>(def);
      }();
      return d;
  }()) {
    mouseEnabled = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        rt::Point p = rootPointer(*r);
        r->oldX = static_cast<int>(p.x);
        r->oldY = static_cast<int>(p.y);
    });
    addFrameScript(5, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        rt::Point p = rootPointer(*r);
        r->newX = static_cast<int>(p.x);
        r->newY = static_cast<int>(p.y);
        if (std::abs(r->newX - r->oldX) > 10 || std::abs(r->newY - r->oldY) > 10) ++r->numCartoon;
        gotoAndPlay(2);
    });
}

// ---------------------------------------------------------------- language art, decoration

SauceLabel::SauceLabel() : rt::Clip([] {
      static auto d = art01::looks(2, [](int f) -> rt::NodePtr {
          auto c = rt::make<rt::Container>();
          c->addChild(levels::art::label(f == 2 ? texts::kPickSauce.zh : texts::kPickSauce.en, 44, 0x6B3A1A));
          c->mouseChildren = false;
          return c;
      });
      return d;
  }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        stop();
        if (Language::chinese(Language::language(*this))) gotoAndStop(2);
    });
}

LanguageArtClip::LanguageArtClip() : rt::Clip([] {
      static auto d = art01::looks(2, [](int f) -> rt::NodePtr {
          auto c = rt::make<rt::Container>();
          c->addChild(levels::art::label(f == 2 ? texts::kSushi.zh : texts::kSushi.en, 52, 0x8B2E16));
          return c;
      });
      return d;
  }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        Level01Root* r = rootOf(*this);
        levels::showFrame(*this, r ? r->zyFlag : 1);
    });
}

RedSpinner::RedSpinner() : rt::Clip([] {
      static auto d = [] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(60);
          def->place("wheel", [] {
              auto n = rt::make<rt::Node>();
              levels::art::star(n->graphics, 40, 16, 0xD03020, 6);
              return n;
          }, 1, 60, {1, 0, 0, 1, 1, 0, 1});
          def->key({60, 0, 0, 1, 1, 354, 1});
          return std::shared_ptr<const rt::ClipDef>(def);
      }();
      return d;
  }()) {
    addFrameScript(1, [this] { levels::makeCursor(*this); });
}

// ---------------------------------------------------------------- sauce step pieces

SushiPieceClip01::SushiPieceClip01() : rt::Clip(kit::SushiClips::pieceDef({1, kPieceScale01, 1, 1})) {
    addFrameScript(1, [this] {
        stop();
        initX = x;
        initY = y;
        mouseChildren = false;
    });
}

SauceBottle::SauceBottle(int sauce) : rt::Clip([sauce] {
      auto def = std::make_shared<rt::ClipDef>();
      def->frames(1);
      def->place("look", [sauce] { return levels::parts::sauceBottle(sauce); }, 1, 1);
      return std::shared_ptr<const rt::ClipDef>(def);
  }()) {
    mouseChildren = false;
    stop();
}

ServePlate::ServePlate() : rt::Clip([] {
      static auto d = [] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(1);
          def->place("p1", [] { return rt::make<kit::StillClip>(plateDef(true)); }, 1, 1, {1, 0, -120, 1, 1, 0, 1});
          // The garnish looks, in the restaurant tray's order.
          def->place("p2n", [] {
              return rt::make<kit::StillClip>(art01::looks(kGarnishLooks, [](int f) -> rt::NodePtr {
                  auto n = rt::make<rt::Node>();
                  kit::drawGarnish(n->graphics, f, 300, 100);
                  return n;
              }));
          }, 1, 1, {1, 0, 260, 1, 1, 0, 1});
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
        if (!p1 || !r) return;
        const auto& sauces = *r->jiangNumArray;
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
    int next = p2n->currentFrame() >= p2n->totalFrames() ? 1 : p2n->currentFrame() + 1;
    p2n->gotoAndStop(next);
    if (rt::Node* hand = getChildByName("handView")) hand->visible = false;
    if (r) r->caiType = p2n->currentFrame();
}

// ---------------------------------------------------------------- the root

namespace {
std::shared_ptr<const rt::ClipDef> rootDef(levels::PageFactory page5);
}  // namespace

Level01Root::Level01Root(levels::PageFactory page5)
    : rt::Clip(rootDef(std::move(page5))), levels::SauceStep(*this, sauceStep01()) {
    mouseEnabled = false;
    graphics.noLine();
    graphics.beginFill(art01::kPage);
    graphics.drawRect(0, 0, kit::kDesignWidth, kit::kDesignHeight);
    graphics.endFill();
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(2, [this] { startSauce(); });
    addFrameScript(3, [this] { frame3(); });
}

void Level01Root::endRootListeners() {
    levels::displayRoot().removeListenersOf(this);
    if (musicCheck_) rt::clock().cancel(musicCheck_);
    if (pagesCheck_) rt::clock().cancel(pagesCheck_);
    musicCheck_ = pagesCheck_ = 0;
}

void Level01Root::frame1() {
    // Whatever the last visit left armed on the display root (knife stroke, sauce cursor)
    // ends here; the pages' own listeners and ticks ended with the pages.
    endRootListeners();
    stop();
    zyFlag = Language::chinese(Language::language(*this)) ? 2 : 1;
    caiType = 1;
    jiangNumArray = game::makeList(std::vector<int>(kPieces, 0));
    piArr = game::makeList(std::vector<int>(kPieces, 1));
    isIpad = false;
    handedOver_ = false;

    musicCheck_ = rt::clock().addTick(this, [this] {
        if (!getChildByName("detectMcC")) return;
        rt::clock().cancel(musicCheck_);
        musicCheck_ = 0;
        if (auto* music = child<rt::Clip>("music_mc")) {
            music->mouseChildren = false;
            music->gotoAndStop(1);
            // A press on the toggle changes nothing: the click stays on.
        }
    });

    sbFlag = 0;
    numCartoon = 0;
    oldX = oldY = newX = newY = 0;
    okFlag = 0;
    numFlag = 0;
    hitFlag = hitFlag1 = false;
    delFlag = 0;
    arr = {0, 1, 2, 3, 4, 5, 6, 7};
    tempSwapDepth1 = 0;
    pfFlag = 0;
    isDown1 = hbFlag1_1 = false;
    num = 1;

    pagesCheck_ = rt::clock().addTick(this, [this] {
        if (!getChildByName("detectMcM")) return;
        rt::clock().cancel(pagesCheck_);
        pagesCheck_ = 0;
        try {
            if (MakePagesClip* game = gameMc()) game->gotoAndStop(1);
            if (ToolCursor* c = toolCursor()) c->gotoAndStop(2);
        } catch (const std::exception& e) {
            rt::debug(std::string("level 01: page set-up failed: ") + e.what());
        }
    });
}

void Level01Root::setDevice(bool flag) { isIpad = flag; }

void Level01Root::restart() {
    if (onStage()) levels::flashDark(*this);
    // Always afresh: on frame 1 too (the player gave up on a make page), frame 1 is entered
    // again, the pages are made anew and everything they armed ends.
    if (currentFrame() == 1) restartFrame1();
    else gotoAndStop(1);
}

void Level01Root::sendSushiData() {
    if (parentIsStage()) {
        restart();
        return;
    }
    auto* host = dynamic_cast<game::HostApi*>(parent());
    if (!host) {
        rt::debug("level 01: no host to hand the sushi to");
        return;
    }
    if (handedOver_) {
        rt::debug("level 01: sushi already handed over; not sent again");
        return;
    }
    handedOver_ = true;
    host->receiveSushiDataFrom(static_cast<const rt::Node*>(this), jiangNumArray, piArr,
                               static_cast<unsigned>(caiType < 1 ? 1 : caiType));
}

void Level01Root::soundHandler() {
    auto* music = child<rt::Clip>("music_mc");
    if (music && music->currentFrame() == 1) levels::playEffect(*this, levels::kEffectClick);
}

void Level01Root::wpMoveFun(rt::Node& clip, double y) {
    clip.y = 1200;
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = y;
    s.ease = rt::Ease::BackOut;
    s.delay = 0.1;
    s.owner = this;
    s.onComplete = [this] { okFun(); };
    rt::tweens().to(clip, std::move(s));
}

void Level01Root::wpMoveFun1(rt::Node& clip, double y) {
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = y;
    s.ease = rt::Ease::BackOut;
    s.owner = this;
    s.onComplete = [this] { okFun(); };
    rt::tweens().to(clip, std::move(s));
}

void Level01Root::okFun() {
    if (rt::Clip* p = page()) p->nextFrame();
}

MakePagesClip* Level01Root::gameMc() const { return child<MakePagesClip>("game_mc"); }
PageTransition* Level01Root::transition() const { return child<PageTransition>("zc_mc"); }
ToolCursor* Level01Root::toolCursor() const { return child<ToolCursor>("sb_mc"); }

rt::Clip* Level01Root::page() const {
    MakePagesClip* game = gameMc();
    return game ? game->child<rt::Clip>("p") : nullptr;
}

void Level01Root::pickTool(int tool) {
    ToolCursor* c = toolCursor();
    if (!c) return;
    c->gotoAndStop(2);
    sbFlag = tool;
    c->gotoAndStop(1);
}

void Level01Root::parkTool() {
    if (ToolCursor* c = toolCursor()) c->gotoAndStop(2);
    sbFlag = 0;
}

// ---- knife stroke

void Level01Root::armKnifeStroke() {
    rt::Stage& s = levels::displayRoot();
    s.addEventListener(rt::ev::MouseDown, this, &Level01Root::onDown1);
    s.addEventListener(rt::ev::MouseUp, this, &Level01Root::onUp1);
    s.addEventListener(rt::ev::MouseMove, this, &Level01Root::onMove1);
}

void Level01Root::disarmKnifeStroke() {
    rt::Stage& s = levels::displayRoot();
    s.removeEventListener(rt::ev::MouseDown, this, &Level01Root::onDown1);
    s.removeEventListener(rt::ev::MouseUp, this, &Level01Root::onUp1);
    s.removeEventListener(rt::ev::MouseMove, this, &Level01Root::onMove1);
}

// The knife stroke and the sauce cursor listen on the display root, which also hears the
// gestures made while the level is parked (hidden by the host, the player elsewhere): those
// act on nothing and play nothing.
bool Level01Root::onScreen() const { return levels::parts::shownOnScreen(*this); }

void Level01Root::onDown1(rt::Event&) {
    if (!onScreen()) return;
    soundHandler();
    isDown1 = true;
}

void Level01Root::onMove1(rt::Event&) {
    if (!isDown1 || sbFlag == 0 || !onScreen()) return;
    rt::Clip* p = page();
    ToolCursor* c = toolCursor();
    auto* zone = p ? p->child<rt::Container>("hit_mc1") : nullptr;
    rt::Node* hit = zone ? zone->getChildByName("hit1") : nullptr;
    if (c && hit && levels::overlapTest(*c, *hit)) hbFlag1_1 = true;
}

void Level01Root::onUp1(rt::Event&) {
    if (!onScreen()) return;
    isDown1 = false;
    if (!hbFlag1_1) return;
    hbFlag1_1 = false;
    if (rt::Clip* p = page()) p->nextFrame();
}

// ---- frame 3: the serving plate

void Level01Root::frame3() {
    stop();
    if (rt::Node* ok = getChildByName("okBtn")) {
        ok->y = -400;
        rt::TweenSpec s;
        s.seconds = 1;
        s.to.y = 150;
        s.ease = rt::Ease::BackOut;
        s.owner = this;
        rt::tweens().to(*ok, std::move(s));
        ok->addEventListener(rt::ev::Click, this, &Level01Root::continueHandler1);
    }
}

void Level01Root::continueHandler1(rt::Event&) {
    rt::Node* ok = getChildByName("okBtn");
    if (!ok) return;
    ok->removeEventListener(rt::ev::Click, this, &Level01Root::continueHandler1);
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = -400;
    s.ease = rt::Ease::BackOut;
    s.owner = this;
    rt::tweens().to(*ok, std::move(s));
    if (auto* shan = child<rt::Clip>("shan")) {
        shan->addEventListener(levels::kShanOver, this, &Level01Root::shanOverOver);
        shan->gotoAndPlay(2);
    }
}

void Level01Root::shanOverOver(rt::Event&) {
    if (rt::Node* shan = getChildByName("shan"))
        shan->removeEventListener(levels::kShanOver, this, &Level01Root::shanOverOver);
    sendSushiData();
}

// ---- the root's timeline

namespace {

rt::NodePtr okButtonArt() { return levels::parts::okButton(); }
rt::NodePtr handArt() { return levels::parts::tapHint(); }

std::shared_ptr<const rt::ClipDef> rootDef(levels::PageFactory page5) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(3);
    // Frame 1: the make pages.
    d->place("game_mc", [page5] {
        std::vector<levels::PageFactory> pages = {
            [] { return rt::make<RinseRicePage>(); },
            [] { return rt::make<ClawPickPage>(); },
            [] { return rt::make<PourStirPage>(); },
            [] { return rt::make<TapStirPage>(); },
            page5,
            [] { return rt::make<SpreadRicePage>(); },
            [] { return rt::make<SlicingTapPage>(); },
        };
        return rt::make<MakePagesClip>(std::move(pages));
    }, 1, 1, {1, kGameX, kGameY, 1, 1, 0, 1});
    d->place("detectMcC", [] { return rt::make<rt::Node>(); }, 1, 1);
    d->place("detectMcM", [] { return rt::make<rt::Node>(); }, 1, 1);
    d->place("title", [] { return rt::make<LanguageArtClip>(); }, 1, 1, {1, 540, 60, 1, 1, 0, 1});
    d->place("spinner", [] { return rt::make<RedSpinner>(); }, 1, 3, {1, 860, 90, 1, 1, 0, 1});

    // Frame 2: the sauce step.
    levels::parts::stepCaption(*d, 1, texts::kStepSauce, 2, 2, {540, kPlateCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepGarnish, 3, 3, {540, kPlateCaptionY});
    d->place("p", [] { return rt::make<kit::StillClip>(plateDef(false)); }, 2, 2, {2, 540, 820, 1, 1, 0, 1});
    d->place("label", [] { return rt::make<SauceLabel>(); }, 2, 2, {2, 540, 1230, 1, 1, 0, 1});
    d->place("ping", [] {
        auto c = rt::make<rt::Container>();
        for (int k = 1; k <= 3; ++k) {
            auto b = rt::make<SauceBottle>(k);
            b->name = "p" + std::to_string(k);
            b->x = -260.0 + 260.0 * (k - 1);
            c->addChild(b);
        }
        return c;
    }, 2, 2, {2, 540, 1500, 1, 1, 0, 1});
    d->place("hand1", [] { return handArt(); }, 2, 2, {2, 280, 1500, 1, 1, 0, 1});
    d->place("hand2", [] { return handArt(); }, 2, 2, {2, 540, 820, 1, 1, 0, 1});
    d->place("okBtn", [] { return okButtonArt(); }, 2, 2, {2, 540, -400, 1, 1, 0, 1});
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 2, 2, {2, 540, 820, 1, 1, 0, 1});
    d->place("jiang", [] {
        auto j = rt::make<kit::StillClip>(sauceLooks(110, 50));
        levels::makeCursor(*j);
        return j;
    }, 2, 2, {2, 540, 1500, 1, 1, 0, 1});

    // Frame 3: the serving plate.
    d->place("servePlate", [] { return rt::make<ServePlate>(); }, 3, 3, {3, 540, 900, 1, 1, 0, 1});
    d->place("okBtn", [] { return okButtonArt(); }, 3, 3, {3, 540, -400, 1, 1, 0, 1});
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 3, 3, {3, 540, 800, 1, 1, 0, 1});

    // Every frame: the transition, the tool cursor, the sound toggle and the exit button.
    d->place("zc_mc", [] { return rt::make<PageTransition>(); }, 1, 3);
    d->place("sb_mc", [] { return rt::make<ToolCursor>(); }, 1, 3, {1, 540, 960, 1, 1, 0, 1});
    d->place("music_mc", [] {
        auto m = rt::make<kit::StillClip>(musicDef());
        return m;
    }, 1, 3, {1, 990, 90, 1, 1, 0, 1});
    d->place("exitBtn", [] { return rt::make<levels::ExitButton>(); }, 1, 3,
             {1, levels::kExitButtonX, levels::kExitButtonY, 1, 1, 0, 1});
    return d;
}

}  // namespace

}  // namespace levels::l01
