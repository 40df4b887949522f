// A sauce and a topping look the same on the make page that gives them and on the
// restaurant's tray that serves the same record, and the bottle the player picks has the
// colour of the sauce the customer then tastes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "levels/common/level_root.h"
#include "levels/common/chosen_look_sauce_page.h"
#include "page_test_support.h"
#include "restaurant_fixture.h"
#include "runtime/bitmap.h"

namespace look_table_test {

using restaurant_test::RestaurantFixture;

// The colour drawn at a point of a node (in the node's own space).
uint32_t colourAt(const rt::Node& n, rt::Point local) {
    constexpr int kSize = 400;
    rt::BitmapData img(kSize, kSize, true, 0x00FFFFFF);
    img.draw(n, rt::Matrix::translation(kSize / 2.0, kSize / 2.0));
    return img.getPixel32(static_cast<int>(kSize / 2.0 + local.x), static_cast<int>(kSize / 2.0 + local.y));
}

void expectSameColour(uint32_t a, uint32_t b, const char* what) {
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 3)
            << what << ": " << std::hex << a << " against " << b;
}

// The centre of a piece's sauce layer, in the piece's space.
rt::Point sauceSpot(const rt::Container& piece) {
    rt::Node* layer = piece.getChildByName("jiang");
    EXPECT_TRUE(layer && layer->visible);
    return layer ? layer->getBounds(&piece).center() : rt::Point{};
}

// Where the topping shows beside the sauce, in the piece's space: on level 03's piece its
// slab spans x -60 ... 60 at y -30 (the sauce only -28 ... 28), on the tray's piece x -44
// ... 44 at y -23 (the sauce -30 ... 30).
constexpr rt::Point kPageTopping{48, -30};
constexpr rt::Point kTrayTopping{38, -23};

TEST_F(RestaurantFixture, SauceAndToppingLookTheSameOnTheMakePageAndOnTheTray) {
    // Level 03's sauce page with the looks of its topping page: piece 1 wears topping 5.
    auto host = rt::make<pages_test::RecordingHost>();
    rt.stage().addChild(host);
    auto level = pages_test::World::rootWith("03", 4, [] {
        return levels::first::makeChosenLookSaucePage(levels::first::SauceLevel::L03);
    });
    level->scaleX = level->scaleY = kScale;  // on the screen, as the restaurant stands
    host->addChild(level);
    rt.step();
    level->piArr = game::makeList({5, 2, 7});
    level->gotoAndStop(4);
    rt.step();
    rt.run(40);  // the plate slides in
    auto* page = level->page();
    ASSERT_TRUE(page);
    auto* ping = page->child<rt::Container>("ping");
    auto* plate = page->child<rt::Container>("sushi");
    ASSERT_TRUE(ping && plate);
    rt::Node* bottle = ping->getChildByName("p2");
    auto* onPage = plate->child<rt::Container>("ss1");
    ASSERT_TRUE(bottle && onPage);
    const uint32_t bottleColour = colourAt(*bottle, {0, 0});
    tap(*bottle);
    rt.step();
    tap(*onPage);
    rt.step();
    ASSERT_EQ((*level->jiangNumArray)[0], 2);
    const uint32_t pageSauce = colourAt(*onPage, sauceSpot(*onPage));
    const uint32_t pageTopping = colourAt(*onPage, kPageTopping);
    host->removeChild(level.get());

    // The same record on the tray of type 3.
    startAndOrder(0, 3);
    servingTurn(1, 3, {2, 1, 1}, {5, 2, 7});
    frames(7);
    ASSERT_TRUE(piece(1));
    expectSameColour(colourAt(*piece(1), sauceSpot(*piece(1))), pageSauce, "sauce 2");
    expectSameColour(colourAt(*piece(1), kTrayTopping), pageTopping, "topping 5");
    expectSameColour(bottleColour, pageSauce, "bottle 2 and its sauce");
    EXPECT_NE(pageSauce & 0xFFFFFF, pageTopping & 0xFFFFFF);

    // Sauce 2 is the chili: the customer reacts with the chili reaction.
    serve(1);
    EXPECT_EQ(sounds("FireSound"), 1u);
}

}  // namespace look_table_test
