// The level root: page chaining, the finished-sushi records, restart, running alone, the
// click rule and the exit button.
#include "levels/recipes/recipes.h"
#include "levels_test_support.h"

namespace levels::testing {
namespace {

using Roots = LevelFixture;

TEST_F(Roots, ChainsThroughItsFramesOnePageEach) {
    auto root = addLevel(rootWithPages(*recipe("03"), simplePages(5)));
    int ads = 0;
    root->addListener(kAddAd, nullptr, "", [&](rt::Event&) { ++ads; });
    std::vector<int> adFrames;
    root->addListener(kAddAd, nullptr, "", [&](rt::Event&) { adFrames.push_back(root->currentFrame()); });

    ASSERT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->isPlaying());
    std::vector<std::weak_ptr<rt::Node>> seen;
    for (int f = 1; f <= 5; ++f) {
        TestPage* p = page(*root);
        ASSERT_NE(p, nullptr) << "frame " << f;
        EXPECT_EQ(p->entered, std::vector<int>{1});
        EXPECT_EQ(p->x, kPageX);
        EXPECT_EQ(p->y, kPageY);
        // The exit button stands above the page on every frame.
        EXPECT_EQ(root->getChildAt(root->numChildren() - 1)->name, "exitBtn");
        seen.push_back(p->ptr());
        p->stepRoot();
        rt.run(3);
        EXPECT_FALSE(root->isPlaying());
    }
    // The last step changes nothing: the root stays on its last frame with its last page.
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(root->page(), seen.back().lock().get());
    // Every page that was left is gone.
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_TRUE(seen[i].expired()) << "page " << i + 1;
    EXPECT_EQ(ads, 3);
    EXPECT_EQ(adFrames, (std::vector<int>{2, 3, 4}));
}

// What each level hands over: the pages' writes are simulated on the root's fields.
struct RecordCase {
    const char* module;
    size_t pieces;
    bool sauceIsRootList;
    bool looksIsRootList;
    std::vector<int> looks;  // expected look list after the simulated writes
    unsigned leaves;
    std::vector<int> frame1Sauces;
    std::vector<int> frame1Looks;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << "level " << c.module; }

class RecordsOfEveryLevel : public LevelFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordsOfEveryLevel, HandsOverAsTheLevelSendsIt) {
    const RecordCase& c = GetParam();
    const Recipe* t = recipe(c.module);
    ASSERT_NE(t, nullptr);
    auto root = addLevel(rootWithPages(*t, simplePages(t->frames())));
    ASSERT_TRUE(root);
    EXPECT_EQ(*root->jiangNumArray, c.frame1Sauces);
    EXPECT_EQ(*root->piArr, c.frame1Looks);
    EXPECT_EQ(root->leavesType, 1u);

    // The pages' writes.
    std::string m = c.module;
    if (m == "02") root->jiangNum = 3;
    for (size_t i = 0; i < root->jiangNumArray->size(); ++i) (*root->jiangNumArray)[i] = int(i % 3) + 1;
    if (m == "03" || m == "05" || m == "11") {
        for (size_t i = 0; i < root->piArr->size(); ++i) (*root->piArr)[i] = int(i) + 4;
    }
    if (m == "04") root->piNum = 4;
    if (m == "03") root->leavesType = 2;
    game::IntList rootSauces = root->jiangNumArray, rootLooks = root->piArr;

    for (int f = 1; f < t->frames(); ++f) root->nextFrame();
    page(*root)->sendSushiData();
    ASSERT_EQ(host->got.size(), 1u);
    const SushiData& got = host->got[0];
    ASSERT_EQ(got.jiangNumArray->size(), c.pieces);
    ASSERT_GE(got.piArr->size(), c.pieces);
    EXPECT_EQ(got.jiangNumArray == rootSauces, c.sauceIsRootList);
    EXPECT_EQ(got.piArr == rootLooks, c.looksIsRootList);
    for (int s : *got.jiangNumArray) {
        EXPECT_GE(s, 1);
        EXPECT_LE(s, 3);
    }
    if (m == "02") { EXPECT_EQ(*got.jiangNumArray, std::vector<int>{3}); }
    EXPECT_EQ(*got.piArr, c.looks);
    EXPECT_EQ(got.leavesType, c.leaves);
    // The root stays on its last frame.
    EXPECT_EQ(root->currentFrame(), t->frames());

    // A second send before the next start hands nothing over.
    root->sendSushiData();
    EXPECT_EQ(host->got.size(), 1u);

    // Cooking the type again: new lists with their frame-1 values; the record is unchanged.
    std::vector<int> sentSauces = *got.jiangNumArray, sentLooks = *got.piArr;
    root->restart();
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_NE(root->jiangNumArray, got.jiangNumArray);
    EXPECT_NE(root->piArr, got.piArr);
    EXPECT_EQ(*root->jiangNumArray, c.frame1Sauces);
    EXPECT_EQ(*root->piArr, c.frame1Looks);
    EXPECT_EQ(*got.jiangNumArray, sentSauces);
    EXPECT_EQ(*got.piArr, sentLooks);
    EXPECT_EQ(root->leavesType, 1u);
    EXPECT_EQ(root->piNum, 2u);
    EXPECT_EQ(root->jiangNum, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RecordsOfEveryLevel,
    ::testing::Values(RecordCase{"02", 1, false, true, {1}, 1, {}, {1}},
                      RecordCase{"03", 3, true, true, {4, 5, 6}, 2, {1, 1, 1}, {1, 2, 3}},
                      RecordCase{"04", 7, true, false, {4, 4, 4, 4, 4, 4, 4}, 1, {0, 0, 0, 0, 0, 0, 0}, {}},
                      RecordCase{"05", 3, true, true, {4, 5, 6}, 1, {0, 0, 0}, {1, 2, 3}},
                      RecordCase{
                          "06", 7, true, true, {1, 1, 1, 1, 1, 1, 1}, 1, {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}},
                      RecordCase{"07", 3, true, false, {1, 1, 1}, 1, {0, 0, 0}, {}},
                      RecordCase{"08", 5, true, false, {1, 1, 1, 1, 1}, 1, {0, 0, 0, 0, 0}, {}},
                      RecordCase{"09", 3, true, true, {1, 1, 1}, 1, {0, 0, 0}, {1, 1, 1}},
                      RecordCase{"10", 3, true, true, {1, 1, 1}, 1, {0, 0, 0}, {1, 1, 1}},
                      RecordCase{"11", 4, true, true, {4, 5, 6, 7}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string("level") + info.param.module; });

TEST_F(Roots, TablesCoverTheLevelsAndTheirRootFrames) {
    std::vector<std::string> modules;
    for (const auto& t : recipes()) modules.push_back(t.module);
    EXPECT_EQ(modules, (std::vector<std::string>{"02", "03", "04", "05", "06", "07", "08", "09", "10", "11"}));
    EXPECT_EQ(recipe("01"), nullptr);
    EXPECT_EQ(recipe("12"), nullptr);
    // Fades: 02 to 06 only. "addAd" frames, as each level's root sends them.
    std::map<std::string, std::vector<int>> ads = {
        {"02", {2, 3, 4}}, {"03", {2, 3, 4}}, {"04", {2, 3, 4}}, {"05", {2, 3}}, {"06", {2, 3, 4}},
        {"07", {3, 5}},    {"08", {3}},       {"09", {3}},       {"10", {3}},    {"11", {3}}};
    for (const auto& t : recipes()) {
        EXPECT_EQ(t.fadeOnRestart, t.module <= "06") << t.module;
        auto root = rootWithPages(t, simplePages(t.frames()));
        host->addChild(root);
        std::vector<int> frames;
        root->addListener(kAddAd, nullptr, "", [&](rt::Event&) { frames.push_back(root->currentFrame()); });
        rt.step();
        for (int f = 1; f < t.frames(); ++f) root->nextFrame();
        EXPECT_EQ(frames, ads[t.module]) << t.module;
        host->removeChild(root.get());
        root->dispose();
    }
    // A recipe without pages, or with a page that has no factory, builds nothing.
    EXPECT_EQ(buildLevelRoot(testTable(0)), nullptr);
    EXPECT_EQ(buildLevelRoot(testTable(3)), nullptr);
}

// A first page that leaves traces everywhere: a release listener on the display root, a
// delay, a tick and a tween.
struct Leftovers {
    int releases = 0, delays = 0, ticks = 0, tweenEnds = 0;
};

PageFactory busyPage(Leftovers& l) {
    return pageFactory(3, [&l](TestPage& p, int f) {
        if (f != 1) return;
        displayRoot().addListener(rt::ev::MouseUp, &p, "", [&l](rt::Event&) { ++l.releases; });
        rt::clock().delay(&p, 500, [&l] { ++l.delays; });
        rt::clock().addTick(&p, [&l] { ++l.ticks; });
        rt::TweenSpec s;
        s.seconds = 0.5;
        s.to.x = 100;
        s.onComplete = [&l] { ++l.tweenEnds; };
        s.owner = &p;
        rt::tweens().to(*p.get("wan"), s);
    });
}

TEST_F(Roots, RestartFromALaterFrameAndFromFrameOneBringsAFreshFirstPage) {
    for (bool fromFirst : {false, true}) {
        SCOPED_TRACE(fromFirst ? "from frame 1" : "from frame 3");
        Leftovers l;
        auto root = addLevel(rootWithPages(testTable(3, true), {busyPage(l), pageFactory(3), pageFactory(3)}));
        std::weak_ptr<rt::Node> first = root->page()->ptr();
        rt.run(2);
        if (!fromFirst) {
            root->nextFrame();
            root->nextFrame();
            ASSERT_EQ(root->currentFrame(), 3);
        }
        root->setDevice(true);
        root->jiangNumArray->at(0) = 3;
        rt.run(10);  // an earlier flash is over
        ASSERT_FALSE(darkShown());
        Leftovers before = l;
        root->restart();
        EXPECT_TRUE(darkShown());
        EXPECT_EQ(root->currentFrame(), 1);
        EXPECT_FALSE(root->isIpad);
        EXPECT_EQ(*root->jiangNumArray, (std::vector<int>{0, 0}));
        TestPage* p = page(*root);
        ASSERT_NE(p, nullptr);
        auto old = first.lock();
        EXPECT_TRUE(!old || old->disposed());
        EXPECT_EQ(p->entered, std::vector<int>{1});
        // Only the fresh page's own registrations are left: one each.
        tap(1000, 1900);
        rt.runSeconds(1);
        EXPECT_EQ(l.releases - before.releases, 1);
        EXPECT_EQ(l.delays - before.delays, 1);
        EXPECT_EQ(l.tweenEnds - before.tweenEnds, 1);
        int ticks = l.ticks;
        rt.run(10);
        EXPECT_EQ(l.ticks - ticks, 10);
        host->removeChild(root.get());
        root->dispose();
    }
}

TEST_F(Roots, RestartWithoutAFadeShowsTheFirstPageAtOnce) {
    auto root = addLevel(rootWithPages(*recipe("07"), simplePages(6)));
    root->nextFrame();
    root->restart();
    EXPECT_FALSE(darkShown());
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(page(*root)->entered, std::vector<int>{1});
}

TEST_F(Roots, RunAloneTheLastPageStartsTheLevelAgain) {
    auto root = addLevel(rootWithPages(*recipe("04"), simplePages(5)), /*alone=*/true);
    for (int f = 1; f < 5; ++f) page(*root)->stepRoot();
    game::IntList old = root->jiangNumArray;
    root->piNum = 5;
    page(*root)->sendSushiData();
    EXPECT_TRUE(host->got.empty());
    EXPECT_TRUE(darkShown());
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_NE(root->jiangNumArray, old);
    EXPECT_EQ(root->piNum, 2u);
    EXPECT_EQ(page(*root)->entered, std::vector<int>{1});
    // And it loops again.
    for (int f = 1; f < 5; ++f) page(*root)->stepRoot();
    page(*root)->sendSushiData();
    EXPECT_EQ(root->currentFrame(), 1);
}

TEST_F(Roots, ClickSoundsForNamedPressesBelowTheLine) {
    auto root = addLevel(rootWithPages(testTable(2), simplePages(2)));
    rt.step();
    // p1 and instance99 span root y 1344 ... 1384; the exit button stands high up.
    struct Case {
        double x, y;
        int clicks;
    } cases[] = {
        {240, 1364, 0},                  // on the line: no click
        {240, 1365, 1},                  // below it, on a named node
        {240, 1383, 1}, {240, 1350, 0},  // above it
        {840, 1365, 0},                  // below it, on a node placed without a name
        {840, 1380, 0}, {kExitButtonX, kExitButtonY, 0},
        {700, 1800, 0},  // on nothing
    };
    for (const auto& c : cases) {
        int before = soundCount("ClickSound");
        tap(c.x, c.y);
        EXPECT_EQ(soundCount("ClickSound") - before, c.clicks) << c.x << "," << c.y;
    }
    // The tool low on the page clicks; one listener however often frame 1 came round.
    root->restart();
    root->restart();
    int before = soundCount("ClickSound");
    tapNode(*page(*root)->get("tool1"));
    EXPECT_EQ(soundCount("ClickSound") - before, 1);
}

TEST_F(Roots, ExitButtonSendsOneExitCookPerClickAlsoDuringASlide) {
    auto root = addLevel(rootWithPages(testTable(3), {pageFactory(3,
                                                                  [](TestPage& p, int f) {
                                                                      if (f == 1) p.wpMoveFun1(*p.get("tool1"), 100);
                                                                  }),
                                                      pageFactory(3), pageFactory(3)}));
    int exits = 0;
    root->addListener(kExitCook, nullptr, "", [&](rt::Event& e) {
        EXPECT_FALSE(e.bubbles);
        EXPECT_FALSE(e.data.has_value());
        ++exits;
    });
    rt.run(10);
    ASSERT_TRUE(rt.tweens().isTweening(*page(*root)->get("tool1")));
    tap(kExitButtonX, kExitButtonY);
    EXPECT_EQ(exits, 1);
    tap(kExitButtonX, kExitButtonY);
    EXPECT_EQ(exits, 2);
    // The slide goes on and moves the page on.
    rt.runSeconds(1);
    EXPECT_EQ(page(*root)->currentFrame(), 2);
    // On the next pages, and after a restart, still one per click.
    root->nextFrame();
    tap(kExitButtonX, kExitButtonY);
    root->restart();
    tap(kExitButtonX, kExitButtonY);
    EXPECT_EQ(exits, 4);
}

TEST_F(Roots, HandOverNeedsAHost) {
    auto root = rootWithPages(testTable(1), simplePages(1));
    auto other = rt::make<rt::Container>();
    rt.stage().addChild(other);
    other->addChild(root);
    rt.step();
    root->sendSushiData();  // a container that is not the host: nothing happens
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_TRUE(rt.log().contains("no host"));
}

}  // namespace
}  // namespace levels::testing
