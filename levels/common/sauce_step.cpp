/*
 * Plays the sauce step on the children of a holder clip, found by name whenever they are needed.
 * startSauce() resets them and arms the bottle and OK listeners; a bottle pick then arms the
 * pointer and plate listeners, so a plate tap counts only with a sauce in hand. A tap sets the
 * piece's sauce layer first and writes the level's record after it, and the cues and checkOK()
 * read those layers back. The OK tap sets confirmed_, which shuts out further picks and taps, and
 * starts the sparkle; the sparkle's end sets done_ and leaves the step.
 */
#include "levels/common/sauce_step.h"

#include <string>

#include "levels/common/clips.h"
#include "levels/common/effects.h"
#include "levels/common/page_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// The keys of the step's listeners (the holder owns them), one per handler.
constexpr const char *kPick = "sauce.jiangHandler", *kMove = "sauce.moveHandler", *kTap = "sauce.clickHandler",
                     *kOk = "sauce.continueHandler", *kEnd = "sauce.shanOver";

// Where the hint hand points on OK (300 x 130), from its middle.
constexpr rt::Point kHandOnOk{75, -25};

// The child of `holder` that contains `node` (nullptr when `node` is not below it).
rt::Node* childBelow(rt::Container& holder, rt::Node* node) {
    while (node && node->parent() != &holder) node = node->parent();
    // When `node` is the holder itself the climb passes it and ends at the top, so a hit on the
    // bare group also gives nullptr.
    return node;
}

}  // namespace

// Stores the reference and a copy of the settings and looks nothing up, so the holder's children
// need not exist yet.
SauceStep::SauceStep(rt::Clip& holder, const SauceSettings& settings) : holder_(holder), settings_(settings) {}

// Gives nullptr both for a missing name and for a child that is no container; callers test for the
// two alike.
rt::Container* SauceStep::group(const char* name) const {
    return dynamic_cast<rt::Container*>(holder_.getChildByName(name));
}

// For OneRoll `k` plays no part: every number gives the roll itself.
rt::Container* SauceStep::piece(int k) const {
    rt::Container* p = plate();
    if (!p || settings_.form == SauceForm::OneRoll) return p;
    return dynamic_cast<rt::Container*>(p->getChildByName(settings_.piecePrefix + std::to_string(k)));
}

// For single pieces visibility is enough, because startSauce() hides the layers and clickHandler()
// sets the frame as it shows one. The roll's layer may be visible and still empty on frame 1, so
// there the frame decides: sauce 1 stands on frame 2.
bool SauceStep::sauced(const rt::Node* layer) const {
    if (!layer || !layer->visible) return false;
    if (settings_.form != SauceForm::OneRoll) return true;
    auto* clip = dynamic_cast<const rt::Clip*>(layer);
    return clip && clip->currentFrame() > 1;
}

// Goes by number, not by the order of taps: with pieces 1 and 3 sauced it gives piece 2. A piece
// without a layer is passed over here, while checkOK() counts it as not sauced.
rt::Container* SauceStep::nextUnsauced() const {
    for (int k = 1; k <= settings_.pieces; ++k) {
        rt::Container* p = piece(k);
        rt::Node* layer = p ? p->getChildByName("jiang") : nullptr;
        if (layer && !sauced(layer)) return p;
    }
    return nullptr;
}

void SauceStep::cueNextTap() {
    if (rt::Container* next = nextUnsauced()) {
        showCue(next, &texts::kTapPieces);
        return;
    }
    // Every piece has its sauce: the tap that is due is OK's, where it comes to rest.
    auto* page = dynamic_cast<MakePage*>(&holder_);
    rt::Node* ok = holder_.getChildByName("okBtn");
    if (!page || !ok) return;
    // The resting height is handed over because the button may still be parked or on its way, so
    // its own y would put the cue in the wrong place.
    page->cueOkDue(*ok, settings_.ok.showY, texts::kSaucedTapOk);
}

// A null target takes the cue away. A holder that is no MakePage has no tap cue, and the call does
// nothing.
void SauceStep::showCue(rt::Node* target, const kit::Words* caption) {
    auto* page = dynamic_cast<MakePage*>(&holder_);
    if (!page) return;
    if (target) page->showTapCue(*target, caption);
    else page->hideTapCue();
}

// Moves y alone, both for bringing OK in and for sending it off; x stays as placed, which
// handOnNextPiece() relies on.
void SauceStep::tweenOk(double y) {
    rt::Node* ok = holder_.getChildByName("okBtn");
    if (!ok) return;
    rt::TweenSpec t;
    t.seconds = settings_.ok.seconds;
    t.to.y = y;
    t.ease = rt::Ease::BackOut;
    t.owner = &holder_;
    rt::tweens().to(*ok, std::move(t));
}

// A null node is ignored, so callers can pass a lookup's result straight in. The lambda holds
// `this`, which is why the listener is registered under the holder as owner.
void SauceStep::listen(rt::Node* node, const char* type, const char* key, void (SauceStep::*handler)(rt::Event&)) {
    if (node) node->addListener(type, &holder_, key, [this, handler](rt::Event& e) { (this->*handler)(e); });
}

// Type, owner and key must be the ones given to listen().
void SauceStep::unlisten(rt::Node* node, const char* type, const char* key) {
    if (node) node->removeListener(type, &holder_, key);
}

void SauceStep::sauceClick() { playEffect(holder_, kEffectClick); }

// ---------------------------------------------------------------- the step

void SauceStep::startSauce() {
    // Clears the end state of an earlier run, so that a step shown again answers to picks and
    // taps.
    confirmed_ = done_ = false;
    holder_.stop();
    if (rt::Node* cursor = holder_.getChildByName("jiang")) cursor->visible = false;
    rt::Node* ok = holder_.getChildByName("okBtn");
    if (ok) ok->y = settings_.ok.parkY;
    if (rt::Container* ping = group("ping")) {
        switch (settings_.pick) {
            case SaucePick::Click: listen(ping, rt::ev::Click, kPick, &SauceStep::jiangHandler); break;
            case SaucePick::Press: listen(ping, rt::ev::MouseDown, kPick, &SauceStep::jiangHandler); break;
            // Two event types share one key here; continueHandler() therefore removes the key for
            // every type a pick can use.
            case SaucePick::MoveOrPress:
                listen(ping, rt::ev::MouseMove, kPick, &SauceStep::jiangHandler);
                listen(ping, rt::ev::MouseDown, kPick, &SauceStep::jiangHandler);
                break;
        }
        for (int k = 1; k <= kit::kSauceLooks; ++k)
            if (rt::Node* b = ping->getChildByName("p" + std::to_string(k))) makeWholePressTarget(*b);
        if (settings_.cue == SauceCue::TapCue) showCue(ping, &texts::kTapBottle);
    }
    if (settings_.cue != SauceCue::TapCue)
        if (rt::Node* h = holder_.getChildByName("hand2")) h->visible = false;
    for (const char* name : {"pan", settings_.plate, "hua"}) {
        rt::Node* node = holder_.getChildByName(name);
        if (!node) continue;
        // The x found here becomes the end of the slide, so the child must stand at its place when
        // the step starts. With x 40 and slideBy 100 it jumps to 140 and glides back to 40.
        const double placed = node->x;
        node->x = placed + settings_.slideBy;
        rt::TweenSpec t;
        t.seconds = 1;
        t.to.x = placed;
        t.ease = rt::Ease::QuadOut;
        t.owner = &holder_;
        rt::tweens().to(*node, std::move(t));
    }
    if (settings_.form == SauceForm::EachPiece) {
        const Record record = sauceRecord();
        for (int k = 1; k <= settings_.pieces; ++k) {
            rt::Container* p = piece(k);
            if (!p) continue;
            if (rt::Node* j = p->getChildByName("jiang")) j->visible = false;
            makeWholePressTarget(*p);
            if (settings_.looks == PieceLooks::None) continue;
            // Look 1 stands in when the list is missing or too short: with the list {2, 3}, piece
            // 2 shows look 3 and piece 3 shows look 1.
            long long look = 1;
            if (record.looks && *record.looks && static_cast<size_t>(k - 1) < (*record.looks)->size())
                look = (**record.looks)[static_cast<size_t>(k - 1)];
            if (settings_.looks == PieceLooks::PieceFrame) {
                if (auto* c = dynamic_cast<rt::Clip*>(p)) showFrame(*c, look);
            } else if (auto* cai = dynamic_cast<rt::Clip*>(p->getChildByName("cai"))) {
                showFrame(*cai, look);
            }
        }
    }
    if (ok) {
        makeWholePressTarget(*ok);
        // OK listens from the start and its handler does not ask checkOK(); the parked place holds
        // it back, so parkY must be out of the player's reach.
        listen(ok, rt::ev::Click, kOk, &SauceStep::continueHandler);
    }
}

void SauceStep::jiangHandler(rt::Event& e) {
    rt::Container* ping = group("ping");
    if (confirmed_ || !ping) return;
    // The event may come from something deep inside a bottle, so the climb finds the child of
    // `ping` first and its name gives the number.
    rt::Node* bottle = childBelow(*ping, e.target);
    auto k = bottle ? itemNumber(bottle->name, "p", kit::kSauceLooks) : std::nullopt;
    if (!k) return;  // the group outside its bottles, or nothing of it
    num = static_cast<unsigned>(*k);
    // All bottles come back before the new one hides, so changing from p1 to p3 shows p1 again
    // without remembering the last pick.
    for (int i = 1; i <= kit::kSauceLooks; ++i)
        if (rt::Node* b = ping->getChildByName("p" + std::to_string(i))) b->visible = true;
    bottle->visible = false;  // the cursor stands for it now
    if (auto* cursor = dynamic_cast<rt::Clip*>(holder_.getChildByName("jiang"))) {
        cursor->visible = true;
        cursor->gotoAndStop(clampFrame(*cursor, num));
        if (settings_.cursorToPointer) {
            // The pointer's position is global while the cursor lies in the holder, hence the
            // conversion.
            const rt::Point p = holder_.globalToLocal(rt::runtime().pointer().position());
            cursor->x = p.x;
            cursor->y = p.y;
        }
    }
    listen(&displayRoot(), rt::ev::MouseMove, kMove, &SauceStep::moveHandler);
    listen(plate(), rt::ev::Click, kTap, &SauceStep::clickHandler);
    if (settings_.cue == SauceCue::TapCue) {
        cueNextTap();
        return;
    }
    if (rt::Node* h = holder_.getChildByName("hand1")) h->visible = false;
    if (settings_.cue == SauceCue::HandOnNextPiece) {
        handOnNextPiece();
        return;
    }
    if (rt::Node* hand = holder_.getChildByName("hand2")) hand->visible = true;
}

void SauceStep::handOnNextPiece() {
    rt::Node* hand = holder_.getChildByName("hand2");
    if (!hand) return;
    if (rt::Node* at = nextUnsauced()) {
        // The bounds are taken in the holder's coordinates, where the hand lies too; x 100 and
        // width 60 put it at 130.
        const rt::Rect b = at->getBounds(&holder_);
        hand->x = b.x + b.width / 2;
        hand->y = b.y + b.height / 2;
        hand->visible = true;
        return;
    }
    // Every piece has its sauce: the hand goes to OK, where it comes to rest, pointing at the
    // button's upper right, so that the hand leaves its word in view and stays clear of a
    // caption just below it.
    rt::Node* ok = holder_.getChildByName("okBtn");
    hand->visible = ok != nullptr;
    if (!ok) return;
    hand->x = ok->x + kHandOnOk.x;
    // Uses showY rather than the button's current y, since the button may still be moving.
    hand->y = settings_.ok.showY + kHandOnOk.y;
}

void SauceStep::moveHandler(rt::Event&) {
    // A parked level still hears the display root's moves: its cursor stays where it was.
    if (!parts::shownOnScreen(holder_)) return;
    if (rt::Node* cursor = holder_.getChildByName("jiang")) {
        const rt::Point p = holder_.globalToLocal(rt::runtime().pointer().position());
        cursor->x = p.x;
        cursor->y = p.y;
    }
}

void SauceStep::clickHandler(rt::Event& e) {
    rt::Container* p = plate();
    // Without a valid sauce number there is no frame to show and nothing to record, so the tap is
    // dropped before it clicks.
    if (confirmed_ || !p || num < 1 || num > static_cast<unsigned>(kit::kSauceLooks)) return;
    rt::Container* target = p;
    int k = 1;
    if (settings_.form == SauceForm::EachPiece) {
        rt::Node* below = childBelow(*p, e.target);
        auto n = below ? itemNumber(below->name, settings_.piecePrefix, settings_.pieces) : std::nullopt;
        target = dynamic_cast<rt::Container*>(below);
        if (!n || !target) return;  // between the pieces, or on something else of the plate
        k = *n;
    }
    sauceClick();
    if (auto* layer = dynamic_cast<rt::Clip*>(target->getChildByName("jiang"))) {
        // Sauce 2 is frame 3 on the roll, whose frame 1 is empty, and frame 2 on a single piece.
        layer->gotoAndStop(clampFrame(*layer, settings_.form == SauceForm::OneRoll ? num + 1 : num));
        layer->visible = true;
    }
    const Record record = sauceRecord();
    if (settings_.form == SauceForm::OneRoll) {
        if (record.oneSauce) *record.oneSauce = num;
    } else if (record.sauces && *record.sauces) {
        auto& list = **record.sauces;
        if (static_cast<size_t>(k - 1) < list.size()) list[static_cast<size_t>(k - 1)] = static_cast<int>(num);
        else
            rt::debug(std::string("sauce step: piece ") + settings_.piecePrefix + std::to_string(k) +
                      " has no entry in the sauce list");
    }
    // Asked after the layer is set, since checkOK() reads the layers; the other way round the last
    // piece would not count until one more tap.
    const bool all = checkOK();
    if (all) tweenOk(settings_.ok.showY);
    everyPieceSauced(all);
    if (settings_.cue == SauceCue::TapCue) cueNextTap();
    else if (settings_.cue == SauceCue::HandOnNextPiece) handOnNextPiece();
    else if (rt::Node* h = holder_.getChildByName("hand2")) h->visible = false;
}

// Whether a piece is sauced is read from its sauce layer, never from the list.
bool SauceStep::checkOK() const {
    for (int k = 1; k <= settings_.pieces; ++k) {
        rt::Container* p = piece(k);
        if (!p || !sauced(p->getChildByName("jiang"))) return false;
    }
    return true;
}

void SauceStep::continueHandler(rt::Event&) {
    if (done_) return;
    confirmed_ = true;
    if (settings_.cue == SauceCue::TapCue) showCue(nullptr, nullptr);
    if (settings_.ok.sound) sauceClick();
    tweenOk(settings_.ok.returnY);
    if (!settings_.ok.keepListener) unlisten(holder_.getChildByName("okBtn"), rt::ev::Click, kOk);
    unlisten(&displayRoot(), rt::ev::MouseMove, kMove);
    if (rt::Node* ping = holder_.getChildByName("ping"))
        for (const char* type : {rt::ev::Click, rt::ev::MouseMove, rt::ev::MouseDown}) unlisten(ping, type, kPick);
    unlisten(plate(), rt::ev::Click, kTap);
    // The cursor is not hidden: it stays where the pointer last moved it.
    if (auto* s = dynamic_cast<rt::Clip*>(holder_.getChildByName("shan"))) {
        // The listener goes on before the sparkle plays, so that its end finds a hearer.
        listen(s, kShanOver, kEnd, &SauceStep::shanOver);
        s->gotoAndPlay(2);
    }
}

void SauceStep::shanOver(rt::Event&) {
    if (done_) return;
    // Set before anything else, so that a second end event or a late OK press cannot leave the
    // step twice.
    done_ = true;
    unlisten(holder_.getChildByName("shan"), kShanOver, kEnd);
    // Needed where keepListener left OK listening after its tap.
    unlisten(holder_.getChildByName("okBtn"), rt::ev::Click, kOk);
    if (settings_.end == SauceEnd::NextFrame) {
        // On a page the root has to move on, so the page passes the step up; any other holder
        // moves its own timeline.
        if (auto* page = dynamic_cast<MakePage*>(&holder_)) page->stepRoot();
        else holder_.nextFrame();
    } else {
        sauceHandOver();
    }
}

}  // namespace levels
