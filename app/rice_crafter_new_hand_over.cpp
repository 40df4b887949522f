// The host's hand-over: the start of a turn, the order that loads its level, the finished
// sushi a level hands back (only from the level on screen) and the restaurant's report of the
// next type, each carried on to the restaurant or saved.
#include <vector>

#include "app/buy_so.h"
#include "app/rice_crafter_new.h"
#include "app/rice_crafter_new_internal.h"
#include "shared/sushi_types.h"

namespace game {

using host::moduleNameOf;

namespace {

constexpr const char* kPlatformName = "android";

std::vector<int> listOf(const IntList& l) { return l ? *l : std::vector<int>{}; }

}  // namespace

// The cover is parked even when the restaurant has yet to arrive. In that case startPending_
// records the tap and eatLoaded runs startTurn later; it is a flag, so several taps still start
// one turn.
void RiceCrafterNew::startGame(rt::Event& e) {
    rt::trace("startGame", {moduleNameOf(mainRoot_.get())});
    if (mainRoot_) park(*mainRoot_);
    if (!eatRoot_) {
        rt::debug("host: start before the restaurant has loaded; it starts when the restaurant arrives");
        startPending_ = true;
        return;
    }
    startTurn();
}

void RiceCrafterNew::startTurn() { handOver(true, roleId_, shousiType_, makeList(), makeList(), 1, true); }

// Callers pass the lists by value and give them up. Without a restaurant root the turn is dropped
// with a log line, and the caller's own state changes stay.
void RiceCrafterNew::handOver(bool fromStart, unsigned role, unsigned type, IntList jiang, IntList pi, unsigned leaves,
                              bool skipAd) {
    RestaurantApi* r = restaurant();
    if (!r) {
        rt::debug("host: no restaurant to hand the turn to");
        return;
    }
    rt::trace("setIsFromStart", {rt::Trace::boolean(fromStart)});
    r->setIsFromStart(fromStart);
    // Traced before the call below, because that call moves jiang and pi away and listOf would
    // then show empty lists.
    rt::trace("setInfo",
              {rt::Trace::num(role), rt::Trace::num(type), rt::Trace::list(listOf(jiang)), rt::Trace::list(listOf(pi)),
               rt::Trace::num(leaves), rt::Trace::boolean(skipAd), kPlatformName});
    r->setInfo(role, type, std::move(jiang), std::move(pi), leaves, skipAd, kPlatformName);
}

// ------------------------------------------------------------------ the order and the finished sushi

void RiceCrafterNew::beginCook(unsigned roleId, unsigned shousiType) {
    rt::trace("beginCook", {rt::Trace::num(roleId), rt::Trace::num(shousiType)});
    // Checked before anything is stored: the type becomes a level name and later an index into the
    // 12 slots of levelRoots_. A refused order leaves the role, the type and the screen as they
    // were.
    if (!validSushiType(shousiType)) {
        rt::debug("host: beginCook with sushi type " + std::to_string(shousiType) + " ignored (not 1..11)");
        return;
    }
    roleId_ = roleId;
    shousiType_ = shousiType;
    if (auto* r = restaurant()) {
        rt::trace("playBgSound", {rt::Trace::num(shousiType_)});
        r->playBgSound(shousiType_);
    }
    loadGame();
}

void RiceCrafterNew::receiveSushiData(IntList jiangArr, IntList piArr, unsigned leavesType) {
    acceptSushiData(nullptr, std::move(jiangArr), std::move(piArr), leavesType);
}

void RiceCrafterNew::receiveSushiDataFrom(const void* levelRoot, IntList jiangArr, IntList piArr, unsigned leavesType) {
    acceptSushiData(static_cast<const rt::Node*>(levelRoot), std::move(jiangArr), std::move(piArr), leavesType);
}

// A null sender, as receiveSushiData passes, skips the identity check; the on-screen check applies
// to both entry points.
void RiceCrafterNew::acceptSushiData(const rt::Node* sender, IntList jiangArr, IntList piArr, unsigned leavesType) {
    rt::trace("receiveSushiData",
              {rt::Trace::list(listOf(jiangArr)), rt::Trace::list(listOf(piArr)), rt::Trace::num(leavesType)});
    rt::Node* level = currentGame_.get();
    // isLevel also turns down null, so the dereferences after it hold. The parked test matters
    // after a give-up, when currentGame_ still points to the parked level.
    if (!isLevel(level) || isParked(*level) || !level->visible) {
        rt::debug("host: a finished sushi from a level that is not on screen, ignored");
        return;
    }
    if (sender && sender != level) {
        rt::debug("host: a finished sushi from " + moduleNameOf(sender) + ", which is not on screen, ignored");
        return;
    }
    if (!jiangArr) jiangArr = makeList();
    if (!piArr) piArr = makeList();
    showEat();
    // unloadGame acts on currentGame_, so it has to run before the restaurant takes that place at
    // the end; otherwise it would park the restaurant just shown.
    unloadGame();
    // Makes a give-up dialog still open for this level stale: sureExitCookHandler compares the
    // serial it captured.
    ++handOvers_;
    handOver(false, roleId_, shousiType_, std::move(jiangArr), std::move(piArr), leavesType, false);
    currentGame_ = eatRoot_;
}

// Only the saved type changes here; shousiType_ keeps its value until the next beginCook or
// give-up, and the constructor reads the saved one.
void RiceCrafterNew::sushiComplete(unsigned nextTypes) {
    rt::trace("sushiComplete", {rt::Trace::num(nextTypes)});
    BuySo::saveCurrentSushiType(nextTypes);
}

}  // namespace game
