// The hand-over between the restaurant and the levels: beginCook, the first load and the
// reuse of a level, the delayed parking of the restaurant, receiveSushiData, sushiComplete.
#include "host_test_support.h"

using namespace hosttest;
using game::RiceCrafterNew;

namespace {

// Every test on this fixture begins with the restaurant on screen, role 0, type 1 and no level
// loaded. Tests that must prepare the rig before the start build their own.
struct HandOver : ::testing::Test {
    Rig rig;
    void SetUp() override {
        rig.startLoaded();
        rig.tapStart();
    }
};

TEST(HostLevels, SushiTypeGivesTheTwoDigitModuleName) {
    // Single digits are padded with a zero and two-digit types stay as they are: 9 gives "09", 10
    // gives "10".
    const std::pair<unsigned, const char*> cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {11, "11"}};
    for (auto [t, n] : cases) EXPECT_EQ(RiceCrafterNew::levelModuleName(t), n);
    for (auto [t, n] : cases) {
        // A fresh rig for each type makes this its first order. A level loaded earlier would be
        // shown again without the load lines expected below.
        Rig rig;
        rig.startLoaded();
        rig.tapStart();
        size_t m = rig.mark();
        rig.cook(1, t);
        EXPECT_EQ(only(rig.trace(m), {"load", "loaded"}),
                  (std::vector<std::string>{std::string("load ") + n, std::string("loaded ") + n}));
        EXPECT_EQ(rig.host->currentGame(), rig.host->levelRoot(t));
    }
}

// Follows one level through its whole life: ordered and loaded, finished and parked, then ordered
// again. The mark is set anew before each stage, so each expected trace holds that stage alone.
TEST_F(HandOver, FirstOrderLoadsTheLevelAndLaterOrdersShowItAgainAndRestartIt) {
    size_t m = rig.mark();
    rig.host->beginCook(1, 3);
    EXPECT_EQ(rig.host->roleId(), 1u);
    EXPECT_EQ(rig.host->shousiType(), 3u);
    EXPECT_EQ(rig.host->levelName(), "03");
    EXPECT_EQ(rig.host->levelRoot(3), nullptr);  // nothing shows before the load completes
    rig.rt->run(2);
    FakeLevel* level = rig.level(3);
    ASSERT_NE(level, nullptr);
    // The music changes before the load begins, so the player hears the new type while still
    // waiting for the level.
    EXPECT_EQ(rig.trace(m), (std::vector<std::string>{"beginCook 1 3", "playBgSound 3", "loadLevel 03", "load 03",
                                                      "loaded 03", "setDevice false"}));
    EXPECT_EQ(level->calls, (std::vector<std::string>{"setDevice false"}));  // no restart on a fresh load
    EXPECT_EQ(rig.host->currentGame(), level);
    EXPECT_EQ(rig.host->getChildAt(rig.host->numChildren() - 1), level);  // on top
    EXPECT_EQ(rig.host->loadedLevelNames(), (std::vector<std::string>{"03"}));
    EXPECT_EQ(level->listenerCount("exitCook"), 1u);

    // The finished sushi: the very lists travel on to the restaurant.
    auto jiang = game::makeList({1, 2, 3});
    auto pi = game::makeList({4, 5, 6});
    m = rig.mark();
    level->sendSushiData(jiang, pi, 2);
    // The role and type come from the host's current order (1 and 3), the lists and the final 2
    // from the level. Role and type therefore must not change between the order and the record.
    EXPECT_EQ(rig.trace(m), (std::vector<std::string>{"receiveSushiData [1,2,3] [4,5,6] 2", "setIsFromStart false",
                                                      "setInfo 1 3 [1,2,3] [4,5,6] 2 false android"}));
    EXPECT_EQ(rig.eat().lastJiang, jiang);
    EXPECT_EQ(rig.eat().lastPi, pi);
    EXPECT_TRUE(RiceCrafterNew::isParked(*level));
    EXPECT_TRUE(rig.eat().visible);
    EXPECT_EQ(rig.host->currentGame(), rig.host->eatRoot());
    // All four events the host listens to on a level are dropped when it is parked, so a hidden
    // level cannot act on the game.
    for (const char* ev : {"exitCook", "clickMore", "rating", "showGameCenter"})
        EXPECT_EQ(level->listenerCount(ev), 0u) << ev;

    // Ordered again: shown at once within the call, rescaled, restarted; no new load.
    level->scaleX = level->scaleY = 3;
    m = rig.mark();
    rig.host->beginCook(2, 3);
    // "loadLevel 03" is traced for a reused level as well; only the missing "load 03" shows that
    // the module was not fetched again. The device flag is not sent a second time either.
    EXPECT_EQ(rig.trace(m), (std::vector<std::string>{"beginCook 2 3", "playBgSound 3", "loadLevel 03", "restart"}));
    EXPECT_EQ(level->calls, (std::vector<std::string>{"setDevice false", "restart"}));
    EXPECT_TRUE(level->visible);
    EXPECT_DOUBLE_EQ(level->x, 0);
    // The scale was spoiled to 3 just before, so 0.5 proves that showing a level again places it
    // anew instead of trusting its old values.
    EXPECT_DOUBLE_EQ(level->scaleX, 0.5);
    EXPECT_EQ(rig.host->currentGame(), level);
    // Exactly one listener: had parking not removed the first, each tap on exit would now be
    // handled twice.
    EXPECT_EQ(level->listenerCount("exitCook"), 1u);
    rig.rt->run(40);
    EXPECT_EQ(rig.host->loadedLevelNames(), (std::vector<std::string>{"03"}));
}

// The restaurant stays beneath the level for a second, which covers the load. The checks stand on
// both sides of the limit: 0.8 s is before it, 0.8 + 0.3 = 1.1 s after it.
TEST_F(HandOver, TheRestaurantStaysVisibleForOneSecondAfterTheOrder) {
    rig.cook(1, 2);  // loaded after two frames, the restaurant still shows beneath it
    rig.rt->runSeconds(0.8);
    EXPECT_TRUE(rig.eat().visible);
    rig.rt->runSeconds(0.3);
    EXPECT_TRUE(RiceCrafterNew::isParked(rig.eat()));
    // Also when the level is shown again at once.
    rig.level(2)->sendSushiData(game::makeList(), game::makeList(), 1);
    rig.host->beginCook(2, 2);
    // The second order gets a full second of its own, though its level is there at once: still
    // visible at 0.9 s, parked at 1.1 s.
    rig.rt->runSeconds(0.9);
    EXPECT_TRUE(rig.eat().visible);
    rig.rt->runSeconds(0.2);
    EXPECT_TRUE(RiceCrafterNew::isParked(rig.eat()));
}

// The delay is not bound to the restaurant alone. When it runs out, the order that started it is
// over, and parking then would leave the player with an empty screen.
TEST_F(HandOver, ARestaurantShownAgainWithinTheSecondIsNotParkedByThatOrder) {
    rig.cook(1, 2);
    rig.level(2)->sendSushiData(game::makeList({1}), game::makeList({1}), 1);  // finished within the second
    rig.rt->runSeconds(2);
    EXPECT_TRUE(rig.eat().visible);
    EXPECT_FALSE(RiceCrafterNew::isParked(rig.eat()));
}

TEST_F(HandOver, MusicFollowsTheOrderAndPlaysOnAfterTheLevel) {
    rig.cook(1, 6);
    rig.level(6)->sendSushiData(game::makeList(), game::makeList(), 1);
    // The first entry comes from the start-up with type 1, the second from the order. The
    // returning record adds none.
    EXPECT_EQ(only(rig.eat().calls, {"playBgSound"}), (std::vector<std::string>{"playBgSound 1", "playBgSound 6"}));
}

// The next type has two homes. The store gets 7 for the next launch, while the running host stays
// at 6, because the restaurant names the type of each further order itself.
TEST_F(HandOver, EatenPlateSavesTheNextTypeForTheNextStartOnly) {
    rig.cook(1, 6);
    rig.level(6)->sendSushiData(game::makeList(), game::makeList(), 1);
    size_t m = rig.mark();
    rig.host->sushiComplete(7);
    EXPECT_EQ(rig.trace(m).front(), "sushiComplete 7");
    EXPECT_EQ(rig.stored(game::kBuySuccStore, game::kSushiTypeField), 7);
    EXPECT_EQ(rig.host->shousiType(), 6u);
    // Just outside 1 to 11 on either side. The 7 saved before must survive, not be replaced or
    // cleared.
    for (unsigned bad : {0u, 12u}) rig.host->sushiComplete(bad);  // not a sushi type: not saved
    EXPECT_EQ(rig.stored(game::kBuySuccStore, game::kSushiTypeField), 7);
    rig.startLoaded();  // the app starts again on the same device
    EXPECT_EQ(rig.host->shousiType(), 7u);
    rig.tapStart();
    // After the restart the type is the saved 7 but the role is 0 again, since the customer is not
    // stored.
    EXPECT_EQ(rig.eat().calls.back(), "setInfo 0 7 [] [] 1 true android");
}

// The type is checked before anything changes. Music, role, type and the parking delay must all be
// left alone; 1.5 s is long enough for a wrongly started delay to hide the restaurant.
TEST_F(HandOver, OrdersOfAnUnknownTypeAreIgnored) {
    for (unsigned t : {0u, 12u, 99u}) {
        size_t m = rig.mark();
        rig.host->beginCook(2, t);
        rig.rt->runSeconds(1.5);
        EXPECT_EQ(rig.trace(m), (std::vector<std::string>{"beginCook 2 " + std::to_string(t)}));
        EXPECT_EQ(rig.host->roleId(), 0u);
        EXPECT_EQ(rig.host->shousiType(), 1u);
        EXPECT_TRUE(rig.eat().visible);
    }
    EXPECT_TRUE(rig.logged("ignored (not 1..11)"));
}

TEST(HostLevels, ALevelThatCannotBeLoadedLeavesTheRestaurantOnScreen) {
    Rig rig;
    rig.missingLevels = {"04"};
    rig.startLoaded();
    rig.tapStart();
    rig.host->beginCook(1, 4);
    // Two seconds go past the parking delay. With no level to take its place, the restaurant must
    // not be parked, or nothing would be left to tap.
    rig.rt->runSeconds(2);
    EXPECT_TRUE(rig.eat().visible);
    EXPECT_EQ(rig.host->currentGame(), rig.host->eatRoot());
    EXPECT_TRUE(rig.logged("level 04 could not be loaded"));
    // The player chooses again.
    rig.cook(1, 5);
    EXPECT_EQ(rig.host->currentGame(), rig.host->levelRoot(5));
}

// Between request and completion the level is neither absent nor ready. The repeated order must
// not load it twice, nor restart it as if it had been shown before.
TEST_F(HandOver, ASecondRequestForALoadingLevelStartsNoSecondLoad) {
    size_t m = rig.mark();
    rig.host->beginCook(1, 3);
    rig.host->beginCook(1, 3);
    rig.rt->run(3);
    EXPECT_EQ(only(rig.trace(m), {"load", "loaded"}), (std::vector<std::string>{"load 03", "loaded 03"}));
    EXPECT_EQ(rig.level(3)->calls, (std::vector<std::string>{"setDevice false"}));
    EXPECT_EQ(rig.host->currentGame(), rig.level(3));
}

TEST_F(HandOver, ALoadThatCompletesAfterAnotherOrderIsFiledUnderItsOwnModuleAndParked) {
    // Two types asked for while the first is still loading.
    rig.host->beginCook(1, 3);
    rig.host->beginCook(1, 5);
    rig.rt->run(3);
    ASSERT_NE(rig.level(3), nullptr);
    ASSERT_NE(rig.level(5), nullptr);
    // A finished load must keep the name it was requested under. By now the host's current name is
    // "05", and filing by that would put level 03 in the wrong place.
    EXPECT_EQ(rig.level(3)->moduleContext()->name(), "03");
    EXPECT_EQ(rig.level(5)->moduleContext()->name(), "05");
    EXPECT_EQ(rig.host->loadedLevelNames(), (std::vector<std::string>{"03", "05"}));
    EXPECT_TRUE(RiceCrafterNew::isParked(*rig.level(3)));
    EXPECT_EQ(rig.level(3)->listenerCount("exitCook"), 0u);
    EXPECT_EQ(rig.host->currentGame(), rig.level(5));
    EXPECT_TRUE(rig.level(5)->visible);

    // A level loaded before is shown at once while another still loads.
    rig.level(5)->sendSushiData(game::makeList(), game::makeList(), 1);
    // Type 8 has to be fetched, but 5 is ready and takes the screen within the call. When 8
    // arrives later it must not push 5 away.
    rig.host->beginCook(2, 8);
    rig.host->beginCook(2, 5);
    EXPECT_EQ(rig.host->currentGame(), rig.level(5));
    rig.rt->run(3);
    EXPECT_EQ(rig.level(8)->moduleContext()->name(), "08");
    EXPECT_TRUE(RiceCrafterNew::isParked(*rig.level(8)));
    EXPECT_EQ(rig.host->currentGame(), rig.level(5));
    // The device flag is sent on loading even though the level goes straight to parking, so a
    // later order needs nothing but the restart.
    EXPECT_EQ(rig.level(8)->calls, (std::vector<std::string>{"setDevice false"}));
    // Ordered later, it is shown again and restarted like any level loaded before.
    rig.level(5)->sendSushiData(game::makeList(), game::makeList(), 1);
    rig.host->beginCook(3, 8);
    EXPECT_EQ(rig.level(8)->calls, (std::vector<std::string>{"setDevice false", "restart"}));
    EXPECT_TRUE(rig.level(8)->visible);
}

TEST_F(HandOver, ARecordFromALevelThatIsNotOnScreenIsIgnored) {
    rig.cook(1, 3);
    rig.level(3)->sendSushiData(game::makeList({1}), game::makeList({1}), 1);
    rig.cook(2, 4);
    size_t calls = rig.eat().calls.size();
    // The parked level 03 finishes late, naming itself.
    rig.host->receiveSushiDataFrom(rig.level(3), game::makeList({2}), game::makeList({2}), 1);
    EXPECT_EQ(rig.eat().calls.size(), calls);
    EXPECT_TRUE(rig.logged("which is not on screen, ignored"));
    EXPECT_EQ(rig.host->currentGame(), rig.level(4));
    // The level on screen is heard.
    rig.host->receiveSushiDataFrom(rig.level(4), game::makeList({3}), game::makeList({1}), 1);
    // Role 2 and type 4 are those of the order on screen; nothing of the ignored record from level
    // 03 has leaked in.
    EXPECT_EQ(rig.eat().calls.back(), "setInfo 2 4 [3] [1] 1 false android");
    // With the restaurant on screen, no level is heard.
    calls = rig.eat().calls.size();
    rig.level(4)->sendSushiData(game::makeList({1}), game::makeList({1}), 1);
    EXPECT_EQ(rig.eat().calls.size(), calls);
}

// These events may be dispatched at any time but have no effect on the order, the screen or the
// ads. The restaurant's own addAd is left out, as that one does request an ad.
TEST_F(HandOver, ClickMoreRatingAndALevelsAddAdChangeNothing) {
    rig.cook(1, 2);
    size_t calls = rig.eat().calls.size();
    for (const char* ev : {"clickMore", "rating", "addAd"}) rig.level(2)->dispatch(ev);
    rig.cover().dispatch("moreGame");
    rig.eat().dispatch("clickMore");
    EXPECT_EQ(rig.eat().calls.size(), calls);
    EXPECT_TRUE(rig.ads.calls.empty());
    EXPECT_EQ(rig.host->currentGame(), rig.level(2));
    EXPECT_TRUE(rig.level(2)->visible);
}

}  // namespace
