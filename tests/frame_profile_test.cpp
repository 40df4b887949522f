// The frame profile: its figures, and a whole turn profiled on a screen of another size
// (the level scripts give their points in the modules' own space, so they play on any screen)
// and on a landscape screen.
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/frame_profile.h"
#include "tests/game_run.h"

namespace {

TEST(FrameProfile, MedianPercentileMaximumAndTheSlowestFrames) {
    rt::FrameProfile p;
    for (int i = 1; i <= 20; ++i) p.add(i, 0.1 * i, i == 7 ? 9.0 : 1.0);
    auto s = p.summary(3);
    EXPECT_EQ(s.frames, 20u);
    EXPECT_DOUBLE_EQ(s.step.median, 1.0);  // nearest rank: the 10th of 20
    EXPECT_DOUBLE_EQ(s.step.p95, 1.9);     // the 19th
    EXPECT_DOUBLE_EQ(s.step.max, 2.0);
    EXPECT_DOUBLE_EQ(s.render.max, 9.0);
    ASSERT_EQ(s.slowest.size(), 3u);
    EXPECT_EQ(s.slowest[0].number, 7);
    EXPECT_EQ(s.slowest[1].number, 20);
    EXPECT_EQ(s.slowest[2].number, 19);
    EXPECT_EQ(rt::FrameProfile().summary().frames, 0u);
}

TEST(FrameProfile, ALevelTurnProfiledOnAnotherScreen) {
    const char* lines[] = {"\nprofile frames=", "\nprofile step   median=", "\nprofile render median=",
                           "\nprofile frame  median=", "\nprofile slowest #"};
    auto turn = gamerun::playScript("level11_turn.txt", "--screen 720x1280 --profile");
    ASSERT_EQ(turn.exitCode, 0) << turn.output;
    EXPECT_NE(turn.output.find("sushiComplete"), std::string::npos) << "the turn ends with the plate served";
    for (const char* line : lines) EXPECT_NE(turn.output.find(line), std::string::npos) << line << "\n" << turn.output;
    EXPECT_NE(turn.output.find(" (ms), drawn 720x1280 in changed parts\n"), std::string::npos) << turn.output;
    // A landscape screen: what is timed is the portrait stage that is drawn.
    auto whole = gamerun::playScript("host_start.txt", "--screen 1920x1080 --profile --full-redraw");
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    for (const char* line : lines)
        EXPECT_NE(whole.output.find(line), std::string::npos) << line << "\n" << whole.output;
    EXPECT_NE(whole.output.find(" (ms), drawn 1080x1920 whole\n"), std::string::npos) << whole.output;
    auto bad = gamerun::runGame("--headless --profile");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--profile needs --script"), std::string::npos) << bad.output;
}

}  // namespace
