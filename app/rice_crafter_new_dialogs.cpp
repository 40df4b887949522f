// The host's dialogs: the give-up dialog a level asks for (its answer reaches only the level
// still on screen, and only once) and the game-list view with its close button; the other
// requests of the levels and the cover, which the host only traces.
#include "app/rice_crafter_new.h"
#include "app/rice_crafter_new_internal.h"
#include "kit/language.h"
#include "shared/server_settings.h"
#include "shared/sushi_types.h"

namespace game {

using host::moduleNameOf;

namespace {

// The give-up dialog: the first button lets the level go on, the second gives it up.
constexpr kit::Words kGiveUpMessage{"Are you sure you want to give up this sushi?", "你确定要放弃本次制作吗？"};
constexpr kit::Words kGiveUpContinue{"Continue", "继续"};
constexpr kit::Words kGiveUpConfirm{"Give up", "放弃"};
constexpr double kGameCenterTop = 100;  // the strip above the game-list page, screen pixels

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

// The game-list view's address, and the strip and close button it shows over its page.
void RiceCrafterNew::prepareGameList() {
    gamecenterUrl_ = serverAddress(serverSettings().gameListServer, "/mlist/Cook");
    banner_ = rt::make<rt::Container>();
    banner_->name = "banner";
    closeBtn_ = rt::make<CloseBtn>();
    closeBtn_->name = "closeBtn";
}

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
