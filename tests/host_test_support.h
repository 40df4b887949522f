/*
 * Lets tests run the real host against fakes and read back what it did. Rig builds an in-memory
 * runtime, registers fake modules under the names the host loads, and launches the host with the
 * ads recorder. The fakes turn the host's calls into strings, which tests compare in order. Rig's
 * settings are read when start() runs, so a test sets them first; a second start() acts out a
 * relaunch on the same storage and the same ads record.
 */
#pragma once
// Fakes and a rig for the host's tests: a recording ads policy, fake module roots for the
// restaurant and the levels, and a runtime with the host on a given screen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/buy_so.h"
#include "app/cover_root.h"
#include "app/rice_crafter_new.h"
#include "app/sound_manager_m.h"
#include "app/store_names.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "shared/module_api.h"
#include "shared/server_settings.h"

namespace hosttest {

struct RecordingAds : game::AdsPolicy {
    std::vector<std::string> calls;
    std::set<std::string> failing;  // calls that throw, as a missing native extension does
    std::function<void()> splash;
    const rt::Owner* receiver = nullptr;
    std::string platform, server;
    bool trackable = false, test = true;

    // Throws when a test has put the call's name in failing. The methods record the call first, so
    // a failed attempt still shows in calls, and init stores its arguments afterwards, so a failed
    // init leaves the earlier values.
    void fail(const std::string& c) {
        if (failing.count(c)) throw std::runtime_error("native extension " + c + " cannot be created");
    }
    void init(bool tr, std::function<void()> cb, const rt::Owner* recv, const std::string& pf, bool t,
              const std::string& srv) override {
        calls.push_back("init");
        fail("init");
        trackable = tr;
        splash = std::move(cb);
        receiver = recv;
        platform = pf;
        test = t;
        server = srv;
    }
    void continueInit() override {
        calls.push_back("continueInit");
        fail("continueInit");
    }
    void requestPermission() override {
        calls.push_back("requestPermission");
        fail("requestPermission");
    }
    void showInterstitial(std::function<void()> cb, const rt::Owner* recv) override {
        // The text tells whether a callback came with the call, but the callback is not kept. The
        // name looked up in failing is plain showInterstitial in both cases.
        calls.push_back(cb ? "showInterstitial+callback" : "showInterstitial");
        fail("showInterstitial");
    }
};

// A module root that records the host's calls.
class FakeRestaurant : public rt::Clip, public game::RestaurantApi {
public:
    FakeRestaurant() { stop(); }
    const char* className() const override { return "FakeRestaurant"; }
    void setIsFromStart(bool f) override { calls.push_back(std::string("setIsFromStart ") + (f ? "true" : "false")); }
    void setInfo(unsigned role, unsigned type, game::IntList j, game::IntList p, unsigned leaves, bool skipAd,
                 const std::string& platformName) override {
        // Role 2, type 5, 3 leaves and skipAd false give setInfo 2 5, then the two lists, then 3
        // false and the platform name. Both lists are dereferenced here, so they must not be null.
        calls.push_back("setInfo " + std::to_string(role) + " " + std::to_string(type) + " " + rt::Trace::list(*j) +
                        " " + rt::Trace::list(*p) + " " + std::to_string(leaves) + " " + (skipAd ? "true" : "false") +
                        " " + platformName);
        lastJiang = j;
        lastPi = p;
    }
    void playBgSound(unsigned t) override { calls.push_back("playBgSound " + std::to_string(t)); }
    std::vector<std::string> calls;
    game::IntList lastJiang, lastPi;
};

class FakeLevel : public rt::Clip, public game::LevelApi {
public:
    FakeLevel() { stop(); }
    const char* className() const override { return "FakeLevel"; }
    void setDevice(bool pad) override { calls.push_back(std::string("setDevice ") + (pad ? "true" : "false")); }
    void restart() override { calls.push_back("restart"); }
    // What the level's last page does.
    void sendSushiData(game::IntList j, game::IntList p, unsigned leaves) {
        // The host is looked up as the parent, so the data arrives when the level is a direct
        // child of a HostApi. A detached level sends nothing.
        if (auto* h = dynamic_cast<game::HostApi*>(parent())) h->receiveSushiData(j, p, leaves);
    }
    std::vector<std::string> calls;
};

// A cover stand-in: a plain root on which tests dispatch the cover's events.
class FakeCover : public rt::Clip {
public:
    FakeCover() { stop(); }
    const char* className() const override { return "FakeCover"; }
};

struct Rig {
    // Outlives each runtime: start() gives it to a new store service, so what one run saved is
    // there for the next.
    std::shared_ptr<rt::MemoryStoreService::Backing> backing = std::make_shared<rt::MemoryStoreService::Backing>();
    std::unique_ptr<rt::Runtime> rt;
    RecordingAds ads;
    std::shared_ptr<game::RiceCrafterNew> host;
    std::set<std::string> missingLevels;  // level modules that cannot be loaded
    bool realCover = false;
    std::string privacyServer, gameListServer, adsServer = "https://ads.example";
    std::string contactAddress;   // the contact card's (a build setting)
    std::string language = "en";  // the device's

    // A fresh app on the same device storage: a new runtime and a new host.
    void start(int w = 540, int h = 960) {
        // The host goes before the runtime it was launched on, as in the destructor.
        host.reset();
        rt.reset();
        rt::Services sv = rt::Services::inMemory();
        sv.stores = std::make_shared<rt::MemoryStoreService>(backing);
        sv.device.screenWidth = w;
        sv.device.screenHeight = h;
        sv.device.language = language;
        // These settings are global, so they are filled in before the launch and stay until
        // something replaces them.
        game::serverSettings() = {privacyServer, gameListServer, adsServer, {}, contactAddress};
        rt = std::make_unique<rt::Runtime>(rt::RuntimeConfig{w, h}, sv);
        if (realCover) {
            game::registerCoverSounds(rt->services().sound->library());
            rt->modules().add("Main", [] { return rt::make<game::CoverRoot>(); });
        } else {
            rt->modules().add("Main", [] { return rt::make<FakeCover>(); });
        }
        rt->modules().add("eat", [] { return rt::make<FakeRestaurant>(); });
        for (unsigned t = 1; t <= 11; ++t) {
            std::string n = game::RiceCrafterNew::levelModuleName(t);
            if (!missingLevels.count(n)) rt->modules().add(n, [] { return rt::make<FakeLevel>(); });
        }
        host = game::RiceCrafterNew::launch(*rt, [this] { return &ads; });
    }
    // Starts and lets the cover and the restaurant arrive.
    void startLoaded(int w = 540, int h = 960) {
        start(w, h);
        rt->run(3);
    }
    // Call it after the restaurant has arrived, as after startLoaded(), because it returns a
    // reference. level() returns a pointer, null when that root is not a FakeLevel.
    FakeRestaurant& eat() { return *dynamic_cast<FakeRestaurant*>(host->eatRoot()); }
    FakeLevel* level(unsigned t) { return dynamic_cast<FakeLevel*>(host->levelRoot(t)); }
    rt::Node& cover() { return *host->mainRoot(); }
    void tapStart() { cover().dispatch("startGame"); }
    rt::RecordingAlertService& alert() { return dynamic_cast<rt::RecordingAlertService&>(*rt->services().alert); }
    rt::Json stored(const std::string& store, const std::string& field) {
        auto it = backing->find(store);
        // A missing store and a missing field both give a null Json, just like a field stored as
        // null.
        if (it == backing->end() || !it->second.contains(field)) return rt::Json();
        return it->second.at(field);
    }
    // Trace lines without their frame numbers, from `from` on.
    std::vector<std::string> trace(size_t from = 0) const {
        std::vector<std::string> out;
        auto& lines = rt->trace().lines();
        // Cuts through the first space, so 12 show eat becomes show eat. A line without a space
        // stays whole, because npos + 1 wraps to 0.
        for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find(' ') + 1));
        return out;
    }
    size_t mark() const { return rt->trace().lines().size(); }
    bool logged(const std::string& fragment) const { return rt->log().contains(fragment); }
    // Orders type t for customer r and lets the level module arrive.
    void cook(unsigned r, unsigned t) {
        host->beginCook(r, t);
        rt->run(2);
    }
    ~Rig() {
        host.reset();
        rt.reset();
    }
};

// Compares the whole first word and keeps the order: with show in kinds, show eat stays and shown
// eat goes.
inline std::vector<std::string> only(const std::vector<std::string>& lines, const std::set<std::string>& kinds) {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (kinds.count(l.substr(0, l.find(' ')))) out.push_back(l);
    return out;
}

}  // namespace hosttest
