#include "app/rice_crafter_new.h"

#include <cmath>
#include <exception>
#include <set>

#include "app/buy_so.h"
#include "app/store_names.h"
#include "kit/language.h"
#include "runtime/bitmap.h"
#include "runtime/store.h"
#include "shared/server_settings.h"
#include "shared/sushi_types.h"

namespace game {

namespace {

// The give-up dialog: the first button lets the level go on, the second gives it up.
constexpr kit::Words kGiveUpMessage{"Are you sure you want to give up this sushi?", "你确定要放弃本次制作吗？"};
constexpr kit::Words kGiveUpContinue{"Continue", "继续"};
constexpr kit::Words kGiveUpConfirm{"Give up", "放弃"};
constexpr const char* kPlatformName = "android";
constexpr double kGameCenterTop = 100;  // the strip above the game-list page, screen pixels

std::string moduleNameOf(const rt::Node* n) {
    if (!n) return "?";
    if (auto* ctx = n->moduleContext()) return ctx->name();
    return n->name;
}

std::vector<int> listOf(const IntList& l) { return l ? *l : std::vector<int>{}; }

// The picture that the game-list view puts over its page.
class CloseBtn : public rt::Node {
public:
    CloseBtn() {
        graphics.beginFill(0x333333, 0.8);
        graphics.drawCircle(50, 50, 40);
        graphics.endFill();
        graphics.lineStyle(8, 0xFFFFFF);
        graphics.moveTo(30, 30);
        graphics.lineTo(70, 70);
        graphics.moveTo(70, 30);
        graphics.lineTo(30, 70);
    }
    const char* className() const override { return "CloseBtn"; }
};

}  // namespace

// ------------------------------------------------------------------ start-up

RiceCrafterNew::RiceCrafterNew(AdsPolicyProvider ads) : adsProvider_(std::move(ads)) {
    name = "host";
    auto& sv = rt::services();

    // The stage is in screen pixels and never scaled by the runtime. The screen sides come
    // from the device's resolution: the width is always the smaller side.
    int w = sv.device.screenWidth, h = sv.device.screenHeight;
    if (w < h) {
        screenWidth_ = w;
        screenHight_ = h;
    } else {
        screenWidth_ = h;
        screenHight_ = w;
    }

    loading_ = LoadingMc::getInstance(screenWidth_, screenHight_);

    double ratio = screenHight_ > 0 ? static_cast<double>(screenWidth_) / screenHight_ : 0.5625;
    if (ratio > 0.5625) {
        scaleRate_ = screenHight_ / kit::kDesignHeight;
        canvasX_ = (screenWidth_ - kit::kDesignWidth * scaleRate_) / 2;
    } else {
        scaleRate_ = screenWidth_ / kit::kDesignWidth;
        canvasY_ = (screenHight_ - kit::kDesignHeight * scaleRate_) / 2;
    }
    ispad_ = !(ratio < 0.75);
    drawBands();

    shousiType_ = BuySo::getCurrentSushiType();
    roleId_ = 0;

    gamecenterUrl_ = serverAddress(serverSettings().gameListServer, "/mlist/Cook");
    banner_ = rt::make<rt::Container>();
    banner_->name = "banner";
    closeBtn_ = rt::make<CloseBtn>();
    closeBtn_->name = "closeBtn";

    auto firstOpened = sv.stores->getLocal(kFirstOpenedStore);
    rt::Json fo = firstOpened->get(kFirstOpenField);
    if (!fo.is_null()) {
        initAd();
        callAds("continueInit", [](AdsPolicy& a) { a.continueInit(); });
    }

    // The restaurant's music and the ads layer follow these on their own.
    if (sv.lifecycle) {
        sv.lifecycle->addListener(rt::ev::Activate, this, "host.activate", [](rt::Event&) {});
        sv.lifecycle->addListener(rt::ev::Deactivate, this, "host.deactivate", [](rt::Event&) {});
    }
}

RiceCrafterNew::~RiceCrafterNew() {
    if (gameCenterWebBrowser_) gameCenterWebBrowser_->onLocationChanging = nullptr;
}

std::shared_ptr<RiceCrafterNew> RiceCrafterNew::launch(rt::Runtime& rt, AdsPolicyProvider ads) {
    auto host = rt::make<RiceCrafterNew>(std::move(ads));
    rt.stage().addChild(host);
    host->onAddedToStage();
    if (rt.clock().frame() == 0) host->prepareAhead();
    return host;
}

namespace {

// Lays out the texts of what the timelines in a subtree show on their other frames (menu
// pages, panels that come later): each track's node is made once, as its frame would make
// it, and dropped. Each timeline definition is walked once.
void warmUpTimelines(const rt::Node& node, std::set<const rt::ClipDef*>& seen) {
    if (auto* clip = dynamic_cast<const rt::Clip*>(&node); clip && seen.insert(&clip->def()).second) {
        for (const rt::Track& track : clip->def().tracks) {
            if (!track.make) continue;
            if (rt::NodePtr made = track.make()) {
                rt::warmUpText(*made);
                warmUpTimelines(*made, seen);
            }
        }
    }
    if (auto* container = dynamic_cast<const rt::Container*>(&node))
        for (const rt::NodePtr& child : container->children()) warmUpTimelines(*child, seen);
}

}  // namespace

void RiceCrafterNew::prepareAhead() {
    rt::BitmapData scratch(screenWidth_, screenHight_);
    auto warm = [&](rt::Node& root) {
        placeFirst(root);
        scratch.draw(root, root.localMatrix());
        rt::warmUpText(root);
    };
    for (const rt::NodePtr& root : rt::runtime().loader().buildRequested()) warm(*root);
    // The restaurant and the levels come later: a copy of each is made and drawn here, the
    // texts of its timelines' later pages (the menu's, the make pages') laid out, then
    // dropped. That readies their fonts, glyphs and image memory for the frames that first
    // show them. The modules themselves are loaded when they are asked for, as before. The
    // copies take no numbers from the game's random sequence.
    const rt::Random saved = rt::runtime().random();
    std::vector<std::string> later{kEatModule};
    for (unsigned t = 1; t <= kSushiTypes; ++t) later.push_back(levelModuleName(t));
    std::set<const rt::ClipDef*> seen;
    for (const std::string& name : later) {
        if (!rt::runtime().modules().has(name)) continue;
        try {
            if (rt::NodePtr copy = rt::runtime().modules().create(name)) {
                warm(*copy);
                warmUpTimelines(*copy, seen);
            }
        } catch (const std::exception&) {
            // Left for its load to report.
        }
    }
    rt::runtime().random() = saved;
}

void RiceCrafterNew::onAddedToStage() {
    if (!onStage() || mainRequested_) return;
    loadMain();
}

std::string RiceCrafterNew::levelModuleName(unsigned t) {
    return (t < 10 ? "0" : "") + std::to_string(t);
}

// ------------------------------------------------------------------ ads and consent

AdsPolicy* RiceCrafterNew::ads() {
    if (adsProvider_) return adsProvider_();
    if (adsPolicyProvider()) return adsPolicyProvider()();
    return nullptr;
}

// Every call into the ads layer goes through here: a layer that is missing or throws (no
// native extension on the device) is logged and the caller goes on.
template <class F> bool RiceCrafterNew::callAds(const char* what, F&& f) {
    try {
        AdsPolicy* a = ads();
        if (!a) {
            rt::debug(std::string("host: no ads layer, ") + what + " skipped");
            return false;
        }
        f(*a);
        return true;
    } catch (const std::exception& ex) {
        rt::debug(std::string("host: ads call ") + what + " failed: " + ex.what());
    } catch (...) {
        rt::debug(std::string("host: ads call ") + what + " failed");
    }
    return false;
}

void RiceCrafterNew::initAd() {
    std::string address = serverAddress(serverSettings().adsServer, "/ads?");
    callAds("init", [&](AdsPolicy& a) {
        a.init(true, [ref = rt::OwnerRef(this), this] { if (ref.alive()) onSplashComplete(); }, this, "", false,
               address);
    });
}

void RiceCrafterNew::markFirstOpen() {
    auto store = rt::services().stores->getLocal(kFirstOpenedStore);
    store->set(kFirstOpenField, 1);
    store->flush();
}

void RiceCrafterNew::agreeHandler(rt::Event& e) {
    rt::trace("agree", {moduleNameOf(mainRoot_.get())});
    initAd();
    callAds("requestPermission", [](AdsPolicy& a) { a.requestPermission(); });
    markFirstOpen();
}

void RiceCrafterNew::disagreeHandler(rt::Event& e) {
    rt::trace("disagree", {moduleNameOf(mainRoot_.get())});
    initAd();
    callAds("continueInit", [](AdsPolicy& a) { a.continueInit(); });
    markFirstOpen();
}

void RiceCrafterNew::showAd(rt::Event& e) {
    rt::trace("addAd", {moduleNameOf(eatRoot_.get())});
    callAds("showInterstitial", [](AdsPolicy& a) { a.showInterstitial(); });
}

// ------------------------------------------------------------------ placement

void RiceCrafterNew::drawBands() {
    // Whole pixels: a band reaches into the pixel row or column that the canvas only partly
    // covers, and the module drawn over it covers what it holds of that pixel.
    graphics.clear();
    mouseEnabled = false;  // a press in a band reaches nothing, as before
    const double cw = kit::kDesignWidth * scaleRate_, ch = kit::kDesignHeight * scaleRate_;
    graphics.beginFill(kBandColour);
    if (canvasX_ >= 0.5) {
        graphics.drawRect(0, 0, std::ceil(canvasX_), screenHight_);
        double right = std::floor(canvasX_ + cw);
        graphics.drawRect(right, 0, screenWidth_ - right, screenHight_);
    }
    if (canvasY_ >= 0.5) {
        graphics.drawRect(0, 0, screenWidth_, std::ceil(canvasY_));
        double bottom = std::floor(canvasY_ + ch);
        graphics.drawRect(0, bottom, screenWidth_, screenHight_ - bottom);
    }
    graphics.endFill();
}

void RiceCrafterNew::placeFirst(rt::Node& root) const {
    root.scaleX = root.scaleY = scaleRate_;
    root.x = canvasX_;
    root.y = canvasY_;
    // Whatever a module keeps outside its canvas (buttons parked above it, trays waiting
    // below it) is neither seen nor pressed in the bands beside or above and below it.
    root.clipRect = rt::Rect{0, 0, kit::kDesignWidth, kit::kDesignHeight};
}

void RiceCrafterNew::park(rt::Node& root) const {
    root.visible = false;
    root.x = kParkX;
}

void RiceCrafterNew::showAgain(rt::Node& root) const {
    root.visible = true;
    root.x = (screenWidth_ - kit::kDesignWidth * scaleRate_) / 2;
}

void RiceCrafterNew::showEat() {
    if (!eatRoot_) return;
    showAgain(*eatRoot_);
    ++eatShown_;
}

bool RiceCrafterNew::isLevel(const rt::Node* n) const {
    if (!n) return false;
    for (auto& l : levelRoots_)
        if (l.get() == n) return true;
    return false;
}

RestaurantApi* RiceCrafterNew::restaurant() const { return dynamic_cast<RestaurantApi*>(eatRoot_.get()); }
LevelApi* RiceCrafterNew::levelApi(rt::Node* n) { return dynamic_cast<LevelApi*>(n); }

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
    mainRequested_ = true;
    rt::runtime().loader().load(
        "Main", this, [this](rt::NodePtr root) { mainLoaded(std::move(root)); },
        [this](const std::string& why) {
            rt::debug("host: the cover module could not be loaded: " + why);
        });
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
    loadEat();
    createGamecenterWebBrowser();
}

void RiceCrafterNew::loadEat() {
    if (eatRequested_) return;
    eatRequested_ = true;
    rt::runtime().loader().load(
        kEatModule, this, [this](rt::NodePtr root) { eatLoaded(std::move(root)); },
        [this](const std::string& why) {
            rt::debug("host: the restaurant module could not be loaded: " + why);
        });
}

void RiceCrafterNew::eatLoaded(rt::NodePtr root) {
    if (!root) {
        rt::debug("host: the restaurant module loaded without a root");
        return;
    }
    eatRoot_ = root;
    root->addEventListener("clickMore", this, &RiceCrafterNew::clickMoreHandler);
    root->addEventListener("addAd", this, &RiceCrafterNew::showAd);
    addChildAt(root, 0);
    placeFirst(*root);
    if (auto* r = restaurant()) {
        rt::trace("playBgSound", {rt::Trace::num(shousiType_)});
        r->playBgSound(shousiType_);
    } else {
        rt::debug("host: the restaurant root does not take the host's calls");
    }
    currentGame_ = eatRoot_;
    if (startPending_) {
        rt::debug("host: carrying out the start tapped before the restaurant arrived");
        startPending_ = false;
        startTurn();
    }
}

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

void RiceCrafterNew::startTurn() {
    handOver(true, roleId_, shousiType_, makeList(), makeList(), 1, true);
}

void RiceCrafterNew::handOver(bool fromStart, unsigned role, unsigned type, IntList jiang, IntList pi,
                              unsigned leaves, bool skipAd) {
    RestaurantApi* r = restaurant();
    if (!r) {
        rt::debug("host: no restaurant to hand the turn to");
        return;
    }
    rt::trace("setIsFromStart", {rt::Trace::boolean(fromStart)});
    r->setIsFromStart(fromStart);
    rt::trace("setInfo", {rt::Trace::num(role), rt::Trace::num(type), rt::Trace::list(listOf(jiang)),
                          rt::Trace::list(listOf(pi)), rt::Trace::num(leaves), rt::Trace::boolean(skipAd),
                          kPlatformName});
    r->setInfo(role, type, std::move(jiang), std::move(pi), leaves, skipAd, kPlatformName);
}

// ------------------------------------------------------------------ the order and the levels

void RiceCrafterNew::beginCook(unsigned roleId, unsigned shousiType) {
    rt::trace("beginCook", {rt::Trace::num(roleId), rt::Trace::num(shousiType)});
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

void RiceCrafterNew::loadGame() {
    levelName_ = levelModuleName(shousiType_);
    uint64_t shownAtOrder = eatShown_;
    loadLevel(levelName_);
    if (mainRoot_) park(*mainRoot_);
    rt::clock().delay(this, kParkEatDelayMs, [this, shownAtOrder] { parkEat(shownAtOrder); });
}

void RiceCrafterNew::loadLevel(const std::string& moduleName) {
    rt::trace("loadLevel", {moduleName});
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
    levelsLoading_.insert(moduleName);
    rt::runtime().loader().load(
        moduleName, this, [this, moduleName](rt::NodePtr root) { levelLoaded(moduleName, std::move(root)); },
        [this, moduleName](const std::string& why) { levelLoadFailed(moduleName, why); });
}

void RiceCrafterNew::showLevel(unsigned type, bool again) {
    rt::NodePtr level = levelRoots_[type];
    if (!level) return;
    if (isLevel(currentGame_.get()) && currentGame_ != level) unloadGame();
    level->visible = true;
    armLevel(*level);
    level->scaleX = level->scaleY = scaleRate_;
    level->x = (screenWidth_ - kit::kDesignWidth * scaleRate_) / 2;
    if (again) {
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
        park(*root);
    }
}

void RiceCrafterNew::levelLoadFailed(const std::string& moduleName, const std::string& why) {
    levelsLoading_.erase(moduleName);
    rt::debug("host: level " + moduleName + " could not be loaded: " + why);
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

void RiceCrafterNew::unloadGame() {
    if (!currentGame_) return;
    park(*currentGame_);
    disarmLevel(*currentGame_);
}

void RiceCrafterNew::receiveSushiData(IntList jiangArr, IntList piArr, unsigned leavesType) {
    acceptSushiData(nullptr, std::move(jiangArr), std::move(piArr), leavesType);
}

void RiceCrafterNew::receiveSushiDataFrom(const void* levelRoot, IntList jiangArr, IntList piArr,
                                          unsigned leavesType) {
    acceptSushiData(static_cast<const rt::Node*>(levelRoot), std::move(jiangArr), std::move(piArr), leavesType);
}

void RiceCrafterNew::acceptSushiData(const rt::Node* sender, IntList jiangArr, IntList piArr, unsigned leavesType) {
    rt::trace("receiveSushiData", {rt::Trace::list(listOf(jiangArr)), rt::Trace::list(listOf(piArr)),
                                   rt::Trace::num(leavesType)});
    rt::Node* level = currentGame_.get();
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
    unloadGame();
    ++handOvers_;
    handOver(false, roleId_, shousiType_, std::move(jiangArr), std::move(piArr), leavesType, false);
    currentGame_ = eatRoot_;
}

void RiceCrafterNew::sushiComplete(unsigned nextTypes) {
    rt::trace("sushiComplete", {rt::Trace::num(nextTypes)});
    BuySo::saveCurrentSushiType(nextTypes);
}

// ------------------------------------------------------------------ give-up

void RiceCrafterNew::exitCookHandler(rt::Event& e) {
    auto* level = dynamic_cast<rt::Node*>(e.currentTarget);
    rt::trace("exitCook", {moduleNameOf(level)});
    auto& alert = rt::services().alert;
    if (!alert) {
        rt::debug("host: no alert dialog; give-up request dropped");
        return;
    }
    if (giveUpOpen_) {
        rt::debug("host: the give-up dialog is open already");
        return;
    }
    giveUpOpen_ = true;
    std::weak_ptr<rt::Node> weakLevel = level ? level->ptr() : rt::NodePtr();
    uint64_t serial = handOvers_;
    rt::AlertSpec params;
    params.title = "";
    params.message = kit::tr(kGiveUpMessage);
    params.button1 = kit::tr(kGiveUpContinue);
    params.button2 = kit::tr(kGiveUpConfirm);
    params.onButton1 = [ref = rt::OwnerRef(this), this] {
        if (ref.alive()) giveUpOpen_ = false;
    };
    params.onButton2 = [ref = rt::OwnerRef(this), this, weakLevel, serial] {
        if (!ref.alive()) return;
        giveUpOpen_ = false;
        sureExitCookHandler(weakLevel, serial);
    };
    alert->show(std::move(params));
}

void RiceCrafterNew::sureExitCookHandler(const std::weak_ptr<rt::Node>& weakLevel, uint64_t handOverSerial) {
    rt::NodePtr level = weakLevel.lock();
    if (!level || level != currentGame_ || isParked(*level) || handOvers_ != handOverSerial) {
        rt::debug("host: give-up ignored: its level has handed over or is no longer on screen");
        return;
    }
    unloadGame();
    showEat();
    shousiType_ = shousiType_ < kSushiTypes ? shousiType_ + 1 : 1;
    ++handOvers_;
    handOver(true, roleId_, shousiType_, makeList(), makeList(), 1, false);
}

// ------------------------------------------------------------------ the game-list view

void RiceCrafterNew::createGamecenterWebBrowser() {
    if (!gameCenterWebBrowser_) {
        auto view = rt::services().webView;
        if (!view) {
            rt::debug("host: no web view; the game list is not prepared");
            return;
        }
        gameCenterWebBrowser_ = view;
        view->onLocationChanging = [ref = rt::OwnerRef(this), this](const std::string& url) {
            if (ref.alive()) onLocationChanging(url);
        };
    }
    if (gamecenterUrl_.empty()) {
        rt::debug("host: no game-list server configured; the game list is not loaded");
        return;
    }
    gameCenterWebBrowser_->loadURL(gamecenterUrl_);
}

void RiceCrafterNew::onLocationChanging(const std::string& url) {
    if (!gameCenterWebBrowser_ || !gameCenterWebBrowser_->onScreen()) {
        rt::debug("host: game-list link " + url + " not opened: the view is not on screen");
        return;
    }
    if (!rt::LinkOpener::isWebAddress(url)) {
        rt::debug("host: game-list link " + url + " not opened: not an http or https address");
        return;
    }
    if (auto& links = rt::services().links) links->open(url);
}

void RiceCrafterNew::showGameCenter(rt::Event& e) {
    rt::trace("showGameCenter", {moduleNameOf(dynamic_cast<rt::Node*>(e.currentTarget))});
    addChild(banner_);
    banner_->x = banner_->y = 0;
    addChild(closeBtn_);
    closeBtn_->x = closeBtn_->y = 0;
    if (!gameCenterWebBrowser_) return;
    // The page covers the screen below a strip at the top.
    gameCenterWebBrowser_->setOnScreen(true);
    const rt::Stage& st = rt::runtime().stage();
    gameCenterWebBrowser_->setViewPort(
        {0, kGameCenterTop, static_cast<double>(st.stageWidth), st.stageHeight - kGameCenterTop});
}

void RiceCrafterNew::clickMoreHandler(rt::Event& e) {
    rt::trace("clickMore", {moduleNameOf(dynamic_cast<rt::Node*>(e.currentTarget))});
    rt::debug("host: clickMore");
}

void RiceCrafterNew::ratingHandler(rt::Event& e) {
    rt::trace("rating", {moduleNameOf(dynamic_cast<rt::Node*>(e.currentTarget))});
}

}  // namespace game
