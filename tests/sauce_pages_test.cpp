// Sauce pages of levels 06 to 11: picks, sauces, the OK that comes only when every piece has
// a sauce (the cue and the caption then on OK), the single hand-over, the looks shown, and presses that name no bottle
// or piece.
#include <gtest/gtest.h>

#include "levels/common/sauce_page.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"

namespace pages_test {
namespace {

struct SauceWorld : World {
    explicit SauceWorld(const std::string& module = "08", std::vector<int> looks = {}) : module(module) {
        const int frame = levels::recipe(module)->frames();
        start(rootWith(module, frame, levels::recipePage(module, "SaucePage")));
        if (!looks.empty()) root->piArr = game::makeList(looks);
        root->gotoAndStop(frame);
        steps(31);
    }
    std::string module;
    levels::SaucePage* sauce() { return page<levels::SaucePage>(); }
    rt::Node* bottle(int k) { return child<rt::Container>("ping")->getChildByName("p" + std::to_string(k)); }
    levels::SushiPieceClip* piece(int k) {
        return dynamic_cast<levels::SushiPieceClip*>(
            child<rt::Container>("sushi")->getChildByName("ss" + std::to_string(k)));
    }
    rt::Clip* layer(int k) { return dynamic_cast<rt::Clip*>(piece(k)->getChildByName("jiang")); }
    void pick(int k) { tap(centre(*bottle(k))); }
    void sauceOn(int k) { tap(centre(*piece(k))); }
    bool okComing() { return rt::tweens().isTweening(*child("okBtn")) || child("okBtn")->y == levels::kOkShowY; }
    int clicks() { return traced("sound " + module + " ClickSound "); }
};

TEST(SaucePages, OkComesOnlyWhenEveryPieceHasASauceAndTheLastSauceWins) {
    SauceWorld w;
    EXPECT_FALSE(w.child("jiang")->visible);
    EXPECT_EQ(w.child("okBtn")->y, levels::kOkParkY);
    // Taps on pieces before a pick are not heard.
    w.sauceOn(1);
    EXPECT_FALSE(w.layer(1)->visible);
    EXPECT_EQ(w.clicks(), 0);

    w.pick(1);
    EXPECT_FALSE(w.bottle(1)->visible);
    EXPECT_TRUE(w.child("jiang")->visible);
    for (int k : {3, 1, 5, 2}) {
        w.sauceOn(k);
        EXPECT_FALSE(w.okComing()) << "after piece " << k;
    }
    w.pick(3);
    EXPECT_TRUE(w.bottle(1)->visible);
    EXPECT_FALSE(w.bottle(3)->visible);
    w.pick(3);
    EXPECT_FALSE(w.bottle(3)->visible);
    EXPECT_EQ(w.sauce()->num, 3u);
    w.sauceOn(1);  // re-sauced: not yet complete
    EXPECT_FALSE(w.okComing());
    w.sauceOn(4);
    EXPECT_TRUE(w.okComing());
    EXPECT_EQ(*w.root->jiangNumArray, (std::vector<int>{3, 1, 1, 3, 1}));
    EXPECT_EQ(w.layer(1)->currentFrame(), 3);
    // Complete: re-saucing still allowed, and the last sauce wins.
    w.pick(2);
    w.sauceOn(1);
    EXPECT_EQ((*w.root->jiangNumArray)[0], 2);
    EXPECT_EQ(w.layer(1)->currentFrame(), 2);
    // Seven sauces, and the level root's click for each of the three bottle presses (they
    // stand low on the screen); the second press on the hidden p3 reached no bottle.
    EXPECT_EQ(w.clicks(), 7 + 3);
}

TEST(SaucePages, AfterOkNothingChangesAndTheSushiIsSentOnce) {
    SauceWorld w;
    w.pick(2);
    for (int k = 1; k <= 5; ++k) w.sauceOn(k);
    ASSERT_TRUE(w.until([&] { return w.child("okBtn")->y == levels::kOkShowY; }, 40));
    w.tap(w.centre("okBtn"));
    EXPECT_TRUE(w.sauce()->confirmed());
    w.pick(3);
    w.sauceOn(1);
    EXPECT_EQ(*w.root->jiangNumArray, (std::vector<int>(5, 2)));
    EXPECT_FALSE(w.bottle(2)->visible);
    EXPECT_EQ(w.host->received, 0);
    ASSERT_TRUE(w.until([&] { return w.host->received > 0; }, 40));
    w.steps(60);
    EXPECT_EQ(w.host->received, 1);
    for (int s : *w.host->jiang) EXPECT_EQ(s, 2);
}

TEST(SaucePages, OnceEveryPieceHasASauceTheCueAndTheCaptionGoToOk) {
    SauceWorld w;
    w.pick(2);
    for (int k = 1; k <= 4; ++k) w.sauceOn(k);
    EXPECT_EQ(wordsBelow(w.child("instanceTapCaption")), levels::texts::kTapPieces.en);
    w.sauceOn(5);
    rt::Node* ok = w.child("okBtn");
    auto* cue = dynamic_cast<rt::Container*>(w.child("instanceTapCue"));
    ASSERT_TRUE(cue && cue->numChildren() > 0);
    const rt::Node* hand = cue->getChildAt(0);
    EXPECT_EQ(hand->x, ok->x);
    EXPECT_EQ(hand->y, levels::kOkShowY) << "on OK's resting place";
    EXPECT_EQ(wordsBelow(w.child("instanceTapCaption")), levels::texts::kSaucedTapOk.en);
    ASSERT_TRUE(w.until([&] { return ok->y == levels::kOkShowY; }, 40));
    w.tap(w.centre("okBtn"));
    for (const char* name : {"instanceTapCue", "instanceTapCaption"}) {
        rt::Node* n = w.child(name);
        EXPECT_TRUE(!n || !n->visible) << name << " after OK";
    }
}

TEST(SaucePages, PressesThatNameNoBottleOrPieceAreIgnored) {
    SauceWorld w;
    auto* page = w.sauce();
    levels::SauceStep* step = page;  // the handlers are the sauce step's
    auto send = [&](rt::Node* target, void (levels::SauceStep::*handler)(rt::Event&)) {
        rt::Event e(rt::ev::Click, true);
        e.target = target;
        (step->*handler)(e);
    };
    // A bottle event from the group itself or a node outside it picks nothing.
    send(w.child("ping"), &levels::SauceStep::jiangHandler);
    send(w.piece(1), &levels::SauceStep::jiangHandler);
    EXPECT_EQ(page->num, 0u);
    EXPECT_FALSE(w.child("jiang")->visible);
    w.pick(1);
    // A plate tap on the plate itself, on a bottle, or on a stray node named like a piece.
    auto stray = rt::make<rt::Node>();
    stray->name = "ss2";
    w.child<rt::Container>("sushi")->addChild(stray);
    auto beyond = rt::make<levels::SushiPieceClip>(levels::kSaucePage08.piece);
    beyond->name = "ss6";
    w.child<rt::Container>("sushi")->addChild(beyond);
    send(w.child("sushi"), &levels::SauceStep::clickHandler);
    send(w.bottle(2), &levels::SauceStep::clickHandler);
    send(stray.get(), &levels::SauceStep::clickHandler);
    send(beyond.get(), &levels::SauceStep::clickHandler);
    // A tap between the pieces lands on nothing of the plate.
    w.tap(w.at(0, -420));
    EXPECT_EQ(*w.root->jiangNumArray, (std::vector<int>(5, 0)));
    EXPECT_EQ(w.clicks(), 1) << "only the level root's click for the bottle press";
}

TEST(SaucePages, TouchTapsPickAndSauce) {
    for (const char* module : {"08", "06"}) {
        SauceWorld w(module);
        w.touchTap(World::centre(*w.bottle(3)));
        EXPECT_EQ(w.sauce()->num, 3u) << module;
        w.touchTap(World::centre(*w.piece(2)));
        EXPECT_EQ((*w.root->jiangNumArray)[1], 3) << module;
    }
}

TEST(SaucePages, LevelSixPicksByMovingOverABottle) {
    SauceWorld w("06");
    EXPECT_EQ(w.sauce()->sauceSettings().pieces, 7);
    for (int k = 1; k <= 3; ++k) w.moveTo(World::centre(*w.bottle(k)));
    EXPECT_EQ(w.sauce()->num, 3u);
    EXPECT_FALSE(w.bottle(3)->visible);
    EXPECT_TRUE(w.bottle(1)->visible && w.bottle(2)->visible);
    w.sauceOn(7);
    EXPECT_EQ((*w.root->jiangNumArray)[6], 3);
}

TEST(SaucePages, LevelsTenAndElevenShowTheLooksOfTheRecord) {
    {
        SauceWorld ten("10");
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(ten.piece(k)->currentFrame(), 1);
    }
    {
        SauceWorld eleven("11", {2, 3, 1, 2});
        const int want[] = {2, 3, 1, 2};
        for (int k = 1; k <= 4; ++k) {
            auto* cai = dynamic_cast<rt::Clip*>(eleven.piece(k)->getChildByName("cai"));
            ASSERT_TRUE(cai);
            EXPECT_EQ(cai->currentFrame(), want[k - 1]);
        }
    }
    SauceWorld tenWritten("10", {3, 2, 9});
    EXPECT_EQ(tenWritten.piece(1)->currentFrame(), 3);
    EXPECT_EQ(tenWritten.piece(3)->currentFrame(), levels::kSaucePage10.piece.looks) << "an unknown look is clamped";
}

}  // namespace
}  // namespace pages_test
