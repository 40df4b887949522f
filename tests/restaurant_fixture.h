/*
 * Drives the restaurant module through its public hand-over calls and simulated pointer input,
 * then lets a test read the outcome. SetUp builds the tree stage, host, root before a test body
 * runs, and the accessors look clips up afresh from the root on each call. A test hands over a
 * turn, runs time forward, taps or drags, and checks the host's recorded calls, the trace lines or
 * the clips. Input helpers advance no frames themselves, so time must be run before checking
 * anything that plays out over frames.
 */
#pragma once
// Shared set-up of the restaurant tests: a runtime, a fake host that records the calls it
// receives, the restaurant module root as its child, and pointer helpers that tap and drag
// like a player at stage points found from node bounds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/gesture_cue.h"
#include "restaurant/coin_clip.h"
#include "restaurant/coin_pair_clip.h"
#include "restaurant/customer_clip.h"
#include "restaurant/menu_panel.h"
#include "restaurant/recommend_icon.h"
#include "restaurant/restaurant.h"
#include "restaurant/restaurant_root.h"
#include "restaurant/restaurant_scene.h"
#include "restaurant/restaurant_sounds.h"
#include "restaurant/sushi_piece.h"
#include "restaurant/tray_clip.h"
#include "runtime/runtime.h"
#include "shared/module_api.h"
#include "shared/server_settings.h"
#include "shared/sushi_types.h"

namespace restaurant_test {

using namespace game::eat;

// Being a Container lets the module root hang below it, while the HostApi overrides turn calls
// into text in order of arrival: beginCook(2, 5) is stored as "beginCook 2 5".
class FakeHost : public rt::Container, public game::HostApi {
public:
    void beginCook(unsigned roleId, unsigned shousiType) override {
        calls.push_back("beginCook " + std::to_string(roleId) + " " + std::to_string(shousiType));
    }
    // The arguments are dropped here, so a test can check that the call came and when, but not its
    // lists.
    void receiveSushiData(game::IntList, game::IntList, unsigned) override { calls.push_back("receiveSushiData"); }
    void sushiComplete(unsigned next) override { calls.push_back("sushiComplete " + std::to_string(next)); }
    std::vector<std::string> calls;
};

class RestaurantFixture : public ::testing::Test {
protected:
    static constexpr double kScale = 0.5;  // design canvas 1080 x 1920 on a 540 x 960 screen

    // A device in `language` (the restaurant's texts and cues are made in it).
    explicit RestaurantFixture(const std::string& language = "en") : rt({540, 960}, services(language)) {}
    // Static because the constructor calls it while initialising rt, before the fixture's own
    // members exist.
    static rt::Services services(const std::string& language) {
        rt::Services s = rt::Services::inMemory();
        s.device.language = language;
        return s;
    }

    void SetUp() override {
        // The settings are reached through a global accessor, so they are reset here to keep one
        // test's changes from reaching the next.
        game::serverSettings() = {};
        game::serverSettings().storeLinks = {"https://store.example/app1", "https://store.example/app2",
                                             "https://store.example/app3", "https://store.example/app4"};
        game::registerRestaurant(rt);
        host = rt::make<FakeHost>();
        rt.stage().addChild(host);
        root = std::dynamic_pointer_cast<RestaurantRoot>(rt.modules().create("eat"));
        // A failed cast leaves root null; the fatal assertion then ends SetUp and gtest skips the
        // test body, which would dereference root.
        ASSERT_TRUE(root);
        root->scaleX = root->scaleY = kScale;
        // Attached before root joins the tree, so an "addAd" sent while it is being added is
        // counted too.
        root->addListener("addAd", host.get(), "", [this](rt::Event&) { ++addAds; });
        host->addChild(root);
        rt.step();
    }

    RestaurantScene& view() { return *root->game(); }
    MenuPanel& menu() { return *view().menu(); }
    rt::Clip& role() { return *view().role(); }
    rt::Clip& bubble() { return *view().orderMc(); }
    rt::Clip& tray() { return *view().sushiColl(); }
    rt::Container& layer() { return *tray().child<rt::Container>("sushi"); }
    rt::Clip* piece(int i) { return layer().child<rt::Clip>("ss" + std::to_string(i)); }
    rt::Clip& mc() { return *role().child<rt::Clip>("mc"); }
    rt::Clip& coinPair() { return *view().coins(); }
    rt::Clip& coin(int i) { return *coinPair().child<rt::Clip>("coin" + std::to_string(i)); }
    rt::Node* part(const char* n) { return view().part(n); }

    // The drag cue's gesture, and where its finger presses first, on the stage.
    kit::GestureCue* dragGesture() {
        // Depth-first search with an explicit stack. If the part is null, both casts yield null
        // and the result is nullptr.
        std::vector<rt::Node*> todo{part("tip_drag")};
        while (!todo.empty()) {
            rt::Node* n = todo.back();
            todo.pop_back();
            if (auto* g = dynamic_cast<kit::GestureCue*>(n)) return g;
            if (auto* c = dynamic_cast<rt::Container*>(n))
                for (auto& k : c->children()) todo.push_back(k.get());
        }
        return nullptr;
    }
    rt::Point dragCuePress() {
        kit::GestureCue* g = dragGesture();
        // The press point is in the gesture's own coordinates, hence the conversion; (-1, -1)
        // means no gesture was found.
        return g ? g->localToGlobal(g->from()) : rt::Point{-1, -1};
    }

    void seconds(double s) { rt.runSeconds(s); }
    void frames(int n) { rt.run(n); }

    rt::Point centre(const rt::Node& n) { return n.getBounds(nullptr).center(); }
    void tapAt(rt::Point p) {
        rt.pointer().move(p.x, p.y);
        rt.pointer().down();
        rt.pointer().up();
    }
    void tap(const rt::Node& n) { tapAt(centre(n)); }
    void drag(const rt::Node& from, const rt::Node& to) {
        // Both ends are fixed before the press, so the path stays the same if either node moves
        // during the drag.
        rt::Point a = centre(from), b = centre(to);
        rt.pointer().move(a.x, a.y);
        rt.pointer().down();
        // Four equal steps, the last exactly on the target: from x 100 to 300 the pointer visits
        // 150, 200, 250 and 300.
        for (int i = 1; i <= 4; ++i) rt.pointer().move(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
        rt.pointer().up();
    }

    // Counts matching lines, not occurrences: a line holding the fragment twice adds one.
    size_t count(const std::string& fragment) {
        size_t c = 0;
        for (auto& l : rt.trace().lines())
            if (l.find(fragment) != std::string::npos) ++c;
        return c;
    }
    // The spaces around the id keep a longer one out: "pop" does not count "pop2".
    size_t sounds(const std::string& id) { return count(" sound eat " + id + " "); }

    // Hand-overs as the host makes them.
    void startTurn(unsigned roleId, unsigned type, bool skipAd = true) {
        // The flag is set before setInfo so that it is already in place when the turn's data
        // arrives.
        root->setIsFromStart(true);
        root->setInfo(roleId, type, game::makeList(), game::makeList(), 1, skipAd, "android");
    }
    void servingTurn(unsigned roleId, unsigned type, std::vector<int> sauces, std::vector<int> looks,
                     unsigned leaves = 1) {
        root->setIsFromStart(false);
        root->setInfo(roleId, type, game::makeList(std::move(sauces)), game::makeList(std::move(looks)), leaves, false,
                      "android");
    }
    // Serves piece i and lets the customer eat it and react (1.8 s in all).
    void serve(int i) {
        drag(*piece(i), *role().getChildByName("hit1"));
        // Slightly longer than the 1.8 s reaction, so checks do not land on its last frame.
        seconds(1.9);
    }
    // A start turn through to the bubble fully popped in.
    void startAndOrder(unsigned roleId, unsigned type) {
        startTurn(roleId, type);
        seconds(3.7);
    }

    // Declared before host and root, so it is destroyed after these pointers are released.
    rt::Runtime rt;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<RestaurantRoot> root;
    int addAds = 0;
};

}  // namespace restaurant_test
