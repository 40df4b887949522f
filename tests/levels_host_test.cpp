// A level root under the real host: the hand-over, the give-up dialog, and records that come
// too late.
#include "host_test_support.h"
#include "levels/recipes/recipes.h"
#include "levels_test_support.h"

namespace levels::testing {
namespace {

struct WithHost : ::testing::Test {
    hosttest::Rig rig;
    void SetUp() override {
        rig.startLoaded();
        // Level "03" built from small test pages, in place of its real pages.
        rig.rt->modules().add("03", [] { return rootWithPages(*recipe("03"), simplePages(5)); });
        rig.tapStart();
        rig.cook(1, 3);
        rig.rt->runSeconds(1.2);
    }
    LevelRoot* root() { return dynamic_cast<LevelRoot*>(rig.host->levelRoot(3)); }
    void toLastPage() {
        while (root()->currentFrame() < root()->recipe().frames()) root()->page()->stepRoot();
    }
    void tapExit() {
        rt::Node* exit = root()->getChildByName("exitBtn");
        ASSERT_NE(exit, nullptr);
        rt::Point p = exit->localToGlobal({0, 0});
        rig.rt->pointer().touchDown(p.x, p.y);
        rig.rt->pointer().touchUp(p.x, p.y);
    }
    size_t servings() {
        size_t n = 0;
        for (const auto& c : rig.eat().calls)
            if (c == "setIsFromStart false") ++n;
        return n;
    }
};

TEST_F(WithHost, TheFinishedSushiReachesTheRestaurantAsTheVeryLists) {
    ASSERT_NE(root(), nullptr);
    EXPECT_TRUE(root()->visible);
    (*root()->jiangNumArray) = {3, 1, 2};
    (*root()->piArr) = {2, 2, 4};
    game::IntList sauces = root()->jiangNumArray, looks = root()->piArr;
    toLastPage();
    root()->page()->sendSushiData();
    ASSERT_EQ(servings(), 1u);
    EXPECT_EQ(rig.eat().calls.back(), "setInfo 1 3 [3,1,2] [2,2,4] 1 false android");
    EXPECT_EQ(rig.eat().lastJiang, sauces);
    EXPECT_EQ(rig.eat().lastPi, looks);
    EXPECT_TRUE(game::RiceCrafterNew::isParked(*root()));
    EXPECT_EQ(root()->currentFrame(), 5);
    // Cooked again: restarted from its first page with new lists; the served ones stand.
    rig.host->beginCook(2, 3);
    EXPECT_EQ(root()->currentFrame(), 1);
    EXPECT_EQ(*root()->jiangNumArray, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(*sauces, (std::vector<int>{3, 1, 2}));
}

TEST_F(WithHost, ARecordSentAfterAGiveUpIsNotServed) {
    tapExit();
    ASSERT_TRUE(rig.alert().isOpen());
    ASSERT_TRUE(rig.alert().press(2));
    size_t before = servings();
    std::vector<std::string> calls = rig.eat().calls;
    // The parked level keeps running: its last page ends and sends.
    toLastPage();
    root()->page()->sendSushiData();
    EXPECT_EQ(servings(), before);
    EXPECT_EQ(rig.eat().calls, calls);
    EXPECT_TRUE(game::RiceCrafterNew::isParked(*root()));
    // Ordered again, the level starts over and can hand its sushi over.
    rig.host->beginCook(2, 3);
    EXPECT_EQ(root()->currentFrame(), 1);
    toLastPage();
    root()->page()->sendSushiData();
    EXPECT_EQ(servings(), before + 1);
}

TEST_F(WithHost, ARecordSentWhileTheDialogIsOpenIsServedOnceAndTheLaterGiveUpDoesNothing) {
    tapExit();
    ASSERT_TRUE(rig.alert().isOpen());
    toLastPage();
    root()->page()->sendSushiData();
    root()->page()->sendSushiData();
    EXPECT_EQ(servings(), 1u);
    std::vector<std::string> calls = rig.eat().calls;
    rig.alert().press(2);
    EXPECT_EQ(rig.eat().calls, calls);
    EXPECT_EQ(rig.host->shousiType(), 3u);
}

TEST_F(WithHost, TheExitButtonAsksTheHostOnEveryPage) {
    for (int f = 1; f <= 5; ++f) {
        tapExit();
        ASSERT_TRUE(rig.alert().isOpen()) << "frame " << f;
        rig.alert().press(1);
        EXPECT_TRUE(root()->visible);
        if (f < 5) root()->page()->stepRoot();
    }
}

}  // namespace
}  // namespace levels::testing
