// The restaurant under the real host: a start turn, an order, a fake level that hands back
// its record, the serving turn with the player's drags, the coins and the next order.
#include <algorithm>

#include "restaurant/coin_pair_clip.h"
#include "restaurant/customer_clip.h"
#include "restaurant/menu_panel.h"
#include "restaurant/restaurant.h"
#include "restaurant/restaurant_root.h"
#include "restaurant/restaurant_scene.h"
#include "restaurant/tray_clip.h"
#include "tests/host_test_support.h"

namespace {

using namespace game::eat;

class RestaurantWithHost : public ::testing::Test {
protected:
    void SetUp() override {
        rt = std::make_unique<rt::Runtime>(rt::RuntimeConfig{540, 960});
        rt->modules().add("Main", [] { return rt::make<hosttest::FakeCover>(); });
        game::registerRestaurant(*rt);
        for (unsigned t = 1; t <= 11; ++t)
            rt->modules().add(game::RiceCrafterNew::levelModuleName(t), [] { return rt::make<hosttest::FakeLevel>(); });
        host = game::RiceCrafterNew::launch(*rt, [this] { return &ads; });
        rt->run(3);
        ASSERT_NE(host->eatRoot(), nullptr);
    }
    void TearDown() override {
        host.reset();
        rt.reset();
    }

    RestaurantRoot& root() { return *dynamic_cast<RestaurantRoot*>(host->eatRoot()); }
    RestaurantScene& view() { return *root().game(); }
    void tap(const rt::Node& n) {
        auto p = n.getBounds(nullptr).center();
        rt->pointer().move(p.x, p.y);
        rt->pointer().down();
        rt->pointer().up();
    }
    void drag(const rt::Node& from, const rt::Node& to) {
        auto a = from.getBounds(nullptr).center(), b = to.getBounds(nullptr).center();
        rt->pointer().move(a.x, a.y);
        rt->pointer().down();
        rt->pointer().move((a.x + b.x) / 2, (a.y + b.y) / 2);
        rt->pointer().move(b.x, b.y);
        rt->pointer().up();
    }
    bool traced(const std::string& line) const {
        for (auto& l : rt->trace().lines())
            if (l.substr(l.find(' ') + 1) == line) return true;
        return false;
    }

    std::unique_ptr<rt::Runtime> rt;
    hosttest::RecordingAds ads;
    std::shared_ptr<game::RiceCrafterNew> host;
};

TEST_F(RestaurantWithHost, AWholeTurnFromTheStartToTheNextOrder) {
    EXPECT_TRUE(traced("sound eat bg0 1 0.5"));  // the saved type's music while the cover shows
    host->mainRoot()->dispatch("startGame");
    rt->runSeconds(3.7);
    EXPECT_EQ(view().role()->x, 10);
    tap(*view().orderMc());
    rt->runSeconds(0.6);
    tap(*view().menu()->getChildByName("cookBtn"));
    rt->runSeconds(0.6);
    ASSERT_TRUE(traced("beginCook 1 1"));
    rt->runSeconds(1);
    EXPECT_FALSE(root().visible);  // parked beneath the level
    auto* level = dynamic_cast<hosttest::FakeLevel*>(host->levelRoot(1));
    ASSERT_NE(level, nullptr);

    // The level hands back seven pieces; the restaurant comes back with them.
    level->sendSushiData(game::makeList({1, 2, 3, 1, 2, 3, 1}), game::makeList({1, 1, 1, 1, 1, 1, 1}), 1);
    EXPECT_TRUE(root().visible);
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "showInterstitial"), 1);
    EXPECT_EQ(view().role()->currentFrame(), 1);
    rt->run(7);
    auto* layer = view().sushiColl()->child<rt::Container>("sushi");
    rt::Node* hit = view().role()->getChildByName("hit1");
    for (int i = 1; i <= 7; ++i) {
        drag(*layer->getChildByName("ss" + std::to_string(i)), *hit);
        rt->runSeconds(1.9);
    }
    EXPECT_TRUE(traced("sushiComplete 2"));
    rt->runSeconds(1);
    tap(*view().coins()->getChildByName("coin1"));
    tap(*view().coins()->getChildByName("coin2"));
    rt->runSeconds(6.7);
    // Customer 2 orders the next type and the order reaches the host as customer 2's.
    EXPECT_EQ(view().role()->currentFrame(), 2);
    EXPECT_EQ(view().orderMc()->currentFrame(), 2);
    tap(*view().orderMc());
    rt->runSeconds(0.6);
    tap(*view().menu()->getChildByName("cookBtn"));
    rt->runSeconds(0.6);
    EXPECT_TRUE(traced("beginCook 2 2"));
}

}  // namespace
