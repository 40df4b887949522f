#pragma once
#include <string>

#include "runtime/clip.h"
#include "shared/module_api.h"

namespace rt {
class ModuleContext;
}

namespace game::eat {

class RestaurantScene;

// The module root of the restaurant "eat": keeps each turn's data for the view `game`,
// passes the view's requests on to the host (unless the module runs alone, with the stage
// as its container), switches the music and flashes the screen black at every hand-over.
class RestaurantRoot : public rt::Clip, public game::RestaurantApi {
public:
    RestaurantRoot();
    static std::shared_ptr<RestaurantRoot> create();
    const char* className() const override { return "RestaurantRoot"; }

    // App lifecycle.
    void onActive(rt::Event& e);
    void onDeActive(rt::Event& e);

    // Host calls.
    void playBgSound(unsigned shousiType) override;
    void setIsFromStart(bool isFromStart) override;
    void setInfo(unsigned roleId, unsigned shousiType, game::IntList jiangNumArray, game::IntList piArr,
                 unsigned leavesType = 1, bool skipAd = false, const std::string& platformName = "ios") override;
    void setDevice(bool isIpad);

    // View requests.
    void startCook(unsigned roleId, unsigned shousiType);
    void shousiComplete(unsigned nextTypes);

    // The module runs alone when its container is the stage.
    bool runsAlone() const;

    RestaurantScene* game() const;
    rt::ModuleContext& context();

    // Turn data.
    game::IntList piArr;
    game::IntList jiangNumArray;
    unsigned leavesType = 1;
    unsigned roleId = 1;
    unsigned shousiType = 1;
    bool isFromStart = true;
    bool isIpad = false;

private:
    game::HostApi* host() const;
};

}  // namespace game::eat
