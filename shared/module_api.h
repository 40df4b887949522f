#pragma once
#include <memory>
#include <string>
#include <vector>

// The protocol between the host and the scene module roots: plain calls on the host (the
// module root's container) and on the module roots. A module whose container is the stage
// runs alone and makes none of the host calls.

namespace game {

// A list handed from a level to the host and on to the restaurant: the very same list
// object travels, never a copy.
using IntList = std::shared_ptr<std::vector<int>>;
inline IntList makeList(std::vector<int> v = {}) { return std::make_shared<std::vector<int>>(std::move(v)); }

// What a module root may call on its container.
class HostApi {
public:
    virtual ~HostApi() = default;
    virtual void beginCook(unsigned roleId, unsigned shousiType) = 0;
    virtual void receiveSushiData(IntList jiangArr, IntList piArr, unsigned leavesType) = 0;
    virtual void sushiComplete(unsigned nextTypes) = 0;
    // The same hand-over, naming the level root that sends it, so that the host can refuse a
    // record from a level that is not on screen. Hosts that cannot tell forward it.
    virtual void receiveSushiDataFrom(const void* levelRoot, IntList jiangArr, IntList piArr, unsigned leavesType) {
        (void)levelRoot;
        receiveSushiData(std::move(jiangArr), std::move(piArr), leavesType);
    }
};

// The restaurant module root, as the host calls it.
class RestaurantApi {
public:
    virtual ~RestaurantApi() = default;
    virtual void setIsFromStart(bool fromStart) = 0;
    virtual void setInfo(unsigned roleId, unsigned shousiType, IntList jiangArr, IntList piArr, unsigned leavesType,
                         bool skipAd, const std::string& platformName) = 0;
    virtual void playBgSound(unsigned shousiType) = 0;
};

// A level module root, as the host calls it.
class LevelApi {
public:
    virtual ~LevelApi() = default;
    virtual void setDevice(bool isIpad) = 0;
    virtual void restart() = 0;
};

}  // namespace game
