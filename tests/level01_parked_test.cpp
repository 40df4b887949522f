// A level 01 that the player has given up on is parked by the host and keeps its state, and
// with it the listeners its step had on the display root (the knife stroke of the slicing
// page, the sauce cursor). Gestures made in the restaurant afterwards reach those listeners:
// they must play none of level 01's sounds and change nothing in it.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/rice_crafter_new.h"
#include "levels/level01/level01.h"
#include "runtime/driver.h"
#include "runtime/runtime.h"
#include "tests/game_run.h"

namespace {

using levels::l01::Level01Root;

// The whole-turn script up to the first line that starts with `stop` (that line excluded).
std::string turnUntil(const std::string& stop) {
    std::ifstream in(gamerun::scriptPath("level01_turn.txt"));
    std::string line, out;
    while (std::getline(in, line) && line.rfind(stop, 0) != 0) out += line + "\n";
    return out;
}

struct Case {
    const char* name;
    const char* stopAt;  // the turn is left just before this gesture
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Level01Parked : public ::testing::TestWithParam<Case> {};

TEST_P(Level01Parked, GesturesInTheRestaurantNeitherSoundNorActInTheParkedLevel) {
    const Case& c = GetParam();
    rt::Runtime rt({540, 960}, rt::Services::inMemory());
    game::bootGame(rt);
    std::ostringstream out;
    rt::ScriptDriver driver(rt, out);
    auto play = [&](const std::string& lines) {
        std::istringstream in(lines);
        return driver.run(in);
    };
    ASSERT_EQ(play(turnUntil(c.stopAt) + "tap 01/exitBtn\nalert 2\nuntil eat visible=1 4\nseconds 1.5\n"), 0)
        << out.str();
    auto* level = dynamic_cast<Level01Root*>(rt::findPath(rt.stage(), "01"));
    ASSERT_TRUE(level);
    ASSERT_TRUE(game::RiceCrafterNew::isParked(*level));
    auto pageAt = [&] { return level->gameMc() ? level->gameMc()->currentFrame() : 0; };
    auto frameAt = [&] { return level->page() ? level->page()->currentFrame() : 0; };
    const int page = pageAt(), frame = frameAt();
    const int rootFrame = level->currentFrame();
    rt::Node* cursor = level->getChildByName("jiang");
    const double cursorX = cursor ? cursor->x : 0, cursorY = cursor ? cursor->y : 0;
    const size_t from = rt.trace().lines().size();

    // Presses, glides and moves all over the restaurant, through the place where the
    // level's knife zone, plate and bottles would be.
    ASSERT_EQ(play("tap @270,480\ntap @100,900\ndrag @130,300 @130,470\ndrag @270,200 @270,900\n"
                   "move @400,600\nmove @60,60\npress @270,700\nmove @280,800\nrelease @280,820\nseconds 1\n"),
              0)
        << out.str();
    for (size_t i = from; i < rt.trace().lines().size(); ++i)
        EXPECT_EQ(rt.trace().lines()[i].find(" sound 01 "), std::string::npos) << rt.trace().lines()[i];
    EXPECT_EQ(level->currentFrame(), rootFrame);
    EXPECT_EQ(pageAt(), page);
    EXPECT_EQ(frameAt(), frame);
    EXPECT_FALSE(level->isDown1);
    EXPECT_FALSE(level->hbFlag1_1);
    if (cursor) {
        EXPECT_EQ(cursor->x, cursorX);
        EXPECT_EQ(cursor->y, cursorY);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Level01Parked,
                         ::testing::Values(
                             // During the knife strokes, after two of the seven.
                             Case{"KnifeStrokes", "drag 01@420,600"},
                             // On the sauce step with a sauce in hand.
                             Case{"SauceInHand", "tap 01/p/p2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
