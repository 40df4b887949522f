// Whole restaurant turns through the runtime, with a fake host.
#include "tests/restaurant_fixture.h"

using namespace restaurant_test;

TEST_F(RestaurantFixture, StartTurnBringsCustomerOneWhoOrdersTheSavedType) {
    startTurn(0, 3);
    // The black flash lies on top of the stage at once.
    ASSERT_GT(rt.stage().numChildren(), 0u);
    rt::Node* top = rt.stage().getChildAt(rt.stage().numChildren() - 1);
    EXPECT_STREQ(top->className(), "DarkScene");
    EXPECT_EQ(top->alpha, 1);
    EXPECT_EQ(addAds, 0);  // the first hand-over asks for no interstitial
    EXPECT_FALSE(part("moreBtn")->visible);
    EXPECT_FALSE(part("re")->visible);
    EXPECT_FALSE(menu().visible);
    EXPECT_FALSE(tray().visible);
    EXPECT_FALSE(part("tip_drag")->visible);

    // Customer 1 walks in from the left with the customer sound.
    EXPECT_EQ(role().currentFrame(), 1);
    EXPECT_EQ(role().x, -830);
    EXPECT_EQ(sounds("CustomerSound"), 1u);
    seconds(1.5);
    EXPECT_GT(role().x, -830);
    EXPECT_LT(role().x, 10);
    EXPECT_EQ(bubble().scaleX, 0);
    seconds(1.6);
    EXPECT_EQ(role().x, 10);
    EXPECT_EQ(bubble().currentFrame(), 3);
    EXPECT_FALSE(part("handView")->visible);  // the hint waits for the bubble to pop in
    seconds(0.6);
    EXPECT_EQ(bubble().scaleX, 1);
    EXPECT_EQ(bubble().alpha, 1);
    EXPECT_TRUE(part("handView")->visible);
    EXPECT_EQ(view().roleNum, 1u);
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(RestaurantFixture, OrderFromTheCardHandsOffOnceAfterASecondTapDuringTheSlide) {
    startAndOrder(0, 3);
    tap(bubble());
    EXPECT_EQ(sounds("ClickSound"), 1u);
    EXPECT_FALSE(part("handView")->visible);
    EXPECT_TRUE(menu().visible);
    EXPECT_EQ(menu().currentFrame(), MenuPanel::kCardFrame);
    EXPECT_EQ(menu().child<rt::Clip>("shousi")->currentFrame(), 3);
    EXPECT_EQ(menu().y, view().menuInitY - 100);
    seconds(0.6);
    EXPECT_EQ(menu().y, view().menuInitY);

    // The bubble answered its first tap only.
    tap(bubble());
    EXPECT_EQ(sounds("ClickSound"), 1u);

    tap(*menu().getChildByName("cookBtn"));
    seconds(0.3);
    double mid = menu().y;
    EXPECT_LT(mid, view().menuInitY);
    tap(*menu().getChildByName("shousi"));  // the slide restarts from where the panel is
    seconds(0.4);
    EXPECT_TRUE(host->calls.empty());
    seconds(0.2);
    EXPECT_EQ(host->calls, std::vector<std::string>{"beginCook 1 3"});
    EXPECT_DOUBLE_EQ(menu().y, mid - 100);
    EXPECT_TRUE(menu().visible);  // it stays shown until the next hand-over
}

TEST_F(RestaurantFixture, OrderFromTheMenuReplacesTheSuggestion) {
    startAndOrder(0, 3);
    tap(*part("menuBtn"));
    EXPECT_EQ(sounds("ClickSound"), 1u);
    EXPECT_EQ(menu().currentFrame(), MenuPanel::kFirstPage);
    seconds(0.6);
    EXPECT_EQ(menu().y, view().menuInitY);
    tap(*menu().getChildByName("rightBtn"));
    seconds(0.5);
    EXPECT_EQ(menu().currentFrame(), 3);
    rt::Node* m4 = menu().getChildByName("m4");
    ASSERT_NE(m4, nullptr);
    tap(*m4);
    seconds(0.2);
    tap(*m4);  // a second tap during the slide: still one order
    seconds(0.6);
    EXPECT_EQ(host->calls, std::vector<std::string>{"beginCook 1 4"});
    EXPECT_EQ(view().shousiTypeNext, 4u);
}

TEST_F(RestaurantFixture, ServingAOnePiecePlateThroughCoinsWalkOutAndTheNextOrder) {
    startAndOrder(0, 2);
    tap(bubble());
    seconds(0.6);
    tap(*menu().getChildByName("cookBtn"));
    seconds(0.6);
    ASSERT_EQ(host->calls, std::vector<std::string>{"beginCook 1 2"});
    host->calls.clear();

    // Back from the level with one piece, sauce 2.
    servingTurn(1, 2, {2}, {1});
    EXPECT_EQ(addAds, 1);
    EXPECT_FALSE(menu().visible);
    EXPECT_EQ(role().x, 10);  // the customer who ordered stands at the counter at once
    EXPECT_EQ(role().currentFrame(), 1);
    EXPECT_TRUE(tray().visible);
    EXPECT_EQ(tray().currentFrame(), 2);
    EXPECT_TRUE(part("tip_drag")->visible);
    ASSERT_NE(piece(1), nullptr);
    EXPECT_EQ(piece(2), nullptr);
    EXPECT_EQ(view().shousiCount, 1u);
    auto* sauce = piece(1)->child<rt::Clip>("jiang");
    EXPECT_TRUE(sauce->visible);
    EXPECT_EQ(sauce->currentFrame(), 2);
    frames(7);  // the flash takes presses until it has gone

    drag(*piece(1), *role().getChildByName("hit1"));
    EXPECT_EQ(sounds("EatSound"), 1u);
    EXPECT_FALSE(part("tip_drag")->visible);
    EXPECT_FALSE(view().canEat);
    EXPECT_EQ(view().shousiCount, 0u);
    seconds(0.6);
    EXPECT_EQ(piece(1)->scaleX, 0);
    EXPECT_EQ(mc().currentFrame(), 3);  // the reaction to sauce 2
    EXPECT_EQ(sounds("FireSound"), 1u);
    seconds(1.1);
    EXPECT_TRUE(host->calls.empty());
    for (int i = 0; i < 30 && host->calls.empty(); ++i) frames(1);
    EXPECT_EQ(host->calls, std::vector<std::string>{"sushiComplete 3"});
    EXPECT_TRUE(view().canEat);
    EXPECT_EQ(view().shousiTypeNext, 3u);
    EXPECT_TRUE(coin(1).visible);
    EXPECT_FALSE(coin(2).visible);
    frames(3);
    EXPECT_FALSE(coin(2).visible);
    frames(1);
    EXPECT_TRUE(coin(2).visible);  // four frames after the first
    seconds(1.1);
    EXPECT_EQ(bubble().alpha, 0);
    EXPECT_EQ(layer().alpha, 0);

    tap(coin(1));
    tap(coin(1));  // the same coin counts once
    EXPECT_EQ(view().coinNum, 1u);
    EXPECT_EQ(sounds("MoneySound"), 1u);
    tap(coin(2));
    EXPECT_EQ(view().coinNum, 0u);
    EXPECT_EQ(sounds("MoneySound"), 2u);
    seconds(1.5);
    EXPECT_GT(role().x, 10);
    EXPECT_EQ(coin(1).currentFrame(), CoinClip::kCollectEnd);
    seconds(1.6);
    // Customer 2 walks in and orders the next type.
    EXPECT_EQ(role().currentFrame(), 2);
    EXPECT_EQ(sounds("CustomerSound"), 2u);
    seconds(3.7);
    EXPECT_EQ(role().x, 10);
    EXPECT_EQ(bubble().currentFrame(), 3);
    EXPECT_EQ(bubble().alpha, 1);
    tap(bubble());
    seconds(0.6);
    tap(*menu().getChildByName("cookBtn"));
    seconds(0.6);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"sushiComplete 3", "beginCook 2 3"}));
}

TEST_F(RestaurantFixture, SevenPiecePlateReactsToEachSauce) {
    startAndOrder(0, 1);
    servingTurn(1, 1, {1, 2, 3, 1, 1, 0, 3}, {1, 1, 1, 1, 1, 1, 1}, 2);
    EXPECT_EQ(tray().child<rt::Clip>("leaves")->currentFrame(), 2);
    EXPECT_FALSE(piece(6)->child<rt::Clip>("jiang")->visible);
    frames(7);
    // Before each serving drag the cue's finger presses on the piece that drag takes: the
    // first one still on the plate.
    auto cueOn = [this](int i) {
        ASSERT_TRUE(part("tip_drag")->visible) << "piece " << i;
        const rt::Point p = dragCuePress();
        EXPECT_TRUE(piece(i)->getBounds(nullptr).contains(p))
            << "the drag cue presses at " << p.x << "," << p.y << ", not on piece " << i;
    };

    struct Step {
        int piece;
        int mcFrame;
        const char* sound;
    };
    const Step steps[] = {{1, 2, "WinSound"}, {2, 3, "FireSound"}, {3, 4, "UnWinSound"}};
    for (const auto& s : steps) {
        size_t before = sounds(s.sound);
        cueOn(s.piece);
        drag(*piece(s.piece), *role().getChildByName("hit1"));
        seconds(0.55);
        EXPECT_EQ(mc().currentFrame(), s.mcFrame) << "piece " << s.piece;
        EXPECT_EQ(sounds(s.sound), before + 1) << s.sound;
        EXPECT_FALSE(part("tip_drag")->visible) << "no drag cue while the customer eats";
        seconds(1.35);
        EXPECT_TRUE(part("tip_drag")->visible) << "pieces are left: the drag cue is back after piece " << s.piece;
    }
    // Customer 1's wasabi reaction (53 frames) ends by itself and goes back to idle.
    seconds(1.0);
    EXPECT_EQ(mc().currentFrame(), 1);

    // A piece dropped while the customer eats goes home and can be served afterwards.
    cueOn(4);
    drag(*piece(4), *role().getChildByName("hit1"));
    seconds(0.1);
    drag(*piece(5), *role().getChildByName("hit1"));
    auto* p5 = static_cast<SushiPiece*>(piece(5));
    EXPECT_EQ(p5->x, p5->initX);
    EXPECT_EQ(p5->y, p5->initY);
    EXPECT_EQ(view().shousiCount, 3u);
    seconds(0.5);
    EXPECT_EQ(mc().currentFrame(), 2);  // the laugh of piece 4 plays
    // Piece 5 has the same sauce: showing the frame already shown does not restart it,
    // but its sound plays.
    seconds(1.3);
    cueOn(5);
    drag(*piece(5), *role().getChildByName("hit1"));
    seconds(0.55);
    EXPECT_EQ(sounds("WinSound"), 3u);
    seconds(1.3);
    size_t quiet = count(" sound eat ");
    cueOn(6);
    serve(6);  // no sauce: idle look, only the eating sound
    EXPECT_EQ(count(" sound eat "), quiet + 1);
    EXPECT_TRUE(host->calls.empty());
    cueOn(7);
    serve(7);
    EXPECT_EQ(host->calls, std::vector<std::string>{"sushiComplete 2"});
}

TEST_F(RestaurantFixture, TypeElevenWrapsToOneAndTheSameTypeTwiceShowsAFullTray) {
    startAndOrder(0, 11);
    servingTurn(1, 11, {1, 1, 1, 1}, {1, 2, 3, 4});
    frames(7);
    EXPECT_EQ(piece(3)->currentFrame(), 3);
    for (int i = 1; i <= 4; ++i) serve(i);
    EXPECT_EQ(host->calls, std::vector<std::string>{"sushiComplete 1"});
    seconds(1.2);

    servingTurn(1, 11, {2, 2, 2, 2}, {1, 1, 1, 1});
    EXPECT_EQ(layer().alpha, 1);
    for (int i = 1; i <= 4; ++i) {
        auto* p = static_cast<SushiPiece*>(piece(i));
        EXPECT_TRUE(p->visible);
        EXPECT_EQ(p->scaleX, 1);
        EXPECT_EQ(p->x, p->initX);
        EXPECT_EQ(p->currentFrame(), 1);
    }
    frames(7);
    serve(2);
    EXPECT_EQ(view().shousiCount, 3u);
    EXPECT_TRUE(piece(1)->getBounds(nullptr).contains(dragCuePress())) << "the cue goes back to the first piece left";
}

TEST_F(RestaurantFixture, GiveUpTurnBringsTheNextCustomerWithTheNextType) {
    startAndOrder(3, 5);  // customer 4 orders
    EXPECT_EQ(role().currentFrame(), 4);
    tap(bubble());
    seconds(0.6);
    tap(*menu().getChildByName("cookBtn"));
    seconds(0.6);
    ASSERT_EQ(host->calls, std::vector<std::string>{"beginCook 4 5"});

    startTurn(4, 6, false);  // the give-up hand-over
    EXPECT_EQ(addAds, 1);
    EXPECT_FALSE(menu().visible);
    EXPECT_EQ(menu().y, view().menuInitY - 100);
    EXPECT_EQ(role().currentFrame(), 1);  // customer 4 is followed by customer 1
    EXPECT_EQ(role().x, -830);
    seconds(3.7);
    EXPECT_EQ(bubble().currentFrame(), 6);
    tap(bubble());
    seconds(0.6);
    tap(*menu().getChildByName("cookBtn"));
    seconds(0.6);
    EXPECT_EQ(host->calls.back(), "beginCook 1 6");
}

TEST_F(RestaurantFixture, MenuItemDuringEatingOrdersForTheEatingCustomer) {
    startAndOrder(1, 4);  // customer 2
    servingTurn(2, 4, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1});
    frames(7);
    drag(*piece(1), *role().getChildByName("hit1"));
    tap(*part("menuBtn"));
    seconds(0.6);
    tap(*menu().getChildByName("m1"));
    seconds(0.6);
    EXPECT_EQ(host->calls, std::vector<std::string>{"beginCook 2 1"});
}

TEST_F(RestaurantFixture, ReactionAnimationsEndByThemselvesOnTheirLastFrame) {
    struct Case {
        int customer, mcFrame;
        const char* cls;
        int lastFrame;
    };
    const Case cases[] = {{1, 2, "Customer1LaughClip", 14},  {1, 3, "Customer1ChiliClip", 32},
                          {1, 4, "Customer1WasabiClip", 53}, {2, 4, "Customer2WasabiClip", 51},
                          {3, 4, "Customer3WasabiClip", 50}, {4, 4, "Customer4WasabiClip", 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        role().gotoAndStop(c.customer);
        mc().gotoAndStop(c.mcFrame);
        ASSERT_GT(mc().numChildren(), 0u);
        auto* anim = dynamic_cast<rt::Clip*>(mc().getChildAt(mc().numChildren() - 1));
        ASSERT_NE(anim, nullptr);
        EXPECT_STREQ(anim->className(), c.cls);
        EXPECT_EQ(anim->totalFrames(), c.lastFrame);
        frames(c.lastFrame - 2);
        EXPECT_EQ(mc().currentFrame(), c.mcFrame);
        frames(1);
        EXPECT_EQ(mc().currentFrame(), 1);
        frames(5);
        EXPECT_EQ(mc().currentFrame(), 1);  // it stays idle
    }
    // The other reactions of customers 2-4 are still looks that stay.
    role().gotoAndStop(2);
    mc().gotoAndStop(2);
    frames(60);
    EXPECT_EQ(mc().currentFrame(), 2);
}
