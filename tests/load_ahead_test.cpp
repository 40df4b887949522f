// Work done ahead of the first frames: module roots built before the frame their load
// completes on, and the host's boot that builds and draws the cover (and copies of the
// restaurant and the levels) before the frame clock starts. What the game sees stays as it
// was.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host_test_support.h"
#include "levels/level01/level01.h"
#include "levels/recipes/recipes.h"
#include "restaurant/restaurant.h"
#include "runtime/runtime.h"

namespace {

using namespace rt;

TEST(LoadAhead, ABuiltRootIsHandedOverOnTheFrameTheLoadCompletes) {
    Runtime rt;
    int made = 0;
    rt.modules().add("A", [&] {
        ++made;
        return make<Clip>();
    });
    NodePtr got;
    rt.loader().load(
        "A", nullptr, [&](NodePtr r) { got = r; }, nullptr);
    std::vector<NodePtr> built = rt.loader().buildRequested();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(made, 1);
    ASSERT_NE(built[0]->moduleContext(), nullptr);
    EXPECT_EQ(built[0]->moduleContext()->name(), "A");
    EXPECT_TRUE(rt.loader().buildRequested().empty());  // built once
    EXPECT_FALSE(got);                                  // still completes on the next frame, not inside the call
    EXPECT_EQ(rt.trace().lines(), (std::vector<std::string>{"0 load A"}));
    rt.step();
    EXPECT_EQ(got, built[0]);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(rt.trace().lines(), (std::vector<std::string>{"0 load A", "1 loaded A"}));

    // A load asked for afterwards builds its own root when it completes.
    NodePtr again;
    rt.loader().load(
        "A", nullptr, [&](NodePtr r) { again = r; }, nullptr);
    rt.step();
    ASSERT_TRUE(again);
    EXPECT_NE(again, got);
    EXPECT_EQ(made, 2);
}

TEST(LoadAhead, AFailureToBuildAheadIsReportedWhenTheLoadCompletes) {
    Runtime rt;
    rt.modules().add("Bad", []() -> NodePtr { throw std::runtime_error("broken art"); });
    std::string bad, missing;
    rt.loader().load("Bad", nullptr, nullptr, [&](const std::string& e) { bad = e; });
    rt.loader().load("Missing", nullptr, nullptr, [&](const std::string& e) { missing = e; });
    EXPECT_TRUE(rt.loader().buildRequested().empty());
    EXPECT_TRUE(bad.empty());
    rt.step();
    EXPECT_NE(bad.find("broken art"), std::string::npos);
    EXPECT_NE(missing.find("no module named \"Missing\""), std::string::npos);
    EXPECT_TRUE(rt.log().contains("broken art"));
    EXPECT_EQ(rt.trace().lines(),
              (std::vector<std::string>{"0 load Bad", "0 load Missing", "1 loadError Bad", "1 loadError Missing"}));
}

// What a root asks for while it is made starts when it is made: a load it asks for ahead
// completes with it, and is not itself built inside the call.
TEST(LoadAhead, ALoadAskedForWhileBuildingAheadIsNotBuiltInsideTheCall) {
    Runtime rt;
    int made = 0;
    NodePtr inner;
    rt.modules().add("Inner", [&] {
        ++made;
        return make<Clip>();
    });
    rt.modules().add("Outer", [&] {
        runtime().loader().load(
            "Inner", nullptr, [&](NodePtr r) { inner = r; }, nullptr);
        return make<Clip>();
    });
    rt.loader().load("Outer", nullptr, nullptr, nullptr);
    EXPECT_EQ(rt.loader().buildRequested().size(), 1u);
    EXPECT_EQ(made, 0);
    rt.step();
    EXPECT_TRUE(inner);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(rt.trace().lines(),
              (std::vector<std::string>{"0 load Outer", "0 load Inner", "1 loaded Outer", "1 loaded Inner"}));
}

TEST(LoadAhead, ALoadWhoseOwnerEndedDropsTheRootBuiltAhead) {
    Runtime rt;
    rt.modules().add("A", [] { return make<Clip>(); });
    bool done = false;
    std::weak_ptr<Node> built;
    {
        auto owner = make<Container>();
        rt.loader().load(
            "A", owner.get(), [&](NodePtr) { done = true; }, nullptr);
        built = rt.loader().buildRequested().at(0);
        owner->dispose();
    }
    rt.step();
    EXPECT_FALSE(done);
    EXPECT_TRUE(built.expired());
}

TEST(LoadAhead, TheHostBuildsTheCoverBeforeTheFirstFrameAndLoadsAsBefore) {
    rt::Services sv = rt::Services::inMemory();
    sv.device.screenWidth = 1080;
    sv.device.screenHeight = 1920;
    Runtime r(RuntimeConfig{1080, 1920}, sv);
    hosttest::RecordingAds ads;
    int covers = 0, restaurants = 0;
    std::weak_ptr<Node> copy;
    game::registerCoverSounds(r.services().sound->library());
    r.modules().add("Main", [&] {
        ++covers;
        return make<game::CoverRoot>();
    });
    r.modules().add("eat", [&] {
        ++restaurants;
        auto root = make<hosttest::FakeRestaurant>();
        copy = root;
        return root;
    });
    auto host = game::RiceCrafterNew::launch(r, [&ads] { return &ads; });
    // Built and drawn ahead: the cover once, kept for its load; the restaurant's copy dropped.
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(restaurants, 1);
    EXPECT_TRUE(copy.expired());
    EXPECT_EQ(host->mainRoot(), nullptr);
    EXPECT_EQ(r.trace().lines(), (std::vector<std::string>{"0 load Main"}));
    r.step();
    ASSERT_NE(host->mainRoot(), nullptr);
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(restaurants, 1);  // the restaurant itself is loaded once the cover is in
    EXPECT_EQ(r.trace().lines().at(1), "1 loaded Main");
    r.step();
    EXPECT_EQ(restaurants, 2);
    EXPECT_NE(host->eatRoot(), nullptr);
}

TEST(LoadAhead, TheRestaurantsCopyTakesNoNumbersFromTheGamesRandomSequence) {
    rt::Services sv = rt::Services::inMemory();
    Runtime r(RuntimeConfig{540, 960, 7}, sv);
    hosttest::RecordingAds ads;
    r.modules().add("Main", [] { return make<hosttest::FakeCover>(); });
    r.modules().add("eat", [] {
        runtime().random().next();
        return make<hosttest::FakeRestaurant>();
    });
    auto host = game::RiceCrafterNew::launch(r, [&ads] { return &ads; });
    Random fresh(7);
    EXPECT_EQ(r.random().next(), fresh.next());
}

// The copies of the real restaurant and levels, their timelines' pages made and dropped
// too: no trace, no random number, and the modules loaded afterwards are fresh ones.
TEST(LoadAhead, TheCopiesOfTheRealModulesLeaveNoTrace) {
    Runtime r(RuntimeConfig{540, 960, 7}, rt::Services::inMemory());
    hosttest::RecordingAds ads;
    r.modules().add("Main", [] { return make<hosttest::FakeCover>(); });
    game::registerRestaurant(r);
    levels::registerLevel01(r);
    levels::registerRecipeLevels(r);
    auto host = game::RiceCrafterNew::launch(r, [&ads] { return &ads; });
    EXPECT_EQ(r.trace().lines(), (std::vector<std::string>{"0 load Main"}));
    Random fresh(7);
    Random now = r.random();
    EXPECT_EQ(now.next(), fresh.next());
    r.run(2);
    EXPECT_NE(host->eatRoot(), nullptr);
    EXPECT_TRUE(r.trace().contains("2 loaded eat"));
}

}  // namespace
