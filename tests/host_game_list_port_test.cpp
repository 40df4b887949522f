// The game-list view, once a level asks for it, covers the screen below a 100 pixel strip.
#include "host_test_support.h"

using namespace hosttest;

namespace {

// Each size gets its own rig and one order, and the port has to be unset until showGameCenter is
// dispatched, so a rectangle left over from start-up would fail here.
TEST(HostGameList, ShowingTheViewSetsItsViewPortBelowTheStrip) {
    struct Case {
        int w, h;
        // Screen pixels, full width, top at 100 and height less 100, as in 1200 - 100 = 1100. The
        // square screen still expects x 0 and width 960, although the game canvas on it is
        // narrower and centred.
        rt::Rect port;
    };
    for (const Case& c : {Case{540, 960, {0, 100, 540, 860}}, Case{960, 960, {0, 100, 960, 860}},
                          Case{540, 1200, {0, 100, 540, 1100}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Rig rig;
        rig.gameListServer = "https://games.example";
        rig.startLoaded(c.w, c.h);
        auto& view = dynamic_cast<rt::RecordingWebView&>(*rig.rt->services().webView);
        rig.tapStart();
        rig.cook(1, 2);
        EXPECT_FALSE(view.viewPort);
        size_t from = rig.mark();
        rig.level(2)->dispatch("showGameCenter");
        ASSERT_TRUE(view.viewPort);
        EXPECT_EQ(*view.viewPort, c.port);
        EXPECT_TRUE(view.onScreen());
        // Comparing the whole filtered list also fails if the port is set twice.
        auto port = only(rig.trace(from), {"viewPort"});
        EXPECT_EQ(port, (std::vector<std::string>{"viewPort 0 100 " + std::to_string(c.w) + " " +
                                                  std::to_string(c.h - 100)}));
    }
}

}  // namespace
