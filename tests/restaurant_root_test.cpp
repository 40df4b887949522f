// The module root: hand-over bookkeeping, music, effects, the recommend icon, running
// alone, and the mended faults.
#include "kit/sushi_form.h"
#include "tests/restaurant_fixture.h"

using namespace restaurant_test;

// ---------------------------------------------------------------- music

TEST_F(RestaurantFixture, MusicTrackByTypeLoopsAtHalfVolume) {
    struct Case {
        unsigned type;
        const char* track;
    };
    // The tracks repeat every three types, (type - 1) % 3: type 10 gives 9 % 3 = 0, bg0, and type
    // 11 gives 10 % 3 = 1, bg1.
    for (Case c : {Case{1, "bg0"}, Case{4, "bg0"}, Case{7, "bg0"}, Case{10, "bg0"}, Case{2, "bg1"}, Case{5, "bg1"},
                   Case{8, "bg1"}, Case{11, "bg1"}, Case{3, "bg2"}, Case{6, "bg2"}, Case{9, "bg2"}})
        EXPECT_EQ(SoundManagerBg1::trackOf(c.type), c.track) << c.type;

    root->playBgSound(1);
    EXPECT_TRUE(rt.trace().lines().back().ends_with("sound eat bg0 1 0.5"));
    // Type 4 shares the track: it starts again from its beginning.
    root->playBgSound(4);
    // Even for the same track, the one playing is stopped before the new start, so two copies
    // never overlap here.
    EXPECT_EQ(count("soundStop eat bg0"), 1u);
    EXPECT_EQ(sounds("bg0"), 2u);
    EXPECT_EQ(root->shousiType, 1u);  // the root's own type is left alone
    // When the track ends it starts anew.
    seconds(4.2);
    // 4.2 seconds reach past the end of the track but not past a second end, so each wait adds
    // exactly one start.
    EXPECT_EQ(sounds("bg0"), 3u);
    seconds(4.2);
    EXPECT_EQ(sounds("bg0"), 4u);
}

TEST_F(RestaurantFixture, DeactivateStopsTheMusicAndActivatePlaysTheRootsType) {
    // Before any hand-over the root's type is 1.
    rt.services().lifecycle->activate();
    EXPECT_EQ(sounds("bg0"), 1u);

    // The start turn sets the root's type to 3 without playing its track. That is why bg2 is still
    // at a count of one at the end, after the activation.
    startAndOrder(0, 3);
    // Type 5 changes what is heard but not the root's own type, so a later activate goes back to
    // type 3.
    root->playBgSound(5);  // the host switches to the level's type at the order
    EXPECT_EQ(sounds("bg1"), 1u);
    host->visible = false;  // parked: the events reach it all the same
    rt.services().lifecycle->deactivate();
    EXPECT_EQ(count("soundStop eat bg1"), 1u);
    seconds(10);
    EXPECT_EQ(sounds("bg1"), 1u);  // a stopped track does not come back by itself
    rt.services().lifecycle->activate();
    EXPECT_EQ(sounds("bg2"), 1u);  // the type of the last hand-over, not the level's
}

// ---------------------------------------------------------------- effects

TEST_F(RestaurantFixture, EffectTableAndTheBlockOfIdThree) {
    auto& sm = RestaurantSounds::GetInstance(root->context());
    const std::pair<int, const char*> table[] = {{1, "ClickSound"}, {2, "CustomerSound"}, {4, "MoneySound"},
                                                 {5, "FireSound"},  {6, "WinSound"},      {7, "UnWinSound"},
                                                 {8, "FanShu"},     {10, "EatSound"}};
    for (auto [id, sound] : table) EXPECT_EQ(RestaurantSounds::soundOf(id), sound);
    for (int id : {0, 3, 9, 11, -1}) EXPECT_EQ(RestaurantSounds::soundOf(id), "");

    // Two effects in the same moment both play.
    sm.playEffectSound(1);
    sm.playEffectSound(4);
    EXPECT_EQ(sounds("ClickSound"), 1u);
    EXPECT_EQ(sounds("MoneySound"), 1u);
    // Id 3 plays nothing and silences the others until the next reset.
    size_t before = count(" sound eat ");
    // Id 3 is remembered as the current effect, and while it stands other ids are refused. The
    // next frame sets the id back to 0, which lifts the block.
    sm.playEffectSound(3);
    sm.playEffectSound(1);
    sm.playEffectSound(6);
    EXPECT_EQ(count(" sound eat "), before);
    frames(1);
    EXPECT_EQ(sm.effectId(), 0);
    sm.playEffectSound(1);
    EXPECT_EQ(sounds("ClickSound"), 2u);
}

// ---------------------------------------------------------------- recommend icon

TEST_F(RestaurantFixture, RecommendIconShowsOnIosAndOpensTheLinkOfItsLook) {
    int recommends = 0;
    root->addListener("recommend", host.get(), "", [&](rt::Event&) { ++recommends; });
    auto* holder = part("re");
    auto* icon = static_cast<RecommendIcon*>(static_cast<rt::Container*>(holder)->getChildByName("re"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->num, 0u);
    EXPECT_EQ(icon->currentFrame(), 1);

    // Each hand-over picks a look again, and the set gathers those seen. Were the four equally
    // likely, 40 rounds would miss one about once in 25,000 runs, so the check for all four can be
    // relied on.
    std::set<unsigned> looks;
    for (int i = 0; i < 40; ++i) {
        // The flag is set before each setInfo, since setInfo reads it to tell a start turn from a
        // serving turn.
        root->setIsFromStart(true);
        root->setInfo(0, 1, game::makeList(), game::makeList(), 1, true, "ios");
        ASSERT_GE(icon->num, 1u);
        ASSERT_LE(icon->num, 4u);
        EXPECT_EQ(icon->currentFrame(), int(icon->num));
        looks.insert(icon->num);
    }
    EXPECT_EQ(looks.size(), 4u);
    EXPECT_TRUE(holder->visible);
    // The flash of the hand-over lies over the stage and takes presses for six ticks; a tap before
    // it is gone would not reach the icon.
    frames(7);
    tap(*icon);
    EXPECT_EQ(recommends, 1);
    auto links = std::static_pointer_cast<rt::RecordingLinkOpener>(rt.services().links);
    ASSERT_EQ(links->opened.size(), 1u);
    // Looks count from 1 and the links from 0, so look 3 opens storeLinks[2].
    EXPECT_EQ(links->opened[0], game::serverSettings().storeLinks[icon->num - 1]);

    // Any other platform name hides it for good.
    startTurn(0, 1);
    EXPECT_FALSE(holder->visible);
    root->setInfo(0, 1, game::makeList(), game::makeList(), 1, true, "ios");
    EXPECT_FALSE(holder->visible);
}

TEST_F(RestaurantFixture, RecommendWithoutStoreLinksOpensNothing) {
    // No hand-over has run, so the icon's num is still 0 as well. The tap has to end in the log
    // line without reading from the list.
    game::serverSettings().storeLinks.clear();
    auto* icon = static_cast<RecommendIcon*>(static_cast<rt::Container*>(part("re"))->getChildByName("re"));
    tap(*icon);
    EXPECT_TRUE(std::static_pointer_cast<rt::RecordingLinkOpener>(rt.services().links)->opened.empty());
    EXPECT_TRUE(rt.log().contains("no store link"));
}

// ---------------------------------------------------------------- hand-over bookkeeping

TEST_F(RestaurantFixture, HandOverKeepsTheVeryListsAndAsksForOneInterstitialEachTimeButTheFirst) {
    EXPECT_FALSE(root->isFromStart);  // module start leaves the flag false
    // Before the first hand-over the root already holds a default sauce list of one entry.
    EXPECT_EQ(*root->jiangNumArray, std::vector<int>{2});
    startTurn(0, 2);
    EXPECT_EQ(addAds, 0);
    auto jiang = game::makeList({1});
    auto pi = game::makeList({1});
    root->setIsFromStart(false);
    root->setInfo(1, 2, jiang, pi, 1, false, "android");
    // These compare the shared pointers, not the contents: a copy with equal numbers would fail.
    // The root therefore shares its lists with whoever handed them over, and a later change on
    // either side is seen by both.
    EXPECT_EQ(root->jiangNumArray, jiang);
    EXPECT_EQ(root->piArr, pi);
    EXPECT_EQ(addAds, 1);
    startTurn(1, 3, false);
    // The count follows hand-overs, not kinds of turn: none for the first, then one for the
    // serving turn and one for the start turn after it.
    EXPECT_EQ(addAds, 2);
    EXPECT_FALSE(part("moreBtn")->visible);
}

TEST_F(RestaurantFixture, FlashRunsSixTicksAndTakesPresses) {
    startTurn(0, 1);
    // The flash is the last child of the stage and so drawn on top, which is why a press at the
    // menu button's centre finds the flash instead.
    rt::Node* flash = rt.stage().getChildAt(rt.stage().numChildren() - 1);
    std::vector<std::string> events;
    flash->addListener("dark over", host.get(), "", [&](rt::Event&) { events.push_back("dark"); });
    flash->addListener("light over", host.get(), "", [&](rt::Event&) { events.push_back("light"); });
    EXPECT_EQ(rt.pointer().targetAt(centre(*part("menuBtn"))), flash);
    // After five ticks the flash is still there at alpha 0.2, and the sixth takes it off the
    // stage. Tests that press after a hand-over wait seven frames for this reason.
    frames(5);
    EXPECT_TRUE(flash->onStage());
    EXPECT_NEAR(flash->alpha, 0.2, 1e-9);
    frames(1);
    EXPECT_FALSE(flash->onStage());
    EXPECT_EQ(events, (std::vector<std::string>{"dark", "light"}));
}

TEST_F(RestaurantFixture, SetDeviceMovesNothing) {
    root->setDevice(true);
    startTurn(0, 1);
    // The customer waits off the screen at -830 and walks to 10 at the counter. Both ends stay the
    // same with the device flag set.
    EXPECT_EQ(role().x, -830);
    seconds(3.2);
    EXPECT_EQ(role().x, 10);
}

// ---------------------------------------------------------------- running alone

TEST(RestaurantAlone, RunsAloneAndCallsNothing) {
    rt::Runtime rt({540, 960});
    game::registerRestaurant(rt);
    auto root = std::dynamic_pointer_cast<RestaurantRoot>(rt.modules().create("eat"));
    root->scaleX = root->scaleY = 0.5;
    rt.stage().addChild(root);
    rt.step();
    EXPECT_TRUE(root->runsAlone());
    auto& view = *root->game();
    // No customer, no order: only the menu button and the recommend icon answer.
    EXPECT_EQ(view.role()->x, -830);
    EXPECT_EQ(view.orderMc()->scaleX, 0);
    auto tap = [&](rt::Node& n) {
        auto p = n.getBounds(nullptr).center();
        rt.pointer().move(p.x, p.y);
        rt.pointer().down();
        rt.pointer().up();
    };
    tap(*view.part("menuBtn"));
    rt.runSeconds(0.6);
    tap(*view.menu()->getChildByName("m2"));
    rt.runSeconds(0.6);
    // With no host to call, finishing a plate must pass quietly. The log line checked next would
    // mean that the root had looked for a host and complained.
    root->shousiComplete(3);
    EXPECT_FALSE(rt.log().contains("neither the stage nor the host"));
    EXPECT_EQ(view.shousiTypeNext, 2u);
}

// ---------------------------------------------------------------- mended faults

TEST_F(RestaurantFixture, RecordsThatDoNotMatchTheTrayNeverLockTheTurn) {
    struct Case {
        const char* what;
        unsigned type;
        std::vector<int> sauces, looks;
        int served;
    };
    // The number served is the smaller of the sauce count and the tray's pieces: three sauces on
    // the one-piece tray of type 2 serve 1, two sauces on type 6 serve 2 and hide the rest. Looks
    // don't limit it; a piece without one takes look 1, so looks {4} on type 3 give frames 4, 1,
    // 1.
    const Case cases[] = {
        {"longer than the tray", 2, {1, 2, 3}, {1, 1, 1}, 1},
        {"shorter than the tray", 6, {2, 2}, {1, 1}, 2},
        {"look list shorter", 3, {1, 2, 3}, {4}, 3},
        {"no looks at all", 8, {3, 3, 3, 3, 3}, {}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host->calls.clear();
        servingTurn(1, c.type, c.sauces, c.looks);
        frames(7);
        EXPECT_EQ(view().shousiCount, unsigned(c.served));
        int total = kit::sushiForm(c.type).pieces;
        for (int i = 1; i <= total; ++i) {
            EXPECT_EQ(piece(i)->visible, i <= c.served) << "piece " << i;
            if (i <= c.served) {
                int look = i <= int(c.looks.size()) ? c.looks[i - 1] : 1;
                EXPECT_EQ(piece(i)->currentFrame(), look) << "piece " << i;
            }
        }
        // Serving just the visible pieces must finish the plate. If the count included hidden
        // ones, it would never reach zero and the turn would hang. The host is told the following
        // type, so type 2 reports 3.
        for (int i = 1; i <= c.served; ++i) serve(i);
        EXPECT_EQ(host->calls, std::vector<std::string>{"sushiComplete " + std::to_string(c.type + 1)});
        seconds(0.2);
    }
}

TEST_F(RestaurantFixture, EmptyServingRecordEndsThePlateAtOnce) {
    servingTurn(1, 5, {}, {});
    // No frames are run and no piece is served: the hand-over itself reports the plate as done and
    // brings out the coins.
    EXPECT_EQ(host->calls, std::vector<std::string>{"sushiComplete 6"});
    EXPECT_TRUE(coin(1).visible);
    // No lists at all: the same.
    root->setIsFromStart(false);
    root->setInfo(1, 7, nullptr, nullptr, 1, false, "android");
    EXPECT_EQ(host->calls.back(), "sushiComplete 8");
    // A null list is replaced by an empty one, so code that reads jiangNumArray after a hand-over
    // need not test for null.
    EXPECT_TRUE(root->jiangNumArray && root->jiangNumArray->empty());
}

TEST_F(RestaurantFixture, CoinTappedWhileAppearingIsCollected) {
    // Type 2 has a single piece, so one serve ends the plate and starts the coins.
    servingTurn(1, 2, {1}, {1});
    frames(7);
    serve(1);
    ASSERT_EQ(host->calls.size(), 1u);
    frames(1);
    ASSERT_LT(coin(1).currentFrame(), CoinClip::kAppearEnd);
    tap(coin(1));
    // The tap jumps the clip from the middle of its appearing straight to the collecting frames,
    // and the coin is counted once.
    EXPECT_GE(coin(1).currentFrame(), CoinClip::kCollectStart);
    frames(CoinClip::kCollectEnd);
    EXPECT_EQ(coin(1).currentFrame(), CoinClip::kCollectEnd);
    EXPECT_EQ(coin(1).getChildByName("face")->alpha, 0);
    EXPECT_EQ(view().coinNum, 1u);
}

TEST_F(RestaurantFixture, NewTurnStartsWithTheLastCoinsGoneAndUnarmed) {
    servingTurn(1, 2, {1}, {1});
    frames(7);
    serve(1);
    frames(20);
    tap(coin(1));
    // Kept now because the next hand-over hides the coin, and the later tap has to land where it
    // used to be.
    rt::Point oldCoin2 = centre(coin(2));
    ASSERT_EQ(view().coinNum, 1u);

    // A menu order before the second coin, then the level comes back.
    tap(*part("menuBtn"));
    seconds(0.6);
    tap(*menu().getChildByName("m2"));
    seconds(0.6);
    servingTurn(1, 2, {1}, {1});
    EXPECT_EQ(coinPair().currentFrame(), 1);
    EXPECT_FALSE(coin(1).visible);
    EXPECT_FALSE(coin(2).visible);
    // coinNum counts the coins still to collect. A left-over 1 would let a single tap end the next
    // turn.
    EXPECT_EQ(view().coinNum, 2u);
    frames(7);
    double x = role().x;
    tapAt(oldCoin2);
    seconds(1);
    // Had the old coin still been armed, the tap would have lowered the count, and collecting the
    // last coin sends the customer out.
    EXPECT_EQ(view().coinNum, 2u);
    EXPECT_EQ(role().x, x);  // nobody walks out
}

TEST_F(RestaurantFixture, SushiTypeOutsideOneToElevenIsTakenAsOne) {
    // These lie just below the range, just above it, and beyond the largest signed 32-bit number,
    // so a check made after a conversion to int would see a negative value.
    for (unsigned bad : {0u, 12u, 4000000000u}) {
        SCOPED_TRACE(bad);
        rt.log().clear();
        startTurn(0, bad);
        EXPECT_EQ(root->shousiType, 1u);
        EXPECT_TRUE(rt.log().contains("taking 1"));
        seconds(3.7);
        EXPECT_EQ(bubble().currentFrame(), 1);
        // The starts of earlier rounds stay in the trace, so the check is on the increase.
        // playBgSound gets the bad type directly and has to fall back by itself.
        size_t bg0 = sounds("bg0");
        root->playBgSound(bad);
        EXPECT_EQ(sounds("bg0"), bg0 + 1);
    }
    host->calls.clear();
    servingTurn(1, 12, {1, 1, 1, 1, 1, 1, 1}, {});
    EXPECT_EQ(tray().currentFrame(), 1);
    frames(7);
    for (int i = 1; i <= 7; ++i) serve(i);
    // Type 12 is served as type 1, with its seven pieces, and so reports 2 as the next type, not
    // 13.
    EXPECT_EQ(host->calls, std::vector<std::string>{"sushiComplete 2"});
}

TEST_F(RestaurantFixture, ShrunkPiecesDoNotCatchPresses) {
    servingTurn(1, 3, {1, 1, 1}, {1, 1, 1});
    frames(7);
    serve(1);
    // The eaten piece stands at the mouth at scale 0; presses elsewhere go where they belong.
    EXPECT_EQ(rt.pointer().targetAt(centre(*piece(2))), piece(2));
    EXPECT_EQ(rt.pointer().targetAt(centre(*part("menuBtn"))), part("menuBtn"));
}

TEST_F(RestaurantFixture, EffectButtonSwitchesTheEffectsOff) {
    auto& sm = RestaurantSounds::GetInstance(root->context());
    auto def = std::make_shared<rt::ClipDef>();
    // The switches show their state by frame: 1 while on, 2 while off.
    def->frames(2);
    auto effectBtn = rt::make<rt::Clip>(def);
    auto soundBtn = rt::make<rt::Clip>(def);
    effectBtn->graphics.beginFill(0xFF0000);
    effectBtn->graphics.drawRect(0, 0, 50, 50);
    soundBtn->graphics.beginFill(0x00FF00);
    // Drawn 100 to the right so that a tap at the centre of one button misses the other.
    soundBtn->graphics.drawRect(100, 0, 50, 50);
    rt.stage().addChild(effectBtn);
    rt.stage().addChild(soundBtn);
    sm.initBtn(*soundBtn, *effectBtn);
    EXPECT_EQ(effectBtn->currentFrame(), 1);

    tap(*effectBtn);  // its own click still sounds, then the effects are off
    EXPECT_EQ(sounds("ClickSound"), 1u);
    EXPECT_FALSE(sm.isEffect());
    EXPECT_EQ(effectBtn->currentFrame(), 2);
    frames(1);
    sm.playEffectSound(4);
    EXPECT_EQ(sounds("MoneySound"), 0u);
    tap(*soundBtn);  // silent now, and the music switch changes nothing else
    EXPECT_FALSE(sm.isSound());
    EXPECT_EQ(sounds("ClickSound"), 1u);
    tap(*effectBtn);
    EXPECT_TRUE(sm.isEffect());
    EXPECT_EQ(effectBtn->currentFrame(), 1);
}

TEST_F(RestaurantFixture, HandOverDuringADragDropsTheDrag) {
    servingTurn(1, 3, {1, 1, 1}, {1, 1, 1});
    frames(7);
    // Both points are read before the hand-over, as the piece they come from is gone with its tray
    // afterwards.
    rt::Point from = centre(*piece(1)), to = centre(*role().getChildByName("hit1"));
    rt.pointer().move(from.x, from.y);
    rt.pointer().down();
    rt.pointer().move(to.x, to.y);
    servingTurn(1, 8, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1});  // another tray: the dragged piece is gone
    frames(2);
    // The release happens over the mouth. If the drag had lived on, it would count as a bite:
    // shousiCount would fall from 5 to 4 and EatSound would play.
    rt.pointer().up();
    EXPECT_EQ(view().shousiCount, 5u);
    EXPECT_TRUE(view().canEat);
    EXPECT_EQ(sounds("EatSound"), 0u);
}
