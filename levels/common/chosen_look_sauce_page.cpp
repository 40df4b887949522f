/*
 * Runs a one-frame page on which the player picks a sauce bottle, taps pieces to coat them and
 * confirms with OK. The clip definition lays out plate, pieces and tools; arrive() then parks OK,
 * wires the bottles and gives the pieces their looks. Piece taps are heard only after a first
 * bottle press, which sets num. No counter is kept: a piece is done when its own sauce layer is
 * visible. confirmed_ closes the choosing, and done_ lets the ending run once, when the sparkle
 * sends kShanOver.
 */
#include "levels/common/chosen_look_sauce_page.h"

#include "kit/sound_manager.h"
#include "levels/common/clips.h"
#include "levels/common/plate_parts.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/sauce_pages.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels::first {

namespace {

// Shared by the plate, the piece group and the tools, so that they move together when it changes.
constexpr double kPlateY = -300;

// The row layout, the names ss1 and up and the check for OK all take their count from here.
int piecesOf(SauceLevel l) { return l == SauceLevel::L04 ? 7 : 3; }

// The scale comes from the row for the same count, so pieces and plate fit each other. Only the
// level 05 clip is told which piece it is.
rt::NodePtr pieceOf(SauceLevel l, int k) {
    const double scale = plateRow(piecesOf(l)).scale;
    switch (l) {
        case SauceLevel::L03: return rt::make<LookPieceClip>(scale);
        case SauceLevel::L04: return rt::make<WrapperPieceClip>(scale);
        case SauceLevel::L05: return rt::make<levels::SushiPieceClip>(PieceKind::L05, k, scale);
    }
    return rt::make<LookPieceClip>(scale);
}

std::shared_ptr<const rt::ClipDef> pageDef(SauceLevel level) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(1);
    parts::addInputSurface(*d, 1);
    parts::stepCaption(*d, 1, texts::kSauce, 1, 1);
    const int n = piecesOf(level);
    const PlateRow row = plateRow(n);
    // Without a "pan" child in level 04, arrive() has only the group to slide in there.
    if (level != SauceLevel::L04)
        d->place("pan", [row] { return plate(row.plateW); }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    // The group stands at the same point as the pan, so the row's coordinates serve both.
    d->place("sushi", [level, n, row] {
        auto g = rt::make<rt::Container>();
        g->mouseEnabled = false;  // taps between the pieces reach the page, not the group
        // Level 04's slices lie on a plate of their own that slides in with them.
        if (level == SauceLevel::L04) drawSaucePlate(g->graphics, row);
        for (int k = 1; k <= n; ++k) {
            auto p = pieceOf(level, k);
            // piece() and clickHandler() find the pieces by this name; numbering starts at 1.
            p->name = "ss" + std::to_string(k);
            const rt::Point at = row.place(k);
            p->x = at.x;
            p->y = at.y;
            g->addChild(p);
        }
        return g;
    }, 1, 1, {1, 0, kPlateY, 1, 1, 0, 1});
    placeSauceTools(*d, kPlateY);
    return d;
}

}  // namespace

// Every name other than "04" and "05" gives level 03.
SauceLevel sauceLevel(const std::string& module) {
    if (module == "04") return SauceLevel::L04;
    if (module == "05") return SauceLevel::L05;
    return SauceLevel::L03;
}

ChosenLookSaucePage::ChosenLookSaucePage(SauceLevel level) : MakePage(pageDef(level)), level_(level) {
    addFrameScript(1, [this] { arrive(); });
}

int ChosenLookSaucePage::pieces() const { return piecesOf(level_); }
// This is the height before OK first comes in; continueHandler() sends it back to kOkParkYLow in
// every level.
double ChosenLookSaucePage::okParkY() const { return level_ == SauceLevel::L04 ? kOkParkY : kOkParkYLow; }

// Null if the group or the piece is absent or is no container, so callers test the result.
rt::Container* ChosenLookSaucePage::piece(int k) const {
    rt::Container* g = group();
    return g ? dynamic_cast<rt::Container*>(g->getChildByName("ss" + std::to_string(k))) : nullptr;
}

// Two different things are called "jiang": the page's own child is the cursor that follows the
// pointer, the child inside a piece is its sauce layer. Both start hidden.
void ChosenLookSaucePage::arrive() {
    stop();
    if (rt::Node* cursor = getChildByName("jiang")) cursor->visible = false;
    rt::Node* ok = getChildByName("okBtn");
    if (ok) ok->y = okParkY();
    if (rt::Container* ping = bottles()) {
        ping->addEventListener(rt::ev::MouseDown, this, &ChosenLookSaucePage::jiangHandler);
        for (int k = 1; k <= 3; ++k)
            if (rt::Node* b = ping->getChildByName("p" + std::to_string(k))) makeWholePressTarget(*b);
        showTapCue(*ping, &texts::kTapBottle);
    }
    if (level_ == SauceLevel::L04) {
        slideBack(group(), 100);
    } else {
        slideBack(getChildByName("pan"), 150);
        slideBack(group(), 150);
    }
    LevelRoot* root = levelRoot();
    for (int k = 1; k <= pieces(); ++k) {
        rt::Container* p = piece(k);
        if (!p) continue;
        if (rt::Node* j = p->getChildByName("jiang")) j->visible = false;
        if (level_ == SauceLevel::L04) continue;  // the wrapper piece shows piNum by itself
        // clickHandler() takes only targets whose parent is the group, so the piece as a whole has
        // to be what a tap hits.
        makeWholePressTarget(*p);
        // A piece shows the look of its own number unless piArr has an entry for it at k - 1. With
        // a list of two entries, piece 3 keeps look 3.
        long long look = k;
        if (root && root->piArr && static_cast<size_t>(k - 1) < root->piArr->size()) look = (*root->piArr)[k - 1];
        if (level_ == SauceLevel::L03) {
            if (auto* c = dynamic_cast<rt::Clip*>(p)) levels::showFrame(*c, look);
        } else if (auto* cai = dynamic_cast<rt::Clip*>(p->getChildByName("cai"))) {
            levels::showFrame(*cai, look);
        }
    }
    // OK listens from the start. Its parked height is what makes the player wait, as
    // continueHandler() does not ask checkOK().
    if (ok) {
        makeWholePressTarget(*ok);
        ok->addEventListener(rt::ev::Click, this, &ChosenLookSaucePage::continueHandler);
    }
}

void ChosenLookSaucePage::jiangHandler(rt::Event& e) {
    rt::Container* ping = bottles();
    rt::Node* target = e.target;
    if (confirmed_ || !ping || !target) return;
    auto k = pickSauceBottle(*ping, *target, dynamic_cast<rt::Clip*>(getChildByName("jiang")));
    if (!k) return;  // the group outside its bottles
    num = *k;
    // Moves are taken from the display root, so the cursor follows the pointer beyond the page's
    // own children too.
    displayRoot().addEventListener(rt::ev::MouseMove, this, &ChosenLookSaucePage::moveHandler);
    if (rt::Container* g = group()) g->addEventListener(rt::ev::Click, this, &ChosenLookSaucePage::clickHandler);
    cueNextPiece();
}

// Runs after each bottle pick and each coated piece, which leads the cue from the bottles to the
// pieces.
void ChosenLookSaucePage::cueNextPiece() {
    rt::Container* g = group();
    if (rt::Node* next = g ? firstUnsaucedPiece(*g, pieces()) : nullptr) showTapCue(*next, &texts::kTapPieces);
    else hideTapCue();
}

void ChosenLookSaucePage::moveHandler(rt::Event&) {
    // A parked level still hears the display root's moves: its cursor stays where it was.
    if (!parts::shownOnScreen(*this)) return;
    if (rt::Node* cursor = getChildByName("jiang")) {
        rt::Point p = pointer();
        cursor->x = p.x;
        cursor->y = p.y;
    }
}

// Coats the tapped piece with the current sauce. Bottle 2 on ss3 shows frame 2 of that piece's
// layer and writes 2 at index 2 of the list; a later tap with another bottle overwrites both.
void ChosenLookSaucePage::clickHandler(rt::Event& e) {
    rt::Container* g = group();
    rt::Node* target = e.target;
    // num is 0 before the first pick, and only direct children of the group count as pieces.
    if (confirmed_ || !g || !target || target->parent() != g || num < 1 || num > 3) return;
    auto k = itemNumber(target->name, "ss", pieces());
    if (!k) return;
    kit::SoundManager::GetInstance(*this).playEffectSound(1);
    if (auto* p = dynamic_cast<rt::Container*>(target))
        if (auto* layer = dynamic_cast<rt::Clip*>(p->getChildByName("jiang"))) {
            layer->gotoAndStop(clampFrame(*layer, num));
            layer->visible = true;
        }
    // The list is never lengthened here. A piece past its end keeps its visible coat and is only
    // logged.
    if (LevelRoot* root = levelRoot(); root && root->jiangNumArray) {
        auto& list = *root->jiangNumArray;
        if (static_cast<size_t>(*k - 1) < list.size()) list[static_cast<size_t>(*k - 1)] = static_cast<int>(num);
        else rt::debug("sauce page: piece ss" + std::to_string(*k) + " has no entry in the sauce list");
    }
    cueNextPiece();
    // Once all are coated this holds at every further tap, so re-saucing tweens OK to the height
    // it already has.
    if (checkOK()) {
        rt::TweenProps to;
        to.y = kOkShowY;
        tweenChild(getChildByName("okBtn"), to, rt::Ease::BackOut);
    }
}

// Whether a piece is sauced is read from its sauce layer, never from the list.
bool ChosenLookSaucePage::checkOK() const {
    for (int k = 1; k <= pieces(); ++k) {
        rt::Container* p = piece(k);
        rt::Node* layer = p ? p->getChildByName("jiang") : nullptr;
        // A missing piece or layer counts as unsauced and keeps OK away.
        if (!layer || !layer->visible) return false;
    }
    return true;
}

// Closes the choosing and starts the sparkle; the page ends later, in shanOver().
void ChosenLookSaucePage::continueHandler(rt::Event&) {
    if (done_) return;
    confirmed_ = true;
    kit::SoundManager::GetInstance(*this).playEffectSound(1);
    rt::Node* ok = getChildByName("okBtn");
    rt::TweenProps park;
    park.y = kOkParkYLow;
    tweenChild(ok, park, rt::Ease::BackOut);
    displayRoot().removeEventListener(rt::ev::MouseMove, this, &ChosenLookSaucePage::moveHandler);
    if (rt::Container* ping = bottles()) ping->removeEventListener(rt::ev::MouseDown, this, &ChosenLookSaucePage::jiangHandler);
    if (rt::Container* g = group()) g->removeEventListener(rt::ev::Click, this, &ChosenLookSaucePage::clickHandler);
    // Level 05's OK keeps listening: a second press clicks again and restarts the sparkle.
    if (ok && level_ != SauceLevel::L05) ok->removeEventListener(rt::ev::Click, this, &ChosenLookSaucePage::continueHandler);
    if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) {
        // Listening begins before playing, and play starts at frame 2 because the sparkle rests on
        // frame 1.
        s->addEventListener(kShanOver, this, &ChosenLookSaucePage::shanOver);
        s->gotoAndPlay(2);
    }
}

// done_ stops a repeated announcement from ending the page twice and makes later OK presses do
// nothing.
void ChosenLookSaucePage::shanOver(rt::Event&) {
    if (done_) return;
    done_ = true;
    if (rt::Node* s = getChildByName("shan")) s->removeEventListener(kShanOver, this, &ChosenLookSaucePage::shanOver);
    // This matters for level 05, whose OK is still listening; in the others the listener went at
    // the first press.
    if (rt::Node* ok = getChildByName("okBtn")) ok->removeEventListener(rt::ev::Click, this, &ChosenLookSaucePage::continueHandler);
    if (level_ == SauceLevel::L03) stepRoot();
    else sendSushiData();
}

rt::NodePtr makeChosenLookSaucePage(SauceLevel level) { return rt::make<ChosenLookSaucePage>(level); }

}  // namespace levels::first
