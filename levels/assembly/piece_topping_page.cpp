/*
 * Builds the page's three-frame timeline and runs the gesture that lays toppings on the pieces.
 * Frames 1 and 2 slide the holder and the strip in, and frame 3 arms the strip and the OK button.
 * A press goes through tool1Down, tool1Move and tool1Up, which share currentCai and pulled_. A
 * piece's state lives in its cai layer: visible means topped, and its current frame is the
 * topping's number. completeNum, the cues and the list written by okHandler rest on that layer.
 */
#include "levels/assembly/piece_topping_page.h"

#include <map>
#include <string>

#include "kit/gesture_cue.h"
#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_clips.h"
#include "kit/sushi_drawing.h"
#include "kit/sushi_form.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr double kHolderY = -330;
constexpr double kPieceGap = 230;
constexpr double kPieceScale = 1.55;  // the pieces of the block, about 200 wide
constexpr double kStripY = 580;
constexpr double kIconGap = 330;
constexpr double kStripStartX = 1000;
// The scroll cue's stroke along the strip (page x, from the right towards the left), along
// the cards' top edge, its hand clear of the stage's right edge.
constexpr rt::Point kScrollCueFrom{380, 0}, kScrollCueTo{80, 0};
constexpr double kScrollCueY = kStripY - 95;
constexpr double kPullFromHigh = 0.35;  // the pull cue starts on the icon's picture

// Piece k of the n of the pressed block (kit::SushiDrawing's `type`), with its topping layer
// `cai` where the topping lies on it and its sauce layer `jiang`.
rt::NodePtr piece(unsigned type, int k, int n) {
    auto c = rt::make<rt::Container>();
    c->name = "ss" + std::to_string(k);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    // The row is centred on the holder's origin: with n = 4 the pieces stand at -345, -115, 115
    // and 345. k counts from 1.
    c->x = -(n - 1) * kPieceGap / 2 + (k - 1) * kPieceGap;
    c->addChild(kit::SushiClips::art([type](kit::ArtPen& p) {
        kit::ArtPen at = p.at(0, 0, kPieceScale);
        kit::SushiDrawing::piece(at, type, 1, 1);
    }));
    auto cai = rt::make<kit::StillClip>(pieceToppingLayerDef(type));
    cai->name = "cai";
    cai->mouseEnabled = false;
    const rt::Point top = kit::SushiClips::toppingPlace(type, kPieceScale);
    cai->x = top.x;
    cai->y = top.y;
    c->addChild(cai);
    auto jiang = rt::make<kit::StillClip>(kit::SushiClips::sauceLayerDef(type, kPieceScale));
    jiang->name = "jiang";
    jiang->mouseEnabled = false;
    c->addChild(jiang);
    return c;
}

// The count comes from the same record as the page's pieces_, so the names ss1 to ssN made here
// are the ones pieceLayer looks up.
rt::NodePtr holder(unsigned type) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    art::shadow(c->graphics, 10, 30, 1000, 260);
    art::dish(c->graphics, 1000, 260);
    const int n = kit::sushiForm(type).pieces;
    for (int k = 1; k <= n; ++k) c->addChild(piece(type, k, n));
    return c;
}

rt::NodePtr icon(int topping) {
    auto c = rt::make<rt::Container>();
    c->name = "c" + std::to_string(topping);
    // Card centres fall at 165, 495, 825 and so on; with cards 280 wide that leaves gaps of 50,
    // and the first card starts 25 from the strip's origin.
    c->x = kIconGap / 2 + (topping - 1) * kIconGap;
    art::card(c->graphics, 280, 190);
    c->addChild(parts::deco([topping](rt::Graphics& g) { kit::drawTopping(g, topping, 170, 80, 0, -18); }));
    c->addChild(art::nameTag(kit::Language::name(kit::toppingLook(topping)), 62));
    return c;
}

// The strip holder: its own board takes presses over the visible width; the strip `icons`
// runs on far to the right.
rt::NodePtr stripHolder() {
    auto c = rt::make<rt::Container>();
    art::shelf(c->graphics, {0, -120, kit::kDesignWidth, 240});
    auto icons = rt::make<rt::Container>();
    icons->name = "icons";
    for (int t = 1; t <= kPieceToppings; ++t) icons->addChild(icon(t));
    c->addChild(icons);
    return c;
}

rt::NodePtr toppingCursor(unsigned type) {
    auto c = rt::make<kit::StillClip>(pieceToppingLayerDef(type));
    makeCursor(*c);
    return c;
}

// One definition per sushi type, built on the first request and kept in the static map; later
// pages of that type share it, so nothing belonging to a single page may be captured here.
std::shared_ptr<const rt::ClipDef> pageDef(unsigned type) {
    static std::map<unsigned, std::shared_ptr<const rt::ClipDef>> cache;
    auto& shared = cache[type];
    if (!shared)
        shared = [type] {
            constexpr int N = PieceToppingPage::kFrames;
            auto def = std::make_shared<rt::ClipDef>();
            def->frames(N);
            parts::stepCaption(*def, 1, texts::kPieceTopping, 1, N);
            def->place("shousi", [type] { return holder(type); }, 1, N,
                       {1, PieceToppingPage::kHolderStartX, kHolderY, 1, 1, 0, 1});
            def->place("tool1", [] { return stripHolder(); }, 1, N, {1, kStripStartX, kStripY, 1, 1, 0, 1});
            // Aimed from the strip up to the next piece without a topping when the strip opens.
            def->place("tip_drag", [] { return parts::dragHint(); }, 1, N, {1, 0, 380, 1, 1, 0, 1}).hidden();
            // Along the strip, the way more toppings lie.
            def->place("instanceScrollCue", [] { return parts::swipeHint(kScrollCueFrom, kScrollCueTo); }, 1, N,
                       {1, 0, kScrollCueY, 1, 1, 0, 1})
                .hidden();
            def->place("okBtn", [] { return parts::okButton(); }, 1, N, {1, 0, kOkParkY, 1, 1, 0, 1});
            def->place("cai_mouse", [type] { return toppingCursor(type); }, 1, N, {1, kCursorParkX, 0, 1, 1, 0, 1});
            def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, N, {1, 0, kHolderY, 1, 1, 0, 1});
            return std::shared_ptr<const rt::ClipDef>(def);
        }();
    return shared;
}

}  // namespace

std::shared_ptr<const rt::ClipDef> pieceToppingLayerDef(unsigned type) {
    return kit::SushiClips::toppingLayerDef(type, kPieceScale, kPieceToppings);
}

PieceToppingPage::PieceToppingPage(unsigned type)
    : MakePage(pageDef(type)), type_(type), pieces_(kit::sushiForm(type).pieces) {
    addFrameScript(1, [this] {
        stop();
        if (rt::Node* b = at("okBtn")) {
            ok_.attach(*this, *b, OkSpec{kOkParkY, kOkParkY, 1.0, false, false});
            ok_.park();
        }
        for (int k = 1; k <= pieces_; ++k) {
            if (rt::Clip* c = pieceLayer(k, "cai")) c->visible = false;
            if (rt::Clip* j = pieceLayer(k, "jiang")) j->visible = false;
        }
        if (rt::Node* h = at("shousi")) {
            h->x = kHolderStartX;
            wpMoveFun1(*h, kHolderX);
        }
    });
    addFrameScript(2, [this] {
        if (rt::Node* t = at("tool1")) wpMoveFun1(*t, kStripInX);
    });
    addFrameScript(3, [this] {
        completeNum = 0;
        stripSeenToEnd_ = false;
        auto* holder = dynamic_cast<rt::Container*>(at("tool1"));
        auto* icons = holder ? dynamic_cast<rt::Container*>(holder->getChildByName("icons")) : nullptr;
        if (icons) {
            strip_.attach(*this, *holder, *icons, kStripBound);
            strip_.arm({[this](rt::Node* p) { tool1Down(p); }, [this](rt::Event& e) { tool1Move(e); },
                        [this](rt::Node* p, bool scrolled) { tool1Up(p, scrolled); }});
        }
        ok_.arm([this] { okHandler(); });
        cueNextPiece();
    });
}

void PieceToppingPage::cueNextPiece() {
    rt::Node* hint = at("tip_drag");
    rt::Node* scroll = at("instanceScrollCue");
    auto* holder = dynamic_cast<rt::Container*>(at("tool1"));
    auto* icons = holder ? dynamic_cast<rt::Container*>(holder->getChildByName("icons")) : nullptr;
    rt::Clip* next = nullptr;
    for (int k = 1; k <= pieces_ && !next; ++k)
        if (rt::Clip* layer = pieceLayer(k, "cai"); layer && !layer->visible) next = layer;
    // One unit of slack: -1679 already counts as the end. The flag stays set when the strip is
    // scrolled back, so the scroll cue does not return.
    if (icons && icons->x <= kStripBound + 1) stripSeenToEnd_ = true;
    // One cue at a time: the pull onto the next piece without a topping; once half the pieces
    // have one, the scroll the way more toppings lie, until the strip has been to its end.
    const bool scrollDue = next && icons && !stripSeenToEnd_ && 2 * completeNum >= static_cast<unsigned>(pieces_);
    // Doubling the count avoids a rounded half: with 5 pieces, 2 toppings give 4, which is too
    // few, and 3 give 6, which is enough. If the page has no scroll cue, the pull hint takes its
    // turn instead.
    if (scrollDue && scroll) {
        hideHint(hint);
        if (auto* glide = dynamic_cast<kit::GestureCue*>(scroll)) glide->aim(kScrollCueFrom, kScrollCueTo);
        showHint(scroll, 1);
        return;
    }
    hideHint(scroll);
    if (!hint || !icons || !next) {
        hideHint(hint);
        return;
    }
    rt::Node* from = strip_.iconInView();
    aimHint(hint, from ? middleInView(*from, kPullFromHigh) : middleInView(*icons, 0.25),
            globalToLocal(next->getBounds(nullptr).center()));
    showHint(hint, 1);
}

// k counts from 1. The result is null as soon as one name on the path shousi, ssK, layer is not
// found, and the callers check for that.
rt::Clip* PieceToppingPage::pieceLayer(int k, const char* layer) const {
    auto* holder = dynamic_cast<rt::Container*>(at("shousi"));
    auto* p = holder ? dynamic_cast<rt::Container*>(holder->getChildByName("ss" + std::to_string(k))) : nullptr;
    return p ? dynamic_cast<rt::Clip*>(p->getChildByName(layer)) : nullptr;
}

// The target is held weakly, so an icon that goes away during the press reads as no icon at
// release. pulled_ starts at 0 so that a plain press or a scroll cannot lay down a topping.
void PieceToppingPage::tool1Down(rt::Node* pressed) {
    currentCai = pressed ? pressed->ptr() : nullptr;
    pulled_ = 0;
}

void PieceToppingPage::tool1Move(rt::Event&) {
    auto pressed = currentCai.lock();
    if (!pullTest(pointer().y, kPullLine, pressed.get(), "c")) return;
    // The topping number is read from the icon's name, c3 giving 3; a name without a valid number
    // leaves the strip gesture as it is.
    auto n = itemNumber(pressed->name, "c", kPieceToppings);
    auto* cursor = dynamic_cast<rt::Clip*>(at("cai_mouse"));
    if (!n || !cursor) return;
    strip_.stopScrolling();
    pulled_ = *n;
    cursor->gotoAndStop(clampFrame(*cursor, *n));
    followPointer(*cursor);
    hideHint(at("tip_drag"));
}

void PieceToppingPage::tool1Up(rt::Node*, bool) {
    auto* cursor = dynamic_cast<rt::Clip*>(at("cai_mouse"));
    if (!cursor) return;
    // Whatever the gesture did, the cues show what is still to do once it is over.
    struct Recue {
        // Runs on each return below, after the cursor is parked and the layers are changed. The
        // disposed check keeps it off a page torn down meanwhile.
        PieceToppingPage* page;
        ~Recue() {
            if (!page->disposed()) page->cueNextPiece();
        }
    } recue{this};
    cursor->stopDrag();
    // Taken and reset before the early returns, so a topping cannot be carried into the next
    // press.
    const int topping = pulled_;
    pulled_ = 0;
    auto pressed = currentCai.lock();
    const bool icon = pressed && itemNumber(pressed->name, "c", kPieceToppings).has_value();
    // The first piece in order that the cursor touches takes the topping, even if the cursor
    // overlaps a second one. The test needs the cursor where it was dropped, hence the parking
    // after it.
    for (int k = 1; k <= pieces_; ++k) {
        rt::Clip* layer = pieceLayer(k, "cai");
        if (!layer || !overlapTest(*cursor, *layer)) continue;
        cursor->x = kCursorParkX;
        if (!icon || topping <= 0) return;
        // Replacing a topping is not counted again: with 4 pieces, laying two toppings on piece 2
        // in turn raises completeNum by 1. OK is therefore shown once, when the count reaches 4.
        const bool first = !layer->visible;
        levels::showFrame(*layer, topping);
        layer->visible = true;
        if (first && ++completeNum == static_cast<unsigned>(pieces_)) ok_.showAsDue(texts::kAllToppedTapOk);
        return;
    }
    cursor->x = kCursorParkX;
}

void PieceToppingPage::okHandler() {
    if (LevelRoot* root = levelRoot()) {
        if (!root->piArr) root->piArr = game::makeList();
        // A shorter list is only lengthened, its new entries starting as 1; entries beyond pieces_
        // are left alone. The loop below may then write index pieces_ - 1.
        if (root->piArr->size() < static_cast<size_t>(pieces_)) {
            rt::debug("piece topping: the look list holds " + std::to_string(root->piArr->size()) +
                      " entries; it is made " + std::to_string(pieces_) + " long");
            root->piArr->resize(pieces_, 1);
        }
        for (int k = 1; k <= pieces_; ++k) {
            // Piece k goes to index k - 1. A missing layer counts as topping 1.
            rt::Clip* layer = pieceLayer(k, "cai");
            (*root->piArr)[static_cast<size_t>(k - 1)] = layer ? layer->currentFrame() : 1;
        }
    } else {
        rt::debug("piece topping: no level root to write the toppings to");
    }
    // Both inputs are closed before the sparkle starts, so no drop can change a topping after the
    // list is written and OK cannot step the level root twice.
    strip_.disarm();
    ok_.disarm();
    hideHint(at("tip_drag"));
    hideHint(at("instanceScrollCue"));
    playSparkleThen(2, [this] { stepRoot(); });
}

rt::NodePtr makePieceToppingPage(unsigned type) { return rt::make<PieceToppingPage>(type); }

}  // namespace levels
