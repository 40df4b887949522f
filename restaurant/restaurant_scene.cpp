/*
 * Runs the counter as a cycle driven by taps, tween ends and one timer. initSelf() opens a turn
 * from the root's data: a start turn walks a customer in and pops up the order bubble, whose tap
 * opens the menu card, while a serving turn fills the tray with pieces to drag to the customer.
 * After the last piece finishPlate() brings out the coins and reports the next type to the root;
 * once both coins are tapped, the customer leaves and another walks in. The steps share
 * shousiCount, canEat, coinNum and shousiTypeNext, so initSelf() must come before them in each
 * turn.
 */
#include "restaurant/restaurant_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/sauce_table.h"
#include "restaurant/art.h"
#include "restaurant/coin_clip.h"
#include "restaurant/coin_pair_clip.h"
#include "restaurant/cue_art.h"
#include "restaurant/customer_art.h"
#include "restaurant/customer_clip.h"
#include "restaurant/menu_panel.h"
#include "restaurant/order_bubble.h"
#include "restaurant/recommend_holder.h"
#include "restaurant/restaurant_root.h"
#include "restaurant/restaurant_sounds.h"
#include "restaurant/shop_art.h"
#include "restaurant/sushi_piece.h"
#include "restaurant/texts.h"
#include "restaurant/tray_clip.h"
#include "runtime/module.h"
#include "runtime/runtime.h"
#include "shared/sushi_types.h"

namespace game::eat {

namespace {

// A hint that shows but never takes a press: presses go to what lies beneath it.
void makeTransparent(rt::Node& n) {
    n.mouseEnabled = false;
    if (auto* c = dynamic_cast<rt::Container*>(&n)) c->mouseChildren = false;
}

// Turns entry i of the look list, counted from 0, into a frame from 1 to looks. With looks at 3,
// an entry of 5 is logged and becomes 1, so the caller can pass the result straight to
// gotoAndStop().
unsigned pieceLook(const game::IntList& pi, size_t i, int looks) {
    if (!pi || i >= pi->size()) return 1;  // a missing look is look 1
    int v = (*pi)[i];
    if (v < 1 || v > looks) {
        rt::debug("restaurant: piece " + std::to_string(i + 1) + " has look " + std::to_string(v) + ", showing look 1");
        return 1;
    }
    return static_cast<unsigned>(v);
}

}  // namespace

RestaurantScene::RestaurantScene() {
    stop();
    addFrameScript(1, [this] { stop(); });
}

std::shared_ptr<RestaurantScene> RestaurantScene::create() {
    auto v = rt::make<RestaurantScene>();
    // The children must exist before setUp(), which finds the menu and its button by name.
    v->build();
    v->setUp();
    return v;
}

// The order of adding sets the stacking: the counter edge comes after the customer and so covers
// the lower body, and the menu comes last to lie over the rest. The names given here are the keys
// by which part() and the accessors find the children, so a name changed here has to change there
// too.
void RestaurantScene::build() {
    addChild(makeShopRoom());

    auto role = rt::make<CustomerClip>();
    role->name = "role";
    role->x = kRoleLeftPhone;  // no customer until the first turn
    role->y = kCounterTop;
    addChild(role);
    addChild(makeCounterEdge());

    auto tray = rt::make<TrayClip>();
    tray->name = "sushiColl";
    tray->y = kTrayY;
    tray->visible = false;
    addChild(tray);

    auto coins = rt::make<CoinPairClip>();
    coins->name = "coins";
    coins->x = 10;
    coins->y = kCoinsY;
    addChild(coins);

    auto bubble = rt::make<OrderBubble>();
    bubble->name = "order_mc";
    bubble->x = kBubbleX;
    bubble->y = kBubbleY;
    bubble->scaleX = bubble->scaleY = 0;
    addChild(bubble);

    // The cues: the tap on the bubble, the drag from the next piece up to the customer (aimed
    // each time it shows; its words under the plate), the tap on a coin.
    auto hand = makeTapCue("handView", kit::Language::text(texts::kTapHint), kBubbleCueWordsAt, true);
    hand->x = kBubbleCueAt.x;
    hand->y = kBubbleCueAt.y;
    hand->visible = false;
    addChild(hand);

    auto drag = rt::make<rt::Container>();
    drag->name = "tip_drag";
    drag->addChild(makeDragCue(kDragCueName, {0, kTrayY}, {kRoleCenter, kDragToY},
                               kit::Language::text(texts::kDragHint), {10, kTrayY + 186}));
    makeTransparent(*drag);
    drag->visible = false;
    addChild(drag);

    auto coinCue = makeTapCue(kCoinCueName, kit::Language::text(texts::kTapHint));
    coinCue->visible = false;
    addChild(coinCue);

    auto re = rt::make<RecommendHolder>();
    re->name = "re";
    re->x = 420;
    re->y = 1800;
    addChild(re);

    addChild(makeButton("menuBtn", kit::Language::text(texts::kMenu), -400, 170, 200, 120, 0xFFCC80));
    addChild(makeButton("moreBtn", kit::Language::text(texts::kMore), 400, 170, 200, 120, 0xB3E5FC));

    auto menu = rt::make<MenuPanel>();
    menu->name = "menu";
    menu->y = kMenuDesignY;
    menu->visible = false;
    addChild(menu);
}

void RestaurantScene::setUp() {
    roleCenter = kRoleCenter;
    // The positions are fixed here, when the module is made; nothing has told the module
    // that it runs on a pad by then.
    auto* r = restaurantRoot();
    bool pad = r && r->isIpad;
    roleLeft = pad ? kRoleLeftPad : kRoleLeftPhone;
    roleRight = pad ? kRoleRightPad : kRoleRightPhone;
    shousiTypeNext = 0;
    if (auto* m = menu()) {
        menuInitY = m->y;
        // Hidden, the panel waits above its design place, so that every opening ends there.
        m->y = menuInitY - MenuPanel::kSlide;
    }
    if (auto* b = part("menuBtn")) b->addEventListener(rt::ev::Click, this, &RestaurantScene::menuHandler);
    // The cues follow what answers: checked every frame, since the menu closes by itself.
    if (rt::Runtime::exists())
        rt::clock().addTick(this, [this] {
            updateCues();
            stepWalk();
        });
}

// Tells a walk from a rest by comparing x with its value at the last call, so no separate walking
// flag has to be kept. The lift follows the place, not the time: at x = -60 the sine is -1 and the
// parts rise by 14, and at x = -120 they are down again.
void RestaurantScene::stepWalk() {
    // A walking customer bobs with each step; one at rest stands still.
    auto* customer = role();
    if (!customer) return;
    const bool moving = customer->x != lastRoleX_;
    lastRoleX_ = customer->x;
    const double lift = moving ? -kStepBob * std::abs(std::sin(customer->x / kStepLength * 3.14159265358979323846)) : 0;
    // The height is set afresh from each part's rest height, kHeadY for the head and 0 for the
    // body, so lifts do not add up from frame to frame.
    for (const char* n : {"body", "mc"})
        if (auto* part = customer->getChildByName(n)) part->y = (std::string(n) == "mc" ? kHeadY : 0) + lift;
}

// ---------------------------------------------------------------- cues

bool RestaurantScene::bubbleAnswers() const {
    // The listener goes as soon as the order is taken, and alpha drops while orderGo() fades the
    // bubble, so either one ends the hint. The limits of 0.99 leave room for a tween that ends a
    // shade off 1.
    auto* bubble = orderMc();
    return bubble && orderPopped_ && bubble->hasEventListener(rt::ev::Click) && bubble->alpha > 0.99 &&
           bubble->scaleX > 0.99;
}

// Goes by the Click listener that finishPlate() adds and coinHandler() removes, so a tapped coin
// drops out at once even while its collect animation is still visible. coin1 is preferred over
// coin2.
rt::Clip* RestaurantScene::coinToTap() const {
    auto* c = coins();
    if (!c || !c->visible) return nullptr;
    for (const char* n : {"coin1", "coin2"})
        if (auto* coin = c->child<rt::Clip>(n); coin && coin->visible && coin->hasEventListener(rt::ev::Click))
            return coin;
    return nullptr;
}

void RestaurantScene::updateCues() {
    // The open menu covers the bubble and the coins and much of the counter: nothing beneath
    // it answers there, so no cue shows while it is open.
    auto* m = menu();
    const bool menuOpen = m && m->visible;
    if (auto* hand = part("handView")) hand->visible = !menuOpen && bubbleAnswers();
    if (auto* tip = part("tip_drag")) {
        const bool show = !menuOpen && dragCueDue_;
        // The old visibility is passed before it is overwritten below, so aimDragCue() learns that
        // the cue is just coming up and must be aimed afresh.
        if (show) aimDragCue(!tip->visible);
        else aimedPiece_.reset();
        tip->visible = show;
    }
    if (auto* cue = part(kCoinCueName)) {
        rt::Clip* coin = menuOpen ? nullptr : coinToTap();
        cue->visible = coin != nullptr;
        if (coin) {
            // The cue is a child of the scene but the coin sits inside the coins clip, so both
            // offsets are added.
            cue->x = coins()->x + coin->x + 24;
            cue->y = coins()->y + coin->y + 34;
        }
    }
}

// Walks ss1, ss2 and so on until a name is missing, so the numbering must have no gaps. Pieces
// already eaten have lost their MouseDown listener and surplus ones are hidden, which leaves the
// first piece that can still be dragged, or null.
SushiPiece* RestaurantScene::nextPiece() const {
    auto* tray = sushiColl();
    auto* layer = tray ? tray->child<rt::Container>("sushi") : nullptr;
    if (!layer) return nullptr;
    for (int i = 1;; ++i) {
        auto* p = layer->child<SushiPiece>("ss" + std::to_string(i));
        if (!p) return nullptr;
        if (p->visible && p->hasEventListener(rt::ev::MouseDown)) return p;
    }
}

void RestaurantScene::aimDragCue(bool showing) {
    auto* tip = dynamic_cast<rt::Container*>(part("tip_drag"));
    auto* cue = tip ? tip->getChildByName(kDragCueName) : nullptr;
    SushiPiece* piece = nextPiece();
    auto* customer = role();
    if (!cue || !piece || !customer) return;
    // This runs every frame while the cue is due, so it ends here if the cue is already up and
    // aimed at the same piece. An expired weak pointer locks to null and cannot match.
    if (!showing && aimedPiece_.lock().get() == piece) return;
    aimedPiece_ = piece->weak_from_this();
    // From the middle of the piece to the customer's chest, below the face.
    const rt::Point from = cue->globalToLocal(piece->getBounds(nullptr).center());
    const rt::Point to = cue->globalToLocal(localToGlobal({customer->x, kDragToY}));
    eat::aimDragCue(*cue, from, to);
}

MenuPanel* RestaurantScene::menu() const { return child<MenuPanel>("menu"); }
CustomerClip* RestaurantScene::role() const { return child<CustomerClip>("role"); }
rt::Clip* RestaurantScene::orderMc() const { return child<rt::Clip>("order_mc"); }
TrayClip* RestaurantScene::sushiColl() const { return child<TrayClip>("sushiColl"); }
CoinPairClip* RestaurantScene::coins() const { return child<CoinPairClip>("coins"); }
// Null while the scene's parent is not a RestaurantRoot, as during create(), which is why callers
// test it.
RestaurantRoot* RestaurantScene::restaurantRoot() const { return dynamic_cast<RestaurantRoot*>(parent()); }

void RestaurantScene::effect(int id) {
    if (auto* ctx = moduleContext()) RestaurantSounds::GetInstance(*ctx).playEffectSound(id);
}

// Moves the menu by dy from wherever it is now: adding kSlide to the hidden place menuInitY -
// kSlide ends at menuInitY, and subtracting it leads back. A slide therefore has to start from one
// of these two rest places to end at the other. Without a menu, done is not called.
void RestaurantScene::slideMenu(double dy, std::function<void()> done) {
    auto* m = menu();
    if (!m) return;
    rt::tweens().to(*m, {MenuPanel::kSlideSeconds, toY(m->y + dy), rt::Ease::QuadOut, 0, std::move(done), this});
}

// ---------------------------------------------------------------- turn start

void RestaurantScene::resetCoins() {
    // Coins left untapped in the last turn lose their listener here, so they cannot lower the new
    // turn's coinNum or attract the coin cue.
    auto* c = coins();
    if (!c) return;
    for (const char* n : {"coin1", "coin2"}) {
        if (auto* coin = c->child<rt::Clip>(n)) {
            coin->removeEventListener(rt::ev::Click, this, &RestaurantScene::coinHandler);
            coin->gotoAndStop(1);
            coin->visible = false;
        }
    }
    c->gotoAndStop(1);
}

// Begins a turn in two stages: it first ends the timer, drag and tweens of the last one, then
// branches on isFromStart. The root's turn data must be filled in before the call, since it is
// read here; without a root nothing changes.
void RestaurantScene::initSelf() {
    auto* r = restaurantRoot();
    if (!r) return;
    // Holds for a serving turn; on a start turn roleComein() replaces it with the customer who
    // walks in.
    roleNum = r->roleId;
    shousiCount = static_cast<uint32_t>(r->jiangNumArray ? r->jiangNumArray->size() : 0);

    // What the last turn left running ends here.
    rt::clock().cancel(checkOverId_);
    checkOverId_ = 0;
    resetCoins();
    if (auto dragged = currentShousi.lock()) dragged->stopDrag();
    currentShousi.reset();
    // The release listener sits on the stage, not on the piece, so ending the drag does not remove
    // it.
    if (auto* st = stage()) st->removeEventListener(rt::ev::MouseUp, this, &RestaurantScene::upHdndler);

    if (auto* bubble = orderMc()) {
        // A pop still running would scale the bubble up again after the reset below.
        rt::tweens().killTweensOf(*bubble);
        bubble->scaleX = bubble->scaleY = 0;
    }
    auto* tip = part("tip_drag");
    if (tip) {
        makeTransparent(*tip);
        tip->visible = true;
    }
    orderPopped_ = false;
    if (auto* m = menu()) {
        rt::tweens().killTweensOf(*m);
        m->visible = false;
        m->y = menuInitY - MenuPanel::kSlide;
    }
    if (auto* hand = part("handView")) hand->visible = false;

    auto* tray = sushiColl();
    auto* customer = role();
    dragCueDue_ = !r->isFromStart;
    if (!r->isFromStart) {
        if (tip) tip->visible = true;
        if (tray) tray->visible = true;
        if (customer) {
            // A customer still walking from the last turn would otherwise be carried on, away from
            // the centre set on the next line.
            rt::tweens().killTweensOf(*customer);
            customer->x = roleCenter;
            int shown = static_cast<int>(r->roleId);
            if (shown < 1 || shown > kCustomers) {
                rt::debug("restaurant: customer " + std::to_string(r->roleId) + " is not 1-4, showing customer 1");
                shown = 1;
            }
            customer->gotoAndStop(shown);
        }
        // The tray must show its type before initSushi(), which looks up the pieces and their
        // number on it.
        if (tray) tray->gotoAndStop(static_cast<int>(r->shousiType));
        initSushi();
    } else {
        if (tip) tip->visible = false;
        if (tray) tray->visible = false;
        roleComein();
    }
    if (tray)
        if (auto* leaves = tray->child<rt::Clip>("leaves")) {
            int f = static_cast<int>(r->leavesType);
            if (f < 1 || f > leaves->totalFrames()) {
                rt::debug("restaurant: garnish " + std::to_string(r->leavesType) + " is unknown, showing garnish 1");
                f = 1;
            }
            leaves->gotoAndStop(f);
        }
    canEat = true;
    // One for each of coin1 and coin2; coinHandler() counts down and the customer leaves at 0.
    coinNum = 2;
    if (auto* more = part("moreBtn")) more->addEventListener(rt::ev::Click, this, &RestaurantScene::moreHandler);

    // A serving turn with nothing on the plate: the plate is eaten at once, so the customer
    // pays and the next one comes.
    if (!r->isFromStart && shousiCount == 0) {
        rt::debug("restaurant: nothing to serve; the plate counts as eaten");
        dragCueDue_ = false;
        finishPlate();
    }
    updateCues();
}

void RestaurantScene::moreHandler(rt::Event&) {
    if (auto* r = restaurantRoot()) r->dispatch("clickMore");
}

// ---------------------------------------------------------------- serving

void RestaurantScene::initSushi() {
    auto* r = restaurantRoot();
    auto* tray = sushiColl();
    if (!r || !tray) return;
    auto* layer = tray->child<rt::Container>("sushi");
    if (!layer) return;
    // finishPlate() fades this layer to alpha 0; unless that fade is stopped and undone, the new
    // pieces would stay invisible.
    rt::tweens().killTweensOf(*layer);
    layer->alpha = 1;

    std::vector<SushiPiece*> pieces;
    for (int i = 1;; ++i) {
        auto* p = layer->child<SushiPiece>("ss" + std::to_string(i));
        if (!p) break;
        pieces.push_back(p);
    }
    const auto& jiang = *r->jiangNumArray;
    // The shorter of record and tray decides: 8 entries on a tray of 6 serve 6, and 4 entries
    // leave its last two pieces hidden.
    size_t served = std::min(pieces.size(), jiang.size());
    if (jiang.size() != pieces.size())
        rt::debug("restaurant: the record has " + std::to_string(jiang.size()) + " pieces, the tray of type " +
                  std::to_string(r->shousiType) + " holds " + std::to_string(pieces.size()) + "; serving " +
                  std::to_string(served));
    if (r->piArr && r->piArr->size() < served)
        rt::debug("restaurant: the look list is shorter than the plate; missing looks are look 1");
    // Replaces the record's length taken in initSelf(). Counting pieces that are not on the tray
    // would keep the count from reaching 0, and the plate would never finish.
    shousiCount = static_cast<uint32_t>(served);

    for (size_t i = 0; i < pieces.size(); ++i) {
        SushiPiece* p = pieces[i];
        rt::tweens().killTweensOf(*p);
        p->stopDrag();
        // Removed from every piece first, because one left uneaten last turn still carries it, and
        // a surplus piece must not stay draggable.
        p->removeEventListener(rt::ev::MouseDown, this, &RestaurantScene::downHandler);
        p->x = p->initX;
        p->y = p->initY;
        p->scaleX = p->scaleY = 1;
        p->visible = i < served;
        if (i >= served) continue;
        int s = jiang[i];
        auto* sauce = p->child<rt::Clip>("jiang");
        if (sauce) {
            // The sauce clip is also the record of the sauce: upHdndler() reads the number back
            // from its visibility and frame, so both are set for each served piece. A 0 means no
            // sauce and is hidden without a log; other values out of range are logged and hidden.
            if (s >= 1 && s <= kit::kSauceLooks) {
                sauce->visible = true;
                sauce->gotoAndStop(s);
            } else {
                if (s != 0)
                    rt::debug("restaurant: piece " + std::to_string(i + 1) + " has sauce " + std::to_string(s) +
                              ", showing none");
                sauce->visible = false;
            }
        }
        p->mouseChildren = false;
        p->gotoAndStop(static_cast<int>(pieceLook(r->piArr, i, p->totalFrames())));
        p->addEventListener(rt::ev::MouseDown, this, &RestaurantScene::downHandler);
    }
}

void RestaurantScene::downHandler(rt::Event& e) {
    auto* piece = dynamic_cast<rt::Node*>(e.currentTarget);
    if (!piece) return;
    piece->startDrag(false);
    dragCueDue_ = false;
    if (auto* tip = part("tip_drag")) tip->visible = false;
    // The release is awaited on the stage, since the pointer need not be over the piece when it is
    // let go.
    if (auto* st = stage()) st->addEventListener(rt::ev::MouseUp, this, &RestaurantScene::upHdndler);
    currentShousi = piece->weak_from_this();
}

void RestaurantScene::upHdndler(rt::Event&) {
    if (auto* st = stage()) st->removeEventListener(rt::ev::MouseUp, this, &RestaurantScene::upHdndler);
    // The locked pointer keeps the piece alive to the end of this handler, even though
    // currentShousi is cleared at once.
    auto held = currentShousi.lock();
    currentShousi.reset();
    auto* piece = dynamic_cast<SushiPiece*>(held.get());
    if (!piece) return;
    piece->stopDrag();
    auto* customer = role();
    rt::Node* hit = customer ? customer->getChildByName("hit1") : nullptr;
    // canEat is false while the customer is busy with the last bite, so a piece dropped on them
    // then goes back to its place just like a miss.
    if (hit && canEat && piece->hitTestObject(*hit)) {
        auto* sauce = piece->child<rt::Clip>("jiang");
        // Sauce 3 was shown as frame 3 and reads back as 3; a hidden sauce clip gives 0.
        unsigned s = (sauce && sauce->visible) ? static_cast<unsigned>(sauce->currentFrame()) : 0;
        if (auto* layer = dynamic_cast<rt::Container*>(piece->parent()))
            if (auto* mouth = layer->getChildByName("mouth")) {
                // Piece and mouth share a parent, so the mouth's coordinates can be copied as they
                // are, and the piece shrinks there.
                piece->x = mouth->x;
                piece->y = mouth->y;
            }
        effect(10);
        rt::tweens().to(*piece, {kShrinkSeconds, toScale(0), rt::Ease::QuadOut, 0, [this, s] { roleEat(s); }, this});
        piece->removeEventListener(rt::ev::MouseDown, this, &RestaurantScene::downHandler);
        // Counted at the drop, so that checkOver() finds 0 after the last piece. Until then come
        // 0.5 s of shrinking and 1.3 s of reaction, so the next piece is accepted after about 1.8
        // s.
        if (shousiCount > 0) --shousiCount;
        canEat = false;
    } else {
        piece->x = piece->initX;
        piece->y = piece->initY;
    }
}

// Follows the shrink of a piece and starts the timer that leads to checkOver(). Face frame 1
// belongs to a plain piece, so sauce s shows frame s + 1: 0 gives 1 and 2 gives 3. A number above
// kSauceLooks is capped for the face and makes no sound.
void RestaurantScene::roleEat(unsigned sauce) {
    if (auto* customer = role())
        if (auto* mc = customer->child<rt::Clip>("mc"))
            mc->gotoAndStop(static_cast<int>(std::min(sauce, static_cast<unsigned>(kit::kSauceLooks))) + 1);
    checkOverId_ = rt::clock().delay(this, kReactionMs, [this] { checkOver(); });
    if (sauce >= 1 && sauce <= static_cast<unsigned>(kit::kSauceLooks))
        effect(kit::sauceLook(static_cast<int>(sauce)).sound);
}

// Ends the reaction pause, then either closes the plate or asks for the next piece. The id is
// cleared because the timer has fired, which leaves initSelf() no spent id to cancel.
void RestaurantScene::checkOver() {
    checkOverId_ = 0;
    canEat = true;
    if (shousiCount == 0) {
        finishPlate();
        return;
    }
    // Pieces are left: the drag cue shows again until the next one is pressed.
    dragCueDue_ = true;
    updateCues();
}

// Closes a plate, from checkOver() after the last bite or directly from initSelf() when nothing
// was served. The coins get their listeners here, and these are what coinToTap() looks for in the
// updateCues() call that follows.
void RestaurantScene::finishPlate() {
    auto* r = restaurantRoot();
    orderGo();
    if (auto* c = coins()) {
        c->gotoAndPlay(2);
        for (const char* n : {"coin1", "coin2"})
            if (auto* coin = c->getChildByName(n))
                coin->addEventListener(rt::ev::Click, this, &RestaurantScene::coinHandler);
    }
    updateCues();
    if (auto* tray = sushiColl())
        if (auto* layer = tray->getChildByName("sushi"))
            rt::tweens().to(*layer, {kFadeSeconds, toAlpha(0), rt::Ease::QuadOut, 0, nullptr, this});
    unsigned type = r ? r->shousiType : 1;
    // Types run in a circle: 3 is followed by 4, and kSushiTypes by 1. orderCome() shows this type
    // to the next customer of a serving turn.
    shousiTypeNext = type >= kSushiTypes ? 1 : type + 1;
    if (r) r->shousiComplete(shousiTypeNext);
}

void RestaurantScene::coinHandler(rt::Event& e) {
    auto* coin = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!coin) return;
    if (coin->name == "coin1" || coin->name == "coin2") {
        if (coinNum > 0) --coinNum;
        // Without its listener a coin counts once, however often it is tapped. The first tap takes
        // coinNum from 2 to 1, and the other coin's takes it to 0 and sends the customer out.
        coin->removeEventListener(rt::ev::Click, this, &RestaurantScene::coinHandler);
    }
    // A coin still coming up goes straight to its collect animation.
    if (coin->currentFrame() < CoinClip::kAppearEnd) coin->gotoAndPlay(CoinClip::kCollectStart);
    else coin->play();
    effect(4);
    updateCues();
    if (coinNum == 0) roleGoOut();
}

// ---------------------------------------------------------------- order

void RestaurantScene::orderCome() {
    auto* r = restaurantRoot();
    auto* bubble = orderMc();
    if (!r || !bubble) return;
    bubble->scaleX = bubble->scaleY = 0;
    // orderGo() fades the last order's bubble to 0, so alpha has to be restored before the pop.
    bubble->alpha = 1;
    orderPopped_ = false;
    // On a start turn the order is the type handed over; after a served plate shousiTypeNext
    // already holds the type chosen in finishPlate() and must be kept.
    if (r->isFromStart) shousiTypeNext = r->shousiType;
    // The field starts at 0, which is no frame; the clamp turns it into 1.
    bubble->gotoAndStop(static_cast<int>(std::clamp<uint32_t>(shousiTypeNext, 1, kSushiTypes)));
    bubble->addEventListener(rt::ev::Click, this, &RestaurantScene::orderHandler);
    rt::tweens().to(*bubble, {kPopSeconds, toScale(1), rt::Ease::QuadOut, 0, [this] { orderComeComplete(); }, this});
}

void RestaurantScene::orderComeComplete() {
    // The hint shows once the bubble has fully popped in, and only if the bubble still
    // answers (a tap during the pop has already taken the order).
    orderPopped_ = true;
    updateCues();
}

void RestaurantScene::orderGo() {
    if (auto* bubble = orderMc())
        rt::tweens().to(*bubble, {kFadeSeconds, toAlpha(0), rt::Ease::QuadOut, 0, nullptr, this});
}

void RestaurantScene::orderHandler(rt::Event&) {
    if (auto* hand = part("handView")) hand->visible = false;
    effect(1);
    // Removing the listener lets each order open the card once, and it also makes bubbleAnswers()
    // false.
    if (auto* bubble = orderMc()) bubble->removeEventListener(rt::ev::Click, this, &RestaurantScene::orderHandler);
    auto* m = menu();
    if (!m) return;
    // Set before updateCues(), which reads it to hide the cues under the panel.
    m->visible = true;
    updateCues();
    m->gotoAndStop(MenuPanel::kCardFrame);
    if (auto* pic = m->child<rt::Clip>("shousi"))
        pic->gotoAndStop(static_cast<int>(std::clamp<uint32_t>(shousiTypeNext, 1, kSushiTypes)));
    slideMenu(MenuPanel::kSlide, nullptr);
}

// ---------------------------------------------------------------- walks

void RestaurantScene::roleComein() {
    auto* r = restaurantRoot();
    auto* customer = role();
    if (!r || !customer) return;
    effect(2);
    // The next customer is counted from the root's roleId: 2 gives 3, while 4 or more wraps to 1.
    // startCookReal() later hands this number to the root.
    roleNum = r->roleId < 4 ? r->roleId + 1 : 1;
    customer->gotoAndStop(static_cast<int>(roleNum));
    customer->x = roleLeft;
    rt::tweens().to(*customer,
                    {kWalkSeconds, toX(roleCenter), rt::Ease::QuadOut, 0, [this] { roleComeInComplete(); }, this});
}

void RestaurantScene::roleComeInComplete() { orderCome(); }

void RestaurantScene::roleGoOut() {
    auto* customer = role();
    if (!customer) return;
    // Puts the customer at the centre, so the walk covers the same way in the same time wherever
    // they stood.
    customer->x = roleCenter;
    rt::tweens().to(*customer,
                    {kWalkSeconds, toX(roleRight), rt::Ease::QuadOut, 0, [this] { roleGoOutComplete(); }, this});
}

// Closes the cycle without a new initSelf(): the next customer walks in while the root's turn data
// stays as it was.
void RestaurantScene::roleGoOutComplete() { roleComein(); }

// ---------------------------------------------------------------- menu and hand-off

void RestaurantScene::menuHandler(rt::Event&) {
    effect(1);
    auto* m = menu();
    if (!m) return;
    m->visible = true;
    updateCues();
    // Opens at the first page, whereas a tap on the bubble opens the suggestion card; the slide is
    // the same.
    m->gotoAndStop(MenuPanel::kFirstPage);
    slideMenu(MenuPanel::kSlide, nullptr);
}

void RestaurantScene::startCook() {
    // The hand-over waits for the end of the slide, so the menu is back in its hidden place before
    // the root is asked to start cooking.
    slideMenu(-MenuPanel::kSlide, [this] { startCookReal(); });
}

void RestaurantScene::startCookReal() {
    // Passes the customer and type the scene has moved on to, which after a served plate differ
    // from the root's own roleId and shousiType.
    if (auto* r = restaurantRoot()) r->startCook(roleNum, shousiTypeNext);
}

}  // namespace game::eat
