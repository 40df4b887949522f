/*
 * Runs a one-frame page on which the player picks a garnish for three finished pieces. Entering
 * the frame dresses the pieces from the level root's arrays and slides them in with the plate; the
 * end of that slide brings in the garnish, and the end of the garnish's own slide shows the hand.
 * Taps step the garnish clip's frame, and that frame is the choice itself, kept nowhere else until
 * OK copies it to the root. OK also sets `done_`, which shuts out further input, and starts the
 * sparkle whose end event sends the sushi data.
 */
#include "levels/common/garnish_page.h"

#include "kit/look_table.h"
#include "kit/sound_manager.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "levels/common/clips.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/plate_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels::first {

namespace {

// Shared height of the plate, pieces and sparkle; the garnish and its hand stand 20 further down
// the y axis, at -280.
constexpr double kPlateY = -300;
constexpr double kPieceGap = 200;
constexpr double kPieceScale = 1.5;

// Level 03's garnish, drawn as the restaurant's tray draws the garnish of type 3.
std::shared_ptr<const rt::ClipDef> leavesDef() { return kit::SushiClips::garnishDef(3, 260, 100, kGarnishLooks); }

// The definition is built on the first call and shared by every later page, so nothing belonging
// to a single play may be stored in it. The instance names given here are the keys by which the
// handlers find their children.
std::shared_ptr<const rt::ClipDef> pageDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        parts::addInputSurface(*d, 1);
        parts::stepCaption(*d, 1, texts::kGarnish, 1, 1);
        d->place("pan", [] { return plate(3 * kPieceGap + 380); }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
        d->place("sushi",
                 [] {
                     auto g = rt::make<rt::Container>();
                     g->mouseEnabled = false;
                     g->mouseChildren = false;
                     for (int k = 1; k <= 3; ++k) {
                         auto p = rt::make<SushiPieceClip>(kLookPiece, k, kPieceScale);
                         p->name = "ss" + std::to_string(k);
                         // Gives x -90, 110 and 310 for pieces 1 to 3: the row sits 110 to the
                         // right of the plate's middle, which leaves the left side to the garnish
                         // at -330.
                         p->x = (k - 2) * kPieceGap + 110;
                         g->addChild(p);
                     }
                     return g;
                 },
                 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
        d->place("leaves",
                 [] {
                     auto c = rt::make<kit::StillClip>(leavesDef());
                     c->mouseChildren = false;  // a tap anywhere on it is a tap on the garnish
                     return c;
                 },
                 1, 1, {1, -330, kPlateY + 20, 1, 1, 0, 1});
        // Placed at the garnish's resting point. arrive() shifts the garnish but not the hand, so
        // the two meet once leaveIn() has finished.
        d->place("handView", [] { return pointingHand(); }, 1, 1, {1, -330, kPlateY + 20, 1, 1, 0, 1});
        d->place("okBtn", [] { return parts::okButton(); }, 1, 1, {1, 0, kOkParkYLow, 1, 1, 0, 1});
        d->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

}  // namespace

GarnishPage::GarnishPage() : MakePage(pageDef()) {
    addFrameScript(1, [this] { arrive(); });
}

void GarnishPage::arrive() {
    stop();
    LevelRoot* root = levelRoot();
    auto* group = dynamic_cast<rt::Container*>(getChildByName("sushi"));
    // Without a root or a sauce array n is 0, and the pieces stay as they were built.
    const int n = root && root->jiangNumArray ? static_cast<int>(root->jiangNumArray->size()) : 0;
    for (int k = 1; k <= n && group; ++k) {
        auto* p = dynamic_cast<rt::Clip*>(group->getChildByName("ss" + std::to_string(k)));
        if (!p) continue;
        long long sauce = (*root->jiangNumArray)[static_cast<size_t>(k - 1)];
        if (auto* layer = dynamic_cast<rt::Clip*>(p->getChildByName("jiang"))) {
            // The sauce page lets no piece go without sauce; a 0 would show no sauce at all.
            layer->visible = sauce >= 1;
            if (sauce >= 1) levels::showFrame(*layer, sauce);
            else rt::debug("garnish page: piece ss" + std::to_string(k) + " has no sauce");
        }
        p->mouseChildren = false;
        // A piece with no entry in `piArr` falls back to look 1.
        long long look = root->piArr && static_cast<size_t>(k - 1) < root->piArr->size() ? (*root->piArr)[k - 1] : 1;
        levels::showFrame(*p, look);
    }
    rt::Node* leaves = getChildByName("leaves");
    if (leaves) leaves->addEventListener(rt::ev::Click, this, &GarnishPage::clickHandler);
    rt::Node* ok = getChildByName("okBtn");
    if (ok) {
        makeWholePressTarget(*ok);
        ok->y = kOkParkYLow;
    }
    rt::Node* pan = getChildByName("pan");
    // The resting positions are read before anything is shifted, as they are the targets of the
    // tweens below.
    double sushiX = group ? group->x : 0, panX = pan ? pan->x : 0;
    if (group) group->x = sushiX + kSlide;
    if (leaves) {
        leaves->x += kSlide;
        leaves->alpha = 0;
    }
    if (pan) pan->x = panX + kSlide;
    if (rt::Node* h = getChildByName("handView")) h->visible = false;
    rt::TweenProps back;
    back.x = sushiX;
    tweenChild(group, back, rt::Ease::QuadOut, [this] { leaveIn(); });
    back.x = panX;
    tweenChild(pan, back, rt::Ease::QuadOut);
    if (ok) ok->addEventListener(rt::ev::Click, this, &GarnishPage::okHandler);
}

// Undoes the shift made in arrive(): the garnish goes from -180 back to -330 while it fades in.
// The target is relative, so this must run once for each arrival.
void GarnishPage::leaveIn() {
    rt::Node* leaves = getChildByName("leaves");
    if (!leaves) return;
    rt::TweenProps to;
    to.x = leaves->x - kSlide;
    to.alpha = 1;
    tweenChild(leaves, to, rt::Ease::QuadOut, [this] { leaveInComplete(); });
}

void GarnishPage::leaveInComplete() {
    // Once OK has been pressed the garnish takes no more taps, and nothing asks for one.
    if (done_) return;
    if (rt::Node* h = getChildByName("handView")) h->visible = true;
}

void GarnishPage::clickHandler(rt::Event&) {
    if (done_) return;
    // The hand stays on the garnish: each tap shows its next look until OK is pressed.
    rt::TweenProps to;
    to.y = kOkShowY;
    tweenChild(getChildByName("okBtn"), to, rt::Ease::BackOut);
    if (auto* leaves = dynamic_cast<rt::Clip*>(getChildByName("leaves"))) {
        // Frames count from 1; with three looks the taps would show 2, 3, 1, 2.
        if (leaves->currentFrame() >= leaves->totalFrames()) leaves->gotoAndStop(1);
        else leaves->nextFrame();
    }
}

void GarnishPage::okHandler(rt::Event&) {
    if (done_) return;
    // Set before anything else, so a second press or a late tap on the garnish returns at once and
    // the stored look can't drift from the one shown.
    done_ = true;
    if (rt::Node* h = getChildByName("handView")) h->visible = false;
    kit::SoundManager::GetInstance(*this).playEffectSound(1);
    auto* leaves = dynamic_cast<rt::Clip*>(getChildByName("leaves"));
    // Stored before the sparkle starts, so the root already holds the choice when shanOver() sends
    // the data.
    if (LevelRoot* root = levelRoot(); root && leaves) root->leavesType = static_cast<unsigned>(leaves->currentFrame());
    rt::Node* ok = getChildByName("okBtn");
    rt::TweenProps to;
    to.y = kOkParkYLow;
    tweenChild(ok, to, rt::Ease::BackOut);
    if (leaves) leaves->removeEventListener(rt::ev::Click, this, &GarnishPage::clickHandler);
    if (ok) ok->removeEventListener(rt::ev::Click, this, &GarnishPage::okHandler);
    if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) {
        // The listener goes on before the clip plays, so its end event can't be missed; the
        // handover depends on that event alone.
        s->addEventListener(kShanOver, this, &GarnishPage::shanOver);
        s->gotoAndPlay(2);
    }
}

void GarnishPage::shanOver(rt::Event&) {
    if (rt::Node* s = getChildByName("shan")) s->removeEventListener(kShanOver, this, &GarnishPage::shanOver);
    sendSushiData();
}

rt::NodePtr makeGarnishPage() { return rt::make<GarnishPage>(); }

}  // namespace levels::first
