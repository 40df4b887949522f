/*
 * Keeps the data of the current turn and stands between the host and the view. A hand-over enters
 * through setInfo(), which stores the data and then has the view set itself up from it. Requests
 * from the view go the other way through host(), which yields null when there is no host to take
 * them. Music follows the app's activation and uses the sushi type stored here.
 */
#include "restaurant/restaurant_root.h"

#include "restaurant/fade.h"
#include "restaurant/recommend_holder.h"
#include "restaurant/restaurant_scene.h"
#include "restaurant/restaurant_sounds.h"
#include "runtime/module.h"
#include "runtime/runtime.h"

namespace game::eat {

RestaurantRoot::RestaurantRoot() {
    if (!moduleContext()) setModuleContext(std::make_shared<rt::ModuleContext>(kModule));
    // Module start: a plate of one piece with sauce 2 until the first hand-over.
    piArr = game::makeList({1});
    jiangNumArray = game::makeList({2});
    leavesType = 1;
    roleId = 1;
    shousiType = 1;
    if (auto& life = rt::services().lifecycle) {
        life->addEventListener(rt::ev::Activate, this, &RestaurantRoot::onActive);
        life->addEventListener(rt::ev::Deactivate, this, &RestaurantRoot::onDeActive);
    }
    isFromStart = true;
    // The flag is false once construction ends, so a hand-over counts as a serving turn unless
    // setIsFromStart(true) was called before it.
    setIsFromStart(false);
    stop();
    addFrameScript(1, [this] { stop(); });
}

std::shared_ptr<RestaurantRoot> RestaurantRoot::create() {
    auto root = rt::make<RestaurantRoot>();
    auto view = RestaurantScene::create();
    view->name = "game";
    view->x = 540;  // the view's origin is the top centre of the canvas
    root->addChild(view);
    return root;
}

rt::ModuleContext& RestaurantRoot::context() {
    if (!moduleContext()) setModuleContext(std::make_shared<rt::ModuleContext>(kModule));
    return *moduleContext();
}

RestaurantScene* RestaurantRoot::game() const { return child<RestaurantScene>("game"); }

bool RestaurantRoot::runsAlone() const { return parentIsStage(); }

// Callers must test the result: it is null when the module runs alone and also when the container
// does not implement the host interface.
game::HostApi* RestaurantRoot::host() const {
    if (runsAlone()) return nullptr;
    auto* h = dynamic_cast<game::HostApi*>(parent());
    if (!h) rt::debug("restaurant: the container is neither the stage nor the host; call dropped");
    return h;
}

void RestaurantRoot::onActive(rt::Event&) { SoundManagerBg1::GetInstance(context()).playBackSound(shousiType); }

void RestaurantRoot::onDeActive(rt::Event&) { SoundManagerBg1::GetInstance(context()).stopBackSound(); }

void RestaurantRoot::playBgSound(unsigned t) { SoundManagerBg1::GetInstance(context()).playBackSound(t); }

void RestaurantRoot::setIsFromStart(bool fromStart) { isFromStart = fromStart; }

void RestaurantRoot::setDevice(bool pad) { isIpad = pad; }

void RestaurantRoot::setInfo(unsigned role, unsigned type, game::IntList jiang, game::IntList pi, unsigned leaves,
                             bool skipAd, const std::string& platformName) {
    if (onStage()) darkFlash(*this);
    else rt::debug("restaurant: hand-over while off the stage; no black flash");

    // initSushi() dereferences the sauce list without a check, so a null list must be replaced
    // before it is stored.
    if (!jiang) {
        rt::debug("restaurant: hand-over without a sauce list; taking an empty one");
        jiang = game::makeList();
    }
    if (!pi) {
        rt::debug("restaurant: hand-over without a look list; taking an empty one");
        pi = game::makeList();
    }
    roleId = role;
    // The type is brought into 1-11 here, since it later selects the tray frame and the next type;
    // 12 becomes 1. The role and garnish are stored as given, and the view checks them.
    shousiType = SoundManagerBg1::checkedType(type, "hand-over");
    piArr = std::move(pi);
    jiangNumArray = std::move(jiang);
    leavesType = leaves;

    auto* view = game();
    // initSelf() reads the fields above, so it must run after they are all stored.
    if (view) view->initSelf();
    auto* holder = view ? dynamic_cast<RecommendHolder*>(view->part("re")) : nullptr;
    if (holder) holder->run();
    if (!skipAd) dispatch("addAd");
    if (holder && platformName != "ios") holder->visible = false;
    if (view)
        if (auto* more = view->part("moreBtn")) more->visible = false;
}

void RestaurantRoot::startCook(unsigned role, unsigned type) {
    if (auto* h = host()) h->beginCook(role, type);
}

void RestaurantRoot::shousiComplete(unsigned nextTypes) {
    if (auto* h = host()) h->sushiComplete(nextTypes);
}

}  // namespace game::eat
