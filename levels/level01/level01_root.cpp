// Level 01's root: its fields and start values, the host calls, the tool cursor's and the
// knife stroke's calls, the sauce step's settings (frame 2), the serving plate's OK (frame 3),
// and the root's timeline. The clips of its frames are in root_frame_clips.cpp and
// plate_clips.cpp.
#include <cmath>
#include <cstdlib>
#include <exception>

#include "kit/look_table.h"
#include "kit/sauce_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/sauce_page.h"
#include "levels/common/texts.h"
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

}  // namespace

// Converts the pointer from global to root coordinates, so the result can be assigned straight to
// the x and y of a child of the root.
rt::Point rootPointer(const rt::Node& root) { return root.globalToLocal(rt::runtime().pointer().position()); }

// Walks up the parents, starting with the node itself, and returns the nearest root, or null for a
// clip that is not under one. Callers must test the result. The const_cast lets callers change the
// root although they pass a const node.
Level01Root* rootOf(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (auto* r = dynamic_cast<const Level01Root*>(p)) return const_cast<Level01Root*>(r);
    return nullptr;
}

// ---------------------------------------------------------------- the root

namespace {
// Declared ahead because the constructor needs it, while the definition comes last, after the art
// helpers it uses. Both unnamed namespace blocks are the same namespace within this source file.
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
    addFrameScript(2, [this] {
        startSauce();
        everyPieceSauced(false);
    });
    addFrameScript(3, [this] { frame3(); });
}

// Drops whatever this object has registered on the display root in one call, so it need not know
// which step was interrupted. The pending marker ticks are cancelled too; an id of 0 means that
// none is running.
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
        } catch (const std::exception& e) { rt::debug(std::string("level 01: page set-up failed: ") + e.what()); }
    });
}

// Frame 2's captions: the step's until every piece has a sauce, then the one that asks for OK.
void Level01Root::everyPieceSauced(bool all) {
    if (rt::Node* step = getChildByName("instanceTitle1")) step->visible = !all;
    if (rt::Node* ok = getChildByName("instanceTitle3")) ok->visible = all;
}

// frame1 sets the flag back to false, so a value given before that script runs is lost, and it has
// to be given again after a restart.
void Level01Root::setDevice(bool flag) { isIpad = flag; }

void Level01Root::restart() {
    if (onStage()) levels::flashDark(*this);
    // Always afresh: on frame 1 too (the player gave up on a make page), frame 1 is entered
    // again, the pages are made anew and everything they armed ends.
    if (currentFrame() == 1) restartFrame1();
    else gotoAndStop(1);
}

// Three outcomes: with the stage as parent there is nobody to receive the result, so the level
// restarts; with a parent that is no HostApi it only logs; otherwise the host gets the result,
// once per run.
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
    // Set before the call, so that a host calling back into the level from inside it cannot
    // trigger a second delivery. frame1 clears it for the next run.
    handedOver_ = true;
    // The garnish number is raised to at least 1 before the cast, since a negative int would turn
    // into a huge unsigned value.
    host->receiveSushiDataFrom(static_cast<const rt::Node*>(this), jiangNumArray, piArr,
                               static_cast<unsigned>(caiType < 1 ? 1 : caiType));
}

// Frame 1 of the toggle means sound on. Without the toggle the click stays silent.
void Level01Root::soundHandler() {
    auto* music = child<rt::Clip>("music_mc");
    if (music && music->currentFrame() == 1) levels::playEffect(*this, levels::kEffectClick);
}

// Drops the clip in from y = 1200 after a short delay and steps the page by one frame when it
// arrives, through okFun.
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

// The same move as wpMoveFun, but from wherever the clip is now and without the delay.
void Level01Root::wpMoveFun1(rt::Node& clip, double y) {
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = y;
    s.ease = rt::Ease::BackOut;
    s.owner = this;
    s.onComplete = [this] { okFun(); };
    rt::tweens().to(clip, std::move(s));
}

// The page is looked up when the tween ends, so the step goes to the page showing at that moment,
// not to the one that started the move.
void Level01Root::okFun() {
    if (rt::Clip* p = page()) p->nextFrame();
}

// The pages clip is placed on root frame 1 only, so this is null during the sauce step and the
// serving plate.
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
    // The cursor goes to frame 2 first so that going to frame 1 is a real frame change and runs
    // its script again. Otherwise switching tools with one already in use could leave the old
    // picture. sbFlag is set in between because that script reads it.
    c->gotoAndStop(2);
    sbFlag = tool;
    c->gotoAndStop(1);
}

void Level01Root::pickTool(int tool, rt::Point spot) {
    pickTool(tool);
    ToolCursor* c = toolCursor();
    if (!c || !c->parent()) return;
    const rt::Point p = c->parent()->globalToLocal(spot);
    c->x = p.x;
    c->y = p.y;
}

// Besides parking the cursor, this clears sbFlag, which the page entry scripts do not do. With the
// flag at 0, onMove1 ignores movement.
void Level01Root::parkTool() {
    if (ToolCursor* c = toolCursor()) c->gotoAndStop(2);
    sbFlag = 0;
}

// ---- knife stroke

void Level01Root::armKnifeStroke() {
    // The listeners sit on the display root so that a stroke may begin or end outside the cutting
    // zone. They therefore outlive the page that armed them, until disarmKnifeStroke or
    // endRootListeners removes them.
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
        // The button on this frame is a separate placement from the one on frame 2. Nothing has to
        // be completed here, so it slides in at once from above the screen.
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

// Works like continueHandler, with no sauce listeners to remove, but stops early if the button is
// missing. The end of the sparkle leads to shanOverOver and so to the hand-over.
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
    d->place("game_mc",
             [page5] {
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
             },
             1, 1, {1, kGameX, kGameY, 1, 1, 0, 1});
    d->place(
        "detectMcC", [] { return rt::make<rt::Node>(); }, 1, 1);
    d->place(
        "detectMcM", [] { return rt::make<rt::Node>(); }, 1, 1);
    d->place("title", [] { return rt::make<LanguageArtClip>(); }, 1, 1, {1, 540, 60, 1, 1, 0, 1});
    d->place("spinner", [] { return rt::make<RedSpinner>(); }, 1, 3, {1, 860, 90, 1, 1, 0, 1});

    // Frame 2: the sauce step.
    levels::parts::stepCaption(*d, 1, texts::kStepSauce, 2, 2, {540, kPlateCaptionY});
    levels::parts::stepCaption(*d, 3, levels::texts::kSaucedTapOk, 2, 2, {540, kPlateCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepGarnish, 3, 3, {540, kPlateCaptionY});
    d->place("p", [] { return rt::make<kit::StillClip>(plateDef(false)); }, 2, 2, {2, 540, 820, 1, 1, 0, 1});
    d->place("label", [] { return rt::make<SauceLabel>(); }, 2, 2, {2, 540, 1230, 1, 1, 0, 1});
    d->place("ping",
             [] {
                 auto c = rt::make<rt::Container>();
                 for (int k = 1; k <= kit::kSauceLooks; ++k) {
                     auto b = rt::make<SauceBottle>(k);
                     b->name = "p" + std::to_string(k);
                     b->x = -260.0 + 260.0 * (k - 1);
                     c->addChild(b);
                 }
                 return c;
             },
             2, 2, {2, 540, 1500, 1, 1, 0, 1});
    d->place("okBtn", [] { return okButtonArt(); }, 2, 2, {2, 540, -400, 1, 1, 0, 1});
    // The hint hands above OK, which hand2 points at once every piece has a sauce.
    d->place("hand1", [] { return handArt(); }, 2, 2, {2, 280, 1500, 1, 1, 0, 1});
    d->place("hand2", [] { return handArt(); }, 2, 2, {2, 540, 820, 1, 1, 0, 1});
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 2, 2, {2, 540, 820, 1, 1, 0, 1});
    // The sauce cursor: the bottle in hand, as on the other levels' sauce pages.
    d->place("jiang", [] { return rt::make<levels::SauceCursorClip>(); }, 2, 2, {2, 540, 1500, 1, 1, 0, 1});

    // Frame 3: the serving plate.
    d->place("servePlate", [] { return rt::make<ServePlate>(); }, 3, 3, {3, 540, 900, 1, 1, 0, 1});
    d->place("okBtn", [] { return okButtonArt(); }, 3, 3, {3, 540, -400, 1, 1, 0, 1});
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 3, 3, {3, 540, 800, 1, 1, 0, 1});

    // Every frame: the transition, the tool cursor, the sound toggle and the exit button.
    d->place(
        "zc_mc", [] { return rt::make<PageTransition>(); }, 1, 3);
    d->place("sb_mc", [] { return rt::make<ToolCursor>(); }, 1, 3, {1, 540, 960, 1, 1, 0, 1});
    d->place("music_mc",
             [] {
                 auto m = rt::make<kit::StillClip>(musicDef());
                 return m;
             },
             1, 3, {1, 990, 90, 1, 1, 0, 1});
    d->place("exitBtn", [] { return rt::make<levels::ExitButton>(); }, 1, 3,
             {1, levels::kExitButtonX, levels::kExitButtonY, 1, 1, 0, 1});
    return d;
}

}  // namespace

}  // namespace levels::l01
