// The host's module loading and parking: the cover, the restaurant and the levels loaded by
// name, each level kept once loaded; the modules not in use parked out of sight and shown
// again, and the level on screen armed with the host's handlers.
#include "app/rice_crafter_new.h"

namespace game {

// isParked tests both the visibility and the x set here, so the two must change together. The root
// stays a child of the host and keeps its listeners.
void RiceCrafterNew::park(rt::Node& root) const {
    root.visible = false;
    root.x = kParkX;
}

// Undoes both halves of park. The x centres the scaled canvas: one 900 pixels wide on a 1000-pixel
// screen lands at 50.
void RiceCrafterNew::showAgain(rt::Node& root) const {
    root.visible = true;
    root.x = (screenWidth_ - kit::kDesignWidth * scaleRate_) / 2;
}

// The count tells a parkEat still waiting on its delay that the restaurant has come back since the
// order.
void RiceCrafterNew::showEat() {
    if (!eatRoot_) return;
    showAgain(*eatRoot_);
    ++eatShown_;
}

bool RiceCrafterNew::isLevel(const rt::Node* n) const {
    // Slots of levels not yet loaded hold null, so without this test a null node would match one
    // of them and pass for a level.
    if (!n) return false;
    for (auto& l : levelRoots_)
        if (l.get() == n) return true;
    return false;
}

// Null both when the restaurant has not loaded and when its root does not implement the interface,
// so callers test the result.
RestaurantApi* RiceCrafterNew::restaurant() const { return dynamic_cast<RestaurantApi*>(eatRoot_.get()); }
LevelApi* RiceCrafterNew::levelApi(rt::Node* n) { return dynamic_cast<LevelApi*>(n); }

// Must list the same events and handlers as disarmLevel, or a parked level would keep a live
// handler.
void RiceCrafterNew::armLevel(rt::Node& level) {
    level.addEventListener("clickMore", this, &RiceCrafterNew::clickMoreHandler);
    level.addEventListener("rating", this, &RiceCrafterNew::ratingHandler);
    level.addEventListener("showGameCenter", this, &RiceCrafterNew::showGameCenter);
    level.addEventListener("exitCook", this, &RiceCrafterNew::exitCookHandler);
}

void RiceCrafterNew::disarmLevel(rt::Node& level) {
    level.removeEventListener("clickMore", this, &RiceCrafterNew::clickMoreHandler);
    level.removeEventListener("rating", this, &RiceCrafterNew::ratingHandler);
    level.removeEventListener("showGameCenter", this, &RiceCrafterNew::showGameCenter);
    level.removeEventListener("exitCook", this, &RiceCrafterNew::exitCookHandler);
}

// ------------------------------------------------------------------ the cover and the restaurant

void RiceCrafterNew::loadMain() {
    // Set as the load is requested, so another onAddedToStage does not ask for the cover twice.
    mainRequested_ = true;
    rt::runtime().loader().load(
        "Main", this, [this](rt::NodePtr root) { mainLoaded(std::move(root)); },
        [this](const std::string& why) { rt::debug("host: the cover module could not be loaded: " + why); });
}

void RiceCrafterNew::mainLoaded(rt::NodePtr root) {
    if (!root) {
        rt::debug("host: the cover module loaded without a root");
        return;
    }
    mainRoot_ = root;
    root->addEventListener("clickMore", this, &RiceCrafterNew::clickMoreHandler);
    root->addEventListener("startGame", this, &RiceCrafterNew::startGame);
    root->addEventListener("agree", this, &RiceCrafterNew::agreeHandler);
    root->addEventListener("disagree", this, &RiceCrafterNew::disagreeHandler);
    placeFirst(*root);
    addChild(root);
    // The restaurant is requested only once the cover is in place, which is why a start can be
    // tapped before eatRoot_ exists.
    loadEat();
    createGamecenterWebBrowser();
}

void RiceCrafterNew::loadEat() {
    if (eatRequested_) return;
    eatRequested_ = true;
    rt::runtime().loader().load(
        kEatModule, this, [this](rt::NodePtr root) { eatLoaded(std::move(root)); },
        [this](const std::string& why) { rt::debug("host: the restaurant module could not be loaded: " + why); });
}

void RiceCrafterNew::eatLoaded(rt::NodePtr root) {
    if (!root) {
        rt::debug("host: the restaurant module loaded without a root");
        return;
    }
    eatRoot_ = root;
    root->addEventListener("clickMore", this, &RiceCrafterNew::clickMoreHandler);
    root->addEventListener("addAd", this, &RiceCrafterNew::showAd);
    // Index 0 puts the restaurant beneath the cover, which is already a child, so its arrival does
    // not hide the cover.
    addChildAt(root, 0);
    placeFirst(*root);
    if (auto* r = restaurant()) {
        rt::trace("playBgSound", {rt::Trace::num(shousiType_)});
        r->playBgSound(shousiType_);
    } else {
        rt::debug("host: the restaurant root does not take the host's calls");
    }
    // isLevel is false for the restaurant, so while it is the current module acceptSushiData turns
    // away any finished sushi.
    currentGame_ = eatRoot_;
    if (startPending_) {
        rt::debug("host: carrying out the start tapped before the restaurant arrived");
        startPending_ = false;
        startTurn();
    }
}

// ------------------------------------------------------------------ the levels

void RiceCrafterNew::loadGame() {
    // levelName_ holds the latest order, and levelLoaded compares against it. If type 3 is ordered
    // and then type 5 while both load, "03" is parked on arrival and "05" is shown.
    levelName_ = levelModuleName(shousiType_);
    // Read before loadLevel, since a failed load may call showEat. With 4 read here and 5 after
    // the failure, the delayed parkEat sees the difference and leaves the restaurant on screen.
    uint64_t shownAtOrder = eatShown_;
    loadLevel(levelName_);
    if (mainRoot_) park(*mainRoot_);
    rt::clock().delay(this, kParkEatDelayMs, [this, shownAtOrder] { parkEat(shownAtOrder); });
}

// A level already loaded is shown and restarted. One still loading needs no second request:
// levelName_ is set by now, so levelLoaded will show it on arrival.
void RiceCrafterNew::loadLevel(const std::string& moduleName) {
    rt::trace("loadLevel", {moduleName});
    // std::stoi reads base 10, so the leading zero does no harm: "08" gives 8.
    unsigned type = static_cast<unsigned>(std::stoi(moduleName));
    for (auto& n : loadedLevelNames_) {
        if (n == moduleName) {
            showLevel(type, true);
            return;
        }
    }
    if (levelsLoading_.count(moduleName)) {
        rt::debug("host: level " + moduleName + " is loading already");
        return;
    }
    // Entered before the request, so that even a callback running at once would find the name to
    // erase.
    levelsLoading_.insert(moduleName);
    rt::runtime().loader().load(
        moduleName, this, [this, moduleName](rt::NodePtr root) { levelLoaded(moduleName, std::move(root)); },
        [this, moduleName](const std::string& why) { levelLoadFailed(moduleName, why); });
}

void RiceCrafterNew::showLevel(unsigned type, bool again) {
    rt::NodePtr level = levelRoots_[type];
    if (!level) return;
    // Only another level is parked here. The restaurant stays up until the delayed parkEat, and
    // the same level ordered again is left in place.
    if (isLevel(currentGame_.get()) && currentGame_ != level) unloadGame();
    level->visible = true;
    armLevel(*level);
    level->scaleX = level->scaleY = scaleRate_;
    level->x = (screenWidth_ - kit::kDesignWidth * scaleRate_) / 2;
    if (again) {
        // A kept level still holds the state of its last turn, so it is told to restart; a newly
        // loaded one never takes this path.
        rt::trace("restart");
        if (auto* l = levelApi(level.get())) l->restart();
        else rt::debug("host: level root of type " + std::to_string(type) + " does not take restart");
    }
    currentGame_ = level;
}

void RiceCrafterNew::levelLoaded(const std::string& moduleName, rt::NodePtr root) {
    levelsLoading_.erase(moduleName);
    if (!root) {
        levelLoadFailed(moduleName, "no module root");
        return;
    }
    // Filed under the module that was loaded, whatever was asked for since.
    unsigned type = static_cast<unsigned>(std::stoi(moduleName));
    // From here on loadLevel finds the name and reuses this root, even when the level goes
    // straight to parking.
    loadedLevelNames_.push_back(moduleName);
    levelRoots_[type] = root;
    bool wanted = moduleName == levelName_;
    if (wanted) {
        if (isLevel(currentGame_.get()) && currentGame_ != root) unloadGame();
        armLevel(*root);
    }
    addChild(root);
    placeFirst(*root);
    rt::trace("setDevice", {rt::Trace::boolean(ispad_)});
    if (auto* l = levelApi(root.get())) l->setDevice(ispad_);
    else rt::debug("host: level root " + moduleName + " does not take setDevice");
    if (wanted) {
        currentGame_ = root;
    } else {
        rt::debug("host: level " + moduleName + " arrived after another order; kept parked");
        // Parked without being armed; showLevel adds the handlers when this level is ordered.
        park(*root);
    }
}

void RiceCrafterNew::levelLoadFailed(const std::string& moduleName, const std::string& why) {
    // Erasing the name lets a later order request the level again instead of being taken for one
    // still loading.
    levelsLoading_.erase(moduleName);
    rt::debug("host: level " + moduleName + " could not be loaded: " + why);
    // The failure of an order since replaced must not change what is on screen.
    if (moduleName != levelName_) return;
    // Leave the restaurant on screen so that the player can choose again.
    if (!(isLevel(currentGame_.get()) && !isParked(*currentGame_))) showEat();
}

void RiceCrafterNew::parkEat(uint64_t shownAtOrder) {
    if (!eatRoot_) return;
    if (eatShown_ != shownAtOrder) {
        rt::debug("host: the restaurant was shown again since the order; not parked");
        return;
    }
    park(*eatRoot_);
}

// Nothing is destroyed: levelRoots_ keeps the root for reuse, and currentGame_ still points to it
// until the caller assigns another. It parks whatever is current, so callers make sure first that
// this is a level.
void RiceCrafterNew::unloadGame() {
    if (!currentGame_) return;
    park(*currentGame_);
    disarmLevel(*currentGame_);
}

}  // namespace game
