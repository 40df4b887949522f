// The command line's screen size stays within what a device has.
#include <gtest/gtest.h>

#include "platform/options.h"

namespace {

TEST(OptionsBounds, ScreenSidesStayWithinADevice) {
    const std::pair<const char*, bool> cases[] = {
        {"240x320", true},   {"4096x4096", true}, {"1644x3840", true}, {"3840x2160", true}, {"16384x16384", false},
        {"4097x960", false}, {"540x4097", false}, {"239x960", false},  {"540x1", false},    {"1x1", false},
    };
    // 4096 on both sides passes while 4097 on either side fails, and a width of 240 passes while
    // 239 fails, so the limits themselves are allowed.
    for (auto& [screen, good] : cases) {
        auto r = platform::parseOptions({"--screen", screen});
        EXPECT_EQ(r.ok(), good) << screen << ": " << r.error;
        // A refusal for some other reason does not count: the message has to name the range.
        if (!good) { EXPECT_NE(r.error.find("240 to 4096"), std::string::npos) << r.error; }
    }
    EXPECT_NE(platform::usage("sushi").find("each side 240 to 4096"), std::string::npos);
}

}  // namespace
